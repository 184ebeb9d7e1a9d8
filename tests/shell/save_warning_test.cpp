// The red strip while the game's changes cannot be saved, here for the save
// folder removed mid-play: it shows, the changes are kept, and once the
// folder is made again it goes, with everything on disk.
#include "shell/save_notices.h"

#include "platform/core/scene.h"
#include "platform/ui/builder.h"
#include "platform/ui/text.h"
#include "shell_fixture.h"

using namespace tt;
using tt::testing::ShellTest;

namespace {

using SaveWarningTest = ShellTest;

SaveWarning* gWarning = nullptr;

void BuildWarningScene(Scene& s) { gWarning = &BuildSaveWarning(ui::MakeCanvas(s, "Canvas")); }

TEST_F(SaveWarningTest, ARemovedSaveFolderShowsTheStripUntilItIsMadeAgain) {
    SceneRegistry::Register("SaveWarningScene", BuildWarningScene);
    engine().LoadSceneNow("SaveWarningScene");
    store().SetInt("Money", 77777);
    Run(0.5f);
    ASSERT_NE(gWarning, nullptr);
    GameObject* strip = gWarning->strip;
    EXPECT_FALSE(strip->activeSelf());

    std::filesystem::remove_all(dir_);
    store().SetInt("Money", 76777);
    Run(0.5f);
    EXPECT_TRUE(strip->activeSelf()) << "the player must know progress is not being saved";
    EXPECT_NE(gWarning->line->text.find("the save folder was removed"), std::string::npos) << gWarning->line->text;

    Run(SaveWarning::kRetryEverySeconds + 0.5f);
    EXPECT_FALSE(strip->activeSelf());
    std::string error;
    auto onDisk = SaveStore::OpenToRead(dir_, &error);
    ASSERT_TRUE(onDisk) << error;
    EXPECT_EQ(onDisk->GetInt("Money"), 76777);
}

// Nothing written since the folder went: the next retry still finds it.
TEST_F(SaveWarningTest, ARemovedSaveFolderIsMadeAgainWithoutAWrite) {
    SceneRegistry::Register("SaveWarningQuiet", BuildWarningScene);
    engine().LoadSceneNow("SaveWarningQuiet");
    store().SetInt("Money", 77777);
    std::filesystem::remove_all(dir_);
    Run(SaveWarning::kRetryEverySeconds + 0.5f);
    std::string error;
    auto onDisk = SaveStore::OpenToRead(dir_, &error);
    ASSERT_TRUE(onDisk) << error;
    EXPECT_EQ(onDisk->GetInt("Money"), 77777);
}

}  // namespace
