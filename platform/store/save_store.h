// The player's saved state: a key-value store of 32-bit integers, 32-bit floats
// and texts in one SQLite file (save.db). Every write is in the file system
// when the call returns (see Durability below). Vectors, rotations and colours
// are stored as texts: Base64 of a type byte 0 followed by little-endian
// IEEE-754 floats.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace tt {

enum class StoredType { Int, Float, Text };

struct StoredValue {
    std::string key;
    StoredType type;
    int i = 0;
    float f = 0;
    std::string text;
};

// Types: a key holds one value of one type. Setting a key replaces its value
// and its type (an int written over a float key makes it an int key). A read
// of another type than the key holds returns the caller's default, as for an
// absent key: GetFloat of an int key, GetInt of a text key.
//
// Durability: the file is in write-ahead-log mode. A write is in the
// operating system's hands when the call returns, so killing the process at
// any moment loses nothing acknowledged; a power cut can lose the writes made
// since the last checkpoint (Checkpoint() below, SaveCheckpoints at scene
// changes, and a background one at most 30 s after a write or after 256
// writes), which syncs the disk; the file itself stays consistent. A write
// never waits for a checkpoint or a disk sync: checkpoints copy the log
// without the writer's lock, and the log starts again from its beginning at
// the first write after one has copied it all.
//
// When the disk does not take a write (full, read-only, removed, held by
// another program), the change is kept in memory: reads see it, SavingProblem()
// says why for the player, and the next write (at most once a second) or
// SaveUnsavedChanges() writes the whole backlog in one change, in order.
// Writes that never pause leave the checkpoints no moment to catch up; past
// 128 MB of log the write waits for a full fold, so they do not grow it
// without bound.
//
// One thread uses a store (the game's); its checkpoints run on a thread of
// the store's own, through a connection of their own.
class SaveStore {
public:
    static constexpr const char* kFileName = "save.db";

    // Opens (or creates) DIR/save.db. A file that is not a database or fails
    // its integrity check is renamed to save.db.damaged-<time>; a database
    // that is not a Torque Town save to save.db.not-ours-<time>, unchanged;
    // then a fresh store starts and `notice` (and TakeOpenNotice) says where
    // the old file went. A log beside the file that does not continue it
    // (another save's, or one written on a later state of this save than the
    // file holds, as when an older save.db is put back over a killed
    // session's) is moved, unchanged, to save.db-wal.not-ours-<time>, the
    // file opens as it was last saved, and the notice says so. Any other log
    // is replayed only after both were copied aside, so that what is kept of
    // a damaged save is always the files as they came. Returns null with `error` naming the file and the
    // reason when the folder cannot be written or the file cannot be used as
    // it stands (read-only, no permission, a folder in its place, a link to
    // nowhere, locked, made by a newer game); such a file is left as it is.
    // A save another running program has open (see save_lock.h) is refused
    // the same way, with `inUse` set and the error naming that process.
    static std::unique_ptr<SaveStore> Open(const std::filesystem::path& dir, std::string* error,
                                           std::string* notice = nullptr, bool* inUse = nullptr);
    // Opens DIR/save.db only to read it (the save tool's list, get and
    // export): nothing in the folder is created, changed or moved, so it
    // works on a full disk, a read-only mount and while the game runs. Returns null with `error`
    // when there is no save, or it cannot be read or is not ours.
    // A log beside the file that does not belong to it (see Open) is not
    // read, and `notice` says so.
    static std::unique_ptr<SaveStore> OpenToRead(const std::filesystem::path& dir, std::string* error,
                                                 std::string* notice = nullptr);
    ~SaveStore();

    // The store of the running game (set by the program at start; tests set their own).
    static SaveStore& Current();
    static bool HasCurrent();
    static void SetCurrent(SaveStore* store);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Composite values. Absent key: the default. A value that does not decode
    // (not Base64, wrong type byte, wrong length, not a text): the default and
    // one log line. A value with fewer floats than the type needs: the zero
    // vector (vector2, vector3), the identity (rotation), opaque black (colour),
    // and a log line; extra floats are ignored.
    void SetVector2(std::string_view key, const Vec2& v);
    void SetVector3(std::string_view key, const Vec3& v);
    void SetRotation(std::string_view key, const Quat& q);  // stored x, y, z, w
    void SetColor(std::string_view key, const Color& c);
    Vec2 GetVector2(std::string_view key, const Vec2& defaultValue) const;
    Vec3 GetVector3(std::string_view key, const Vec3& defaultValue) const;
    Quat GetRotation(std::string_view key, const Quat& defaultValue) const;
    Color GetColor(std::string_view key, const Color& defaultValue) const;

    // Runs `writes` as one atomic change: every write inside lands, or none.
    // Returns true once it is on disk; false when the disk did not take it,
    // and then the whole change is kept with the other unsaved ones (see
    // above) and lands with them, still whole. When `writes` throws, nothing
    // is changed and the exception goes on.
    // A nested call joins the outer change.
    bool Atomically(const std::function<void()>& writes);

    // Changes the disk has not taken yet (see above); 0 when all are saved.
    std::size_t UnsavedChanges() const;
    // Why saving does not work right now, for the player; empty when it does.
    const std::string& SavingProblem() const;
    // Tries the kept changes again now; true when nothing is left unsaved.
    bool SaveUnsavedChanges();
    // What Open had to tell about the old file, once; empty after that.
    std::string TakeOpenNotice();

    std::optional<StoredValue> Get(std::string_view key) const;
    std::vector<StoredValue> All() const;
    const std::filesystem::path& path() const;

    // Flushes the write-ahead log into the main file (scene changes, going to
    // the background). Runs on the store's own thread; returns at once.
    void Checkpoint();
    // The same, waiting until it is done (tools and tests).
    void CheckpointAndWait();

    struct Impl;

private:
    explicit SaveStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The composite encoding on its own, for the save tool and the fuzzer.
namespace composite {
std::string Encode(const float* values, int count);
// Decodes into `out` (up to `max` floats); returns the count written, or -1
// when the text is not Base64, the type byte is not 0 or the length is not
// 1 + 4k. Only canonical Base64 is accepted (padding, zero unused bits), so a
// decoded text always encodes back to itself.
int Decode(std::string_view text, float* out, int max);
// The number of floats in the text, or -1 as for Decode.
int Count(std::string_view text);
}  // namespace composite

}  // namespace tt
