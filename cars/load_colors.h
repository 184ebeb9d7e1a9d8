// One per scene that shows cars: paints every model's shared materials (body,
// mirrors, rims, sound boxes, big speaker) from the stored colours before the
// first frame. Shared, so every instance of a model shows its paint.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "platform/render/picture.h"

namespace tt {

struct PackParts;

class LoadColors : public Component {
public:
    std::vector<const PackParts*> cars;
    std::vector<PictureRef> BigSpeakers;

    // The usual set-up: an object "LoadColors" listing every model of the
    // running catalogue. Each scene that shows cars calls this once.
    static LoadColors& AddToScene(Scene& scene);

    void Start() override;
    // Paints one model; also what the paint menu calls to undo a preview.
    static void Paint(const PackParts& pack, const std::vector<PictureRef>& bigSpeakers);
};

}  // namespace tt
