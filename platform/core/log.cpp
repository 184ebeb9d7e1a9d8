/*
 * Sends each line to the installed sink or, without one, to stderr.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <mutex>

namespace tt::Log {

namespace {
std::mutex gMutex;
Sink gSink;
bool gQuiet = false;
}  // namespace

void Write(Level level, std::string_view line) {
    // Held while the sink runs, so a sink must not call Write or SetSink itself.
    std::lock_guard lock(gMutex);
    if (gSink) {
        gSink(level, line);
        return;
    }
    // Reached only without a sink, which therefore still receives Info lines.
    if (gQuiet && level == Level::Info) return;
    const char* tag = level == Level::Info ? "" : (level == Level::Warning ? "warning: " : "error: ");
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(line.size()), line.data());
}

Sink SetSink(Sink sink) {
    std::lock_guard lock(gMutex);
    Sink old = std::move(gSink);
    gSink = std::move(sink);
    return old;
}

void SetQuiet(bool quiet) { gQuiet = quiet; }

}  // namespace tt::Log
