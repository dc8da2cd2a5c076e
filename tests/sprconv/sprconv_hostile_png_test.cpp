// PNG files made to cost: a chunk claiming two gigabytes, text chunks that inflate to megabytes
// each, image data that runs on long past the picture. sprconv reads each as any other file, in
// little memory and little time (measured by getrusage in the child, the bound in CPU seconds
// generous against what the work takes).
#include "../files/crafted_png.h"
#include "../files/file_test_support.h"
#include "run_tool.h"

#include <gtest/gtest.h>

#include <functional>

namespace vellumite::testing {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr double CpuScale = 10;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr double CpuScale = 10;
#else
constexpr double CpuScale = 1;
#endif
#else
constexpr double CpuScale = 1;
#endif

constexpr long MemoryLimitKilobytes = 100 * 1024;
constexpr double CpuLimitSeconds = 1.0 * CpuScale;

// A black 24 x 21 sheet from elsewhere, with what extra chunks adds before its image data and
// extraZeros of zeros deflated after its rows.
PngBytes sheet(const std::function<void(PngBytes&)>& extra, std::size_t extraZeros = 0) {
    PngBytes png = pngSignature();
    appendChunk(png, "IHDR", paletteHeader(24, 21));
    appendChunk(png, "PLTE", greyPalette());
    extra(png);
    appendChunk(png, "IDAT", deflated(plainRows(24, 21, 0), extraZeros));
    appendChunk(png, "IEND", {});
    return png;
}

class SprconvHostilePng : public TempFolderTest {};

TEST_F(SprconvHostilePng, CostlyFilesAreReadOrRefusedInLittleMemoryAndTime) {
    constexpr std::size_t Megabyte = 1 << 20;
    const struct {
        const char* what;
        PngBytes png;
        int status;
        std::string says; // standard error after "sprconv: <input>: "
    } rows[] = {
        {"a text chunk declaring 2 GiB after the header",
         [] {
             PngBytes png = pngSignature();
             appendChunk(png, "IHDR", paletteHeader(24, 21));
             appendBigEndian(png, 0x7FFFFFFF);
             png.insert(png.end(), {'t', 'E', 'X', 't', 'a', 0, 'b'});
             return png;
         }(),
         1, "Bad PNG: the tEXt chunk runs past the end of the file"},
        {"an image data chunk declaring more than is there",
         [] {
             PngBytes png = sheet([](PngBytes&) {});
             png.resize(png.size() - 12 - 4); // IEND and the checksum of IDAT
             return png;
         }(),
         1, "Bad PNG: the IDAT chunk runs past the end of the file"},
        {"40 zTXt chunks of another program's, 7.9 MB each inflated", sheet([](PngBytes& png) {
             const PngBytes text = compressedText("Comment", 7'900'000);
             for (int i = 0; i < 40; ++i)
                 appendChunk(png, "zTXt", text);
         }),
         0, ""},
        {"40 iTXt chunks of another program's, 7.9 MB each inflated", sheet([](PngBytes& png) {
             const PngBytes text = compressedInternationalText("Description", 7'900'000);
             for (int i = 0; i < 40; ++i)
                 appendChunk(png, "iTXt", text);
         }),
         0, ""},
        {"a chunk of ours inflating to 8 MB", sheet([](PngBytes& png) {
             appendChunk(png, "zTXt", compressedText("Vellumite pixels", 8 * Megabyte));
         }),
         1,
         "Bad PNG: the \"Vellumite pixels\" chunk is longer than any this program writes (65536 "
         "bytes)"},
        {"4 GiB of zeros in the image data after the rows",
         sheet([](PngBytes&) {}, 4096 * Megabyte), 0, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        writeBytes(at("in.png"), row.png);
        ::unlink(at("out.spr").c_str());

        const ToolRun run = runTool(SPRCONV_PROGRAM, {at("in.png"), at("out.spr")}, at(""));

        EXPECT_EQ(run.status, row.status) << run.err;
        if (row.status != 0)
            EXPECT_EQ(run.err, "sprconv: " + at("in.png") + ": " + row.says + "\n");
        else
            EXPECT_EQ(readBytes(at("out.spr")).size(), 64u) << "one blank sprite";
        // A forked child's peak starts at the test process's own size, which the sanitizers'
        // shadow and quarantine make larger than the bound by themselves.
        if (!Sanitized) {
            EXPECT_LT(run.peakKilobytes, MemoryLimitKilobytes) << "peak resident memory in KiB";
        }
        EXPECT_LT(run.cpuSeconds, CpuLimitSeconds);
        std::printf("%s (%zu bytes): peak %ld KiB, %.3f s of CPU\n", row.what, row.png.size(),
                    run.peakKilobytes, run.cpuSeconds);
    }
}

} // namespace
} // namespace vellumite::testing
