/*
 * Builds the sliding music panel with its own audio source, and the key handling that goes with
 * it. The panel opens and closes through AnimPanel::Funcao, called by the handle button and by
 * MusicKeys alike; MusicKeys then watches the open flag and takes or gives back the exclusive hold
 * on key navigation. The player buttons call AudioPickerDemo, which shares one status text with
 * PermissionTest.
 */
#include "shell/music_canvas.h"

#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/ui/builder.h"
#include "platform/ui/key_navigation.h"
#include "shell/anim_panel.h"
#include "shell/music_player.h"
#include "shell/save_notices.h"

namespace tt {

namespace {

// M or the gamepad's Y slides the panel; while it is open its buttons take
// the arrows, Enter and Escape from the scene below.
class MusicKeys : public Component {
public:
    AnimPanel* anim = nullptr;
    KeyNavigation* nav = nullptr;
    Button* handle = nullptr;

    void Update() override {
        // Every build of the menu scene runs BuildMusicCanvas, while an earlier canvas can live on
        // across scenes. Only the one recorded in CanvasMusic reacts, so an extra copy neither
        // slides nor touches the navigation.
        if (!anim || !nav || AnimPanel::CanvasMusic != &gameObject()) return;
        if (Input::GetKeyDown(Key::M) || Input::GetButtonDown(GamepadButton::Y)) {
            anim->Funcao();
            byKey_ = true;
        }
        // Read from the panel every frame and not derived from the key press, because a click on
        // the handle also opens it, without passing through here.
        bool open = anim->open;
        if (nav->enabled() != open) nav->SetEnabled(open);
        if (open && KeyNavigation::exclusive != nav) {
            KeyNavigation::exclusive = nav;
            if (byKey_) nav->Focus(handle);
            byKey_ = false;
        } else if (!open && KeyNavigation::exclusive == nav) {
            // Released only while this panel still holds it, so a claim made by another navigation
            // stays.
            KeyNavigation::exclusive = nullptr;
            nav->Focus(nullptr);
        }
    }
    // exclusive is static and outlives this canvas; left alone it would point to a destroyed
    // component.
    void OnDestroy() override {
        if (nav && KeyNavigation::exclusive == nav) KeyNavigation::exclusive = nullptr;
    }

private:
    bool byKey_ = false;
};

ui::TextStyle Caption(float size) {
    return {.size = size, .bold = true, .color = {1, 1, 1, 1}, .wrap = true, .bestFit = true};
}

// key is a translation key, handed to the label's StatusLine instead of being written as text.
void Translated(Text& text, const char* key) { StatusLine::Of(&text)->Show(key); }

void BuildPlayer(GameObject& panel, AudioSource& source) {
    Text& title = ui::MakeText(panel, "", ui::Top({560, 60}, 230), Caption(44), "MusicTitle");
    Translated(title, "music");
    Text& status = ui::MakeText(panel, "", ui::Top({580, 110}, 296), Caption(32), "statusText");
    status.color = Color::FromHex(0xC9D2E3);
    Translated(status, "musicChoose");

    // The two components point at each other and share one status label, so these links have to be
    // set before either is used.
    auto& picker = panel.AddComponent<AudioPickerDemo>();
    auto& permission = panel.AddComponent<PermissionTest>();
    picker.statusText = &status;
    picker.audioSource = &source;
    picker.permission = &permission;
    permission.statusText = &status;
    permission.audioPicker = &picker;

    struct Control {
        ui::Icon icon;
        const char* name;
        void (AudioPickerDemo::*run)();
    };
    const Control controls[] = {{ui::Icon::Folder, "chooseMusicButton", &AudioPickerDemo::GetAudioFile},
                                {ui::Icon::Play, "playButton", &AudioPickerDemo::PlayAudio},
                                {ui::Icon::Stop, "stopButton", &AudioPickerDemo::StopAudio}};
    for (int i = 0; i < 3; ++i) {
        ui::Layout at = ui::Top({120, 120}, 430);
        // The offsets are -160, 0 and 160; at a width of 120 that leaves 40 between the buttons.
        at.position.x += (i - 1) * 160.0f;
        Button& b = ui::MakeButton(panel, "", at,
                                   i == 0 ? ui::ButtonStyle::Primary : ui::ButtonStyle::Round,
                                   ui::IconPicture(controls[i].icon), controls[i].name);
        if (i == 1) picker.playIcon = b.icon;
        // Copied out of the table, which is gone once this function returns, while the listener
        // stays.
        auto run = controls[i].run;
        b.onClick.AddListener([&picker, run] { (picker.*run)(); });
    }
    Button& last = ui::MakeButton(panel, "musicLast", ui::Top({560, 84}, 580), ui::ButtonStyle::Secondary,
                                  ui::IconPicture(ui::Icon::Music), "lastMusicButton");
    if (last.label) last.label->fontSize = 28;
    picker.lastMusicButton = &last;
    picker.lastMusicText = last.label;
    last.onClick.AddListener([&picker] { picker.PlayLastMusic(); });
    last.gameObject().SetActive(false);

    Button& ask = ui::MakeButton(panel, "musicAskAgain", ui::Top({560, 84}, 680), ui::ButtonStyle::Secondary,
                                 ui::IconPicture(ui::Icon::Lock), "askPermissionButton");
    if (ask.label) Translated(*ask.label, "musicAskAgain");
    permission.askPermissionButton = &ask;
    ask.onClick.AddListener([&permission] { permission.AskPermission(); });
}

}  // namespace

GameObject& BuildMusicCanvas(Scene& scene) {
    Canvas& canvas = ui::MakeCanvas(scene, "CanvasMusic", 20);
    GameObject& root = canvas.gameObject();
    AudioSource& source = root.AddComponent<AudioSource>();
    source.loop = true;

    constexpr float kWidth = 640;
    // The offset equals the panel's width, 640, which moves it fully past the right edge when
    // closed.
    AnimatedPanel& slide = ui::MakeSlidePanel(canvas, ui::Right({kWidth, 820}, 0), {kWidth, 0},
                                               Color::FromHex(0x11141B, 0.97f), "MusicPanel");
    GameObject& panel = slide.gameObject();
    AnimPanel& anim = panel.AddComponent<AnimPanel>();
    // The handle hangs out of the panel's left edge, so it shows while closed.
    Button& handle = ui::MakeButton(panel, "", ui::Layout{{0, 0.5f}, {0, 0.5f}, {1, 0.5f}, {-12, 0}, {110, 110}},
                                    ui::ButtonStyle::Round, ui::IconPicture(ui::Icon::Music), "MusicHandle");
    handle.onClick.AddListener([&anim] { anim.Funcao(); });
    ui::MakeImage(panel, ui::Top({150, 150}, 70), ui::IconPicture(ui::Icon::Music), ui::theme().accent, "MusicIcon");
    BuildPlayer(panel, source);

    auto& nav = root.AddComponent<KeyNavigation>();
    // Going back presses the handle, which toggles. That closes the panel, because MusicKeys
    // enables this navigation only while the panel is open; until then it starts disabled.
    nav.backs = {&handle};
    nav.SetEnabled(false);
    auto& keys = root.AddComponent<MusicKeys>();
    keys.anim = &anim;
    keys.nav = &nav;
    keys.handle = &handle;
    // Kept across scenes with the canvas, so it shows wherever the player is.
    BuildSaveWarning(canvas);
    return root;
}

}  // namespace tt
