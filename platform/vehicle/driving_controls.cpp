/*
 * Merges touch widgets, keyboard, gamepad and tilt into one set of steering and pedal values and
 * hands them to the active vehicle once a frame. Update picks a steering source, eases it, stores
 * the result in the members the getters read, and only then checks whether a car may take it. The
 * car is looked up anew for each use, so a change of vehicle needs no notice here. The builder at
 * the end lays out the widgets and ties their clicks to the same methods the keys use.
 */
#include "platform/vehicle/driving_controls.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/builder.h"
#include "platform/ui/image.h"
#include "platform/ui/pictures.h"
#include "platform/vehicle/control_widgets.h"
#include "platform/vehicle/digital_steering.h"
#include "platform/vehicle/vehicle_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_hooks.h"
#include "platform/vehicle/vehicle_registry.h"
#include "platform/vehicle/vehicle_settings.h"

namespace tt {

namespace {
// A missing, hidden or disabled button counts as not pressed, so callers need no checks of their
// own.
bool Held(const HoldButton* b) { return b && b->isActiveAndEnabled() && b->held(); }
float Ramp(float cur, float target, float rate, float dt) { return MoveTowards(cur, target, rate * dt); }
// Called every frame for many widgets, so it switches an object only when its state really
// changes.
void Show(GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

// Falls back to the global registry when none was set, and gives null when there is no registry or
// no active car; callers must test for it.
VehicleController* DrivingControls::Active() const {
    VehicleRegistry* reg = registry ? registry : VehicleRegistry::instance;
    return reg ? reg->activePlayerVehicle() : nullptr;
}

// Without a car the trunk, door, nitrous and gear buttons are hidden. The hitch depends on the
// offered trailer instead, and the gear pair appears only for a manual gearbox. Update repeats
// this each running frame, so hiding one of these buttons from elsewhere does not last.
void DrivingControls::CheckActiveCar() {
    VehicleRegistry* reg = registry ? registry : VehicleRegistry::instance;
    CarButtons* car = reg ? reg->ActiveCar<CarButtons>() : nullptr;
    Show(trunkButton, car && car->HasTrunk());
    Show(doorsButton, car && car->HasDoors());
    Show(doorExtraButton, car && car->HasDoorExtra());
    Show(hitchButton, trailer_ != nullptr);
    VehicleController* v = Active();
    Show(nitrous ? &nitrous->gameObject() : nullptr, v && v->useNitrous);
    bool manual = v && !v->automaticGear;
    Show(gearUp, manual);
    Show(gearDown, manual);
}

// The pointer is kept but not owned: a trailer has to be withdrawn before it is destroyed, or a
// later press would reach a dead object.
void DrivingControls::OfferHitch(Towable* trailer) {
    trailer_ = trailer;
    Show(hitchButton, trailer_ != nullptr);
}

void DrivingControls::PressTrunk() {
    VehicleRegistry* reg = registry ? registry : VehicleRegistry::instance;
    if (auto* car = reg ? reg->ActiveCar<CarButtons>() : nullptr) car->Action_Trunk();
}
void DrivingControls::PressDoors() {
    VehicleRegistry* reg = registry ? registry : VehicleRegistry::instance;
    if (auto* car = reg ? reg->ActiveCar<CarButtons>() : nullptr) car->Action_Doors();
}
void DrivingControls::PressDoorExtra() {
    VehicleRegistry* reg = registry ? registry : VehicleRegistry::instance;
    if (auto* car = reg ? reg->ActiveCar<CarButtons>() : nullptr) car->Action_DoorExtra();
}
void DrivingControls::PressHitch() {
    if (trailer_) trailer_->Attach();
}

void DrivingControls::ToggleCamera() {
    VehicleRegistry* reg = registry ? registry : VehicleRegistry::instance;
    if (reg && reg->activeCamera) reg->activeCamera->NextView();
}

// Anything but a positive step shifts down, 0 included.
void DrivingControls::ShiftGear(int step) {
    VehicleController* v = Active();
    if (!v || !v->canControl) return;
    if (step > 0) v->ShiftUp();
    else v->ShiftDown();
}

void DrivingControls::ToggleEngine() {
    VehicleController* v = Active();
    if (!v) return;
    // An engine still cranking counts as on, so a second press during the start calls it off.
    if (v->engineRunning() || v->engineStarting()) v->KillEngine();
    else v->StartEngine();
}

void DrivingControls::Update() {
    // Real time, so the pedals and steering ease at the same pace when the game runs in slow
    // motion.
    float dt = GameTime().unscaledDeltaTime;
    if (VehicleController* v = Active(); v && nitrousGauge) nitrousGauge->fillAmount = v->nitrousLeft();
    const VehicleSettings& s = VehicleSettings::Get();
    // The floor keeps a sensitivity of 0 from freezing the ramps: at 0.5 the gas still goes from
    // nothing to full in one second.
    float rate = std::max(0.5f, s.buttonSensitivity);  // full travel per second × rate

    // The scheme's own steering widget is the only one shown.
    Show(steerButtons, s.controlType == ControlType::TouchScreen);
    Show(wheel ? &wheel->gameObject() : nullptr, s.controlType == ControlType::SteeringWheel);
    Show(joystick ? &joystick->gameObject() : nullptr, s.controlType == ControlType::Joystick);
    // While the game stands still (the pause panel, the full map, a video)
    // the keys and the pad belong to that screen: nothing reaches the car,
    // and a horn held when it stopped falls silent.
    if (GameTime().timeScale == 0) {
        // Only the horn is cleared. The eased steering and pedal values stay as they were, and
        // easing carries on from them when time runs again.
        if (VehicleController* v = Active()) v->hornInput = false;
        return;
    }

    // Keyboard and gamepad work in every scheme.
    bool kLeft = Input::GetKey(Key::A) || Input::GetKey(Key::Left);
    bool kRight = Input::GetKey(Key::D) || Input::GetKey(Key::Right);
    bool kGas = Input::GetKey(Key::W) || Input::GetKey(Key::Up);
    bool kBrake = Input::GetKey(Key::S) || Input::GetKey(Key::Down);
    bool kHand = Input::GetKey(Key::Space);
    bool kNos = Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift);
    float padSteer = Input::GetAxis(GamepadAxis::LeftX);
    // Any nonzero stick takes the steering from the on-screen scheme below, so a stick resting
    // slightly off centre must count as 0. Past the threshold the value is used as it is, without
    // rescaling: 0.2 stays 0.2.
    if (std::abs(padSteer) < 0.12f) padSteer = 0;
    float padGas = Input::GetAxis(GamepadAxis::TriggerRight), padBrake = Input::GetAxis(GamepadAxis::TriggerLeft);

    float steerTarget = 0;
    bool analog = false;
    switch (s.controlType) {
        // Both arrows held cancel out to 0.
        case ControlType::TouchScreen: steerTarget = (Held(right) ? 1.0f : 0.0f) - (Held(left) ? 1.0f : 0.0f); break;
        case ControlType::SteeringWheel:
            if (wheel) steerTarget = wheel->value();
            analog = true;
            break;
        case ControlType::Joystick:
            if (joystick) steerTarget = joystick->Horizontal();
            analog = true;
            break;
        case ControlType::Gyro:
            // Landscape tilt: about 35 degrees of roll is full lock.
            if (Input::hasAccelerometer()) steerTarget = std::clamp(Input::acceleration().x * 1.7f, -1.0f, 1.0f);
            // With no accelerometer the target stays 0 and, being analogue, sets the wheel
            // straight at once.
            analog = true;
            break;
    }
    // Keys win over the stick, and the stick over the scheme's widget. Left and right pressed
    // together still win, asking for straight ahead.
    if (kLeft || kRight) {
        steerTarget = (kRight ? 1.0f : 0.0f) - (kLeft ? 1.0f : 0.0f);
        analog = false;
    } else if (padSteer != 0) {
        steerTarget = padSteer;
        analog = true;
    }
    // Buttons and keys ease in (the sensitivity) and hold less lock at speed;
    // analogue sources follow at once.
    VehicleController* driven = Active();
    // Read before the steering, which needs this frame's handbrake to decide how much lock to
    // allow. It is not eased: fully on or off.
    hand_ = (Held(handbrake) || kHand || Input::GetButton(GamepadButton::A)) ? 1.0f : 0.0f;
    if (analog) steer_ = steerTarget;
    else
        steer_ = DigitalSteer(steer_, steerTarget, driven ? driven->speedKmh() : 0, dt, {.rampPerS = rate},
                              LooseRear(hand_, driven ? driven->driftAngleRad() : 0));

    // The strongest source wins: a trigger at 0.4 gives part throttle, but a held button or key
    // beside it gives full.
    float gasTarget = std::max({Held(gas) ? 1.0f : 0.0f, kGas ? 1.0f : 0.0f, padGas});
    float brakeTarget = std::max({Held(brake) ? 1.0f : 0.0f, kBrake ? 1.0f : 0.0f, padBrake});
    // The brake eases faster than the gas: at a rate of 4 the full travel takes 0.125 s for the
    // gas and 0.1 s for the brake.
    gas_ = Ramp(gas_, gasTarget, rate * 2, dt);
    brake_ = Ramp(brake_, brakeTarget, rate * 2.5f, dt);
    bool nos = Held(nitrous) || kNos || Input::GetButton(GamepadButton::B);
    // The right stick's click is free while driving (on foot it turns the view).
    bool hornOn = Held(horn) || Input::GetKey(Key::H) || Input::GetButton(GamepadButton::RightStick);

    VehicleController* v = Active();
    CheckActiveCar();
    // The values above are already stored, so the getters report the player's wishes even when no
    // car takes them.
    if (!v || !v->canControl) return;
    v->hornInput = hornOn;  // also while a place holds the car
    // A car driving itself takes the horn but none of the steering, pedals, gear keys or engine
    // key.
    if (v->autoRun) return;
    // Written outside the check below, so the player can still turn the wheels of a held car.
    v->steerInput = steer_;
    // A place holding the car keeps its pedals until it lets go.
    if (!v->held()) {
        v->throttleInput = gas_;
        v->brakeInput = brake_;
        v->handbrakeInput = hand_;
        v->nitrousInput = nos;
    }
    // The keys call the car directly, since control was checked above; they act on the press, so
    // holding one shifts a single gear.
    if (!v->automaticGear) {
        if (Input::GetKeyDown(Key::E) || Input::GetButtonDown(GamepadButton::RightShoulder)) v->ShiftUp();
        if (Input::GetKeyDown(Key::Q) || Input::GetButtonDown(GamepadButton::LeftShoulder)) v->ShiftDown();
    }
    // Start is the pause menu of every driving scene; the engine is a click of the left stick.
    if (Input::GetKeyDown(Key::I) || Input::GetButtonDown(GamepadButton::LeftStick)) ToggleEngine();
}

// ---- layout ----

namespace {
// The controls speak in symbols, so they read the same in every language.
HoldButton& Pedal(GameObject& parent, const std::string& name, const ui::Layout& at, ui::Icon icon, bool round = true) {
    GameObject& o = ui::MakeRect(parent, at, name);
    auto& b = o.AddComponent<HoldButton>();
    b.round = round;
    Image& mark = ui::MakeImage(o, ui::Center({84, 84}), ui::IconPicture(icon), Color(1, 1, 1, 0.92f), "Icon");
    // The icon covers the middle of the button and would otherwise catch the touch meant for it.
    mark.raycastTarget = false;
    return b;
}

// The gas: a pedal of its own, held down with the thumb.
HoldButton& Pedal(GameObject& parent, const std::string& name, const ui::Layout& at) {
    // Square with a picture face, so the button paints its backing and the picture itself and
    // needs no icon child.
    auto& b = ui::MakeRect(parent, at, name).AddComponent<HoldButton>();
    b.round = false;
    b.face = ui::IconPicture(ui::Icon::Pedal, 128);
    return b;
}

HoldButton& Pedal(GameObject& parent, const std::string& name, const ui::Layout& at, const std::string& symbol) {
    // Left round, the button's default, with a text symbol in place of an icon.
    GameObject& o = ui::MakeRect(parent, at, name);
    auto& b = o.AddComponent<HoldButton>();
    ui::MakeText(o, symbol, ui::Fill(), {.size = 44, .bold = true, .color = Color(1, 1, 1, 0.92f), .shadow = true});
    return b;
}

GameObject& SmallButton(GameObject& parent, const std::string& symbol, const ui::Layout& at, std::function<void()> fn) {
    Button& b = ui::MakeButton(parent, symbol, at, ui::ButtonStyle::Secondary);
    b.onClick.AddListener(std::move(fn));
    return b.gameObject();
}

GameObject& IconButton(GameObject& parent, const std::string& name, ui::Icon icon, const ui::Layout& at,
                       std::function<void()> fn) {
    Button& b = ui::MakeButton(parent, "", at, ui::ButtonStyle::Secondary, ui::IconPicture(icon), name);
    b.onClick.AddListener(std::move(fn));
    return b.gameObject();
}
}  // namespace

// The registry may be null; the controls then use the global one, and no main canvas is recorded.
DrivingControls& BuildDrivingControls(Scene& scene, VehicleRegistry* registry, int sortOrder) {
    Canvas& canvas = ui::MakeCanvas(scene, "DrivingCanvas", sortOrder);
    GameObject& root = canvas.gameObject();
    auto& c = root.AddComponent<DrivingControls>();
    c.registry = registry;
    if (registry) registry->mainCanvas = &root;

    // The listeners below keep this pointer. The component sits on the canvas root and the widgets
    // are its children, so they belong to one tree.
    DrivingControls* self = &c;
    // Behind everything: dragging the open screen looks around the car.
    DragArea& look = ui::MakeDragArea(root, ui::Fill(), "LookArea");
    // Registry and camera are looked up at each drag, so a replaced camera is followed. A drag of
    // 100 to the right passes 25 to Look, and 100 along y passes -15.
    look.onDrag.AddListener([self](const PointerEvent& e) {
        VehicleRegistry* reg = self->registry ? self->registry : VehicleRegistry::instance;
        if (reg && reg->activeCamera) reg->activeCamera->Look(e.delta.x * 0.25f, -e.delta.y * 0.15f);
    });

    // Left thumb: steering in the chosen scheme.
    c.steerButtons = &ui::MakeRect(root, ui::BottomLeft({470, 230}, {40, 40}), "SteerButtons");
    // Two buttons of 210 in a box of 470 leave 50 between the thumbs' targets.
    c.left = &Pedal(*c.steerButtons, "Left", ui::BottomLeft({210, 210}, {0, 0}), ui::Icon::ArrowLeft);
    c.right = &Pedal(*c.steerButtons, "Right", ui::BottomRight({210, 210}, {0, 0}), ui::Icon::ArrowRight);
    // Wheel, joystick and arrows overlap in this corner, which works because Update shows at most
    // one of them.
    GameObject& w = ui::MakeRect(root, ui::BottomLeft({400, 400}, {60, 40}), "SteeringWheel");
    c.wheel = &w.AddComponent<SteeringWheelWidget>();
    c.joystick = &ui::MakeJoystick(root, ui::BottomLeft({340, 340}, {80, 60}), "SteerJoystick");

    // Right thumb: pedals, handbrake and nitrous.
    c.gas = &Pedal(root, "GAS", ui::BottomRight({210, 300}, {40, 40}));
    c.brake = &Pedal(root, "BRAKE", ui::BottomRight({210, 210}, {280, 40}), ui::Icon::ArrowDown);
    c.handbrake = &Pedal(root, "HAND", ui::BottomRight({160, 160}, {305, 290}), "(P)");
    c.nitrous = &Pedal(root, "NOS", ui::BottomRight({160, 160}, {65, 380}), "N2O");
    // At 196 across against the button's 160, the ring runs 18 outside its edge and stays visible
    // around the thumb.
    c.nitrousGauge = &ui::MakeImage(c.nitrous->gameObject(), ui::Center({196, 196}), ui::Ring(128, 0.1f),
                                    Color(0.35f, 0.85f, 1.0f, 0.95f), "NitrousGauge");
    // The filled type is what makes the amount written in Update show as a part of the circle.
    c.nitrousGauge->type = ImageType::Filled;
    c.nitrousGauge->fillMethod = FillMethod::Radial360;
    c.nitrousGauge->raycastTarget = false;
    // Above the left thumb's steering, clear of the wheel and the joystick.
    c.horn = &Pedal(root, "Horn", ui::BottomLeft({140, 140}, {60, 470}), ui::Icon::Horn);
    // Left of the nitrous button, and clear of the music panel's handle on the edge.
    c.gearUp = &SmallButton(root, "+", ui::At({1, 0.5f}, {130, 120}, {-230, 130}), [self] { self->ShiftGear(+1); });
    // Set 140 below its partner; with a height of 120 that leaves a gap of 20.
    c.gearDown = &SmallButton(root, "-", ui::At({1, 0.5f}, {130, 120}, {-230, -10}), [self] { self->ShiftGear(-1); });

    // Top right: the car's own buttons, the camera and the engine.
    GameObject& row = ui::MakeRow(root, ui::TopRight({980, 110}, {30, 30}), 14).gameObject();
    c.buttonRow = &row;
    // Six buttons of 120 with five gaps of 14 come to 790, within the row's 980.
    IconButton(row, "Camera", ui::Icon::Video, ui::Sized({120, 100}), [self] { self->ToggleCamera(); });
    IconButton(row, "Engine", ui::Icon::Play, ui::Sized({120, 100}), [self] { self->ToggleEngine(); });
    c.trunkButton = &IconButton(row, "Trunk", ui::Icon::Car, ui::Sized({120, 100}), [self] { self->PressTrunk(); });
    c.doorsButton = &IconButton(row, "Doors", ui::Icon::Door, ui::Sized({120, 100}), [self] { self->PressDoors(); });
    c.doorExtraButton =
        &IconButton(row, "Door", ui::Icon::Door, ui::Sized({120, 100}), [self] { self->PressDoorExtra(); });
    c.hitchButton = &IconButton(row, "Hitch", ui::Icon::Lock, ui::Sized({120, 100}), [self] { self->PressHitch(); });
    // No trailer is bound yet, so it starts hidden instead of waiting for the first running frame
    // to hide it.
    c.hitchButton->SetActive(false);
    return c;
}

}  // namespace tt
