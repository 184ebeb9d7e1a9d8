/*
 * Checks the balance stored under "Money" and the label that shows it. Changes go through the
 * store, with or without a label in the scene; Money::instance points at the label while there is
 * one. The shown text is the translator's prefix followed by the number, so tests that expect a
 * prefix add a translator before the label.
 */
#include "shell/money.h"

#include <climits>

#include "platform/ui/text.h"
#include "shell_fixture.h"

using namespace tt;
using tt::testing::ShellTest;

namespace {

class MoneyTest : public ShellTest {
protected:
    // A balance label as a scene carries it: the text and Money on one object.
    Money& AddLabel(const char* name = "MoneyLabel") {
        GameObject& o = engine().CreateObject(name);
        label = &o.AddComponent<Text>();
        Money& m = o.AddComponent<Money>();
        // A frame of zero length runs Start without letting time pass.
        engine().Frame(0);  // Start finds the label
        return m;
    }
    Text* label = nullptr;
};

TEST_F(MoneyTest, LabelShowsPrefixAndBalanceFromTheStart) {
    AddTranslator();
    store().SetInt("Money", 10000);
    Money& m = AddLabel();
    EXPECT_EQ(Money::instance, &m);
    EXPECT_EQ(label->text, "$10000");
}

TEST_F(MoneyTest, ChangeMoneySubtractsStoresAndRefreshes) {
    AddTranslator();
    struct Case {
        int before, howmuch, after;
        const char* shown;
    };
    // The last two rows would leave the range of int: INT_MIN + 5 less 10 lies five below it, and
    // the result stays at INT_MIN.
    const Case cases[] = {
        {1000, 0, 1000, "$1000"},      // stores the unchanged balance and refreshes
        {1000, 250, 750, "$750"},      // a charge
        {1000, -500, 1500, "$1500"},   // a prize is a negative amount
        {100, 150, -50, "$-50"},       // no check here: the balance may go negative
        {INT_MIN + 5, 10, INT_MIN, nullptr},  // kept in range instead of wrapping
        {INT_MAX - 5, -10, INT_MAX, nullptr},
    };
    Money& m = AddLabel();
    for (const Case& c : cases) {
        store().DeleteKey("Money");
        if (c.before) store().SetInt("Money", c.before);
        // A wrong text beforehand proves the refresh, even in the first case, where the balance
        // does not change.
        label->text = "stale";
        m.ChangeMoney(c.howmuch, MoneyReason::price, "test item");
        EXPECT_TRUE(store().HasKey("Money"));
        EXPECT_EQ(store().GetInt("Money"), c.after) << c.before << " - " << c.howmuch;
        std::string shown = c.shown ? std::string(c.shown) : std::string(1, '$').append(std::to_string(c.after));
        EXPECT_EQ(label->text, shown);
    }
}

TEST_F(MoneyTest, ChangeMoneyOfZeroOnAnAbsentBalanceStoresZero) {
    Money& m = AddLabel();
    m.ChangeMoney(0, MoneyReason::price, "test item");
    EXPECT_TRUE(store().HasKey("Money"));
    // The fallback 99 would show if nothing had been stored.
    EXPECT_EQ(store().GetInt("Money", 99), 0);
    EXPECT_EQ(label->text, "0");  // no translator in this scene: no prefix
}

TEST_F(MoneyTest, CheckMoneyPassesForAnEqualBalance) {
    Money& m = AddLabel();
    store().SetInt("Money", 300);
    EXPECT_TRUE(m.CheckMoney(300));
    // A negative amount is below any balance of zero or more, so it passes.
    EXPECT_TRUE(m.CheckMoney(-1));
    EXPECT_FALSE(m.CheckMoney(301));
}

TEST_F(MoneyTest, ScenesWithoutALabelStillStoreTheBalance) {
    EXPECT_EQ(Money::instance, nullptr);
    store().SetInt("Money", 100);
    Money::ChangeBalance(-400, MoneyReason::prize, "test prize");
    EXPECT_EQ(store().GetInt("Money"), 500);

    // A label that is gone leaves no pointer behind.
    GameObject& o = engine().CreateObject("Gone");
    o.AddComponent<Money>();
    Destroy(&o);
    // The frame carries out the destruction. Were the pointer still set, the next change would
    // reach for a label that no longer exists.
    engine().Frame(0);
    EXPECT_EQ(Money::instance, nullptr);
    Money::ChangeBalance(50, MoneyReason::prize, "test prize");
    EXPECT_EQ(store().GetInt("Money"), 450);
    EXPECT_TRUE(Money::CheckBalance(450));
}

TEST_F(MoneyTest, StaticChangeRefreshesTheSceneLabel) {
    AddTranslator();
    AddLabel();
    // An absent balance counts as 0, so the prize alone makes 300.
    Money::ChangeBalance(-300, MoneyReason::prize, "test prize");
    EXPECT_EQ(label->text, "$300");
}

TEST_F(MoneyTest, LabelShowsTheNewPrefixOnceReappliedAndWhenEnabledAgain) {
    Translator& t = AddTranslator();
    store().SetInt("Money", 42);
    Money& m = AddLabel();
    t.ChangeLanguage(1);
    m.UpdateMoney();
    EXPECT_EQ(label->text, "R$42");
    // Written straight to the store, so the label is not told. Switching the object off and on
    // makes it read the balance again.
    store().SetInt("Money", 43);
    m.gameObject().SetActive(false);
    m.gameObject().SetActive(true);
    EXPECT_EQ(label->text, "R$43");
}

}  // namespace
