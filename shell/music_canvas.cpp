#include "shell/music_canvas.h"

#include "platform/audio/audio_source.h"
#include "platform/ui/builder.h"
#include "shell/anim_panel.h"
#include "shell/save_notices.h"

namespace tt {

GameObject& BuildMusicCanvas(Scene& scene) {
    Canvas& canvas = ui::MakeCanvas(scene, "CanvasMusic", 20);
    GameObject& root = canvas.gameObject();
    AudioSource& source = root.AddComponent<AudioSource>();
    source.loop = true;

    constexpr float kWidth = 640;
    AnimatedPanel& slide = ui::MakeSlidePanel(canvas, ui::Right({kWidth, 720}, 0), {kWidth, 0}, {0, 0, 0, 0}, "MusicPanel");
    GameObject& panel = slide.gameObject();
    AnimPanel& anim = panel.AddComponent<AnimPanel>();
    // The handle hangs out of the panel's left edge, so it shows while closed.
    Button& handle = ui::MakeButton(panel, "", ui::Layout{{0, 0.5f}, {0, 0.5f}, {1, 0.5f}, {-12, 0}, {110, 110}},
                                    ui::ButtonStyle::Round, ui::IconPicture(ui::Icon::Music), "MusicHandle");
    handle.onClick.AddListener([&anim] { anim.Funcao(); });
    ui::MakeImage(panel, ui::Top({160, 160}, 60), ui::IconPicture(ui::Icon::Music), ui::theme().accent, "MusicIcon");
    // Kept across scenes with the canvas, so it shows wherever the player is.
    BuildSaveWarning(canvas);
    return root;
}

}  // namespace tt
