/*
 * Lays out the gallery's canvas: the map picture, a column of widgets, a joystick and a sliding
 * panel. The paint controls reach the car through its material's name, and the quality controls
 * write the global QualitySettings, so no handler keeps a pointer into the set.
 */
#include "dev/gallery/gallery_panel.h"

#include "platform/render/material.h"
#include "platform/render/quality.h"
#include "platform/ui/builder.h"

namespace tt {

using namespace ui;

void BuildGalleryPanel(Scene& scene, const RenderTextureRef& map) {
    const Theme& th = theme();
    auto& canvas = MakeCanvas(scene, "Gallery Canvas");

    // The top-down map, as the city's minimap shows it.
    auto& mapFrame = MakePanel(canvas, TopLeft({380, 420}, {30, 30}), th.panel, "Map Frame");
    MakeText(mapFrame, "Map camera", TopStrip(60, 4), {.size = 30, .bold = true});
    MakeRawImage(mapFrame, Bottom({340, 340}, 20), map->id(), "Map");

    auto& side = MakePanel(canvas, RightStrip(560, 20), th.panel, "Widgets");
    MakeText(side, "Gallery", TopStrip(90, 10), {.size = 48, .bold = true});
    // The inset of 110 clears the title, which takes a margin of 10 and a height of 90.
    auto& rows = MakeColumn(side, Fill(30, 30, 30, 110), 12);

    // The four widths and three gaps of 10 add up to 474, inside the 500 that the panel's 560
    // leaves after insets of 30.
    auto& buttons = MakeRow(rows, Sized({0, 84}), 10);
    MakeButton(buttons, "Primary", Sized({150, 0}), ButtonStyle::Primary);
    MakeButton(buttons, "Buy", Sized({110, 0}), ButtonStyle::Success);
    MakeButton(buttons, "Off", Sized({100, 0}), ButtonStyle::Secondary).interactable = false;
    MakeButton(buttons, "", Sized({84, 0}), ButtonStyle::Danger, IconPicture(Icon::Close));

    // Paint gloss: from matte to a mirror finish on the car.
    auto& glossRow = MakeRect(rows, Sized({0, 110}));
    MakeText(glossRow, "Paint gloss", TopStrip(44), {.size = 30, .align = TextAlign::MiddleLeft, .color = th.textDim});
    auto& gloss = MakeSlider(glossRow, BottomStrip(60), 0, 1, 0.88f);
    gloss.onValueChanged.AddListener([](float v) {
        // Looked up by name on each change; if there is no such material, the slider does nothing.
        if (auto m = Material::Find("Gallery Car Paint")) m->SetFloat("_Glossiness", v);
    });

    // Starts on for any mode but Disable. Switching off and on again gives All, whichever mode was
    // set before.
    auto& shadows = MakeToggle(rows, "Shadows", Sized({0, 80}), QualitySettings::shadows() != ShadowQuality::Disable);
    shadows.onValueChanged.AddListener(
        [](bool on) { QualitySettings::SetShadows(on ? ShadowQuality::All : ShadowQuality::Disable); });

    auto& quality = MakeDropdown(rows, Sized({0, 80}), QualitySettings::names(), QualitySettings::GetQualityLevel());
    quality.onValueChanged.AddListener([](int level) { QualitySettings::SetQualityLevel(level, true); });

    // The name ties the picker to the body paint from BuildCar, so the strings must stay the same
    // in both places.
    auto& picker = MakeColorPicker(rows, Sized({0, 300}), Material::Create("Gallery Car Paint")->color);
    picker.onValueChanged.AddListener([](Color c) { Material::Create("Gallery Car Paint")->color = c; });

    const char* bars[] = {"Power", "Grip", "Fuel"};
    const float amounts[] = {0.75f, 0.5f, 0.3f};
    for (int i = 0; i < 3; ++i) {
        auto& row = MakeRect(rows, Sized({0, 40}));
        MakeText(row, bars[i], LeftStrip(150), {.size = 28, .align = TextAlign::MiddleLeft, .color = th.textDim});
        // Starts at 160, which leaves 10 free after the caption's 150.
        MakeFillBar(row, Fill(160, 8, 0, 8), amounts[i]);
    }

    MakeJoystick(canvas, BottomLeft({230, 230}, {40, 40}), "Joystick");
    // A panel that slides in from the bottom edge, as the music player does.
    auto& slide = MakeSlidePanel(canvas, Bottom({620, 130}, 30), {0, -200}, th.panel, "Slide Panel");
    MakeImage(slide, Left({64, 64}, 24), IconPicture(Icon::Music), th.accent);
    MakeText(slide, "Animated panel", Fill(110, 0, 20, 0), {.size = 32, .align = TextAlign::MiddleLeft});
    slide.Snap(true);
}

}  // namespace tt
