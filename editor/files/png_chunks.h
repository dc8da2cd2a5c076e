// The chunk structure of a PNG file walked before libpng sees any of it: a chunk that claims more
// bytes than the file holds is refused here, libpng is handed only the chunks the picture needs,
// and the text chunks of a sheet written here are read here, bounded, the others skipped unread.
#pragma once

#include "files/file_result.h"
#include "files/png_text.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vellumite {

// The longest text this program writes is a few tens of KB (the pixels of 256 sprites).
inline constexpr std::size_t MaxOwnTextSize = 64 * 1024;

struct PngChunks {
    // The signature and the chunks libpng is given, in file order: the critical ones and tRNS,
    // adjoining chunks joined into one run.
    std::vector<std::span<const std::uint8_t>> forLibpng;
    std::vector<PngText> ownTexts;
};

// Fails with the reason, naming the chunk (by its keyword for a text chunk of ours): a chunk that
// runs past the end of the file, a text chunk of ours with a wrong checksum, a second one of the
// same keyword, or one longer than MaxOwnTextSize once inflated.
FileResult scanPngChunks(std::span<const std::uint8_t> png, PngChunks& chunks);

} // namespace vellumite
