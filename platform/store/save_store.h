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
// Durability: the file is in write-ahead-log mode with normal syncing. A write
// is in the operating system's hands when the call returns, so killing the
// process at any moment loses nothing acknowledged; a power cut can lose the
// writes made since the last checkpoint (Checkpoint() below, SaveCheckpoints
// at scene changes, and a background one at most 30 s after a write or after
// 256 writes); the file itself stays consistent.
//
// Failures of the disk (full, removed) are logged; the write is then lost and
// later reads see the previous value.
//
// One thread uses a store (the game's); its checkpoints run on a thread of
// the store's own, through a connection of their own.
class SaveStore {
public:
    static constexpr const char* kFileName = "save.db";

    // Opens (or creates) DIR/save.db. A file SQLite cannot open, or one that
    // fails its integrity check, is renamed to save.db.damaged-<time> and a
    // fresh store is started; `notice` then says where the old file went.
    // Returns null with `error` set when the folder cannot be written, or the
    // file cannot be used for another reason (read-only, locked, disk errors);
    // such a file is left as it is.
    static std::unique_ptr<SaveStore> Open(const std::filesystem::path& dir, std::string* error,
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
    // Returns false, with nothing changed, when the change could not start or
    // a write inside failed (the writes after it are skipped); when `writes`
    // throws, nothing is changed and the exception goes on.
    // A nested call joins the outer change.
    bool Atomically(const std::function<void()>& writes);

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
