/*
 * Builds the model panel of the parts menus and does their common work on buttons, live parts and
 * purchases. It keeps no state of its own: what it needs comes in as arguments or from the save
 * store, the price line and the garage. Most helpers accept null and then do nothing, so a menu
 * can pass on a button or panel it lacks. Parts on the car are found by tag in the scene, skipping
 * those already destroyed.
 */
#include "garage/menus/menu_kit.h"

#include "cars/catalogue.h"
#include "garage/garage_hub.h"
#include "garage/menus/part_pictures.h"
#include "platform/core/engine.h"
#include "platform/store/save_store.h"
#include "platform/ui/builder.h"
#include "shell/price.h"
#include "shell/sound_manager.h"
#include "shell/translator.h"

namespace tt::parts_menu {

namespace {

// The padlock and the label share the strip under the picture.
RawImage& LayOutItem(Button& b) {
    // With the present sizes the strip is 148 - 90 - 12 = 46 high. The 34-unit padlock sits (46 -
    // 34) / 2 + 2 = 8 above the bottom and ends at x 48, clear of the label's inset of 56.
    const float strip = kItemSize.y - kItemPictureSize.y - 12;
    if (b.icon) ui::Apply(b.icon->rectTransform(), {{0, 0}, {0, 0}, {0, 0}, {14, (strip - 34) / 2 + 2}, {34, 34}});
    if (b.label) {
        ui::Apply(b.label->rectTransform(), ui::Fill(56, 2, 12, kItemSize.y - strip));
        b.label->fontSize = kListTextSize, b.label->minFontSize = kListTextSize * 0.75f;
    }
    RawImage& picture = ui::MakeRawImage(b, ui::Top(kItemPictureSize, 8), 0, "Picture");
    // The picture lies over the button, so it must not take the touches meant for it.
    picture.raycastTarget = false;
    picture.gameObject().SetActive(false);
    return picture;
}

}  // namespace

ModelPanel MakeModelPanel(GameObject& parent, const std::string& name, int count, bool withRemove) {
    ModelPanel p;
    // Two items to a row, rounded up: 5 items need 3 rows, and with a step of 160 the panel is 150
    // + 480 + 150 = 780 high.
    const int rows = (count + 1) / 2;
    const float step = kItemSize.y + 12;
    const float height = 150 + rows * step + 150;
    Image& panel = ui::MakePanel(parent, ui::Left({600, height}, 30), Color::FromHex(0x11141B, 0.92f), name);
    p.root = &panel.gameObject();
    p.title = &ui::MakeText(panel, "", ui::TopLeft({540, 60}, {32, 28}),
                            {.size = 40, .bold = true, .align = TextAlign::MiddleLeft, .color = ui::theme().accent,
                             .wrap = false, .bestFit = true},
                            "Title");
    for (int i = 0; i < count; ++i) {
        // Item 3 lands in the second column of the second row: x = 30 + 276 = 306, y = 110 + 160 =
        // 270.
        float x = 30 + (i % 2) * (kItemSize.x + 14), y = 110 + (i / 2) * step;
        Button& b = ui::MakeButton(panel, "-", ui::TopLeft(kItemSize, {x, y}), ui::ButtonStyle::Secondary,
                                   ui::IconPicture(ui::Icon::Lock), "buttons" + std::to_string(i));
        // Pictures and buttons are added in the same pass, so one index serves both lists.
        p.pictures.push_back(&LayOutItem(b));
        p.buttons.push_back(&b);
    }
    p.buy = &ui::MakeButton(panel, "buy", ui::BottomLeft({210, 100}, {30, 30}), ui::ButtonStyle::Success,
                            ui::IconPicture(ui::Icon::Cart), "buttonBuy");
    if (withRemove)
        p.remove = &ui::MakeButton(panel, "remove", ui::BottomLeft({220, 100}, {252, 30}), ui::ButtonStyle::Danger,
                                   ui::IconPicture(ui::Icon::Close), "buttonRemove");
    // One type size for the whole list: the items, buy and remove.
    for (Button* b : {p.buy, p.remove})
        if (b && b->label) b->label->fontSize = kListTextSize, b->label->minFontSize = kListTextSize * 0.75f;
    p.back = &ui::MakeButton(panel, "", ui::BottomRight({100, 100}, {20, 30}), ui::ButtonStyle::Round,
                             ui::IconPicture(ui::Icon::Back), "backButton");
    p.root->SetActive(false);
    return p;
}

void ShowPicture(PartPictures* pictures, Button* b, const PartModel& m, bool onShow) {
    if (!pictures || !b) return;
    // Found by the name LayOutItem gives it; a button without a child of that name is passed over
    // silently.
    if (GameObject* o = b->gameObject().Find("Picture")) pictures->Show(o->GetComponent<RawImage>(), m, onShow);
}

// Index 2 of the list "extra" reads as the source followed by ": extra 3".
std::string PartWhere(const PackParts& pack, const std::string& list, int index) {
    return pack.source + ": " + list + " " + std::to_string(index + 1);
}

// Colours the Image on the button's own object; a button without one stays as it is.
void Tint(Button* b, const Color& c) {
    if (!b) return;
    if (auto* plate = b->gameObject().GetComponent<Image>()) plate->color = c;
}

void Show(Button* b, bool on) {
    if (b) b->gameObject().SetActive(on);
}
void Show(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// A key that was never saved reads as 0 and counts as not owned.
bool Owned(const std::string& key) { return SaveStore::Current().GetInt(key, 0) == 1; }

// The walk goes over every object even after a match, so found is tested to keep the first.
// Skipping destroyed objects matters when a part is replaced: the old one may still be in the
// scene.
GameObject* FirstLive(Engine& engine, const std::string& tag) {
    GameObject* found = nullptr;
    engine.ForEachObject([&](GameObject& o) {
        if (!found && o.tag == tag && !o.destroyed()) found = &o;
    });
    return found;
}

// The pointers are a snapshot: parts built later are missing from it and ones destroyed later are
// still in it, so callers take it again after changes.
std::vector<GameObject*> AllLive(Engine& engine, const std::string& tag) {
    std::vector<GameObject*> out;
    engine.ForEachObject([&](GameObject& o) {
        if (o.tag == tag && !o.destroyed()) out.push_back(&o);
    });
    return out;
}

void Purchase(const std::string& item, const std::function<void(SaveStore&)>& grants) {
    SaveStore& s = SaveStore::Current();
    // The charge and the grants share one store change, so they are saved together. The price line
    // is reset only afterwards, because the charge uses the price on show.
    s.Atomically([&] {
        if (Price::instance) Price::instance->ChangeMoney(item);
        grants(s);
    });
    if (Price::instance) Price::instance->ResetPrice();
}

void PlaySound(const std::string& clip) {
    if (Garage::instance && Garage::instance->soundManager) Garage::instance->soundManager->PlaySoundEffect(clip);
}

// In a list of 5, Index 2 gives 3, while -1 or 5 clears the highlight and gives 0. Without locks
// there are no colours to apply and Index + 1 is returned unchecked.
int ColorButtons(const LockButtons* locks, const std::vector<Button*>& buttons, Button* remove, int Index) {
    if (!locks) return Index + 1;
    for (Button* b : buttons) Tint(b, locks->DeselectedButton);
    if (Index < 0 || Index >= static_cast<int>(buttons.size())) return 0;
    Tint(buttons[static_cast<size_t>(Index)], locks->SelectedButton);
    Tint(remove, locks->DeselectedButton);
    return Index + 1;
}

void UpdatePadlock(const LockButtons* locks, const std::vector<Button*>& buttons, const std::string& type) {
    if (locks) locks->UnlockButtons(buttons, type);
}

// Removes one part at most, which suits slots that hold a single part per tag.
void DeleteCurrent(Engine& engine, const std::string& tag) {
    if (GameObject* o = FirstLive(engine, tag)) Destroy(o);
}

}  // namespace tt::parts_menu
