// Looking scenes for many cars at once, for people working on the renderer:
// "Street" is a city street at High with 30 parked and moving cars of every
// model in random paint (the detail levels must not be seen switching);
// "Paint Check" and "Paint Check Copies" show six still cars painted through
// instance colours and through material copies, which must look the same.
#pragma once

namespace tt {

void RegisterStreetScenes();

}  // namespace tt
