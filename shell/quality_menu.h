// The graphics page of the settings panel: quality level, rendering
// resolution, shadows, antialiasing, anisotropic filtering and the rear-view
// mirrors. Every choice applies at once and is stored; the stored choices
// apply again whenever the menu scene is created.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tt {

class Button;
class Toggle;

class QualityMenu : public Component {
public:
    std::vector<Button*> btns_quality;
    std::vector<Button*> btns_resolucao;  // 4
    // Beside the steps: the render scale chosen from the measured frame time.
    Button* btn_autoResolution = nullptr;
    std::vector<Button*> btns_shadow;     // off, hard only, all
    std::vector<Button*> btns_antialiasing;  // 4
    std::vector<Button*> btns_anisotropic;   // off, on, forced on
    Toggle* mirrorTg = nullptr;
    Color active{1, 0.54f, 0.12f, 1};
    Color unactive{0.18f, 0.2f, 0.26f, 1};
    float setLArr[4] = {4, 2, 1.5f, 1};
    int antLArr[4] = {0, 2, 4, 8};
    Vec2 defaultResolution{0, 0};

    void Awake() override { InitializeSettings(); }
    void InitializeSettings();
    void LoadConfig();

    void btn_Quality(int a);
    // A step the player picks switches the automatic scale off.
    void btn_Resolucao(int a);
    void btn_AutoResolution();
    void btn_Sombra(int a);
    void btn_Antialiasing(int a);
    void btn_AntrostopicFilter(int a);
    void btn_Mirror(bool on);

    // The antialiasing step of a sample count (2 → 1, 4 → 2, 8 → 3, else 0).
    static int AntialiasingStep(int samples);
    // "W X H" of a native size divided by a step's divisor, truncated.
    static std::string ResolutionLabel(Vec2 native, float divisor);
    // What an antialiasing step does on this device, as a button's label
    // ("FXAA" where the edge filter serves it, else "2x" …; empty for off)
    // and the key of the words under it.
    std::string AntialiasingLabel(int step) const;
    const char* AntialiasingKindKey(int step) const;

private:
    void ColorRow(const std::vector<Button*>& row, int index);
    void ApplyResolution(int a);
    void ApplyAutoResolution(bool on);
};

}  // namespace tt
