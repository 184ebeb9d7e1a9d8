// What the parts menus of the workshop share: a side panel with a title, a
// grid of model buttons (each with its padlock picture as first child), buy,
// remove and back; button tints; the first live part with a tag; and one
// purchase that charges the price line and grants in a single store change.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace tt {

struct PackParts;
class Button;
class GameObject;
class Engine;
class LockButtons;
class PartPictures;
class RawImage;
class SaveStore;
class Text;
struct PartModel;

namespace parts_menu {

struct ModelPanel {
    GameObject* root = nullptr;
    Text* title = nullptr;
    std::vector<Button*> buttons;  // "buttons0", "buttons1"… for scripts
    std::vector<RawImage*> pictures;  // the part's picture on each, "Picture"
    Button* buy = nullptr;         // "buttonBuy"
    Button* remove = nullptr;      // "buttonRemove"; null when the panel has none
    Button* back = nullptr;        // "backButton"
};

// The one text size of a model list (canvas units).
inline constexpr float kListTextSize = 30;
// A model item: the part's picture above, the padlock and the label below.
inline constexpr Vec2 kItemSize{262, 148};
inline constexpr Vec2 kItemPictureSize{246, 90};

// A hidden panel at the left edge with `count` model buttons.
ModelPanel MakeModelPanel(GameObject& parent, const std::string& name, int count, bool withRemove);

// Item `b` shows the picture of model `m` once it is ready (made next when
// the item is on show).
void ShowPicture(PartPictures* pictures, Button* b, const PartModel& m, bool onShow = true);
// Where item `index` (0-based) of a list is authored, as the logs name it.
std::string PartWhere(const PackParts& pack, const std::string& list, int index);

void Tint(Button* b, const Color& c);
void Show(Button* b, bool on);
void Show(GameObject* o, bool on);
bool Owned(const std::string& key);  // the key holds 1
// The first object with this tag that is not on its way out this frame.
GameObject* FirstLive(Engine& engine, const std::string& tag);
std::vector<GameObject*> AllLive(Engine& engine, const std::string& tag);
// Charges the price on show for `item` (the saved key of what is bought) and
// runs `grants` in one store change.
void Purchase(const std::string& item, const std::function<void(SaveStore&)>& grants);
void PlaySound(const std::string& clip);

// What the body-part slots and the sound items share as one-item lists.
// Highlights item Index (0-based; below 0: none) and the remove button as
// not chosen; gives the 1-based current index (0: none).
int ColorButtons(const LockButtons* locks, const std::vector<Button*>& buttons, Button* remove, int Index);
// The padlocks of the list of saved type `type`.
void UpdatePadlock(const LockButtons* locks, const std::vector<Button*>& buttons, const std::string& type);
// Destroys the part now on the car with this tag, if any.
void DeleteCurrent(Engine& engine, const std::string& tag);

}  // namespace parts_menu
}  // namespace tt
