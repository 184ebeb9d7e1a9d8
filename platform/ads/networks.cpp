/*
 * Keeps the run's two networks in global pointers that Install replaces together, and turns the
 * networks' error and completion values into fixed texts.
 */
#include "platform/ads/networks.h"

namespace tt::ads {
namespace {
// These globals share ownership, while First and Second hand out plain pointers, which callers
// should fetch again after an Install instead of keeping.
std::shared_ptr<FirstNetwork> gFirst;
std::shared_ptr<SecondNetwork> gSecond;
}  // namespace

FirstNetwork* First() { return gFirst.get(); }
SecondNetwork* Second() { return gSecond.get(); }
void Install(std::shared_ptr<FirstNetwork> first, std::shared_ptr<SecondNetwork> second) {
    // Null arguments clear the slots. A replaced network is destroyed here unless someone else
    // still holds it.
    gFirst = std::move(first);
    gSecond = std::move(second);
}

const char* ToString(InitError e) {
    switch (e) {
        case InitError::Internal: return "INTERNAL_ERROR";
        case InitError::InvalidArgument: return "INVALID_ARGUMENT";
        case InitError::AdBlocker: return "AD_BLOCKER_DETECTED";
    }
    return "UNKNOWN";
}

const char* ToString(LoadError e) {
    switch (e) {
        // The texts do not always follow the enumerator names: Initialization becomes
        // INITIALIZE_FAILED, so they cannot be derived from the names.
        case LoadError::Initialization: return "INITIALIZE_FAILED";
        case LoadError::Internal: return "INTERNAL_ERROR";
        case LoadError::InvalidArgument: return "INVALID_ARGUMENT";
        case LoadError::NoFill: return "NO_FILL";
        case LoadError::Timeout: return "TIMEOUT";
    }
    return "UNKNOWN";
}

const char* ToString(ShowError e) {
    switch (e) {
        case ShowError::NotInitialized: return "NOT_INITIALIZED";
        case ShowError::NotReady: return "NOT_READY";
        case ShowError::VideoPlayerError: return "VIDEO_PLAYER_ERROR";
        case ShowError::InvalidArgument: return "INVALID_ARGUMENT";
        case ShowError::NoConnection: return "NO_CONNECTION";
        case ShowError::AlreadyShowing: return "ALREADY_SHOWING";
        case ShowError::Internal: return "INTERNAL_ERROR";
    }
    // Reached only by a value outside the enumeration, since each enumerator has its own case
    // above.
    return "UNKNOWN";
}

const char* ToString(CompletionState s) {
    switch (s) {
        case CompletionState::Skipped: return "SKIPPED";
        case CompletionState::Completed: return "COMPLETED";
        // Leaves the switch to share the final return with values outside the enumeration.
        case CompletionState::Unknown: break;
    }
    return "UNKNOWN";
}

}  // namespace tt::ads
