// The time race: prize, best time with its ghost, the gates, missed gates,
// and the ghost's record, size and playback.
#include <cmath>

#include "ads/reward_ads.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "races/time_race.h"
#include "shell/game_keys.h"
#include "tests/platform/ads/scripted_networks.h"
#include "tests/races/race_fixture.h"

namespace tt::test {
namespace {

TEST(TimeRacePrize, ReferenceOverElapsedTimes1600) {
    struct Case {
        int reference;
        float elapsed;
        int prize;
    } cases[] = {{60, 60.0f, 1600}, {60, 48.0f, 2000}, {60, 120.0f, 800}, {55, 61.37f, 1433}, {60, 0.0f, 0}};
    for (const Case& c : cases) EXPECT_EQ(TimeRacePrize(c.reference, c.elapsed), c.prize) << c.elapsed;
}

class TimeRaceTest : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        engine_.BeginBuild();
        GameObject& o = engine_.CreateObject("TimeRace");
        race_ = &o.AddComponent<TimeRace>();
        race_->screens.RecordPanel = &engine_.CreateObject("RecordPanel", &o);
        race_->screens.NewRecord = &engine_.CreateObject("NewRecord", &o);
        race_->screens.recordValueText = &engine_.CreateObject("scoreRewardText", &o).AddComponent<Text>();
        GameObject& gates = engine_.CreateObject("Checkpoints", &o);
        manager_ = &gates.AddComponent<CheckpointManager>();
        manager_->timeRace = race_;
        for (int i = 0; i < 4; ++i) {
            auto& cp = engine_.CreateObject("Checkpoint", &gates).AddComponent<Checkpoint>();
            cp.index = i;
            cp.Finish = i == 3;
            cp.manager = manager_;
            cp.gameObject().SetActive(false);
            manager_->checkpoints.push_back(&cp);
        }
        Track t;
        t.TrackObj = &o;
        t.manager = manager_;
        t.layoutHash = 77;
        race_->tracks.push_back(t);
        engine_.EndBuild();
        race_->reward = 1500;
        store().SetInt("Money", 1000);
    }
    int Visible() const {
        int n = 0;
        for (Checkpoint* c : manager_->checkpoints) n += c->gameObject().activeSelf();
        return n;
    }
    GhostRun Run(float total) const {
        GhostRun r;
        r.layoutHash = 77;
        r.physicsVersion = TimeRace::PhysicsVersion();
        r.totalTimeS = total;
        r.splitsS = {10, 20, 30, total};
        r.samples.push_back({{1, 0, 2}, {0, 0, 10}, Quat(1, 0, 0, 0)});
        r.samples.push_back({{1, 0, 3}, {0, 0, 10}, Quat(1, 0, 0, 0)});
        return r;
    }
    TimeRace* race_ = nullptr;
    CheckpointManager* manager_ = nullptr;
};

TEST_F(TimeRaceTest, BestTimeIsStoredWithItsGhostAndATieKeepsBoth) {
    race_->phase = RacePhase::Running;
    race_->time = 75.456f;
    // The run's ghost is what Finish collects; set it through a finished run.
    race_->Finish();
    EXPECT_FLOAT_EQ(store().GetFloat("TimeRaceRecord1"), 75.456f);
    EXPECT_EQ(race_->screens.recordValueText->text, "75.46 s");
    EXPECT_TRUE(race_->screens.NewRecord->activeSelf());
    EXPECT_EQ(store().GetInt("Money"), 1000 + TimeRacePrize(60, 75.456f));
    std::string ghost = store().GetString(keys::TimeRaceGhost(1));
    EXPECT_FALSE(ghost.empty());

    race_->phase = RacePhase::Running;
    race_->time = 75.456f;
    race_->Finish();
    EXPECT_FALSE(race_->screens.NewRecord->activeSelf());
    EXPECT_FLOAT_EQ(store().GetFloat("TimeRaceRecord1"), 75.456f);
    EXPECT_EQ(store().GetString(keys::TimeRaceGhost(1)), ghost);
    EXPECT_EQ(store().GetInt("Money"), 1000 + 2 * TimeRacePrize(60, 75.456f));  // every finished run pays
}

// A run over the limit still pays, but the results say it missed the limit
// and call its prize a consolation, so a win reads apart from a loss.
TEST_F(TimeRaceTest, TheResultSaysWhetherTheLimitWasBeatenAndWhatThatPays) {
    auto text = [&](const char* name) { return &engine_.CreateObject(name).AddComponent<Text>(); };
    race_->verdictText = text("verdict");
    race_->ScoreText = text("ScoreText");
    race_->limitText = text("limit");
    race_->screens.rewardInfo = text("rewardInfo");
    struct Case {
        float elapsed;
        const char* verdict;
        const char* prizeCaption;
        bool good;
    } cases[] = {{50, "limitBeaten", "reward", true},
                 {60, "limitBeaten", "reward", true},  // on the limit counts as within it
                 {60.01f, "limitMissed", "consolationPrize", false},
                 {120, "limitMissed", "consolationPrize", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        int before = store().GetInt("Money");
        race_->phase = RacePhase::Running;
        race_->time = c.elapsed;
        race_->Finish();
        EXPECT_EQ(race_->verdictText->text, c.verdict);
        EXPECT_EQ(race_->screens.rewardInfo->text, c.prizeCaption);
        Color tone = c.good ? race_->GoodColor : race_->BadColor;
        EXPECT_EQ(race_->verdictText->color, tone);
        EXPECT_EQ(race_->ScoreText->color, tone);
        EXPECT_EQ(race_->limitText->text, "defaultTime: 60s");
        EXPECT_EQ(store().GetInt("Money"), before + TimeRacePrize(60, c.elapsed)) << "every finished run pays";
    }
}

TEST_F(TimeRaceTest, OnlyTheNextGateShowsAndAFinishStartsOverAtTheFirst) {
    race_->phase = RacePhase::Running;
    manager_->NextCheckpoint();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Visible(), 1);
        EXPECT_EQ(manager_->next(), manager_->checkpoints[i]);
        EXPECT_TRUE(manager_->checkpoints[i]->gameObject().activeSelf());
        if (i < 3) manager_->NextCheckpoint();
    }
    manager_->Finish();
    EXPECT_EQ(race_->phase, RacePhase::Results);
    EXPECT_EQ(manager_->Index, 0);
    manager_->NextCheckpoint();
    EXPECT_TRUE(manager_->checkpoints[0]->gameObject().activeSelf());
    EXPECT_EQ(Visible(), 1);
}

TEST_F(TimeRaceTest, TheDoublePrizeIsPaidOnceMoreByAWatchedVideo) {
    auto first = std::make_shared<testing::ScriptedFirstNetwork>();
    auto second = std::make_shared<testing::ScriptedSecondNetwork>();
    ads::Install(first, second);
    RewardAds& manager = EnsureRewardAds();
    GameObject& panel = engine_.CreateObject("PanelReward");
    race_->screens.PanelReward = &panel;
    race_->screens.AdsDoubleRewardButton = &engine_.CreateObject("AdsDoubleRewardButton", &panel).AddComponent<Button>();
    Frames(1);
    EXPECT_EQ(manager.doubleRewardVideoButton, race_->screens.AdsDoubleRewardButton);
    EXPECT_FALSE(race_->screens.AdsDoubleRewardButton->interactable);  // no video yet

    race_->phase = RacePhase::Running;
    race_->time = 48;  // 60 s reference: 2000
    race_->Finish();
    EXPECT_EQ(store().GetInt("Money"), 3000);
    first->Last().FinishLoad(true);
    Frames(1);
    EXPECT_TRUE(race_->screens.AdsDoubleRewardButton->interactable);
    testing::ScriptedRewardedAd& shown = first->Last();
    race_->AdsReward();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(store().GetInt("Money"), 3000);  // only once the video is watched
    shown.FinishShow(true);
    EXPECT_EQ(store().GetInt("Money"), 5000);
    Destroy(&manager.gameObject());
    Frames(1);
    ads::Install(nullptr, nullptr);
}

TEST(RoadProgress, AGateDrivenPastIsToldWithinASecond) {
    // A straight road north with a gate at z = 100; a car drives beside the
    // gate (off the road, 15 m to the east) at a crawl and at speed.
    std::vector<Vec2> road = {{0, 0}, {0, 100}, {0, 200}};
    for (float speed : {4.0f, 40.0f}) {
        RoadProgress progress(road);
        float gate = progress.AtPoint(1), crossedAt = -1, toldAt = -1;
        for (float t = 0; t < 60 && toldAt < 0; t += 0.02f) {
            Vec2 p(15, 60 + speed * t);
            float along = progress.Follow(p);
            if (crossedAt < 0 && p.y >= 100) crossedAt = t;
            if (along > gate + kMissedGateM) toldAt = t;
        }
        ASSERT_GE(crossedAt, 0);
        EXPECT_LE(toldAt - crossedAt, 1.0f) << speed;
    }
    // A road that doubles back near itself: the car is followed along it and
    // does not jump to the far leg.
    RoadProgress loop({{0, 0}, {0, 100}, {10, 100}, {10, 0}});
    for (float z = 0; z <= 90; z += 1) loop.Follow({1, z});
    EXPECT_NEAR(loop.along(), 90, 0.5f);
}

TEST_F(TimeRaceTest, GhostsFromAnotherLayoutOrPhysicsOrDamagedAreRefused) {
    std::string good = EncodeGhost(Run(40));
    GhostRun out;
    ASSERT_EQ(DecodeGhost(good, 77, TimeRace::PhysicsVersion(), out), GhostRefusal::None);
    EXPECT_FLOAT_EQ(out.totalTimeS, 40);
    EXPECT_EQ(out.splitsS, (std::vector<float>{10, 20, 30, 40}));
    GhostRun otherPhysics = Run(40);
    otherPhysics.physicsVersion += 1;
    std::string cut = good.substr(0, good.size() - 8);
    struct Case {
        std::string text;
        std::uint32_t layout;
        GhostRefusal why;
    } cases[] = {{good, 78, GhostRefusal::OtherLayout},
                 {EncodeGhost(otherPhysics), 77, GhostRefusal::OtherPhysics},
                 {cut, 77, GhostRefusal::Damaged},
                 {"not a ghost!", 77, GhostRefusal::Damaged},
                 {"", 77, GhostRefusal::Damaged}};
    for (const Case& c : cases) EXPECT_EQ(DecodeGhost(c.text, c.layout, TimeRace::PhysicsVersion(), out), c.why) << c.text;

    // The race refuses it too, says why, and leaves the stored ghost alone.
    store().SetString(keys::TimeRaceGhost(1), EncodeGhost(otherPhysics));
    race_->Start();
    EXPECT_FALSE(race_->ghost().has_value());
    EXPECT_TRUE(Logged("another version of the car physics"));
    EXPECT_EQ(store().GetString(keys::TimeRaceGhost(1)), EncodeGhost(otherPhysics));
}

// A hard minute of driving: a slalom, a tight circle, a stop and a launch,
// with the body bobbing on its springs, sampled at every physics step as the car reports it.
struct Drive {
    Vec3 position;
    Vec3 velocity;
    Quat rotation;
};
Drive At(float t) {
    Drive d;
    // Every join meets in place and speed, as a real car's path does.
    const float pi = 3.14159265f, w = (pi / 2 + 24 * pi) / 20, amp = 2.5f, circleEnd = 20 + 4 * pi / 0.8f;
    float x = 0, z = 0, vx = 0, vz = 0;
    if (t < 20) {  // slalom at 20 m/s, 2.5 m each side, about 4 g across
        x = amp * std::sin(t * w);
        vx = amp * w * std::cos(t * w);
        z = 20 * t;
        vz = 20;
    } else if (t < circleEnd) {  // twice round a 25 m circle at 20 m/s
        float a = (t - 20) * 0.8f;
        x = amp + 25 - 25 * std::cos(a);
        z = 400 + 25 * std::sin(a);
        vx = 20 * std::sin(a);
        vz = 20 * std::cos(a);
    } else {  // brake to a stop, then launch
        float s = t - circleEnd, v = 20 - 10 * s;
        if (s > 2) v = 8 * (s - 2);
        z = 400 + (s <= 2 ? 20 * s - 5 * s * s : 20 + 4 * (s - 2) * (s - 2));
        x = amp;
        vz = v;
    }
    d.position = {x, 0.4f + 0.05f * std::sin(t * 13), z};  // suspension bobbing
    d.velocity = {vx, 0.05f * 13 * std::cos(t * 13), vz};
    d.rotation = glm::angleAxis(std::atan2(vx, vz), Vec3(0, 1, 0));
    return d;
}

TEST(Ghost, AMinuteFitsIn30kBAndPlaysBackWithin5cm) {
    GhostRecorder rec;
    rec.Begin(1, 2, 0);
    const float dt = 0.02f;
    int steps = 3000;  // 60 s
    for (int i = 0; i <= steps; ++i) {
        Drive d = At(i * dt);
        rec.Step(i ? dt : 0, d.position, d.velocity, d.rotation);
    }
    GhostRun run = rec.Finish(steps * dt);
    std::string text = EncodeGhost(run);
    EXPECT_LE(text.size(), 30000u);
    GhostRun back;
    ASSERT_EQ(DecodeGhost(text, 1, 2, back), GhostRefusal::None);
    float worst = 0;
    for (int i = 0; i <= steps; ++i) {
        float t = i * dt;
        worst = std::max(worst, glm::length(back.At(t).position - At(t).position));
    }
    EXPECT_LT(worst, 0.05f);
}

}  // namespace
}  // namespace tt::test
