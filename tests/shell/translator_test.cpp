/*
 * Checks how a Translator picks its language, looks up texts and manages the shared
 * Translator::instance pointer. A new Translator reads "Language" from the store; after that
 * ChangeLanguage alone switches it and leaves storing to the caller. One Translator at a time
 * holds the instance, so tests that make several must let frames run for the old one to go.
 */
#include "shell/translator.h"

#include "shell_fixture.h"

using namespace tt;
using tt::testing::ShellTest;

namespace {

using TranslatorTest = ShellTest;

Translator& AddNamed(Engine& e, const char* name) { return e.CreateObject(name).AddComponent<Translator>(); }

TEST_F(TranslatorTest, StartsInTheStoredLanguage) {
    struct Case {
        int stored;
        const char* code;
        const char* buy;
    };
    // Stored values outside 0 to 2, here -1 and 7, fall back to language 0.
    const Case cases[] = {{0, "$", "Buy"}, {1, "R$", "Comprar"}, {2, "€", "Comprar"}, {-1, "$", "Buy"}, {7, "$", "Buy"}};
    for (const Case& c : cases) {
        store().SetInt("Language", c.stored);
        GameObject& o = engine().CreateObject("Translator");
        Translator& t = o.AddComponent<Translator>();
        EXPECT_EQ(Translator::instance, &t);
        EXPECT_EQ(t.codeMoney, c.code) << c.stored;
        EXPECT_EQ(t.Translate("buy"), c.buy) << c.stored;
        Destroy(&o);
        // The frame completes the destruction. Without it the next round's Translator would find
        // the instance taken and count as a second one.
        engine().Frame(0);
        EXPECT_EQ(Translator::instance, nullptr);
    }
}

TEST_F(TranslatorTest, ChangeLanguageSwitchesTextsAndPrefixButStoresNothing) {
    Translator& t = AddNamed(engine(), "Translator");
    // The fresh store has no "Language" entry, so the start is language 0.
    EXPECT_EQ(t.Translate("nomoneyinfo"), "Not enough cash!");
    t.ChangeLanguage(1);
    EXPECT_EQ(t.codeMoney, "R$");
    EXPECT_EQ(t.Translate("nomoneyinfo"), "Dinheiro insuficiente!");
    EXPECT_EQ(t.Translate("Driftinfo"), GameLanguages().texts[1].Driftinfo);
    EXPECT_FALSE(store().HasKey("Language"));
    t.ChangeLanguage(3);  // refused: the language stays
    EXPECT_EQ(t.codeMoney, "R$");
    EXPECT_EQ(t.currentIndex(), 1);
}

TEST_F(TranslatorTest, UnknownKeyComesBackAsItself) {
    Translator& t = AddNamed(engine(), "Translator");
    EXPECT_EQ(t.Translate("NoSuchKey"), "NoSuchKey");
    EXPECT_EQ(t.Translate("Buy"), "Buy");  // keys are case-sensitive: "buy" is the key
    EXPECT_EQ(t.Translate("go"), "GO!");
}

TEST_F(TranslatorTest, SecondTranslatorInASceneRemovesItsOwnObject) {
    Translator& first = AddNamed(engine(), "First");
    AddNamed(engine(), "Second");
    EXPECT_EQ(Translator::instance, &first);
    // The surplus object is gone once a frame has run, and the first Translator keeps the instance
    // throughout.
    engine().Frame(0.02f);
    EXPECT_EQ(engine().Find("Second"), nullptr);
    ASSERT_NE(engine().Find("First"), nullptr);
    EXPECT_EQ(Translator::instance, &first);
    EXPECT_EQ(Translator::instance->Translate("play"), "Play");
}

TEST_F(TranslatorTest, EachSceneHasItsOwnTranslatorInTheStoredLanguage) {
    SceneRegistry::Register("TranslatorSceneA", [](Scene& s) { s.CreateObject("TA").AddComponent<Translator>(); });
    SceneRegistry::Register("TranslatorSceneB", [](Scene& s) { s.CreateObject("TB").AddComponent<Translator>(); });
    engine().LoadSceneNow("TranslatorSceneA");
    ASSERT_NE(Translator::instance, nullptr);
    EXPECT_EQ(&Translator::instance->gameObject(), engine().Find("TA"));
    // The menu changes the language and stores it; the next scene starts in it.
    Translator::instance->ChangeLanguage(2);
    // Stored by hand because ChangeLanguage does not write it; scene B would otherwise start in
    // language 0.
    store().SetInt("Language", 2);
    engine().LoadScene("TranslatorSceneB");
    // LoadScene, unlike LoadSceneNow above, needs frames to run before the new scene's objects can
    // be looked up.
    engine().Frame(0.02f);
    engine().Frame(0.02f);
    ASSERT_NE(Translator::instance, nullptr);
    EXPECT_EQ(&Translator::instance->gameObject(), engine().Find("TB"));
    EXPECT_EQ(Translator::instance->codeMoney, "€");
    EXPECT_EQ(Translator::instance->Translate("play"), "Jugar");
}

}  // namespace
