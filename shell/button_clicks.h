// The interface's own click: every button under a root plays "Click" on the
// scene's SoundManager when pressed (nothing when the scene has none).
#pragma once

namespace tt {

class GameObject;

void AddButtonClicks(GameObject& root);

}  // namespace tt
