/*
 * Checks the shop's price line and its notices in a headless engine, with frames stepped by hand.
 * ShowPrice writes the label and remembers the amount in currentPrice; CheckMoney and ChangeMoney
 * then work from that remembered amount and the "Money" entry of the store. So a test sets a
 * balance, shows a price, and only then checks or charges. Notices share one text field, and their
 * time is measured by running frames.
 */
#include "shell/price.h"

#include "platform/audio/audio_source.h"
#include "platform/ui/text.h"
#include "shell/sound_manager.h"
#include "shell_fixture.h"

using namespace tt;
using tt::testing::ShellTest;

namespace {

class PriceTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        AddTranslator();
        GameObject& line = engine().CreateObject("PriceLine");
        priceText = &line.AddComponent<Text>();
        GameObject& notice = engine().CreateObject("Notice", &line);
        infoText = &notice.AddComponent<Text>();
        sounds = &engine().CreateObject("Sounds").AddComponent<SoundManager>();
        price = &line.AddComponent<Price>();
        price->showPrice = priceText;
        price->showInfo = infoText;
        price->soundManager = sounds;
        // A frame of zero length lets the scene settle without using up any game time.
        engine().Frame(0);
    }
    Price* price = nullptr;
    Text* priceText = nullptr;
    Text* infoText = nullptr;
    SoundManager* sounds = nullptr;
};

TEST_F(PriceTest, ShowPriceWritesTheLineAndZeroOrLessClearsIt) {
    EXPECT_EQ(Price::instance, price);
    price->ShowPrice(120);
    EXPECT_EQ(priceText->text, "-$120");
    EXPECT_EQ(price->currentPrice, 120);
    // 120 is shown again before each value, so an empty label must come from this round's call and
    // not from the one before.
    for (int p : {0, -30}) {
        price->ShowPrice(120);
        price->ShowPrice(p);
        EXPECT_EQ(priceText->text, "") << p;
        EXPECT_EQ(price->currentPrice, p);
    }
    price->ShowPrice(75);
    price->ResetPrice();
    EXPECT_EQ(priceText->text, "");
    EXPECT_EQ(price->currentPrice, 75);  // still charged by ChangeMoney
}

TEST_F(PriceTest, CheckMoneyComparesTheRememberedPrice) {
    struct Case {
        int price, balance;
        bool passes;
    };
    // Equality passes and one less fails: 500 against 500, then 499. The -30 rows show that a
    // price which clears the label is still compared.
    const Case cases[] = {{0, 0, true}, {-30, -30, true}, {-30, -31, false}, {500, 500, true}, {500, 499, false}};
    for (const Case& c : cases) {
        store().SetInt("Money", c.balance);
        price->ShowPrice(c.price);
        // The -30 against -31 row leaves its refusal in the field; without clearing it, the
        // passing row after it would fail.
        infoText->text.clear();
        EXPECT_EQ(price->CheckMoney(), c.passes) << c.price << " / " << c.balance;
        EXPECT_EQ(store().GetInt("Money"), c.balance);  // checking never charges
        EXPECT_EQ(infoText->text, c.passes ? "" : "Not enough cash!");
        if (!c.passes) {
            EXPECT_EQ(infoText->color, price->badColor);
        }
    }
}

TEST_F(PriceTest, BalanceEqualToThePricePassesBothChecksAndChargesToZero) {
    store().SetInt("Money", 800);
    price->ShowPrice(800);
    EXPECT_TRUE(Money::CheckBalance(800));
    EXPECT_TRUE(price->CheckMoney());
    price->ChangeMoney("car1spoiler1");
    EXPECT_EQ(store().GetInt("Money"), 0);
    EXPECT_EQ(sounds->source->oneShotsPlaying(), 1);
    // Asserted, because the next line reads the first entry.
    ASSERT_EQ(audio().playLog().size(), 1u);
    EXPECT_EQ(audio().playLog()[0].clip, "Cash");
}

TEST_F(PriceTest, NoticeLastsFiveSecondsOfGameTime) {
    price->ShowInfo("Upgraded!", true);
    EXPECT_EQ(infoText->text, "Upgraded!");
    EXPECT_EQ(infoText->color, price->goodColor);
    Run(4.8f);
    EXPECT_EQ(infoText->text, "Upgraded!");
    // Paused: game time stands still and the notice stays.
    engine().SetTimeScale(0);
    Run(3);
    EXPECT_EQ(infoText->text, "Upgraded!");
    engine().SetTimeScale(1);
    // 4.8 + 0.4 = 5.2 seconds of game time; the 3 paused seconds do not count.
    Run(0.4f);
    EXPECT_EQ(infoText->text, "");
}

TEST_F(PriceTest, SecondNoticeReplacesTheFirstAndGetsItsFullTime) {
    price->ShowInfo("first", true);
    Run(3);
    price->ShowInfo("second", false);
    EXPECT_EQ(infoText->text, "second");
    EXPECT_EQ(infoText->color, price->badColor);
    Run(2.5f);  // the first notice's time is up; the second stays
    EXPECT_EQ(infoText->text, "second");
    // The second notice is now 2.5 + 2.3 = 4.8 seconds old, and the last 0.4 takes it past five.
    Run(2.3f);
    EXPECT_EQ(infoText->text, "second");
    Run(0.4f);
    EXPECT_EQ(infoText->text, "");
}

TEST_F(PriceTest, NoticeCutOffByHidingTheLineIsGoneWhenItComesBack) {
    price->ShowInfo("Installed!", true);
    price->gameObject().SetActive(false);
    Run(6);
    price->gameObject().SetActive(true);
    EXPECT_EQ(infoText->text, "");
}

TEST_F(PriceTest, ChargeWorksWithoutABalanceLabelAndLeavesNoStaleSlot) {
    store().SetInt("Money", 100);
    price->ShowPrice(250);
    price->ChangeMoney("car1spoiler1");  // unchecked: may go negative
    EXPECT_EQ(store().GetInt("Money"), -150);
    Destroy(&price->gameObject());
    // The destroyed object is gone after this frame, and the slot must be empty while the engine
    // still lives.
    engine().Frame(0);
    EXPECT_EQ(Price::instance, nullptr);
}

}  // namespace
