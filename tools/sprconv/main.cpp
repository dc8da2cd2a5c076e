// sprconv [options] INPUT OUTPUT
// Converts C64 sprites between the editor's sprite file, C64 program files, PNG sheets and source
// code. A console program on the conversion library: no display, no window system.

#include "command_line.h"
#include "common/escaped_text.h"
#include "common/file_writer.h"
#include "conversion.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// After a usage error, where the whole story is.
const char* const TryHelp = "Try 'sprconv --help'.\n";

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const sprconv::Parsed parsed = sprconv::parseCommandLine(arguments);
    switch (parsed.action) {
    case sprconv::Parsed::Action::Help:
        std::fputs(sprconv::usageText().c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    case sprconv::Parsed::Action::Version:
        std::puts("sprconv (Vellumite) " SPRCONV_VERSION);
        return std::fflush(stdout) == 0 ? 0 : 1;
    case sprconv::Parsed::Action::Usage:
        std::fprintf(stderr, "sprconv: %s\n%s", parsed.error.c_str(), TryHelp);
        return 2;
    case sprconv::Parsed::Action::Restore: {
        const std::string name = vellumite::escapedText(parsed.restorePath);
        const file_writer::Restored restored = file_writer::restoreOldContents(parsed.restorePath);
        if (!restored.ok) {
            std::fprintf(stderr, "sprconv: %s: %s\n", name.c_str(), restored.reason.c_str());
            return 1;
        }
        std::printf("%s: the old contents are back\n", name.c_str());
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    case sprconv::Parsed::Action::Convert:
        break;
    }
    const sprconv::Outcome outcome = sprconv::convert(parsed.request);
    for (const std::string& warning : outcome.warnings)
        std::fprintf(stderr, "sprconv: %s\n", warning.c_str());
    if (outcome.status == 2)
        std::fprintf(stderr, "sprconv: %s\n%s", outcome.error.c_str(), TryHelp);
    else if (outcome.status != 0)
        std::fprintf(stderr, "sprconv: %s\n", outcome.error.c_str());
    return outcome.status;
}
