/*
 * Loads and saves a sprite bank as raw bytes, with the three shared colours in a small file beside
 * it. Lengths are checked in both directions, so only 0 to 256 whole records pass. A bank read
 * from a path goes through a local buffer first, and writing is handed to the safe_write
 * functions. The colour readers only answer false where the sprite readers give a reason.
 */
#include "files/sprite_file.h"

#include "files/input_file.h"
#include "files/record_bytes.h"
#include "files/safe_write.h"

#include <algorithm>
#include <array>

namespace vellumite {

namespace {

constexpr std::size_t SideFileSize = 3;

bool isWholeRecordLength(std::size_t length) {
    // 0 passes, and so does 128, two records; 100 is refused.
    return length <= static_cast<std::size_t>(BankSize) && length % RecordSize == 0;
}

FileResult tooManyBytes(std::size_t byteCount) {
    return FileResult::failure("Cannot save " + countOf(byteCount, "byte") +
                               ": a sprite file holds 0 to 256 whole records");
}

std::array<std::uint8_t, SideFileSize> sideFileBytes(SharedColours colours) {
    // readColourSideBytes takes the colours in this same order, so the two must change together.
    return {colours.background, colours.multicolour1, colours.multicolour2};
}

} // namespace

FileResult readSpriteFile(const std::string& path, SpriteBank& bank, int* records) {
    InputFile file;
    if (FileResult opened = file.open(path); !opened)
        return opened;
    if (!isWholeRecordLength(file.length()))
        return FileResult::failure(InvalidFileSize);

    // One spare byte shows a file that grew after its length was taken. Nothing reaches the bank
    // until the whole read has matched that length.
    std::array<std::uint8_t, BankSize + 1> buffer;
    std::size_t got = 0;
    if (FileResult read = file.readAll(buffer, got); !read)
        return read;
    if (got != file.length())
        return FileResult::failure("The file changed while it was being read");
    FileResult read = readSpriteBytes(std::span(buffer.data(), got), bank);
    // records may be null, and is set only on success: 128 bytes read give 2.
    if (read && records)
        *records = static_cast<int>(got / RecordSize);
    return read;
}

FileResult readSpriteBytes(std::span<const std::uint8_t> file, SpriteBank& bank) {
    if (!isWholeRecordLength(file.size()))
        return FileResult::failure(InvalidFileSize);
    // Only as many bytes as the file has are overwritten. After a shorter file the rest of the
    // bank keeps its earlier contents, so a caller who wants it empty must clear it.
    std::copy(file.begin(), file.end(), bank.bytes.begin());
    return FileResult::success();
}

FileResult writeSpriteFile(const std::string& path, const SpriteBank& bank, std::size_t byteCount) {
    if (!isWholeRecordLength(byteCount))
        return tooManyBytes(byteCount);
    return writeFileSafely(path, std::span(bank.bytes.data(), byteCount));
}

FileResult writeSpriteAndSideFile(const std::string& path, const SpriteBank& bank,
                                  std::size_t byteCount, SharedColours colours) {
    if (!isWholeRecordLength(byteCount))
        return tooManyBytes(byteCount);
    // Must stay a named variable: the list below holds only a view of it, which has to last until
    // the write is over.
    const auto side = sideFileBytes(colours);
    const file_writer::FileToWrite files[] = {
        {path, std::span(bank.bytes.data(), byteCount)},
        {colourSideFilePath(path), side},
    };
    return writeFilesSafely(files);
}

std::string colourSideFilePath(const std::string& spritePath) {
    // The ending is added, not exchanged: "a.spr" gives "a.spr.inf".
    return spritePath + ".inf";
}

bool readColourSideFile(const std::string& spritePath, SharedColours& colours) {
    InputFile file;
    // A file that cannot be opened and one of the wrong size both give false, with colours
    // unchanged.
    if (!file.open(colourSideFilePath(spritePath)) || file.length() != SideFileSize)
        return false;
    std::array<std::uint8_t, SideFileSize + 1> buffer{};
    std::size_t got = 0;
    if (!file.readAll(buffer, got) || got != SideFileSize)
        return false;
    return readColourSideBytes(std::span(buffer.data(), got), colours);
}

bool readColourSideBytes(std::span<const std::uint8_t> file, SharedColours& colours) {
    // The size is tested first, so the three indexed reads below stay in range. One value that is
    // not a colour refuses the whole file.
    if (file.size() != SideFileSize ||
        std::any_of(file.begin(), file.end(), [](std::uint8_t b) { return b >= ColourCount; }))
        return false;
    colours = {file[0], file[1], file[2]};
    return true;
}

FileResult writeColourSideFile(const std::string& spritePath, SharedColours colours) {
    return writeFileSafely(colourSideFilePath(spritePath), sideFileBytes(colours));
}

std::string documentNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    // A path that ends in '/' gives an empty name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace vellumite
