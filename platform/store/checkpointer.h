// Copies the write-ahead log into the save file on a thread of its own, with
// its own connection, so the game thread never waits for the disk to sync.
// It runs when asked (scene changes, going to the background), and on its own
// once writes have waited kMaxDelay or kMaxWrites writes have piled up.
// Those checkpoints never hold up a write. Under writes that never pause
// they never catch up either, so when the log has grown too long a reset is
// asked for: a checkpoint that makes writers wait until it has copied the
// whole log, so the next write starts the log from the beginning again.
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

namespace tt::store {

class Checkpointer {
public:
    static constexpr std::chrono::seconds kMaxDelay{30};
    static constexpr int kMaxWrites = 256;

    explicit Checkpointer(std::filesystem::path file);
    ~Checkpointer();  // finishes a running checkpoint, then stops

    void Request();       // soon, without waiting
    void NoteWrite();     // one more committed write since the last checkpoint
    void RequestReset();  // the log has grown too long: copy all of it, then restart it
    // Blocks until a checkpoint that started after this call has finished.
    void RequestAndWait();
    // Runs `fold` on the caller's thread once no background checkpoint runs,
    // and starts none meanwhile: two checkpoints never run at once.
    void WhilePaused(const std::function<void()>& fold);

private:
    void Run();
    bool RunOne(bool reset);

    std::filesystem::path file_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    bool stop_ = false;
    bool requested_ = false;
    bool resetRequested_ = false;
    bool running_ = false;
    int paused_ = 0;
    int pendingWrites_ = 0;
    std::chrono::steady_clock::time_point firstPending_{};
    unsigned long long finished_ = 0;  // checkpoints completed
    std::thread thread_;
};

}  // namespace tt::store
