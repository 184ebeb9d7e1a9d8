/*
 * Registers the scene "Gallery", whose callback builds the set first because the panel takes the
 * set's result.
 */
#include "tools/gallery/gallery.h"

#include "platform/core/scene.h"
#include "tools/gallery/gallery_panel.h"
#include "tools/gallery/gallery_set.h"

namespace tt {

void RegisterGalleryScene() {
    SceneRegistry::Register("Gallery", [](Scene& scene) { BuildGalleryPanel(scene, BuildGallerySet(scene)); });
}

}  // namespace tt
