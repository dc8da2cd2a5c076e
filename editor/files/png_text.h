// A text chunk of a PNG file: what the picture reader hands on and the chunk walker reads.
#pragma once

#include <string>

namespace vellumite {

struct PngText {
    std::string key;
    std::string value;
};

} // namespace vellumite
