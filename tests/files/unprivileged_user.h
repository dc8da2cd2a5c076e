// Runs a piece of a test as the unprivileged user "nobody", in a child process, since permission
// bits prove nothing to root (and CI runs as root). Folders it must reach are prepared by the test.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace vellumite::testing {

struct Unprivileged {
    uid_t uid = 0;
    gid_t gid = 0;

    // False, with the test skipped, where this process cannot become nobody.
    bool available() {
        const passwd* user = ::getpwnam("nobody");
        if (!user || ::geteuid() != 0)
            return false;
        uid = user->pw_uid;
        gid = user->pw_gid;
        return true;
    }

    // Runs work as nobody in a child that then stays, holding whatever work took (a lock, an open
    // file), while meanwhile runs here; returns what work returned.
    std::string runWhile(const std::function<std::string()>& work,
                         const std::function<void()>& meanwhile) const {
        int answerPipe[2], releasePipe[2];
        if (::pipe(answerPipe) != 0 || ::pipe(releasePipe) != 0)
            return "";
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(answerPipe[0]);
            ::close(releasePipe[1]);
            std::string answer = "could not drop to nobody";
            if (::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0)
                answer = work();
            answer += '\n';
            const ssize_t ignored = ::write(answerPipe[1], answer.data(), answer.size());
            (void)ignored;
            char byte = 0;
            while (::read(releasePipe[0], &byte, 1) < 0 && errno == EINTR) {
            }
            ::_exit(0);
        }
        ::close(answerPipe[1]);
        ::close(releasePipe[0]);
        std::string answer;
        char byte = 0;
        while (::read(answerPipe[0], &byte, 1) == 1 && byte != '\n')
            answer += byte;
        ::close(answerPipe[0]);
        meanwhile();
        ::close(releasePipe[1]);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        return answer;
    }

    // Runs work as nobody; returns what it returned ("" when it could not run).
    std::string run(const std::function<std::string()>& work) const {
        int fds[2];
        if (::pipe(fds) != 0)
            return "";
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            std::string answer = "could not drop to nobody";
            if (::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0)
                answer = work();
            const ssize_t ignored = ::write(fds[1], answer.data(), answer.size());
            (void)ignored;
            ::_exit(0);
        }
        ::close(fds[1]);
        std::string answer;
        char buffer[256];
        ssize_t n = 0;
        while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
            if (n > 0)
                answer.append(buffer, static_cast<std::size_t>(n));
        ::close(fds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        return answer;
    }
};

} // namespace vellumite::testing
