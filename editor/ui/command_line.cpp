/*
 * Holds the fixed texts that answer --help and a bad option, and builds the answer to --version.
 */
#include "command_line.h"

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

const char* const TryHelpText = "Try 'cellforge --help'.\n";

std::string versionText() {
    // The three pieces are joined by the compiler, so VELLUMITE_VERSION must be defined as a
    // quoted string literal; a bare number would not compile.
    return "cellforge (Vellumite) " VELLUMITE_VERSION "\n";
}

} // namespace vellumite::ui
