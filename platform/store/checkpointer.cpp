#include "platform/store/checkpointer.h"

#include <sqlite3.h>

#include <string>

#include "platform/core/log.h"
#include "platform/store/statement.h"

namespace tt::store {

Checkpointer::Checkpointer(std::filesystem::path file) : file_(std::move(file)) {
    thread_ = std::thread([this] { Run(); });
}

Checkpointer::~Checkpointer() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void Checkpointer::Request() {
    {
        std::lock_guard lock(mutex_);
        requested_ = true;
    }
    wake_.notify_one();
}

void Checkpointer::NoteWrite() {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        if (pendingWrites_++ == 0) firstPending_ = std::chrono::steady_clock::now();
        wake = pendingWrites_ == 1 || pendingWrites_ >= kMaxWrites;
    }
    if (wake) wake_.notify_one();
}

void Checkpointer::RequestAndWait() {
    std::unique_lock lock(mutex_);
    // One that is running now may have started before the caller's writes.
    unsigned long long target = finished_ + (running_ ? 2 : 1);
    requested_ = true;
    wake_.notify_one();
    done_.wait(lock, [&] { return finished_ >= target || stop_; });
}

void Checkpointer::WhilePaused(const std::function<void()>& fold) {
    std::unique_lock lock(mutex_);
    ++paused_;
    done_.wait(lock, [&] { return !running_; });
    lock.unlock();
    fold();
    lock.lock();
    --paused_;
    wake_.notify_one();
}

void Checkpointer::Run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        auto due = firstPending_ + kMaxDelay;
        bool now = requested_ || pendingWrites_ >= kMaxWrites ||
                   (pendingWrites_ > 0 && std::chrono::steady_clock::now() >= due);
        if (!now || paused_ > 0) {
            if (pendingWrites_ > 0 && paused_ == 0)
                wake_.wait_until(lock, due);
            else
                wake_.wait(lock);
            continue;
        }
        requested_ = false;
        pendingWrites_ = 0;
        running_ = true;
        lock.unlock();
        CatchUp();
        lock.lock();
        running_ = false;
        ++finished_;
        done_.notify_all();
    }
    done_.notify_all();
}

void Checkpointer::CatchUp() {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::string error;
    if (rc == SQLITE_OK) {
        SetShortBusyWaits(db);
        // The sync before and after copying is what makes the log safe from a power cut.
        rc = Exec(db, "PRAGMA synchronous=NORMAL", &error);
    }
    // Writes that came in while a pass copied stay behind it, and the log
    // can only start again once a pass has copied everything; so while the
    // log is long, passes follow each other until one finds nothing new.
    // A pass over a copied log is only a look at the log's index.
    int before = -1;
    for (int pass = 0; rc == SQLITE_OK && pass < kMaxPasses; ++pass) {
        int inLog = 0, copied = 0;
        rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &inLog, &copied);
        bool caughtUp = copied >= inLog && inLog == before;
        if (caughtUp || inLog < kAgainFrames || inLog < before) break;
        before = inLog;
    }
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
        Log::Warn("saved game: checkpoint of " + file_.string() + " failed: " +
                  (error.empty() ? std::string(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) : error));
    }
    sqlite3_close(db);
}

}  // namespace tt::store
