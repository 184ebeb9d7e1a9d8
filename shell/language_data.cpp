/*
 * Turns the JSON text of one language into a LanguageData record and finds a record's field from
 * its key. The key list macro is expanded here into two tables, one pairing names with pointers to
 * members and one of names alone, so lookup and parsing follow the record with no second list to
 * maintain. Parsing goes through a syntax check, a scan for repeated keys, a check of each entry
 * and a check for absent keys, and the caller's record is assigned only after the last.
 */
#include "shell/language_data.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <set>
#include <optional>

#include "platform/core/json_read.h"

namespace tt {
namespace {

struct KeyField {
    std::string_view key;
    std::string LanguageData::*field;
};

// The # operator makes the key from the field's own name, so renaming a field also changes the key
// that language files must use.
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
    // lower_bound gives the first key not less than the wanted one, which may be a mere neighbour:
    // "powerg" lands on "powergarage". The equality test below turns that into null.
    auto it = std::lower_bound(v.begin(), v.end(), key, [](const KeyField& f, std::string_view k) { return f.key < k; });
    return (it != v.end() && it->key == key) ? it->field : nullptr;
}

// Characters, not bytes: the limits hold for every script alike.
std::size_t CharCount(std::string_view utf8) {
    std::size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so "Português" gives 9
    // from its 10 bytes.
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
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

namespace {

// The first key given twice at the top of the document, or empty. The parser
// keeps the last of two equal keys; a copied line with another text would then
// be lost without a word. Only called on text already checked as sound JSON.
std::string FirstDuplicateKey(std::string_view text) {
    std::string duplicate;
    std::set<std::string> seen;
    auto onEvent = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& value) {
        // Keys of the outermost object arrive at depth 1. Deeper keys are passed over, since a
        // nested object is refused later for not being a text.
        if (event == nlohmann::json::parse_event_t::key && depth == 1 && value.is_string()) {
            const auto& k = value.get_ref<const std::string&>();
            if (!seen.insert(k).second && duplicate.empty()) duplicate = k;
        }
        return true;
    };
    // The last argument turns parse exceptions off; the callback's record of keys is the only
    // result wanted.
    nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), onEvent, false);
    (void)parsed;
    return duplicate;
}

}  // namespace

std::string ParseLanguageText(std::string_view text, std::string_view name, LanguageData& out) {
    const std::string file(name);
    std::string error;
    std::optional<json_read::Json> doc = json_read::Parse(text, file, &error);
    if (!doc) return error;
    if (!doc->is_object()) return file + ": expected an object of texts by key";
    std::string duplicate = FirstDuplicateKey(text);
    if (!duplicate.empty()) return file + ": key " + Quoted(duplicate) + " appears twice";

    // Filled apart from `out`, so a return from the checks below leaves the caller's record
    // untouched.
    LanguageData data;
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        std::string* slot = data.Find(it.key());
        if (!slot) return file + ": unknown key " + Quoted(it.key());
        if (!it.value().is_string()) return file + ": key " + Quoted(it.key()) + " must be a text";
        *slot = it.value().get<std::string>();
        if (slot->empty()) return file + ": key " + Quoted(it.key()) + " has an empty text";
        // The field's address tells whether this is the currency prefix, which has the much
        // shorter limit.
        const bool money = slot == &data.codemoney;
        const std::size_t limit = money ? kMaxMoneyCodeChars : kMaxTextChars;
        if (std::size_t n = CharCount(*slot); n > limit)
            return file + ": key " + Quoted(it.key()) + " has a text of " + std::to_string(n) +
                   " characters, more than the " + std::to_string(limit) + " " +
                   (money ? "a currency prefix may have" : "a text may have");
    }
    // Unknown keys were refused above, so once this loop passes the file holds exactly the known
    // keys.
    for (std::string_view key : kKeys)
        if (!doc->contains(key)) return file + ": missing key " + Quoted(key);
    out = std::move(data);
    return {};
}

std::string LoadLanguageFile(const std::filesystem::path& file, LanguageData& out) {
    std::string error;
    std::optional<std::string> text = json_read::ReadText(file, file.string(), &error);
    if (!text) return error;
    return ParseLanguageText(*text, file.string(), out);
}

}  // namespace tt
