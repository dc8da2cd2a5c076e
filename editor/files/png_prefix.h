// The first bytes of a PNG, as a bounded read of a longer one gives them (the desktop's clipboard
// is read only that far). The reader stops after the picture's rows, so those bytes are enough
// for any picture whose rows come early; only the chunk that was cut needs closing first.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vellumite {

struct PngSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The size the header (IHDR) gives, when the bytes start as a PNG does.
std::optional<PngSize> pngSizeOf(std::span<const std::uint8_t> png);

// The bytes with the chunk cut short by the end (if any) shortened to what arrived, so that a
// reader takes its data up to there; nothing else is changed. A cut inside a chunk's header drops
// that header.
std::vector<std::uint8_t> closedPngPrefix(std::span<const std::uint8_t> prefix);

} // namespace vellumite
