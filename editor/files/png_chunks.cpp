/*
 * Walks the chunks of a PNG in memory and sorts them: the ranges libpng is to read, and the
 * decoded texts whose keywords belong to this program. scanPngChunks checks each chunk's bounds
 * before touching its data, and ownText unpacks a recognised text, through inflateBounded when it
 * is compressed. The ranges point into the caller's bytes, which must outlive them, while the
 * texts are copies. After a failure chunks may hold what was gathered up to that point.
 */
#include "files/png_chunks.h"

#include "files/quoted_text.h"
#include "files/sheet_chunk_keys.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace vellumite {

namespace {

constexpr std::size_t SignatureSize = 8;
constexpr std::size_t MaxChunkLength = 0x7FFFFFFF; // the format's own bound
constexpr std::size_t MaxKeywordLength = 79;

std::uint32_t bigEndian(const std::uint8_t* bytes) {
    // Widened before shifting, since a byte of 0x80 or more shifted by 24 would not fit an int. 00
    // 00 01 02 gives 258.
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
           std::uint32_t{bytes[2]} << 8 | bytes[3];
}

std::string_view typeOf(const std::uint8_t* header) {
    // The type follows the four bytes of length; the view points into the file's bytes.
    return {reinterpret_cast<const char*>(header + 4), 4};
}

// A chunk's type as a message names it: its four letters, or where it starts when they are not
// letters.
std::string chunkName(std::string_view type, std::size_t at) {
    const bool letters = std::all_of(type.begin(), type.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
    return letters ? "the " + std::string(type) + " chunk"
                   : "the chunk at byte " + std::to_string(at);
}

// Critical chunks go to libpng (an unknown one makes it refuse the file), and tRNS, the one
// ancillary chunk that changes the pixels read.
bool forLibpng(std::string_view type) {
    // Bit 0x20 is what makes an ASCII letter lower case, and PNG marks ancillary chunks by a lower
    // case first letter: IHDR passes, tEXt does not.
    return (type[0] & 0x20) == 0 || type == "tRNS";
}

bool isText(std::string_view type) {
    return type == "tEXt" || type == "zTXt" || type == "iTXt";
}

// Inflates at most MaxOwnTextSize bytes; false when the stream is damaged or inflates to more.
enum class Inflated { Done, Damaged, TooLong };

Inflated inflateBounded(std::span<const std::uint8_t> compressed, std::string& text) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return Inflated::Damaged;
    text.resize(MaxOwnTextSize + 1);
    // zlib declares its input pointer without const by default, though inflate does not write
    // through it.
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = reinterpret_cast<Bytef*>(text.data());
    stream.avail_out = static_cast<uInt>(text.size());
    // One call does all the work: the output buffer is sized beforehand and not enlarged, so a
    // small stream cannot swell into a huge text.
    const int status = inflate(&stream, Z_FINISH);
    const std::size_t produced = text.size() - stream.avail_out;
    inflateEnd(&stream);
    text.resize(produced);
    if (status == Z_STREAM_END)
        return Inflated::Done;
    // The stream did not reach its end. A full buffer means there was more to come; with room
    // left, the input was cut short or broken.
    return stream.avail_out == 0 ? Inflated::TooLong : Inflated::Damaged;
}

// Reads the text of a text chunk whose keyword has been found; keywordEnd is at its NUL.
FileResult ownText(std::string_view type, std::span<const std::uint8_t> data,
                   std::size_t keywordEnd, const std::string& name, std::string& text) {
    const FileResult damaged = FileResult::failure(name + " is damaged");
    // The caller has made sure that keywordEnd lies inside data, so this is valid even when
    // nothing follows the NUL. For tEXt the rest is already the text.
    std::span<const std::uint8_t> rest = data.subspan(keywordEnd + 1);
    bool compressed = false;
    if (type == "zTXt") {
        // The byte after the keyword is the compression method, and 0 (deflate) is the only one
        // PNG defines.
        if (rest.empty() || rest[0] != 0)
            return damaged;
        rest = rest.subspan(1);
        compressed = true;
    } else if (type == "iTXt") {
        // A flag, 1 for compressed text, and then the method, which must be 0 here even when the
        // flag is 0.
        if (rest.size() < 2 || rest[0] > 1 || rest[1] != 0)
            return damaged;
        compressed = rest[0] == 1;
        rest = rest.subspan(2);
        for (int skipped = 0; skipped < 2; ++skipped) { // the language tag, the translated keyword
            const auto nul = std::find(rest.begin(), rest.end(), 0);
            if (nul == rest.end())
                return damaged;
            rest = rest.subspan(static_cast<std::size_t>(nul - rest.begin()) + 1);
        }
    }
    const FileResult tooLong =
        FileResult::failure(name + " is longer than any this program writes (" +
                            std::to_string(MaxOwnTextSize) + " bytes)");
    if (!compressed) {
        if (rest.size() > MaxOwnTextSize)
            return tooLong;
        text.assign(reinterpret_cast<const char*>(rest.data()), rest.size());
        return FileResult::success();
    }
    switch (inflateBounded(rest, text)) {
    case Inflated::Done:
        return FileResult::success();
    case Inflated::TooLong:
        return tooLong;
    case Inflated::Damaged:
        break;
    }
    return damaged;
}

} // namespace

FileResult scanPngChunks(std::span<const std::uint8_t> png, PngChunks& chunks) {
    chunks = {};
    // Joins a range to the last one when they touch in memory. The signature and IHDR become one
    // range of 8 + 25 bytes, and a new range starts only after a chunk has been left out.
    auto give = [&](std::span<const std::uint8_t> bytes) {
        if (!chunks.forLibpng.empty()) {
            std::span<const std::uint8_t>& last = chunks.forLibpng.back();
            if (last.data() + last.size() == bytes.data()) {
                last = {last.data(), last.size() + bytes.size()};
                return;
            }
        }
        chunks.forLibpng.push_back(bytes);
    };
    // A file shorter than a signature is handed over as it is and the loop below does not run; the
    // signature is not checked here.
    give(png.first(std::min(png.size(), SignatureSize)));
    std::size_t at = SignatureSize;
    while (at < png.size()) {
        const std::size_t left = png.size() - at;
        if (left < 8)
            return FileResult::failure("the file ends inside the chunk at byte " +
                                       std::to_string(at));
        const std::uint8_t* header = png.data() + at;
        const std::size_t length = bigEndian(header);
        const std::string_view type = typeOf(header);
        // left < 12 has to be tested before left - 12 is computed, because the unsigned difference
        // would wrap round. With 20 bytes left, a length of up to 8 passes.
        if (length > MaxChunkLength || left < 12 || length > left - 12)
            return FileResult::failure(chunkName(type, at) + " runs past the end of the file");
        // The 12 are four bytes each for the length, the type and the checksum.
        const std::span<const std::uint8_t> whole = png.subspan(at, 12 + length);
        const std::span<const std::uint8_t> data = whole.subspan(8, length);
        // Moved on before any continue below, so no path sees the same chunk twice.
        at += whole.size();
        if (forLibpng(type))
            give(whole);
        // Whatever follows IEND is neither examined nor passed on.
        if (type == "IEND")
            break;
        if (!isText(type))
            continue;
        // Looks at 80 bytes at most, the longest keyword and its NUL. Without a NUL the result is
        // the end of the searched part: 10 for a chunk of 10 bytes, which the keywordEnd test
        // below refuses.
        const auto keywordEnd = static_cast<std::size_t>(
            std::find(data.begin(), data.begin() + std::min(length, MaxKeywordLength + 1), 0) -
            data.begin());
        const std::string_view keyword(reinterpret_cast<const char*>(data.data()),
                                       std::min(keywordEnd, length));
        if (!isSheetChunkKey(keyword))
            continue; // another program's text: skipped unread, whatever it holds
        const std::string name = "the " + quotedText(keyword, MaxKeywordLength) + " chunk";
        if (keywordEnd >= length)
            return FileResult::failure(name + " is damaged");
        // The checksum covers the type and the data but not the length. Text chunks are not given
        // to libpng, so it has to be verified here.
        uLong crc = crc32(0, whole.data() + 4, static_cast<uInt>(4 + length));
        if (crc != bigEndian(whole.data() + 8 + length))
            return FileResult::failure(name + " is damaged (its checksum is wrong)");
        const auto same = [&](const PngText& text) { return text.key == keyword; };
        if (std::any_of(chunks.ownTexts.begin(), chunks.ownTexts.end(), same))
            return FileResult::failure(name + " appears twice");
        PngText text{std::string(keyword), {}};
        // Decoded before it is added, so a text that fails does not end up in ownTexts.
        if (FileResult read = ownText(type, data, keywordEnd, name, text.value); !read)
            return read;
        chunks.ownTexts.push_back(std::move(text));
    }
    return FileResult::success();
}

} // namespace vellumite
