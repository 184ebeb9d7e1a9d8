// Copies the write-ahead log into the save file on a thread of its own, with
// its own connection, so the game thread never waits for the disk to sync.
// It runs when asked (scene changes, going to the background, a long log),
// and on its own once writes have waited kMaxDelay or kMaxWrites writes have
// piled up. Its checkpoints never hold up a write: they copy what the log
// holds without taking the writer's lock, and SQLite starts the log from the
// beginning again at the first write after one that copied all of it. So
// that one does, a pass that finds new writes behind it goes round again at
// once while the log is long.
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace tt::store {

class Checkpointer {
public:
    static constexpr std::chrono::seconds kMaxDelay{30};
    static constexpr int kMaxWrites = 256;
    // A log shorter than this (1 MB of 4 KB pages) waits for the next reason
    // to copy rather than for another pass.
    static constexpr int kAgainFrames = 256;
    static constexpr int kMaxPasses = 64;

    explicit Checkpointer(std::filesystem::path file);
    ~Checkpointer();  // finishes a running checkpoint, then stops

    void Request();       // soon, without waiting
    void NoteWrite();     // one more committed write since the last checkpoint
    // Blocks until a checkpoint that started after this call has finished.
    void RequestAndWait();
    // Runs `fold` on the caller's thread once no background checkpoint runs,
    // and starts none meanwhile: two checkpoints never run at once.
    void WhilePaused(const std::function<void()>& fold);

private:
    void Run();
    void CatchUp();  // one checkpoint: passes over the log until it is copied
    bool Connect(std::string* error);
    void Disconnect();

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;  // the thread's own connection, open from its first checkpoint
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    bool stop_ = false;
    bool requested_ = false;
    bool running_ = false;
    int paused_ = 0;
    int pendingWrites_ = 0;
    std::chrono::steady_clock::time_point firstPending_{};
    unsigned long long finished_ = 0;  // checkpoints completed
    std::thread thread_;
};

}  // namespace tt::store
