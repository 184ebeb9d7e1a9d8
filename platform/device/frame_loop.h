// Drives the program's frames. On the desktop a plain loop; in the browser
// each frame is one animation-frame callback, so control goes back to the page
// between frames (a page that never returns from a loop shows nothing).
#pragma once

#include <functional>

namespace tt {

// Calls `frame` until it returns false, then `finish` once, whose result is
// the program's exit status. On the desktop RunFrameLoop returns that status;
// in the browser it returns 0 at once and the status goes to the page when
// the frames end (the callbacks must own everything they use).
int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish);

}  // namespace tt
