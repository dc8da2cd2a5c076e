// Writing sprites for the programs that use them: the format Export picks from a typed name, the
// 64-byte boundary, 63-byte records, labels, the C header, and the BASIC loader with the limits of
// a real C64.
#include "file_test_support.h"
#include "files/basic_listing.h"
#include "files/basic_tokens.h"
#include "files/interchange_format.h"
#include "files/sprite_file.h"
#include "files/sprite_interchange.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace vellumite::testing {
namespace {

// The tests make sprite sets with known bytes, run them through encodeSprites, basicListing or
// exportTarget, and compare what comes out with text and bytes spelled out here. Most walk a table
// of rows and trace the row's name, so that a failure says which case broke. The BASIC tests check
// the listing from outside: readBasic takes it apart again and storedSize counts its size from the
// text, so neither leans on the writer's own arithmetic. Each test builds its own options and
// output, and no state passes from one test to another.
SpriteSet spritesOf(int count, unsigned seed = 3) {
    SpriteSet sprites;
    // One run of bytes is dealt out over the records: byte i goes to record i / RecordSize at
    // offset i % RecordSize. With records of 64 bytes, byte 130 is byte 2 of record 2.
    const Bytes bytes = pattern(static_cast<std::size_t>(count) * RecordSize, seed);
    // Sized before the loop, which writes by index and would otherwise run outside an empty
    // vector.
    sprites.records.resize(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < bytes.size(); ++i)
        sprites.records[i / RecordSize][i % RecordSize] = bytes[i];
    return sprites;
}

// Every byte gets the value, the attribute included, so that in a listing each DATA value takes
// the same number of digits.
SpriteSet filledWith(int count, std::uint8_t value) {
    SpriteSet sprites;
    sprites.records.assign(static_cast<std::size_t>(count), SpriteRecord{});
    for (SpriteRecord& record : sprites.records)
        record.fill(value);
    return sprites;
}

// Copies byte for byte from a range and not from a C string, so a zero byte does not end the text
// early.
std::string textOf(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Case does not matter in matching, but the path comes back as typed: ship.PNG stays so. Only the
// last name in the path counts, so old.prg/ship has no extension and gains .spr. A leading dot
// starts no extension either: .prg under Png becomes .prg.png.
TEST(ExportTarget, ATypedExtensionThatNamesAFormatWins) {
    const struct {
        const char* typed;
        SpriteFormat filter;
        const char* path;
        SpriteFormat format;
    } rows[] = {
        {"ship.prg", SpriteFormat::Png, "ship.prg", SpriteFormat::Prg},
        {"ship.PNG", SpriteFormat::Prg, "ship.PNG", SpriteFormat::Png},
        {"/home/me/ship.bas", SpriteFormat::C, "/home/me/ship.bas", SpriteFormat::Basic},
        {"ship.s", SpriteFormat::Acme, "ship.s", SpriteFormat::Ca65},
        {"ship.asm", SpriteFormat::Png, "ship.asm", SpriteFormat::Acme},
        // An extension the filter's format shares keeps the filter's.
        {"ship.asm", SpriteFormat::Tass64, "ship.asm", SpriteFormat::Tass64},
        {"ship.asm", SpriteFormat::KickAss, "ship.asm", SpriteFormat::KickAss},
        {"ship.h", SpriteFormat::C, "ship.h", SpriteFormat::C},
        {"ship.c", SpriteFormat::Acme, "ship.c", SpriteFormat::C},
        // No extension, or one that names nothing: the filter's format and its extension.
        {"ship", SpriteFormat::Png, "ship.png", SpriteFormat::Png},
        {"ship", SpriteFormat::Tass64, "ship.asm", SpriteFormat::Tass64},
        {"ship", SpriteFormat::Basic, "ship.bas", SpriteFormat::Basic},
        {"ship.", SpriteFormat::Prg, "ship.prg", SpriteFormat::Prg},
        {"ship.v2", SpriteFormat::Ca65, "ship.v2.s", SpriteFormat::Ca65},
        {".prg", SpriteFormat::Png, ".prg.png", SpriteFormat::Png},
        {"old.prg/ship", SpriteFormat::Spr, "old.prg/ship.spr", SpriteFormat::Spr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.typed) + " under " + formatName(row.filter));
        const ExportTarget target = exportTarget(row.typed, row.filter);
        EXPECT_EQ(target.path, row.path);
        EXPECT_EQ(target.format, row.format);
    }
}

// A format names a setting exactly when changing that setting changes what it writes.
TEST(ExportTarget, EachFormatNamesTheSettingsThatChangeItsOutput) {
    // Three sprites, so that the sheet layout of two columns needs a second row.
    const SpriteSet sprites = spritesOf(3);
    const struct {
        const char* setting;
        // The flag under which a format claims to use the setting, held as a pointer to member so
        // that one loop can read a different flag for each row.
        bool FormatSettings::*uses;
        void (*change)(WriteOptions&);
    } settings[] = {
        {"load address", &FormatSettings::loadAddress,
         [](WriteOptions& o) {
             // Both addresses are set because formats take theirs from different fields: a program
             // file from loadAddress, the sources from origin. $3000 is a multiple of 64, so
             // neither is refused.
             o.loadAddress = 0x3000;
             o.origin = 0x3000;
         }},
        {"sheet layout", &FormatSettings::sheetLayout,
         [](WriteOptions& o) {
             o.columns = 2;
             o.scale = 2;
         }},
        {"binary", &FormatSettings::binary, [](WriteOptions& o) { o.binary = true; }},
        {"label prefix", &FormatSettings::labelPrefix,
         [](WriteOptions& o) { o.labelPrefix = "ship"; }},
        {"record size", &FormatSettings::recordSize, [](WriteOptions& o) { o.recordSize = 63; }},
        {"C arrays", &FormatSettings::cArrays, [](WriteOptions& o) { o.cPerSprite = true; }},
        {"segment", &FormatSettings::segment, [](WriteOptions& o) { o.segment = "DATA"; }},
        {"animation", &FormatSettings::animation,
         [](WriteOptions& o) {
             // Assigned first, so that the arrow on the next line has an animation to reach into.
             o.animation = BlockAnimation{};
             o.animation->block.zoom = 3;
         }},
    };
    for (const FormatRow& row : formatRows())
        for (const auto& setting : settings) {
            // A format without a write function has no output to compare.
            if (!row.write)
                continue;
            const SpriteFormat format = row.format;
            SCOPED_TRACE(std::string(formatName(format)) + ", " + setting.setting);
            Bytes plain, changed;
            ASSERT_TRUE(encodeSprites(sprites, format, WriteOptions{}, plain));
            // Fresh options for each pair, so that a change made for one setting cannot show up
            // under the next.
            WriteOptions options;
            setting.change(options);
            ASSERT_TRUE(encodeSprites(sprites, format, options, changed));
            // Fails both ways: when a flag is set but the output stays the same, and when the
            // output changes although no flag announces it.
            EXPECT_EQ(settingsOf(format).*setting.uses, changed != plain);
        }
}

// $2010 is 128 * 64 + 16 and so 16 bytes off, while $2040 is 129 * 64. The rows also fix which
// formats look at which address, as a sheet or a sprite file accepts $2010 in both fields.
TEST(SpriteWriting, AnAddressOffA64ByteBoundaryIsRefusedUnlessAskedFor) {
    const SpriteSet sprites = spritesOf(2);
    const struct {
        const char* what;
        SpriteFormat format;
        int loadAddress;
        // Empty means that the source sets no address; 64tass is then accepted even though
        // loadAddress is off the boundary.
        std::optional<int> origin;
        bool refused;
    } rows[] = {
        {"a program file at $2010", SpriteFormat::Prg, 0x2010, std::nullopt, true},
        {"a program file at $2040", SpriteFormat::Prg, 0x2040, std::nullopt, false},
        {"ACME at $2010", SpriteFormat::Acme, 0x2000, 0x2010, true},
        {"ca65 at $2010", SpriteFormat::Ca65, 0x2000, 0x2010, true},
        {"BASIC poking to $C010", SpriteFormat::Basic, 0x2000, 0xC010, true},
        {"64tass without an address", SpriteFormat::Tass64, 0x2010, std::nullopt, false},
        {"a sheet has no address", SpriteFormat::Png, 0x2010, 0x2010, false},
        {"a sprite file has no address", SpriteFormat::Spr, 0x2010, 0x2010, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        WriteOptions options;
        options.loadAddress = row.loadAddress;
        options.origin = row.origin;
        Bytes bytes;
        const FileResult result = encodeSprites(sprites, row.format, options, bytes);
        // A FileResult is false on failure, so its negation compares directly with refused.
        EXPECT_EQ(!result, row.refused);
        if (row.refused) {
            // The message has to name the address that the format really used. Every refused row
            // other than the program file gives an origin, so the optional is not empty here.
            const int address = row.format == SpriteFormat::Prg ? row.loadAddress : *row.origin;
            char hex[8];
            std::snprintf(hex, sizeof hex, "$%04X", address);
            EXPECT_EQ(result.error, std::string(hex) + " is not on a 64-byte boundary: the VIC-II "
                                                       "cannot point a sprite there");
            // The same call with only this flag changed has to succeed, which shows that the
            // boundary was the sole objection.
            options.unaligned = true;
            EXPECT_TRUE(encodeSprites(sprites, row.format, options, bytes));
        }
    }
}

// The attribute is the last byte of a record, at offset 63, so a short record is simply the first
// 63 bytes.
TEST(SpriteWriting, RecordsOf63BytesLeaveOutTheAttribute) {
    const SpriteSet sprites = spritesOf(3);
    // What the writer should produce: the records' first 63 bytes back to back, with no filler
    // between them, 189 bytes for three sprites.
    Bytes pixels;
    for (const SpriteRecord& record : sprites.records)
        pixels.insert(pixels.end(), record.begin(), record.begin() + 63);
    WriteOptions options;
    options.recordSize = 63;
    options.loadAddress = 0x3000;
    Bytes bytes;
    ASSERT_TRUE(encodeSprites(sprites, SpriteFormat::Spr, options, bytes));
    EXPECT_EQ(bytes, pixels);
    // The same buffer is used again; the comparison below holds only if each call replaces what
    // the buffer held.
    ASSERT_TRUE(encodeSprites(sprites, SpriteFormat::Prg, options, bytes));
    // A program file starts with its load address, low byte first: $3000 is 00 30.
    Bytes program{0x00, 0x30};
    program.insert(program.end(), pixels.begin(), pixels.end());
    EXPECT_EQ(bytes, program);

    // Sources: 21 data lines a sprite, no attribute, and the header says so.
    ASSERT_TRUE(encodeSprites(sprites, SpriteFormat::Acme, options, bytes));
    const std::string text = textOf(bytes);
    EXPECT_NE(text.find("3 sprites, 63 bytes each: 21 rows of 3 pixel bytes, no attribute byte."),
              std::string::npos);
    EXPECT_EQ(text.find("attribute:"), std::string::npos);
    std::size_t lines = 0;
    // Stepping one past each match keeps the search from finding the same one for ever.
    for (std::size_t at = 0; (at = text.find("!byte", at)) != std::string::npos; ++at)
        ++lines;
    EXPECT_EQ(lines, 3u * 21);
    ASSERT_TRUE(encodeSprites(sprites, SpriteFormat::C, options, bytes));
    EXPECT_NE(textOf(bytes).find("sprite[3][63] = {"), std::string::npos);

    // A sprite that ends at $FFFF exactly still loads.
    options.loadAddress = 0x10000 - 3 * 63;
    // 65536 - 189 is 65347, or $FF43, which is 3 bytes past a multiple of 64. Without this flag
    // the boundary check would refuse it and the end of memory would not be tested.
    options.unaligned = true;
    EXPECT_TRUE(encodeSprites(sprites, SpriteFormat::Prg, options, bytes));
    // From $FF44 the 189 bytes would need $10000 for the last one, a single byte too many.
    options.loadAddress += 1;
    const FileResult past = encodeSprites(sprites, SpriteFormat::Prg, options, bytes);
    EXPECT_EQ(past.error, "3 sprites loaded at $FF44 would run past $FFFF");

    // Asked of a sprite file, which has no address, so the load address left too high above cannot
    // be the cause of the refusal.
    options.recordSize = 62;
    EXPECT_FALSE(encodeSprites(sprites, SpriteFormat::Spr, options, bytes));
}

// The number follows the prefix with nothing put between them: ship gives ship5 and b_ gives b_5.
// A single C array has no number and drops the trailing underscore, so ship_ becomes ship. BASIC
// writes the prefix in capitals with a space for the underscore: SHIP 5.
TEST(SpriteWriting, LabelsTakeThePrefixAndCNamesItsArrayAfterIt) {
    const SpriteSet sprites = spritesOf(2);
    const struct {
        SpriteFormat format;
        const char* prefix;
        bool perSprite;
        bool header;
        // Pieces that must occur somewhere in the output. The line breaks at their ends pin whole
        // lines, so that ship5 inside a longer label would not count.
        std::vector<std::string> holds;
    } rows[] = {
        {SpriteFormat::Ca65,
         "sprite_",
         false,
         false,
         {"\n.export sprite_5\nsprite_5:\n", "\n.export sprite_6\nsprite_6:\n"}},
        {SpriteFormat::Acme, "ship", false, false, {"\nship5:\n", "\nship6:\n"}},
        {SpriteFormat::KickAss, "b_", false, false, {"\nb_5:\n", "\nb_6:\n"}},
        {SpriteFormat::C,
         "ship_",
         false,
         false,
         {"\nSPRCONV_ALIGN const unsigned char ship[2][64] = {\n    { /* sprite 5 */\n"}},
        {SpriteFormat::C,
         "ship_",
         true,
         false,
         {"\nSPRCONV_ALIGN const unsigned char ship_5[64] = {\n",
          "\nSPRCONV_ALIGN const unsigned char ship_6[64] = {\n"}},
        {SpriteFormat::C,
         "ship_",
         false,
         true,
         {"#ifndef SPRCONV_SHIP_H\n#define SPRCONV_SHIP_H\n",
          "\nextern const unsigned char ship[2][64];\n"}},
        {SpriteFormat::C,
         "ship_",
         true,
         true,
         {"\nextern const unsigned char ship_5[64];\nextern const unsigned char ship_6[64];\n"}},
        {SpriteFormat::Basic, "ship_", false, false, {":REM SHIP 5\n", ":REM SHIP 6\n"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(formatName(row.format)) + " " + row.prefix +
                     (row.perSprite ? " per sprite" : "") + (row.header ? " header" : ""));
        WriteOptions options;
        // Starting at 5 tells the sprite's number apart from its place in the set: labels run 5
        // and 6 while the array still has 2 entries.
        options.firstIndex = 5;
        options.labelPrefix = row.prefix;
        options.cPerSprite = row.perSprite;
        options.cHeader = row.header;
        Bytes bytes;
        ASSERT_TRUE(encodeSprites(sprites, row.format, options, bytes));
        const std::string text = textOf(bytes);
        for (const std::string& part : row.holds)
            EXPECT_NE(text.find(part), std::string::npos) << part << "\nin:\n" << text;
        if (row.header) {
            EXPECT_EQ(text.find("0x"), std::string::npos) << "a header holds no data";
        }
    }
    // Nothing, a leading digit, a dot, a hyphen, a space, and a prefix of 33 characters. All other
    // options stay at their defaults, so the prefix alone can cause the refusal.
    for (const char* bad :
         {"", "9lives", "a.b", "sprite-", "a b", "_123456789012345678901234567890xy"}) {
        SCOPED_TRACE(bad);
        WriteOptions options;
        options.labelPrefix = bad;
        Bytes bytes;
        EXPECT_FALSE(encodeSprites(sprites, SpriteFormat::Acme, options, bytes));
    }
}

TEST(SpriteWriting, AssemblerSourceSaysWhetherItStandsAlone) {
    const SpriteSet sprites = spritesOf(1);
    for (SpriteFormat format : {SpriteFormat::Acme, SpriteFormat::Tass64, SpriteFormat::KickAss}) {
        SCOPED_TRACE(formatName(format));
        WriteOptions options;
        Bytes bytes;
        ASSERT_TRUE(encodeSprites(sprites, format, options, bytes));
        EXPECT_NE(textOf(bytes).find("Meant to be included in a program: it sets no address of "
                                     "its own."),
                  std::string::npos);
        // In a source meant for including, a line that sets the program counter would move
        // whatever the including program places after it.
        EXPECT_EQ(textOf(bytes).find("* ="), std::string::npos);
        options.origin = 0x3000;
        ASSERT_TRUE(encodeSprites(sprites, format, options, bytes));
        EXPECT_NE(textOf(bytes).find("Assembles on its own: the data starts at $3000.\n"),
                  std::string::npos);
        EXPECT_NE(textOf(bytes).find("\n* = $3000\n"), std::string::npos);
    }
}

TEST(SpriteWriting, MessagesCountOneInTheSingular) {
    // Its contents do not matter, since both saves are refused for their size. The folder in their
    // path does not exist, so the expected messages also show that the size is checked before the
    // file is opened.
    SpriteBank bank;
    const struct {
        const char* what;
        // Filled while the table is built: the lambdas below are called on the spot, so every
        // message exists before the loop starts.
        std::string said;
        std::string expected;
    } rows[] = {
        {"a save of 1 byte", writeSpriteFile("/nonexistent/x.spr", bank, 1).error,
         "Cannot save 1 byte: a sprite file holds 0 to 256 whole records"},
        {"a save of 100 bytes", writeSpriteFile("/nonexistent/x.spr", bank, 100).error,
         "Cannot save 100 bytes: a sprite file holds 0 to 256 whole records"},
        {"one sprite past $FFFF",
         [] {
             WriteOptions options;
             // $FFC1 is one byte past a boundary and has to get by that check first. Its 64 bytes
             // would end at $10000, one too far.
             options.loadAddress = 0xFFC1;
             options.unaligned = true;
             Bytes bytes;
             return encodeSprites(spritesOf(1), SpriteFormat::Prg, options, bytes).error;
         }(),
         "1 sprite loaded at $FFC1 would run past $FFFF"},
        {"one sprite in a source header",
         [] {
             Bytes bytes;
             encodeSprites(spritesOf(1), SpriteFormat::Acme, WriteOptions{}, bytes);
             return textOf(bytes).substr(0, textOf(bytes).find('\n'));
         }(),
         "; 1 sprite, 64 bytes each: 21 rows of 3 pixel bytes, then the attribute byte."},
        {"one sprite in a BASIC program",
         [] {
             std::string text;
             // With no origin the bytes go to 832, and the range shown includes its last byte: 832
             // + 64 - 1 is 895.
             basicListing(spritesOf(1), WriteOptions{}, text);
             return text.substr(0, text.find('\n'));
         }(),
         "10 REM 1 SPRITE OF 64 BYTES AT 832-895 ($0340-$037F)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.said, row.expected);
    }
}

// The BASIC program, line by line: two REMs, the loader, then the DATA lines.
struct BasicProgram {
    // Every line in order, whether or not readBasic recognised it, so that tests can index the REM
    // lines too.
    std::vector<std::string> lines;
    long first = -1, last = -1; // the loader's range
    // The values of all DATA lines joined in order, without a mark where one sprite ends.
    std::vector<int> values;
};

// Each line must match a pattern as a whole. One that matches neither is kept in lines but adds
// nothing else, so a malformed loader leaves the range at -1 and a malformed DATA line leaves its
// values missing.
BasicProgram readBasic(const std::string& text) {
    BasicProgram program;
    std::istringstream in(text);
    std::string line;
    const std::regex loader(R"(\d+ FOR I=(\d+) TO (\d+):READ B:POKE I,B:NEXT)");
    // Group 1 holds the values alone; the label of a sprite's first line stays outside it, so
    // splitting at commas meets only numbers.
    const std::regex data(R"(\d+ DATA (\d{1,3}(,\d{1,3})*)(:REM [A-Z0-9 _]+)?)");
    while (std::getline(in, line)) {
        program.lines.push_back(line);
        std::smatch match;
        if (std::regex_match(line, match, loader)) {
            program.first = std::stol(match[1]);
            program.last = std::stol(match[2]);
        } else if (std::regex_match(line, match, data)) {
            std::istringstream values(match[1].str());
            std::string value;
            while (std::getline(values, value, ','))
                program.values.push_back(std::stoi(value));
        }
    }
    return program;
}

TEST(BasicListing, PokesEveryByteToItsAddressFromLinesThatFit) {
    const struct {
        const char* what;
        int count;
        int recordSize;
        std::optional<int> origin;
        // The address of the first POKE. Without an origin it is 832, where three full sprites
        // take 192 bytes, up to 1023.
        long first;
    } rows[] = {
        {"one sprite to the cassette buffer", 1, 64, std::nullopt, 832},
        {"three sprites fill it", 3, 64, std::nullopt, 832},
        {"three short records", 3, 63, std::nullopt, 832},
        {"forty sprites at $C000", 40, 64, 0xC000, 0xC000},
        {"a hundred under the BASIC ROM", 100, 64, 0xA000, 0xA000},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const SpriteSet sprites = spritesOf(row.count, 7);
        WriteOptions options;
        options.recordSize = row.recordSize;
        options.origin = row.origin;
        std::string text;
        ASSERT_TRUE(basicListing(sprites, options, text));
        const BasicProgram program = readBasic(text);
        EXPECT_EQ(program.first, row.first);
        // FOR includes its end value, hence the - 1: three records of 63 bytes from 832 end at 832
        // + 189 - 1 = 1020.
        EXPECT_EQ(program.last, row.first + row.count * row.recordSize - 1);
        std::vector<int> expected;
        for (const SpriteRecord& record : sprites.records)
            expected.insert(expected.end(), record.begin(), record.begin() + row.recordSize);
        EXPECT_EQ(program.values, expected);
        // Two REMs, the loader and at least one DATA line; this must hold before the lines are
        // indexed below.
        ASSERT_GE(program.lines.size(), 4u);
        EXPECT_EQ(program.lines[1],
                  "20 REM Shared colours: background 6, multicolour 1 1, multicolour 2 0.");
        // As many values a line as fit: the first value of the next line would not have.
        for (std::size_t k = 3; k < program.lines.size(); ++k) {
            const std::string& line = program.lines[k];
            SCOPED_TRACE(line);
            // The C64's screen editor takes a line of at most 80 characters, two rows of the
            // screen, so a longer one could not be typed in.
            EXPECT_LE(line.size(), 80u);
            // A label marks the first DATA line of a sprite, so the line before it ends the
            // previous sprite and may be short.
            if (k + 1 == program.lines.size() ||
                program.lines[k + 1].find(":REM") != std::string::npos)
                continue; // the sprite's last line
            const std::string& next = program.lines[k + 1];
            // Skips the five characters of the keyword and its space, to the first digit.
            const std::size_t values = next.find("DATA ") + 5;
            // If the next line holds a single value and no label, nothing is found and this
            // becomes a huge number; the min below then takes the rest of the line instead.
            const std::size_t nextValue = next.find_first_of(",:", values) - values;
            // The 1 is the comma that would join the value on. A line of 77 characters followed by
            // 255 is full enough, since 77 + 1 + 3 is 81.
            EXPECT_GT(line.size() + 1 + std::min(nextValue, next.size() - values), 80u);
        }
        Bytes tokenised;
        EXPECT_TRUE(tokeniseBasicListing(text, tokenised));
    }
}

// What a C64 stores of the listing, counted from the text alone: a line is link, number, body and
// 0, where each keyword is one byte.
long storedSize(const std::vector<std::string>& lines) {
    // Two bytes belong to no line: BASIC ends a program with a link of zero.
    long size = 2;
    for (const std::string& line : lines) {
        // The number is cut off because it takes two bytes however many digits it has.
        const std::string body = line.substr(line.find(' ') + 1);
        long bytes = static_cast<long>(body.size());
        if (body.starts_with("FOR I="))
            bytes -= 2 + 1 + 3 + 3 + 3; // FOR, TO, READ, POKE, NEXT; '=' is one byte either way
        if (body.starts_with("DATA"))
            bytes -= 3;
        // Searched for anywhere, since a label's REM comes after the values; such a line saves on
        // both keywords.
        if (body.find("REM") != std::string::npos)
            bytes -= 2;
        // Link and number take two bytes each and the closing 0 one. For 40 DATA 1,2 the body is 8
        // characters, less 3 for the keyword, so the line takes 10 bytes.
        size += 5 + bytes;
    }
    return size;
}

TEST(BasicListing, RefusesAProgramThatWouldNotFitOrRun) {
    // All 255: 4 characters a value, the longest program for its sprites.
    int fitting = 0;
    std::string lastFitting;
    std::string refusal;
    // Stops at the first refusal, so the last listing kept and the refusal belong to neighbouring
    // counts.
    for (int count = 100; count <= 160 && refusal.empty(); ++count) {
        WriteOptions options;
        // BASIC's memory ends just below $A000, so the sprites cannot land on the program. Even
        // 160 of them end at $C7FF, short of the I/O registers, which leaves size as the only
        // reason to refuse.
        options.origin = 0xA000;
        std::string text;
        const FileResult result = basicListing(filledWith(count, 255), options, text);
        if (result) {
            fitting = count;
            lastFitting = text;
        } else {
            refusal = result.error;
        }
    }
    ASSERT_GT(fitting, 0);
    ASSERT_FALSE(refusal.empty()) << "160 sprites of 255 would not fit";
    SCOPED_TRACE(std::to_string(fitting) + " sprites fit");
    // The program, with the 14 bytes of its variables I and B, fits; one sprite more does not.
    const long size = storedSize(readBasic(lastFitting).lines);
    Bytes tokenised;
    ASSERT_TRUE(tokeniseBasicListing(lastFitting, tokenised));
    // Two independent counts have to agree: the tokeniser's output and the sum made from the text.
    EXPECT_EQ(static_cast<long>(tokenised.size()), size);
    EXPECT_LE(size + 14, BasicBytesFree);
    // Checks the limit from the other side: the last program that fits must come within 300 bytes
    // of it, so nothing is refused much too early.
    EXPECT_GT(size + 14 + 300, BasicBytesFree) << "a sprite more takes less than 300 bytes";
    const std::regex says(R"(A BASIC program of (\d+) sprites takes (\d+) bytes with its )"
                          R"(variables; a C64 has 38911 bytes free for BASIC)");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(refusal, match, says)) << refusal;
    // The refusal is about the first count that failed, one more than the last that fitted.
    EXPECT_EQ(std::stoi(match[1]), fitting + 1);
    EXPECT_GT(std::stol(match[2]), BasicBytesFree);
    EXPECT_LT(std::stol(match[2]), size + 14 + 300);

    const struct {
        const char* what;
        int count;
        std::optional<int> origin;
        std::string says; // the start of the refusal; empty: written
    } rows[] = {
        {"four sprites and no address", 4, std::nullopt,
         "4 sprites of 64 bytes take 256 bytes, more than the 192 at 832 ($0340) where a BASIC "
         "program puts sprites by itself: give a load address"},
        {"up to $FFFF", 1, 0xFFC0, ""},
        {"past $FFFF", 2, 0xFFC0, "2 sprites poked to $FFC0 would run past $FFFF"},
        {"the system's own memory", 1, 0x0300,
         "Sprites poked to $0300-$033F would land on the system's own memory (zero page, stack "
         "and variables) at $0000-$033B"},
        {"just after it", 1, 0x033C, ""},
        {"the screen", 2, 0x07C0,
         "Sprites poked to $07C0-$083F would land on the screen at $0400-$07FF"},
        {"just before the I/O registers", 1, 0xCFC0, ""},
        {"the I/O registers", 1, 0xCFC1,
         "Sprites poked to $CFC1-$D000 would land on the I/O registers at $D000-$DFFF"},
        {"the program itself", 1, 0x0840,
         "Sprites poked to $0840-$087F would land on the program itself at $0801-"},
    };
    // basicListing is called directly here and does not ask for a 64-byte boundary, so $033C and
    // $CFC1 can probe the edges of the forbidden ranges to the byte. One sprite at $CFC0 ends at
    // $CFFF and is accepted; one byte higher it reaches $D000.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        WriteOptions options;
        options.origin = row.origin;
        // A marker, to show that a refused call leaves the caller's text untouched.
        std::string text = "before";
        const FileResult result = basicListing(spritesOf(row.count), options, text);
        EXPECT_EQ(!result, !row.says.empty());
        // Only the start is compared because the program's end address depends on its length. For
        // an accepted row the empty text matches anything, and the check above decides.
        EXPECT_TRUE(result.error.starts_with(row.says)) << result.error;
        if (!result) {
            EXPECT_EQ(text, "before");
        }
    }
}

} // namespace
} // namespace vellumite::testing
