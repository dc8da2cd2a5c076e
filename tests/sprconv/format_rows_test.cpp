// The format rows as one list: every row's own cases are here, looked up by its name, so a row
// added without them fails. Each row that writes reads its output back to the same bytes, with
// records of 64 and (where the row takes them) of 63 bytes, for the counts at the edges of a bank.
#include "../files/file_test_support.h"
#include "files/interchange_format.h"
#include "files/record_bytes.h"
#include "files/sprite_interchange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace vellumite::testing {
namespace {

SpriteSet spritesOf(int count) {
    SpriteSet sprites;
    const Bytes bytes = pattern(static_cast<std::size_t>(count) * RecordSize, 7);
    sprites.records.resize(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < bytes.size(); ++i)
        sprites.records[i / RecordSize][i % RecordSize] = bytes[i];
    // A sheet keeps only what a sprite shows: attributes with the free bits clear read back whole
    // in every format.
    for (SpriteRecord& record : sprites.records)
        record[AttributeOffset] &= 0x8F;
    sprites.colours = {11, 7, 2};
    return sprites;
}

// What a row needs to write each count: the options, or the reason it refuses.
struct RowCase {
    std::function<void(int count, WriteOptions&)> place = [](int, WriteOptions&) {};
    std::function<std::string(int count, int recordSize)> refuses = [](int, int) {
        return std::string();
    };
};

// The cases of each row, by name.
const std::map<std::string, RowCase>& rowCases() {
    static const std::map<std::string, RowCase> cases{
        {"png", {}},
        {"prg", {}},
        {"spr", {}},
        {"acme", {}},
        {"kickass", {}},
        {"64tass", {}},
        {"ca65", {}},
        {"c", {}},
        // Written only: giflib reads it back in the GIF tests.
        {"gif", {}},
        // A BASIC program pokes its sprites where they fit beside it: three to the cassette
        // buffer's 192 bytes is all it takes without an address; a bank is more than a C64 holds.
        {"basic",
         {[](int count, WriteOptions& options) {
              if (count > 3)
                  options.origin = count <= 64 ? 0xC000 : count <= 128 ? 0xE000 : 0x8000;
          },
          [](int count, int) {
              return count == 256 ? std::string("with its variables; a C64 has") : std::string();
          }}},
    };
    return cases;
}

TEST(FormatRows, EveryRowHasItsCasesANameAndAnExtensionOfItsOwn) {
    std::set<std::string> names, captions;
    for (const FormatRow& row : formatRows()) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(rowCases().contains(row.name)) << "a row without its cases in this test";
        EXPECT_TRUE(names.insert(row.name).second);
        EXPECT_TRUE(captions.insert(row.caption).second);
        EXPECT_EQ(formatNamed(row.name), row.format);
        EXPECT_EQ(&rowOf(row.format), &row);
        ASSERT_NE(row.extensions.front(), nullptr);
        EXPECT_NE(std::string(row.caption).find(std::string("*.") + row.extensions.front()),
                  std::string::npos);
        EXPECT_TRUE(row.read || row.write);
        // A name with the row's first extension is this row, or one before it that lists it.
        const std::optional<SpriteFormat> byName =
            formatOfPath(std::string("ship.") + row.extensions.front());
        ASSERT_TRUE(byName);
        EXPECT_LE(&rowOf(*byName), &row);
    }
    EXPECT_EQ(rowCases().size(), names.size()) << "a case for a row that is not there";
}

std::string textOf(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The manual page lists the names --format takes, and the README's table has a line for each.
TEST(FormatRows, TheManualPageAndTheReadmeNameEveryRow) {
    const std::string page = textOf(SOURCE_FOLDER "/packaging/man/sprconv.1");
    const std::string readme = textOf(SOURCE_FOLDER "/README.md");
    const std::size_t names = page.find(".BI \\-\\-format \" name\"");
    ASSERT_NE(names, std::string::npos);
    const std::string formatItem = page.substr(names, page.find(".TP", names) - names);
    for (const FormatRow& row : formatRows()) {
        SCOPED_TRACE(row.name);
        EXPECT_NE(formatItem.find(row.name), std::string::npos) << formatItem;
        EXPECT_NE(readme.find(std::string("`") + row.name + "`"), std::string::npos);
    }
}

TEST(FormatRows, EveryOutputReadsBackToTheSameBytesForEachRecordSizeAndCount) {
    for (const FormatRow& row : formatRows()) {
        if (!row.write)
            continue;
        const auto found = rowCases().find(row.name);
        ASSERT_NE(found, rowCases().end()) << row.name << " has no cases";
        const RowCase& cases = found->second;
        for (const int recordSize : {RecordSize, ShortRecordSize}) {
            if (recordSize != RecordSize && !row.settings.recordSize)
                continue;
            for (const int count : {1, 63, 64, 127, 128, 256}) {
                SCOPED_TRACE(std::string(row.name) + ", " + std::to_string(count) + " records of " +
                             std::to_string(recordSize));
                const SpriteSet sprites = spritesOf(count);
                WriteOptions options;
                options.recordSize = recordSize;
                cases.place(count, options);
                Bytes written;
                const FileResult encoded = encodeSprites(sprites, row.format, options, written);
                if (const std::string refusal = cases.refuses(count, recordSize);
                    !refusal.empty()) {
                    EXPECT_FALSE(encoded);
                    EXPECT_NE(encoded.error.find(refusal), std::string::npos) << encoded.error;
                    continue;
                }
                ASSERT_TRUE(encoded) << encoded.error;
                if (!row.read)
                    continue;
                // What holds no header is read with the record size given, as sprconv's
                // --input-record gives it; source says its own.
                ReadOptions reading;
                if (!row.source)
                    reading.recordSize = recordSize;
                SpriteSet back;
                const FileResult decoded = decodeSprites(written, row.format, reading, back);
                ASSERT_TRUE(decoded) << decoded.line << ": " << decoded.error;
                ASSERT_EQ(back.records.size(), sprites.records.size());
                for (std::size_t k = 0; k < back.records.size(); ++k) {
                    const SpriteRecord& a = sprites.records[k];
                    const SpriteRecord& b = back.records[k];
                    ASSERT_TRUE(std::equal(a.begin(), a.begin() + recordSize, b.begin()))
                        << "record " << k;
                    if (recordSize != RecordSize) {
                        EXPECT_EQ(b[AttributeOffset], ShortRecordAttribute);
                    }
                }
                if (row.source || row.settings.sheetLayout) {
                    EXPECT_EQ(back.colours, sprites.colours);
                }
            }
        }
    }
}

// A count that makes records of both sizes is 64-byte records unless asked, and says so; asked,
// it is what was asked. A source header of ours is honoured without asking.
TEST(FormatRows, ACountThatFitsBothRecordSizesSaysWhichWasTaken) {
    const SpriteSet sprites = spritesOf(64);
    for (const SpriteFormat format : {SpriteFormat::Spr, SpriteFormat::Prg}) {
        SCOPED_TRACE(formatName(format));
        WriteOptions options;
        options.recordSize = ShortRecordSize;
        Bytes written;
        ASSERT_TRUE(encodeSprites(sprites, format, options, written));
        SpriteSet guessed;
        ASSERT_TRUE(decodeSprites(written, format, ReadOptions{}, guessed));
        EXPECT_EQ(guessed.records.size(), 63u);
        ASSERT_EQ(guessed.readings.size(), 1u);
        EXPECT_EQ(guessed.readings.front(), "4032 bytes make 63 records of 64 bytes or 64 of 63: "
                                            "read as 63 of 64; --input-record 63 reads 64 of 63");
        ReadOptions asked;
        asked.recordSize = ShortRecordSize;
        SpriteSet read;
        ASSERT_TRUE(decodeSprites(written, format, asked, read));
        EXPECT_EQ(read.records.size(), 64u);
        EXPECT_TRUE(read.readings.empty());
    }
}

} // namespace
} // namespace vellumite::testing
