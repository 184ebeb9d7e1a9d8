/*
 * Draws a field with the chosen option and, on a tap, builds a separate canvas holding the
 * scrolling list. Show creates that whole object tree anew each time, and Hide destroys it, so the
 * list reflects the options as they were when it opened. A tap on a row goes through Choose to
 * SetValue, which clamps and notifies. list_ tells whether the list is open, and the dropdown and
 * its list each clear their link to the other when they go away.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/drag_area.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/pictures.h"
#include "platform/ui/text_layout.h"

namespace tt {

// The open list: a canvas above everything with a blocker that closes it.
class DropdownList : public Component {
public:
    Dropdown* owner = nullptr;
    RectTransform* content = nullptr;
    float viewHeight = 0, contentHeight = 0;

    // Positive units move the content up and reveal later options. With 10 rows of 90 and a view
    // of 540, the offset stays within 0 to 360; a list that fits cannot move.
    void Scroll(float units) {
        if (!content) return;
        float maxY = std::max(0.0f, contentHeight - viewHeight);
        content->anchoredPosition.y = std::clamp(content->anchoredPosition.y + units, 0.0f, maxY);
    }
    void OnDestroy() override {
        // The list may be destroyed by something other than Hide; the dropdown must then stop
        // pointing at it. The comparison spares a newer list.
        if (owner && owner->list_ == &gameObject()) owner->list_ = nullptr;
    }
};

namespace {
const std::string kEmpty;
constexpr float kPadding = 10;
}  // namespace

void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    value_ = options_.empty() ? 0 : std::clamp(value_, 0, static_cast<int>(options_.size()) - 1);
}

// The value needs no clamping, since adding at the end leaves existing indices as they were.
void Dropdown::AddOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
}

void Dropdown::SetValueWithoutNotify(int index) {
    value_ = options_.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::SetValue(int index) {
    int old = value_;
    SetValueWithoutNotify(index);
    // Compared after clamping: with five options and the last one chosen, SetValue(99) stays at 4
    // and tells nobody.
    if (value_ != old) onValueChanged.Invoke(value_);
}

const std::string& Dropdown::captionText() const {
    // Covers the empty list, where value_ is 0 but there is no option 0. The result is a
    // reference, so it needs a string that outlives the call.
    if (value_ < 0 || value_ >= static_cast<int>(options_.size())) return kEmpty;
    return options_[value_];
}

void Dropdown::Choose(int index) {
    // Closing first means that listeners of onValueChanged already find isOpen() false.
    Hide();
    SetValue(index);
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    if (isOpen()) Hide();
    else Show();
}

void Dropdown::Hide() {
    if (!list_) return;
    // Cuts the link back before destroying, so the list's OnDestroy does not reach into this
    // dropdown, whenever it runs.
    if (auto* l = list_->GetComponent<DropdownList>()) l->owner = nullptr;
    Destroy(list_);
    list_ = nullptr;
}

void Dropdown::OnDisable() { Hide(); }
void Dropdown::OnDestroy() { Hide(); }

void Dropdown::Show() {
    if (list_ || options_.empty()) return;
    Engine& e = engine();
    GameObject& root = e.CreateObject(gameObject().name + " List");
    list_ = &root;
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortOrder = 30000;
    if (Canvas* mine = rectTransform().canvas()) {
        // Same scaling as the field's own canvas, so itemHeight and fontSize come out equally
        // large in both.
        canvas.referenceResolution = mine->referenceResolution;
        canvas.scaleMode = mine->scaleMode;
        canvas.matchWidthOrHeight = mine->matchWidthOrHeight;
    }
    auto& list = root.AddComponent<DropdownList>();
    list.owner = this;
    // Pixels per canvas unit. The field is measured in pixels, and the list is laid out in canvas
    // units, hence the divisions by k.
    const float k = canvas.scaleFactor();
    const Rect field = rectTransform().worldRect();
    const Rect screen = canvas.canvasRect();

    // A tap outside the list closes it.
    GameObject& blocker = e.CreateObject("Blocker", &root);
    RectOf(blocker).SetFill();
    auto& shade = blocker.AddComponent<Image>();
    shade.color = {0, 0, 0, 0.25f};
    auto& close = blocker.AddComponent<Button>();
    close.onClick.AddListener([this] { Hide(); });

    const int n = static_cast<int>(options_.size());
    // At least one row shows, even if maxVisibleItems is zero or negative.
    const int visible = std::max(1, std::min(n, maxVisibleItems));
    list.viewHeight = visible * itemHeight;
    list.contentHeight = n * itemHeight;
    float h = list.viewHeight + 2 * kPadding, w = field.width / k;
    float below = field.y / k - 8;
    // y grows upwards. With h 560 and k 1, a field whose bottom is at 700 gives below 692, and the
    // list hangs from there. With the bottom at 300 there is no room; if the field's top is 400,
    // the list needs 968 above, which a screen 1080 high has, so it opens upwards. If neither side
    // fits, it stays below, but top is raised to h + kPadding to keep its lower edge on the
    // screen.
    bool fitsBelow = below - h >= 0 || field.yMax() / k + 8 + h > screen.height;
    float top = fitsBelow ? std::max(h + kPadding, below) : field.yMax() / k + 8 + h;

    GameObject& panel = e.CreateObject("Panel", &root);
    RectTransform& prt = RectOf(panel);
    prt.anchorMin = prt.anchorMax = {0, 0};
    // The pivot is the top left corner, so top is the panel's upper edge in both cases.
    prt.pivot = {0, 1};
    prt.sizeDelta = {w, h};
    prt.anchoredPosition = {field.x / k, top};
    auto& plate = panel.AddComponent<Image>();
    plate.picture = ui::RoundedRect(24);
    plate.type = ImageType::Sliced;
    plate.border = {24, 24, 24, 24};
    plate.sliceScale = 0.75f;
    plate.color = listColor;

    GameObject& view = e.CreateObject("Viewport", &panel);
    RectOf(view).SetFill(kPadding, kPadding, kPadding, kPadding);
    view.AddComponent<RectMask>();
    GameObject& contentObj = e.CreateObject("Content", &view);
    RectTransform& crt = RectOf(contentObj);
    crt.anchorMin = {0, 1};
    crt.anchorMax = {1, 1};
    // Pinned to the viewport's top edge, so an offset of 0 shows the first option.
    crt.pivot = {0.5f, 1};
    crt.sizeDelta = {0, list.contentHeight};
    list.content = &crt;
    auto& drag = contentObj.AddComponent<DragArea>();
    // list is captured by reference; it sits on the root above this object, so it must not be
    // removed on its own while the list is open.
    drag.onDrag.AddListener([&list, k](const PointerEvent& ev) { list.Scroll(ev.delta.y / k); });
    // One wheel notch moves one row; a positive notch goes back towards the top.
    drag.onPinch.AddListener([&list, this](const PinchEvent& p) { list.Scroll(-p.scrollDelta * itemHeight); });
    auto& column = contentObj.AddComponent<LayoutGroup>();
    column.axis = LayoutGroup::Axis::Column;

    for (int i = 0; i < n; ++i) {
        GameObject& item = e.CreateObject("Item " + std::to_string(i), &contentObj);
        RectOf(item).sizeDelta = {0, itemHeight};
        auto& bg = item.AddComponent<Image>();
        bg.picture = ui::RoundedRect(16);
        bg.type = ImageType::Sliced;
        bg.border = {16, 16, 16, 16};
        bg.sliceScale = 0.75f;
        bg.color = i == value_ ? Color{accentColor.r, accentColor.g, accentColor.b, 0.28f} : Color{1, 1, 1, 0.0f};
        auto& b = item.AddComponent<Button>();
        b.onClick.AddListener([this, i] { Choose(i); });
        GameObject& label = e.CreateObject("Label", &item);
        RectOf(label).SetFill(24, 0, 70, 0);
        auto& t = label.AddComponent<Text>();
        t.text = options_[i];
        t.fontSize = fontSize;
        t.alignment = TextAlign::MiddleLeft;
        t.bestFit = true;
        t.wrap = false;
        t.color = textColor;
        b.label = &t;
        if (i == value_) {
            GameObject& mark = e.CreateObject("Check", &item);
            RectOf(mark).SetAnchored({1, 0.5f}, {itemHeight * 0.45f, itemHeight * 0.45f}, {-24, 0});
            auto& m = mark.AddComponent<Image>();
            m.picture = ui::IconPicture(ui::Icon::Check);
            m.color = accentColor;
            m.raycastTarget = false;
        }
    }
    // Open with the chosen option in view.
    list.Scroll(std::max(0, value_ - visible + 1) * itemHeight);
}

void Dropdown::Populate(UiPainter& p, const Rect& r) {
    auto round = ui::RoundedRect(24);
    // The corner is at most half the field's height, so the rounded ends of a low field do not
    // overlap.
    float corner = std::min(r.height * 0.5f, 24.0f * p.unitScale * 0.9f);
    p.NineSlice(r, {fieldColor.r, fieldColor.g, fieldColor.b, fieldColor.a * color.a}, *round, {24, 24, 24, 24},
                corner / 24.0f);
    float us = p.unitScale;
    float arrow = std::min(r.height * 0.5f, 48 * us);
    Rect textRect{r.x + 28 * us, r.y, r.width - 28 * us - arrow - 36 * us, r.height};
    if (Font* font = Font::Default(false)) {
        TextDraw how;
        how.size = fontSize;
        how.align = TextAlign::MiddleLeft;
        how.wrap = false;
        how.color = {textColor.r, textColor.g, textColor.b, textColor.a * color.a};
        std::u32string caption = Font::Decode(captionText());
        // Long options shrink to the field instead of running out of it.
        float width = MeasureRun(*font, how.size, caption) * us;
        // Text 600 wide in a room of 300 goes from size 36 to 18. Below 14 it shrinks no further,
        // so a very long option can still run over.
        if (width > textRect.width && width > 0) how.size = std::max(14.0f, how.size * textRect.width / width);
        DrawText(p, *font, caption, textRect, how);
    }
    auto icon = ui::IconPicture(isOpen() ? ui::Icon::ArrowUp : ui::Icon::ArrowDown);
    p.Quad({r.xMax() - arrow - 20 * us, r.y + (r.height - arrow) * 0.5f, arrow, arrow},
           {accentColor.r, accentColor.g, accentColor.b, accentColor.a * color.a}, icon.get());
}

}  // namespace tt
