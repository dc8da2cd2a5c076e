/*
 * Holds the fixed text fadetable gives for help, for the hint after a bad option and for its
 * version; nothing here prints.
 */
#include "fadetable/usage.h"

namespace fadetable {

const char* const UsageText =
    "Usage: fadetable [OPTION]... [OUTPUT-FILE [COLOUR]]\n"
    "Write the 256-byte Commodore 64 colour-fade table for the base colour COLOUR\n"
    "(default 0) to OUTPUT-FILE, or to standard output when no file is named.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "  --             end of the options, for an OUTPUT-FILE that starts with '-'\n"
    "\n"
    "Options are recognised only before OUTPUT-FILE. COLOUR is read as a whole number\n"
    "and only its low four bits count: 18 gives 2, -1 gives 15, a word gives 0.\n"
    "Exit status: 0 when the table was written, 1 when it could not be, 2 for a bad option.\n";

const char* const TryHelpText = "Try 'fadetable --help'.\n";

// VELLUMITE_VERSION has to be a string literal, since the compiler joins it to the literals on
// either side; a number would not build.
std::string versionText() {
    return "fadetable (Vellumite) " VELLUMITE_VERSION "\n";
}

} // namespace fadetable
