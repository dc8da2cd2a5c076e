// What fadetable says for --help and --version.
#pragma once

#include <string>

namespace fadetable {

// The usage text, printed for --help.
extern const char* const UsageText;

// What follows the one line about a bad option, instead of the whole usage text.
extern const char* const TryHelpText;

// The answer to --version.
std::string versionText();

} // namespace fadetable
