// The palettes by name, and the model's choice of one: only how pictures show the colour numbers,
// never a byte of the bank.
#include "model/editor_model.h"
#include "model/palettes.h"
#include "model_test_support.h"

#include <gtest/gtest.h>

#include <set>

namespace vellumite {
namespace {

TEST(Palettes, AreFoundByTheirNamesInAnyCaseAndNothingElse) {
    const struct {
        const char* name;
        std::optional<PaletteId> found;
    } rows[] = {
        {"vellumite", PaletteId::Vellumite},
        {"pepto", PaletteId::Pepto},
        {"Colodore", PaletteId::Colodore},
        {"PEPTO", PaletteId::Pepto},
        {"", std::nullopt},
        {"pept", std::nullopt},
        {"peptoo", std::nullopt},
        {"vice", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(paletteNamed(row.name), row.found);
    }
    EXPECT_EQ(paletteNames(), "vellumite, pepto, colodore");
}

// A reader tells the colour numbers apart by their colours: no palette may show two the same.
TEST(Palettes, ShowEveryColourNumberInADifferentColour) {
    for (const Palette& palette : Palettes) {
        SCOPED_TRACE(std::string(palette.name));
        std::set<std::tuple<int, int, int>> seen;
        for (const Rgb& colour : palette.colours)
            seen.insert({colour.red, colour.green, colour.blue});
        EXPECT_EQ(seen.size(), palette.colours.size());
    }
    EXPECT_EQ(paletteOf(DefaultPalette).colours, C64Palette);
}

TEST(PaletteChoice, IsReportedOnceChangesNoByteAndOutlivesNew) {
    EditorModel model;
    testing::editBank(model, [](SpriteBank& bank) { testing::fillBank(bank); });
    const SpriteBank before = model.bank();
    const bool modifiedBefore = model.modified();
    testing::CommandStates heard;
    model.observe(&heard);

    model.choosePalette(PaletteId::Colodore);
    EXPECT_EQ(heard.reported, Changes(Change::Palette));
    EXPECT_EQ(model.palette(), PaletteId::Colodore);
    EXPECT_EQ(model.bank().bytes, before.bytes);
    EXPECT_EQ(model.modified(), modifiedBefore);

    heard.reported = {};
    model.choosePalette(PaletteId::Colodore);
    EXPECT_TRUE(heard.reported.empty()) << "the same palette again changes nothing";

    // A new bank is new data; how the user likes to see colours stays.
    model.resetForNew();
    EXPECT_EQ(model.palette(), PaletteId::Colodore);
    model.observe(nullptr);
}

} // namespace
} // namespace vellumite
