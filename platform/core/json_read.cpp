/*
 * Turns JSON text into a document and reads typed values out of it, reporting failure in two ways.
 * Reading and parsing return nullopt and fill an error string, while reads on an entry throw a
 * Failure that Guard turns back into a string and false. Parsing goes over the text twice, first
 * to check it and then to build it. Keyed reads look the field up, check its type and then its
 * range. Entries refer to their JSON value without copying it, so the document must outlive them.
 */
#include "platform/core/json_read.h"

#include "platform/core/file_read.h"

#include <cmath>
#include <new>
#include <sstream>

namespace tt::json_read {

namespace {

constexpr std::size_t kMaxReasonChars = 240;

// A first pass that only counts nesting and catches what the library would
// throw for (syntax, 1e400), so the document is built only when it is sound
// and no recursion ever goes deeper than kMaxDepth.
struct Checker : nlohmann::json_sax<Json> {
    int depth = 0;
    std::string problem;

    // The level is counted before it is compared, so 64 open levels pass and the 65th fails.
    // Returning false makes sax_parse stop and return false, with problem already set for Parse to
    // report.
    bool Enter() {
        if (++depth <= kMaxDepth) return true;
        problem = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return --depth, true; }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return --depth, true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 3: …" → the part after the tag.
        std::size_t tag = what.find("] ");
        // Skips the bracket and the space after it; a message without a tag is kept whole.
        std::string reason = tag == std::string::npos ? what : what.substr(tag + 2);
        // The library quotes the whole token it choked on: a long run of junk
        // would make a message of kilobytes. A line is enough to find it.
        if (reason.size() > kMaxReasonChars) reason = reason.substr(0, kMaxReasonChars) + "…";
        problem = reason + " (byte " + std::to_string(position) + ")";
        return false;
    }
};

std::string Quoted(const char* key) { return std::string("\"") + key + "\""; }

// Default stream formatting keeps six significant digits, so a float limit of 0.1 that was widened
// to double prints as 0.1 and not with its rounding tail.
std::string Shown(double d) {
    std::ostringstream s;
    s << d;
    return s.str();
}

}  // namespace

std::optional<long long> WholeNumber(const Json& value, long long min, long long max) {
    // The library stores a non-negative literal as unsigned, and is_number_integer() is true of
    // those too. This case has to come first, because reading 2^64-1 as a long long would give -1.
    if (value.is_number_unsigned()) {
        auto u = value.get<unsigned long long>();
        // A negative max is ruled out before the cast, which would turn -1 into 2^64-1 and let
        // every value through. After this line u fits a long long.
        if (max < 0 || u > static_cast<unsigned long long>(max)) return std::nullopt;
        auto n = static_cast<long long>(u);
        return n < min ? std::nullopt : std::optional<long long>(n);
    }
    // Floating-point values stop here, so 3.0 is refused although it has no fraction.
    if (!value.is_number_integer()) return std::nullopt;
    long long n = value.get<long long>();
    if (n < min || n > max) return std::nullopt;
    return n;
}

std::optional<Json> Parse(std::string_view text, const std::string& name, std::string* error) {
    Checker checker;
    if (!Json::sax_parse(text.begin(), text.end(), &checker)) {
        *error = name + ": not valid JSON: " + checker.problem;
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {  // out of memory; the checker took the rest
        *error = name + ": " + e.what();
        return std::nullopt;
    }
}

std::optional<std::string> ReadText(const std::filesystem::path& path, const std::string& name, std::string* error) {
    return ReadSmallFile(path, name, kMaxBytes, error);
}

std::optional<Json> ReadFile(const std::filesystem::path& path, const std::string& name, std::string* error) {
    std::optional<std::string> text = ReadText(path, name, error);
    if (!text) return std::nullopt;
    return Parse(*text, name, error);
}

// The order of the handlers matters: Failure and bad_alloc both derive from std::exception, so the
// general handler must come last or it would take them and change their messages. Whatever read
// stored before it threw stays as it is, and error is left alone on success.
bool Guard(std::string* error, const std::function<void()>& read) {
    try {
        read();
        return true;
    } catch (const Failure& f) {
        *error = f.what();
    } catch (const std::bad_alloc&) {
        *error = "out of memory while reading";
    } catch (const std::exception& e) {
        *error = std::string("could not be read: ") + e.what();
    }
    return false;
}

Entry::Entry(const Json& value, std::string file, std::string entry)
    : value_(value), file_(std::move(file)), entry_(std::move(entry)) {}

// Joins the parts that exist: file "a.json" and entry "car" give "a.json: car: reason", an empty
// entry gives "a.json: reason". It always throws, so the code after a call to it can rely on the
// check having passed.
void Entry::Fail(const std::string& reason) const {
    throw Failure(file_ + (entry_.empty() ? "" : ": " + entry_) + ": " + reason);
}

bool Entry::Has(const char* key) const { return Find(key) != nullptr; }

// A field set to null still counts as present, so Has() is true for it and the typed read then
// fails instead of using the fallback. Asking for a key in something other than an object throws,
// even through Has().
const Json* Entry::Find(const char* key) const {
    if (!value_.is_object()) Fail("is not an object");
    auto it = value_.find(key);
    return it == value_.end() ? nullptr : &*it;
}

const Json& Entry::Field(const char* key) const {
    const Json* v = Find(key);
    if (!v) Fail("missing " + Quoted(key));
    return *v;
}

long long Entry::Int64(const char* key, long long min, long long max) const {
    const Json& v = Field(key);
    if (auto n = WholeNumber(v, min, max)) return *n;
    // WholeNumber does not say why it refused, so the type is tested again here to choose between
    // "must be a whole number" and "outside" the range.
    if (!v.is_number_integer()) Fail(Quoted(key) + " must be a whole number");
    Fail(Quoted(key) + " is " + v.dump() + ", outside " + std::to_string(min) + " … " + std::to_string(max));
}

int Entry::Int(const char* key, int min, int max) const { return static_cast<int>(Int64(key, min, max)); }
// The fallback covers only an absent field: a value of the wrong type or out of range still
// throws. The fallback itself is not checked against min and max.
int Entry::Int(const char* key, int min, int max, int fallback) const {
    return Has(key) ? Int(key, min, max) : fallback;
}

double Entry::Number(const char* key, double min, double max) const {
    const Json& v = Field(key);
    if (!v.is_number()) Fail(Quoted(key) + " must be a number");
    double d = v.get<double>();
    // The negated form also refuses NaN, for which both comparisons are false.
    if (!(d >= min && d <= max)) Fail(Quoted(key) + " is " + Shown(d) + ", outside " + Shown(min) + " … " + Shown(max));
    return d;
}
double Entry::Number(const char* key, double min, double max, double fallback) const {
    return Has(key) ? Number(key, min, max) : fallback;
}
// The range is checked in double before narrowing. Both limits are floats, so rounding to the
// nearest float cannot carry the result past them.
float Entry::Float(const char* key, float min, float max) const { return static_cast<float>(Number(key, min, max)); }
float Entry::Float(const char* key, float min, float max, float fallback) const {
    return Has(key) ? Float(key, min, max) : fallback;
}

bool Entry::Bool(const char* key) const {
    const Json& v = Field(key);
    if (!v.is_boolean()) Fail(Quoted(key) + " must be true or false");
    return v.get<bool>();
}
bool Entry::Bool(const char* key, bool fallback) const { return Has(key) ? Bool(key) : fallback; }

std::string Entry::Text(const char* key, bool allowEmpty) const {
    const Json& v = Field(key);
    if (!v.is_string()) Fail(Quoted(key) + " must be a text");
    const std::string& s = v.get_ref<const std::string&>();
    if (!allowEmpty && s.empty()) Fail(Quoted(key) + " is empty");
    return s;
}
std::string Entry::Text(const char* key, bool allowEmpty, const std::string& fallback) const {
    return Has(key) ? Text(key, allowEmpty) : fallback;
}

Entry Entry::Object(const char* key) const {
    const Json& v = Field(key);
    // The sub-entry is made before the type check so that the failure names the full path, such as
    // "car.engine", and not just the parent.
    Entry sub = Sub(v, entry_.empty() ? key : entry_ + "." + key);
    if (!v.is_object()) sub.Fail("must be an object");
    return sub;
}

std::vector<Entry> Entry::List(const char* key, std::size_t maxItems, const std::string& itemName) const {
    const Json& v = Field(key);
    Entry list = Sub(v, entry_.empty() ? key : entry_ + "." + key);
    if (!v.is_array()) list.Fail("must be a list");
    // The items refer to values inside the document and copy the file name, so they do not depend
    // on the local list.
    return list.Items(maxItems, itemName);
}

std::vector<Entry> Entry::Items(std::size_t maxItems, const std::string& itemName) const {
    if (!value_.is_array()) Fail("must be a list");
    // Checked before the reserve, so a list over the limit costs no allocation for its entries.
    if (value_.size() > maxItems)
        Fail("has " + std::to_string(value_.size()) + " items, more than the " + std::to_string(maxItems) + " allowed");
    std::vector<Entry> out;
    out.reserve(value_.size());
    // Without itemName the first item of "car.rims" is "car.rims[0]"; with itemName "rim" it is
    // "rim 1".
    for (std::size_t i = 0; i < value_.size(); ++i)
        out.push_back(Sub(value_[i], itemName.empty() ? entry_ + "[" + std::to_string(i) + "]"
                                                      : itemName + " " + std::to_string(i + 1)));
    return out;
}

int Entry::AsInt(int min, int max) const {
    // min and max are ints, so a number that passes fits the cast; 4294967297 is refused, not cut
    // down to 1.
    if (auto n = WholeNumber(value_, min, max)) return static_cast<int>(*n);
    Fail(value_.is_number_integer() ? value_.dump() + " is outside " + std::to_string(min) + " … " + std::to_string(max)
                                    : "must be a whole number");
}

float Entry::AsFloat(float min, float max) const {
    if (!value_.is_number()) Fail("must be a number");
    double d = value_.get<double>();
    if (!(d >= min && d <= max)) Fail(Shown(d) + " is outside " + Shown(min) + " … " + Shown(max));
    return static_cast<float>(d);
}

std::string Entry::AsText(bool allowEmpty) const {
    if (!value_.is_string()) Fail("must be a text");
    const std::string& s = value_.get_ref<const std::string&>();
    if (!allowEmpty && s.empty()) Fail("is empty");
    return s;
}

}  // namespace tt::json_read
