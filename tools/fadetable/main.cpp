// fadetable [OPTION]... [output-file [colour]]
// Writes the 256-byte C64 colour-fade table for one base colour to the file or standard output.

#include "colour_argument.h"
#include "common/program_options.h"
#include "fade_table.h"
#include "table_output.h"
#include "usage.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Text for the user on standard output; a failure to write it is still a failure.
int print_and_exit(const std::string& text) {
    if (std::fputs(text.c_str(), stdout) == EOF || std::fflush(stdout) == EOF) {
        std::fprintf(stderr, "fadetable: cannot write to standard output\n");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    using Action = vellumite::ProgramOptions::Action;
    const vellumite::ProgramOptions options = vellumite::parseProgramOptions(argc, argv);
    switch (options.action) {
    case Action::ShowHelp:
        return print_and_exit(fadetable::usage_text);
    case Action::ShowVersion:
        return print_and_exit(fadetable::version_text());
    case Action::BadOption:
        std::fprintf(stderr, "fadetable: unrecognised option '%s'\n%s", options.badOption.c_str(),
                     fadetable::try_help_text);
        return 2;
    case Action::Run:
        break;
    }
    const std::vector<std::string>& operands = options.operands;
    // Operands after the colour are ignored.
    const int base = operands.size() > 1 ? fadetable::colour_argument(operands[1]) : 0;
    const fadetable::FadeTable table = fadetable::fade_table(base);
    const std::string error = !operands.empty() ? fadetable::write_table_to_file(operands[0], table)
                                                : fadetable::write_table_to_stdout(table);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
