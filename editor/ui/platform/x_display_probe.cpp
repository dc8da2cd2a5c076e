#include "x_display_probe.h"

#include <cstdlib>
#include <future>
#include <string_view>
#include <thread>

#ifdef VELLUMITE_HAVE_XCB
#include <xcb/xcb.h>
#endif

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

} // namespace

std::optional<std::string> unansweredXDisplay(std::chrono::milliseconds deadline) {
#ifdef VELLUMITE_HAVE_XCB
    const std::string display(environment("DISPLAY"));
    if (display.empty() || !qtWillUseX())
        return std::nullopt;
    // The connection's first exchange is one round trip; a server that answers at all answers it
    // well within the deadline, even over a slow link.
    std::packaged_task<void()> ask([display] {
        xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
        xcb_disconnect(connection);
    });
    std::future<void> answered = ask.get_future();
    std::thread asker(std::move(ask));
    if (answered.wait_for(deadline) == std::future_status::ready) {
        asker.join();
        return std::nullopt;
    }
    // The asker may wait for ever; the caller ends the process.
    asker.detach();
    return "the display \"" + display + "\" does not answer";
#else
    (void)deadline;
    return std::nullopt;
#endif
}

} // namespace vellumite::ui
