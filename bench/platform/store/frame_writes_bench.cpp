// What a save costs the frame: single-key writes as the game makes them, at
// a steady one write per 2 ms, 15 writes a millisecond without pause, and
// 15 writes in a burst once a frame (60 Hz), each timed on the writing thread. The store against bare SQLite with the same
// settings (log mode, normal syncing, no automatic checkpoints) writing the
// same keys. Prints the median, the 99th percentile and the slowest write of
// each, how many took longer than 1 ms, and the largest the log grew. On a
// busy machine the slowest writes are often the thread losing its core to
// another program, which no store design helps; so it also prints the
// slowest write that kept its core throughout, and how many writes had to
// wait (for a lock, the disk) at all. TT_BENCH_WRITES sets the number of
// writes per run (20 000).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/save_store.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKeys = 300;

struct Latency {
    const char* name = nullptr;
    double median = 0, p99 = 0, max = 0;  // microseconds
    long long overMs = 0;
    double peakLogMB = 0;
    double maxKeptCore = 0;  // microseconds, the slowest write never switched out
    long long waited = 0;    // writes during which the thread slept
    long long preempted = 0; // writes during which another thread took the core
};
std::vector<Latency> gResults;

int Writes() {
    const char* env = std::getenv("TT_BENCH_WRITES");
    return env && std::atoi(env) > 0 ? std::atoi(env) : 20000;
}

fs::path BenchDir(const char* tag) {
    const char* env = std::getenv("TT_BENCH_DIR");
    fs::path base = env && *env ? fs::path(env) : fs::temp_directory_path();
    fs::path dir = base / (std::string("tt_bench_frame_") + tag + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string KeyName(int i) { return "car" + std::to_string(i % 10) + "key" + std::to_string(i % kKeys); }

// Paced: one write every `every`; in bursts: `perBurst` writes one after the
// other, a burst every `every`.
struct Load {
    std::chrono::microseconds every;
    int perBurst;
};
const Load kPaced{std::chrono::microseconds(2000), 1};
const Load kBurst{std::chrono::microseconds(1000), 15};
const Load kFrameBurst{std::chrono::microseconds(16667), 15};  // once a frame at 60 Hz

double SizeMB(const fs::path& file) {
    struct stat st{};
    return ::stat(file.c_str(), &st) == 0 ? static_cast<double>(st.st_size) / (1 << 20) : 0;
}

// The calling thread's context switches so far: slept (voluntary) and taken off its core.
struct Switches {
    long slept = 0, preempted = 0;
};
Switches ThreadSwitches() {
    rusage u{};
    ::getrusage(RUSAGE_THREAD, &u);
    return {u.ru_nvcsw, u.ru_nivcsw};
}

void Measure(benchmark::State& state, const char* name, const Load& load, const fs::path& log,
             const std::function<void(int)>& write) {
    const int writes = Writes();
    std::vector<double> us;
    us.reserve(static_cast<std::size_t>(writes));
    double peak = 0;
    Latency l{name};
    for (auto _ : state) {
        auto start = Clock::now();
        for (int n = 0; n < writes; ++n) {
            if (n % load.perBurst == 0) std::this_thread::sleep_until(start + load.every * (n / load.perBurst));
            Switches s0 = ThreadSwitches();
            auto t0 = Clock::now();
            write(n);
            double took = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
            Switches s1 = ThreadSwitches();
            us.push_back(took);
            const bool slept = s1.slept > s0.slept, preempted = s1.preempted > s0.preempted;
            l.waited += slept;
            l.preempted += preempted;
            if (!slept && !preempted) l.maxKeptCore = std::max(l.maxKeptCore, took);
            peak = std::max(peak, SizeMB(log));
        }
    }
    std::sort(us.begin(), us.end());
    l.median = us[us.size() / 2];
    l.p99 = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    l.max = us.back();
    l.overMs = us.end() - std::upper_bound(us.begin(), us.end(), 1000.0);
    l.peakLogMB = peak;
    state.counters["peak_log_MB"] = peak;
    state.counters["median_us"] = l.median;
    state.counters["p99_us"] = l.p99;
    state.counters["max_us"] = l.max;
    state.counters["over_1ms"] = static_cast<double>(l.overMs);
    state.counters["max_kept_core_us"] = l.maxKeptCore;
    state.counters["waited"] = static_cast<double>(l.waited);
    gResults.push_back(l);
}

void StoreWrites(benchmark::State& state, const char* name, const Load& load) {
    fs::path dir = BenchDir("store");
    std::string error;
    auto store = tt::SaveStore::Open(dir, &error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < kKeys; ++i) store->SetInt(KeyName(i), i);
    Measure(state, name, load, dir / "save.db-wal", [&](int n) {
        if (n % 2) store->SetInt(KeyName(n), n);
        else store->SetFloat(KeyName(n), n * 0.5f);
    });
    store.reset();
    fs::remove_all(dir);
}

void BareWrites(benchmark::State& state, const char* name, const Load& load) {
    fs::path dir = BenchDir("bare");
    sqlite3* db = nullptr;
    sqlite3_open((dir / "save.db").c_str(), &db);
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA wal_autocheckpoint=0",
                            "PRAGMA journal_size_limit=-1",
                            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
                            "WITHOUT ROWID"})
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES (?1, ?2, ?3)", -1, &put, nullptr);
    auto write = [&](int n, int type, long long value) {
        std::string key = KeyName(n);
        sqlite3_bind_text(put, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(put, 2, type);
        sqlite3_bind_int64(put, 3, value);
        sqlite3_step(put);
        sqlite3_reset(put);
    };
    for (int i = 0; i < kKeys; ++i) write(i, 0, i);
    Measure(state, name, load, dir / "save.db-wal", [&](int n) { write(n, n % 2 ? 0 : 1, n); });
    sqlite3_finalize(put);
    sqlite3_close(db);
    fs::remove_all(dir);
}

void BM_StorePaced(benchmark::State& s) { StoreWrites(s, "store, 1 write per 2 ms", kPaced); }
void BM_BarePaced(benchmark::State& s) { BareWrites(s, "bare SQLite, 1 write per 2 ms", kPaced); }
void BM_StoreBurst(benchmark::State& s) { StoreWrites(s, "store, 15 writes per 1 ms", kBurst); }
void BM_BareBurst(benchmark::State& s) { BareWrites(s, "bare SQLite, 15 writes per 1 ms", kBurst); }
void BM_StoreFrameBurst(benchmark::State& s) { StoreWrites(s, "store, 15 writes a frame", kFrameBurst); }
void BM_BareFrameBurst(benchmark::State& s) { BareWrites(s, "bare SQLite, 15 writes a frame", kFrameBurst); }

BENCHMARK(BM_StorePaced)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_BarePaced)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_StoreBurst)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_BareBurst)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_StoreFrameBurst)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_BareFrameBurst)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    tt::Log::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nwrite on the game's thread, microseconds    median      p99      max  over 1 ms  peak log MB"
                "  max on core  waited  preempted\n");
    for (const Latency& l : gResults)
        std::printf("  %-38s %8.1f %8.1f %8.1f %10lld %12.1f %12.1f %7lld %10lld\n", l.name, l.median, l.p99, l.max,
                    l.overMs, l.peakLogMB, l.maxKeptCore, l.waited, l.preempted);
    return 0;
}
