// Builds a screen with every widget and writes what the interface draws as
// a PNG (software painted): ui_gallery OUT.png [WIDTH HEIGHT]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/ui/builder.h"
#include "platform/ui/ui_system.h"
#include "tests/platform/ui/raster.h"

using namespace tt;
using namespace tt::ui;

namespace {

// The reference a helper returns serves as the parent for the next widgets, as with bar, money and
// the coin inside it. None is handed back to main, which later looks up the "Jogar" button by name
// and the drop-down by type. Renaming that button would therefore silently leave the picture
// without its pressed button.
void BuildMenu(Scene& scene) {
    const Theme& th = theme();
    auto& canvas = MakeCanvas(scene);
    // The backdrop fills the canvas, so it is taken out of touch handling and leaves touches to
    // the widgets.
    MakeImage(canvas, Fill(), Gradient(Color::FromHex(0x5D8FC9), Color::FromHex(0x1B2433)), {1, 1, 1, 1}, "Backdrop")
        .raycastTarget = false;

    auto& bar = MakeImage(canvas, TopStrip(140), Gradient({0, 0, 0, 0.55f}, {0, 0, 0, 0}), {1, 1, 1, 1}, "TopBar");
    bar.raycastTarget = false;
    MakeText(bar, "TORQUE TOWN", TopLeft({900, 140}, {48, 0}),
             {.size = th.fontTitle, .bold = true, .align = TextAlign::MiddleLeft, .shadow = true});
    auto& money = MakePanel(bar, TopRight({380, 96}, {40, 22}), th.panel);
    MakeImage(money, Left({64, 64}, 20), IconPicture(Icon::Coin), th.warning);
    // The coin covers 20 to 84 from the left edge, so a left inset of 100 keeps the amount 16
    // clear of it.
    MakeText(money, "$ 10.000", Fill(100, 0, 24, 0), {.size = 44, .bold = true, .align = TextAlign::MiddleRight});

    auto& menu = MakeColumn(canvas, TopLeft({520, 560}, {48, 180}), 18);
    MakeButton(menu, "Jogar", Sized({0, 100}), ButtonStyle::Primary, IconPicture(Icon::Play));
    MakeButton(menu, "Garagem", Sized({0, 100}), ButtonStyle::Secondary, IconPicture(Icon::Cart));
    MakeButton(menu, "Configurações", Sized({0, 100}), ButtonStyle::Secondary, IconPicture(Icon::Gear));
    MakeButton(menu, "Comprar", Sized({0, 100}), ButtonStyle::Success, IconPicture(Icon::Coin));
    MakeButton(menu, "Bloqueado", Sized({0, 100}), ButtonStyle::Secondary, IconPicture(Icon::Lock))
        .interactable = false;

    auto& panel = MakePanel(canvas, Center({760, 720}, {60, -40}));
    MakeText(panel, "Configurações", TopStrip(110, 10), {.size = 52, .bold = true});
    auto& rows = MakeColumn(panel, Fill(40, 40, 40, 130), 14);
    MakeToggle(rows, "Câmbio automático", Sized({0, 90}), true);
    MakeToggle(rows, "Tráfego na cidade", Sized({0, 90}), false);
    // Groups a caption and its slider into one row of the column: strips of 50 and 70 fill the
    // height of 120 exactly.
    auto& sens = MakeRect(rows, Sized({0, 120}));
    MakeText(sens, "Sensibilidade: 4", TopStrip(50), {.size = 34, .align = TextAlign::MiddleLeft, .color = th.textDim});
    MakeSlider(sens, BottomStrip(70), 1, 10, 4, true);
    auto& quality = MakeDropdown(rows, Sized({0, 90}), {"Baixa", "Média", "Alta", "Ultra"}, 2);
    // One fewer than the four options, so the opened list has more entries than it may show at
    // once.
    quality.maxVisibleItems = 3;
    auto& langs = MakeRow(rows, Sized({0, 80}), 16);
    MakeImage(langs, Sized({120, 0}), FlagStripes({Color::FromHex(0x009C3B), Color::FromHex(0xFFDF00), Color::FromHex(0x009C3B)}));
    MakeImage(langs, Sized({120, 0}), FlagStripes({Color::FromHex(0xAA151B), Color::FromHex(0xF1BF00), Color::FromHex(0xAA151B)}));
    MakeImage(langs, Sized({120, 0}), FlagStripes({Color::FromHex(0x002395), Color::FromHex(0xFFFFFF), Color::FromHex(0xED2939)}, true));
    MakeButton(langs, "", Sized({90, 0}), ButtonStyle::Round, IconPicture(Icon::Check));
    MakeButton(langs, "", Sized({90, 0}), ButtonStyle::Danger, IconPicture(Icon::Close));

    auto& side = MakePanel(canvas, TopRight({520, 720}, {40, 180}), th.panel);
    MakeText(side, "Pintura", TopStrip(90, 10), {.size = 44, .bold = true});
    MakeColorPicker(side, Top({400, 400}, 100), Color::FromHex(0xE5484D));
    const char* stats[] = {"Potência", "Velocidade", "Freio"};
    float amounts[] = {0.72f, 0.45f, 0.3f};
    // Rows are 80 apart, with captions at 530, 610 and 690. Each bar starts 12 lower, which
    // centres it on its caption: 530 + 50 / 2 and 542 + 26 / 2 are both 555.
    for (int i = 0; i < 3; ++i) {
        MakeText(side, stats[i], TopLeft({200, 50}, {36, 530.0f + i * 80}),
                 {.size = 30, .align = TextAlign::MiddleLeft, .color = th.textDim});
        MakeFillBar(side, TopLeft({260, 26}, {226, 542.0f + i * 80}), amounts[i]);
    }

    auto& icons = MakeRow(canvas, Bottom({1000, 80}, 30), 8);
    for (Icon ic : {Icon::ArrowLeft, Icon::ArrowRight, Icon::Back, Icon::Plus, Icon::Minus, Icon::Home, Icon::Car,
                    Icon::Fuel, Icon::Wrench, Icon::Trophy, Icon::Map, Icon::Video, Icon::Star, Icon::Door, Icon::Music})
        MakeImage(icons, Sized({60, 0}), IconPicture(ic), th.text).preserveAspect = true;

    MakeJoystick(canvas, BottomLeft({240, 240}, {50, 40}));
    auto& timer = MakeImage(canvas, BottomRight({120, 120}, {40, 30}), Circle(256), th.accent);
    timer.type = ImageType::Filled;
    timer.fillMethod = FillMethod::Radial360;
    // About 238 of 360 degrees, which leaves a visible gap to judge the radial fill by.
    timer.fillAmount = 0.66f;

    // The music panel, half slid in from the right edge.
    auto& music = MakeSlidePanel(canvas, At({1, 0.5f}, {560, 150}, {0, -170}), {480, 0});
    MakeImage(music, Left({70, 70}, 24), IconPicture(Icon::Music), th.accent);
    MakeText(music, "Nenhuma música", Fill(110, 0, 20, 0), {.size = 32, .align = TextAlign::MiddleLeft});
    music.Snap(true);
    (void)quality;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: ui_gallery OUT.png [WIDTH HEIGHT]\n");
        return 2;
    }
    // Width and height count only as a pair; a width alone is ignored and 1280 by 720 is used.
    int w = argc >= 4 ? std::atoi(argv[2]) : 1280, h = argc >= 4 ? std::atoi(argv[3]) : 720;
    Log::SetQuiet(true);
    Engine engine;
    InputSystem input(engine);
    UiSystem ui(engine);
    ui.SetScreenSize(w, h);
    BuildMenu(engine.activeScene());
    // A first frame runs before the touch is aimed, because the touch position comes from the
    // button's rectangle after layout.
    engine.Frame(1 / 60.0f);
    // Hold the first menu button, open the drop-down.
    if (auto* play = engine.Find("Jogar")) {
        // No release follows, so the button is still held when the picture is taken.
        Input::InjectTouchDown(0, RectOf(*play).worldRect().center());
        engine.Frame(1 / 60.0f);
    }
    // Any further argument after the height opens the list, as does the environment variable with
    // whatever value, since it is merely tested for being set.
    if (argc >= 5 || std::getenv("TT_GALLERY_OPEN"))
        if (auto* dd = engine.FindObjectOfType<Dropdown>()) dd->Show();
    // The draw list is read after this frame, so the held button and the opened list have to be in
    // place before it.
    engine.Frame(1 / 60.0f);
    Picture out;
    out.width = w;
    out.height = h;
    // The cast comes first so that the product is computed in size_t, not int: 1280 by 720 needs
    // 3686400 bytes.
    out.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    // Every fourth byte is alpha, so the picture starts as opaque black before the interface is
    // painted over it.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    testing::Rasterize(ui.drawList(), out);
    std::printf("%zu commands, %zu vertices\n", ui.drawList().commands.size(), ui.drawList().vertices.size());
    // Exit status 1 means the PNG could not be written, as distinct from 2 for wrong usage.
    return testing::WritePng(out, argv[1]) ? 0 : 1;
}
