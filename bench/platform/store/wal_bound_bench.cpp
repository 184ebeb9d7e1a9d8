// The write-ahead log under writes that never pause: a thousand single-key
// writes a second for 20 s (a busy scene saving every frame and more), and
// the same writes as fast as the store takes them. The log's size is read
// after every write; the peak and the size at the end are printed. Without a
// bound the log reached 104 MB in 20 s at a thousand writes a second.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "platform/store/save_store.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct LogSizes {
    const char* load = nullptr;
    long long writes = 0;
    double seconds = 0, peakMB = 0, endMB = 0;
};
LogSizes gPaced{"1000 writes/s"}, gFlat{"as fast as it takes"};

fs::path BenchDir(const char* tag) {
    const char* env = std::getenv("TT_BENCH_DIR");
    fs::path base = env && *env ? fs::path(env) : fs::temp_directory_path();
    fs::path dir = base / (std::string("tt_bench_wal_") + tag + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

double SizeMB(const fs::path& file) {
    struct stat st{};
    return ::stat(file.c_str(), &st) == 0 ? static_cast<double>(st.st_size) / (1 << 20) : 0;
}

// Writes for `seconds`, `perSecond` writes a second (0: no pause).
void SustainedWrites(benchmark::State& state, LogSizes& out, int perSecond, double seconds) {
    fs::path dir = BenchDir(perSecond ? "paced" : "flat");
    std::string error;
    auto store = tt::SaveStore::Open(dir, &error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    fs::path wal = dir / "save.db-wal";
    for (auto _ : state) {
        auto start = Clock::now();
        auto end = start + std::chrono::duration<double>(seconds);
        long long n = 0;
        double peak = 0;
        for (auto now = start; now < end; now = Clock::now()) {
            // Three hundred keys, as a saved game has, written round and round.
            store->SetInt("car" + std::to_string(n % 10) + "key" + std::to_string(n % 300), static_cast<int>(n));
            ++n;
            peak = std::max(peak, SizeMB(wal));
            if (perSecond) std::this_thread::sleep_until(start + std::chrono::microseconds(n * 1'000'000 / perSecond));
        }
        out.writes = n;
        out.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        out.peakMB = peak;
        out.endMB = SizeMB(wal);
    }
    state.counters["writes"] = static_cast<double>(out.writes);
    state.counters["peak_wal_MB"] = out.peakMB;
    state.counters["end_wal_MB"] = out.endMB;
    store.reset();
    fs::remove_all(dir);
}

void BM_WalUnderThousandWritesASecond(benchmark::State& state) { SustainedWrites(state, gPaced, 1000, 20); }
void BM_WalUnderWritesWithoutPause(benchmark::State& state) { SustainedWrites(state, gFlat, 0, 20); }

BENCHMARK(BM_WalUnderThousandWritesASecond)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_WalUnderWritesWithoutPause)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    tt::Log::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nwrite-ahead log under sustained writes     writes   seconds  peak MB   end MB\n");
    for (const LogSizes* l : {&gPaced, &gFlat})
        if (l->writes)
            std::printf("  %-38s %8lld %9.1f %8.2f %8.2f\n", l->load, l->writes, l->seconds, l->peakMB, l->endMB);
    return 0;
}
