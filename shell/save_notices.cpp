#include "shell/save_notices.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/theme.h"

namespace tt {

void SaveWarning::Update() {
    if (!SaveStore::HasCurrent() || !strip) return;
    SaveStore& store = SaveStore::Current();
    // A disk that was full may have room again without the game writing
    // anything, and a save folder removed meanwhile is found (and made
    // again) before the game has something to write.
    sinceRetry_ += engine().time().unscaledDeltaTime;
    if (sinceRetry_ >= kRetryEverySeconds) {
        sinceRetry_ = 0;
        store.SaveUnsavedChanges();
    }
    const std::string& problem = store.SavingProblem();
    if (strip->activeSelf() != !problem.empty()) strip->SetActive(!problem.empty());
    if (!problem.empty() && line)
        line->text = "Progress is not being saved: " + problem +
                     ". It is kept and saved as soon as that works again; do not quit until this goes.";
}

void SaveWarning::Start() {
    // Kept across scenes with the music canvas; a second copy of that canvas
    // is removed at its start, and OnDestroy takes this one's strip with it.
    if (GameObject* c = canvas.get()) DontDestroyOnLoad(c);
}

void SaveWarning::OnDestroy() {
    if (GameObject* c = canvas.get()) Destroy(c);
}

void OpenNotice::Start() {
    std::string notice = SaveStore::HasCurrent() ? SaveStore::Current().TakeOpenNotice() : std::string();
    if (text) text->text = notice;
    if (panel) panel->SetActive(!notice.empty());
}

SaveWarning& BuildSaveWarning(ui::Parent canvas) {
    Canvas& own = ui::MakeCanvas(canvas.object->scene(), "SaveWarningCanvas", SaveWarning::kSortOrder);
    Image& strip = ui::MakePanel(own, ui::TopStrip(84, 12), ui::theme().danger, "SaveWarning");
    SaveWarning& warning = canvas.object->AddComponent<SaveWarning>();
    warning.canvas = &own.gameObject();
    warning.strip = &strip.gameObject();
    warning.line = &ui::MakeText(strip, "", ui::Fill(24, 6, 24, 6),
                                 {.size = 30, .bold = true, .color = {1, 1, 1, 1}}, "SaveWarningText");
    strip.gameObject().SetActive(false);
    return warning;
}

OpenNotice& BuildOpenNotice(ui::Parent canvas) {
    Image& panel = ui::MakePanel(canvas, ui::Center({1280, 420}), {0, 0, 0, 0}, "SaveNotice");
    OpenNotice& notice = panel.gameObject().AddComponent<OpenNotice>();
    notice.panel = &panel.gameObject();
    ui::MakeText(panel, "Your saved game", ui::Top({1200, 80}, 24), {.size = 44, .bold = true, .color = ui::theme().warning},
                 "SaveNoticeTitle");
    notice.text = &ui::MakeText(panel, "", ui::Fill(48, 130, 48, 110), {.size = 30, .align = TextAlign::UpperLeft},
                                "SaveNoticeText");
    Button& ok = ui::MakeButton(panel, "OK", ui::Bottom({260, 90}, 28), ui::ButtonStyle::Primary, nullptr, "SaveNoticeOk");
    GameObject* shown = &panel.gameObject();
    ok.onClick.AddListener([shown] { shown->SetActive(false); });
    return notice;
}

}  // namespace tt
