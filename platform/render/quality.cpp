/*
 * Keeps the graphics settings in one process-wide record that starts from the default row of a
 * fixed level table. Choosing a level copies its shadow, antialiasing and anisotropic values into
 * the record, where the single setters can then override them. Shadow resolution, shadow distance
 * and light count have no override and are read from the current level's row. The antialiasing
 * method is worked out at each query from the stored sample count and the software flag, so those
 * two may be set in either order.
 */
#include "platform/render/quality.h"

#include <algorithm>

namespace tt {
namespace {

// The project's quality levels. Shadow-map sizes stay moderate so that the
// software renderer of a machine without a GPU still keeps up.
const std::vector<QualityLevel> kLevels = {
    {"Low", ShadowQuality::Disable, 0, AnisotropicFiltering::Disable, 512, 0.0f, 2},
    {"Medium", ShadowQuality::HardOnly, 0, AnisotropicFiltering::Enable, 1024, 60.0f, 4},
    {"High", ShadowQuality::All, 2, AnisotropicFiltering::Enable, 1024, 80.0f, 6},
    {"Ultra", ShadowQuality::All, 4, AnisotropicFiltering::ForceEnable, 2048, 120.0f, 8},
};
// An index into kLevels, used unchecked by Current's initialisers, so it must stay below the
// table's size.
constexpr int kDefaultLevel = 2;

struct Current {
    int level = kDefaultLevel;
    ShadowQuality shadows = kLevels[kDefaultLevel].shadows;
    int antiAliasing = kLevels[kDefaultLevel].antiAliasing;
    AnisotropicFiltering anisotropic = kLevels[kDefaultLevel].anisotropicFiltering;
    bool software = false;
};

// Built on the first call from kLevels, so that call must not come from another file's static
// initialiser, which may run before the table exists.
Current& C() {
    static Current c;
    return c;
}

}  // namespace

const std::vector<QualityLevel>& QualitySettings::levels() { return kLevels; }
int QualitySettings::levelCount() { return static_cast<int>(kLevels.size()); }

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> out;
    for (auto& l : kLevels) out.push_back(l.name);
    return out;
}

int QualitySettings::GetQualityLevel() { return C().level; }

void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
    level = std::clamp(level, 0, levelCount() - 1);
    const QualityLevel& q = kLevels[level];
    C().level = level;
    C().shadows = q.shadows;
    C().anisotropic = q.anisotropicFiltering;
    // When skipped, the level still moves but the sample count stays: High to Low leaves 2
    // samples.
    if (applyExpensiveChanges) C().antiAliasing = q.antiAliasing;
}

ShadowQuality QualitySettings::shadows() { return C().shadows; }
void QualitySettings::SetShadows(ShadowQuality q) { C().shadows = q; }
int QualitySettings::antiAliasing() { return C().antiAliasing; }

void QualitySettings::SetAntiAliasing(int samples) {
    // Rounds down: 7 gives 4, 3 gives 2, and 1 or a negative count gives 0.
    C().antiAliasing = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
}

AntialiasingMethod QualitySettings::MethodFor(int samples, bool softwareRenderer) {
    if (samples <= 0) return AntialiasingMethod::None;
    return softwareRenderer && samples <= 2 ? AntialiasingMethod::EdgeFilter : AntialiasingMethod::Multisample;
}

AntialiasingMethod QualitySettings::antiAliasingMethod() { return MethodFor(C().antiAliasing, C().software); }

int QualitySettings::multisamples() {
    return antiAliasingMethod() == AntialiasingMethod::Multisample ? C().antiAliasing : 0;
}

bool QualitySettings::softwareRenderer() { return C().software; }
void QualitySettings::SetSoftwareRenderer(bool software) { C().software = software; }

bool QualitySettings::IsSoftwareRendererName(const std::string& renderer) {
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer", "swrast"})
        if (renderer.find(software) != std::string::npos) return true;
    return false;
}

AnisotropicFiltering QualitySettings::anisotropicFiltering() { return C().anisotropic; }
void QualitySettings::SetAnisotropicFiltering(AnisotropicFiltering a) { C().anisotropic = a; }
int QualitySettings::shadowResolution() { return kLevels[C().level].shadowResolution; }
float QualitySettings::shadowDistance() { return kLevels[C().level].shadowDistance; }
int QualitySettings::pixelLightCount() { return kLevels[C().level].pixelLightCount; }

}  // namespace tt
