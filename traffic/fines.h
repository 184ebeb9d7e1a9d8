// The red-light fine: the money and the count of fines in one store change,
// and a notice on the driving screen.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace tt {

class Scene;
class Text;

inline constexpr const char* kFinesPaidKey = "FinesPaid";

// Charges the fine (without a balance check: a fine may leave a negative
// balance, like a paid tow) and shows the notice; false when the store
// refused the change.
bool ChargeRedLightFine(int amount);

// The notice of the last fine: "Red light! Fine: -$150" in the player's language.
class FineNotice : public Component {
public:
    static FineNotice* instance;
    Text* label = nullptr;
    GameObject* panel = nullptr;  // shown with the text; null: the label alone
    float seconds = 3.5f;

    void Show(int amount);
    static std::string TextFor(int amount);

    void Awake() override;
    void OnDestroy() override;

private:
    GameObject* shown() const;
    Routine Hide();
    RoutineId hide_{};
};

// The city's fine notice, on a canvas of its own at the top of the screen,
// like the fuel station's notice; hidden until a fine.
FineNotice& BuildFineNotice(Scene& scene);

}  // namespace tt
