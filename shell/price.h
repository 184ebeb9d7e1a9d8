// The tuning workshop's price line: remembers the price of the option on show,
// checks it against the balance, charges it and shows short notices (5 s of
// game time; a new notice replaces the old one and gets its full 5 s).
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tt {

class Text;
class SoundManager;

class Price : public Component {
public:
    static constexpr float kNoticeSeconds = 5;
    static Price* instance;

    Text* showPrice = nullptr;  // price line
    Text* showInfo = nullptr;   // notice line
    int currentPrice = 0;
    Color goodColor{0.30f, 0.90f, 0.40f, 1};
    Color badColor{1.00f, 0.30f, 0.25f, 1};
    SoundManager* soundManager = nullptr;  // plays "Cash"

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Remembers the price; zero or less clears the line, otherwise "-$120".
    void ShowPrice(int howMuch);
    // Clears the line; the remembered price stays.
    void ResetPrice();
    // Balance covers the remembered price; otherwise the "nomoneyinfo" notice.
    bool CheckMoney();
    // Charges the remembered price for `item` (no check) and plays "Cash".
    void ChangeMoney(std::string_view item);
    void ShowInfo(const std::string& info, bool good);

private:
    Routine Notice(std::string info);
    RoutineId notice_{};
    bool noticeCut_ = false;  // a notice was on show when the timers stopped
};

}  // namespace tt
