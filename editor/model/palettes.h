// The palettes a user may show the 16 colour numbers in: the editor's own colours (the default)
// and two measured from PAL machines, Pepto's of 2001 and Colodore. Records hold colour numbers
// only, so a palette changes what every picture and export looks like and never a byte of a
// sprite. One row a palette; the menu, the command line, the settings and the sheets loop over
// the rows.
#pragma once

#include "model/sprite_record.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vellumite {

enum class PaletteId : std::uint8_t { Vellumite, Pepto, Colodore };

struct Palette {
    PaletteId id;
    std::string_view name;  // the command line's, the settings' and a sheet's word for it
    std::string_view title; // as the menu shows it
    std::array<Rgb, ColourCount> colours;
};

namespace palette_detail {
constexpr Rgb hex(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value)};
}
} // namespace palette_detail

// In PaletteId order, the default first.
inline constexpr std::array<Palette, 3> Palettes = [] {
    using palette_detail::hex;
    return std::array<Palette, 3>{{
        {PaletteId::Vellumite, "vellumite", "Vellumite", C64Palette},
        {PaletteId::Pepto,
         "pepto",
         "Pepto",
         {hex(0x000000), hex(0xFFFFFF), hex(0x68372B), hex(0x70A4B2), hex(0x6F3D86), hex(0x588D43),
          hex(0x352879), hex(0xB8C76F), hex(0x6F4F25), hex(0x433900), hex(0x9A6759), hex(0x444444),
          hex(0x6C6C6C), hex(0x9AD284), hex(0x6C5EB5), hex(0x959595)}},
        {PaletteId::Colodore,
         "colodore",
         "Colodore",
         {hex(0x000000), hex(0xFFFFFF), hex(0x813338), hex(0x75CEC8), hex(0x8E3C97), hex(0x56AC4D),
          hex(0x2E2C9B), hex(0xEDF171), hex(0x8E5029), hex(0x553800), hex(0xC46C71), hex(0x4A4A4A),
          hex(0x7B7B7B), hex(0xA9FF9F), hex(0x706DEB), hex(0xB2B2B2)}},
    }};
}();

inline constexpr PaletteId DefaultPalette = PaletteId::Vellumite;

constexpr const Palette& paletteOf(PaletteId id) {
    return Palettes[static_cast<std::size_t>(id)];
}

// By its name, in any case; none for a name no row has.
std::optional<PaletteId> paletteNamed(std::string_view name);

// "vellumite, pepto, colodore": the names for a message or a usage text.
std::string paletteNames();

} // namespace vellumite
