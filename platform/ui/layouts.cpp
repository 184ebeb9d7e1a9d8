// Layout helpers of the builder: anchors, pivots and offsets by name.
#include "platform/ui/builder.h"

#include <algorithm>

namespace tt::ui {

// Overwrites all five placement fields, so no anchor or offset from an earlier layout survives;
// the transform's scale stays as it was.
void Apply(RectTransform& rt, const Layout& l) {
    rt.anchorMin = l.anchorMin;
    rt.anchorMax = l.anchorMax;
    rt.pivot = l.pivot;
    rt.anchoredPosition = l.position;
    rt.sizeDelta = l.size;
}

Layout Fill(float inset) { return Fill(inset, inset, inset, inset); }

Layout Fill(float left, float bottom, float right, float top) {
    // The unequal insets shift the centre and their sum shrinks the size. With left 10 and right
    // 30 in a parent 400 wide, position x is -10 and size x is -40, giving a rectangle from 10 to
    // 370.
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {(left - right) * 0.5f, (bottom - top) * 0.5f}, {-(left + right), -(bottom + top)}};
}

// The anchor doubles as the pivot, so the offset is measured between matching points, such as the
// parent's corner and the same corner of the widget.
Layout At(Vec2 anchor, Vec2 size, Vec2 offset) { return {anchor, anchor, anchor, offset, size}; }

Layout Center(Vec2 size, Vec2 offset) { return At({0.5f, 0.5f}, size, offset); }
// y points up, so insets from a top or right edge are negated to move inwards.
Layout TopLeft(Vec2 size, Vec2 inset) { return At({0, 1}, size, {inset.x, -inset.y}); }
Layout TopRight(Vec2 size, Vec2 inset) { return At({1, 1}, size, {-inset.x, -inset.y}); }
Layout BottomLeft(Vec2 size, Vec2 inset) { return At({0, 0}, size, {inset.x, inset.y}); }
Layout BottomRight(Vec2 size, Vec2 inset) { return At({1, 0}, size, {-inset.x, inset.y}); }
Layout Top(Vec2 size, float inset) { return At({0.5f, 1}, size, {0, -inset}); }
Layout Bottom(Vec2 size, float inset) { return At({0.5f, 0}, size, {0, inset}); }
Layout Left(Vec2 size, float inset) { return At({0, 0.5f}, size, {inset, 0}); }
Layout Right(Vec2 size, float inset) { return At({1, 0.5f}, size, {-inset, 0}); }

// The inset applies on three sides: it moves the strip off its edge and, taken twice from the
// length, shortens both ends.
Layout TopStrip(float height, float inset) { return {{0, 1}, {1, 1}, {0.5f, 1}, {0, -inset}, {-2 * inset, height}}; }
Layout BottomStrip(float height, float inset) { return {{0, 0}, {1, 0}, {0.5f, 0}, {0, inset}, {-2 * inset, height}}; }
Layout LeftStrip(float width, float inset) { return {{0, 0}, {0, 1}, {0, 0.5f}, {inset, 0}, {width, -2 * inset}}; }
Layout RightStrip(float width, float inset) { return {{1, 0}, {1, 1}, {1, 0.5f}, {-inset, 0}, {width, -2 * inset}}; }

// Cells as anchor spans, so they follow the parent's size; spacing and
// padding come off as offsets.
Layout RowCell(int index, int count, float spacing, float padding) {
    count = std::max(1, count);
    const float n = static_cast<float>(count);
    float a0 = index / n, a1 = (index + 1) / n;
    // Both offsets correct the plain 1/n anchor span. For index 1 of 3, spacing 10, padding 20 and
    // a parent 360 wide, the span is 120 to 240, offMin is 10 and offMax -10, so the cell runs
    // from 130 to 230.
    float offMin = padding * (1 - 2 * a0) + index * spacing / n;
    float offMax = offMin - 2 * padding / n - spacing * (n - 1) / n;
    return {{a0, 0}, {a1, 1}, {0.5f, 0.5f}, {(offMin + offMax) * 0.5f, 0}, {offMax - offMin, -2 * padding}};
}

Layout ColumnCell(int index, int count, float spacing, float padding) {
    // Index 0 of 3 becomes row cell 2, whose span 2/3 to 1 is the highest once x is read as y.
    Layout row = RowCell(count - 1 - index, count, spacing, padding);  // top to bottom
    return {{0, row.anchorMin.x}, {1, row.anchorMax.x}, {0.5f, 0.5f}, {0, row.position.x}, {row.size.y, row.size.x}};
}

Layout Sized(Vec2 size) { return Center(size); }

}  // namespace tt::ui
