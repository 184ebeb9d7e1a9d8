// What the browser page may ask the running game: where a shown interface
// object is, so a page script (the browser test) can touch it as a player
// would. Built into the web program only.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "app/script_taps.h"
#include "platform/ui/ui_system.h"

extern "C" {

// "X Y WIDTH HEIGHT": the object's middle in screen pixels (origin bottom
// left) and the screen's size; empty when no such object is shown.
EMSCRIPTEN_KEEPALIVE const char* tt_find_shown_object(const char* name) {
    static std::string answer;
    answer.clear();
    auto at = tt::FindShownObject(name ? name : "");
    tt::UiSystem* ui = tt::UiSystem::Current();
    if (at && ui) {
        char text[96];
        std::snprintf(text, sizeof text, "%.1f %.1f %d %d", at->x, at->y, ui->screenWidth(), ui->screenHeight());
        answer = text;
    }
    return answer.c_str();
}
}
