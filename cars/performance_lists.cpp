/*
 * Turns a model's saved level numbers into the values its car drives with. StoredPerformance walks
 * kPerformanceTable and asks StoredLevelValue for each list that has levels; that one indexes the
 * list with the level StoredLevel has checked. Nothing is cached here, so a later call sees a
 * changed save.
 */
#include "cars/performance_lists.h"

#include <cassert>

#include "platform/core/log.h"
#include "platform/store/save_store.h"
#include "cars/car_keys.h"

namespace tt {

const PerformanceList* FindPerformanceList(std::string_view name) {
    for (const PerformanceList& list : kPerformanceTable)
        if (name == list.name) return &list;
    return nullptr;
}

int StoredLevel(const std::string& N, const PackParts& p, const PerformanceList& list) {
    const std::string key = keys::Level(N, list.name);
    auto stored = SaveStore::Current().Get(key);
    if (!stored) return 0;
    const size_t count = list.Levels(p).size();
    if (stored->type != StoredType::Int) {
        Log::Warn(N + ": stored " + list.name + " level (\"" + key + "\") is not a whole number; using the stock level");
        return 0;
    }
    const int level = stored->i;
    // Levels run from 0 to count - 1: of 4 levels, 3 passes and 4 reads as 0. An empty list also
    // gives 0, so callers must check for levels before indexing.
    if (level < 0 || level >= static_cast<int>(count)) {
        Log::Warn(N + ": stored " + list.name + " level " + std::to_string(level) + " (\"" + key +
                  "\") is not in its list of " + std::to_string(count) + "; using the stock level");
        return 0;
    }
    return level;
}

float StoredLevelValue(const std::string& N, const PackParts& p, const PerformanceList& list) {
    const std::vector<Performance>& levels = list.Levels(p);
    assert(!levels.empty() && "a model's performance lists have a stock level (the catalogue loader checks it)");
    return levels[static_cast<size_t>(StoredLevel(N, p, list))].Value;
}

CarPerformance StoredPerformance(const std::string& N, const PackParts& p) {
    CarPerformance car;
    // The empty test keeps StoredLevelValue's assert from firing; `list.sets` picks the member to
    // write.
    for (const PerformanceList& list : kPerformanceTable)
        if (!list.Levels(p).empty()) car.*list.sets = StoredLevelValue(N, p, list);
    car.turbo = TurboInstalled(N);
    car.nitrous = NitrousInstalled(N);
    return car;
}

bool TurboInstalled(const std::string& N) { return SaveStore::Current().GetInt(keys::Turbo(N), 0) == 1; }
bool NitrousInstalled(const std::string& N) { return SaveStore::Current().GetInt(keys::Nitrous(N), 0) == 1; }

}  // namespace tt
