// store_durability_writer DIR ROUND: writes step after step into the store and
// prints each step's number once its call has returned. The durability test
// kills it at a random moment and checks every printed step.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/log.h"
#include "platform/store/save_store.h"
#include "tests/platform/store/durability_steps.h"

using namespace tt::testing::durability;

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
        if (!WriteStep(*store, round, n, importFile)) return 1;
        // Scene changes fold the log into the file now and then; tools wait for it.
        if (n % 97 == 96) store->Checkpoint();
        if (n % 211 == 210) store->CheckpointAndWait();
        std::string ack = std::to_string(n);
        ack += '\n';
        if (write(1, ack.data(), ack.size()) != static_cast<ssize_t>(ack.size())) return 1;
    }
}
