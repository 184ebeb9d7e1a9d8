// Files in the save folder that are not a healthy save of ours: databases of
// other programs and logs of other databases are kept aside byte for byte;
// files the game cannot use as they stand stop the start and are not touched.
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <fstream>
#include <sstream>

#include "tests/platform/store/store_fixture.h"

namespace tt::testing {
namespace {

namespace fs = std::filesystem;

// Returns the bytes unconverted. A file that cannot be opened gives an empty string, so tests
// compare against content known to exist.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Bare names in sorted order: directory_iterator promises no order, and sorting lets two listings
// be compared with ==.
std::vector<fs::path> Listed(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
}

// Finds files set aside from save.db itself. The dot ending the prefix leaves out save.db,
// save.db-wal and save.db-lock, and also logs kept aside, whose names go on with "-wal".
std::vector<fs::path> KeptAside(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        if (name.rfind("save.db.", 0) == 0) out.push_back(e.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Runs SQL on a database file with plain SQLite; with `keepLog` the log is
// left beside it, as a killed program leaves it.
void MakeDatabase(const fs::path& file, const std::string& sql, bool keepLog = false) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The last connection to close normally folds the write-ahead log into the file and deletes
    // it. This setting stops that, so the -wal file stays for the test to copy.
    if (keepLog) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    char* message = nullptr;
    // A failed ASSERT returns from this helper alone; the calling test goes on to its next line.
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << message;
    sqlite3_close(db);
}

// Swaps in a silent log sink for the length of the open and then puts the former one back. The
// result is that of Open: null with the error filled in when it fails.
std::unique_ptr<SaveStore> OpenQuietly(const fs::path& dir, std::string* error, std::string* notice) {
    auto previous = Log::SetSink([](Log::Level, std::string_view) {});
    auto store = SaveStore::Open(dir, error, notice);
    Log::SetSink(std::move(previous));
    return store;
}

TEST(OpenFiles, ADatabaseThatIsNotOursIsMovedAsItCameAndANewGameStarts) {
    // Used by two cases, so that just the extra table or the different application id tells those
    // files from a save.
    const char* const kOurTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
                                  "WITHOUT ROWID;";
    struct Case {
        const char* name;
        std::string sql;
    };
    const Case cases[] = {
        {"other tables", "CREATE TABLE scores(name TEXT, points REAL); INSERT INTO scores VALUES('x', 1.5);"},
        {"ours and more", std::string(kOurTable) + "CREATE TABLE notes(t TEXT);"},
        {"no primary key", "CREATE TABLE prefs(key TEXT, type INTEGER, value); INSERT INTO prefs VALUES('a',0,1);"},
        {"another program's id", std::string(kOurTable) + "PRAGMA application_id=42;"},
        {"in log mode", "PRAGMA journal_mode=WAL; CREATE TABLE t(x); INSERT INTO t VALUES(1);"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir("foreign");
        MakeDatabase(dir.path() / "save.db", c.sql);
        // Taken before the open, for comparison with the moved file. MakeDatabase closed the
        // database normally, so even the log mode case has its content in save.db and no log
        // beside it.
        std::string bytes = Read(dir.path() / "save.db");
        std::string error, notice;
        auto store = OpenQuietly(dir.path(), &error, &notice);
        ASSERT_TRUE(store) << error;
        auto aside = KeptAside(dir.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(aside[0].filename().string().find("not-ours"), std::string::npos) << aside[0];
        EXPECT_TRUE(Read(aside[0]) == bytes) << "a file that is not ours was changed";
        EXPECT_NE(notice.find("not a Torque Town saved game"), std::string::npos) << notice;
        EXPECT_NE(notice.find(aside[0].string()), std::string::npos) << notice;
        // The same text reaches the caller twice, through the out parameter and through the store.
        // Taking it from the store empties it there.
        EXPECT_EQ(store->TakeOpenNotice(), notice);
        EXPECT_EQ(store->TakeOpenNotice(), "") << "the notice is told once";
        EXPECT_TRUE(store->All().empty());
    }
}

// Counterpart of KeptAside for logs. The result is unsorted, which is enough because the tests
// expect one log at most.
std::vector<fs::path> LogsKeptAside(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("save.db-wal.not-ours-", 0) == 0) out.push_back(e.path());
    return out;
}

TEST(OpenFiles, ALogFromAnotherDatabaseNeverCostsTheSave) {
    struct Case {
        const char* name;
        std::string sql;
    };
    // The page size is set before log mode and before the first table, since SQLite cannot change
    // it once the database is in WAL mode. The blob of 9000 bytes is larger than one page of 8192.
    const Case cases[] = {
        {"other schema", "PRAGMA journal_mode=WAL; CREATE TABLE t(x); INSERT INTO t VALUES(randomblob(3000));"},
        {"other page size", "PRAGMA page_size=8192; PRAGMA journal_mode=WAL; CREATE TABLE t(x); "
                            "INSERT INTO t VALUES(randomblob(9000));"},
        {"a save of another id", "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
                                 "type INTEGER NOT NULL, value) WITHOUT ROWID; PRAGMA application_id=7;"
                                 "INSERT INTO prefs VALUES('Money', 0, 1);"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir("alienlog"), other("otherdb");
        {
            std::string error;
            auto store = SaveStore::Open(dir.path(), &error);
            ASSERT_TRUE(store) << error;
            // The store closes at the end of this block, which folds its log into save.db. The
            // save is then complete without a log, and the name save.db-wal is free for the
            // foreign one.
            for (int i = 0; i < 50; ++i) store->SetInt("key" + std::to_string(i), i);
        }
        MakeDatabase(other.path() / "o.db", c.sql, true);
        ASSERT_TRUE(fs::exists(other.path() / "o.db-wal"));
        // copy_file throws when the target exists, so this line also relies on the store above
        // having left no log of its own.
        fs::copy_file(other.path() / "o.db-wal", dir.path() / "save.db-wal");
        // Read before Open, which moves the log away; the kept copy is compared with these bytes.
        std::string save = Read(dir.path() / "save.db"), log = Read(dir.path() / "save.db-wal");

        std::string error, notice;
        auto store = OpenQuietly(dir.path(), &error, &notice);
        ASSERT_TRUE(store) << error;
        // The default of -1 tells a missing key from a stored one. key49 is the last key written,
        // so finding 49 shows that the save reached its end intact.
        EXPECT_EQ(store->GetInt("key49", -1), 49) << "the log was replayed into the save";
        EXPECT_TRUE(KeptAside(dir.path()).empty()) << "the save itself is good and stays";
        auto logs = LogsKeptAside(dir.path());
        ASSERT_EQ(logs.size(), 1u) << notice;
        EXPECT_TRUE(Read(logs[0]) == log) << "the log was changed before it was kept";
        EXPECT_NE(notice.find(logs[0].string()), std::string::npos) << notice;
        // Names containing ".open-copy" must be gone from the folder by the time Open has
        // returned.
        for (const fs::path& name : Listed(dir.path())) EXPECT_EQ(name.string().find(".open-copy"), std::string::npos);
    }
}

// A session of the game killed after `writes`: its log stays beside the file.
void KilledSession(const fs::path& dir, const std::function<void(SaveStore&)>& writes) {
    // The session runs in a child process because its store must end without being closed. The
    // parent waits for it, so the files are settled when this returns.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Changes the child's copy of the sink after the fork; the parent's logging stays as it
        // was, so nothing has to be restored.
        Log::SetSink([](Log::Level, std::string_view) {});
        std::string error;
        auto store = SaveStore::Open(dir, &error);
        if (!store) _exit(1);
        writes(*store);
        // _exit runs no destructors, so the store is not closed and its log is not folded in. Code
        // 0 also needs every write to have been saved; otherwise the log left behind would lack
        // some of them.
        _exit(store->UnsavedChanges() == 0 ? 0 : 2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The store is destroyed on return, which folds the log into save.db. That makes this the clean
// counterpart of KilledSession.
void CleanSession(const fs::path& dir, const std::function<void(SaveStore&)>& writes) {
    std::string error;
    auto store = SaveStore::Open(dir, &error);
    ASSERT_TRUE(store) << error;
    writes(*store);
}

// Derives each value from money, so a single key tells which session wrote it: Fill(store, 7000,
// 40) ends with car39Mat = "7039". Keys mixed from two sessions would show up as a mismatch.
void Fill(SaveStore& store, int money, int keys) {
    store.SetInt("Money", money);
    for (int i = 0; i < keys; ++i) store.SetString("car" + std::to_string(i) + "Mat", std::to_string(money + i));
}

// SQLite replays whatever log lies beside the file. Two ways players put a
// log beside a save it does not belong to: a stray copy of another save's
// log, and an older save.db put back (a backup) over a killed session's.
TEST(OpenFiles, ALogThatDoesNotContinueTheFileIsKeptAsideAndTheSaveOpensAsItWas) {
    struct Case {
        const char* name;
        void (*make)(const fs::path& dir, const fs::path& scratch);
        // Also the base of the car keys, as Fill writes them: 5000 here means that car39Mat must
        // read "5039".
        int money;  // what the save holds once opened
        bool logKept;
    };
    const Case cases[] = {
        {"another save's log", [](const fs::path& dir, const fs::path& scratch) {
             // Both saves use the same table and the same keys, so the schema cannot tell them
             // apart. Replaying the copied log would show 123 in place of 77777.
             CleanSession(dir, [](SaveStore& s) { Fill(s, 77777, 40); });
             KilledSession(scratch, [](SaveStore& s) { Fill(s, 123, 40); });
             fs::copy_file(scratch / "save.db-wal", dir / "save.db-wal");
         }, 77777, true},
        {"a backup put back over a killed session", [](const fs::path& dir, const fs::path& scratch) {
             // The log left at the end was written on top of the 900000 file, while the file put
             // back is the older one with 5000. Both come from one save, so its identity alone
             // does not show that they do not fit.
             CleanSession(dir, [](SaveStore& s) { Fill(s, 5000, 40); });
             fs::copy_file(dir / "save.db", scratch / "backup.db");
             CleanSession(dir, [](SaveStore& s) { Fill(s, 900000, 60); });
             KilledSession(dir, [](SaveStore& s) { Fill(s, 900049, 60); });
             // Replaces save.db alone; the killed session's log stays beside it, as when a player
             // copies a backup into the folder.
             fs::copy_file(scratch / "backup.db", dir / "save.db", fs::copy_options::overwrite_existing);
         }, 5000, true},
        {"a newer save put over an older session's log", [](const fs::path& dir, const fs::path& scratch) {
             // The clean session first takes in the killed one's log, then writes 200 and folds
             // everything into the file. The old log put back afterwards is older than the file,
             // and replaying it would bring 100 back.
             KilledSession(dir, [](SaveStore& s) { Fill(s, 100, 40); });
             fs::copy_file(dir / "save.db-wal", scratch / "old.wal");
             CleanSession(dir, [](SaveStore& s) { Fill(s, 200, 40); });
             fs::copy_file(scratch / "old.wal", dir / "save.db-wal");
         }, 200, true},
        // The log of a session killed mid-play is that save's own and is replayed.
        {"a killed session's own log", [](const fs::path& dir, const fs::path&) {
             // The counter-case: this log must be replayed. The checkpoint moves the 6000 values
             // into the file mid-session, so the log has to be accepted even though the file
             // changed after the session began. The final 7000 values come after that checkpoint.
             CleanSession(dir, [](SaveStore& s) { Fill(s, 5000, 40); });
             KilledSession(dir, [](SaveStore& s) {
                 Fill(s, 6000, 40);
                 s.CheckpointAndWait();
                 Fill(s, 7000, 40);
             });
         }, 7000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir("strays"), scratch("strayfrom");
        c.make(dir.path(), scratch.path());
        // The ASSERTs in the session helpers end just the helper. Without this check the test
        // would go on with files that were not set up.
        if (::testing::Test::HasFatalFailure()) return;
        // Guards the setup: with an empty log there would be nothing to keep aside or replay, and
        // the case would prove nothing.
        ASSERT_GT(fs::file_size(dir.path() / "save.db-wal"), 0u);
        std::string save = Read(dir.path() / "save.db"), log = Read(dir.path() / "save.db-wal");
        std::string error, notice;
        auto store = OpenQuietly(dir.path(), &error, &notice);
        ASSERT_TRUE(store) << error;
        EXPECT_EQ(store->GetInt("Money"), c.money);
        EXPECT_EQ(store->GetString("car39Mat"), std::to_string(c.money + 39)) << "every key as the file holds it";
        EXPECT_TRUE(KeptAside(dir.path()).empty()) << "the save itself is good and stays";
        auto logs = LogsKeptAside(dir.path());
        if (!c.logKept) {
            EXPECT_TRUE(logs.empty());
            EXPECT_EQ(notice, "");
            continue;
        }
        if (logs.size() != 1u) {
            // Records the failure and moves on, where an ASSERT would end the test and leave the
            // remaining cases unrun.
            ADD_FAILURE() << "the log was not kept aside: " << notice;
            continue;
        }
        EXPECT_TRUE(Read(logs[0]) == log) << "the log is kept byte for byte";
        EXPECT_NE(notice.find("does not belong"), std::string::npos) << notice;
        EXPECT_NE(notice.find(logs[0].string()), std::string::npos) << notice;
        EXPECT_EQ(store->TakeOpenNotice(), notice) << "the menu shows it";
        // The save goes on as itself: a change lands and a reopen has no notice.
        store->SetInt("Money", c.money + 1);
        // Closes the store first, so the reopen reads from disk. notice still holds the earlier
        // text at this point, so the empty string expected below also shows that Open clears it.
        store.reset();
        store = OpenQuietly(dir.path(), &error, &notice);
        ASSERT_TRUE(store) << error;
        EXPECT_EQ(notice, "");
        EXPECT_EQ(store->GetInt("Money"), c.money + 1);
    }
}

// Runs Open in a child process as an ordinary user (tests often run as root,
// whom no permission bit stops); returns the error it gave, or "opened".
std::string OpenAsUser(const fs::path& dir, uid_t uid) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        // The group has to change first, because a process that has given up root may no longer
        // change its group. When the tests do not run as root, uid is ignored and the child stays
        // the current user.
        if (::geteuid() == 0 && (setgid(uid) != 0 || setuid(uid) != 0)) _exit(3);
        std::string error, notice;
        auto store = OpenQuietly(dir, &error, &notice);
        std::string out = store ? "opened " + notice : error;
        ssize_t written = write(fds[1], out.data(), out.size());
        _exit(written < 0 ? 4 : 0);
    }
    // The parent must drop its own write end, or the read loop below would wait forever for an end
    // of file.
    close(fds[1]);
    std::string out;
    char buf[4096];
    // Reads until the child closes its end, and does so before waitpid: a child blocked on a full
    // pipe would never exit.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    waitpid(child, nullptr, 0);
    return out;
}

TEST(OpenFiles, AFileTheGameCannotUseStopsTheStartNamingItAndStaysAsItIs) {
    constexpr uid_t kNobody = 65534;
    struct Case {
        const char* name;
        void (*make)(const fs::path& dir);
        const char* named;  // the file the message must name
        const char* reason;
    };
    const Case cases[] = {
        {"unreadable", [](const fs::path& d) { fs::permissions(d / "save.db", fs::perms::none); }, "save.db",
         "permission 0000"},
        {"another owner", [](const fs::path& d) { chown((d / "save.db").c_str(), 0, 0); }, "save.db", "owner uid 0"},
        {"folder as log", [](const fs::path& d) { fs::create_directory(d / "save.db-wal"); }, "save.db-wal",
         "folder"},
        {"folder as save", [](const fs::path& d) {
             // The file has to make way first, since create_directory fails where a regular file
             // has the name.
             fs::remove(d / "save.db");
             fs::create_directory(d / "save.db");
         }, "save.db", "folder"},
        {"link to nowhere", [](const fs::path& d) {
             // Neither the target nor its folder exists. The check for "elsewhere" at the end
             // makes sure that Open did not create the folder through the link.
             fs::remove(d / "save.db");
             fs::create_symlink(d / "elsewhere" / "target.db", d / "save.db");
         }, "save.db", "does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (::geteuid() != 0 && std::string(c.name) == "another owner") continue;  // only root can give files away
        TempDir dir("unusable");
        // Opens the folder to all users, so the child can write in it even when root created it. A
        // refusal then comes from the file the case prepared and not from the folder.
        fs::permissions(dir.path(), fs::perms::all);
        {
            std::string error;
            auto store = SaveStore::Open(dir.path(), &error);
            ASSERT_TRUE(store) << error;
            store->SetInt("Money", 12345);
        }
        // Gives the save to the child's user before the case changes anything, so that without the
        // change it would be usable. "another owner" then hands it back to uid 0.
        if (::geteuid() == 0) chown((dir.path() / "save.db").c_str(), kNobody, kNobody);
        c.make(dir.path());
        auto before = Listed(dir.path());
        std::string error = OpenAsUser(dir.path(), kNobody);
        // If the child did open the save, the text starts with "opened" and these searches fail,
        // so no separate check for success is needed.
        EXPECT_NE(error.find((dir.path() / c.named).string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(Listed(dir.path()), before) << "nothing is renamed or created";
        EXPECT_FALSE(fs::exists(dir.path() / "elsewhere"));
    }
}

// Leaves two probe names, one with this process's own id and one with an id far above what Linux
// hands out. Open must get past both, and no probe may remain, including one it made itself.
TEST(OpenFiles, ProbesLeftByKilledProgramsAreRemovedAndDoNotBlock) {
    TempDir dir("probes");
    // Ours (an id reused after a kill) and one of a process that is gone.
    for (std::string name : {".write-test-" + std::to_string(::getpid()), std::string(".write-test-999999999-0")})
        std::ofstream(dir.path() / name) << "";
    std::string error;
    auto store = SaveStore::Open(dir.path(), &error);
    ASSERT_TRUE(store) << error;
    for (const fs::path& name : Listed(dir.path())) EXPECT_NE(name.string().rfind(".write-test-", 0), 0u) << name;
}

TEST(OpenFiles, AFolderNamedLikeAnAddressIsAPlainFolder) {
    TempDir dir("uri");
    fs::path before = fs::current_path();
    // The name must be relative to be a real trial: SQLite can read a name starting with "file:"
    // as a URI, and mode=memory would then give a database that never reaches the disk. An
    // absolute path starts with a slash and would not raise the question.
    fs::current_path(dir.path());
    std::string error;
    // The store is a temporary that closes at the end of this statement, while the relative path
    // still leads to the right folder.
    bool opened = SaveStore::Open("file:x?mode=memory", &error) != nullptr;
    // Restored before the ASSERT, so a failure does not leave later tests in a folder that is
    // going away.
    fs::current_path(before);
    ASSERT_TRUE(opened) << error;
    EXPECT_TRUE(fs::is_regular_file(dir.path() / "file:x?mode=memory" / "save.db"));
    EXPECT_EQ(Listed(dir.path()), std::vector<fs::path>{"file:x?mode=memory"});
}

}  // namespace
}  // namespace tt::testing
