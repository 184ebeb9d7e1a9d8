// Frame-time and draw-call figures for --stats: the program records every
// frame's real duration (only when asked for the figures); the renderer adds
// its draw calls. The percentile looks at the last kWindowFrames frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tt {

// What one pass of a planned frame costs: draw calls and triangles, every
// instance counted. The same headless and windowed.
struct PassStats {
    int drawCalls = 0;
    std::int64_t triangles = 0;
};

class FrameStats {
public:
    static constexpr std::size_t kWindowFrames = 4096;

    static void Record(float frameSeconds);
    static void RecordDrawCalls(int drawCalls);  // the renderer, once a frame
    // The planned 3D passes (the same headless and windowed), once a frame.
    static void RecordPasses(int shadowDraws, long long shadowTriangles, int mainDraws, long long mainTriangles);
    // Seconds from the program's start to its first presented frame.
    static void RecordFirstFrame(double seconds);
    static double firstFrameMs();
    // The frames that follow are the named scene's (its own mean and
    // percentile in the figures: the city apart from the menu before it).
    static void StartScene(const std::string& name);
    // The 3D view's size in the last frame (the render scale at work).
    static void RecordRenderSize(int width, int height);
    static void Reset();
    static long long frames();
    static std::size_t windowFrames();  // frame times held for the percentile
    static double meanMs();
    static double p99Ms();
    static double meanDrawCalls();
    // {"frames":N,"firstFrameMs":…,"meanFrameMs":…,"p99FrameMs":…,"drawCallsPerFrame":…,"maxDrawCalls":…,
    //  "renderSize":[w,h],"lastScene":{"name":…,"frames":…,"meanFrameMs":…,"p99FrameMs":…},
    //  "passes":{"shadow":{"drawCalls":…,"triangles":…},"main":{…}}} (passes: means per frame, and last)
    static std::string Json();
};

}  // namespace tt
