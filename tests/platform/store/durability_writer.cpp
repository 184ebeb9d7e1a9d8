// store_durability_writer DIR ROUND: writes step after step into the store and
// prints each step's number once its call has returned. The durability test
// kills it at a random moment and checks every printed step.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/store/save_store.h"
#include "tests/platform/store/durability_steps.h"
#include "tools/save/save_commands.h"
#include "tools/save/save_json.h"

using namespace tt::testing::durability;

namespace {

// A restore as a player makes it: the save exported, this step's key added,
// and the file imported over the whole save in one change.
bool Restore(tt::SaveStore& store, const std::string& file, const std::string& key) {
    std::vector<tt::StoredValue> values = store.All();
    values.push_back(tt::StoredValue{key, tt::StoredType::Int, 1, 0, {}});
    std::ofstream(file, std::ios::binary | std::ios::trunc) << tt::savetool::ExportJson(values);
    return tt::savetool::Import(store, file) == tt::savetool::kOk;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    tt::Log::SetQuiet(true);
    std::string error;
    auto store = tt::SaveStore::Open(argv[1], &error);
    if (!store) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (!std::freopen("/dev/null", "w", stderr)) return 1;  // the import reports each restore there
    int round = std::atoi(argv[2]);
    const std::string importFile = std::string(argv[1]) + "-import.json";
    for (int n = 0;; ++n) {
        std::string key = Key(round, n);
        switch (KindOf(n)) {
            case Kind::Int: store->SetInt(key, IntValue(n)); break;
            case Kind::Float: store->SetFloat(key, FloatValue(n)); break;
            case Kind::Vector: store->SetVector3(key, tt::Vec3(FloatValue(n), n, -n)); break;
            case Kind::Purchase:
                store->Atomically([&] {
                    store->SetInt(MoneyKey(round), MoneyAfter(n));
                    store->SetInt(key, 1);
                });
                break;
            case Kind::Group:
                store->Atomically([&] {
                    for (int m = 0; m < kGroupSize; ++m) store->SetInt(GroupKey(round, n, m), IntValue(n) + m);
                });
                break;
            case Kind::Import:
                if (!Restore(*store, importFile, key)) return 1;
                break;
        }
        // Scene changes fold the log into the file now and then; tools wait for it.
        if (n % 97 == 96) store->Checkpoint();
        if (n % 211 == 210) store->CheckpointAndWait();
        if (store->UnsavedChanges() != 0) return 1;  // acknowledged means on disk
        std::string ack = std::to_string(n);
        ack += '\n';
        if (write(1, ack.data(), ack.size()) != static_cast<ssize_t>(ack.size())) return 1;
    }
}
