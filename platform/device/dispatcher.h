// Hands work from other threads to the main thread: device callbacks (the
// file picker, the permission answer) queue a closure here; DispatcherSystem
// runs everything queued, in order, at the start of the next frame.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/core/engine.h"

namespace tt {

class Dispatcher {
public:
    // The one dispatcher of the run, made on first use.
    static Dispatcher& Instance();

    void Enqueue(std::function<void()> action);  // any thread
    // Main thread: runs what was queued before the call, in order. Actions
    // queued meanwhile (also by the actions themselves) wait for the next call.
    void RunPending();
    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

// Drains a dispatcher once a frame; registers itself with the engine.
class DispatcherSystem : public EngineSystem {
public:
    explicit DispatcherSystem(Engine& engine, Dispatcher& dispatcher = Dispatcher::Instance());
    ~DispatcherSystem() override;
    void OnFrameStart() override { dispatcher_.RunPending(); }

private:
    Engine& engine_;
    Dispatcher& dispatcher_;
};

}  // namespace tt
