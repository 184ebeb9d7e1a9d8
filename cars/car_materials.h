// The materials of the car models. Each model has its own body paint
// ("CorCarro"), mirror paint ("CorRetrovisor"), rims, sound-box carpet and
// big-speaker face, so painting one model recolours every instance of it and
// no other model; glass, trim, chrome, lamps and rubber are shared by all.
#pragma once

#include <vector>

#include "platform/render/material.h"

namespace tt {
struct PackParts;
}

namespace tt::cars {

// Makes the five materials of one model and stores them in its record.
void CreateModelMaterials(PackParts& pack);
// The slot list (cars/slots.h) of every renderer of that model.
std::vector<MaterialRef> ModelMaterialList(const PackParts& pack);
// The slot list of a wheel template: a plain silver rim until the loader
// hands it the model's rims material.
std::vector<MaterialRef> WheelMaterialList();

}  // namespace tt::cars
