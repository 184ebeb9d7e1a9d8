// What the durability writer does at step n of a round, so the test can say
// what must be in the store after the writer was killed.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "platform/store/save_store.h"
#include "tools/save/save_commands.h"
#include "tools/save/save_json.h"

namespace tt::testing::durability {

// Single writes, a purchase (the balance and the bought item in one change),
// a group of kGroupSize keys in one change, and a restore of the whole save
// through the save tool's import.
enum class Kind { Int, Float, Vector, Purchase, Group, Import };

constexpr int kGroupSize = 8;
constexpr int kImportEvery = 64;

inline Kind KindOf(int n) {
    if (n % kImportEvery == kImportEvery - 1) return Kind::Import;
    constexpr Kind kCycle[] = {Kind::Int, Kind::Float, Kind::Vector, Kind::Purchase,
                               Kind::Int, Kind::Group, Kind::Float, Kind::Vector};
    return kCycle[n % 8];
}
// Built by appending: GCC 12 warns wrongly about "literal" + std::string.
inline std::string Key(int round, int n) {
    std::string key = "r";
    return key.append(std::to_string(round)).append("k").append(std::to_string(n));
}
inline std::string GroupKey(int round, int n, int member) {
    return Key(round, n).append("g").append(std::to_string(member));
}
inline std::string MoneyKey(int round) {
    std::string key = "r";
    return key.append(std::to_string(round)).append("Money");
}
inline int IntValue(int n) { return n * 7919 - 500000; }
inline float FloatValue(int n) { return static_cast<float>(n) * -0.37f + 1e-3f; }
// The balance after every purchase up to and including step n.
inline int MoneyAfter(int n) {
    int purchases = 0;
    for (int i = 0; i <= n; ++i) purchases += KindOf(i) == Kind::Purchase;
    return 1000000 - 25 * purchases;
}

// A restore as a player makes it: the save exported, this step's key added,
// and the file imported over the whole save in one change.
inline bool Restore(SaveStore& store, const std::string& file, const std::string& key) {
    std::vector<StoredValue> values = store.All();
    values.push_back(StoredValue{key, StoredType::Int, 1, 0, {}});
    std::ofstream(file, std::ios::binary | std::ios::trunc) << savetool::ExportJson(values);
    return savetool::Import(store, file) == savetool::kOk;
}

// Makes step n of a round; false when the store refused it.
inline bool WriteStep(SaveStore& store, int round, int n, const std::string& importFile) {
    std::string key = Key(round, n);
    switch (KindOf(n)) {
        case Kind::Int: store.SetInt(key, IntValue(n)); break;
        case Kind::Float: store.SetFloat(key, FloatValue(n)); break;
        case Kind::Vector: store.SetVector3(key, Vec3(FloatValue(n), n, -n)); break;
        case Kind::Purchase:
            store.Atomically([&] {
                store.SetInt(MoneyKey(round), MoneyAfter(n));
                store.SetInt(key, 1);
            });
            break;
        case Kind::Group:
            store.Atomically([&] {
                for (int m = 0; m < kGroupSize; ++m) store.SetInt(GroupKey(round, n, m), IntValue(n) + m);
            });
            break;
        case Kind::Import: return Restore(store, importFile, key);
    }
    return store.UnsavedChanges() == 0;  // acknowledged means on disk
}

}  // namespace tt::testing::durability
