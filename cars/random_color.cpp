#include "cars/random_color.h"

#include "cars/load_parts.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/vehicle_controller.h"

namespace tt {
namespace {

// The slots with material `name` draw in the colour, as an instance colour:
// the car keeps the model's shared paint and so its instanced batches. A
// renderer without that material is a template set-up fault worth a log line.
void Paint(MeshRenderer* r, const std::string& name, const Color& c) {
    if (!r || r->SetInstanceColor(name, c)) return;
    Log::Warn(r->gameObject().name + ": listed for paint but has no material \"" + name + "\"");
}

}  // namespace

void RandomColor::Start() {
    if (!Engine || !Engine->isOpponent) return;
    tempColor = Color(Random::Range(0.0f, 1.0f), Random::Range(0.0f, 1.0f), Random::Range(0.0f, 1.0f), 1);
    if (auto* loader = gameObject().GetComponent<LoadParts>()) loader->RandomColor = tempColor;
    for (MeshRenderer* r : CarMesh) Paint(r, "CorCarro", tempColor);
    Color mirror = Random::Range(1, 11) > 5 ? tempColor : Color(0, 0, 0, 1);
    for (MeshRenderer* r : MirrorMesh) Paint(r, "CorRetrovisor", mirror);
}

}  // namespace tt
