/*
 * Answers storage permission questions from a policy instead of a system dialog. The constructor
 * picks the policy from the environment, Check reads it, and Request may set granted_ and then
 * delivers the answer to the listener on worker_. mutex_ guards the policy, the grant, the
 * listener and the thread handle. It is released before a join or a listener call, since the
 * worker needs it too.
 */
#include "platform/device/permissions.h"

#include <cstdlib>
#include <string_view>

#include "platform/core/log.h"

namespace tt {

PermissionService& PermissionService::Instance() {
    static PermissionService service;
    return service;
}

PermissionService::PermissionService() {
    const char* p = std::getenv("TT_STORAGE_PERMISSION");
    std::string_view v = p ? p : "";
    if (v == "ask")
        policy_ = Policy::AskThenGrant;
    else if (v == "deny")
        policy_ = Policy::Deny;
    else if (!v.empty() && v != "granted")
        Log::Warn("permissions: TT_STORAGE_PERMISSION=" + std::string(v) +
                  " is not granted, ask or deny; the permission is granted");
}

PermissionService::~PermissionService() {
    SetListener(nullptr);  // an answer still on its way at exit reaches no one
    WaitIdle();
}

void PermissionService::Init() {
    if (debug_) Log::Info("permissions: desktop storage permission service ready");
}

void PermissionService::SetListener(Listener listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

bool PermissionService::Check(const std::vector<std::string>& permissions) {
    std::lock_guard lock(mutex_);
    if (permissions.empty()) return true;
    switch (policy_) {
        case Policy::Granted: return true;
        case Policy::AskThenGrant: return granted_;
        case Policy::Deny: return false;
    }
    return false;
}

void PermissionService::Request(const std::vector<std::string>& permissions) {
    // Runs before the lock is taken, because WaitIdle locks the same non-recursive mutex. It also
    // leaves worker_ empty for the new thread.
    WaitIdle();
    std::lock_guard lock(mutex_);
    bool answer = policy_ != Policy::Deny;
    // Set before the worker starts, so a listener that calls Check already sees the grant.
    if (policy_ == Policy::AskThenGrant) granted_ = true;
    if (debug_) Log::Info(std::string("permissions: request answered ") + (answer ? "yes" : "no"));
    worker_ = std::thread([this, answer] {
        Listener listener;
        {
            std::lock_guard lock(mutex_);
            // Read when the answer is delivered, not when it was requested: a listener replaced in
            // between gets the answer, and a cleared one gets nothing.
            listener = listener_;
        }
        if (listener) listener(answer);
    });
}

void PermissionService::SetPolicy(Policy p) {
    std::lock_guard lock(mutex_);
    policy_ = p;
    // A grant belongs to the policy it was given under, so after any policy change "ask" starts
    // out missing again.
    granted_ = false;
}

PermissionService::Policy PermissionService::policy() const {
    std::lock_guard lock(mutex_);
    return policy_;
}

void PermissionService::WaitIdle() {
    std::thread t;
    {
        std::lock_guard lock(mutex_);
        t = std::move(worker_);
    }
    if (t.joinable()) t.join();
}

}  // namespace tt
