#include "app/scenes.h"

#include "shell/language_list.h"
#include "shell/loading_scene.h"
#include "shell/placeholder_scenes.h"
#include "tools/gallery/gallery.h"
#include "tools/testtrack/testtrack.h"

namespace tt {

void RegisterAllScenes() {
    RegisterLoadingScene();
    RegisterPlaceholderScenes();
    RegisterGalleryScene();
    RegisterTestTrackScene();
}

bool LoadContent(std::string& error) {
    error = LoadGameLanguages();
    return error.empty();
}

}  // namespace tt
