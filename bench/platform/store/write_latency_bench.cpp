// One saved value changing, as the game does all the time: the store's write
// against rewriting a JSON file of the same 300 keys (a temporary file renamed
// over the old one), which is what many games do. Both keep a value through a
// killed process and neither syncs on each write. Prints the median, the 99th
// percentile and the slowest write of each, and their ratio.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/save_store.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Even, so a key's parity matches the write count's: key 1 is written at n = 1, 301, 601 and gets
// an int each time, while even keys get floats.
constexpr int kKeys = 300;

struct Latency {
    double median = 0, p99 = 0, max = 0;  // microseconds
};
// Filled by the two benchmarks and read by main once they have run; one that was filtered out
// leaves zeros, and main then prints no table.
Latency gStore, gJson;

// The process id in the name keeps two runs at once apart, and a leftover directory of the same
// name is emptied first. An unset or empty TT_BENCH_DIR means the system's temporary directory.
fs::path BenchDir(const char* tag) {
    const char* env = std::getenv("TT_BENCH_DIR");
    fs::path base = env && *env ? fs::path(env) : fs::temp_directory_path();
    fs::path dir = base / (std::string("tt_bench_") + tag + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The whole index ends the name, so names stay unique: 123 gives "car3key123".
std::string KeyName(int i) {
    std::string key = "car";
    return key.append(std::to_string(i % 10)).append("key").append(std::to_string(i));
}

// Sorts the caller's samples in place. Without samples it returns zeros and sets no counters.
Latency Summarise(std::vector<double>& us, benchmark::State& state) {
    std::sort(us.begin(), us.end());
    Latency l;
    if (us.empty()) return l;
    l.median = us[us.size() / 2];
    // With 20000 samples this is index 19800, leaving 199 at or above it; with 5000 it is index
    // 4950.
    l.p99 = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    l.max = us.back();
    state.counters["median_us"] = l.median;
    state.counters["p99_us"] = l.p99;
    state.counters["max_us"] = l.max;
    // upper_bound stops at the first sample strictly above 500, so one of exactly 500 µs is not
    // counted.
    state.counters["over_500us"] = static_cast<double>(us.end() - std::upper_bound(us.begin(), us.end(), 500.0));
    return l;
}

void BM_StoreSingleKeyWrite(benchmark::State& state) {
    fs::path dir = BenchDir("store");
    std::string error;
    auto store = tt::SaveStore::Open(dir, &error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Filled before timing, so the loop changes values in a store already holding all the keys.
    for (int i = 0; i < kKeys; ++i) store->SetFloat(KeyName(i), static_cast<float>(i));
    std::vector<double> us;
    us.reserve(static_cast<std::size_t>(state.max_iterations));
    int n = 0;
    for (auto _ : state) {
        // The span includes building the key's name, here and in the JSON benchmark alike, but not
        // the push_back that records it.
        auto t0 = Clock::now();
        if (n % 2) store->SetInt(KeyName(n % kKeys), n);
        else store->SetFloat(KeyName(n % kKeys), n * 0.5f);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        ++n;
    }
    gStore = Summarise(us, state);
    // The store is closed before its directory is deleted.
    store.reset();
    fs::remove_all(dir);
}

void BM_JsonFileRewrite(benchmark::State& state) {
    fs::path dir = BenchDir("json");
    fs::path file = dir / "save.json", tmp = dir / "save.json.tmp";
    nlohmann::json doc = nlohmann::json::object();
    for (int i = 0; i < kKeys; ++i) doc[KeyName(i)] = static_cast<float>(i);
    std::vector<double> us;
    us.reserve(static_cast<std::size_t>(state.max_iterations));
    int n = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        if (n % 2) doc[KeyName(n % kKeys)] = n;
        else doc[KeyName(n % kKeys)] = n * 0.5f;
        {
            // The inner scope closes the stream, which flushes it, before the rename; otherwise
            // the renamed file could still lack its tail.
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out << doc.dump();
        }
        fs::rename(tmp, file);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        ++n;
    }
    gJson = Summarise(us, state);
    fs::remove_all(dir);
}

BENCHMARK(BM_StoreSingleKeyWrite)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JsonFileRewrite)->Iterations(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    tt::Log::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Both medians are divisors or printed below, so both benchmarks must have produced samples.
    if (gStore.median > 0 && gJson.median > 0) {
        std::printf("\nsingle-key write, microseconds   median     p99     max\n");
        std::printf("  store (SQLite, log mode)      %7.1f %7.1f %7.1f\n", gStore.median, gStore.p99, gStore.max);
        std::printf("  JSON file rewrite (300 keys)  %7.1f %7.1f %7.1f\n", gJson.median, gJson.p99, gJson.max);
        std::printf("  the store is %.1fx faster at the median, %.1fx at the 99th percentile\n",
                    gJson.median / gStore.median, gJson.p99 / gStore.p99);
    }
    return 0;
}
