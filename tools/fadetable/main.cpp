// fadetable [OPTION]... [output-file [colour]]
// Writes the 256-byte C64 colour-fade table for one base colour to the file or standard output.

#include "common/escaped_text.h"
#include "common/program_options.h"
#include "fadetable/colour_argument.h"
#include "fadetable/fade_table.h"
#include "fadetable/table_output.h"
#include "fadetable/usage.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Text for the user on standard output; a failure to write it is still a failure.
int printAndExit(const std::string& text) {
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
        return printAndExit(fadetable::UsageText);
    case Action::ShowVersion:
        return printAndExit(fadetable::versionText());
    case Action::BadOption:
        std::fprintf(stderr, "fadetable: unrecognised option '%s'\n%s",
                     vellumite::escapedText(options.badOption).c_str(), fadetable::TryHelpText);
        return 2;
    case Action::Run:
        break;
    }
    const std::vector<std::string>& operands = options.operands;
    // Operands after the colour are ignored.
    const int base = operands.size() > 1 ? fadetable::colourArgument(operands[1]) : 0;
    const fadetable::FadeTable table = fadetable::fadeTable(base);
    const std::string error = !operands.empty() ? fadetable::writeTableToFile(operands[0], table)
                                                : fadetable::writeTableToStdout(table);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
