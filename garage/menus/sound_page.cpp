/*
 * Builds the widgets of the trunk's sound menu under the HUD and ties them to one SoundTuning
 * component on the page's root. Pointers to the panels, buttons and texts go into that component's
 * fields, and clicks call its methods through listeners that hold a reference to it. Four sibling
 * panels share the root: the entry panel, the model list, the colour swatches and the big
 * speaker's list. They and the root end up hidden, and the page is registered under "sound" so the
 * garage can open it.
 */
#include "cars/catalogue.h"
#include "garage/garage_hub.h"
#include "garage/menus/menu_kit.h"
#include "garage/menus/parts_pages.h"
#include "garage/menus/sound_system.h"
#include "platform/ui/builder.h"
#include "platform/ui/dropdown.h"

namespace tt {

namespace {
using ui::Icon;
const Color kPanel = Color::FromHex(0x11141B, 0.92f);

// The buttons are made once, before a car's own list is known, so the longest list in the
// catalogue sets their number; SoundTuning::Start hides the surplus. Lists of 3, 0 and 5 give 5,
// and a missing catalogue or empty lists still give 1.
size_t LongestSoundList() {
    size_t n = 1;
    if (HasCatalogue())
        for (const Cars& c : Catalogue()) n = std::max(n, c.packParts.Sounds.size());
    return n;
}

// Adds the new button to backs for the caller's key navigation and returns it without a click
// action, which the caller must attach.
Button& Back(GameObject& page, const char* name, std::vector<Button*>& backs) {
    Button& b = ui::MakeButton(page, "", ui::BottomRight({100, 100}, {30, 30}), ui::ButtonStyle::Round,
                               ui::IconPicture(Icon::Back), name);
    backs.push_back(&b);
    return b;
}
}  // namespace

SoundTuning& BuildSoundPage(Scene&, GameObject& hud, Garage& g, std::vector<Button*>& backs) {
    GameObject& root = ui::MakeRect(hud, ui::Fill(), "SoundPage");
    // SoundTuning::Start looks for LockButtons on its own object, so both components have to sit
    // on this root.
    auto& locks = root.AddComponent<LockButtons>();
    locks.locked = ui::IconPicture(Icon::Lock);
    locks.unlocked = ui::IconPicture(Icon::Check);
    auto& st = root.AddComponent<SoundTuning>();
    // A colour's place here is also its swatch number, which ChangeColor uses as a 0-based index.
    st.colors = {Color::FromHex(0x1B1F2A), Color::FromHex(0xE5484D), Color::FromHex(0xFF8A1F), Color::FromHex(0xFFC53D),
                 Color::FromHex(0x2DBE6C), Color::FromHex(0x2E86DE), Color::FromHex(0x8E4EC6), Color::FromHex(0xF4F6FA)};

    // Main page: model, colour, big speaker; back closes the trunk.
    Image& main = ui::MakePanel(root, ui::Left({560, 520}, 30), kPanel, "SoundMain");
    st.mainCanvas = &main.gameObject();
    struct Entry {
        const char* name;
        Button** field;
        Text** label;
        Icon icon;
        void (SoundTuning::*run)();
    };
    const Entry entries[] = {{"modelButton", &st.modelButton, &st.modelBtn, Icon::Music, &SoundTuning::EnterChangeParts},
                             {"colorButton", &st.colorButton, &st.colorBtn, Icon::Star, &SoundTuning::EnterChangeColors},
                             {"speakersButton", &st.speakersButton, &st.speakersBtn, Icon::Gear, &SoundTuning::EnterSpeakers}};
    // Rows are 96 high with a gap of 16, so the three entries start at 40, 152 and 264.
    float y = 40;
    for (const Entry& e : entries) {
        Button& b = ui::MakeButton(main, "-", ui::TopLeft({480, 96}, {40, y}), ui::ButtonStyle::Secondary,
                                   ui::IconPicture(e.icon), e.name);
        *e.field = &b;
        *e.label = b.label;
        // The member pointer is copied because the entries array is gone by the time a click
        // comes.
        auto run = e.run;
        b.onClick.AddListener([&st, run] { (st.*run)(); });
        y += 112;
    }
    Back(main.gameObject(), "backButton", backs).onClick.AddListener([&st] { st.Back(); });

    // Model page.
    parts_menu::ModelPanel models =
        parts_menu::MakeModelPanel(root, "SoundModels", static_cast<int>(LongestSoundList()), true);
    st.partsCanvas = models.root;
    st.buttons = models.buttons;
    st.buttonBuy = models.buy;
    st.buttonRemove = models.remove;
    st.title = models.title;
    // The 0-based position is captured by value; ChargeParts turns it into the 1-based number used
    // in the save.
    for (size_t i = 0; i < models.buttons.size(); ++i)
        models.buttons[i]->onClick.AddListener([&st, i] { st.ChargeParts(static_cast<int>(i)); });
    st.buttonBuy->onClick.AddListener([&st] { st.Buy(); });
    st.buttonRemove->onClick.AddListener([&st] { st.RemovePart(); });
    models.back->onClick.AddListener([&st] { st.BackFromModels(); });
    // This back button comes from the model panel rather than from Back(), so it has to be added
    // to the list by hand.
    backs.push_back(models.back);

    // Colour page: swatches and buy.
    Image& colors = ui::MakePanel(root, ui::Left({560, 420}, 30), kPanel, "SoundColors");
    st.colorsCanvas = &colors.gameObject();
    for (size_t k = 0; k < st.colors.size(); ++k) {
        // Four swatches to a row, 122 apart: k = 5 falls in column 1, row 1, at x = 162 and y =
        // 162.
        float x = 40 + static_cast<float>(k % 4) * 122, yy = 40 + static_cast<float>(k / 4) * 122;
        Button& sw = ui::MakeButton(colors, "", ui::TopLeft({106, 106}, {x, yy}), ui::ButtonStyle::Round, nullptr,
                                    "buttonsColors" + std::to_string(k));
        sw.onClick.AddListener([&st, k] { st.ChangeColor(static_cast<int>(k)); });
        st.buttonsColors.push_back(&sw);
    }
    st.buttonBuyColors = &ui::MakeButton(colors, "buy", ui::BottomLeft({250, 100}, {30, 30}), ui::ButtonStyle::Success,
                                         ui::IconPicture(Icon::Cart), "buttonBuyColors");
    st.buttonBuyColors->onClick.AddListener([&st] { st.BuyColor(); });
    Back(colors.gameObject(), "backButton", backs).onClick.AddListener([&st] { st.BackFromColors(); });

    // Big-speaker page: the face list.
    Image& speakers = ui::MakePanel(root, ui::Left({560, 360}, 30), kPanel, "SoundSpeakers");
    st.speakersCanvas = &speakers.gameObject();
    st.bigSpeakerInfo = &ui::MakeText(speakers, "", ui::TopLeft({480, 56}, {40, 30}),
                                      {.size = 38, .bold = true, .align = TextAlign::MiddleLeft,
                                       .color = ui::theme().accent, .wrap = false, .bestFit = true},
                                      "bigSpeakerInfo");
    // The list is made empty; SoundTuning::Start fills it and sets the stored choice.
    st.DropdownBigSpeaker = &ui::MakeDropdown(speakers, ui::TopLeft({480, 90}, {40, 110}), {}, 0, "DropdownBigSpeaker");
    st.DropdownBigSpeaker->onValueChanged.AddListener([&st](int) { st.ChangeBigSpeaker(); });
    Back(speakers.gameObject(), "backButton", backs).onClick.AddListener([&st] { st.BackFromSpeakers(); });

    // OpenPage shows the root again and then picks the main panel.
    for (GameObject* p : {st.mainCanvas, st.partsCanvas, st.colorsCanvas, st.speakersCanvas}) p->SetActive(false);
    root.SetActive(false);
    g.AddPage("sound", &st);
    return st;
}

}  // namespace tt
