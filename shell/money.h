// The player's balance: the saved int "Money" (absent reads 0). Money is the
// balance label of a scene and carries the balance operations every payment
// goes through. ChangeMoney subtracts its argument: a charge is positive, a
// prize is paid with a negative amount. Nothing here refuses; callers check
// first where they must, and an unchecked charge may leave a negative balance.
// Every change carries its reason and item for the run's money ledger
// (platform/store/money_ledger.h); nothing else writes "Money".
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/store/money_ledger.h"

namespace tt {

class Text;

// A money text: the current language's currency prefix followed directly by
// the amount ("R$10000", "$-50"); every balance and price shows this way.
std::string FormatMoney(int amount);

class Money : public Component {
public:
    static Money* instance;  // the scene's balance label; null when the scene has none

    Text* showMoney = nullptr;  // null: the label on this object, found before the first frame

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    bool CheckMoney(int howmuch) const { return CheckBalance(howmuch); }
    void ChangeMoney(int howmuch, MoneyReason reason, std::string_view item);
    // Label = currency prefix followed directly by the balance ("R$10000", "$-50").
    void UpdateMoney();

    // The same operations for code that may run in a scene without a balance
    // label: the new balance is stored all the same, and the label of the
    // scene, when there is one, shows it.
    static int Balance();
    static bool CheckBalance(int howmuch);
    // `item` names what is paid for or paid out: its saved key where it has
    // one ("car3Buy", "House2"), else a plain name ("tow truck").
    static void ChangeBalance(int howmuch, MoneyReason reason, std::string_view item);

private:
    bool started_ = false;
};

}  // namespace tt
