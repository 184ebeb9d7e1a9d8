// The car catalogue: "cars.json", "wheels.json" and a pack file that stands
// for every car's pack, cut at "\n--\n". Loading never crashes or throws; a
// refusal says why.
#include "cars/catalogue.h"
#include "platform/core/log.h"
#include "tools/fuzz/fuzz_util.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tt::Log::SetSink([](tt::Log::Level, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parts = tt::fuzz::Parts(data, size, 3);
    auto dir = tt::fuzz::Scratch() / "catalogue";
    std::filesystem::remove_all(dir);
    tt::fuzz::Write(dir / "cars.json", parts[0]);
    if (parts.size() > 1) tt::fuzz::Write(dir / "wheels.json", parts[1]);
    if (parts.size() > 2)
        for (int car = 1; car <= 10; ++car) tt::fuzz::Write(dir / "packs" / ("car" + std::to_string(car) + ".json"), parts[2]);
    tt::CatalogueData catalogue;
    std::string error;
    if (!tt::LoadCatalogue(dir, catalogue, error)) tt::fuzz::Check(!error.empty());
    return 0;
}
