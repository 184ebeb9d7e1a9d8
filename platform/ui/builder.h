// Compact building of menus in code:
//
//   auto& canvas = ui::MakeCanvas(scene);
//   auto& panel  = ui::MakePanel(canvas, ui::Center({900, 640}));
//   ui::MakeText(panel, "Settings", ui::TopStrip(120), {.size = ui::theme().fontTitle, .bold = true});
//   auto& play = ui::MakeButton(panel, "Play", ui::BottomRight({360, 120}, {40, 40}));
//   play.onClick.AddListener([] { ... });
//
// Sizes and offsets are canvas units of the 1920x1080 reference screen.
// Corner helpers take offsets inwards from that corner (x towards the
// centre, y towards the centre), so no one has to think about y-up.
#pragma once

#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/ui/animated_panel.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/color_picker.h"
#include "platform/ui/drag_area.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/pictures.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/theme.h"
#include "platform/ui/toggle.h"

namespace tt::ui {

// Where a widget sits in its parent: the RectTransform's fields.
struct Layout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0, 0};
    Vec2 size{100, 100};  // sizeDelta
};
void Apply(RectTransform& rt, const Layout& layout);

// Stretch over the parent, with insets.
Layout Fill(float inset = 0);
Layout Fill(float left, float bottom, float right, float top);
// Fixed size at the centre (offset x right, y up).
Layout Center(Vec2 size, Vec2 offset = {0, 0});
// Fixed size at a corner or edge centre, offset inwards.
Layout TopLeft(Vec2 size, Vec2 inset = {0, 0});
Layout TopRight(Vec2 size, Vec2 inset = {0, 0});
Layout BottomLeft(Vec2 size, Vec2 inset = {0, 0});
Layout BottomRight(Vec2 size, Vec2 inset = {0, 0});
Layout Top(Vec2 size, float inset = 0);
Layout Bottom(Vec2 size, float inset = 0);
Layout Left(Vec2 size, float inset = 0);
Layout Right(Vec2 size, float inset = 0);
// Full-width or full-height bands along an edge.
Layout TopStrip(float height, float inset = 0);
Layout BottomStrip(float height, float inset = 0);
Layout LeftStrip(float width, float inset = 0);
Layout RightStrip(float width, float inset = 0);
// Any normalised point of the parent (0,0 bottom left) as anchor and pivot.
Layout At(Vec2 anchor, Vec2 size, Vec2 offset = {0, 0});
// Cell `index` of `count` equal cells across the parent (a row, left to right)
// or down it (a column, top to bottom), with spacing between cells.
Layout RowCell(int index, int count, float spacing = 0, float padding = 0);
Layout ColumnCell(int index, int count, float spacing = 0, float padding = 0);
// A fixed-size item for a LayoutGroup parent (it places it).
Layout Sized(Vec2 size);

// Anything that is or sits on an object can be a parent.
struct Parent {
    GameObject* object;
    Parent(GameObject& o) : object(&o) {}
    Parent(Component& c) : object(&c.gameObject()) {}
};

struct TextStyle {
    float size = 0;  // 0: theme().fontBody
    bool bold = false;
    TextAlign align = TextAlign::MiddleCenter;
    Color color{0, 0, 0, 0};  // alpha 0: theme().text
    bool shadow = false;
    bool outline = false;
    bool wrap = true;
    bool bestFit = true;
};

enum class ButtonStyle {
    Primary,    // accent colour, the main action
    Secondary,  // dark, the other actions
    Danger,     // red, remove / sell
    Success,    // green, buy / confirm
    Flat,       // text only, a subtle hover plate
    Round,      // a circular icon button
};

// A screen-space canvas on a new root object of the scene.
Canvas& MakeCanvas(Scene& scene, const std::string& name = "Canvas", int sortOrder = 0);
// An empty rectangle (a group to place and switch on and off).
GameObject& MakeRect(Parent parent, const Layout& layout, const std::string& name = "Rect");
// A rounded panel with a soft shadow. colour alpha 0: theme().panel.
Image& MakePanel(Parent parent, const Layout& layout, Color color = {0, 0, 0, 0},
                 const std::string& name = "Panel");
Image& MakeImage(Parent parent, const Layout& layout, PictureRef picture, Color color = {1, 1, 1, 1},
                 const std::string& name = "Image");
RawImage& MakeRawImage(Parent parent, const Layout& layout, std::uint32_t texture = 0,
                       const std::string& name = "RawImage");
Text& MakeText(Parent parent, const std::string& text, const Layout& layout, const TextStyle& style = {},
               const std::string& name = "Text");
// A button with a label (and an icon to its left, or alone when the label is empty).
Button& MakeButton(Parent parent, const std::string& label, const Layout& layout,
                   ButtonStyle style = ButtonStyle::Primary, PictureRef icon = nullptr,
                   const std::string& name = "");
Slider& MakeSlider(Parent parent, const Layout& layout, float minValue, float maxValue, float value,
                   bool wholeNumbers = false, const std::string& name = "Slider");
// A switch with its label to the left.
Toggle& MakeToggle(Parent parent, const std::string& label, const Layout& layout, bool isOn,
                   const std::string& name = "");
Dropdown& MakeDropdown(Parent parent, const Layout& layout, std::vector<std::string> options, int value = 0,
                       const std::string& name = "Dropdown");
// A track with a fill child (Filled image); returns the fill.
Image& MakeFillBar(Parent parent, const Layout& layout, float amount, Color fill = {0, 0, 0, 0},
                   const std::string& name = "Bar");
DragArea& MakeDragArea(Parent parent, const Layout& layout, const std::string& name = "DragArea");
Joystick& MakeJoystick(Parent parent, const Layout& layout, const std::string& name = "Joystick");
ColorPicker& MakeColorPicker(Parent parent, const Layout& layout, Color initial = {1, 0, 0, 1},
                             const std::string& name = "ColorPicker");
// A panel that slides between its layout (open) and that layout moved by
// closedOffset (closed); starts closed.
AnimatedPanel& MakeSlidePanel(Parent parent, const Layout& openLayout, Vec2 closedOffset,
                              Color color = {0, 0, 0, 0}, const std::string& name = "SlidePanel");
// A row (left to right) or column (top to bottom) that places its children.
LayoutGroup& MakeRow(Parent parent, const Layout& layout, float spacing = 0, const std::string& name = "Row");
LayoutGroup& MakeColumn(Parent parent, const Layout& layout, float spacing = 0,
                        const std::string& name = "Column");

}  // namespace tt::ui
