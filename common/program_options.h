// The options every program of ours understands before its first operand: --help, -h,
// --version and "--". Operands stay the bytes they were given.
#pragma once

#include <string>
#include <vector>

namespace vellumite {

struct ProgramOptions {
    enum class Action { Run, ShowHelp, ShowVersion, BadOption };
    Action action = Action::Run;
    std::vector<std::string> operands; // everything from the first operand on
    std::string badOption;             // the argument that was not understood
};

// Options count only before the first operand, and "--" ends them, so a file whose name starts
// with a dash can still be named. A lone "-" is an operand. The first option decides: --help or
// --version wins over what follows, and anything else starting with a dash is a bad option.
ProgramOptions parseProgramOptions(int argc, const char* const* argv);

} // namespace vellumite
