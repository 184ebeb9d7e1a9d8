/*
 * Registers the gallery; the set is built first because the panel shows its map texture.
 */
#include "dev/gallery/gallery.h"

#include "platform/core/scene.h"
#include "dev/gallery/gallery_panel.h"
#include "dev/gallery/gallery_set.h"

namespace tt {

void RegisterGalleryScene() {
    SceneRegistry::Register("Gallery", [](Scene& scene) { BuildGalleryPanel(scene, BuildGallerySet(scene)); });
}

}  // namespace tt
