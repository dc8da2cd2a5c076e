// The editor's command line, read before anything of the window system starts, so that --help
// and --version work without a display. Operands stay the bytes they were given.
#pragma once

#include "common/program_options.h"

#include <string>

namespace vellumite::ui {

// Read by the rules every program of ours shares; Action::Run opens the window, and one operand
// of it is opened as a sprite file (more open nothing).
using CommandLine = vellumite::ProgramOptions;

inline CommandLine parseCommandLine(int argc, const char* const* argv) {
    return vellumite::parseProgramOptions(argc, argv);
}

extern const char* const UsageText;

// What follows the one line about a bad option, instead of the whole usage text.
extern const char* const TryHelpText;

// The answer to --version.
std::string versionText();

} // namespace vellumite::ui
