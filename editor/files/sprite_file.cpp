#include "sprite_file.h"

#include "input_file.h"
#include "safe_write.h"

#include <algorithm>
#include <array>

namespace vellumite {

namespace {

constexpr std::size_t SideFileSize = 3;

bool isWholeRecordLength(std::size_t length) {
    return length <= static_cast<std::size_t>(BankSize) && length % RecordSize == 0;
}

} // namespace

FileResult readSpriteFile(const std::string& path, SpriteBank& bank) {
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
    std::copy_n(buffer.begin(), got, bank.bytes.begin());
    return FileResult::success();
}

FileResult writeSpriteFile(const std::string& path, const SpriteBank& bank, std::size_t byteCount) {
    if (!isWholeRecordLength(byteCount))
        return FileResult::failure("Cannot save " + std::to_string(byteCount) +
                                   " bytes: a sprite file holds 0 to 256 whole records");
    return writeFileSafely(path, std::span(bank.bytes.data(), byteCount));
}

std::string colourSideFilePath(const std::string& spritePath) {
    return spritePath + ".inf";
}

bool readColourSideFile(const std::string& spritePath, SharedColours& colours) {
    InputFile file;
    if (!file.open(colourSideFilePath(spritePath)) || file.length() != SideFileSize)
        return false;
    std::array<std::uint8_t, SideFileSize + 1> buffer{};
    std::size_t got = 0;
    if (!file.readAll(buffer, got) || got != SideFileSize)
        return false;
    if (std::any_of(buffer.begin(), buffer.begin() + SideFileSize,
                    [](std::uint8_t b) { return b >= ColourCount; }))
        return false;
    colours = {buffer[0], buffer[1], buffer[2]};
    return true;
}

FileResult writeColourSideFile(const std::string& spritePath, SharedColours colours) {
    const std::array<std::uint8_t, SideFileSize> bytes{colours.background, colours.multicolour1,
                                                       colours.multicolour2};
    return writeFileSafely(colourSideFilePath(spritePath), bytes);
}

std::string documentNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace vellumite
