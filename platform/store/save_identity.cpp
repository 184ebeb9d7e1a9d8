#include "platform/store/save_identity.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <optional>

#include "platform/core/log.h"
#include "platform/store/statement.h"
#include "platform/store/store_files.h"

namespace tt::store {

namespace {

namespace fs = std::filesystem;

struct Identity {
    std::string id;
    long long generation = 0;
};

// What one view of the save says: unreadable, no id (a save from before
// ids), or its id and generation.
struct View {
    bool readable = false;
    std::optional<Identity> identity;
};

View Read(const std::string& name, int flags) {
    View view;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
        // A look must never fold the log into the copy of the file.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        Statement q;
        std::string ignored;
        if (q.Prepare(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'save_identity'", &ignored) == SQLITE_OK &&
            q.Step() == SQLITE_ROW) {
            bool hasTable = q.ColumnInt(0) > 0;
            view.readable = true;
            if (hasTable && q.Prepare(db, "SELECT save_id, generation FROM save_identity", &ignored) == SQLITE_OK) {
                int rc = q.Step();
                if (rc == SQLITE_ROW) view.identity = Identity{q.ColumnText(0), q.ColumnInt(1)};
                else if (rc != SQLITE_DONE) view.readable = false;
            } else if (hasTable) {
                view.readable = false;
            }
        }
        q.Finalize();
    }
    sqlite3_close(db);
    return view;
}

std::uint32_t BigEndian(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// The length of the log up to and including its first complete change: the
// log's header, then frames of one page each; a frame that ends a change
// holds the database size, and frames of the current log carry its salts.
// 0 when the log holds no change SQLite would apply.
std::size_t FirstChangeLength(const std::string& log) {
    constexpr std::size_t kHeader = 32, kFrameHeader = 24;
    if (log.size() < kHeader) return 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(log.data());
    std::uint32_t magic = BigEndian(bytes);
    if (magic != 0x377f0682 && magic != 0x377f0683) return 0;
    std::size_t pageSize = BigEndian(bytes + 8);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return 0;
    for (std::size_t at = kHeader; at + kFrameHeader + pageSize <= log.size(); at += kFrameHeader + pageSize) {
        const unsigned char* frame = bytes + at;
        if (BigEndian(frame + 8) != BigEndian(bytes + 16) || BigEndian(frame + 12) != BigEndian(bytes + 20)) return 0;
        if (BigEndian(frame + 4) != 0) return at + kFrameHeader + pageSize;
    }
    return 0;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool WriteAll(const fs::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// A folder of the process's own in the temporary folder, removed with it.
class Scratch {
public:
    Scratch() {
        std::error_code ec;
        dir_ = fs::temp_directory_path(ec) / ("torquetown-log-check-" + std::to_string(::getpid()));
        fs::remove_all(dir_, ec);
        made_ = fs::create_directory(dir_, ec);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    bool made() const { return made_; }
    fs::path db() const { return dir_ / "save.db"; }
    // Puts `log` beside the copy as its log (none when empty), dropping the index of the one before.
    bool UseLog(std::string_view log) {
        std::error_code ec;
        fs::remove(dir_ / "save.db-shm", ec);
        fs::remove(dir_ / "save.db-wal", ec);
        return log.empty() || WriteAll(dir_ / "save.db-wal", log);
    }

private:
    fs::path dir_;
    bool made_ = false;
};

}  // namespace

LogFit CheckLogFits(const fs::path& file, std::string* why) {
    if (!HasLog(file)) return LogFit::Belongs;
    std::string log = ReadAll(file.string() + "-wal");
    std::size_t firstChange = FirstChangeLength(log);
    // SQLite ignores a log without one whole change in it, so it changes nothing.
    if (firstChange == 0) return LogFit::Belongs;
    Scratch scratch;
    std::error_code ec;
    if (!scratch.made() || !fs::copy_file(file, scratch.db(), fs::copy_options::overwrite_existing, ec) ||
        !scratch.UseLog({})) {
        Log::Warn("saved game: could not check the log beside " + file.string() + ": " + ec.message());
        return LogFit::Unknown;
    }
    View alone = Read(ImmutableUri(scratch.db()), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    // An unreadable file, or a save from before ids: nothing to hold the log against.
    if (!alone.readable || !alone.identity) return LogFit::Unknown;
    if (!scratch.UseLog(log)) return LogFit::Unknown;
    View through = Read(scratch.db().string(), SQLITE_OPEN_READWRITE);
    if (!through.identity || through.identity->id != alone.identity->id) {
        *why = "it belongs to another saved game";
        return LogFit::NotOurs;
    }
    if (!scratch.UseLog(std::string_view(log).substr(0, firstChange))) return LogFit::Unknown;
    View first = Read(scratch.db().string(), SQLITE_OPEN_READWRITE);
    if (!first.identity || first.identity->id != alone.identity->id) return LogFit::Unknown;
    // The log starts from the file as it was one generation before its first
    // change; checkpoints then carry the file forward along the log. A file
    // outside that stretch is an older or newer copy put in its place.
    long long base = first.identity->generation - 1, fileGeneration = alone.identity->generation;
    if (fileGeneration < base) {
        *why = "its changes were made to a later state of this save than the file now holds (an older copy of "
               "save.db was put back?)";
        return LogFit::NotOurs;
    }
    if (fileGeneration > through.identity->generation) {
        *why = "it is older than the file it lies beside (a newer copy of save.db was put back?)";
        return LogFit::NotOurs;
    }
    return LogFit::Belongs;
}

}  // namespace tt::store
