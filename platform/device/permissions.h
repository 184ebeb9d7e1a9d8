// The runtime storage permission. Like a phone's, the answer to a request
// comes on another thread (the game hands it to the Dispatcher). On the
// desktop the permission is granted; TT_STORAGE_PERMISSION chooses otherwise:
//   "granted" (default), "ask" (missing until requested, then granted),
//   "deny" (missing, and every request is refused).
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tt {

class PermissionService {
public:
    enum class Policy { Granted, AskThenGrant, Deny };
    using Listener = std::function<void(bool granted)>;

    static PermissionService& Instance();
    PermissionService();
    ~PermissionService();

    void Init();
    void SetDebug(bool on) { debug_ = on; }
    void SetListener(Listener listener);
    bool Check(const std::vector<std::string>& permissions);
    // Asks; the listener gets the answer on a worker thread.
    void Request(const std::vector<std::string>& permissions);

    void SetPolicy(Policy p);
    Policy policy() const;
    void WaitIdle();  // joins a pending answer (tests, shutdown)

private:
    mutable std::mutex mutex_;
    Listener listener_;
    std::thread worker_;
    Policy policy_ = Policy::Granted;
    bool granted_ = false;  // AskThenGrant: a request was answered yes
    bool debug_ = true;
};

}  // namespace tt
