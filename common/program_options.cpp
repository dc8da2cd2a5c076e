/*
 * Turns the command line into one action and, when that is Run, the operands. The first argument
 * settles the outcome: an option returns at once, while "--" or an operand ends the scan.
 */
#include "common/program_options.h"

#include <string_view>

namespace vellumite {

ProgramOptions parseProgramOptions(int argc, const char* const* argv) {
    ProgramOptions options;
    int i = argc > 0 ? 1 : 0; // argv[0] is the program
    for (; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        // Leaves i on this argument, so it becomes the first operand; "--" is stepped over
        // instead.
        if (arg.size() < 2 || arg[0] != '-')
            break;
        if (arg == "-h" || arg == "--help") {
            options.action = ProgramOptions::Action::ShowHelp;
        } else if (arg == "--version") {
            options.action = ProgramOptions::Action::ShowVersion;
        } else {
            options.action = ProgramOptions::Action::BadOption;
            options.badOption = arg;
        }
        return options;
    }
    options.operands.assign(argv + i, argv + argc);
    return options;
}

} // namespace vellumite
