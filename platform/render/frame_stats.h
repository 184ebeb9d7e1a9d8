// Frame-time and draw-call figures for --stats: the program records every
// frame's real duration; the renderer adds its draw calls.
#pragma once

#include <string>

namespace tt {

class FrameStats {
public:
    static void Record(float frameSeconds);
    static void RecordDrawCalls(int drawCalls);  // the renderer, once a frame
    static void Reset();
    static int frames();
    static double meanMs();
    static double p99Ms();
    static double meanDrawCalls();
    // {"frames":N,"meanFrameMs":…,"p99FrameMs":…,"drawCallsPerFrame":…,"maxDrawCalls":…}
    static std::string Json();
};

}  // namespace tt
