// The random player's invariants: a small fixture that breaks each one must
// be caught, what is paid for or granted must pass, and the player itself
// stops at the first break naming its frame. Its moves are a script that
// parses line by line and is the same for the same seed.
#include "app/monkey_checks.h"

#include <cmath>
#include <limits>

#include "app/monkey.h"
#include "app/monkey_moves.h"
#include "platform/input/input_script.h"
#include "platform/store/money_ledger.h"
#include "platform/ui/text.h"
#include "tests/shell/shell_fixture.h"

using namespace tt;
using tt::testing::ShellTest;

namespace {

class MonkeyChecksTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        store().SetInt("Money", 10000);
        store().SetInt("car1Buy", 1);
        store().SetInt("car1power", 1);
        MoneyLedger::Open(store());
    }
    void TearDown() override {
        MoneyLedger::Close();
        ShellTest::TearDown();
    }
    Money& AddLabel() {
        GameObject& o = engine().CreateObject("MoneyLabel");
        o.AddComponent<Text>();
        Money& m = o.AddComponent<Money>();
        engine().Frame(0);
        return m;
    }
    std::optional<InvariantBreak> CheckAfter(const std::function<void()>& change) {
        InvariantChecks checks(store());
        EXPECT_FALSE(checks.Check(engine())) << "the fixture holds before the change";
        change();
        return checks.Check(engine());
    }
};

TEST_F(MonkeyChecksTest, AFixtureThatBreaksAnInvariantIsCaught) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        const char* invariant;
    };
    const Case cases[] = {
        {"a place that is not a number",
         [&] { engine().CreateObject("Car").transform().localPosition = Vec3(0, nan, 0); }, "place"},
        {"an endless size", [&] { engine().CreateObject("Cone").transform().localScale.x = inf; },
         "place"},
        {"a broken turn",
         [&] { engine().CreateObject("Wheel").transform().localRotation = Quat(nan, 0, 0, 0); },
         "place"},
        {"money written around the ledger", [&] { store().SetInt("Money", 20000); }, "money"},
        {"a car not paid for", [&] { store().SetInt("car3Buy", 1); }, "ownership"},
        {"a house not paid for", [&] { store().SetInt("House2", 1); }, "ownership"},
        {"a part not paid for", [&] { store().SetInt("car1spoiler2", 1); }, "ownership"},
        {"turbo not paid for", [&] { store().SetInt("car2turbo", 1); }, "ownership"},
        {"a level not paid for", [&] { store().SetInt("car1power", 2); }, "ownership"},
        {"a car charged twice",
         [&] {
             Money::ChangeBalance(3000, MoneyReason::price, "car3Buy");
             Money::ChangeBalance(3000, MoneyReason::price, "car3Buy");
             store().SetInt("car3Buy", 1);
         },
         "purchase"},
        {"a part paid for and not given",
         [&] { Money::ChangeBalance(400, MoneyReason::price, "car1spoiler2"); }, "purchase"},
        {"the starter car paid for again",
         [&] { Money::ChangeBalance(1000, MoneyReason::price, "car1Buy"); }, "purchase"},
        {"a level charged and not raised",
         [&] { Money::ChangeBalance(500, MoneyReason::price, "car1power"); }, "purchase"},
        {"a paid car whose money went missing",
         [&] {
             store().SetInt("car3Buy", 1);
             store().SetInt("Money", 7000);
         },
         "money"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        std::optional<InvariantBreak> b = CheckAfter(c.breakIt);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->invariant, c.invariant) << b->detail;
    }
}

TEST_F(MonkeyChecksTest, ALabelShowingAnotherBalanceIsCaught) {
    AddTranslator();
    Money& m = AddLabel();
    std::optional<InvariantBreak> b = CheckAfter([&] { m.showMoney->text = "$99999"; });
    ASSERT_TRUE(b);
    EXPECT_EQ(b->invariant, "shown balance");
    EXPECT_NE(b->detail.find("$99999"), std::string::npos) << b->detail;
}

TEST_F(MonkeyChecksTest, WhatWasPaidForOrGrantedOrOwnedAtTheStartPasses) {
    AddTranslator();
    AddLabel();
    EXPECT_FALSE(CheckAfter([&] {
        Money::ChangeBalance(3000, MoneyReason::price, "car3Buy");
        store().SetInt("car3Buy", 1);
        GrantOwnership("car2Buy", "promotion gift");
        store().SetInt("car2Buy", 1);
        Money::ChangeBalance(500, MoneyReason::price, "car1power");
        store().SetInt("car1power", 2);  // one level over the one owned at the start
        Money::ChangeBalance(-700, MoneyReason::prize, "DragRecord500");
        store().SetInt("car1spoiler", 2);  // a fitted part is not ownership
    }));
}

TEST_F(MonkeyChecksTest, TheFileMustHoldExactlyWhatTheGameReads) {
    std::string error;
    auto file = SaveStore::Open(dir_ / "file", &error);
    ASSERT_TRUE(file) << error;
    struct Case {
        const char* what;
        std::function<void(SaveStore& game, SaveStore& file)> change;
        const char* found;  // empty: no difference
    };
    const Case cases[] = {
        {"the same values", [](SaveStore&, SaveStore&) {}, ""},
        {"another int", [](SaveStore&, SaveStore& f) { f.SetInt("Money", 9000); }, "'Money'"},
        {"another float bit", [](SaveStore& g, SaveStore& f) {
             g.SetFloat("car0Fuel", 0.0f);
             f.SetFloat("car0Fuel", -0.0f);
         }, "'car0Fuel'"},
        {"another type", [](SaveStore&, SaveStore& f) { f.SetFloat("Money", 10000); }, "'Money'"},
        {"missing in the file", [](SaveStore& g, SaveStore&) { g.SetInt("House1", 1); }, "'House1'"},
        {"only in the file", [](SaveStore&, SaveStore& f) { f.SetInt("TempCar", 1); }, "'TempCar'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (SaveStore* s : {&store(), file.get()}) {
            s->DeleteAll();
            s->SetInt("Money", 10000);
            s->SetString("car0Pos", "AAAAgD8AAABAAABAQA==");
        }
        c.change(store(), *file);
        const std::string d = StoresDiffer(store(), *file);
        if (*c.found) EXPECT_NE(d.find(c.found), std::string::npos) << d;
        else EXPECT_EQ(d, "");
    }
    EXPECT_EQ(SavedStateOff(store()), "") << "the test's own store is all on disk";
}

TEST_F(MonkeyChecksTest, ThePlayerStopsAtTheFirstBreakAndNamesItsFrame) {
    Monkey monkey(engine(), store(), MonkeySettings{});
    for (int i = 0; i < 4; ++i) engine().Frame(1 / 60.0f);
    store().SetInt("Money", 1);  // after frames 0 to 3, as if in frame 3
    ::testing::internal::CaptureStderr();
    engine().Frame(1 / 60.0f);  // checked at the start of this one
    EXPECT_TRUE(monkey.broken());
    store().SetInt("House3", 1);  // a later break is not reported over the first
    engine().Frame(1 / 60.0f);
    EXPECT_EQ(monkey.Finish(), Monkey::kBrokenStatus);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("monkey: frame 3: money broken"), std::string::npos) << err;
    EXPECT_EQ(err.find("ownership"), std::string::npos) << err;
}

std::vector<std::string> Moves(std::uint32_t seed, Engine& engine, int frames) {
    MonkeyMoves moves(seed);
    std::vector<std::string> lines;
    for (int f = 0; f < frames; ++f)
        for (const std::string& m : moves.Next(f, engine)) lines.push_back(std::to_string(f) + " " + m);
    return lines;
}

TEST_F(MonkeyChecksTest, MovesAreScriptLinesAndTheSameForTheSameSeed) {
    engine().CreateObject("Ground");
    std::vector<std::string> a = Moves(11, engine(), 3000), b = Moves(11, engine(), 3000), c = Moves(12, engine(), 3000);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    ASSERT_GT(a.size(), 300u) << "about ten moves a second";
    std::string all;
    for (const std::string& line : a) all += line + "\n";
    std::string error;
    std::optional<InputScript> parsed = ParseInputScript(all, "moves", error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->events.size(), a.size());
    // Whatever is held is let go again.
    int down = 0, up = 0;
    for (const ScriptEvent& e : parsed->events) {
        down += e.kind == ScriptEvent::Kind::KeyDown || e.kind == ScriptEvent::Kind::ButtonDown;
        up += e.kind == ScriptEvent::Kind::KeyUp || e.kind == ScriptEvent::Kind::ButtonUp;
    }
    EXPECT_GT(down, 0);
    EXPECT_LE(down - up, 14 + 15) << "at most every held key and button is down at the end";
}

}  // namespace
