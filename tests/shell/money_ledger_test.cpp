// The money ledger behind every change of the balance: what it records, that
// its sum always matches the store, and that a write around it is caught.
#include "platform/store/money_ledger.h"

#include <climits>

#include "shell/money.h"
#include "shell_fixture.h"

using namespace tt;
using tt::testing::ShellTest;

namespace {

class MoneyLedgerTest : public ShellTest {
protected:
    // The balance is written first because the ledger takes its opening balance from the store
    // when it opens; set afterwards, it would be a write around the ledger.
    MoneyLedger& Open(int balance) {
        store().SetInt("Money", balance);
        MoneyLedger::Open(store());
        return *MoneyLedger::Current();
    }
    // The ledger is bound to the fixture's store, so it is closed before the base class tears
    // down.
    void TearDown() override {
        MoneyLedger::Close();
        ShellTest::TearDown();
    }
};

TEST_F(MoneyLedgerTest, EveryChangeIsRecordedWithReasonItemAndBalance) {
    MoneyLedger& ledger = Open(1000);
    struct Change {
        int howmuch;
        MoneyReason reason;
        const char* item;
        int balance;
    };
    // Amounts are charges, so a negative one pays out. From 1000: less 300 is 700, plus 500 is
    // 1200, less 150 is 1050, plus 250 is 1300, less 2000 is -700. A change of 0 gets its entry
    // too.
    const Change changes[] = {
        {300, MoneyReason::price, "car2Buy", 700},
        {-500, MoneyReason::prize, "DragRecord500", 1200},
        {150, MoneyReason::fine, "red light", 1050},
        {-250, MoneyReason::reward, "money video", 1300},
        {2000, MoneyReason::tow, "tow truck", -700},  // an unchecked charge may go below zero
        {0, MoneyReason::price, "nothing", -700},
    };
    for (const Change& c : changes) Money::ChangeBalance(c.howmuch, c.reason, c.item);
    // Fatal, since the loop below indexes the entries by the same count.
    ASSERT_EQ(ledger.entries().size(), std::size(changes));
    for (size_t i = 0; i < std::size(changes); ++i) {
        const LedgerEntry& e = ledger.entries()[i];
        EXPECT_EQ(e.reason, changes[i].reason) << i;
        EXPECT_EQ(e.item, changes[i].item);
        EXPECT_EQ(e.charged, changes[i].howmuch);
        EXPECT_EQ(e.balance, changes[i].balance);
    }
    EXPECT_EQ(ledger.opening(), 1000);
    EXPECT_EQ(ledger.expected(), store().GetInt("Money"));
}

TEST_F(MoneyLedgerTest, AClampedChangeRecordsWhatWasReallyTaken) {
    MoneyLedger& ledger = Open(INT_MAX - 10);
    // Only 10 fits below INT_MAX, so 10 of the 100 is paid. Recording -10 rather than -100 keeps
    // the ledger's sum equal to the store.
    Money::ChangeBalance(-100, MoneyReason::prize, "TimeRaceRecord1");
    EXPECT_EQ(store().GetInt("Money"), INT_MAX);
    EXPECT_EQ(ledger.entries().back().charged, -10);
    EXPECT_EQ(ledger.expected(), INT_MAX);
}

TEST_F(MoneyLedgerTest, AnAbsentBalanceOpensAtZeroAndTheFirstStartGrantAddsUp) {
    // Opened directly, because the Open helper would store a balance first.
    MoneyLedger::Open(store());
    MoneyLedger& ledger = *MoneyLedger::Current();
    EXPECT_EQ(ledger.opening(), 0);
    Money::ChangeBalance(-10000, MoneyReason::grant, "first start");
    EXPECT_EQ(ledger.expected(), 10000);
    EXPECT_EQ(store().GetInt("Money"), 10000);
}

TEST_F(MoneyLedgerTest, PricesAndGrantsAccountForWhatIsOwned) {
    MoneyLedger& ledger = Open(50000);
    Money::ChangeBalance(12000, MoneyReason::price, "car3Buy");
    Money::ChangeBalance(400, MoneyReason::price, "car1power");
    Money::ChangeBalance(800, MoneyReason::price, "car1power");
    Money::ChangeBalance(-700, MoneyReason::prize, "car4Buy");  // a payout named like a car buys nothing
    GrantOwnership("car2Buy", "promotion gift");
    // Ownership is explained by a price entry or a grant under that key; a prize entry is not
    // enough.
    EXPECT_TRUE(ledger.Accounts("car3Buy"));
    EXPECT_TRUE(ledger.Accounts("car2Buy"));
    EXPECT_FALSE(ledger.Accounts("car4Buy"));
    EXPECT_FALSE(ledger.Accounts("car5Buy"));
    EXPECT_EQ(ledger.Purchases("car1power"), 2);
    EXPECT_EQ(ledger.Purchases("car2Buy"), 0) << "a gift is not a purchase";
    // The result is 37500; the gift of car2Buy has no part in the sum.
    EXPECT_EQ(ledger.expected(), 50000 - 12000 - 400 - 800 + 700);
}

TEST_F(MoneyLedgerTest, ALedgerKeepsOnlyTheStoreItWasOpenedOn) {
    Open(1000);
    std::string error;
    auto other = SaveStore::Open(dir_ / "other", &error);
    ASSERT_TRUE(other) << error;
    EXPECT_EQ(MoneyLedger::For(*other), nullptr);
    // Current goes by the current store, so with another one in place there is no ledger and the
    // changes below are only stored.
    SaveStore::SetCurrent(other.get());
    EXPECT_EQ(MoneyLedger::Current(), nullptr);
    Money::ChangeBalance(100, MoneyReason::price, "elsewhere");  // stored, not recorded
    GrantOwnership("car2Buy", "elsewhere");
    // Put back before "other" is freed at the end of the test. The ledger stayed open meanwhile
    // and is found again, still without entries.
    SaveStore::SetCurrent(&store());
    EXPECT_TRUE(MoneyLedger::Current()->entries().empty());
    EXPECT_EQ(other->GetInt("Money"), -100);
}

#ifndef NDEBUG
// Built only without NDEBUG, where the check is active.
TEST_F(MoneyLedgerTest, AWriteAroundTheLedgerIsCaughtAtTheNextChange) {
    Open(1000);
    Money::ChangeBalance(100, MoneyReason::price, "car2Buy");
    store().SetInt("Money", 5000);  // as a bypassing caller would
    // The ledger expects 900 and finds 5000. EXPECT_DEATH runs the statement in a child process,
    // so this one goes on.
    EXPECT_DEATH(Money::ChangeBalance(100, MoneyReason::price, "car3Buy"), "written around Money::ChangeBalance");
}
#endif

}  // namespace
