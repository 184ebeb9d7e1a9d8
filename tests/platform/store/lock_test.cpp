// One program at a time writes a save: a second one is refused, naming the
// first, and the first goes on unharmed; reading still works meanwhile, and
// a holder that dies leaves nothing behind that blocks the next start.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/platform/store/store_fixture.h"

namespace tt::testing {
namespace {

// A child process that opens the save, writes, and waits for a word from the
// test before it writes again and exits.
class Holder {
public:
    explicit Holder(const std::filesystem::path& dir) {
        int toChild[2], fromChild[2];
        EXPECT_EQ(pipe(toChild), 0);
        EXPECT_EQ(pipe(fromChild), 0);
        pid_ = fork();
        if (pid_ == 0) {
            close(toChild[1]);
            close(fromChild[0]);
            Log::SetSink([](Log::Level, std::string_view) {});
            std::string error;
            auto store = SaveStore::Open(dir, &error);
            if (!store) _exit(10);
            store->SetInt("Money", 100000);
            char c = 'r';
            if (write(fromChild[1], &c, 1) != 1) _exit(11);
            if (read(toChild[0], &c, 1) != 1) _exit(12);
            store->Atomically([&] {
                store->SetInt("Money", store->GetInt("Money") - 1000);
                store->SetInt("car2Buy", 1);
            });
            _exit(store->UnsavedChanges() == 0 ? 0 : 13);
        }
        close(toChild[0]);
        close(fromChild[1]);
        toChild_ = toChild[1];
        char c = 0;
        ready_ = read(fromChild[0], &c, 1) == 1 && c == 'r';
        close(fromChild[0]);
    }
    ~Holder() {
        if (toChild_ >= 0) close(toChild_);
        if (pid_ > 0 && !waited_) waitpid(pid_, nullptr, 0);
    }
    bool ready() const { return ready_; }
    pid_t pid() const { return pid_; }
    // Lets it finish; its exit status.
    int Finish() {
        char c = 'g';
        EXPECT_EQ(write(toChild_, &c, 1), 1);
        return Wait();
    }
    int Kill() {
        kill(pid_, SIGKILL);
        return Wait();
    }

private:
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    pid_t pid_ = -1;
    int toChild_ = -1;
    bool ready_ = false, waited_ = false;
};

TEST(Lock, ASecondProgramIsRefusedNamingTheFirstWhichGoesOnUnharmed) {
    TempDir dir("lock");
    Holder first(dir.path());
    ASSERT_TRUE(first.ready());
    std::string error, notice;
    bool inUse = false;
    auto second = SaveStore::Open(dir.path(), &error, &notice, &inUse);
    EXPECT_FALSE(second) << "two programs on one save charge every purchase twice";
    EXPECT_TRUE(inUse);
    EXPECT_NE(error.find("in use by process " + std::to_string(first.pid())), std::string::npos) << error;
    // Reading does not need the lock.
    auto reader = SaveStore::OpenToRead(dir.path(), &error);
    ASSERT_TRUE(reader) << error;
    EXPECT_EQ(reader->GetInt("Money"), 100000);
    reader.reset();
    EXPECT_EQ(first.Finish(), 0);
    auto after = SaveStore::Open(dir.path(), &error, &notice, &inUse);
    ASSERT_TRUE(after) << error;
    EXPECT_FALSE(inUse);
    EXPECT_EQ(notice, "");
    EXPECT_EQ(after->GetInt("Money"), 99000);
    EXPECT_EQ(after->GetInt("car2Buy"), 1);
}

TEST(Lock, AKilledHolderLeavesNothingThatBlocks) {
    TempDir dir("lockkill");
    {
        Holder first(dir.path());
        ASSERT_TRUE(first.ready());
        first.Kill();
    }
    std::string error;
    bool inUse = true;
    auto store = SaveStore::Open(dir.path(), &error, nullptr, &inUse);
    ASSERT_TRUE(store) << error;
    EXPECT_FALSE(inUse);
    EXPECT_EQ(store->GetInt("Money"), 100000);
}

TEST(Lock, StoresOfOneProgramShareTheLock) {
    TempDir dir("lockshare");
    std::string error;
    auto a = SaveStore::Open(dir.path(), &error);
    ASSERT_TRUE(a) << error;
    auto b = SaveStore::Open(dir.path(), &error);
    ASSERT_TRUE(b) << error;
    a.reset();
    // `b` still holds it for this process: another one is refused.
    Holder other(dir.path());
    EXPECT_FALSE(other.ready());
    b.reset();
    Holder later(dir.path());
    EXPECT_TRUE(later.ready());
    EXPECT_EQ(later.Finish(), 0);
}

}  // namespace
}  // namespace tt::testing
