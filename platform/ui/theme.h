// The look shared by every menu: colours, corner radius, font sizes and the
// thumb-sized control heights (canvas units of the 1920x1080 reference).
#pragma once

#include "platform/core/math.h"

namespace tt::ui {

struct Theme {
    Color accent = Color::FromHex(0xFF8A1F);       // orange: the main actions
    Color accentPressed = Color::FromHex(0xD96A08);
    Color panel = Color::FromHex(0x171B24, 0.94f);
    Color panelLight = Color::FromHex(0x252B38, 0.96f);
    Color field = Color::FromHex(0x2D3443);
    Color text = Color::FromHex(0xF4F6FA);
    Color textDim = Color::FromHex(0xA3ACBD);
    Color textOnAccent = Color::FromHex(0x1A1206);
    Color success = Color::FromHex(0x2DBE6C);
    Color danger = Color::FromHex(0xE5484D);
    Color warning = Color::FromHex(0xFFC53D);
    Color shadow{0, 0, 0, 0.45f};
    Color overlay{0.02f, 0.03f, 0.05f, 0.6f};

    float cornerRadius = 28;
    float shadowSize = 18;
    float fontSmall = 28;
    float fontBody = 38;
    float fontButton = 42;
    float fontTitle = 64;
    float fontHuge = 110;
    float buttonHeight = 120;
    float spacing = 24;
};

// The theme the builders use; change it before building a scene.
Theme& theme();

}  // namespace tt::ui
