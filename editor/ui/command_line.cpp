#include "command_line.h"

#include <string_view>

namespace vellumite::ui {

const char* const UsageText =
    "Usage: cellforge [OPTION]... [FILE]\n"
    "Draw, browse and animate Commodore 64 sprites in a window. A single FILE, a sprite\n"
    "bank (.spr), is opened at start-up; with two or more, nothing is opened.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "  --             end of the options, for a FILE that starts with '-'\n"
    "\n"
    "Options are recognised only before the first FILE. Without a display the program\n"
    "says so and ends with status 1; a bad option ends it with status 2.\n";

std::string versionText() {
    return "cellforge (Vellumite) " VELLUMITE_VERSION "\n";
}

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    int i = argc > 0 ? 1 : 0; // argv[0] is the program
    for (; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        // A lone "-" is a file name, and so is anything after the first operand.
        if (arg.size() < 2 || arg[0] != '-')
            break;
        if (arg == "-h" || arg == "--help") {
            line.action = CommandLine::Action::ShowHelp;
        } else if (arg == "--version") {
            line.action = CommandLine::Action::ShowVersion;
        } else {
            line.action = CommandLine::Action::BadOption;
            line.badOption = arg;
        }
        return line;
    }
    line.operands.assign(argv + i, argv + argc);
    return line;
}

} // namespace vellumite::ui
