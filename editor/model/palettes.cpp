/*
 * Finds a palette by name and lists the names, looping over the Palettes rows for both, and checks
 * at compile time that row i has id i.
 */
#include "model/palettes.h"

#include <algorithm>
#include <cctype>

namespace vellumite {

namespace {

constexpr bool inIdOrder() {
    for (std::size_t i = 0; i < Palettes.size(); ++i)
        if (static_cast<std::size_t>(Palettes[i].id) != i)
            return false;
    return true;
}
static_assert(inIdOrder(), "paletteOf indexes the rows by their id");

} // namespace

// Only the given name is lowered, so the rows' names must be lower case. Lengths are compared too:
// "pep" finds nothing.
std::optional<PaletteId> paletteNamed(std::string_view name) {
    for (const Palette& palette : Palettes)
        if (std::equal(
                name.begin(), name.end(), palette.name.begin(), palette.name.end(),
                [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }))
            return palette.id;
    return std::nullopt;
}

std::string paletteNames() {
    std::string names;
    for (const Palette& palette : Palettes)
        names += (names.empty() ? "" : ", ") + std::string(palette.name);
    return names;
}

} // namespace vellumite
