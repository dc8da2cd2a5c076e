#include "x_display_deadline.h"

#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

namespace vellumite::ui {

namespace {

std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Qt takes X when told to, or by default when no Wayland compositor is announced.
bool qtWillUseX() {
    const std::string_view platform = environment("QT_QPA_PLATFORM");
    if (platform.empty())
        return environment("WAYLAND_DISPLAY").empty();
    return platform.substr(0, 3) == "xcb";
}

// Made before the deadline is armed: the signal handler may only write it out.
char message[512];
std::size_t messageLength = 0;
struct sigaction previousAction {};

extern "C" void deadlinePassed(int) {
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, message, messageLength);
    ::_exit(1);
}

} // namespace

XDisplayDeadline::XDisplayDeadline(const char* program, std::chrono::seconds deadline) {
    const std::string display(environment("DISPLAY"));
    if (display.empty() || !qtWillUseX())
        return;
    const std::string line =
        std::string(program) + ": the display \"" + display + "\" does not answer\n";
    messageLength = line.copy(message, sizeof message - 1);
    struct sigaction action {};
    action.sa_handler = deadlinePassed;
    sigemptyset(&action.sa_mask);
    if (::sigaction(SIGALRM, &action, &previousAction) != 0)
        return;
    ::alarm(static_cast<unsigned>(deadline.count()));
    armed_ = true;
}

XDisplayDeadline::~XDisplayDeadline() {
    if (!armed_)
        return;
    ::alarm(0);
    ::sigaction(SIGALRM, &previousAction, nullptr);
}

} // namespace vellumite::ui
