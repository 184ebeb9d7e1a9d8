// The red-light fine: the money and the count of fines in one store change,
// and a notice on the driving screen.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace tt {

class Text;

inline constexpr const char* kFinesPaidKey = "FinesPaid";

// Charges the fine (without a balance check: a fine may leave a negative
// balance, like a paid tow) and shows the notice; false when the store
// refused the change.
bool ChargeRedLightFine(int amount);

// The notice of the last fine: "Red light! Fine: $150" in the player's language.
class FineNotice : public Component {
public:
    static FineNotice* instance;
    Text* label = nullptr;
    float seconds = 3.5f;

    void Show(int amount);
    static std::string TextFor(int amount);

    void Awake() override;
    void OnDestroy() override;

private:
    Routine Hide();
    RoutineId hide_{};
};

}  // namespace tt
