/*
 * Runs the panel and rotation components inside a live engine and checks what is left after a
 * number of frames. BuildMusicCanvas makes the object tree, a first frame lets its components
 * start, and the canvas that claims the static CanvasMusic slot must keep it through scene changes
 * and later copies. The other tests drive a panel's animator and a turning stand through simulated
 * time. Tests read the results after Run, because removal, animation and rotation take effect
 * during frames.
 */
#include "shell/anim_panel.h"

#include "platform/audio/audio_source.h"
#include "platform/ui/animated_panel.h"
#include "platform/ui/rect_transform.h"
#include "shell/auto_rotate.h"
#include "shell_fixture.h"

using namespace tt;
using tt::testing::ShellTest;

namespace {

using AnimPanelTest = ShellTest;

// The music canvas as scenes carry it: the canvas with the music source, and
// the sliding panel inside it.
GameObject& BuildMusicCanvas(Scene& s) {
    GameObject& canvas = s.CreateObject("CanvasMusic");
    AudioSource& music = canvas.AddComponent<AudioSource>();
    // A short clip is enough, because looping keeps the source playing however long a test runs.
    music.clip = AudioClip::FromSamples("song", std::vector<float>(8000, 0.1f), 1, 8000);
    music.loop = true;
    music.playOnAwake = true;
    GameObject& panel = s.CreateObject("Panel", &canvas);
    panel.AddComponent<RectTransform>();
    panel.AddComponent<AnimatedPanel>();
    panel.AddComponent<AnimPanel>();
    return canvas;
}

int CountNamed(Engine& e, const char* name) {
    int n = 0;
    // The bool adds 0 or 1. An object already marked destroyed may still be visited, so it is left
    // out of the count.
    e.ForEachObject([&](GameObject& o) { n += o.name == name && !o.destroyed(); });
    return n;
}

TEST_F(AnimPanelTest, FirstMusicCanvasSurvivesAndLaterCopiesRemoveThemselves) {
    SceneRegistry::Register("MusicSceneA", [](Scene& s) { BuildMusicCanvas(s); });
    SceneRegistry::Register("MusicSceneB", [](Scene& s) { BuildMusicCanvas(s); });
    engine().LoadSceneNow("MusicSceneA");
    engine().Frame(0.02f);
    GameObject* first = AnimPanel::CanvasMusic;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, engine().Find("CanvasMusic"));
    AudioSource* music = first->GetComponent<AudioSource>();
    ASSERT_TRUE(music->isPlaying());

    // B is a different scene and A is the one the survivor came from, so returning to the origin
    // is covered as well.
    for (const char* next : {"MusicSceneB", "MusicSceneA"}) {
        engine().LoadScene(next);
        // Ten frames of 0.02 s give the load and the removal of the copy time to finish.
        Run(0.2f, 0.02f);
        EXPECT_EQ(engine().activeScene().name(), next);
        EXPECT_EQ(CountNamed(engine(), "CanvasMusic"), 1) << next;
        EXPECT_EQ(AnimPanel::CanvasMusic, first);
        EXPECT_EQ(engine().Find("CanvasMusic"), first);
        EXPECT_TRUE(music->isPlaying()) << next;
    }
    // Quitting ends it with everything else (the fixture checks the slot is clear).
}

TEST_F(AnimPanelTest, SecondCanvasInTheSameSceneRemovesItself) {
    BuildMusicCanvas(engine().activeScene());
    engine().Frame(0.02f);
    GameObject* first = AnimPanel::CanvasMusic;
    GameObject& second = BuildMusicCanvas(engine().activeScene());
    // Renamed before its first frame, so that Find can tell it from the canvas already holding the
    // slot.
    second.name = "SecondCanvas";
    Run(0.1f, 0.02f);
    EXPECT_EQ(engine().Find("SecondCanvas"), nullptr);
    EXPECT_EQ(AnimPanel::CanvasMusic, first);
}

TEST_F(AnimPanelTest, HandleOpensAndClosesAsTheAnimationReports) {
    GameObject& canvas = BuildMusicCanvas(engine().activeScene());
    engine().Frame(0.02f);
    AnimPanel* panel = canvas.Find("Panel")->GetComponent<AnimPanel>();
    ASSERT_NE(panel->Controll, nullptr);
    EXPECT_FALSE(panel->open);
    panel->Funcao();
    EXPECT_TRUE(panel->Controll->GetBool("Open"));
    EXPECT_FALSE(panel->open);  // only the end of the run says so
    // One second in steps of 0.05 s lets the animation reach its end, which is what changes open.
    Run(1, 0.05f);
    EXPECT_TRUE(panel->open);
    panel->Funcao();
    EXPECT_FALSE(panel->Controll->GetBool("Open"));
    Run(1, 0.05f);
    EXPECT_FALSE(panel->open);
}

TEST_F(AnimPanelTest, AutoRotateTurnsFiveDegreesASecondAboutItsOwnUp) {
    GameObject& stand = engine().CreateObject("Stand");
    stand.transform().SetLocalEulerAngles({30, 0, 0});  // tilted: its up is not the world's
    const Vec3 up = stand.transform().up();
    const Vec3 forward = stand.transform().forward();
    stand.AddComponent<AutoRotate>();
    // A frame of zero length starts the component without turning the stand, so the angle below
    // counts from the forward taken above.
    engine().Frame(0);
    // 4 s at 5 degrees a second gives the 20 degrees expected below.
    Run(4, 0.05f);
    EXPECT_NEAR(glm::length(stand.transform().up() - up), 0, 1e-4);
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp.
    float turned = glm::degrees(std::acos(std::clamp(glm::dot(stand.transform().forward(), forward), -1.0f, 1.0f)));
    EXPECT_NEAR(turned, 20, 0.05);
    // With time stopped another second of frames must add nothing to the 20 degrees.
    engine().SetTimeScale(0);
    Run(1, 0.05f);
    turned = glm::degrees(std::acos(std::clamp(glm::dot(stand.transform().forward(), forward), -1.0f, 1.0f)));
    EXPECT_NEAR(turned, 20, 0.05);
}

}  // namespace
