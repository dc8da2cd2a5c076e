// What fadetable says for --help and --version.
#pragma once

#include <string>

namespace fadetable {

// The usage text: printed for --help, and after a bad option on standard error.
extern const char* const usage_text;

// The answer to --version.
std::string version_text();

} // namespace fadetable
