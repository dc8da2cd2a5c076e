/*
 * Carries sprites between a SpriteSet, bytes in memory and files, using each format's row for its
 * read and write functions. Reading a path runs readWholeFile, then decodeSprites, then the colour
 * side-file; writing runs encodeSprites, which checks its arguments before the format's writer,
 * and then the safe writer. The side-file belongs to the path functions, because the byte
 * functions have no path to derive its name from. Both reading functions fill a local set and move
 * it out at the end, so a failure leaves the caller's set as it was.
 */
#include "files/sprite_interchange.h"

#include "files/input_file.h"
#include "files/safe_write.h"
#include "files/sprite_file.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace vellumite {

namespace {

// The VIC-II fetches a sprite only from a multiple of 64.
FileResult checkBoundary(SpriteFormat format, const WriteOptions& options) {
    // Stays empty for a format with neither an origin nor a load address, and for source without
    // an origin; both then pass. An address of 0x2040 passes, while 0x2010 leaves 16 and is
    // refused.
    std::optional<int> address;
    if (rowOf(format).source)
        address = options.origin;
    else if (settingsOf(format).loadAddress)
        address = options.loadAddress;
    if (options.unaligned || !address || *address % RecordSize == 0)
        return FileResult::success();
    char text[8];
    // Masked to 16 bits, the text is five characters and a terminator, which fits the buffer.
    std::snprintf(text, sizeof text, "$%04X", *address & 0xFFFF);
    return FileResult::failure(std::string(text) +
                               " is not on a 64-byte boundary: the VIC-II cannot point a sprite "
                               "there");
}

} // namespace

FileResult decodeSprites(std::span<const std::uint8_t> bytes, SpriteFormat format,
                         const ReadOptions& options, SpriteSet& sprites) {
    const FormatRow& row = rowOf(format);
    if (!row.read)
        return FileResult::failure(formatTitle(format) +
                                   " can only be written; the formats read "
                                   "are " +
                                   formatNames(true, ", "));
    SpriteSet result;
    if (FileResult decoded = row.read(bytes, options, result); !decoded)
        return decoded;
    // A sheet's colours are read with the sheet, the user's overriding its own.
    if (!row.settings.sheetLayout && options.colours) {
        result.colours = *options.colours;
        // Set for colours the user gave as well, so the flag tells chosen colours from defaults.
        result.coloursFromFile = true;
    }
    sprites = std::move(result);
    return FileResult::success();
}

FileResult encodeSprites(const SpriteSet& sprites, SpriteFormat format, const WriteOptions& options,
                         std::vector<std::uint8_t>& bytes) {
    const FormatRow& row = rowOf(format);
    if (!row.write)
        return FileResult::failure(formatTitle(format) + " can only be read");
    if (sprites.records.size() > static_cast<std::size_t>(SpriteCount))
        return FileResult::failure("At most 256 sprites can be written");
    // A sprite file of no records is valid, so that format may be empty.
    if (sprites.records.empty() && format != SpriteFormat::Spr)
        return FileResult::failure("There are no sprites to write");
    if (options.recordSize != RecordSize && options.recordSize != RecordSize - 1)
        return FileResult::failure("A record is 64 bytes, or 63 without the attribute byte");
    if (FileResult placed = checkBoundary(format, options); !placed)
        return placed;
    return row.write(sprites, options, bytes);
}

FileResult readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    InputFile file;
    if (FileResult opened = file.open(path); !opened)
        return opened;
    if (file.length() > MaxInputSize)
        return FileResult::failure(FileTooLarge);
    // One spare byte shows a file that grew after its length was taken.
    bytes.assign(file.length() + 1, 0);
    std::size_t got = 0;
    if (FileResult read = file.readAll(bytes, got); !read)
        return read;
    // Catches a shrunken file too: of 640 bytes expected, fewer arrive after a cut, and 641 after
    // growth.
    if (got != file.length())
        return FileResult::failure("The file changed while it was being read");
    bytes.resize(got);
    return FileResult::success();
}

FileResult readSprites(const std::string& path, SpriteFormat format, const ReadOptions& options,
                       SpriteSet& sprites) {
    std::vector<std::uint8_t> bytes;
    if (FileResult read = readWholeFile(path, bytes); !read)
        return read;
    SpriteSet result;
    if (FileResult decoded = decodeSprites(bytes, format, options, result); !decoded)
        return decoded;
    // Runs after decoding, since the side-file's colours replace those decodeSprites left; without
    // a usable side-file these stay.
    if (format == SpriteFormat::Spr && !options.colours)
        result.coloursFromFile = readColourSideFile(path, result.colours);
    sprites = std::move(result);
    return FileResult::success();
}

FileResult writeSprites(const std::string& path, const SpriteSet& sprites, SpriteFormat format,
                        const WriteOptions& options) {
    std::vector<std::uint8_t> bytes;
    // A copy, because for C the path decides between header and definitions, whatever the caller
    // put in cHeader.
    WriteOptions named = options;
    if (format == SpriteFormat::C)
        named.cHeader = isCHeaderPath(path);
    if (FileResult encoded = encodeSprites(sprites, format, named, bytes); !encoded)
        return encoded;
    // A side-file kept is a plain file; a folder or a link in its place goes to the writer, whose
    // rules refuse or follow it.
    std::error_code unknown;
    // symlink_status looks at the link itself, and the error code keeps a failed lookup from
    // throwing; such a lookup counts as no plain file, so the pair is written.
    if (format != SpriteFormat::Spr ||
        (options.keepSideFile && std::filesystem::is_regular_file(std::filesystem::symlink_status(
                                     colourSideFilePath(path), unknown))))
        return writeFileSafely(path, bytes);
    // The pair as the editor saves it: both complete before either old one is replaced.
    const std::array<std::uint8_t, 3> colours{
        sprites.colours.background, sprites.colours.multicolour1, sprites.colours.multicolour2};
    const std::array<file_writer::FileToWrite, 2> files{{
        {path, bytes},
        {colourSideFilePath(path), colours},
    }};
    return writeFilesSafely(files);
}

} // namespace vellumite
