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
// How the chosen sample count is drawn. Multisampling costs a software
// renderer (no GPU) about half of every frame, so there 2 samples are served
// by an edge filter over the finished picture; 4 and 8 stay multisampled.
enum class AntialiasingMethod { None, EdgeFilter, Multisample };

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
    // What the current sample count does on this device, and the samples the
    // frame's targets really take (0 with the edge filter).
    static AntialiasingMethod antiAliasingMethod();
    static AntialiasingMethod MethodFor(int samples, bool softwareRenderer);
    static int multisamples();
    // Set by the renderer from the GL renderer's name; false headless.
    static bool softwareRenderer();
    static void SetSoftwareRenderer(bool software);
    // Whether a GL renderer's name is one of the software renderers.
    static bool IsSoftwareRendererName(const std::string& renderer);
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
    // The size is taken as a share of the display's native size: a window
    // of another size draws that share of its own size, in its own shape.
    static void SetResolution(int width, int height, bool fullscreen);
    // On: the renderer chooses the rendering size from the measured frame
    // time, from the window's own size down to a quarter of it; a
    // SetResolution request waits until it is switched off.
    static void SetAutoResolution(bool on);
    static bool autoResolution();
    static void SetFullScreen(bool fullscreen);
};

}  // namespace tt
