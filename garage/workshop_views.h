// Where the workshop camera looks for each menu: the focus point of the
// menu's area (named after the menu type, see BuildFocusPoints) placed on the
// box the part really takes on the car on the lift. The boxes come from the
// part's model on this car, so a long sedan's rear bumper and a short hatch's
// are both in the middle of the view.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/render/mesh.h"

namespace tt {

class Engine;
class GameObject;
class Scene;
struct Parts;
struct SoundBox;

namespace workshop_view {

// The focus points round the lift at `lift`, one per area, each with the
// angles it may be turned through and the lift arms it leaves standing.
void BuildFocusPoints(Scene& scene, Vec3 lift);

// Every renderer under `o`, in world space; no size at its position when it has none.
Bounds BoxOf(const GameObject& o);
// A box in car space (a part's `onCar`) on the car whose part root is `root`.
Bounds OnCar(const GameObject& root, const Bounds& carSpace);
// Where the models of a list sit on the car: all of them together.
Bounds ModelsOnCar(const GameObject& root, const std::vector<Parts>& models);
Bounds ModelsOnCar(const GameObject& root, const std::vector<SoundBox>& items);

struct View {
    std::string focus;  // the focus point's object name
    Bounds part;
};

// The view of a menu type or paint part that has no part list of its own
// ("wheel", "suspension", "power", "brake", "sidemirror", "rim", …) on the car
// on the lift; none for the whole car ("body", "colors", "extra").
std::optional<View> ViewOf(const GameObject& car, const std::string& type);
// The focus point that looks at a part in this box (an extra): from the
// front, behind, above or the side, by where it sits on the car.
std::string FocusNear(const GameObject& car, const Bounds& part);

// Turns the camera to ViewOf(car, type); false when that type has none.
bool LookAtArea(Engine& engine, const GameObject& car, const std::string& type);
// The scene's workshop camera turns to the view (only follows it when it is
// on that focus point already, so the player's angle stays); nothing without a camera
// or that focus point.
void Look(Engine& engine, const View& view);
// The camera's current focus point moves onto another box, the angle stays.
void Follow(Engine& engine, const Bounds& part);
// Back to the free orbit round the car.
void Free(Engine& engine);

}  // namespace workshop_view
}  // namespace tt
