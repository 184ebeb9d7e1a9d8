// The interface's own click: every button under a root plays "Click" on the
// scene's SoundManager when pressed (nothing when the scene has none).
#pragma once

namespace tt {

class Button;
class GameObject;

void AddButtonClicks(GameObject& root);
// The same for one button, for one whose handlers are replaced after it is built.
void AddButtonClick(Button& button);

}  // namespace tt
