#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace fadetable {

// One palette colour, kept in the byte order blue, green, red.
struct Colour {
    std::uint8_t blue;
    std::uint8_t green;
    std::uint8_t red;

    friend bool operator==(const Colour&, const Colour&) = default;
};

inline constexpr int PaletteSize = 16;
inline constexpr int StepCount = 8;
// Two halves of eight rows of sixteen colour numbers.
inline constexpr std::size_t TableSize = 2 * StepCount * PaletteSize;

using FadeTable = std::array<std::uint8_t, TableSize>;

// The tool's own rendering of the 16 C64 colours; colour numbers index it.
extern const std::array<Colour, PaletteSize> FadePalette;

// The mix of base and target after `step` of eight steps (0-8); step 8 is the target itself.
// Each channel moves by (target - base) * step / 8, truncated toward zero.
Colour blendColour(Colour base, Colour target, int step);

// The index among the first `count` palette entries closest to `colour`, weighing the blue,
// green and red differences 11, 59 and 30 before squaring. A tie goes to the higher index.
int nearestColour(Colour colour, int count);

// The whole table for the base colour number `base` (0-15), in output order: first the fades
// against all sixteen colours, then the fades matched among colours 0-7 with bit 3 carried over.
FadeTable fadeTable(int base);

} // namespace fadetable
