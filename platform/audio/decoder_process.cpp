#include "platform/audio/decoder_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

// A sanitizer's runtime reserves terabytes of address space and writes its
// own files: under one, the decoder runs without those two limits.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TT_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TT_UNDER_SANITIZER 1
#endif
#endif

namespace tt::decoder_process {
namespace {

void Limit(int resource, rlim_t value) {
    rlimit r{value, value};
    setrlimit(resource, &r);
}

// Between fork and exec: only calls that are safe in a copy of a threaded
// program (no allocation, no locks).
[[noreturn]] void BecomeDecoder(char* const* argv, int stdinFd, int stdoutFd, const Limits& limits) {
    dup2(stdinFd, STDIN_FILENO);
    dup2(stdoutFd, STDOUT_FILENO);
    syscall(SYS_close_range, 3u, ~0u, 0u);  // nothing else of the game's
#ifndef TT_UNDER_SANITIZER
    Limit(RLIMIT_AS, limits.memoryBytes);
    Limit(RLIMIT_FSIZE, 0);  // it writes no files
#endif
    Limit(RLIMIT_CPU, static_cast<rlim_t>(limits.cpuSeconds));
    Limit(RLIMIT_NOFILE, static_cast<rlim_t>(limits.openFiles));
    Limit(RLIMIT_CORE, 0);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGPIPE, SIG_DFL);  // the game stopped listening: end quietly
    execv(argv[0], argv);
    _exit(127);
}

}  // namespace

bool Start(const std::vector<std::string>& args, const Limits& limits, Child* child, std::string* error) {
    std::vector<char*> argv;  // built before fork: the child only execs
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int pipeFds[2];
    if (args.empty() || pipe2(pipeFds, O_CLOEXEC) != 0) {
        *error = args.empty() ? "no decoder program" : std::string("no pipe: ") + std::strerror(errno);
        return false;
    }
    int devnull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    pid_t pid = fork();
    if (pid == 0) BecomeDecoder(argv.data(), devnull, pipeFds[1], limits);
    int forkErrno = errno;
    close(pipeFds[1]);
    if (devnull >= 0) close(devnull);
    if (pid < 0) {
        close(pipeFds[0]);
        *error = std::string("cannot start the decoder: ") + std::strerror(forkErrno);
        return false;
    }
    child->pid = pid;
    child->out = pipeFds[0];
    return true;
}

std::string Reap(Child& child, bool kill) {
    if (child.out >= 0) close(child.out);
    child.out = -1;
    if (child.pid <= 0) return {};
    if (kill) ::kill(child.pid, SIGKILL);
    // One that closed its output but lingers gets a moment, then the kill.
    int status = 0;
    for (int waited = 0;; ++waited) {
        pid_t done = waitpid(child.pid, &status, kill ? 0 : WNOHANG);
        if (done == child.pid || (done < 0 && errno != EINTR)) break;
        if (done == 0 && waited == 200) {
            ::kill(child.pid, SIGKILL);
            kill = true;
        } else if (done == 0) {
            usleep(10000);
        }
    }
    child.pid = -1;
    if (WIFSIGNALED(status)) {
        int sig = WTERMSIG(status);
        if (kill && sig == SIGKILL) return "stopped by the game";
        return "the decoder crashed (signal " + std::to_string(sig) + ": " + strsignal(sig) + ")";
    }
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 0) return {};
    if (code == 127) return "the decoder program could not be run";
    return "the decoder stopped with code " + std::to_string(code);
}

std::filesystem::path Program() {
    namespace fs = std::filesystem;
    if (const char* env = std::getenv("TT_MUSIC_DECODER"); env && *env) return env;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path beside = self.parent_path() / "torquetown-decode";
        if (access(beside.c_str(), X_OK) == 0) return beside;
    }
#ifdef TT_DECODER_BUILD_PATH
    return TT_DECODER_BUILD_PATH;
#else
    return "torquetown-decode";
#endif
}

}  // namespace tt::decoder_process
