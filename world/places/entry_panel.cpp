/*
 * Runs the one panel that several places share, so each step must cope with whatever the previous
 * place left behind. A place hides the driving controls, may hand over a car to hold, fills the
 * texts and the handler, and then shows the panel. Close undoes all of it: it releases the car and
 * restores the controls if they were visible before.
 */
#include "world/places/entry_panel.h"

#include "platform/ui/builder.h"
#include "platform/ui/key_navigation.h"
#include "platform/vehicle/vehicle_controller.h"
#include "shell/button_clicks.h"
#include "shell/translator.h"
#include "world/places/place_common.h"

namespace tt {

EntryPanel* EntryPanel::Of(GameObject* enterCanvas) {
    // The component sits on the parent of the object passed in; a null object or one without a
    // parent gives null.
    return enterCanvas && enterCanvas->parent() ? enterCanvas->parent()->GetComponent<EntryPanel>() : nullptr;
}

void EntryPanel::HideDriving() {
    // Must run before Show. If a second place fills the panel while it is open, the controls are
    // already hidden, and reading them again would lose the remembered state.
    if (!shown()) restoreDriving_ = places::DrivingCanvasShown();
    places::ShowDrivingCanvas(false);
}

void EntryPanel::HoldCar(VehicleController* car) {
    // At most one car is held at a time: another car is let go first, the same car is simply held
    // again, and null only releases.
    if (held_ && held_ != car) held_->Release(this);
    held_ = car;
    if (car) car->Hold(this);
}

void EntryPanel::Fill(const std::string& titleText, const std::string& detailText, const std::string& infoText,
                      std::function<void()> onEnter) {
    title->text = titleText;
    detail->text = detailText;
    info->text = infoText;
    // A fresh handler list: a button last filled by another place no longer calls it.
    enterButton->onClick.RemoveAllListeners();
    // An empty function converts to false, so the button disappears and no handler is added.
    enterButton->gameObject().SetActive(static_cast<bool>(onEnter));
    if (!onEnter) return;
    AddButtonClick(*enterButton);  // before the scene it may leave for
    enterButton->onClick.AddListener(std::move(onEnter));
}

void EntryPanel::Show() {
    // Both objects have to be active, because Close switches both off and shown() tests both.
    gameObject().SetActive(true);
    panel->SetActive(true);
}

bool EntryPanel::shown() const { return gameObject().activeSelf() && panel->activeSelf(); }

void EntryPanel::Close() {
    // Read before the objects are switched off, since shown() would be false afterwards and the
    // driving controls would stay hidden.
    bool wasShown = shown();
    panel->SetActive(false);
    gameObject().SetActive(false);
    if (held_) held_->Release(this);
    held_ = nullptr;
    if (wasShown && restoreDriving_) places::ShowDrivingCanvas(true);
    // Cleared so that a second Close does not bring the controls back again.
    restoreDriving_ = false;
}

GameObject& BuildEntryPanel(Scene& scene) {
    Canvas& canvas = ui::MakeCanvas(scene, "EnterCanvasRoot", 30);
    GameObject& root = canvas.gameObject();
    auto& entry = root.AddComponent<EntryPanel>();
    Image& panel = ui::MakePanel(root, ui::Center({1040, 600}, {0, -40}), ui::theme().panel, "EnterCanvas");
    entry.panel = &panel.gameObject();
    const ui::Theme& t = ui::theme();
    entry.title = &ui::MakeText(panel, "", ui::TopStrip(120, 30), {.size = t.fontTitle, .bold = true}, "Title");
    entry.detail = &ui::MakeText(panel, "", ui::TopStrip(70, 150), {.size = 44, .color = t.accent}, "Detail");
    entry.info = &ui::MakeText(panel, "", ui::Fill(80, 180, 80, 240), {.size = 38}, "Info");
    entry.enterButton = &ui::MakeButton(panel, Translator::TextInStoredLanguage("play"), ui::Bottom({420, 120}, 40),
                                        ui::ButtonStyle::Primary, ui::IconPicture(ui::Icon::Play), "EnterButton");
    entry.closeButton = &ui::MakeButton(panel, "", ui::TopRight({96, 96}, {24, 24}), ui::ButtonStyle::Round,
                                        ui::IconPicture(ui::Icon::Close), "CloseEnter");
    EntryPanel* self = &entry;
    entry.closeButton->onClick.AddListener([self] { self->Close(); });
    root.AddComponent<KeyNavigation>().backs = {entry.closeButton};
    AddButtonClick(*entry.closeButton);  // the enter button's own click comes with each place's handler
    // Both levels start inactive, so shown() is false until the first Show and HideDriving records
    // the real state of the controls.
    panel.gameObject().SetActive(false);
    root.SetActive(false);
    return panel.gameObject();
}

}  // namespace tt
