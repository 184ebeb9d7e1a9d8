// Internal: what the display tells the screen facade, and what the renderer
// reads back. Not for game code.
#pragma once

#include <functional>

namespace tt::screen_state {

// The display reports its drawable size whenever it changes.
void SetWindowSize(int w, int h);
// The display installs how full screen is switched (none when headless).
void SetFullScreenHook(std::function<void(bool)> hook);
void SetFullScreenFlag(bool on);  // the display's own F11 toggle
// The display's native mode, reported once the window is open.
void SetNativeSize(int w, int h);
// The renderer's automatic render scale (a share of the window's size),
// used while Screen::autoResolution() is on.
void SetAutoScale(float scale);
// Restores the start-up state (tests).
void Reset(int windowW, int windowH);

}  // namespace tt::screen_state
