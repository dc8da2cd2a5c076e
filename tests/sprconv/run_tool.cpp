/*
 * Forks a child that sets up its streams, folder, memory limit and user and then becomes the
 * program, while the parent waits and gathers exit status, resource use and output into one
 * ToolRun. Output goes to two files in the capture folder, read only after the child has ended, so
 * a later run with the same folder overwrites them.
 */
#include "run_tool.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

extern char** environ;

namespace vellumite::testing {

namespace {

std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

ToolRun runTool(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& captureFolder, const ToolSetting& setting) {
    const std::string outPath = captureFolder + "/stdout";
    const std::string errPath = captureFolder + "/stderr";
    const std::string inPath = setting.stdinPath.empty() ? "/dev/null" : setting.stdinPath;
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // execve needs the closing null. The pointers borrow from program and arguments, which outlive
    // the call.
    argv.push_back(nullptr);

    // fork rather than posix_spawn, for the change of user; the child only makes system calls.
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("cannot fork");
    if (pid == 0) {
        const int in = ::open(inPath.c_str(), O_RDONLY);
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        // Status 126 means the setup failed, 127 that execve did. _exit keeps the child from
        // flushing stdio buffers copied from the test.
        if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 ||
            ::dup2(err, 2) < 0)
            ::_exit(126);
        if (!setting.workingFolder.empty() && ::chdir(setting.workingFolder.c_str()) != 0)
            ::_exit(126);
        if (setting.addressSpaceLimit != 0) {
            const rlimit limit{setting.addressSpaceLimit, setting.addressSpaceLimit};
            if (::setrlimit(RLIMIT_AS, &limit) != 0)
                ::_exit(126);
        }
        if (setting.asUnprivileged && ::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            // The user changes last: after setuid the process could no longer drop its groups.
            if (!nobody || ::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
                ::setuid(nobody->pw_uid) != 0)
                ::_exit(126);
        }
        ::execve(program.c_str(), argv.data(), environ);
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this child alone, not of earlier runs.
    if (::wait4(pid, &status, 0, &usage) != pid)
        throw std::runtime_error("lost track of " + program);
    ToolRun run;
    // A program killed by signal 11 gives status -1 and signal 11.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    run.peakKilobytes = usage.ru_maxrss;
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.out = contentOf(outPath);
    run.err = contentOf(errPath);
    return run;
}

} // namespace vellumite::testing
