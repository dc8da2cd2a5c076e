#pragma once

#include <string>
#include <vector>

namespace fadetable {

// What the command line asks for. Options count only before the first operand, and "--" ends
// them, so an output file whose name starts with a dash can still be named.
struct Options {
    enum class Action { write_table, show_help, show_version, bad_option };
    Action action = Action::write_table;
    std::vector<std::string> operands; // output file, then colour; the rest is ignored
    std::string bad_option;            // the argument that was not understood
};

Options parse_options(int argc, const char* const* argv);

// The usage text: printed for --help, and after a bad option on standard error.
extern const char* const usage_text;

// The answer to --version.
std::string version_text();

} // namespace fadetable
