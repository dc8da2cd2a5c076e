#include "conversion.h"

#include "common/escaped_text.h"
#include "files/block_frames.h"
#include "files/png_image.h"
#include "files/record_bytes.h"
#include "files/safe_write.h"
#include "files/sprite_file.h"
#include "files/sprite_interchange.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace sprconv {

using namespace vellumite;

namespace {

const std::string StandardStream = "-";

// Status 1, with no warnings; a caller that has gathered some must copy them in itself.
Outcome failed(const std::string& where, const std::string& reason) {
    return {1, where + ": " + reason, {}};
}

// Up to the limit a file has; one byte more shows a stream that goes on (/dev/zero, say). Room for
// all of it is reserved at once, untouched until read into, so that the bytes are never copied to
// a larger buffer: the memory used is what was read.
FileResult readStandardInput(std::vector<std::uint8_t>& bytes) {
    constexpr std::size_t Most = MaxInputSize + 1;
    bytes.clear();
    bytes.reserve(Most);
    std::uint8_t buffer[65536];
    for (;;) {
        // Keeps the total within the reserved size. Room cannot reach 0, since the loop returns as
        // soon as the limit is passed, so a read of 0 bytes does mean the end of the input.
        const std::size_t room = std::min(sizeof buffer, Most - bytes.size());
        const ssize_t n = ::read(STDIN_FILENO, buffer, room);
        // A signal interrupted the read before any data came; trying again loses nothing.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return FileResult::failure(std::strerror(errno));
        if (n == 0)
            return FileResult::success();
        bytes.insert(bytes.end(), buffer, buffer + n);
        // Input of exactly MaxInputSize bytes passes this test and ends at the next read.
        if (bytes.size() > MaxInputSize)
            return FileResult::failure(FileTooLarge);
    }
}

// A single write may take only part of the data, to a pipe for instance, so done moves on by what
// was accepted and the loop sends the rest. No bytes at all counts as success.
FileResult writeStandardOutput(const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return FileResult::failure(std::strerror(errno));
        done += static_cast<std::size_t>(n);
    }
    return FileResult::success();
}

// A name without a known extension, or standard input: a PNG by its signature, a program file or a
// sprite file by its length.
// 63-byte records are taken when 64-byte ones do not fit.
std::optional<SpriteFormat> formatOfContent(const std::vector<std::uint8_t>& bytes) {
    // Must come before the lengths are tried, as a PNG may happen to have a length that fits.
    if (looksLikePng(bytes))
        return SpriteFormat::Png;
    // A remainder of 2 is the load address in front of a program's records. 130 bytes are a
    // program and 128 a sprite file, both by 64; 65 bytes fit only by 63, as a program with one
    // short record. 128 also leaves 2 by 63, which is why 64 goes first. Empty input counts as a
    // sprite file.
    for (const std::size_t record : {RecordSize, ShortRecordSize}) {
        if (bytes.size() % record == 2)
            return SpriteFormat::Prg;
        if (bytes.size() % record == 0)
            return SpriteFormat::Spr;
    }
    return std::nullopt;
}

// The other source formats, for the message that says how to read a text as another.
std::string otherSourceNames(SpriteFormat format) {
    std::string names;
    for (const FormatRow& row : formatRows())
        if (row.source && row.read && row.format != format)
            names += (names.empty() ? "" : ", ") + std::string(row.name);
    const std::size_t last = names.rfind(", ");
    return last == std::string::npos ? names : names.replace(last, 2, " or ");
}

} // namespace

Outcome convert(const Request& request) {
    const bool toStandardOutput = request.output == StandardStream;
    const std::optional<SpriteFormat> outputFormat =
        request.outputFormat ? request.outputFormat
                             : (toStandardOutput ? std::nullopt : formatOfPath(request.output));
    if (!outputFormat)
        return {2,
                "cannot tell the output format of " + vellumite::escapedText(request.output) +
                    "; give --format",
                {}};
    const bool animated = settingsOf(*outputFormat).animation;
    if (!animated && !request.animationOption.empty())
        return {2,
                request.animationOption + " is for gif output, not " + formatName(*outputFormat),
                {}};
    // Settings no bank could draw are wrong arguments whatever the input.
    if (FileResult drawable = checkAnimation(request.animation, SpriteCount); animated && !drawable)
        return {2, drawable.error, {}};

    std::vector<std::uint8_t> bytes;
    const bool fromStandardInput = request.input == StandardStream;
    // File names in messages never carry a terminal's control bytes.
    const std::string inputName =
        fromStandardInput ? "standard input" : vellumite::escapedText(request.input);
    if (FileResult read =
            fromStandardInput ? readStandardInput(bytes) : readWholeFile(request.input, bytes);
        !read)
        return failed(inputName, read.error);
    // .asm is shared by the assemblers: its text tells which one.
    bool toldByText = false;
    std::optional<SpriteFormat> inputFormat =
        request.inputFormat
            ? request.inputFormat
            : (fromStandardInput ? std::nullopt : formatOfFile(request.input, bytes, &toldByText));
    if (!inputFormat)
        inputFormat = formatOfContent(bytes);
    if (!inputFormat)
        return failed(inputName, "cannot tell its format from its name or its content");

    ReadOptions readOptions;
    readOptions.colours = request.colours;
    if (request.scaleGiven)
        readOptions.scale = request.scale;
    if (request.attribute)
        readOptions.shortRecordAttribute = static_cast<std::uint8_t>(*request.attribute);
    readOptions.label = request.label;
    readOptions.spacing = request.spacing;
    readOptions.margin = request.margin;
    readOptions.keepBlankCells = request.sprites.has_value(); // the user counts the cells
    readOptions.recordSize = request.inputRecordSize;
    readOptions.lines = request.lines;
    readOptions.palette = request.palette;
    if (!request.label.empty() && !isSourceFormat(*inputFormat))
        return {2, "--label needs source input", {}};
    if (request.lines && *inputFormat != SpriteFormat::Basic)
        return {2, "--lines needs a BASIC listing", {}};
    if (request.inputRecordSize && !settingsOf(*inputFormat).recordSize)
        return {2,
                std::string("--input-record is for raw, prg and source input, not ") +
                    formatName(*inputFormat),
                {}};
    SpriteSet sprites;
    if (FileResult decoded = decodeSprites(bytes, *inputFormat, readOptions, sprites); !decoded) {
        // Source is read as one language: the message says which, and how to choose another.
        if (isSourceFormat(*inputFormat))
            decoded.error += " (read as " + formatTitle(*inputFormat) +
                             (toldByText ? ", told from its text" : "") + "; --from " +
                             otherSourceNames(*inputFormat) + " reads it as another)";
        return failed(decoded.line > 0 ? inputName + ":" + std::to_string(decoded.line) : inputName,
                      decoded.error);
    }
    Outcome outcome;
    for (const std::string& reading : sprites.readings)
        outcome.warnings.push_back(inputName + ": " + reading);
    if (*inputFormat == SpriteFormat::Spr && !fromStandardInput && !request.colours)
        sprites.coloursFromFile = readColourSideFile(request.input, sprites.colours);

    WriteOptions writeOptions;
    if (request.sprites) {
        const auto [first, last] = *request.sprites;
        const int count = static_cast<int>(sprites.records.size());
        if (last >= count)
            return failed(inputName,
                          "holds " + countOf(static_cast<std::size_t>(count), "sprite") +
                              (first == last
                                   ? ", so there is no sprite " + std::to_string(first)
                                   : ", so there are no sprites " + std::to_string(first) + "-" +
                                         std::to_string(last)));
        sprites.records = std::vector<SpriteRecord>(sprites.records.begin() + first,
                                                    sprites.records.begin() + last + 1);
        writeOptions.firstIndex = first;
    }
    if (request.loadAddress) {
        writeOptions.loadAddress = *request.loadAddress;
        writeOptions.origin = *request.loadAddress;
    }
    writeOptions.columns = request.columns;
    writeOptions.scale = request.scale;
    writeOptions.binary = request.binary;
    writeOptions.spacing = request.spacing.value_or(0);
    writeOptions.margin = request.margin.value_or(0);
    // Colours the input did not show are no reason to change the ones a side-file holds.
    writeOptions.keepSideFile = !sprites.coloursFromFile && *inputFormat != SpriteFormat::Png;

    // A program file read goes back where it loaded; one off a boundary is worth a word.
    if (sprites.loadAddress && !request.loadAddress)
        writeOptions.loadAddress = *sprites.loadAddress;
    if (sprites.loadAddress && *sprites.loadAddress % RecordSize != 0) {
        char address[8];
        std::snprintf(address, sizeof address, "$%04X", *sprites.loadAddress);
        outcome.warnings.push_back("warning: " + inputName + " loads at " + address +
                                   ", not on a 64-byte boundary: the VIC-II cannot point a "
                                   "sprite there");
    }
    if (request.recordSize != RecordSize && !settingsOf(*outputFormat).recordSize)
        return {2,
                std::string("--record 63 is for prg, spr and source output, not ") +
                    formatName(*outputFormat),
                outcome.warnings};
    writeOptions.recordSize = request.recordSize;
    if (request.labelPrefix)
        writeOptions.labelPrefix = *request.labelPrefix;
    writeOptions.unaligned = request.unaligned;
    writeOptions.cPerSprite = request.cPerSprite;
    if (request.segment)
        writeOptions.segment = *request.segment;
    writeOptions.palette = request.palette;
    if (animated) {
        writeOptions.animation = request.animation;
        if (!request.framesGiven)
            writeOptions.animation->lastFrame =
                lastDrawnFrame(sprites.records, request.animation.block);
    }

    const std::string outputName =
        toStandardOutput ? "standard output" : vellumite::escapedText(request.output);
    auto failedWriting = [&](const std::string& reason) {
        Outcome failure = failed(outputName, reason);
        failure.warnings = outcome.warnings;
        return failure;
    };
    if (toStandardOutput) {
        std::vector<std::uint8_t> out;
        if (FileResult encoded = encodeSprites(sprites, *outputFormat, writeOptions, out); !encoded)
            return failedWriting(encoded.error);
        if (FileResult written = writeStandardOutput(out); !written)
            return failedWriting(written.error);
        return outcome;
    }
    // Of a pair, the file that failed may be the side-file.
    if (FileResult written = writeSprites(request.output, sprites, *outputFormat, writeOptions);
        !written) {
        Outcome failure =
            failed(written.path.empty() ? outputName : vellumite::escapedText(written.path),
                   written.error);
        failure.warnings = outcome.warnings;
        return failure;
    }
    return outcome;
}

} // namespace sprconv
