// Graphics settings the game's menu changes: quality levels (a project table,
// each level bringing its own shadow, antialiasing and anisotropic values),
// the individual switches, and the screen's rendering resolution. The values
// hold for the whole run; headless runs keep them too, nothing is drawn.
#pragma once

#include <string>
#include <vector>

namespace tt {

enum class ShadowQuality { Disable = 0, HardOnly = 1, All = 2 };
enum class AnisotropicFiltering { Disable = 0, Enable = 1, ForceEnable = 2 };

struct QualityLevel {
    std::string name;
    ShadowQuality shadows;
    int antiAliasing;                  // 0, 2, 4 or 8 samples
    AnisotropicFiltering anisotropicFiltering;
    int shadowResolution;              // texels a side of the sun's shadow map
    float shadowDistance;              // metres from the camera that get shadows
    int pixelLightCount;               // point and spot lights a frame, nearest first
};

class QualitySettings {
public:
    static const std::vector<QualityLevel>& levels();
    static int levelCount();
    static std::vector<std::string> names();
    static int GetQualityLevel();
    // Out-of-range levels are clamped. applyExpensiveChanges = false keeps the
    // current antialiasing (changing it rebuilds the frame's render targets).
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);

    static ShadowQuality shadows();
    static void SetShadows(ShadowQuality q);
    static int antiAliasing();
    // Takes 0, 2, 4 or 8; other counts become the nearest lower valid one.
    static void SetAntiAliasing(int samples);
    static AnisotropicFiltering anisotropicFiltering();
    static void SetAnisotropicFiltering(AnisotropicFiltering a);
    static int shadowResolution();
    static float shadowDistance();
    static int pixelLightCount();
};

struct Resolution {
    int width = 0;
    int height = 0;
    bool operator==(const Resolution&) const = default;
};

// The screen as the game sees it. width()/height() are the rendering size,
// which may be lower than the window's: the frame is drawn at that size and
// scaled up when presented.
class Screen {
public:
    static int width();
    static int height();
    // The window's (or the full-screen display's) size in pixels.
    static Resolution currentResolution();
    // The display's native size (its desktop mode); the window's size where
    // the display does not tell (headless runs).
    static Resolution nativeResolution();
    static bool fullScreen();
    static void SetResolution(int width, int height, bool fullscreen);
    static void SetFullScreen(bool fullscreen);
};

}  // namespace tt
