/*
 * Builds interface widgets as scene objects and fills them from one shared theme. Apart from the
 * canvas, each widget starts in the Make helper, which creates a child object and applies its
 * layout; components are added after that, so code that measures the object sees its layout in
 * place. Composite widgets build their children through the same helpers, passing their own object
 * as the parent. Theme values are copied in while building, so a later change to the theme does
 * not reach the widgets already made here.
 */
#include "platform/ui/builder.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace tt::ui {

// The one theme is constructed on the first call and handed out by mutable reference, so an edit
// through it is seen by every later call.
Theme& theme() {
    static Theme t;
    return t;
}

namespace {

GameObject& Make(Parent parent, const std::string& name, const Layout& layout) {
    GameObject& o = Engine::Current().CreateObject(name, parent.object);
    Apply(RectOf(o), layout);
    return o;
}

// Alpha 0 stands for "not given", whatever the other channels hold: {1, 0, 0, 0} yields the
// fallback. A fully transparent colour therefore cannot be asked for through this.
Color Or(Color c, Color fallback) { return c.a > 0 ? c : fallback; }

// The height the object gets in its parent now (stretched layouts included).
float HeightOf(GameObject& o) { return std::max(1.0f, RectOf(o).rect().height); }

// The border equals the 32 given to RoundedRect, and the scale divides by it again, so a radius of
// 24 gives a sliceScale of 0.75. The three uses of 32 must change together.
void RoundPlate(Image& img, float radius) {
    img.picture = RoundedRect(32);
    img.type = ImageType::Sliced;
    img.border = {32, 32, 32, 32};
    img.sliceScale = radius / 32.0f;
}

}  // namespace

Canvas& MakeCanvas(Scene& scene, const std::string& name, int sortOrder) {
    // Created through the given scene and without a parent, unlike Make, which asks the current
    // engine.
    GameObject& o = scene.CreateObject(name);
    RectOf(o);
    Canvas& c = o.AddComponent<Canvas>();
    c.sortOrder = sortOrder;
    return c;
}

GameObject& MakeRect(Parent parent, const Layout& layout, const std::string& name) {
    return Make(parent, name, layout);
}

Image& MakePanel(Parent parent, const Layout& layout, Color color, const std::string& name) {
    GameObject& o = Make(parent, name, layout);
    Image& img = o.AddComponent<Image>();
    RoundPlate(img, theme().cornerRadius);
    img.color = Or(color, theme().panel);
    img.dropShadow = true;
    img.shadowSize = theme().shadowSize * 1.6f;
    // The y axis points up, so a negative offset drops the shadow below the panel.
    img.shadowOffset = {0, -10};
    return img;
}

Image& MakeImage(Parent parent, const Layout& layout, PictureRef picture, Color color, const std::string& name) {
    GameObject& o = Make(parent, name, layout);
    Image& img = o.AddComponent<Image>();
    img.picture = std::move(picture);
    // Taken as given, without the alpha 0 fallback of MakePanel, so a transparent image stays
    // transparent.
    img.color = color;
    return img;
}

RawImage& MakeRawImage(Parent parent, const Layout& layout, std::uint32_t texture, const std::string& name) {
    GameObject& o = Make(parent, name, layout);
    RawImage& img = o.AddComponent<RawImage>();
    img.texture = texture;
    return img;
}

Text& MakeText(Parent parent, const std::string& text, const Layout& layout, const TextStyle& style,
               const std::string& name) {
    GameObject& o = Make(parent, name, layout);
    Text& t = o.AddComponent<Text>();
    t.text = text;
    t.fontSize = style.size > 0 ? style.size : theme().fontBody;
    t.bold = style.bold;
    t.alignment = style.align;
    t.color = Or(style.color, theme().text);
    t.shadow = style.shadow;
    t.outline = style.outline;
    t.wrap = style.wrap;
    t.bestFit = style.bestFit;
    // Half the font size, but at least 14 and never above the font size itself: 40 gives 20, 20
    // gives 14, and 12 stays 12.
    t.minFontSize = std::min(t.fontSize, std::max(14.0f, t.fontSize * 0.5f));
    return t;
}

Button& MakeButton(Parent parent, const std::string& label, const Layout& layout, ButtonStyle style, PictureRef icon,
                   const std::string& name) {
    const Theme& th = theme();
    // An explicit name wins, then the label, then "Button".
    GameObject& o = Make(parent, name.empty() ? (label.empty() ? "Button" : label) : name, layout);
    Image& plate = o.AddComponent<Image>();
    Color text = th.text;
    switch (style) {
    case ButtonStyle::Primary: plate.color = th.accent; break;
    case ButtonStyle::Secondary: plate.color = th.panelLight; break;
    case ButtonStyle::Danger: plate.color = th.danger; break;
    case ButtonStyle::Success: plate.color = th.success; break;
    // The plate is nearly invisible here, so the accent colour moves to the text and icon.
    case ButtonStyle::Flat: plate.color = {1, 1, 1, 0.06f}; text = th.accent; break;
    case ButtonStyle::Round: plate.color = th.accent; break;
    }
    // Only the round style uses a circle picture; the others share the sliced plate, with corners
    // at 0.8 of the theme's radius.
    if (style == ButtonStyle::Round) plate.picture = Circle(256);
    else RoundPlate(plate, th.cornerRadius * 0.8f);
    if (style != ButtonStyle::Flat) {
        plate.dropShadow = true;
        plate.shadowSize = th.shadowSize * 0.7f;
        plate.shadowOffset = {0, -6};
    }
    Button& b = o.AddComponent<Button>();
    b.round = style == ButtonStyle::Round;

    const bool hasLabel = !label.empty();
    if (icon) {
        // Alone: centred; with a label: a square at the left. Anchored in
        // proportion, so it suits whatever height the button ends up with.
        Layout at = hasLabel ? Layout{{0, 0.22f}, {0, 0.78f}, {0, 0.5f}, {24, 0}, {80, 0}}
                             : Layout{{0.2f, 0.2f}, {0.8f, 0.8f}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
        GameObject& io = Make(o, "Icon", at);
        Image& ii = io.AddComponent<Image>();
        ii.picture = std::move(icon);
        // With a label the box is 80 wide and 56% of the button's height, so 56 high on a 100 high
        // button; keeping the aspect stops the picture stretching to fill it.
        ii.preserveAspect = true;
        ii.raycastTarget = false;
        ii.color = text;
        b.icon = &ii;
    }
    if (hasLabel) {
        float h = HeightOf(o);
        // Left inset 24, icon 80 and a gap of 8 put the label at 112. This reads b.icon, so the
        // icon has to be built before the label.
        float left = b.icon ? 24 + 80 + 8 : 24;
        TextStyle ts;
        // A button placed by a row or column gets its height later: best fit
        // then shrinks the label to whatever height it gets.
        ts.size = h < 40 ? th.fontButton : std::min(th.fontButton, std::max(20.0f, h * 0.4f));
        ts.bold = true;
        ts.color = text;
        ts.shadow = style != ButtonStyle::Flat;
        ts.wrap = false;
        Text& t = MakeText(o, label, Fill(left, 6, 24, 6), ts, "Label");
        t.shadowColor = {0, 0, 0, 0.28f};
        b.label = &t;
    }
    return b;
}

Slider& MakeSlider(Parent parent, const Layout& layout, float minValue, float maxValue, float value, bool wholeNumbers,
                   const std::string& name) {
    GameObject& o = Make(parent, name, layout);
    Slider& s = o.AddComponent<Slider>();
    s.minValue = minValue;
    s.maxValue = maxValue;
    s.wholeNumbers = wholeNumbers;
    s.trackColor = theme().field;
    s.fillColor = theme().accent;
    // Set after the limits and the whole-number flag, so the slider already has its final range
    // when the value arrives; listeners are not notified.
    s.SetValueWithoutNotify(value);
    return s;
}

Toggle& MakeToggle(Parent parent, const std::string& label, const Layout& layout, bool isOn, const std::string& name) {
    GameObject& o = Make(parent, name.empty() ? (label.empty() ? "Toggle" : label) : name, layout);
    Toggle& t = o.AddComponent<Toggle>();
    t.offColor = theme().field;
    t.onColor = theme().accent;
    t.SetIsOnWithoutNotify(isOn);
    // Without a label no text child is made and t.label is left as the toggle set it up.
    if (!label.empty()) {
        TextStyle ts;
        ts.align = TextAlign::MiddleLeft;
        ts.wrap = false;
        // The switch is at most 160 units wide at the right end.
        t.label = &MakeText(o, label, Fill(0, 0, 180, 0), ts, "Label");
    }
    return t;
}

Dropdown& MakeDropdown(Parent parent, const Layout& layout, std::vector<std::string> options, int value,
                       const std::string& name) {
    GameObject& o = Make(parent, name, layout);
    Dropdown& d = o.AddComponent<Dropdown>();
    d.fieldColor = theme().field;
    d.listColor = theme().panelLight;
    // Must follow the copy of panelLight, which would overwrite this alpha.
    d.listColor.a = 0.98f;
    d.textColor = theme().text;
    d.accentColor = theme().accent;
    d.fontSize = theme().fontBody;
    // Rows are as tall as the field but at least 90: a field of 70 gives 90, one of 120 gives 120.
    // The height is read once, so a later resize does not change the rows.
    d.itemHeight = std::max(90.0f, HeightOf(o));
    d.SetOptions(std::move(options));
    // The options go in first, so that the index refers to the list just set.
    d.SetValueWithoutNotify(value);
    return d;
}

Image& MakeFillBar(Parent parent, const Layout& layout, float amount, Color fill, const std::string& name) {
    GameObject& o = Make(parent, name, layout);
    Image& track = o.AddComponent<Image>();
    // Corners larger than half the height shrink to a pill when drawn.
    float radius = theme().cornerRadius;
    RoundPlate(track, radius);
    track.color = theme().field;
    track.raycastTarget = false;
    // The fill covers the whole track at any amount; fillAmount decides how much of it is drawn.
    GameObject& f = Make(o, "Fill", Fill(0));
    Image& img = f.AddComponent<Image>();
    RoundPlate(img, radius);
    // RoundPlate has just set the type to Sliced, so this has to come after it.
    img.type = ImageType::Filled;
    img.fillMethod = FillMethod::Horizontal;
    // Clamped only here: 1.2 starts as 1, but a caller writing fillAmount through the returned
    // image bypasses this.
    img.fillAmount = Clamp01(amount);
    img.color = Or(fill, theme().accent);
    img.raycastTarget = false;
    return img;
}

DragArea& MakeDragArea(Parent parent, const Layout& layout, const std::string& name) {
    return Make(parent, name, layout).AddComponent<DragArea>();
}

Joystick& MakeJoystick(Parent parent, const Layout& layout, const std::string& name) {
    Joystick& j = Make(parent, name, layout).AddComponent<Joystick>();
    j.knobColor = {1, 1, 1, 0.92f};
    return j;
}

ColorPicker& MakeColorPicker(Parent parent, const Layout& layout, Color initial, const std::string& name) {
    ColorPicker& p = Make(parent, name, layout).AddComponent<ColorPicker>();
    p.SetColor(initial);
    return p;
}

AnimatedPanel& MakeSlidePanel(Parent parent, const Layout& openLayout, Vec2 closedOffset, Color color,
                              const std::string& name) {
    Image& plate = MakePanel(parent, openLayout, color, name);
    // The animator sits on the panel's own object, so the children travel with the plate.
    AnimatedPanel& a = plate.gameObject().AddComponent<AnimatedPanel>();
    a.openPosition = openLayout.position;
    a.closedPosition = openLayout.position + closedOffset;
    // Both positions must be set before this, since it poses the panel at once. With an open
    // position of (0, 0) and an offset of (600, 0), the panel starts at (600, 0), and onClosed is
    // not raised.
    a.Snap(false);
    return a;
}

LayoutGroup& MakeRow(Parent parent, const Layout& layout, float spacing, const std::string& name) {
    // The layout places the group itself; its children are added by the caller, who passes the
    // returned group as their parent.
    LayoutGroup& g = Make(parent, name, layout).AddComponent<LayoutGroup>();
    g.axis = LayoutGroup::Axis::Row;
    g.spacing = spacing;
    return g;
}

LayoutGroup& MakeColumn(Parent parent, const Layout& layout, float spacing, const std::string& name) {
    LayoutGroup& g = Make(parent, name, layout).AddComponent<LayoutGroup>();
    g.axis = LayoutGroup::Axis::Column;
    g.spacing = spacing;
    return g;
}

}  // namespace tt::ui
