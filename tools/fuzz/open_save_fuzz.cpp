// Opening whatever lies in the save folder: the input is the save file and,
// after a "\n--\n", its write-ahead log. The store either opens it, or stops
// with a message; anything it sets aside is byte for byte what was there.
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/store/save_store.h"
#include "tools/fuzz/fuzz_util.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tt::Log::SetSink([](tt::Log::Level, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parts = tt::fuzz::Parts(data, size, 2);
    fs::path dir = tt::fuzz::Scratch() / "save";
    fs::remove_all(dir);
    fs::create_directories(dir);
    tt::fuzz::Write(dir / "save.db", parts[0]);
    if (parts.size() > 1) tt::fuzz::Write(dir / "save.db-wal", parts[1]);
    std::string error, notice;
    auto store = tt::SaveStore::Open(dir, &error, &notice);
    if (store) {
        store->SetInt("fuzz", 7);
        tt::fuzz::Check(store->GetInt("fuzz") == 7);
        store.reset();
    } else {
        tt::fuzz::Check(!error.empty());
    }
    // Every file kept aside holds exactly one of the inputs.
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        bool keptSave = name.rfind("save.db.damaged-", 0) == 0 || name.rfind("save.db.not-ours-", 0) == 0;
        if (!keptSave) continue;
        bool isLog = name.size() > 4 && name.compare(name.size() - 4, 4, "-wal") == 0;
        std::string kept = tt::fuzz::Read(entry.path());
        tt::fuzz::Check(kept == (isLog ? (parts.size() > 1 ? parts[1] : std::string()) : parts[0]));
    }
    return 0;
}
