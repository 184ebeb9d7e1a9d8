/*
 * Finds programs and starts them with fork and execv. execv does not search PATH, so callers
 * resolve a bare name with FindProgram first. Run blocks until the program ends and returns its
 * output and exit code, while Launch waits only for a short-lived middle process.
 */
#include "platform/device/process.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tt::process {
namespace {

// The pointers borrow the strings in `args`, which must outlive the result and stay unchanged.
// execv needs the null at the end.
std::vector<char*> Argv(const std::vector<std::string>& args) {
    std::vector<char*> out;
    for (const auto& a : args) out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}

bool Executable(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

}  // namespace

std::string FindProgram(const std::string& name) {
    if (name.empty()) return {};
    if (name.find('/') != std::string::npos) return Executable(name) ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // For "/a::/b" the pieces are "/a", an empty one that is skipped, and "/b". The last piece has
    // no colon, so `end` becomes the size and the next start lies past it, ending the loop.
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (!dir.empty()) {
            std::string candidate = dir + "/" + name;
            if (Executable(candidate)) return candidate;
        }
        start = end + 1;
    }
    return {};
}

Result Run(const std::vector<std::string>& args, std::atomic<int>* child) {
    Result r;
    if (args.empty()) {
        r.error = "no program";
        return r;
    }
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the new program. The copy that dup2 puts on stdout
    // does not inherit the flag, so it stays open.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        r.error = std::strerror(errno);
        return r;
    }
    std::vector<char*> argv = Argv(args);  // built before fork: the child only execs
    pid_t pid = fork();
    if (pid < 0) {
        r.error = std::strerror(errno);
        close(fds[0]);
        close(fds[1]);
        return r;
    }
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        execv(argv[0], argv.data());
        // _exit skips the exit handlers and stream buffers copied from the parent.
        _exit(127);
    }
    // While the parent held this write end, read would not report end of file and the loop below
    // would not end.
    close(fds[1]);
    if (child) *child = pid;
    char buf[4096];
    ssize_t n;
    // A signal can interrupt read before any data arrives; that is retried and not taken for the
    // end.
    while ((n = read(fds[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) r.output.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (child) *child = 0;
    // A program ended by a signal has no exit code, so SIGTERM (15) becomes 128 + 15 = 143.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // 127 is what the child returns when execv fails, so a program that itself exits with 127 also
    // counts as not started.
    r.started = r.exitCode != 127;
    if (!r.started) r.error = "cannot run " + args[0];
    return r;
}

bool Launch(const std::vector<std::string>& args, std::string* error) {
    if (args.empty()) return false;
    std::vector<char*> argv = Argv(args);
    pid_t pid = fork();
    if (pid < 0) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    if (pid == 0) {
        // A session of its own detaches the program from the caller's terminal.
        setsid();
        if (fork() == 0) {
            int devnull = open("/dev/null", O_RDWR);
            if (devnull >= 0) {
                dup2(devnull, STDIN_FILENO);
                dup2(devnull, STDOUT_FILENO);
            }
            execv(argv[0], argv.data());
            _exit(127);
        }
        // The middle process leaves at once. The grandchild is then adopted by the system, which
        // collects it, and the wait below stays short.
        _exit(0);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // True means that the first fork worked; the result of the grandchild's execv is not passed
    // back.
    return true;
}

}  // namespace tt::process
