// sprconv [options] INPUT OUTPUT
// Converts C64 sprites between the editor's sprite file, C64 program files, PNG sheets and source
// code. A console program on the conversion library: no display, no window system.

#include "command_line.h"
#include "conversion.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const sprconv::Parsed parsed = sprconv::parseCommandLine(arguments);
    switch (parsed.action) {
    case sprconv::Parsed::Action::Help:
        std::fputs(sprconv::UsageText, stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    case sprconv::Parsed::Action::Version:
        std::puts("sprconv " SPRCONV_VERSION);
        return std::fflush(stdout) == 0 ? 0 : 1;
    case sprconv::Parsed::Action::Usage:
        std::fprintf(stderr, "sprconv: %s\n%s", parsed.error.c_str(), sprconv::UsageText);
        return 2;
    case sprconv::Parsed::Action::Convert:
        break;
    }
    const sprconv::Outcome outcome = sprconv::convert(parsed.request);
    if (outcome.status == 2)
        std::fprintf(stderr, "sprconv: %s\n%s", outcome.error.c_str(), sprconv::UsageText);
    else if (outcome.status != 0)
        std::fprintf(stderr, "sprconv: %s\n", outcome.error.c_str());
    return outcome.status;
}
