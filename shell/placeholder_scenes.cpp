/*
 * Fills the "Game" scene with a simple screen: translator, camera, and a canvas with a title, the
 * balance and a way back to the menu. Registration only hands over the builder; Build runs for the
 * scene it is given, and the title gets its words later, in Start, from the key Build left in the
 * component.
 */
#include "shell/placeholder_scenes.h"

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/builder.h"
#include "shell/loader.h"
#include "shell/music_canvas.h"
#include "shell/money.h"
#include "shell/translator.h"

namespace tt {

namespace {

// Titles are translated when the scene starts, after its translator exists.
class PlaceholderTitle : public Component {
public:
    Text* title = nullptr;
    std::string key;
    void Start() override {
        // Without a translator the title stays empty, as Build creates it with no text.
        if (title && Translator::instance) title->text = Translator::instance->Translate(key);
    }
};

void Build(Scene& scene, const std::string& titleKey, bool directBack) {
    scene.CreateObject("Translator").AddComponent<Translator>();
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    auto& camera = cam.AddComponent<Camera>();
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = Color::FromHex(0x0E1118);

    Canvas& canvas = ui::MakeCanvas(scene, "Canvas");
    BuildMusicCanvas(scene);
    // As the backdrop covers the whole canvas, it is kept out of pointer hits.
    ui::MakeImage(canvas, ui::Fill(), ui::Gradient(Color::FromHex(0x1B2233), Color::FromHex(0x07090F)), {1, 1, 1, 1},
                  "Backdrop").raycastTarget = false;
    Text& title = ui::MakeText(canvas, "", ui::Center({1400, 200}, {0, 60}),
                               {.size = ui::theme().fontHuge, .bold = true, .color = {1, 1, 1, 1}, .shadow = true},
                               "Title");
    auto& t = canvas.gameObject().AddComponent<PlaceholderTitle>();
    t.title = &title;
    t.key = titleKey;
    Image& purse = ui::MakePanel(canvas, ui::TopRight({460, 110}, {50, 50}), Color(0.07f, 0.08f, 0.11f, 0.85f), "Balance");
    Text& money = ui::MakeText(purse, "", ui::Fill(30, 0, 30, 0), {.size = 52, .bold = true, .color = {1, 1, 1, 1}}, "Money");
    money.gameObject().AddComponent<Money>();
    Button& back = ui::MakeButton(canvas, "", ui::BottomLeft({124, 124}, {60, 60}), ui::ButtonStyle::Round,
                                  ui::IconPicture(ui::Icon::Back), "Back");
    // The flag is copied because the click comes after Build has returned. True loads the menu
    // directly, false goes through the Loader, as "Game" does.
    back.onClick.AddListener([directBack] {
        if (directBack) Engine::Current().LoadScene("Menu");
        else Loader::Load(Loader::Scene::Menu);
    });
}

}  // namespace

void RegisterPlaceholderScenes() {
    SceneRegistry::Register("Game", [](Scene& scene) { Build(scene, "play", false); });
}

}  // namespace tt
