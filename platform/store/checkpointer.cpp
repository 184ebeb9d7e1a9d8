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
        // The first write of a batch sets the deadline and has to wake the worker, which may be
        // asleep without a timeout. Writes 2 to 255 leave its timer alone; from the 256th on each
        // one signals.
        if (pendingWrites_++ == 0) firstPending_ = std::chrono::steady_clock::now();
        wake = pendingWrites_ == 1 || pendingWrites_ >= kMaxWrites;
    }
    if (wake) wake_.notify_one();
}

void Checkpointer::RequestAndWait() {
    std::unique_lock lock(mutex_);
    // One that is running now may have started before the caller's writes.
    unsigned long long target = finished_ + (running_ ? 2 : 1);
    // With 5 passes finished and one running the target is 7, since the running one ends as number
    // 6; with none running it is 6.
    requested_ = true;
    wake_.notify_one();
    done_.wait(lock, [&] { return finished_ >= target || stop_; });
}

void Checkpointer::WhilePaused(const std::function<void()>& fold) {
    std::unique_lock lock(mutex_);
    // Raised before the wait, so the worker cannot begin another pass between the end of the
    // running one and the call of fold.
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
    Disconnect();
    done_.notify_all();
}

bool Checkpointer::Connect(std::string* error) {
    if (db_) return true;
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        // Never fold on close: the game's connection decides when the log goes.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        SetShortBusyWaits(db_);
        // The sync before and after copying is what makes the log safe from a power cut.
        rc = Exec(db_, "PRAGMA synchronous=NORMAL", error);
    }
    if (rc == SQLITE_OK) return true;
    if (error->empty()) *error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    Disconnect();
    return false;
}

void Checkpointer::Disconnect() {
    sqlite3_close(db_);
    db_ = nullptr;
}

void Checkpointer::CatchUp() {
    // The connection stays open between checkpoints: opening and closing one
    // takes SQLite's process-wide locks that the game's writes need too.
    std::string error;
    if (!Connect(&error)) {
        Log::Warn("saved game: checkpoint of " + file_.string() + " failed: " + error);
        return;
    }
    // Writes that came in while a pass copied stay behind it, and the log
    // can only start again once a pass has copied everything; so while the
    // log is long, passes follow each other until one finds nothing new.
    // A pass over a copied log is only a look at the log's index.
    int rc = SQLITE_OK;
    int before = -1;
    for (int pass = 0; rc == SQLITE_OK && pass < kMaxPasses; ++pass) {
        int inLog = 0, copied = 0;
        rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &inLog, &copied);
        bool caughtUp = copied >= inLog && inLog == before;
        if (caughtUp || inLog < kAgainFrames || inLog < before) break;
        before = inLog;
    }
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
        Log::Warn("saved game: checkpoint of " + file_.string() + " failed: " + sqlite3_errmsg(db_));
        Disconnect();  // the next one starts from a fresh connection
    }
}

}  // namespace tt::store
