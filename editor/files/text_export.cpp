/*
 * Turns a sprite's pixel bytes into one comma-joined decimal line and hands it to the scratch-file
 * writer, whose result goes back unchanged.
 */
#include "files/text_export.h"

#include "files/safe_write.h"

#include <charconv>

namespace vellumite {

std::string spriteTextLine(ConstRecordView record) {
    std::string line;
    line.reserve(PixelByteCount * 4); // "255," at most per byte
    char digits[4];
    for (int i = 0; i < PixelByteCount; ++i) {
        if (i > 0)
            line += ',';
        // to_chars adds no terminating null, so the digits are appended as a range that ends at
        // the returned pointer.
        const auto end = std::to_chars(digits, digits + sizeof digits,
                                       static_cast<unsigned>(record[static_cast<std::size_t>(i)]))
                             .ptr;
        line.append(digits, end);
    }
    return line;
}

FileResult writeSpriteText(const std::string& path, ConstRecordView record) {
    return writeScratchFile(path, spriteTextLine(record));
}

} // namespace vellumite
