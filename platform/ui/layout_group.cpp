/*
 * Lines up the active children of an object in a row or column by rewriting their anchors, pivots,
 * sizes and positions. Arrange first measures the lengths along the line, then derives the start
 * from what is left over, then places the children one after another.
 */
#include "platform/ui/layout_group.h"

#include <vector>

#include "platform/core/object.h"
#include "platform/ui/rect_transform.h"

namespace tt {

void LayoutGroup::Arrange() {
    std::vector<RectTransform*> items;
    for (GameObject* ch : gameObject().children())
        if (ch->activeSelf() && !ch->destroyed())
            if (auto* rt = ch->GetComponent<RectTransform>()) items.push_back(rt);
    if (items.empty()) return;
    Rect own = RectOf(gameObject()).rect();
    const bool row = axis == Axis::Row;
    const float padStart = row ? padding.x : padding.w, padEnd = row ? padding.z : padding.y;
    const float inner = (row ? own.width : own.height) - padStart - padEnd;
    const float n = static_cast<float>(items.size());

    // Lengths are read before the anchors change. Placing a child leaves it with fixed anchors
    // along the line and its length in sizeDelta, so the next pass reads the same value back.
    std::vector<float> lengths;
    float total = spacing * (n - 1);
    for (RectTransform* rt : items) {
        float len;
        if (equalSize) len = (inner - spacing * (n - 1)) / n;
        else {
            // Along the line a child keeps its size (stretched children keep their current one).
            bool fixed = row ? rt->anchorMin.x == rt->anchorMax.x : rt->anchorMin.y == rt->anchorMax.y;
            len = fixed ? (row ? rt->sizeDelta.x : rt->sizeDelta.y) : (row ? rt->rect().width : rt->rect().height);
        }
        lengths.push_back(len);
        if (!equalSize) total += len;
    }
    if (equalSize) total = inner;
    // With inner 380, padStart 10 and three children of 100 spaced by 10, total is 320, so align
    // 0.5 starts at 10 + 30 = 40. With equalSize nothing is left over and align has no effect.
    float cursor = padStart + (inner - total) * Clamp01(align);

    for (std::size_t i = 0; i < items.size(); ++i) {
        RectTransform& rt = *items[i];
        float len = lengths[i];
        if (row) {
            rt.pivot = {0, 0.5f};
            if (stretchAcross) {
                rt.anchorMin = {0, 0};
                rt.anchorMax = {0, 1};
                rt.sizeDelta = {len, -(padding.y + padding.w)};
            } else {
                rt.anchorMin = rt.anchorMax = {0, 0.5f};
                rt.sizeDelta.x = len;
            }
            // Uneven padding shifts the centre: bottom 20 and top 10 move it up by 5.
            rt.anchoredPosition = {cursor, (padding.y - padding.w) * 0.5f};
        } else {
            rt.pivot = {0.5f, 1};
            if (stretchAcross) {
                rt.anchorMin = {0, 1};
                rt.anchorMax = {1, 1};
                rt.sizeDelta = {-(padding.x + padding.z), len};
            } else {
                rt.anchorMin = rt.anchorMax = {0.5f, 1};
                rt.sizeDelta.y = len;
            }
            // The cursor is negated because a column hangs from the top edge while y grows
            // upwards.
            rt.anchoredPosition = {(padding.x - padding.z) * 0.5f, -cursor};
        }
        cursor += len + spacing;
    }
}

}  // namespace tt
