// Reading a full bank of 256 sprites from each interchange format in memory, each beside a floor in
// the same run: the least work that gives the same bytes. For a sheet that is libpng inflating the
// picture to one byte a pixel (what any reader of it must do); for source, one pass that finds the
// data lines and turns their numbers into bytes; for a program file, copying the records out.
// Every iteration reads bytes that differ from the last one's (one sprite byte is changed in the
// input), and checks that it got the whole bank.
#include "files/sprite_interchange.h"
#include "pattern_set.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace vellumite {
namespace {

using bench::patternSet;

struct Input {
    std::vector<std::uint8_t> bytes;
    std::string error;
};

// The bank in a format; flip selects one of two banks that differ in one pixel byte.
Input inputOf(SpriteFormat format, int scale, bool flip) {
    SpriteSet sprites = patternSet();
    if (flip)
        sprites.records[100][10] ^= 0x10;
    WriteOptions options;
    options.scale = scale;
    Input input;
    if (format == SpriteFormat::Basic) {
        // A C64 has no room for a BASIC program of a whole bank: two programs of 128 sprites
        // each, one after the other, make the listing.
        options.origin = 0xA000;
        for (int half = 0; half < 2; ++half) {
            SpriteSet part = sprites;
            part.records.assign(sprites.records.begin() + half * 128,
                                sprites.records.begin() + half * 128 + 128);
            std::vector<std::uint8_t> bytes;
            if (FileResult written = encodeSprites(part, format, options, bytes); !written)
                input.error = written.error;
            input.bytes.insert(input.bytes.end(), bytes.begin(), bytes.end());
        }
        return input;
    }
    if (FileResult written = encodeSprites(sprites, format, options, input.bytes); !written)
        input.error = written.error;
    return input;
}

// Reads inputs[i % 2] each iteration and checks the bank came out whole and as written.
void readEach(benchmark::State& state, const Input (&inputs)[2], SpriteFormat format) {
    for (const Input& input : inputs)
        if (!input.error.empty()) {
            state.SkipWithError(input.error.c_str());
            return;
        }
    const std::uint8_t unflipped = patternSet().records[100][10];
    std::size_t i = 0;
    SpriteSet sprites;
    for (auto _ : state) {
        const bool flip = (i++ & 1) != 0;
        const FileResult read = decodeSprites(inputs[flip].bytes, format, ReadOptions{}, sprites);
        if (!read || sprites.records.size() != SpriteCount ||
            (sprites.records[100][10] != unflipped) != flip) {
            state.SkipWithError(read ? "the bank did not come back" : read.error.c_str());
            break;
        }
        benchmark::DoNotOptimize(sprites.records.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * BankSize);
}

void BM_ReadBank(benchmark::State& state, SpriteFormat format, int scale) {
    const Input inputs[2] = {inputOf(format, scale, false), inputOf(format, scale, true)};
    readEach(state, inputs, format);
}

// --- floors ---

struct PngSource {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
};

void readFromMemory(png_structp png, png_bytep data, png_size_t length) {
    auto& source = *static_cast<PngSource*>(png_get_io_ptr(png));
    if (source.bytes->size() - source.at < length)
        png_error(png, "short");
    std::memcpy(data, source.bytes->data() + source.at, length);
    source.at += length;
}

// libpng inflating the sheet to one byte a pixel, nothing more.
bool inflateSheet(const std::vector<std::uint8_t>& bytes, std::vector<std::uint8_t>& pixels) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    PngSource source{&bytes};
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, readFromMemory);
    png_read_info(png, info);
    png_set_packing(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    pixels.resize(static_cast<std::size_t>(width) * height);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = pixels.data() + static_cast<std::size_t>(y) * width;
    png_read_image(png, rows.data());
    png_read_end(png, info);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

void BM_ReadSheetFloor(benchmark::State& state) {
    const Input inputs[2] = {inputOf(SpriteFormat::Png, static_cast<int>(state.range(0)), false),
                             inputOf(SpriteFormat::Png, static_cast<int>(state.range(0)), true)};
    std::vector<std::uint8_t> pixels;
    std::size_t i = 0;
    std::size_t total = 0;
    for (auto _ : state) {
        if (!inflateSheet(inputs[i++ & 1].bytes, pixels)) {
            state.SkipWithError("libpng failed");
            break;
        }
        total += pixels[pixels.size() / 2];
        benchmark::DoNotOptimize(pixels.data());
    }
    benchmark::DoNotOptimize(total);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * BankSize);
}
BENCHMARK(BM_ReadSheetFloor)->ArgName("scale")->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

// One pass over the text: on each line that holds the data word, every number after it becomes a
// byte ($hex, 0xhex or decimal).
std::size_t scanNumbers(std::string_view text, std::string_view word, std::uint8_t* out) {
    std::size_t count = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::size_t at = line.find(word);
        if (at == std::string_view::npos)
            continue;
        line.remove_prefix(at + word.size());
        const std::size_t comment = line.find_first_of(";/:"); // ':' ends a BASIC statement
        line = line.substr(0, comment);
        const char* p = line.data();
        const char* const stop = p + line.size();
        while (p < stop) {
            while (p < stop && (*p == ' ' || *p == ',' || *p == '{' || *p == '}'))
                ++p;
            if (p == stop)
                break;
            int base = 10;
            if (*p == '$') {
                base = 16;
                ++p;
            } else if (stop - p > 1 && p[0] == '0' && p[1] == 'x') {
                base = 16;
                p += 2;
            }
            unsigned value = 0;
            const auto [next, error] = std::from_chars(p, stop, value, base);
            if (error != std::errc())
                return count;
            if (count < static_cast<std::size_t>(BankSize))
                out[count] = static_cast<std::uint8_t>(value);
            ++count;
            p = next;
        }
    }
    return count;
}

void BM_ReadSourceFloor(benchmark::State& state, SpriteFormat format, const char* word) {
    const Input inputs[2] = {inputOf(format, 1, false), inputOf(format, 1, true)};
    std::vector<std::uint8_t> bytes(BankSize);
    std::size_t i = 0;
    for (auto _ : state) {
        const Input& input = inputs[i++ & 1];
        const std::size_t count = scanNumbers(
            std::string_view(reinterpret_cast<const char*>(input.bytes.data()), input.bytes.size()),
            word, bytes.data());
        if (count != static_cast<std::size_t>(BankSize)) {
            state.SkipWithError("the floor did not find the bank");
            break;
        }
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * BankSize);
}

void BM_ReadProgramFloor(benchmark::State& state) {
    const Input inputs[2] = {inputOf(SpriteFormat::Prg, 1, false),
                             inputOf(SpriteFormat::Prg, 1, true)};
    std::size_t i = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t>& bytes = inputs[i++ & 1].bytes;
        // A new set of records, as every read gives back.
        std::vector<SpriteRecord> records(SpriteCount);
        for (std::size_t k = 0; k < records.size(); ++k)
            std::memcpy(records[k].data(), bytes.data() + 2 + k * RecordSize, RecordSize);
        benchmark::DoNotOptimize(records.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * BankSize);
}

BENCHMARK_CAPTURE(BM_ReadBank, png_scale1, SpriteFormat::Png, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadBank, png_scale8, SpriteFormat::Png, 8)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadBank, prg, SpriteFormat::Prg, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadProgramFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadBank, acme, SpriteFormat::Acme, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadSourceFloor, acme, SpriteFormat::Acme, "!byte")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadBank, ca65, SpriteFormat::Ca65, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadSourceFloor, ca65, SpriteFormat::Ca65, ".byte")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadBank, kickass, SpriteFormat::KickAss, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadSourceFloor, kickass, SpriteFormat::KickAss, ".byte")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadBank, tass64, SpriteFormat::Tass64, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadSourceFloor, tass64, SpriteFormat::Tass64, ".byte")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadBank, c, SpriteFormat::C, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadSourceFloor, c, SpriteFormat::C, "    ")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadBank, basic, SpriteFormat::Basic, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadSourceFloor, basic, SpriteFormat::Basic, "DATA")
    ->Unit(benchmark::kMicrosecond);

// Source that goes on for sixteen banks: the read stops at the line that passes a bank, so it
// costs what reading one bank costs (compare BM_ReadBank/acme), not sixteen times that.
void BM_ReadSourceBeyondBank(benchmark::State& state) {
    const Input bank = inputOf(SpriteFormat::Acme, 1, false);
    if (!bank.error.empty()) {
        state.SkipWithError(bank.error.c_str());
        return;
    }
    std::vector<std::uint8_t> text;
    for (int copy = 0; copy < 16; ++copy)
        text.insert(text.end(), bank.bytes.begin(), bank.bytes.end());
    SpriteSet sprites;
    for (auto _ : state) {
        const FileResult read = decodeSprites(text, SpriteFormat::Acme, ReadOptions{}, sprites);
        if (read || read.error.find("more than 16384 bytes") == std::string::npos) {
            state.SkipWithError("the read did not stop past a bank");
            break;
        }
        benchmark::DoNotOptimize(read.line);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * BankSize);
}
BENCHMARK(BM_ReadSourceBeyondBank)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vellumite
