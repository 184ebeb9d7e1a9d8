/*
 * Runs child programs through posix_spawn in two ways. RunProgram passes input and output through
 * files in a temporary folder and waits, so a child with much output cannot stall on a full pipe.
 * StartProgram returns at once with the process id and the read end of a pipe, leaving the caller
 * to wait and to close it.
 */
#include "tests/platform/store/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

extern char** environ;

namespace tt::testing {

namespace {

// The pointers borrow the strings' buffers, so program and args must outlive the result. The
// closing null marks the end for posix_spawn.
std::vector<char*> Argv(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TempDir::TempDir(const std::string& tag) {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("tt_store_" + tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // Process id and counter keep live folders apart; this clears leftovers from an earlier
    // process that had the same id.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

Finished RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& input) {
    TempDir io("io");
    auto in = io.path() / "in", out = io.path() / "out", err = io.path() / "err";
    // The temporary stream closes at the end of this statement, so the input is on file before the
    // child opens it.
    std::ofstream(in, std::ios::binary) << input;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    auto argv = Argv(program, args);
    pid_t pid = -1;
    Finished f;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        f.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    f.out = Slurp(out);
    f.err = Slurp(err);
    return f;
}

Started StartProgram(const std::string& program, const std::vector<std::string>& args) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    auto argv = Argv(program, args);
    Started s;
    if (posix_spawn(&s.pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) s.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must go, or the reader would not see end of file when the child
    // exits.
    close(fds[1]);
    s.out = fds[0];
    return s;
}

}  // namespace tt::testing
