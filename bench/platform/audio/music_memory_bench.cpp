// What a long song costs the game in memory: streamed from the decoder
// process (the desktop's way) or decoded whole in the game (the way of
// platforms that cannot start programs). A silent 70-minute WAV, made
// sparse. Run one at a time to read each one's peak:
//   bench_music_memory --benchmark_filter=Stream
//   bench_music_memory --benchmark_filter=Whole
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_stream.h"

using namespace tt;

namespace {

void Le(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

struct RemovedAtExit {
    std::filesystem::path path;
    ~RemovedAtExit() { std::filesystem::remove(path); }
};

std::filesystem::path LongSong() {
    static const RemovedAtExit file{[] {
        auto p = std::filesystem::temp_directory_path() / ("tt_bench_long_" + std::to_string(::getpid()) + ".wav");
        const std::uint32_t data = 70u * 60u * 44100u * 4u;
        std::string h = "RIFF";
        Le(h, 36 + data, 4);
        h += "WAVEfmt ";
        Le(h, 16, 4);
        Le(h, 1, 2);
        Le(h, 2, 2);
        Le(h, 44100, 4);
        Le(h, 44100 * 4, 4);
        Le(h, 4, 2);
        Le(h, 16, 2);
        h += "data";
        Le(h, data, 4);
        std::ofstream(p, std::ios::binary) << h;
        std::filesystem::resize_file(p, h.size() + data);
        return p;
    }()};
    return file.path;
}

// Peak and current resident memory of this process, in MiB.
double StatusMiB(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string k;
    double kb = 0;
    while (status >> k)
        if (k == key && status >> kb) break;
    return kb / 1024;
}

void Report(benchmark::State& state, double before) {
    state.counters["rss_before_MiB"] = before;
    state.counters["rss_playing_MiB"] = StatusMiB("VmRSS:");
    state.counters["rss_peak_MiB"] = StatusMiB("VmHWM:");
}

void BM_StreamSeventyMinuteWav(benchmark::State& state) {
    const double before = StatusMiB("VmRSS:");
    std::vector<std::int16_t> block(2 * 4096);
    for (auto _ : state) {
        std::string error;
        AudioClipPtr clip = AudioClip::OpenMusic(LongSong(), &error);
        if (!clip || !clip->stream()) {
            state.SkipWithError(error.c_str());
            break;
        }
        // A minute of the song, as the mixer would pull it.
        for (std::size_t frames = 0; frames < 60u * 44100u;) frames += clip->stream()->Read(block.data(), 4096);
        Report(state, before);
    }
}
BENCHMARK(BM_StreamSeventyMinuteWav)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_DecodeSeventyMinuteWavWhole(benchmark::State& state) {
    const double before = StatusMiB("VmRSS:");
    for (auto _ : state) {
        std::string error;
        AudioClipPtr clip = AudioClip::Load(LongSong(), &error);
        if (!clip) {
            state.SkipWithError(error.c_str());
            break;
        }
        Report(state, before);
    }
}
BENCHMARK(BM_DecodeSeventyMinuteWavWhole)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
