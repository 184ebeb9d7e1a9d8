/*
 * Keeps one process-wide quit flag, set by game code or a termination signal and polled by the
 * main loop. Nothing here ends the run by itself.
 */
#include "platform/device/application.h"

#include <csignal>

#include <atomic>

#include "platform/core/log.h"

namespace tt::Application {
namespace {
std::atomic<bool> gQuit{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

void OnTerminationSignal(int) { gQuit.store(true); }
}  // namespace

void Quit() {
    // exchange gives back the old value, so repeated requests log once.
    if (!gQuit.exchange(true)) Log::Info("application: quit requested");
}
bool quitRequested() { return gQuit.load(); }
void ResetQuit() { gQuit = false; }

void QuitOnTerminationSignals() {
#ifndef _WIN32
    for (int sig : {SIGTERM, SIGINT}) {
        struct sigaction old{};
        // This call only reads the current setting; a signal whose setting cannot be read is
        // skipped.
        if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
        struct sigaction act{};
        act.sa_handler = OnTerminationSignal;
        sigemptyset(&act.sa_mask);
        act.sa_flags = SA_RESETHAND;  // the second one is not caught
        sigaction(sig, &act, nullptr);
    }
#endif
}

}  // namespace tt::Application
