// The scene's text lookup. Every scene that shows text carries one translator;
// the first one created in a scene takes the static slot, a second one removes
// its own object. The language is the stored "Language" number, read when the
// translator is created; the main menu changes it with ChangeLanguage.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "shell/language_data.h"

namespace tt {

class Translator : public Component {
public:
    static Translator* instance;  // the live translator, or null

    // The languages on offer; index = stored "Language". Left empty, the
    // languages loaded at start are used.
    std::vector<LanguageData> languages;
    LanguageData currentLangData;
    std::string codeMoney;  // the current language's "codemoney"

    void Awake() override;
    void OnDestroy() override;

    // The current language's text of a key. A key that names no text comes
    // back unchanged (and is logged once), so a slip shows on screen instead
    // of an empty label.
    std::string Translate(std::string_view key) const;
    // The live translator's text of a key, or the key itself when the scene
    // has no translator (yet).
    static std::string Text(const std::string& key) { return instance ? instance->Translate(key) : key; }
    // The same, and while a scene is still being built (before its translator
    // wakes) the text in the stored language, for signs and panels made then.
    static std::string TextInStoredLanguage(const std::string& key);
    // Switches the language; stores nothing and refreshes no label (the menu
    // stores "Language" and re-applies its texts). An index outside the list
    // is refused with a log line.
    void ChangeLanguage(int index);

    int currentIndex() const { return current_; }

private:
    int current_ = -1;
};

}  // namespace tt
