/*
 * Holds one atomic quit flag; exchange returns the old value, so repeated requests log once until
 * ResetQuit.
 */
#include "platform/device/application.h"

#include <atomic>

#include "platform/core/log.h"

namespace tt::Application {
namespace {
std::atomic<bool> gQuit{false};
}

void Quit() {
    if (!gQuit.exchange(true)) Log::Info("application: quit requested");
}
bool quitRequested() { return gQuit.load(); }
void ResetQuit() { gQuit = false; }

}  // namespace tt::Application
