/*
 * Sits between SQLite and its unix file system: calls are forwarded, and for tracked paths the
 * writes, truncations and syncs are also recorded in one process-wide State. Writes and
 * truncations queue up as unsynced operations, a successful sync folds them into the durable
 * image, and these same three calls drive the counter that triggers the cut. The cut builds its
 * images in a separate folder, while the real files carry on as before. Because the state and the
 * registered VFS are static, one PowerCutDisk may exist at a time, built before the database is
 * opened.
 */
#include "tests/platform/store/power_cut_vfs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace tt::testing {
namespace {

namespace fs = std::filesystem;

// One recorded write or truncation; a truncation leaves data empty. Instances are built by
// position, so the field order matters.
struct Op {
    bool truncate = false;
    std::int64_t offset = 0;  // or the new size
    std::string data;
};

// What the disk holds for sure (synced) and what may or may not be there.
struct Tracked {
    std::string durable;
    std::vector<Op> unsynced;
};

struct State {
    std::mutex mutex;
    sqlite3_vfs* real = nullptr;
    std::map<std::string, Tracked> files;
    // cutAt is a value of the ops counter, not a distance from now. 0 means no cut, since ops is
    // at least 1 when the two are compared.
    std::uint64_t ops = 0, cutAt = 0;
    fs::path folder;
    std::uint32_t seed = 0;
    std::function<void()> onCut;
    bool cut = false;
    PowerCutDisk::Choices choices;
};
State& S() {
    static State s;
    return s;
}

// The slash in the tails keeps a name like old-save.db out. The length is tested first because
// size() - n would wrap around for a path shorter than the tail.
bool IsTracked(const std::string& path) {
    auto ends = [&](const char* tail) {
        std::size_t n = std::strlen(tail);
        return path.size() >= n && path.compare(path.size() - n, n, tail) == 0;
    };
    return ends("/save.db") || ends("/save.db-wal");
}

void Apply(std::string& image, const Op& op) {
    if (op.truncate) {
        image.resize(static_cast<std::size_t>(op.offset));
        return;
    }
    auto end = static_cast<std::size_t>(op.offset) + op.data.size();
    // Growing fills the gap with zero bytes: 50 bytes at offset 200 on a 100-byte image give 250
    // bytes, with 100 to 199 zero. A dropped write followed by a kept one further on can leave
    // such a hole.
    if (image.size() < end) image.resize(end);
    image.replace(static_cast<std::size_t>(op.offset), op.data.size(), op.data);
}

// Under the lock: the files as the cut leaves them.
void Cut(State& s) {
    // Files are visited in map order and operations in call order, so the same seed and history
    // give the same images.
    std::mt19937 random(s.seed);
    fs::create_directories(s.folder);
    for (const auto& [path, file] : s.files) {
        std::string image = file.durable;
        for (const Op& op : file.unsynced) {
            // 0 drops, 1 tears, 2 keeps. A truncation or a write of at most 512 bytes cannot tear,
            // so 1 keeps it as well.
            int choice = static_cast<int>(random() % 3);
            if (choice == 0) {
                ++s.choices.dropped;
            } else if (choice == 1 && !op.truncate && op.data.size() > 512) {
                ++s.choices.torn;
                // Sectors are counted from the start of the write, and each is kept or lost on its
                // own draw: 1000 bytes at offset 56 split into 512 at 56 and 488 at 568.
                for (std::size_t at = 0; at < op.data.size(); at += 512)
                    if (random() % 2) Apply(image, Op{false, op.offset + static_cast<std::int64_t>(at), op.data.substr(at, 512)});
            } else {
                ++s.choices.kept;
                Apply(image, op);
            }
        }
        std::ofstream(s.folder / fs::path(path).filename(), std::ios::binary) << image;
    }
    // Set before the callback, which runs with the mutex held: calling HasCut or choices from it
    // would lock that non-recursive mutex again.
    s.cut = true;
    if (s.onCut) s.onCut();
}

// Under the lock: counts one disk call and cuts when its turn has come.
void Count(State& s) {
    if (++s.ops == s.cutAt && !s.cut) Cut(s);
}

// SQLite handles this block as a plain sqlite3_file, so base must stay first. The real file's own
// structure follows directly behind it.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
    std::string path;
    bool tracked;
};
sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

int Close(sqlite3_file* f) {
    int rc = Real(f)->pMethods->xClose(Real(f));
    // SQLite releases the block without running destructors, so the string built in Open has to be
    // destroyed by hand.
    reinterpret_cast<File*>(f)->path.~basic_string();
    return rc;
}
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) { return Real(f)->pMethods->xRead(Real(f), buf, n, off); }
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
    auto* file = reinterpret_cast<File*>(f);
    if (file->tracked) {
        std::lock_guard lock(S().mutex);
        // Counted before it is recorded, so a cut at this write leaves the write itself out of the
        // images.
        Count(S());
        S().files[file->path].unsynced.push_back(Op{false, off, std::string(static_cast<const char*>(buf), n)});
    }
    return Real(f)->pMethods->xWrite(Real(f), buf, n, off);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    auto* file = reinterpret_cast<File*>(f);
    if (file->tracked) {
        std::lock_guard lock(S().mutex);
        Count(S());
        S().files[file->path].unsynced.push_back(Op{true, size, {}});
    }
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    auto* file = reinterpret_cast<File*>(f);
    int rc = Real(f)->pMethods->xSync(Real(f), flags);
    if (file->tracked && rc == SQLITE_OK) {
        std::lock_guard lock(S().mutex);
        // A cut here still sees the queued operations as unsynced, because they are folded in
        // afterwards. A failed sync is not counted and leaves the queue as it was.
        Count(S());
        Tracked& t = S().files[file->path];
        for (const Op& op : t.unsynced) Apply(t.durable, op);
        t.unsynced.clear();
    }
    return rc;
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
int Unlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
int CheckReserved(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) {
    // No memory-mapped reads: every read goes through Read.
    if (op == SQLITE_FCNTL_MMAP_SIZE) return SQLITE_NOTFOUND;
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int Characteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int del) { return Real(f)->pMethods->xShmUnmap(Real(f), del); }

// Version 2 brings the shared-memory calls that the write-ahead log needs and ends before the
// memory-mapping pair, hence the two nulls.
const sqlite3_io_methods kMethods = {2,       Close,         Read,        Write,           Truncate,   Sync,
                                     FileSize, Lock,         Unlock,      CheckReserved,   FileControl, SectorSize,
                                     Characteristics, ShmMap, ShmLock,    ShmBarrier,      ShmUnmap,   nullptr,
                                     nullptr};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    int rc = S().real->xOpen(S().real, name, file->real, flags, outFlags);
    new (&file->path) std::string(name ? name : "");
    file->tracked = IsTracked(file->path);
    // SQLite calls xClose whenever pMethods is set, even after a failed open, so this mirrors what
    // the real open left. Without methods Close will not run, and the path is destroyed on the
    // next line instead.
    file->base.pMethods = file->real->pMethods ? &kMethods : nullptr;
    if (!file->real->pMethods) file->path.~basic_string();
    if (rc == SQLITE_OK && file->tracked) {
        std::lock_guard lock(S().mutex);
        // Seeded on first sight only: a second connection to the same path must not reset the
        // durable image while operations are queued.
        if (!S().files.count(file->path)) {
            // A file already there before the layer saw it counts as synced.
            std::ifstream in(file->path, std::ios::binary);
            S().files[file->path].durable.assign(std::istreambuf_iterator<char>(in), {});
        }
    }
    return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    {
        std::lock_guard lock(S().mutex);
        S().files.erase(name);
    }
    return S().real->xDelete(S().real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return S().real->xAccess(S().real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return S().real->xFullPathname(S().real, name, n, out);
}
int Randomness(sqlite3_vfs*, int n, char* out) { return S().real->xRandomness(S().real, n, out); }
int Sleep(sqlite3_vfs*, int us) { return S().real->xSleep(S().real, us); }
int CurrentTime(sqlite3_vfs*, double* out) { return S().real->xCurrentTime(S().real, out); }
int LastError(sqlite3_vfs*, int n, char* out) { return S().real->xGetLastError(S().real, n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return S().real->xCurrentTimeInt64(S().real, out); }

sqlite3_vfs gVfs{};

}  // namespace

PowerCutDisk::PowerCutDisk() {
    State& s = S();
    s.real = sqlite3_vfs_find("unix");
    gVfs.iVersion = 2;
    // Room for both structures, since Open places the real file behind File in the one block
    // SQLite allocates.
    gVfs.szOsFile = static_cast<int>(sizeof(File)) + s.real->szOsFile;
    gVfs.mxPathname = s.real->mxPathname;
    gVfs.zName = "power-cut";
    gVfs.xOpen = Open;
    gVfs.xDelete = Delete;
    gVfs.xAccess = Access;
    gVfs.xFullPathname = FullPathname;
    gVfs.xRandomness = Randomness;
    gVfs.xSleep = Sleep;
    gVfs.xCurrentTime = CurrentTime;
    gVfs.xGetLastError = LastError;
    gVfs.xCurrentTimeInt64 = CurrentTimeInt64;
    {
        std::lock_guard lock(s.mutex);
        s.files.clear();
        s.ops = 0;
        s.cutAt = 0;
        s.cut = false;
        s.choices = {};
    }
    sqlite3_vfs_register(&gVfs, 1);
}

PowerCutDisk::~PowerCutDisk() {
    sqlite3_vfs_unregister(&gVfs);
    sqlite3_vfs_register(S().real, 1);
}

void PowerCutDisk::CutAt(std::uint64_t op, fs::path folder, std::uint32_t seed, std::function<void()> onCut) {
    std::lock_guard lock(S().mutex);
    // With 40 calls counted so far, op = 3 sets 43: two more pass and the third cuts.
    S().cutAt = S().ops + op;
    S().folder = std::move(folder);
    S().seed = seed;
    S().onCut = std::move(onCut);
    S().cut = false;
}

bool PowerCutDisk::HasCut() const {
    std::lock_guard lock(S().mutex);
    return S().cut;
}

PowerCutDisk::Choices PowerCutDisk::choices() const {
    std::lock_guard lock(S().mutex);
    return S().choices;
}

}  // namespace tt::testing
