#include "platform/device/frame_loop.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace tt {

#ifdef __EMSCRIPTEN__
namespace {
struct BrowserLoop {
    std::function<bool()> frame;
    std::function<int()> finish;
    bool shown = false;
};

void BrowserFrame(void* arg) {
    auto* loop = static_cast<BrowserLoop*>(arg);
    if (loop->frame()) {
        // The page keeps its loading screen over the canvas until now.
        if (!loop->shown) EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););
        loop->shown = true;
        return;
    }
    emscripten_cancel_main_loop();
    int status = loop->finish();
    delete loop;
    // Ends the runtime and tells the page (Module.onExit) how the run ended.
    emscripten_force_exit(status);
}
}  // namespace

int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish) {
    auto* loop = new BrowserLoop{std::move(frame), std::move(finish)};
    // 0 frames a second: follow the browser's animation frames.
    emscripten_set_main_loop_arg(BrowserFrame, loop, 0, false);
    return 0;
}
#else
int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish) {
    while (frame()) {
    }
    return finish();
}
#endif

}  // namespace tt
