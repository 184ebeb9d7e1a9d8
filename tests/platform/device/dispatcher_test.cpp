/*
 * Checks the order and the thread in which queued actions run. One test drains the queue by hand
 * with RunPending while eight threads fill it; the other leaves the draining to DispatcherSystem
 * as engine frames run. In both, the actions themselves record when they ran.
 */
#include "platform/device/dispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace tt;

namespace {

// Many threads queue at once while the main thread drains: every action runs
// exactly once, on the main thread, and each producer's actions in its order.
TEST(Dispatcher, ManyProducersKeepTheirOrderAndRunOnTheMainThread) {
    Dispatcher dispatcher;
    constexpr int kThreads = 8, kEach = 2000;
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(kThreads);
    // This counter and the vectors in seen need no lock as long as actions run only on the
    // draining thread; done is the one value the producers write directly.
    int offMain = 0;
    std::atomic<int> done{0};
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t)
        producers.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                dispatcher.Enqueue([&, t, i] {
                    seen[t].push_back(i);
                    offMain += std::this_thread::get_id() != mainThread;
                });
            ++done;
        });
    while (done < kThreads) dispatcher.RunPending();
    // The count can reach 8 just after a drain, leaving actions queued. Joining first means
    // nothing can be added after the last drain.
    for (auto& p : producers) p.join();
    dispatcher.RunPending();

    EXPECT_EQ(offMain, 0);
    EXPECT_EQ(dispatcher.pending(), 0u);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kEach)) << t;
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[t][i], i) << t;
    }
}

TEST(Dispatcher, RunsQueuedWorkAtTheNextFrameStartAndLaterWorkTheFrameAfter) {
    Engine engine;
    Dispatcher dispatcher;
    DispatcherSystem system(engine, dispatcher);
    std::vector<std::string> log;
    dispatcher.Enqueue([&] {
        log.push_back("a");
        dispatcher.Enqueue([&] { log.push_back("c"); });  // queued while draining: no deadlock
    });
    dispatcher.Enqueue([&] { log.push_back("b"); });
    EXPECT_TRUE(log.empty());
    engine.Frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    engine.Frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
