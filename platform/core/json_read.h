// One way to read authored JSON (content files, save exports) so that no file
// can stop the program with an exception or a crash: every failure becomes
// "file: entry: reason". Numbers are range-checked as they are read, nesting
// and size are bounded, and a path that is a folder or a device is refused.
//
//   std::string error;
//   auto doc = json_read::ReadFile(path, "packs/car3.json", &error);
//   if (!doc) return Fail(error);
//   bool ok = json_read::Guard(&error, [&] {
//       json_read::Entry car(*doc, "packs/car3.json", "car");
//       int price = car.Int("price", 0, 10'000'000);
//       for (const json_read::Entry& rim : car.List("rims", 1000)) rim.Text("name");
//   });
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tt::json_read {

using Json = nlohmann::json;

constexpr std::size_t kMaxBytes = 64u << 20;  // no authored file comes near
constexpr int kMaxDepth = 64;                  // nor nests deeper

// A failure with its whole message ("file: entry: reason").
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses `text`; nullopt with `error` ("name: reason, line L column C") for
// invalid JSON, a number out of range (1e400), or nesting deeper than kMaxDepth.
std::optional<Json> Parse(std::string_view text, const std::string& name, std::string* error);
// The text of a regular file of at most kMaxBytes, for readers that look at
// more than the parsed document (keys given twice); nullopt with `error`.
std::optional<std::string> ReadText(const std::filesystem::path& path, const std::string& name, std::string* error);
// Reads a regular file of at most kMaxBytes and parses it.
std::optional<Json> ReadFile(const std::filesystem::path& path, const std::string& name, std::string* error);

// Runs `read`; a Failure, a library exception or running out of memory in it
// becomes `error` and false.
bool Guard(std::string* error, const std::function<void()>& read);

// One entry of a file (the document itself, an object in a list …) and the
// typed reads from it. Every read that fails throws a Failure naming the
// file, the entry and the field.
class Entry {
public:
    Entry(const Json& value, std::string file, std::string entry);

    const Json& json() const { return value_; }
    const std::string& file() const { return file_; }
    const std::string& name() const { return entry_; }
    bool Has(const char* key) const;

    int Int(const char* key, int min, int max) const;
    int Int(const char* key, int min, int max, int fallback) const;  // when absent
    long long Int64(const char* key, long long min, long long max) const;
    double Number(const char* key, double min, double max) const;
    double Number(const char* key, double min, double max, double fallback) const;
    float Float(const char* key, float min, float max) const;
    float Float(const char* key, float min, float max, float fallback) const;
    bool Bool(const char* key) const;
    bool Bool(const char* key, bool fallback) const;
    std::string Text(const char* key, bool allowEmpty = false) const;
    std::string Text(const char* key, bool allowEmpty, const std::string& fallback) const;

    // An object field as an entry of its own, named "entry.key".
    Entry Object(const char* key) const;
    // A list of at most `maxItems`; each item is an entry named "entry.key[i]"
    // (or `itemName` + " " + (i + 1) when given, as authors count).
    std::vector<Entry> List(const char* key, std::size_t maxItems, const std::string& itemName = "") const;
    // The same for this entry when it is itself a list.
    std::vector<Entry> Items(std::size_t maxItems, const std::string& itemName = "") const;
    // This entry read as a value, for lists of plain numbers and texts.
    int AsInt(int min, int max) const;
    float AsFloat(float min, float max) const;
    std::string AsText(bool allowEmpty = false) const;

    [[noreturn]] void Fail(const std::string& reason) const;

private:
    const Json& Field(const char* key) const;
    const Json* Find(const char* key) const;
    Entry Sub(const Json& value, std::string name) const { return Entry(value, file_, std::move(name)); }

    const Json& value_;
    std::string file_, entry_;
};

// A whole-number value checked against [min, max] without wrapping (4294967297
// is not 1, 2^64-1 is not -1); nullopt when it is not a whole number in range.
std::optional<long long> WholeNumber(const Json& value, long long min, long long max);

}  // namespace tt::json_read
