// Opening the saved game: damaged files are set aside untouched and a fresh
// store starts; a folder that cannot be written is an error naming it.
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/platform/store/store_fixture.h"

namespace tt::testing {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for comparison; a file that cannot be opened reads as an empty
// string.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces what the file held. The temporary stream closes at the end of the statement, so the
// bytes are written out before the next line runs.
void Write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Collects files set aside under either label. The damage test relies on the sorting: the copy of
// the save comes first and the copy of its log second.
std::vector<fs::path> SetAside(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("save.db.damaged-", 0) == 0 ||
            e.path().filename().string().rfind("save.db.not-ours-", 0) == 0)
            out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// A real save file with enough values to span many pages.
std::string MakeSaveBytes(const fs::path& dir) {
    std::string error;
    auto store = SaveStore::Open(dir, &error);
    EXPECT_TRUE(store) << error;
    // 300 values of 200 bytes are 60000 bytes, more than 14 pages of 4096, so the damages below
    // have pages past the first to hit.
    for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(200, char('a' + i % 26)));
    store.reset();  // folds the log into the file
    return Read(dir / "save.db");
}

// make returns the damaged bytes and leaves writing them to the test. It is given the folder
// because some cases first build a real save there.
struct Damage {
    const char* name;
    std::string (*make)(const fs::path& dir);
};

const Damage kDamages[] = {
    {"not a database", [](const fs::path&) { return std::string("these are not the bytes of a save file\n"); }},
    {"random bytes", [](const fs::path&) {
         std::string s(8192, '\0');
         // A fixed arithmetic pattern, so each run tests the same bytes. The first one is 0, while
         // an SQLite file starts with the text "SQLite format 3".
         for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>((i * 2654435761u) >> 13);
         return s;
     }},
    {"pages overwritten", [](const fs::path& dir) {
         std::string s = MakeSaveBytes(dir);
         // Covers bytes 4196 to 12287: with pages of 4096, the second page from its byte 100 on
         // and the whole third. The first page, with the header and the schema, stays good, so the
         // damage shows only when later pages are read.
         for (std::size_t i = 4096 + 100; i < 4096 * 3; ++i) s[i] = static_cast<char>(i * 31);
         return s;
     }},
    {"truncated", [](const fs::path& dir) {
         std::string s = MakeSaveBytes(dir);
         // Half of a whole number of 4096-byte pages is a multiple of 2048, so the extra 1000
         // bytes make the cut fall inside a page. The header still speaks of the full length.
         return s.substr(0, s.size() / 2 + 1000);
     }},
};

TEST(Open, ADamagedFileIsSetAsideUntouchedAndAFreshStoreStarts) {
    for (const Damage& damage : kDamages) {
        // An empty log holds nothing and is not kept beside the copy.
        for (std::string log : {"old log", ""}) {
            SCOPED_TRACE(std::string(damage.name) + ", log of " + std::to_string(log.size()) + " bytes");
            TempDir dir("damaged");
            std::string bytes = damage.make(dir.path());
            // make may have left a good save.db in the folder; this puts the damaged bytes in its
            // place, and the next line adds the log.
            Write(dir.path() / "save.db", bytes);
            Write(dir.path() / "save.db-wal", log);
            std::string error, notice;
            auto store = SaveStore::Open(dir.path(), &error, &notice);
            ASSERT_TRUE(store) << error;
            auto aside = SetAside(dir.path());
            // One copy when the log is empty, two when it has content.
            ASSERT_EQ(aside.size(), log.empty() ? 1u : 2u);
            EXPECT_TRUE(Read(aside[0]) == bytes) << "the old file was changed";
            if (!log.empty()) EXPECT_TRUE(Read(aside[1]) == log);
            EXPECT_NE(notice.find(aside[0].string()), std::string::npos) << notice;
            EXPECT_TRUE(store->All().empty());
            store->SetInt("Money", 10000);
            store.reset();
            auto again = SaveStore::Open(dir.path(), &error, &notice);
            ASSERT_TRUE(again) << error;
            // notice still holds the text of the first open here, so this also shows that Open
            // clears it.
            EXPECT_EQ(notice, "") << "the fresh file is a good one";
            EXPECT_EQ(again->GetInt("Money"), 10000);
        }
    }
}

TEST(Open, ASecondDamageInTheSameSecondGetsItsOwnName) {
    TempDir dir("twice");
    std::string error, notice;
    for (const char* bytes : {"first damaged file", "second damaged file"}) {
        Write(dir.path() / "save.db", bytes);
        // The store is a temporary and closes at once, so the next pass overwrites a fresh save.db
        // that nobody holds open.
        ASSERT_TRUE(SaveStore::Open(dir.path(), &error, &notice)) << error;
    }
    auto aside = SetAside(dir.path());
    ASSERT_EQ(aside.size(), 2u);
    // Compared as a set, because the names need not sort in the order the damages happened. A
    // reused name would have lost one of the two contents.
    std::set<std::string> contents{Read(aside[0]), Read(aside[1])};
    EXPECT_EQ(contents, (std::set<std::string>{"first damaged file", "second damaged file"}));
}

TEST(Open, ADatabaseOfAnotherShapeIsSetAsideNotChanged) {
    TempDir dir("shape");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "save.db").c_str(), &db), SQLITE_OK);
    // The table has the expected name but other columns, so checking the name alone would let this
    // file through.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, score REAL); INSERT INTO prefs VALUES('x', 1.5)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    std::string bytes = Read(dir.path() / "save.db");
    std::string error, notice;
    auto store = SaveStore::Open(dir.path(), &error, &notice);
    ASSERT_TRUE(store) << error;
    auto aside = SetAside(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(Read(aside[0]) == bytes) << "the old file was changed";
    EXPECT_FALSE(notice.empty());
}

// Saves of earlier versions hold only the table of values; they open with
// every key and gain the save's id and generation.
TEST(Open, ASaveOfTheEarlierFormatOpensWithEveryKeyAndIsStampedWithItsId) {
    TempDir dir("format1");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "save.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER "
                           "NOT NULL, value) WITHOUT ROWID; PRAGMA application_id=1414812502; PRAGMA user_version=1;"
                           "INSERT INTO prefs VALUES('Money', 0, 77777), ('car1Buy', 0, 1), "
                           "('Sensibility', 1, 1082130432), ('car0Pos', 2, 'AAAAgD8AAABAAABAQA==');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    std::string error, notice;
    // The save tool reads it as it is, before the game has opened it.
    auto read = SaveStore::OpenToRead(dir.path(), &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->GetInt("Money"), 77777);
    EXPECT_EQ(read->All().size(), 4u);
    read.reset();
    // The first pass opens the earlier format, the second the file as the first pass left it. Both
    // must show the same four keys and give no notice.
    for (int open = 0; open < 2; ++open) {
        auto store = SaveStore::Open(dir.path(), &error, &notice);
        ASSERT_TRUE(store) << error;
        EXPECT_EQ(notice, "");
        EXPECT_EQ(store->All().size(), 4u);
        EXPECT_EQ(store->GetInt("Money"), 77777);
        EXPECT_EQ(store->GetInt("car1Buy"), 1);
        // Stored above as the integer 1082130432, which is 0x40800000, the bit pattern of 4.0f.
        // Converting the integer by value would give about a billion.
        EXPECT_EQ(store->GetFloat("Sensibility"), 4.0f);
        EXPECT_EQ(store->GetVector3("car0Pos", Vec3(0)), Vec3(1, 2, 3));
    }
    // Looks at the file with plain SQLite once both stores are closed, since the checks below
    // concern a table that the store's getters do not show.
    ASSERT_EQ(sqlite3_open((dir.path() / "save.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT length(save_id), generation, (SELECT user_version FROM pragma_user_version) "
                                     "FROM save_identity", -1, &q, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(q, 0), 32) << "a random id of 128 bits";
    EXPECT_EQ(sqlite3_column_int(q, 1), 2) << "each open is a change";
    // The file was made with user_version 1, so 2 shows that opening raised its format.
    EXPECT_EQ(sqlite3_column_int(q, 2), 2);
    EXPECT_EQ(sqlite3_step(q), SQLITE_DONE) << "one id";
    sqlite3_finalize(q);
    sqlite3_close(db);
}

TEST(Open, AFolderThatCannotBeWrittenIsAnErrorNamingIt) {
    TempDir dir("unwritable");
    Write(dir.path() / "file", "a file where a folder should be");
    // Tests may run as root, which no permission bit stops; a file in the path does.
    for (fs::path bad : {dir.path() / "file", dir.path() / "file" / "torquetown"}) {
        // Set beforehand, so an Open that fails without writing an error is caught by the search
        // for the path.
        std::string error = "unset";
        EXPECT_FALSE(SaveStore::Open(bad, &error));
        EXPECT_NE(error.find(bad.string()), std::string::npos) << error;
    }
    EXPECT_EQ(Read(dir.path() / "file"), "a file where a folder should be");
}

TEST(Open, AMissingFolderIsCreatedAndAGoodFileOpensWithoutNotice) {
    TempDir dir("nested");
    fs::path save = dir.path() / "a" / "b" / "torquetown";
    // notice starts with text, so the empty string expected after opening shows that Open sets it
    // even when there is nothing to tell.
    std::string error, notice = "unset";
    auto store = SaveStore::Open(save, &error, &notice);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(notice, "");
    EXPECT_EQ(store->path(), save / "save.db");
    store->SetVector3("car0Pos", Vec3(1, 2, 3));
    store->CheckpointAndWait();
    // Closed before the next Open. Assigning the new store directly would open it while the old
    // one was still alive, and the test is about a file that was closed.
    store.reset();
    store = SaveStore::Open(save, &error, &notice);
    ASSERT_TRUE(store);
    EXPECT_EQ(notice, "");
    EXPECT_EQ(store->GetVector3("car0Pos", Vec3(0)), Vec3(1, 2, 3));
    EXPECT_TRUE(SetAside(save).empty());
}

}  // namespace
}  // namespace tt::testing
