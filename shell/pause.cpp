/*
 * Opens a pause panel over the game, holds time while it is shown and lets keyboard, gamepad or
 * pointer work its buttons. Update reads the input and calls Pausar to open or close, Choose to
 * move the mark, and Press on the marked button. BuildPause makes the canvas with the panel hidden
 * and wires the clicks, but leaves the map, tow and blocker hooks for its caller to set.
 */
#include "shell/pause.h"

#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/store/save_store.h"
#include "platform/ui/builder.h"
#include "platform/ui/rect_transform.h"
#include "shell/button_clicks.h"
#include "shell/game_keys.h"
#include "shell/loader.h"
#include "shell/translator.h"

namespace tt {

namespace {
constexpr float kPausedVolume = 0.1f, kRunningVolume = 0.5f;
}

// The panel's own active state is the pause state, so there is no second flag to keep in step with
// it.
bool Pause::paused() const { return CanvasPause && CanvasPause->activeSelf(); }

void Pause::Start() {
    if (!Translator::instance) return;
    if (Continue) Continue->text = Translator::instance->Translate("Continue");
    if (Menu) Menu->text = Translator::instance->Translate("Menu");
}

void Pause::Pausar() {
    // The map goes first, so that it does not stay open together with the panel.
    if (mapOpen() && map.close) map.close();
    // The tow takes the car being driven: none on foot, none once it is parked.
    if (towTruckBtn)
        towTruckBtn->interactable =
            SaveStore::Current().HasKey(keys::kCurrentCar) && towAvailable && towAvailable();
    if (!CanvasPause) return;
    CanvasPause->SetActive(!CanvasPause->activeSelf());
    bool shown = CanvasPause->activeSelf();
    AudioListener::SetVolume(shown ? kPausedVolume : kRunningVolume);
    // The open panel holds time, so nothing else (a video ending under it)
    // can set the game going again until the player closes it.
    if (shown) {
        engine().HoldTime(this);
        // Each opening starts at the first button. This comes after the tow button's state is set
        // above, since Choose steps over buttons that cannot be pressed.
        Choose(0);
    } else {
        engine().ReleaseTime(this);
        // Sets normal speed whatever the scale was before the pause, once this panel's hold is
        // released.
        engine().SetTimeScale(1);
    }
}

void Pause::OnDestroy() {
    // ToMenu leaves with the panel still open and without a closing Pausar, so the hold is given
    // back here. The engine itself may already be gone at shutdown, hence the check.
    if (Engine::HasCurrent()) engine().ReleaseTime(this);
}

void Pause::ToMenu() { Loader::Load(Loader::Scene::Menu); }

void Pause::Choose(int index) {
    int n = static_cast<int>(buttons.size());
    if (n == 0) return;
    // Skip what cannot be pressed (the tow without a car).
    for (int tries = 0; tries < n; ++tries) {
        // Wraps both ways, since % keeps the sign of a negative index: with three buttons, -1
        // gives (-1 + 3) % 3 = 2, the last one.
        int i = ((index % n) + n) % n;
        if (buttons[i]->interactable) {
            index = i;
            break;
        }
        // Goes on in the direction of the move. With the third of three buttons disabled, Down
        // from 1 tries 2, then 3, which wraps to 0; Up from 0 tries -1, which is 2, then -2, which
        // is 1.
        index += index >= chosen_ ? 1 : -1;
    }
    // If no button can be pressed, the n steps have come full circle and the mark lands on the one
    // asked for.
    chosen_ = ((index % n) + n) % n;
    for (int i = 0; i < n; ++i)
        if (GameObject* mark = buttons[i]->gameObject().Find("Focus")) mark->SetActive(i == chosen_);
}

bool Pause::blocked() const {
    // A blocker counts only while it is really shown: null entries and objects under a hidden
    // parent are passed over.
    for (GameObject* b : blockers)
        if (b && b->activeInHierarchy()) return true;
    return false;
}

void Pause::Update() {
    // Blockers matter only while the panel is closed; an open panel must keep taking input so that
    // it can be closed.
    bool blocked = !paused() && this->blocked();
    bool hide = mapOpen() || blocked;
    // Equal values mean the button is in the wrong state, shown when it should hide or hidden when
    // it should show, so SetActive is called only on a change.
    if (pauseButton && pauseButton->activeSelf() == hide) pauseButton->SetActive(!hide);
    if (blocked) return;
    // The key press that closed the map this frame would otherwise open the pause panel as well.
    bool mapJustClosed = map.toggledFrame && map.toggledFrame() == GameTime().frameCount;
    bool toggle = Input::GetKeyDown(Key::Escape) || Input::GetButtonDown(GamepadButton::Start);
    // When B and Start come in the same frame, B decides: the branch below closes an open panel,
    // and a closed one stays closed.
    if (toggle && !mapJustClosed && !mapOpen() && !Input::GetButtonDown(GamepadButton::B)) {
        Pausar();
        return;
    }
    if (!paused()) return;
    if (Input::GetButtonDown(GamepadButton::B)) {
        Pausar();
        return;
    }
    if (Input::GetKeyDown(Key::Down) || Input::GetKeyDown(Key::S) || Input::GetButtonDown(GamepadButton::DpadDown))
        Choose(chosen_ + 1);
    if (Input::GetKeyDown(Key::Up) || Input::GetKeyDown(Key::W) || Input::GetButtonDown(GamepadButton::DpadUp))
        Choose(chosen_ - 1);
    // Enter presses; Space is the handbrake and must not press a button by accident.
    bool press = Input::GetKeyDown(Key::Enter) || Input::GetButtonDown(GamepadButton::A);
    if (press && chosen_ < static_cast<int>(buttons.size())) buttons[chosen_]->Press();
}

Pause& BuildPause(Scene& scene, const PauseDesc& desc) {
    Canvas& canvas = ui::MakeCanvas(scene, "PauseCanvas", desc.sortOrder);
    auto& pause = canvas.gameObject().AddComponent<Pause>();
    Button& open = ui::MakeButton(canvas, "", ui::TopRight({120, 120}, {40, 170}), ui::ButtonStyle::Round,
                                  ui::IconPicture(ui::Icon::Pause), "PauseButton");
    open.onClick.AddListener([&pause] { pause.Pausar(); });
    pause.pauseButton = &open.gameObject();

    Image& shade = ui::MakePanel(canvas, ui::Fill(), ui::theme().overlay, "CanvasPause");
    pause.CanvasPause = &shade.gameObject();
    Image& panel = ui::MakePanel(shade, ui::Center({760, desc.towTruck ? 640.0f : 500.0f}), ui::theme().panel, "PausePanel");
    ui::MakeText(panel, "II", ui::TopStrip(130, 10), {.size = ui::theme().fontTitle, .bold = true}, "PauseTitle");
    struct Item {
        const char* name;
        const char* textName;
        ui::ButtonStyle style;
        ui::Icon icon;
    };
    // The code below goes by position: 0 continues, 1 goes to the menu, 2 calls the tow. The
    // optional item is last so that the others keep their places.
    std::vector<Item> items = {{"ContinueButton", "Continue", ui::ButtonStyle::Primary, ui::Icon::Play},
                               {"MenuButton", "Menu", ui::ButtonStyle::Secondary, ui::Icon::Home}};
    if (desc.towTruck) items.push_back({"towTruckBtn", "TowPrice", ui::ButtonStyle::Secondary, ui::Icon::Car});
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        // Buttons 120 high start at 150, 300 and 450, so the third ends at 570 within the 640
        // panel, and the second at 420 within the 500 one.
        Button& b = ui::MakeButton(panel, "", ui::Top({600, 120}, 150.0f + i * 150), it.style,
                                   ui::IconPicture(it.icon), it.name);
        // The label is set on Start in the player's language, so the icon moves
        // to the left itself, clear of the words.
        if (b.icon)
            if (auto* at = b.icon->gameObject().GetComponent<RectTransform>())
                ui::Apply(*at, ui::Layout{{0, 0.22f}, {0, 0.78f}, {0, 0.5f}, {24, 0}, {80, 0}});
        Text& label = ui::MakeText(b, "", ui::Fill(130, 0, 30, 0),
                                   {.size = ui::theme().fontButton, .bold = true,
                                    .color = it.style == ui::ButtonStyle::Primary ? ui::theme().textOnAccent
                                                                                  : ui::theme().text},
                                   it.textName);
        Image& focus = ui::MakeImage(b, ui::Layout{{0, 0.5f}, {0, 0.5f}, {1, 0.5f}, {-14, 0}, {56, 56}},
                                     ui::IconPicture(ui::Icon::ArrowRight), ui::theme().accent, "Focus");
        // The mark takes no pointer hits, so it cannot catch a click meant for the button.
        focus.raycastTarget = false;
        pause.buttons.push_back(&b);
        if (i == 0) pause.Continue = &label;
        if (i == 1) pause.Menu = &label;
        if (i == 2) pause.towTruckBtn = &b;
    }
    pause.buttons[0]->onClick.AddListener([&pause] { pause.Pausar(); });
    pause.buttons[1]->onClick.AddListener([&pause] { pause.ToMenu(); });
    if (pause.towTruckBtn) {
        // The tow hook is looked up at the press, so it may be set after BuildPause has returned.
        pause.towTruckBtn->onClick.AddListener([&pause] {
            if (pause.tow) pause.tow();
        });
    }
    AddButtonClicks(canvas.gameObject());
    // Only the shade is hidden. The component sits on the canvas, so its Update goes on watching
    // for the pause key, and the round button stays visible.
    shade.gameObject().SetActive(false);
    return pause;
}

}  // namespace tt
