// The car models: every car of the catalogue as three templates, and every
// body part, extra, rim and sound item as a template of its own.
#pragma once

#include <string>

#include "platform/core/scene.h"

namespace tt {

// Loads the catalogue from content/catalogue/, builds the materials and
// registers every template. A content fault stops the start: the message
// naming the file and entry is logged and the program exits.
void RegisterCarTemplates();
// The same, but hands the fault back instead of exiting.
bool TryRegisterCarTemplates(std::string& error);

// The display model (dealership, garage, menu stand, showroom): WheelAux, no driving.
TemplateRef DisplayCarTemplate(int id);
// The drivable car: vehicle controller, CarController, LoadParts, wheel components.
TemplateRef DrivableCarTemplate(int id);
// The drivable car as a race opponent: the same plus RandomColor.
TemplateRef OpponentCarTemplate(int id);

}  // namespace tt
