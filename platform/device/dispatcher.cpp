#include "platform/device/dispatcher.h"

namespace tt {

Dispatcher& Dispatcher::Instance() {
    static Dispatcher dispatcher;
    return dispatcher;
}

void Dispatcher::Enqueue(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(action));
}

void Dispatcher::RunPending() {
    // Taken out under the lock and run without it, so an action may queue
    // more work (or a callback thread may) without waiting or deadlocking.
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    for (auto& action : batch) action();
}

std::size_t Dispatcher::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

DispatcherSystem::DispatcherSystem(Engine& engine, Dispatcher& dispatcher)
    : engine_(engine), dispatcher_(dispatcher) {
    engine_.AddSystem(this);
}

DispatcherSystem::~DispatcherSystem() {
    if (Engine::HasCurrent() && &Engine::Current() == &engine_) engine_.RemoveSystem(this);
}

}  // namespace tt
