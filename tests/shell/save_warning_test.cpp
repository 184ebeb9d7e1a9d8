// The red strip while the game's changes cannot be saved, here for the save
// folder removed mid-play: it shows, the changes are kept, and once the
// folder is made again it goes, with everything on disk. It is drawn over
// every scene's own interface, so none of its words hide under the city's map.
#include "shell/save_notices.h"

#include "platform/core/scene.h"
#include "platform/ui/builder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/theme.h"
#include "platform/ui/ui_system.h"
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

// Over the scenes' own canvases, and gone with the canvas that carries it.
bool Is(const UiVertex& v, Color c) {
    auto near = [](std::uint8_t a, float b) { return std::abs(a - b * 255) < 2; };
    return near(v.r, c.r) && near(v.g, c.g) && near(v.b, c.b);
}

TEST(SaveWarning, TheStripIsDrawnOverTheScenesOwnCanvasesAndGoesWithItsCanvas) {
    Engine engine;
    UiSystem ui(engine);
    ui.SetScreenSize(1280, 720);
    const Color map{0, 1, 0, 1};
    // The city's map sits in the top left corner, on a canvas drawn late.
    Canvas& city = ui::MakeCanvas(engine.activeScene(), "MapCanvas", 30);
    ui::MakePanel(city, ui::TopLeft({560, 420}, {40, 40}), map, "Map");
    Canvas& music = ui::MakeCanvas(engine.activeScene(), "CanvasMusic", 20);
    SaveWarning& warning = BuildSaveWarning(music);
    engine.Frame(0.02f);
    warning.strip->SetActive(true);
    engine.Frame(0.02f);
    const auto& v = ui.drawList().vertices;
    std::ptrdiff_t lastMap = -1, firstStrip = -1;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (Is(v[i], map)) lastMap = static_cast<std::ptrdiff_t>(i);
        if (firstStrip < 0 && Is(v[i], ui::theme().danger)) firstStrip = static_cast<std::ptrdiff_t>(i);
    }
    ASSERT_GE(lastMap, 0);
    ASSERT_GE(firstStrip, 0);
    EXPECT_GT(firstStrip, lastMap) << "the strip is drawn after, so over, the map";
    // The strip's canvas lives and goes with the canvas that carries the warning.
    Ref<GameObject> stripCanvas = warning.canvas;
    ASSERT_TRUE(stripCanvas);
    Destroy(&music.gameObject());
    engine.Frame(0.02f);
    EXPECT_FALSE(stripCanvas);
}

}  // namespace
