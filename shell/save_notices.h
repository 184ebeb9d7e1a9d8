// What the player must know about the saved game, on screen. The store finds
// it out; these only show it.
// - SaveWarning: a strip at the top of every scene while the disk does not
//   take the game's changes or the save folder was removed (they are kept and
//   retried meanwhile), gone at the first write that lands.
// - OpenNotice: in the menu, once a run, where a damaged or foreign save was
//   kept when a new game had to start; OK closes it.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/builder.h"

namespace tt {

class Text;

class SaveWarning : public Component {
public:
    static constexpr float kRetryEverySeconds = 2;
    // Above every scene's own canvases (the city's map, the pause menu), so
    // nothing covers the warning; below the video and file-browser overlays.
    static constexpr int kSortOrder = 800;
    Text* line = nullptr;
    GameObject* strip = nullptr;
    // The strip's own canvas: it lives and goes with this component's.
    Ref<GameObject> canvas;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    float sinceRetry_ = 0;
};

class OpenNotice : public Component {
public:
    Text* text = nullptr;
    GameObject* panel = nullptr;
    void Start() override;
};

// On the music canvas, which outlives scenes.
SaveWarning& BuildSaveWarning(ui::Parent canvas);
OpenNotice& BuildOpenNotice(ui::Parent canvas);

}  // namespace tt
