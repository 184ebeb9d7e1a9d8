#include "shell/language_data.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace tt {
namespace {

struct KeyField {
    std::string_view key;
    std::string LanguageData::*field;
};

#define TT_LANGUAGE_ENTRY(name) KeyField{#name, &LanguageData::name},
constexpr std::array kFields{TT_LANGUAGE_KEYS(TT_LANGUAGE_ENTRY)};
#undef TT_LANGUAGE_ENTRY

#define TT_LANGUAGE_NAME(name) std::string_view{#name},
constexpr std::array kKeys{TT_LANGUAGE_KEYS(TT_LANGUAGE_NAME)};
#undef TT_LANGUAGE_NAME

// Sorted once, so a lookup is a binary search rather than a walk of every key.
const std::vector<KeyField>& SortedFields() {
    static const std::vector<KeyField> sorted = [] {
        std::vector<KeyField> v(kFields.begin(), kFields.end());
        std::sort(v.begin(), v.end(), [](const KeyField& a, const KeyField& b) { return a.key < b.key; });
        return v;
    }();
    return sorted;
}

std::string LanguageData::*FieldOf(std::string_view key) {
    const auto& v = SortedFields();
    auto it = std::lower_bound(v.begin(), v.end(), key, [](const KeyField& f, std::string_view k) { return f.key < k; });
    return (it != v.end() && it->key == key) ? it->field : nullptr;
}

std::string Quoted(std::string_view s) {
    std::string q(1, '"');
    q.append(s);
    q.push_back('"');
    return q;
}

}  // namespace

const std::string* LanguageData::Find(std::string_view key) const {
    auto field = FieldOf(key);
    return field ? &(this->*field) : nullptr;
}

std::string* LanguageData::Find(std::string_view key) {
    auto field = FieldOf(key);
    return field ? &(this->*field) : nullptr;
}

std::span<const std::string_view> LanguageKeys() { return kKeys; }

std::string ParseLanguageText(std::string_view text, std::string_view name, LanguageData& out) {
    const std::string file(name);
    // The parser keeps the last of two equal keys; a copied line with another
    // text would then be lost without a word, so duplicates are caught here.
    std::string duplicate;
    std::set<std::string> seen;
    auto onEvent = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        if (event == nlohmann::json::parse_event_t::key && depth == 1 && parsed.is_string()) {
            const auto& k = parsed.get_ref<const std::string&>();
            if (!seen.insert(k).second && duplicate.empty()) duplicate = k;
        }
        return true;
    };
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text.begin(), text.end(), onEvent);
    } catch (const nlohmann::json::parse_error& e) {
        return file + ": not valid JSON (" + e.what() + ")";
    }
    if (!doc.is_object()) return file + ": expected an object of texts by key";
    if (!duplicate.empty()) return file + ": key " + Quoted(duplicate) + " appears twice";

    LanguageData data;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        std::string* slot = data.Find(it.key());
        if (!slot) return file + ": unknown key " + Quoted(it.key());
        if (!it.value().is_string()) return file + ": key " + Quoted(it.key()) + " must be a text";
        *slot = it.value().get<std::string>();
        if (slot->empty()) return file + ": key " + Quoted(it.key()) + " has an empty text";
    }
    for (std::string_view key : kKeys)
        if (!doc.contains(key)) return file + ": missing key " + Quoted(key);
    out = std::move(data);
    return {};
}

std::string LoadLanguageFile(const std::filesystem::path& file, LanguageData& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return file.string() + ": cannot be read";
    std::ostringstream text;
    text << in.rdbuf();
    return ParseLanguageText(text.str(), file.string(), out);
}

}  // namespace tt
