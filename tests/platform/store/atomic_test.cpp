// Atomically: a charge and what it buys land together or not at all.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "tests/platform/store/store_fixture.h"

namespace tt::testing {
namespace {

using Atomic = StoreTest;

TEST_F(Atomic, EveryWriteLandsTogetherAndNestedCallsJoin) {
    store->SetInt("Money", 1000);
    bool ok = store->Atomically([&] {
        store->SetInt("Money", store->GetInt("Money") - 300);
        EXPECT_EQ(store->GetInt("Money"), 700) << "reads inside see the change so far";
        store->Atomically([&] { store->SetInt("car2Buy", 1); });
        store->DeleteKey("TempCar");
    });
    EXPECT_TRUE(ok);
    Reopen();
    EXPECT_EQ(store->GetInt("Money"), 700);
    EXPECT_EQ(store->GetInt("car2Buy"), 1);
}

TEST_F(Atomic, AnExceptionHalfWayRollsEverythingBackAndGoesOn) {
    store->SetInt("Money", 1000);
    EXPECT_THROW(store->Atomically([&] {
        store->SetInt("Money", 700);
        store->Atomically([&] { store->SetInt("car2Buy", 1); });
        throw std::runtime_error("half-way");
    }),
                 std::runtime_error);
    EXPECT_EQ(store->GetInt("Money"), 1000);
    EXPECT_FALSE(store->HasKey("car2Buy"));
    // The store is usable again at once.
    EXPECT_TRUE(store->Atomically([&] { store->SetInt("Money", 1); }));
    Reopen();
    EXPECT_EQ(store->GetInt("Money"), 1);
    EXPECT_FALSE(store->HasKey("car2Buy"));
}

// The disk fills up half-way through a change (a file-size limit in a child
// process): Atomically says so, nothing of the change is on disk, the game
// goes on seeing the whole change, and it lands whole once there is room.
TEST_F(Atomic, AChangeTheDiskDoesNotTakeIsKeptWholeAndLandsLater) {
    store->SetInt("Money", 1000);
    store->CheckpointAndWait();
    store.reset();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log::SetSink([](Log::Level, std::string_view) {});
        std::string error;
        auto s = SaveStore::Open(dir.path(), &error);
        if (!s) _exit(10);
        signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit limit{256 * 1024, old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
        bool ok = s->Atomically([&] {
            s->SetInt("Money", 700);
            s->SetString("car2Parts", std::string(4 << 20, 'p'));
            s->SetInt("car2Buy", 1);
        });
        if (ok) _exit(11);
        if (s->GetInt("Money") != 700 || s->GetInt("car2Buy") != 1 || s->SavingProblem().empty()) _exit(12);
        // On disk: nothing of it.
        {
            auto other = SaveStore::Open(dir.path(), &error);
            if (!other || other->GetInt("Money") != 1000 || other->HasKey("car2Buy")) _exit(13);
        }
        s->SetInt("Spawn", 2);  // joins the backlog, in order
        if (s->SaveUnsavedChanges() || s->UnsavedChanges() == 0) _exit(14);
        setrlimit(RLIMIT_FSIZE, &old);
        if (!s->SaveUnsavedChanges() || !s->SavingProblem().empty() || s->UnsavedChanges() != 0) _exit(15);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    Reopen();
    EXPECT_EQ(store->GetInt("Money"), 700);
    EXPECT_EQ(store->GetString("car2Parts").size(), 4u << 20);
    EXPECT_EQ(store->GetInt("car2Buy"), 1);
    EXPECT_EQ(store->GetInt("Spawn"), 2);
}

}  // namespace
}  // namespace tt::testing
