/*
 * Applies the player's graphics choices to the engine, stores them and lights the matching button
 * in each row. InitializeSettings fixes the base size and labels, then LoadConfig replays the
 * stored choices, for shadows, antialiasing and anisotropic filtering through the same handlers
 * the buttons use. A quality level goes in first because it brings its own values for those three,
 * and stored single choices then override them. The resolution step and the automatic scale are
 * kept under separate keys, so a step survives while the scale is automatic.
 */
#include "shell/quality_menu.h"

#include <string>

#include "platform/core/log.h"
#include "platform/render/quality.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"
#include "shell/game_keys.h"
#include "shell/menu.h"

namespace tt {

namespace {
SaveStore& Save() { return SaveStore::Current(); }
// Clamps to the four entries of setLArr and antLArr, so a stored -1 reads entry 0 and a 7 reads
// entry 3.
int StepIndex(int a) { return a < 0 ? 0 : (a > 3 ? 3 : a); }
}  // namespace

// The inverse of antLArr, so the two must change together; a count outside the table, such as 16,
// lands on step 0.
int QualityMenu::AntialiasingStep(int samples) {
    switch (samples) {
        case 2: return 1;
        case 4: return 2;
        case 8: return 3;
        default: return 0;
    }
}

// Truncates just as ApplyResolution does, so the label shows the size that gets set: 1366 x 768 at
// divisor 1.5 gives "910 X 512".
std::string QualityMenu::ResolutionLabel(Vec2 native, float divisor) {
    return std::to_string(static_cast<int>(native.x / divisor)) + " X " +
           std::to_string(static_cast<int>(native.y / divisor));
}

std::string QualityMenu::AntialiasingLabel(int step) const {
    int samples = antLArr[StepIndex(step)];
    switch (QualitySettings::MethodFor(samples, QualitySettings::softwareRenderer())) {
        case AntialiasingMethod::None: return "";
        case AntialiasingMethod::EdgeFilter: return "FXAA";
        case AntialiasingMethod::Multisample: break;
    }
    return std::to_string(samples) + "x";
}

// Asks MethodFor with the same arguments as AntialiasingLabel, so the words and the label describe
// the same method.
const char* QualityMenu::AntialiasingKindKey(int step) const {
    switch (QualitySettings::MethodFor(antLArr[StepIndex(step)], QualitySettings::softwareRenderer())) {
        case AntialiasingMethod::None: return "aaOff";
        case AntialiasingMethod::EdgeFilter: return "aaEdge";
        case AntialiasingMethod::Multisample: break;
    }
    return "aaSamples";
}

// The colours and the base size must be in place before LoadConfig, which paints the rows and
// divides that base.
void QualityMenu::InitializeSettings() {
    if (Menu* menu = gameObject().GetComponent<Menu>()) {
        active = menu->active;
        unactive = menu->unactive;
    }
    // The base of the resolution steps is the display's own size, not the
    // size the first window happened to open at.
    Resolution now = Screen::nativeResolution();
    Vec2 current(static_cast<float>(now.width), static_cast<float>(now.height));
    // Written only when missing, so later runs divide the same stored base.
    if (!Save().HasKey(keys::kResDefault)) Save().SetVector2(keys::kResDefault, current);
    defaultResolution = Save().GetVector2(keys::kResDefault, current);
    for (int i = 0; i < static_cast<int>(btns_resolucao.size()) && i < 4; ++i)
        if (btns_resolucao[i] && btns_resolucao[i]->label)
            btns_resolucao[i]->label->text = ResolutionLabel(defaultResolution, setLArr[i]);
    LoadConfig();
}

void QualityMenu::LoadConfig() {
    SaveStore& s = Save();
    int q = s.GetInt(keys::kQuality, 2);
    QualitySettings::SetQualityLevel(q, true);
    ColorRow(btns_quality, q);
    // The stored step applies as the player left it; the automatic scale
    // (on unless the player picked a step) rides over it. A save from before
    // the automatic scale holds a step other than the default only if the
    // player picked it: that choice stays.
    int step = s.GetInt(keys::kResolution, 2);
    // Goes before the automatic scale: it lights the step's button, which ApplyAutoResolution then
    // clears if the scale is on.
    ApplyResolution(step);
    ApplyAutoResolution(s.GetInt(keys::kResolutionAuto, step == 2 ? 1 : 0) == 1);
    if (s.HasKey(keys::kShadow)) btn_Sombra(s.GetInt(keys::kShadow));
    else ColorRow(btns_shadow, static_cast<int>(QualitySettings::shadows()));
    if (s.HasKey(keys::kAntialiasing)) btn_Antialiasing(s.GetInt(keys::kAntialiasing));
    else ColorRow(btns_antialiasing, AntialiasingStep(QualitySettings::antiAliasing()));
    if (s.HasKey(keys::kAnisotropic)) btn_AntrostopicFilter(s.GetInt(keys::kAnisotropic));
    else ColorRow(btns_anisotropic, static_cast<int>(QualitySettings::anisotropicFiltering()));
    btn_Mirror(s.GetInt(keys::kMirror, 1) == 1);
}

// An index outside the row, such as -1, lights nothing; null buttons and those without an Image
// are skipped.
void QualityMenu::ColorRow(const std::vector<Button*>& row, int index) {
    for (int i = 0; i < static_cast<int>(row.size()); ++i) {
        if (!row[i]) continue;
        if (Image* plate = row[i]->gameObject().GetComponent<Image>()) plate->color = i == index ? active : unactive;
    }
}

void QualityMenu::btn_Quality(int a) {
    QualitySettings::SetQualityLevel(a, true);
    ColorRow(btns_quality, a);
    Save().SetInt(keys::kQuality, a);
    // Read back only after the level is set, so the rows and the stored keys hold what the level
    // chose. This replaces earlier single choices, and LoadConfig will replay these values.
    int shadows = static_cast<int>(QualitySettings::shadows());
    int aa = AntialiasingStep(QualitySettings::antiAliasing());
    int aniso = static_cast<int>(QualitySettings::anisotropicFiltering());
    ColorRow(btns_shadow, shadows);
    ColorRow(btns_antialiasing, aa);
    ColorRow(btns_anisotropic, aniso);
    Save().Atomically([&] {
        Save().SetInt(keys::kShadow, shadows);
        Save().SetInt(keys::kAntialiasing, aa);
        Save().SetInt(keys::kAnisotropic, aniso);
    });
    // Levels 0 and 1 switch the mirrors off, 2 and above switch them on.
    btn_Mirror(a > 1);
}

void QualityMenu::btn_Resolucao(int a) {
    ApplyResolution(a);
    // A missing key counts as automatic here, so the 0 gets written; without it, picking step 2
    // would load as automatic next time.
    if (Save().GetInt(keys::kResolutionAuto, 1) != 0) Save().SetInt(keys::kResolutionAuto, 0);
    ApplyAutoResolution(false);
}

void QualityMenu::btn_AutoResolution() {
    Save().SetInt(keys::kResolutionAuto, 1);
    ApplyAutoResolution(true);
}

void QualityMenu::ApplyResolution(int a) {
    Save().SetInt(keys::kResolution, a);
    // A stored step from outside the row would index past the divisors.
    float divisor = setLArr[StepIndex(a)];
    // With a 1920 x 1080 base, step 2 (divisor 1.5) gives 1280 x 720 and step 0 (divisor 4) gives
    // 480 x 270.
    int w = static_cast<int>(defaultResolution.x / divisor);
    int h = static_cast<int>(defaultResolution.y / divisor);
    // The phone is always full screen; on the desktop the player's own
    // window/full-screen choice (F11) stays.
    Screen::SetResolution(w, h, Screen::fullScreen());
    Log::Info("resolution " + std::to_string(w) + " x " + std::to_string(h));
    ColorRow(btns_resolucao, a);
}

// While the scale is automatic its button is lit and the steps are not.
void QualityMenu::ApplyAutoResolution(bool on) {
    Screen::SetAutoResolution(on);
    if (btn_autoResolution)
        if (Image* plate = btn_autoResolution->gameObject().GetComponent<Image>()) plate->color = on ? active : unactive;
    // Turning the scale off lights the stored step, so btn_Resolucao stores the new one first.
    if (on) ColorRow(btns_resolucao, -1);
    else ColorRow(btns_resolucao, Save().GetInt(keys::kResolution, 2));
}

void QualityMenu::btn_Sombra(int a) {
    QualitySettings::SetShadows(a == 0 ? ShadowQuality::Disable : (a == 1 ? ShadowQuality::HardOnly : ShadowQuality::All));
    Save().SetInt(keys::kShadow, a);
    ColorRow(btns_shadow, a);
}

void QualityMenu::btn_Antialiasing(int a) {
    QualitySettings::SetAntiAliasing(antLArr[StepIndex(a)]);
    Save().SetInt(keys::kAntialiasing, a);
    ColorRow(btns_antialiasing, a);
}

void QualityMenu::btn_AntrostopicFilter(int a) {
    int clamped = a < 0 ? 0 : (a > 2 ? 2 : a);
    // The button order has to match the enum's numeric values, as LoadConfig casts the other way
    // to find the lit button.
    QualitySettings::SetAnisotropicFiltering(static_cast<AnisotropicFiltering>(clamped));
    Save().SetInt(keys::kAnisotropic, a);
    ColorRow(btns_anisotropic, a);
}

void QualityMenu::btn_Mirror(bool on) {
    // Set without notifying, so a change made from code does not come back as a click by the
    // player.
    if (mirrorTg) mirrorTg->SetIsOnWithoutNotify(on);
    Save().SetInt(keys::kMirror, on ? 1 : 0);
}

}  // namespace tt
