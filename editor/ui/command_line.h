// The editor's command line, read before anything of the window system starts, so that --help
// and --version work without a display. Operands stay the bytes they were given.
#pragma once

#include <string>
#include <vector>

namespace vellumite::ui {

struct CommandLine {
    enum class Action { OpenWindow, ShowHelp, ShowVersion, BadOption };
    Action action = Action::OpenWindow;
    std::vector<std::string> operands; // one of them is opened as a sprite file; more open nothing
    std::string badOption;             // the argument that was not understood
};

// Options count only before the first operand, and "--" ends them, so a file whose name starts
// with a dash can still be named. The first --help or --version wins.
CommandLine parseCommandLine(int argc, const char* const* argv);

extern const char* const UsageText;

// The answer to --version.
std::string versionText();

} // namespace vellumite::ui
