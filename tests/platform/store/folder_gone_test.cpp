// The save folder (or the file) taken away while the game runs: what the
// store holds is kept in memory, the problem is told, and the next retry
// makes the folder and the file again with everything in it. Where that
// cannot be done, nothing is claimed as saved and nothing is overwritten.
#include <fstream>

#include "tests/platform/store/store_fixture.h"

namespace tt::testing {
namespace {

namespace fs = std::filesystem;

// Deletes the save and its side files by name but leaves the folder standing. fs::remove returns
// false for a name that is not there, so a log that is already gone does no harm.
void RemoveSaveFiles(const fs::path& dir) {
    for (const char* name : {"save.db", "save.db-wal", "save.db-shm", "save.db-lock"}) fs::remove(dir / name);
}

TEST(FolderGone, EverythingIsKeptAndWrittenBackOnceTheFolderCanBeMadeAgain) {
    struct Case {
        const char* name;
        // A plain function pointer: RemoveSaveFiles and lambdas without captures both fit, so a
        // case works from the folder it is given.
        void (*take)(const fs::path& dir);
        const char* problem;
    };
    const Case cases[] = {
        {"folder removed", [](const fs::path& dir) { fs::remove_all(dir); }, "the save folder was removed"},
        {"files removed", RemoveSaveFiles, "file was removed"},
        {"folder moved away", [](const fs::path& dir) { fs::rename(dir, dir.string() + "-moved"); },
         "the save folder was removed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir base("gone");
        // The save sits one level below the TempDir, so a case can remove or rename its folder
        // while the "-moved" sibling still lies inside the TempDir.
        fs::path dir = base.path() / "torquetown";
        std::string error;
        auto store = SaveStore::Open(dir, &error);
        ASSERT_TRUE(store) << error;
        store->SetInt("Money", 77777);
        store->SetVector3("car0Pos", Vec3(1, 2, 3));
        for (int i = 0; i < 100; ++i) store->SetInt("key" + std::to_string(i), i);
        store->DeleteKey("key7");
        // Folds the log into the file first, so the files taken away held the whole save.
        // Rewriting just the later purchase would not bring the rest back.
        store->CheckpointAndWait();
        c.take(dir);

        store->SetInt("Money", 76777);  // a purchase while the folder is gone
        EXPECT_NE(store->SavingProblem().find(c.problem), std::string::npos) << store->SavingProblem();
        EXPECT_GT(store->UnsavedChanges(), 0u);
        EXPECT_EQ(store->GetInt("Money"), 76777) << "the game goes on seeing its state";
        EXPECT_EQ(store->GetInt("key99"), 99);
        EXPECT_FALSE(store->HasKey("key7"));
        // Money, car0Pos and 100 numbered keys make 102; deleting key7 leaves 101.
        EXPECT_EQ(store->All().size(), 101u);

        EXPECT_TRUE(store->SaveUnsavedChanges()) << store->SavingProblem();
        EXPECT_EQ(store->SavingProblem(), "");
        EXPECT_EQ(store->UnsavedChanges(), 0u);
        store->SetInt("Spawn", 2);  // later writes land in the new file
        // Closed before reopening, so the values checked below come from the new file and not from
        // this store's memory.
        store.reset();
        auto again = SaveStore::Open(dir, &error);
        ASSERT_TRUE(again) << error;
        EXPECT_EQ(again->GetInt("Money"), 76777);
        EXPECT_EQ(again->GetVector3("car0Pos", Vec3(0)), Vec3(1, 2, 3));
        EXPECT_EQ(again->GetInt("key99"), 99);
        EXPECT_EQ(again->GetInt("Spawn"), 2);
        EXPECT_FALSE(again->HasKey("key7"));
        // The 101 keys from before plus Spawn; a deleted key7 coming back would make 103.
        EXPECT_EQ(again->All().size(), 102u);
    }
}

TEST(FolderGone, WhatCannotBeMadeAgainStaysUnsavedAndNothingIsOverwritten) {
    struct Case {
        const char* name;
        void (*take)(const fs::path& dir);
        const char* problem;
    };
    const Case cases[] = {
        {"a file where the folder was", [](const fs::path& dir) {
             // The folder has to go first, because a file cannot be created under the name of an
             // existing directory.
             fs::remove_all(dir);
             std::ofstream(dir) << "not a folder";
         }, "cannot be made again"},
        {"another save put in its place", [](const fs::path& dir) {
             // Removing the old files makes save.db a new file. Opening the stream on the old one
             // would truncate it in place, and it would still be the same file.
             RemoveSaveFiles(dir);
             std::ofstream(dir / "save.db") << "someone else's file";
         }, "another file is now where the saved game was"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir base("gonefor");
        fs::path dir = base.path() / "torquetown";
        std::string error;
        auto store = SaveStore::Open(dir, &error);
        ASSERT_TRUE(store) << error;
        store->SetInt("Money", 5000);
        c.take(dir);
        store->SetInt("Money", 4000);
        EXPECT_FALSE(store->SaveUnsavedChanges());
        EXPECT_NE(store->SavingProblem().find(c.problem), std::string::npos) << store->SavingProblem();
        EXPECT_GT(store->UnsavedChanges(), 0u) << "the game must say at quit that this was not saved";
        EXPECT_EQ(store->GetInt("Money"), 4000);
        // Destroyed before the file is read, so a write made while closing would be caught too.
        store.reset();
        // In the first case the path of the folder is itself the file to check; in the second it
        // is save.db inside the folder.
        fs::path kept = fs::is_directory(dir) ? dir / "save.db" : dir;
        std::ifstream in(kept);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_TRUE(text == "not a folder" || text == "someone else's file") << "overwritten: " << kept;
    }
}

}  // namespace
}  // namespace tt::testing
