#include "shell/translator.h"

#include <set>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/store/save_store.h"
#include "shell/game_keys.h"
#include "shell/language_list.h"

namespace tt {

Translator* Translator::instance = nullptr;

namespace {
// A translator whose object is on its way out no longer counts as the live one.
bool IsLive(const Translator* t) { return t && !t->destroyed() && !t->gameObject().destroyed(); }
}  // namespace

std::string Translator::TextInStoredLanguage(const std::string& key) {
    if (instance) return instance->Translate(key);
    const auto& texts = GameLanguages().texts;
    int lang = SaveStore::HasCurrent() ? SaveStore::Current().GetInt(keys::kLanguage, 0) : 0;
    if (lang < 0 || lang >= static_cast<int>(texts.size())) lang = 0;
    if (texts.empty()) return key;
    const std::string* text = texts[static_cast<std::size_t>(lang)].Find(key);
    return text ? *text : key;
}

void Translator::Awake() {
    if (IsLive(instance) && instance != this) {
        Destroy(&gameObject());
        return;
    }
    instance = this;
    if (languages.empty()) languages = GameLanguages().texts;
    if (languages.empty()) {
        Log::Error("Translator: no languages loaded; texts show their keys");
        return;
    }
    int stored = SaveStore::HasCurrent() ? SaveStore::Current().GetInt(keys::kLanguage, 0) : 0;
    // The menu only ever stores an index from the list; a save edited by hand
    // or written by a build with more languages falls back to the first one.
    if (stored < 0 || stored >= static_cast<int>(languages.size())) {
        Log::Warn("Translator: stored language " + std::to_string(stored) + " is not in the list; using language 0");
        stored = 0;
    }
    ChangeLanguage(stored);
}

void Translator::OnDestroy() {
    if (instance == this) instance = nullptr;
}

std::string Translator::Translate(std::string_view key) const {
    if (current_ >= 0)
        if (const std::string* text = currentLangData.Find(key)) return *text;
    static std::set<std::string, std::less<>> reported;
    if (current_ >= 0 && reported.insert(std::string(key)).second)
        Log::Warn("Translator: no text for key \"" + std::string(key) + "\"");
    return std::string(key);
}

void Translator::ChangeLanguage(int index) {
    if (index < 0 || index >= static_cast<int>(languages.size())) {
        Log::Error("Translator: there is no language " + std::to_string(index));
        return;
    }
    current_ = index;
    currentLangData = languages[static_cast<std::size_t>(index)];
    codeMoney = currentLangData.codemoney;
}

}  // namespace tt
