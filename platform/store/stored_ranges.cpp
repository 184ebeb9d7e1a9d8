/*
 * Reads one float from a save store, returning the stored number when it passes the caller's range
 * and the caller's stock value otherwise.
 */
#include "platform/store/stored_ranges.h"

#include <sstream>
#include <string>

#include "platform/core/log.h"
#include "platform/store/save_store.h"

namespace tt {
namespace {

std::string Shown(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

float GetFloatIn(const SaveStore& store, std::string_view key, FloatRange range, float stock) {
    auto v = store.Get(key);
    if (!v) return stock;
    // The type is tested before v->f is read; both range ends count as inside, so lo and hi
    // themselves are returned.
    if (v->type == StoredType::Float && range.Holds(v->f)) return v->f;
    std::string held = v->type == StoredType::Float ? Shown(v->f) : "a value of another type";
    Log::Warn("saved game: \"" + std::string(key) + "\" holds " + held + ", outside " + Shown(range.lo) + " … " +
              Shown(range.hi) + "; using the stock value " + Shown(stock));
    return stock;
}

}  // namespace tt
