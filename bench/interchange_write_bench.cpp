// Writing a full bank of 256 sprites to each interchange format in memory, each beside a floor in
// the same run: the least work that gives the same bytes. For source that is one pass with every
// byte's text looked up in a table made beforehand, the few header lines taken ready-made; the
// floor's text is checked once to be exactly what the writer gives, so both do the same job. For
// a program file it is copying the records behind the address; for a sheet, drawing the cells one
// palette index a pixel and libpng compressing them with the writer's settings. BASIC cannot hold a
// full bank (a C64 has too little memory for the program), so it writes the 128 sprites that fit.
// Every iteration writes a bank that differs from the last one's in one byte and checks the
// output holds that byte, so no iteration can be skipped.
#include "files/sprite_interchange.h"
#include "pattern_set.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <array>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace vellumite {
namespace {

constexpr int BasicSprites = 128;
constexpr int BasicAddress = 0xA000; // under the BASIC ROM: room for 128 sprites

using bench::patternSet;

struct Job {
    SpriteFormat format;
    WriteOptions options;
    int count = SpriteCount;
};

Job jobOf(SpriteFormat format, bool binary = false, int scale = 1) {
    Job job{format, {}, SpriteCount};
    job.options.binary = binary;
    job.options.scale = scale;
    if (format == SpriteFormat::Basic) {
        job.count = BasicSprites;
        job.options.origin = BasicAddress;
    }
    return job;
}

// The changing byte: sprite 100 (or the last), pixel byte 10, flips between two values that differ
// in how they are written out.
std::size_t changingSprite(const Job& job) {
    return static_cast<std::size_t>(std::min(100, job.count - 1));
}

// Whether the output of the flipped bank differs from the plain one's where it should: a cheap
// look at the length or one byte is not enough for text, so the whole output is compared with the
// plain bank's once, outside the loop, and each iteration compares one byte at the place found.
struct Witness {
    std::size_t at = 0;
    std::uint8_t plain = 0, flipped = 0;
};

bool findWitness(const std::vector<std::uint8_t>& plain, const std::vector<std::uint8_t>& flipped,
                 Witness& witness) {
    for (std::size_t i = 0; i < std::min(plain.size(), flipped.size()); ++i)
        if (plain[i] != flipped[i]) {
            witness = {i, plain[i], flipped[i]};
            return true;
        }
    return false;
}

template <typename Write> void writeEach(benchmark::State& state, const Job& job, Write write) {
    SpriteSet banks[2] = {patternSet(job.count), patternSet(job.count)};
    banks[1].records[changingSprite(job)][10] ^= 0x10;
    std::vector<std::uint8_t> outputs[2];
    for (int k = 0; k < 2; ++k)
        if (const FileResult written = write(banks[k], outputs[k]); !written) {
            state.SkipWithError(written.error.c_str());
            return;
        }
    Witness witness;
    if (!findWitness(outputs[0], outputs[1], witness)) {
        state.SkipWithError("the changed byte does not show in the output");
        return;
    }
    std::vector<std::uint8_t> bytes;
    std::size_t i = 0;
    for (auto _ : state) {
        const bool flip = (i++ & 1) != 0;
        if (const FileResult written = write(banks[flip], bytes);
            !written || bytes.size() <= witness.at ||
            bytes[witness.at] != (flip ? witness.flipped : witness.plain)) {
            state.SkipWithError("the output is not the bank's");
            break;
        }
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["output_bytes"] = static_cast<double>(outputs[0].size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * job.count * RecordSize);
}

void BM_WriteBank(benchmark::State& state, Job job) {
    writeEach(state, job, [&](const SpriteSet& sprites, std::vector<std::uint8_t>& bytes) {
        return encodeSprites(sprites, job.format, job.options, bytes);
    });
}

// --- floors ---

// The text of every byte value, made once.
struct Tables {
    std::array<std::string, 256> hex;    // $3f, or 0x3f for C
    std::array<std::string, 256> binary; // %00111111
    std::array<std::string, 256> decimal;
    std::array<std::string, 256> note; // the attribute's comment
};

Tables tablesFor(std::string_view hexPrefix) {
    Tables tables;
    for (int v = 0; v < 256; ++v) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%.2s%02x", hexPrefix.data(), v);
        tables.hex[static_cast<std::size_t>(v)] = hex;
        std::string bits = "%";
        for (int bit = 7; bit >= 0; --bit)
            bits += (v >> bit) & 1 ? '1' : '0';
        tables.binary[static_cast<std::size_t>(v)] = bits;
        tables.decimal[static_cast<std::size_t>(v)] = std::to_string(v);
        tables.note[static_cast<std::size_t>(v)] = std::string("attribute: ") +
                                                   ((v & 0x80) ? "multicolour" : "hi-res") +
                                                   ", colour " + std::to_string(v & 0x0F);
    }
    return tables;
}

// The text before the first label: the header comment and the origin, as the writer gives them.
std::string headerOf(const std::vector<std::uint8_t>& output, std::string_view firstLabel) {
    const std::string_view text(reinterpret_cast<const char*>(output.data()), output.size());
    return std::string(text.substr(0, text.find(firstLabel)));
}

void appendNumber(std::string& text, int value) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(digits, end);
}

// Assembler source: a label and 22 lines a sprite.
struct AssemblerFloor {
    Job job;
    std::string header;
    std::string directive; // "    !byte "
    std::string comment;   // "; "
    bool exports = false;
    Tables tables = tablesFor("$");

    FileResult operator()(const SpriteSet& sprites, std::vector<std::uint8_t>& bytes) const {
        const auto& values = job.options.binary ? tables.binary : tables.hex;
        std::string text;
        text.reserve(header.size() + sprites.records.size() * (job.options.binary ? 1100 : 640));
        text += header;
        for (std::size_t k = 0; k < sprites.records.size(); ++k) {
            const SpriteRecord& record = sprites.records[k];
            text += '\n';
            if (exports) {
                text += ".export sprite_";
                appendNumber(text, static_cast<int>(k));
                text += '\n';
            }
            text += "sprite_";
            appendNumber(text, static_cast<int>(k));
            text += ":\n";
            for (int row = 0; row < SpriteRows; ++row) {
                text += directive;
                text += values[record[static_cast<std::size_t>(row * 3)]];
                text += ", ";
                text += values[record[static_cast<std::size_t>(row * 3 + 1)]];
                text += ", ";
                text += values[record[static_cast<std::size_t>(row * 3 + 2)]];
                text += '\n';
            }
            text += directive;
            text += values[record[AttributeOffset]];
            text += ' ';
            text += comment;
            text += tables.note[record[AttributeOffset]];
            text += '\n';
        }
        bytes.assign(text.begin(), text.end());
        return FileResult::success();
    }
};

// C: one array, a brace list a sprite.
struct CFloor {
    std::string header;
    Tables tables = tablesFor("0x");

    FileResult operator()(const SpriteSet& sprites, std::vector<std::uint8_t>& bytes) const {
        std::string text;
        text.reserve(header.size() + sprites.records.size() * 700);
        text += header;
        for (std::size_t k = 0; k < sprites.records.size(); ++k) {
            const SpriteRecord& record = sprites.records[k];
            text += "    { /* sprite ";
            appendNumber(text, static_cast<int>(k));
            text += " */\n";
            for (int row = 0; row < SpriteRows; ++row) {
                text += "        ";
                text += tables.hex[record[static_cast<std::size_t>(row * 3)]];
                text += ", ";
                text += tables.hex[record[static_cast<std::size_t>(row * 3 + 1)]];
                text += ", ";
                text += tables.hex[record[static_cast<std::size_t>(row * 3 + 2)]];
                text += ",\n";
            }
            text += "        ";
            text += tables.hex[record[AttributeOffset]];
            text += " /* ";
            text += tables.note[record[AttributeOffset]];
            text += " */\n";
            text += k + 1 < sprites.records.size() ? "    },\n" : "    }\n";
        }
        text += "};\n";
        bytes.assign(text.begin(), text.end());
        return FileResult::success();
    }
};

// BASIC: DATA lines packed to 80 characters, a sprite from a line of its own, and the size a C64
// would store counted on the way (a keyword is one byte) to check it against the memory free.
int digitsOf(int number) {
    return number < 10 ? 1 : number < 100 ? 2 : number < 1000 ? 3 : number < 10000 ? 4 : 5;
}

struct BasicFloor {
    std::string header; // the two REM lines and the loader
    int firstNumber = 0;
    long headerStored = 0; // what a C64 stores of them
    Tables tables = tablesFor("$");

    BasicFloor(std::string lines, int number) : header(std::move(lines)), firstNumber(number) {
        std::size_t start = 0;
        for (std::size_t end; (end = header.find('\n', start)) != std::string::npos;
             start = end + 1) {
            const std::string_view line(header.data() + start, end - start);
            const long body = static_cast<long>(line.size() - line.find(' ') - 1);
            // REM is one byte; the loader's FOR, TO, READ, POKE and NEXT are one byte each.
            headerStored += 5 + body - (line.find(" REM ") != line.npos ? 2 : 2 + 1 + 3 + 3 + 3);
        }
    }

    FileResult operator()(const SpriteSet& sprites, std::vector<std::uint8_t>& bytes) const {
        std::string text;
        text.reserve(header.size() + sprites.records.size() * 300);
        text += header;
        long stored = headerStored + 2 + 14; // the end of the program, and its two variables
        int number = firstNumber;
        std::string line;
        for (std::size_t k = 0; k < sprites.records.size(); ++k) {
            std::string suffix = ":REM SPRITE " + std::to_string(k);
            line.clear();
            auto flush = [&] {
                const std::size_t start = text.size();
                appendNumber(text, number);
                const std::size_t digits = text.size() - start;
                text += " DATA ";
                text += line;
                text += suffix;
                text += '\n';
                stored += 5 + static_cast<long>(text.size() - start - digits - 2) - 3 -
                          (suffix.empty() ? 0 : 2);
                number += 10;
                line.clear();
                suffix.clear();
            };
            for (int b = 0; b < RecordSize; ++b) {
                const std::string& value =
                    tables.decimal[sprites.records[k][static_cast<std::size_t>(b)]];
                const std::size_t head = static_cast<std::size_t>(digitsOf(number)) + 6;
                if (!line.empty() && head + line.size() + 1 + value.size() + suffix.size() > 80)
                    flush();
                if (!line.empty())
                    line += ',';
                line += value;
            }
            flush();
        }
        if (stored > 38911)
            return FileResult::failure("too large");
        bytes.assign(text.begin(), text.end());
        return FileResult::success();
    }
};

void BM_WriteSourceFloor(benchmark::State& state, Job job) {
    // The writer's own output gives the header the floor starts from, and the text it must match.
    const SpriteSet sample = patternSet(job.count);
    std::vector<std::uint8_t> written;
    if (const FileResult result = encodeSprites(sample, job.format, job.options, written);
        !result) {
        state.SkipWithError(result.error.c_str());
        return;
    }
    auto run = [&](auto floor) {
        std::vector<std::uint8_t> mine;
        floor(sample, mine);
        if (mine != written) {
            state.SkipWithError("the floor does not write what the writer writes");
            return;
        }
        writeEach(state, job, floor);
    };
    const SpriteFormat format = job.format;
    if (format == SpriteFormat::C)
        return run(CFloor{headerOf(written, "    { /* sprite 0 */")});
    if (format == SpriteFormat::Basic) {
        const std::string header = headerOf(written, " DATA ");
        const std::size_t lastLine = header.rfind('\n');
        BasicFloor floor{header.substr(0, lastLine + 1), std::stoi(header.substr(lastLine + 1))};
        return run(floor);
    }
    // A format with no floor here is an error, not an assembler.
    if (format != SpriteFormat::Acme && format != SpriteFormat::KickAss &&
        format != SpriteFormat::Ca65 && format != SpriteFormat::Tass64) {
        state.SkipWithError("no floor for this format");
        return;
    }
    const bool ca65 = format == SpriteFormat::Ca65;
    run(AssemblerFloor{job, headerOf(written, ca65 ? "\n.export sprite_0" : "\nsprite_0:"),
                       format == SpriteFormat::Acme ? "    !byte " : "    .byte ",
                       format == SpriteFormat::KickAss ? "// " : "; ", ca65, tablesFor("$")});
}

void BM_WriteProgramFloor(benchmark::State& state) {
    writeEach(state, jobOf(SpriteFormat::Prg),
              [](const SpriteSet& sprites, std::vector<std::uint8_t>& bytes) {
                  bytes.resize(2 + sprites.records.size() * RecordSize);
                  bytes[0] = 0x00;
                  bytes[1] = 0x20;
                  for (std::size_t k = 0; k < sprites.records.size(); ++k)
                      std::memcpy(bytes.data() + 2 + k * RecordSize, sprites.records[k].data(),
                                  RecordSize);
                  return FileResult::success();
              });
}

void writeToMemory(png_structp png, png_bytep data, png_size_t length) {
    auto& bytes = *static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    bytes.insert(bytes.end(), data, data + length);
}

void flushNothing(png_structp) {}

// The cells drawn one palette index a pixel, then libpng with the writer's settings: 4-bit
// palette, no row filters, compression level 1.
void BM_WriteSheetFloor(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    const int width = 16 * 24 * scale, height = 16 * 21 * scale;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height);
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<std::size_t>(y)] = pixels.data() + static_cast<std::size_t>(y) * width;
    png_color palette[16] = {};
    const std::array<std::uint8_t, 3> shared = {6, 1, 0};
    writeEach(state, jobOf(SpriteFormat::Png, false, scale),
              [&](const SpriteSet& sprites, std::vector<std::uint8_t>& bytes) {
                  for (std::size_t k = 0; k < sprites.records.size(); ++k) {
                      const SpriteRecord& record = sprites.records[k];
                      const bool multicolour = (record[AttributeOffset] & 0x80) != 0;
                      const std::uint8_t own = record[AttributeOffset] & 0x0F;
                      const std::uint8_t colours[4] = {shared[0], shared[1], own, shared[2]};
                      for (int row = 0; row < SpriteRows; ++row)
                          for (int column = 0; column < 24; ++column) {
                              const std::uint8_t byte =
                                  record[static_cast<std::size_t>(row * 3 + column / 8)];
                              const int code = multicolour
                                                   ? (byte >> (6 - (column % 8) / 2 * 2)) & 3
                                                   : ((byte >> (7 - column % 8)) & 1) * 2;
                              const std::uint8_t index = colours[code];
                              const int x0 = (static_cast<int>(k % 16) * 24 + column) * scale;
                              const int y0 = (static_cast<int>(k / 16) * 21 + row) * scale;
                              for (int dy = 0; dy < scale; ++dy)
                                  std::memset(rows[static_cast<std::size_t>(y0 + dy)] + x0, index,
                                              static_cast<std::size_t>(scale));
                          }
                  }
                  bytes.clear();
                  png_structp png =
                      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
                  png_infop info = png_create_info_struct(png);
                  if (setjmp(png_jmpbuf(png))) {
                      png_destroy_write_struct(&png, &info);
                      return FileResult::failure("libpng failed");
                  }
                  png_set_write_fn(png, &bytes, writeToMemory, flushNothing);
                  png_set_IHDR(png, info, static_cast<png_uint_32>(width),
                               static_cast<png_uint_32>(height), 4, PNG_COLOR_TYPE_PALETTE,
                               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                               PNG_FILTER_TYPE_DEFAULT);
                  png_set_PLTE(png, info, palette, 16);
                  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
                  png_set_compression_level(png, 1);
                  png_write_info(png, info);
                  png_set_packing(png);
                  png_write_image(png, rows.data());
                  png_write_end(png, info);
                  png_destroy_write_struct(&png, &info);
                  return FileResult::success();
              });
}

BENCHMARK_CAPTURE(BM_WriteBank, png_scale1, jobOf(SpriteFormat::Png, false, 1))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WriteBank, png_scale8, jobOf(SpriteFormat::Png, false, 8))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteSheetFloor)->ArgName("scale")->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WriteBank, prg, jobOf(SpriteFormat::Prg))->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteProgramFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WriteBank, acme, jobOf(SpriteFormat::Acme))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WriteSourceFloor, acme, jobOf(SpriteFormat::Acme))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WriteBank, acme_binary, jobOf(SpriteFormat::Acme, true))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WriteSourceFloor, acme_binary, jobOf(SpriteFormat::Acme, true))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WriteBank, kickass, jobOf(SpriteFormat::KickAss))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WriteSourceFloor, kickass, jobOf(SpriteFormat::KickAss))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WriteBank, ca65, jobOf(SpriteFormat::Ca65))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WriteSourceFloor, ca65, jobOf(SpriteFormat::Ca65))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WriteBank, tass64, jobOf(SpriteFormat::Tass64))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WriteSourceFloor, tass64, jobOf(SpriteFormat::Tass64))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WriteBank, c, jobOf(SpriteFormat::C))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WriteSourceFloor, c, jobOf(SpriteFormat::C))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WriteBank, basic_128, jobOf(SpriteFormat::Basic))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WriteSourceFloor, basic_128, jobOf(SpriteFormat::Basic))
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vellumite
