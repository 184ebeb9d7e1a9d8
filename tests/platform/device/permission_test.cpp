/*
 * Sends one request under each of three policies and compares Check before and after it with the
 * answer the listener gets. The listener runs on another thread, so the test waits for the service
 * to go idle before it reads what was written.
 */
#include "platform/device/permissions.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "platform/core/log.h"

using namespace tt;

namespace {

const std::vector<std::string> kStorage = {"android.permission.READ_EXTERNAL_STORAGE",
                                           "android.permission.WRITE_EXTERNAL_STORAGE"};

TEST(Permissions, EachPolicyAnswersOffTheMainThread) {
    Log::SetQuiet(true);
    using P = PermissionService::Policy;
    struct Case {
        P policy;
        bool before, answer, after;
    };
    for (Case c : {Case{P::Granted, true, true, true}, Case{P::AskThenGrant, false, true, true},
                   Case{P::Deny, false, false, false}}) {
        // A new service for each case keeps a grant from carrying over to the next.
        PermissionService service;
        service.SetPolicy(c.policy);
        // Tells a refusal from silence: under Deny this holds false, yet it does hold a value.
        std::optional<bool> answer;
        std::thread::id thread;
        service.SetListener([&](bool granted) {
            answer = granted;
            thread = std::this_thread::get_id();
        });
        service.Init();
        EXPECT_EQ(service.Check(kStorage), c.before);
        service.Request(kStorage);
        service.WaitIdle();
        ASSERT_TRUE(answer);
        EXPECT_EQ(*answer, c.answer);
        EXPECT_NE(thread, std::this_thread::get_id());
        EXPECT_EQ(service.Check(kStorage), c.after);
    }
}

}  // namespace
