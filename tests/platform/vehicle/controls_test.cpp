// The driving controls as a player uses them: keys, schemes, the car's buttons.
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/audio/audio_system.h"
#include "platform/audio/engine_sound.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/joystick.h"
#include "platform/ui/pictures.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/control_widgets.h"
#include "platform/vehicle/digital_steering.h"
#include "platform/vehicle/driving_controls.h"
#include "platform/vehicle/vehicle_hooks.h"
#include "tests/platform/vehicle/car_fixture.h"

using namespace tt;
using namespace tt::test;

namespace {

// Plays the driving controls against a live car by injecting keys and tilt, running frames and
// reading back the car's inputs or which widgets are active. The base fixture must be set up
// first, because the controls are built around its registry, and the car is then registered there
// as the player's. Input state is reached through static calls, so it is reset before and after
// each test to keep a held key from leaking into the next one. Small doubles stand in for the
// car's opening parts and a trailer and count the calls that reach them.
struct Doors : Component, CarButtons {
    bool trunk = true, doors = false, extra = true;
    int trunkPresses = 0;
    bool HasTrunk() const override { return trunk; }
    bool HasDoors() const override { return doors; }
    bool HasDoorExtra() const override { return extra; }
    void Action_Trunk() override { ++trunkPresses; }
    void Action_Doors() override {}
    void Action_DoorExtra() override {}
};

// Counts couplings, so a test can tell a press that reached the trailer from one that did not.
struct Hitchable : Towable {
    int attaches = 0;
    void ApplyTorque(float) override {}
    void Attach() override { ++attaches; }
};

class ControlsTest : public CarTest {
protected:
    InputSystem input{engine};
    DrivingControls* controls = nullptr;
    VehicleController* car = nullptr;
    void SetUp() override {
        CarTest::SetUp();
        Input::Reset();
        controls = &BuildDrivingControls(engine.activeScene(), registry);
        car = &PlayerCar();
    }
    void TearDown() override { Input::Reset(); }
    // The frame after the injection makes a press and its release land in different frames, so a
    // quick tap is still seen as a press.
    void Key(tt::Key k, bool down) {
        Input::InjectKey(k, down);
        Steps(1);
    }
};

TEST_F(ControlsTest, KeysDriveTheActiveCar) {
    Key(Key::W, true);
    Steps(30);
    EXPECT_EQ(car->throttleInput, 1);
    Key(Key::W, false);
    Steps(30);
    EXPECT_EQ(car->throttleInput, 0);
    Key(Key::A, true);
    Steps(30);
    // Eased in, then the full lock for the speed the car still rolls at.
    EXPECT_NEAR(car->steerInput, -DigitalLock(car->speedKmh(), {}), 1e-3f);
    EXPECT_LT(car->steerInput, -0.9f);
    Key(Key::A, false);
    Steps(30);
    EXPECT_EQ(car->steerInput, 0);
    Key(Key::Space, true);
    EXPECT_EQ(car->handbrakeInput, 1);
    Key(Key::Space, false);
    EXPECT_EQ(car->handbrakeInput, 0);
}

// A key held at town speed must bend the path, not throw the car off the
// road: the lock it asks for shrinks with speed and ramps in slower.
TEST_F(ControlsTest, AKeyHeldAtSpeedAsksForLessLockThanAtRest) {
    car->rigidbody()->SetVelocity(car->transform().forward() * (60 / 3.6f));
    Steps(2);
    ASSERT_GT(car->speedKmh(), 55);
    Key(Key::D, true);
    Steps(25);
    ASSERT_GT(car->speedKmh(), 45);
    EXPECT_GT(car->steerInput, 0.05f);
    EXPECT_LT(car->steerInput, 0.35f) << "full lock at speed puts the car on the verge";
    Key(Key::D, false);
}

TEST(DigitalSteering, RampsInEasesWithSpeedAndReturnsFaster) {
    const DigitalSteeringDesc d;
    EXPECT_EQ(DigitalLock(0, d), 1);
    float last = 1;
    for (float kmh : {10.0f, 30.0f, 60.0f, 100.0f, 200.0f}) {
        float lock = DigitalLock(kmh, d);
        EXPECT_LT(lock, last) << kmh;
        EXPECT_GE(lock, d.minLock) << kmh;
        last = lock;
    }
    // Seconds to reach the held lock, and to come back to the centre from it.
    auto timeTo = [&](float from, float target, float kmh) {
        float s = from, t = 0;
        float goal = target * DigitalLock(kmh, d);
        while (std::abs(s - goal) > 1e-4f && t < 5) s = DigitalSteer(s, target, kmh, 0.01f, d), t += 0.01f;
        return t;
    };
    EXPECT_NEAR(timeTo(0, 1, 0), 1 / d.rampPerS, 0.02f) << "at rest: the button sensitivity";
    float lock60 = DigitalLock(60, d);
    float out = timeTo(0, 1, 60), back = timeTo(lock60, 0, 60);
    EXPECT_GT(out / lock60, 1 / d.rampPerS) << "at speed the wheel goes out slower";
    EXPECT_LT(back, out) << "and comes back faster than it went";
    // Turning the other way passes the centre at the return rate.
    EXPECT_LT(timeTo(lock60, -1, 60), back + out);
    EXPECT_EQ(DigitalSteer(0.5f, 1, 0, 0, d), 0.5f) << "no time, no change";
}

// The handbrake or a slide under way gives the full lock back at speed, to
// flick the car and to catch it.
TEST(DigitalSteering, LettingTheRearGoGivesTheFullLock) {
    const DigitalSteeringDesc d;
    struct Case {
        float handbrake, slideDeg, loose;
    } cases[] = {{0, 0, 0}, {0, 3, 0}, {0, 12.5f, 0.5f}, {0, -30, 1}, {1, 0, 1}, {0.4f, 0, 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slideDeg);
        float loose = LooseRear(c.handbrake, c.slideDeg * kDeg2Rad);
        EXPECT_NEAR(loose, c.loose, 1e-4f);
        EXPECT_NEAR(DigitalLock(80, d, loose), Lerp(DigitalLock(80, d), 1, c.loose), 1e-4f);
    }
    EXPECT_EQ(DigitalLock(120, d, 1), 1);
}

TEST_F(ControlsTest, GearKeysShiftOnlyAManualBox) {
    car->automaticGear = true;
    Key(Key::E, true);
    Key(Key::E, false);
    EXPECT_FALSE(car->changingGear());
    EXPECT_FALSE(controls->gearUp->activeSelf());
    car->automaticGear = false;
    Key(Key::E, true);
    // Checked while the key is still down, one frame after the press, so the change has to begin
    // on the press and not on the release.
    EXPECT_TRUE(car->changingGear());
    Key(Key::E, false);
    EXPECT_TRUE(controls->gearUp->activeSelf());
}

TEST_F(ControlsTest, NothingReachesACarThatIsNotControllable) {
    car->canControl = false;
    Key(Key::W, true);
    Steps(30);
    EXPECT_EQ(car->throttleInput, 0);
    EXPECT_GT(controls->throttle(), 0.9f);  // the controls still read the key
}

TEST_F(ControlsTest, OnlyTheChosenSchemeShowsItsSteering) {
    struct Case {
        ControlType type;
        bool buttons, wheel, stick;
    };
    // The scheme changes on controls that are already built, so they have to pick up the setting
    // within a frame. Gyro expects all three widgets hidden, since tilting needs none of them.
    for (Case k : {Case{ControlType::TouchScreen, true, false, false}, Case{ControlType::SteeringWheel, false, true, false},
                   Case{ControlType::Joystick, false, false, true}, Case{ControlType::Gyro, false, false, false}}) {
        SCOPED_TRACE((int)k.type);
        VehicleSettings::Get().controlType = k.type;
        Steps(1);
        EXPECT_EQ(controls->steerButtons->activeSelf(), k.buttons);
        EXPECT_EQ(controls->wheel->gameObject().activeSelf(), k.wheel);
        EXPECT_EQ(controls->joystick->gameObject().activeSelf(), k.stick);
    }
}

TEST_F(ControlsTest, TiltSteersInTheGyroScheme) {
    VehicleSettings::Get().controlType = ControlType::Gyro;
    Input::InjectAcceleration({0.3f, -0.9f, 0.1f});
    Steps(2);
    // A sideways reading of 0.3 has to give 1.7 times as much steering, 0.51, within two frames.
    EXPECT_NEAR(car->steerInput, 0.51f, 0.01f);
}

TEST_F(ControlsTest, CarButtonsFollowWhatTheCarHas) {
    Steps(1);
    EXPECT_FALSE(controls->trunkButton->activeSelf());  // the rig car has no parts to open
    // Added to a car that is already active, so the buttons must notice it on the next frame. The
    // double answers yes, no, yes for trunk, doors and extra, which exposes a button tied to the
    // wrong question.
    auto& doors = car->gameObject().AddComponent<Doors>();
    Steps(1);
    EXPECT_TRUE(controls->trunkButton->activeSelf());
    EXPECT_FALSE(controls->doorsButton->activeSelf());
    EXPECT_TRUE(controls->doorExtraButton->activeSelf());
    controls->trunkButton->GetComponent<Button>()->Press();
    EXPECT_EQ(doors.trunkPresses, 1);
    // Nitrous only on a car that has it.
    EXPECT_FALSE(controls->nitrous->gameObject().activeSelf());
    car->useNitrous = true;
    Steps(1);
    EXPECT_TRUE(controls->nitrous->gameObject().activeSelf());
}

TEST_F(ControlsTest, HitchButtonCouplesTheOfferedTrailer) {
    Hitchable trailer;
    EXPECT_FALSE(controls->hitchButton->activeSelf());
    controls->OfferHitch(&trailer);
    Steps(1);
    ASSERT_TRUE(controls->hitchButton->activeSelf());
    controls->hitchButton->GetComponent<Button>()->Press();
    EXPECT_EQ(trailer.attaches, 1);
    // The trailer is a local that dies before the fixture's controls do, so the offer is taken
    // back while it still exists.
    controls->WithdrawHitch();
    Steps(1);
    EXPECT_FALSE(controls->hitchButton->activeSelf());
    // Calls the action directly because the button is hidden by now; the count staying at 1 shows
    // the withdrawn trailer is no longer reached.
    controls->PressHitch();
    EXPECT_EQ(trailer.attaches, 1);
}

}  // namespace

// The horn sounds while the key, the pad's right-stick click or the Horn
// button is held, also when a place holds the car, and never under the pause.
TEST_F(ControlsTest, TheHornSoundsWhileHeldAndNotUnderThePause) {
    AudioSystem audio(engine);
    car = &Car({8, 0.05f, -1900});  // a car that carries its sound from the start
    auto& sound = car->gameObject().AddComponent<EngineSound>();
    Steps(1);
    registry->RegisterPlayerVehicle(car, true, true);
    auto hornsStarted = [&] {
        return std::count_if(audio.playLog().begin(), audio.playLog().end(),
                             [](const PlayRecord& r) { return r.clip == "Horn"; });
    };
    struct Way {
        const char* name;
        std::function<void(bool)> hold;
    };
    PointerEvent finger{.pointerId = 3};
    const Way ways[] = {
        {"key H", [](bool down) { Input::InjectKey(Key::H, down); }},
        {"right stick", [](bool down) { Input::InjectButton(GamepadButton::RightStick, down); }},
        {"Horn button", [&](bool down) {
             if (down) controls->horn->OnPointerDown(finger);
             else controls->horn->OnPointerUp(finger);
         }},
    };
    int place = 0;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        audio.ClearPlayLog();
        way.hold(true);
        Steps(2);
        EXPECT_TRUE(car->hornInput);
        EXPECT_TRUE(sound.hornOn());
        EXPECT_EQ(hornsStarted(), 1);
        car->Hold(&place);
        Steps(2);
        EXPECT_TRUE(car->hornInput) << "a fuel station or a zone holding the car";
        car->Release(&place);
        engine.SetTimeScale(0);
        Steps(2);
        EXPECT_FALSE(car->hornInput) << "paused";
        engine.SetTimeScale(1);
        way.hold(false);
        Steps(20);  // and it fades out
        EXPECT_FALSE(car->hornInput);
        EXPECT_FALSE(sound.hornOn());
    }
    EXPECT_EQ(controls->horn->gameObject().name, "Horn");
}

TEST_F(ControlsTest, AHoldWinsOverTheControlsUntilEveryHolderLetsGo) {
    // Only the addresses of these two matter: they identify the holders, and their values are not
    // read.
    int station = 0, zone = 0;
    Key(Key::W, true);
    Steps(30);
    ASSERT_EQ(car->throttleInput, 1);
    car->Hold(&station);
    car->Hold(&zone);
    // If holds were merely counted, this would make three against two releases, and the car would
    // stay held at the end.
    car->Hold(&station);  // once per holder
    Steps(30);
    EXPECT_EQ(car->throttleInput, 0);
    EXPECT_EQ(car->handbrakeInput, 1);
    car->Release(&station);
    Steps(5);
    EXPECT_EQ(car->throttleInput, 0) << "the zone still holds the car";
    car->Release(&zone);
    Steps(30);
    // W has been down the whole time, so the throttle must come back without a new key press.
    EXPECT_EQ(car->throttleInput, 1);
    EXPECT_EQ(car->handbrakeInput, 0);
}

// The gas is drawn as a pedal, not a bare square, and a thumb held on it
// still opens the throttle.
TEST_F(ControlsTest, TheGasIsAPedalUnderTheThumb) {
    UiSystem ui(engine);
    ui.SetScreenSize(1920, 1080);
    Steps(1);
    ASSERT_EQ(controls->gas->gameObject().name, "GAS");
    Rect at = controls->gas->gameObject().GetComponent<RectTransform>()->worldRect();
    const Picture* pedal = ui::IconPicture(ui::Icon::Pedal, 128).get();
    bool drawn = false;
    for (const UiDrawCommand& c : ui.drawList().commands) drawn = drawn || c.picture == pedal;
    EXPECT_TRUE(drawn);
    Input::InjectTouchDown(0, at.center());
    Steps(20);
    EXPECT_GT(car->throttleInput, 0.9f);
    Input::InjectTouchUp(0);
    Steps(20);
    EXPECT_LT(car->throttleInput, 0.1f);
}

namespace {

// What the interface draws at one pixel (top-left origin) over `ground`:
// every triangle covering it, in order, its colour times its picture's texel.
Vec3 DrawnAt(const UiDrawList& list, Vec2 p, Vec3 ground) {
    Vec3 out = ground;
    for (const UiDrawCommand& c : list.commands)
        for (std::uint32_t i = c.firstIndex; i + 2 < c.firstIndex + c.indexCount; i += 3) {
            const UiVertex* v[3] = {&list.vertices[list.indices[i]], &list.vertices[list.indices[i + 1]],
                                    &list.vertices[list.indices[i + 2]]};
            float det = (v[1]->y - v[2]->y) * (v[0]->x - v[2]->x) + (v[2]->x - v[1]->x) * (v[0]->y - v[2]->y);
            if (std::abs(det) < 1e-6f) continue;
            float w0 = ((v[1]->y - v[2]->y) * (p.x - v[2]->x) + (v[2]->x - v[1]->x) * (p.y - v[2]->y)) / det;
            float w1 = ((v[2]->y - v[0]->y) * (p.x - v[2]->x) + (v[0]->x - v[2]->x) * (p.y - v[2]->y)) / det;
            float w[3] = {w0, w1, 1 - w0 - w1};
            if (w[0] < 0 || w[1] < 0 || w[2] < 0) continue;
            Vec4 col(0);
            Vec2 uv(0);
            for (int k = 0; k < 3; ++k) {
                col += Vec4(v[k]->r, v[k]->g, v[k]->b, v[k]->a) / 255.0f * w[k];
                uv += Vec2(v[k]->u, v[k]->v) * w[k];
            }
            if (const Picture* pic = c.picture) {
                int x = std::clamp((int)(uv.x * pic->width), 0, pic->width - 1);
                int y = std::clamp((int)(uv.y * pic->height), 0, pic->height - 1);
                const std::uint8_t* t = &pic->rgba[((std::size_t)y * pic->width + x) * 4];
                col *= Vec4(t[0], t[1], t[2], t[3]) / 255.0f;
            }
            out = out * (1 - col.w) + Vec3(col) * col.w;
        }
    return out;
}

float Luminance(Vec3 c) { return 0.2126f * std::pow(c.x, 2.2f) + 0.7152f * std::pow(c.y, 2.2f) + 0.0722f * std::pow(c.z, 2.2f); }
float Contrast(Vec3 a, Vec3 b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace

// At rest the pedal's face, its grooves and its edge stand apart by at least
// 3:1 (what a control needs to be seen) over a light pavement and a dark road.
TEST_F(ControlsTest, TheGasAtRestStandsOutOverALightOrDarkGround) {
    UiSystem ui(engine);
    ui.SetScreenSize(1920, 1080);
    Steps(1);
    ASSERT_FALSE(controls->gas->held());
    const Picture* pedal = ui::IconPicture(ui::Icon::Pedal, 128).get();
    const UiDrawList& list = ui.drawList();
    // The face as drawn, and a row of its plate and one of a groove down its middle.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const UiDrawCommand& c : list.commands)
        if (c.picture == pedal)
            for (std::uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
                const UiVertex& v = list.vertices[list.indices[i]];
                x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
            }
    ASSERT_LT(x0, x1) << "the pedal is drawn";
    float plateV = -1, grooveV = -1;
    for (int y = pedal->height * 3 / 10; y < pedal->height * 7 / 10; ++y) {
        std::uint8_t a = pedal->rgba[((std::size_t)y * pedal->width + pedal->width / 2) * 4 + 3];
        if (a == 255 && plateV < 0) plateV = (y + 0.5f) / pedal->height;
        if (a == 0 && grooveV < 0) grooveV = (y + 0.5f) / pedal->height;
    }
    ASSERT_TRUE(plateV > 0 && grooveV > 0);
    Vec2 plate(x0 + (x1 - x0) * 0.5f, y0 + (y1 - y0) * plateV), groove(plate.x, y0 + (y1 - y0) * grooveV);
    Vec2 edge(x0 + (x1 - x0) * 0.07f, plate.y);  // beside the plate, inside the button
    for (Vec3 ground : {Vec3(0.8f, 0.8f, 0.78f), Vec3(0.17f, 0.175f, 0.19f)}) {
        SCOPED_TRACE(ground.x);
        Vec3 face = DrawnAt(list, plate, ground);
        EXPECT_GE(Contrast(face, DrawnAt(list, groove, ground)), 3.0f) << "the grooves";
        EXPECT_GE(Contrast(face, DrawnAt(list, edge, ground)), 3.0f) << "the edge";
    }
}
