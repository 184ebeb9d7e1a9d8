// One running program at a time writes a saved game: two copies of the game
// on one save would each charge a purchase against a balance the other has
// already spent. The lock is an advisory lock on save.db-lock beside the
// save, held for as long as the store is open; the file holds the process id
// of its holder so that a refused start can say who has it. The kernel drops
// the lock when its holder dies, so a killed game never leaves it behind.
// Stores of one process on one save share the lock.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace tt::store {

class SaveLock {
public:
    static constexpr const char* kSuffix = "-lock";

    SaveLock() = default;
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;
    ~SaveLock() { Release(); }

    // Takes the lock of the save `file` (the lock file is created when
    // missing). False with `why` when another process holds it (`inUse` set)
    // or the lock file cannot be made.
    bool Take(const std::filesystem::path& file, std::string* why, bool* inUse);
    void Release();
    bool held() const { return held_; }
    // Whether a program (this one included) holds the lock of `file` now;
    // creates nothing.
    static bool Taken(const std::filesystem::path& file);

private:
    dev_t dev_ = 0;
    ino_t ino_ = 0;
    bool held_ = false;
};

}  // namespace tt::store
