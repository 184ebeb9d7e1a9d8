// A save store in a temporary folder for the length of a bench: the car
// templates' loaders read the stored tuning from it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/save_store.h"

namespace tt {

struct BenchStore {
    BenchStore() {
        dir = std::filesystem::temp_directory_path() / ("tt_bench_store_" + std::to_string(::getpid()));
        std::string error;
        store = SaveStore::Open(dir, &error);
        SaveStore::SetCurrent(store.get());
    }
    ~BenchStore() {
        SaveStore::SetCurrent(nullptr);
        store.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<SaveStore> store;
};

}  // namespace tt
