// What fadetable says for --help and --version.
#pragma once

#include <string>

namespace fadetable {

// The usage text, printed for --help.
extern const char* const usage_text;

// What follows the one line about a bad option, instead of the whole usage text.
extern const char* const try_help_text;

// The answer to --version.
std::string version_text();

} // namespace fadetable
