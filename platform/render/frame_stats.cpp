#include "platform/render/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace tt {
namespace {

struct Data {
    std::vector<float> frameMs;
    long long drawCallSum = 0;
    int drawCallFrames = 0;
    int maxDrawCalls = 0;
};

Data& D() {
    static Data d;
    return d;
}

}  // namespace

void FrameStats::Record(float frameSeconds) { D().frameMs.push_back(frameSeconds * 1000.0f); }

void FrameStats::RecordDrawCalls(int drawCalls) {
    D().drawCallSum += drawCalls;
    ++D().drawCallFrames;
    D().maxDrawCalls = std::max(D().maxDrawCalls, drawCalls);
}

void FrameStats::Reset() { D() = Data{}; }
int FrameStats::frames() { return static_cast<int>(D().frameMs.size()); }

double FrameStats::meanMs() {
    auto& v = D().frameMs;
    if (v.empty()) return 0;
    double sum = 0;
    for (float f : v) sum += f;
    return sum / v.size();
}

double FrameStats::p99Ms() {
    std::vector<float> v = D().frameMs;
    if (v.empty()) return 0;
    // Nearest-rank percentile: the smallest value with 99 % of frames at or below it.
    std::size_t rank = static_cast<std::size_t>(std::ceil(0.99 * v.size()));
    rank = std::clamp<std::size_t>(rank, 1, v.size());
    std::nth_element(v.begin(), v.begin() + (rank - 1), v.end());
    return v[rank - 1];
}

double FrameStats::meanDrawCalls() {
    return D().drawCallFrames ? double(D().drawCallSum) / D().drawCallFrames : 0.0;
}

std::string FrameStats::Json() {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "{\"frames\":%d,\"meanFrameMs\":%.3f,\"p99FrameMs\":%.3f,\"drawCallsPerFrame\":%.1f,"
                  "\"maxDrawCalls\":%d}",
                  frames(), meanMs(), p99Ms(), meanDrawCalls(), D().maxDrawCalls);
    return buf;
}

}  // namespace tt
