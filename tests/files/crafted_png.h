// PNG files put together chunk by chunk, for the cases no encoder writes: a chunk whose length
// lies, text that inflates to megabytes, image data running on past the picture.
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vellumite::testing {

using PngBytes = std::vector<std::uint8_t>;

inline void appendBigEndian(PngBytes& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

inline PngBytes pngSignature() {
    return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
}

// A chunk with its length and checksum; a declared length other than the data's is written as
// given.
inline void appendChunk(PngBytes& png, std::string_view type, const PngBytes& data) {
    appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type.begin(), type.end());
    png.insert(png.end(), data.begin(), data.end());
    const uLong crc = crc32(0, png.data() + start, static_cast<uInt>(png.size() - start));
    appendBigEndian(png, static_cast<std::uint32_t>(crc));
}

// An 8-bit palette IHDR.
inline PngBytes paletteHeader(std::uint32_t width, std::uint32_t height) {
    PngBytes data;
    appendBigEndian(data, width);
    appendBigEndian(data, height);
    data.insert(data.end(), {8, 3, 0, 0, 0});
    return data;
}

// The 16 entries of a palette, each a grey of its own.
inline PngBytes greyPalette() {
    PngBytes data;
    for (int i = 0; i < 16; ++i)
        data.insert(data.end(), 3, static_cast<std::uint8_t>(i * 17));
    return data;
}

// Deflates bytes, then as many zeros again as extraZeros, in one zlib stream. The zeros are
// deflated a megabyte at a time after a full flush, which leaves each megabyte's blocks standing
// alone, so that one megabyte deflated once is repeated: gigabytes cost milliseconds to make.
inline PngBytes deflated(const PngBytes& bytes, std::size_t extraZeros = 0,
                         int level = Z_BEST_COMPRESSION) {
    constexpr std::size_t Piece = 1 << 20;
    z_stream stream{};
    if (deflateInit(&stream, level) != Z_OK)
        throw std::runtime_error("deflateInit");
    std::vector<std::uint8_t> buffer(1 << 16);
    auto feed = [&](const std::uint8_t* data, std::size_t size) {
        PngBytes out;
        stream.next_in = const_cast<Bytef*>(data);
        stream.avail_in = static_cast<uInt>(size);
        do {
            stream.next_out = buffer.data();
            stream.avail_out = static_cast<uInt>(buffer.size());
            deflate(&stream, Z_FULL_FLUSH);
            out.insert(out.end(), buffer.data(), buffer.data() + buffer.size() - stream.avail_out);
        } while (stream.avail_out == 0 || stream.avail_in > 0);
        return out;
    };
    PngBytes out = feed(bytes.data(), bytes.size());
    uLong adler = adler32(1, bytes.data(), static_cast<uInt>(bytes.size()));
    const PngBytes zeros(std::min(extraZeros, Piece), 0);
    if (extraZeros >= Piece) {
        const PngBytes piece = feed(zeros.data(), Piece);
        const uLong pieceAdler = adler32(1, zeros.data(), static_cast<uInt>(Piece));
        for (std::size_t i = 0; i < extraZeros / Piece; ++i) {
            out.insert(out.end(), piece.begin(), piece.end());
            adler = adler32_combine(adler, pieceAdler, static_cast<z_off_t>(Piece));
        }
    }
    if (const std::size_t rest = extraZeros % Piece; rest > 0) {
        const PngBytes last = feed(zeros.data(), rest);
        out.insert(out.end(), last.begin(), last.end());
        adler = adler32(adler, zeros.data(), static_cast<uInt>(rest));
    }
    deflateEnd(&stream);
    out.insert(out.end(), {0x03, 0x00}); // a final empty block
    appendBigEndian(out, static_cast<std::uint32_t>(adler));
    return out;
}

// The scan lines of a picture of one colour: each a filter byte 0, then the pixels.
inline PngBytes plainRows(std::uint32_t width, std::uint32_t height, std::uint8_t colour) {
    PngBytes rows;
    for (std::uint32_t y = 0; y < height; ++y) {
        rows.push_back(0);
        rows.insert(rows.end(), width, colour);
    }
    return rows;
}

inline PngBytes keywordThen(std::string_view keyword, const PngBytes& rest) {
    PngBytes data(keyword.begin(), keyword.end());
    data.push_back(0);
    data.insert(data.end(), rest.begin(), rest.end());
    return data;
}

// A zTXt chunk's data: the keyword, then its text of zeros deflated.
inline PngBytes compressedText(std::string_view keyword, std::size_t zeros) {
    PngBytes rest{0}; // deflate
    const PngBytes packed = deflated({}, zeros);
    rest.insert(rest.end(), packed.begin(), packed.end());
    return keywordThen(keyword, rest);
}

// An iTXt chunk's data, compressed: flag, method, no language, no translated keyword.
inline PngBytes compressedInternationalText(std::string_view keyword, std::size_t zeros) {
    PngBytes rest{1, 0, 0, 0};
    const PngBytes packed = deflated({}, zeros);
    rest.insert(rest.end(), packed.begin(), packed.end());
    return keywordThen(keyword, rest);
}

// Where the text chunk of this keyword starts (at its length), or npos.
inline std::size_t textChunkAt(const PngBytes& png, std::string_view keyword) {
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = std::uint32_t{png[at]} << 24 |
                                     std::uint32_t{png[at + 1]} << 16 |
                                     std::uint32_t{png[at + 2]} << 8 | png[at + 3];
        const std::string_view type(reinterpret_cast<const char*>(png.data() + at + 4), 4);
        const std::string_view data(reinterpret_cast<const char*>(png.data() + at + 8),
                                    std::min<std::size_t>(length, png.size() - at - 8));
        if ((type == "tEXt" || type == "zTXt" || type == "iTXt") &&
            data.substr(0, data.find('\0')) == keyword)
            return at;
        at += 12 + std::size_t{length};
    }
    return std::string_view::npos;
}

} // namespace vellumite::testing
