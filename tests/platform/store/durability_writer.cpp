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
    std::string error;
    auto store = tt::SaveStore::Open(argv[1], &error);
    if (!store) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    int round = std::atoi(argv[2]);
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
        }
        // Scene changes fold the log into the file now and then.
        if (n % 97 == 96) store->Checkpoint();
        std::string ack = std::to_string(n);
        ack += '\n';
        if (write(1, ack.data(), ack.size()) != static_cast<ssize_t>(ack.size())) return 1;
    }
}
