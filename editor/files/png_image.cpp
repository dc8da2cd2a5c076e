#include "files/png_image.h"

#include "files/png_chunks.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

namespace vellumite {

namespace {

// libpng reports errors by a long jump back to its caller; everything that owns memory lives in
// this context, outside the frame that sets the jump, so that nothing is skipped by it.
struct Context {
    std::string error;
    // What libpng reads: the runs of chunks it is given, one after the other.
    std::vector<std::span<const std::uint8_t>> input;
    std::size_t run = 0;
    std::size_t readAt = 0; // in input[run]
    // Set once the picture's last row is in: libpng would go on inflating whatever follows.
    bool readingRows = false;
    bool rowsDone = false;
    png_uint_32 height = 0;
    bool interlaced = false;
    std::vector<std::uint8_t>* output = nullptr;
    std::vector<png_bytep> rows;
    std::vector<png_text> texts;
};

Context& contextOf(png_structp png) {
    return *static_cast<Context*>(png_get_error_ptr(png));
}

void onError(png_structp png, png_const_charp message) {
    contextOf(png).error = message;
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

bool pastTheLastRow(png_structp png, const Context& context) {
    return context.interlaced ? png_get_current_pass_number(png) >= 7
                              : png_get_current_row_number(png) >= context.height;
}

void readBytes(png_structp png, png_bytep data, png_size_t length) {
    Context& context = *static_cast<Context*>(png_get_io_ptr(png));
    if (context.readingRows && pastTheLastRow(png, context)) {
        // Only the rest of the image data is still asked for, and it is not needed.
        context.rowsDone = true;
        png_longjmp(png, 1);
    }
    while (length > 0) {
        if (context.run == context.input.size())
            png_error(png, "the file ends before the picture does");
        const std::span<const std::uint8_t> run = context.input[context.run];
        const std::size_t part = std::min(length, run.size() - context.readAt);
        std::memcpy(data, run.data() + context.readAt, part);
        data += part;
        length -= part;
        context.readAt += part;
        if (context.readAt == run.size()) {
            ++context.run;
            context.readAt = 0;
        }
    }
}

void writeBytes(png_structp png, png_bytep data, png_size_t length) {
    Context& context = *static_cast<Context*>(png_get_io_ptr(png));
    context.output->insert(context.output->end(), data, data + length);
}

void flushNothing(png_structp) {}

bool encodeInContext(Context& context, const IndexedPicture& picture,
                     const std::vector<PngText>& texts,
                     const std::array<Rgb, ColourCount>& colours) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &context, onError, onWarning);
    if (!png) {
        context.error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &context, writeBytes, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
                 static_cast<png_uint_32>(picture.height), 4, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[ColourCount];
    for (int i = 0; i < ColourCount; ++i)
        palette[i] = {colours[static_cast<std::size_t>(i)].red,
                      colours[static_cast<std::size_t>(i)].green,
                      colours[static_cast<std::size_t>(i)].blue};
    png_set_PLTE(png, info, palette, ColourCount);
    // Row filters do not help palette pictures (libpng's own advice) and cost a trial per row.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    // Sprite sheets are small and repetitive: the fastest deflate level costs little in size.
    png_set_compression_level(png, 1);
    for (const PngText& text : texts) {
        png_text chunk{};
        chunk.compression = PNG_TEXT_COMPRESSION_NONE;
        chunk.key = const_cast<char*>(text.key.c_str());
        chunk.text = const_cast<char*>(text.value.c_str());
        chunk.text_length = text.value.size();
        context.texts.push_back(chunk);
    }
    if (!context.texts.empty())
        png_set_text(png, info, context.texts.data(), static_cast<int>(context.texts.size()));
    png_write_info(png, info);
    png_set_packing(png); // one byte a pixel in, two pixels a byte in the file
    for (int y = 0; y < picture.height; ++y)
        context.rows.push_back(const_cast<png_bytep>(picture.pixels.data() +
                                                     static_cast<std::size_t>(y) * picture.width));
    png_write_image(png, context.rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Sheets are at most a few hundred thousand pixels a side; the pixel count is the real limit.
constexpr png_uint_32 LongestSide = 1u << 18;
// libpng holds a whole chunk in memory only for the small ones it is given (PLTE, tRNS); and it
// keeps none of the others.
constexpr png_alloc_size_t ChunkMemoryLimit = 1u << 20;
constexpr png_uint_32 KeptChunkLimit = 16;
// Image data is taken this many bytes at a time: after the last row libpng still inflates what
// it holds, up to a thousand times as much, before it asks for more and the reading stops.
constexpr std::size_t ImageDataReadSize = 256;

// keepPalette: a palette picture comes as one index a pixel, with its palette; anything else as
// 8-bit RGBA (gamma left alone, so colours stay as stored).
bool decodeInContext(Context& context, std::size_t maxPixels, bool keepPalette,
                     StoredPicture& picture) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &context, onError, onWarning);
    if (!png) {
        context.error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return context.rowsDone;
    }
    png_set_read_fn(png, &context, readBytes);
    png_set_user_limits(png, LongestSide, LongestSide);
    png_set_chunk_malloc_max(png, ChunkMemoryLimit);
    png_set_chunk_cache_max(png, KeptChunkLimit);
    png_set_compression_buffer_size(png, ImageDataReadSize); // on reading: the IDAT read size
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (static_cast<std::size_t>(width) * height > maxPixels)
        png_error(png, "the picture is far larger than any sprite sheet");
    const bool indexed = keepPalette && png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
    std::size_t pixelSize = 4;
    if (indexed) {
        png_colorp colours = nullptr;
        int count = 0;
        png_get_PLTE(png, info, &colours, &count);
        png_bytep alphas = nullptr;
        int alphaCount = 0;
        if (png_get_valid(png, info, PNG_INFO_tRNS))
            png_get_tRNS(png, info, &alphas, &alphaCount, nullptr);
        // Every index a byte can hold has an entry, so no pixel reads past the palette.
        picture.palette.assign(256, {0, 0, 0, 0xFF});
        for (int i = 0; i < count && i < 256; ++i)
            picture.palette[static_cast<std::size_t>(i)] = {
                colours[i].red, colours[i].green, colours[i].blue,
                i < alphaCount ? alphas[i] : static_cast<std::uint8_t>(0xFF)};
        png_set_packing(png);
        pixelSize = 1;
    } else {
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * pixelSize)
        png_error(png, "unexpected pixel layout");
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.pixels.resize(static_cast<std::size_t>(width) * height * pixelSize);
    context.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        context.rows[y] = picture.pixels.data() + static_cast<std::size_t>(y) * width * pixelSize;
    context.height = height;
    context.interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    context.readingRows = true;
    png_read_image(png, context.rows.data());
    // Not png_read_end: what follows the rows is not needed, and the texts were read beforehand.
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

FileResult decodeInto(std::span<const std::uint8_t> png, std::size_t maxPixels, bool keepPalette,
                      StoredPicture& picture) {
    if (!looksLikePng(png))
        return FileResult::failure("Not a PNG file");
    picture = {};
    PngChunks chunks;
    if (FileResult scanned = scanPngChunks(png, chunks); !scanned)
        return FileResult::failure("Bad PNG: " + scanned.error);
    Context context;
    context.input = std::move(chunks.forLibpng);
    if (!decodeInContext(context, maxPixels, keepPalette, picture))
        return FileResult::failure("Bad PNG: " + context.error);
    picture.texts = std::move(chunks.ownTexts);
    return FileResult::success();
}

} // namespace

bool looksLikePng(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

FileResult encodeIndexedPng(const IndexedPicture& picture, const std::vector<PngText>& texts,
                            std::vector<std::uint8_t>& png,
                            const std::array<Rgb, ColourCount>& colours) {
    png.clear();
    Context context;
    context.output = &png;
    if (!encodeInContext(context, picture, texts, colours))
        return FileResult::failure("Could not make the PNG: " + context.error);
    return FileResult::success();
}

FileResult decodePng(std::span<const std::uint8_t> png, std::size_t maxPixels,
                     RgbaPicture& picture) {
    StoredPicture stored;
    FileResult decoded = decodeInto(png, maxPixels, false, stored);
    picture = {stored.width, stored.height, std::move(stored.pixels), std::move(stored.texts)};
    return decoded;
}

FileResult decodeStoredPng(std::span<const std::uint8_t> png, std::size_t maxPixels,
                           StoredPicture& picture) {
    return decodeInto(png, maxPixels, true, picture);
}

} // namespace vellumite
