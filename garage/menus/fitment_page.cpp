/*
 * Builds the widget tree of the fitment menu once and wires it to a ConfigWheels component on the
 * panel's root, which does the work behind the buttons. BuildFitmentPage lays out a main page with
 * four setting buttons, then a frame with one slider page per setting, and writes the widgets the
 * component needs into its fields as it goes. AxleRow supplies the front and rear rows of those
 * pages. The click handlers hold a reference to the component, so it has to live as long as the
 * buttons do.
 */
#include "garage/garage_hub.h"
#include "garage/menus/fitment.h"
#include "garage/menus/parts_pages.h"
#include "platform/ui/builder.h"
#include "platform/ui/slider.h"

namespace tt {

namespace {

using ui::Icon;
using Setting = ConfigWheels::Setting;

// The default colour is read from the theme at each call, not once at startup. With wrap off and
// best fit on, a long translation is fitted to its box on one line.
ui::TextStyle Caption(float size, Color c = ui::theme().accent) {
    return {.size = size, .bold = true, .align = TextAlign::MiddleLeft, .color = c, .wrap = false, .bestFit = true};
}

// One axle's row: its name, − slider +, and (for the size) the value.
Slider& AxleRow(GameObject& page, const char* axle, float y, float step, const std::string& name, Text** value) {
    ui::MakeText(page, axle, ui::TopLeft({120, 70}, {30, y}), Caption(30, ui::theme().text), "Axle");
    Slider& s = ui::MakeSlider(page, ui::TopLeft({300, 60}, {220, y + 5}), 0, 1, 0, false, name);
    // The row fits side by side: minus covers x 146 to 212, the slider 220 to 520, plus 530 to
    // 596.
    for (int sign : {-1, 1}) {
        Button& b = ui::MakeButton(page, "", ui::TopLeft({66, 66}, {sign < 0 ? 146.0f : 530.0f, y + 2}),
                                   ui::ButtonStyle::Round, ui::IconPicture(sign < 0 ? Icon::Minus : Icon::Plus),
                                   name + (sign < 0 ? "Minus" : "Plus"));
        // `s` refers to the slider itself, so the handler stays valid after this function returns,
        // while `step` and `sign` are copied. With step 0.5 and a value of 7, minus asks the
        // slider for 6.5.
        b.onClick.AddListener([&s, step, sign] { s.SetValue(s.value() + step * static_cast<float>(sign)); });
    }
    // A null `value` means the row has no number; otherwise the caller's pointer is filled with
    // the new text.
    if (value) *value = &ui::MakeText(page, "", ui::TopLeft({90, 44}, {470, y - 40}), Caption(30, ui::theme().text),
                                       name + "Value");
    return s;
}

}  // namespace

void BuildFitmentPage(Scene&, GameObject& hud, Garage& g, std::vector<Button*>& backs) {
    Image& root = ui::MakePanel(hud, ui::Left({640, 760}, 30), Color::FromHex(0x11141B, 0.92f), "FitmentPanel");
    auto& cw = root.gameObject().AddComponent<ConfigWheels>();
    // The main page: the two wheel settings and the two suspension settings.
    GameObject& main = ui::MakeRect(root, ui::Fill(), "MainCanvas");
    cw.MainCanvas = &main;
    cw.InfoWheels = &ui::MakeText(main, "", ui::TopLeft({560, 56}, {40, 30}), Caption(38), "InfoWheels");
    cw.InfoSuspension = &ui::MakeText(main, "", ui::TopLeft({560, 56}, {40, 250}), Caption(38), "InfoSuspension");
    struct PageButton {
        const char* name;
        Text** label;
        Setting setting;
        float x, y;
        Icon icon;
    };
    // Two columns of 270 at x 40 and 330 leave a gap of 20, and each row sits 70 below the top of
    // its heading (30 and 100, 250 and 320).
    const PageButton pages[] = {{"sizeBtn", &cw.sizeBtn, Setting::Size, 40, 100, Icon::Gear},
                                {"widthBtn", &cw.widthBtn, Setting::Width, 330, 100, Icon::ArrowRight},
                                {"camberBtn", &cw.camberBtn, Setting::Camber, 40, 320, Icon::Wrench},
                                {"heightBtn", &cw.heightBtn, Setting::Height, 330, 320, Icon::ArrowDown}};
    for (const PageButton& p : pages) {
        Button& b = ui::MakeButton(main, "-", ui::TopLeft({270, 100}, {p.x, p.y}), ui::ButtonStyle::Secondary,
                                   ui::IconPicture(p.icon), p.name);
        *p.label = b.label;
        // The setting is copied out because `pages` is a local array that is gone by the time a
        // click arrives.
        Setting s = p.setting;
        b.onClick.AddListener([&cw, s] { cw.Enter(s); });
    }
    Button& close = ui::MakeButton(main, "", ui::BottomRight({100, 100}, {30, 30}), ui::ButtonStyle::Round,
                                   ui::IconPicture(Icon::Back), "backButton");
    close.onClick.AddListener([&cw] { cw.ClosePage(); });
    // `backs` collects this button and then one from each slider page, so the caller receives five
    // from this menu.
    backs.push_back(&close);

    // The slider pages in their frame.
    GameObject& frame = ui::MakeRect(root, ui::Fill(), "MainConfig");
    cw.MainConfig = &frame;
    struct SliderPage {
        Setting setting;
        GameObject** parent;
        Text** title;
        Slider **front, **rear;
        float step;
        const char *fName, *rName;
    };
    // The table stores addresses of the component's fields, so one loop can fill all four pages.
    // The step is what one press of plus or minus changes: a whole unit for size and camber, 0.5
    // for width, 0.2 for height.
    const SliderPage sliderPages[] = {
        {Setting::Size, &cw.SizeParent, &cw.size, &cw.SizeF, &cw.SizeR, 1, "SizeF", "SizeR"},
        {Setting::Width, &cw.WidthParent, &cw.width, &cw.WidthF, &cw.WidthR, 0.5f, "WidthF", "WidthR"},
        {Setting::Camber, &cw.CamberParent, &cw.camber, &cw.CamberF, &cw.CamberR, 1, "CamberF", "CamberR"},
        {Setting::Height, &cw.HeightParent, &cw.height, &cw.HeightF, &cw.HeightR, 0.2f, "HeightF", "HeightR"}};
    for (const SliderPage& sp : sliderPages) {
        // The page is named after its front slider, so the size page becomes "SizeFPage".
        GameObject& page = ui::MakeRect(frame, ui::Fill(), std::string(sp.fName) + "Page");
        *sp.parent = &page;
        *sp.title = &ui::MakeText(page, "", ui::TopLeft({560, 56}, {40, 30}), Caption(40), "Title");
        bool size = sp.setting == Setting::Size;
        *sp.front = &AxleRow(page, "F", 150, sp.step, sp.fName, size ? &cw.SizeFText : nullptr);
        *sp.rear = &AxleRow(page, "R", 300, sp.step, sp.rName, size ? &cw.SizeRText : nullptr);
        // Height alone gets the warning panel, which starts hidden and is handed to the component
        // together with its text.
        if (sp.setting == Setting::Height) {
            Image& warn = ui::MakePanel(page, ui::TopLeft({580, 110}, {30, 420}), Color::FromHex(0x3A1416, 0.95f),
                                        "WarningSuspension");
            cw.warningText = &ui::MakeText(warn, "", ui::Fill(20, 8, 20, 8),
                                           {.size = 28, .bold = true, .color = ui::theme().warning, .wrap = true,
                                            .bestFit = true},
                                           "Warning");
            cw.WarningSuspension = &warn.gameObject();
            warn.gameObject().SetActive(false);
        }
        Setting s = sp.setting;
        Button& save = ui::MakeButton(page, "", ui::BottomLeft({250, 100}, {30, 30}), ui::ButtonStyle::Success,
                                      ui::IconPicture(Icon::Check), "saveButton");
        save.onClick.AddListener([&cw, s] { cw.Save(s); });
        Button& back = ui::MakeButton(page, "", ui::BottomRight({100, 100}, {30, 30}), ui::ButtonStyle::Round,
                                      ui::IconPicture(Icon::Back), "backButton");
        back.onClick.AddListener([&cw, s] { cw.BackPage(s); });
        backs.push_back(&back);
        // Pages, frame and root are each switched off separately, so showing a slider page takes
        // all three being switched on again.
        page.SetActive(false);
    }
    frame.SetActive(false);
    root.gameObject().SetActive(false);
    g.AddPage("suspension", &cw);
}

}  // namespace tt
