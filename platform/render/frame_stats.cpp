/*
 * Gathers frame times, draw calls and pass costs in one static record and turns them into means, a
 * 99th percentile and a JSON summary. Frame times, draw calls and passes each have their own frame
 * count, so a mean divides by the calls that fed it. Times go into a ring for the whole run and
 * into a list for the current scene, which StartScene empties. There is no locking, so callers
 * must not record and read from several threads at once.
 */
#include "platform/render/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace tt {
namespace {

struct Data {
    // The mean covers every frame; the percentile the most recent window, so a
    // long run keeps a fixed amount of memory.
    std::vector<float> recentMs;
    // The oldest entry of recentMs once it is full, and 0 until then.
    std::size_t next = 0;
    long long frames = 0;
    double sumMs = 0;
    long long drawCallSum = 0;
    int drawCallFrames = 0;
    int maxDrawCalls = 0;
    int passFrames = 0;
    long long shadowDraws = 0, shadowTris = 0, mainDraws = 0, mainTris = 0;
    double firstFrameMs = 0;
    int renderW = 0, renderH = 0;
    std::string sceneName;
    std::vector<float> sceneMs;  // the last scene's first kWindowFrames frames
    long long sceneFrames = 0;
    double sceneSumMs = 0;
};

// Takes a copy because nth_element reorders it, and the ring depends on its order. For 150 frames
// the rank is ceil(148.5) = 149, so index 148 is returned.
double P99(std::vector<float> v) {
    if (v.empty()) return 0;
    // Nearest-rank percentile: the smallest value with 99 % of frames at or below it.
    std::size_t rank = static_cast<std::size_t>(std::ceil(0.99 * v.size()));
    rank = std::clamp<std::size_t>(rank, 1, v.size());
    std::nth_element(v.begin(), v.begin() + (rank - 1), v.end());
    return v[rank - 1];
}

Data& D() {
    static Data d;
    return d;
}

}  // namespace

void FrameStats::Record(float frameSeconds) {
    Data& d = D();
    float ms = frameSeconds * 1000.0f;
    if (d.recentMs.size() < kWindowFrames) {
        d.recentMs.push_back(ms);
    } else {
        // With 4096 slots, frame 4097 replaces slot 0 and frame 4098 slot 1.
        d.recentMs[d.next] = ms;
        d.next = (d.next + 1) % kWindowFrames;
    }
    ++d.frames;
    d.sumMs += ms;
    // Stops at the first kWindowFrames, while the ring above keeps the latest; the scene's mean
    // still counts every frame.
    if (d.sceneMs.size() < kWindowFrames) d.sceneMs.push_back(ms);
    ++d.sceneFrames;
    d.sceneSumMs += ms;
}

// Whole-run sums and the ring are left alone, so only the lastScene figures start afresh.
void FrameStats::StartScene(const std::string& name) {
    Data& d = D();
    d.sceneName = name;
    d.sceneMs.clear();
    d.sceneFrames = 0;
    d.sceneSumMs = 0;
}

void FrameStats::RecordRenderSize(int width, int height) {
    D().renderW = width;
    D().renderH = height;
}

void FrameStats::RecordDrawCalls(int drawCalls) {
    D().drawCallSum += drawCalls;
    ++D().drawCallFrames;
    D().maxDrawCalls = std::max(D().maxDrawCalls, drawCalls);
}

void FrameStats::RecordPasses(int shadowDraws, long long shadowTriangles, int mainDraws, long long mainTriangles) {
    Data& d = D();
    ++d.passFrames;
    d.shadowDraws += shadowDraws;
    d.shadowTris += shadowTriangles;
    d.mainDraws += mainDraws;
    d.mainTris += mainTriangles;
}

void FrameStats::RecordFirstFrame(double seconds) { D().firstFrameMs = seconds * 1000.0; }
double FrameStats::firstFrameMs() { return D().firstFrameMs; }

void FrameStats::Reset() { D() = Data{}; }
long long FrameStats::frames() { return D().frames; }
std::size_t FrameStats::windowFrames() { return D().recentMs.size(); }

double FrameStats::meanMs() { return D().frames ? D().sumMs / static_cast<double>(D().frames) : 0.0; }

double FrameStats::p99Ms() { return P99(D().recentMs); }

double FrameStats::meanDrawCalls() {
    return D().drawCallFrames ? double(D().drawCallSum) / D().drawCallFrames : 0.0;
}

std::string FrameStats::Json() {
    const Data& d = D();
    // At least 1, so the pass means come out as 0 when no pass was recorded.
    double n = d.passFrames ? d.passFrames : 1;
    char buf[768];
    std::snprintf(buf, sizeof buf,
                  "{\"frames\":%lld,\"firstFrameMs\":%.1f,\"meanFrameMs\":%.3f,\"p99FrameMs\":%.3f,\"drawCallsPerFrame\":%.1f,"
                  "\"maxDrawCalls\":%d,\"renderSize\":[%d,%d],"
                  "\"lastScene\":{\"name\":\"%s\",\"frames\":%lld,\"meanFrameMs\":%.3f,\"p99FrameMs\":%.3f},"
                  "\"passes\":{\"shadow\":{\"drawCalls\":%.1f,\"triangles\":%.0f},"
                  "\"main\":{\"drawCalls\":%.1f,\"triangles\":%.0f}}}",
                  frames(), d.firstFrameMs, meanMs(), p99Ms(), meanDrawCalls(), d.maxDrawCalls, d.renderW, d.renderH,
                  d.sceneName.c_str(), d.sceneFrames, d.sceneFrames ? d.sceneSumMs / double(d.sceneFrames) : 0.0,
                  P99(d.sceneMs), d.shadowDraws / n, d.shadowTris / n, d.mainDraws / n, d.mainTris / n);
    return buf;
}

}  // namespace tt
