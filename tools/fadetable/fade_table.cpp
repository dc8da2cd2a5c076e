#include "fadetable/fade_table.h"

namespace fadetable {

// Written as {blue, green, red}.
const std::array<Colour, PaletteSize> FadePalette = {{
    {0, 0, 0},
    {252, 254, 253},
    {36, 26, 190},
    {198, 230, 48},
    {226, 26, 180},
    {30, 210, 31},
    {174, 27, 33},
    {10, 246, 223},
    {4, 65, 184},
    {4, 51, 106},
    {87, 74, 254},
    {64, 69, 66},
    {111, 116, 112},
    {89, 254, 89},
    {254, 83, 95},
    {162, 167, 164},
}};

namespace {

std::uint8_t blendChannel(int base, int target, int step) {
    // Integer division truncates toward zero, so fades up and down move by the same amounts.
    return static_cast<std::uint8_t>(base + (target - base) * step / StepCount);
}

std::uint32_t weightedSquare(int weight, int difference) {
    const int weighted = weight * difference;
    return static_cast<std::uint32_t>(weighted * weighted);
}

} // namespace

Colour blendColour(Colour base, Colour target, int step) {
    return {blendChannel(base.blue, target.blue, step),
            blendChannel(base.green, target.green, step), blendChannel(base.red, target.red, step)};
}

int nearestColour(Colour colour, int count) {
    // At most 255^2 * (11^2 + 59^2 + 30^2), well inside 32 bits.
    std::uint32_t best = 0xFFFFFFFFu;
    int result = 0;
    for (int n = 0; n < count; ++n) {
        const Colour& entry = FadePalette[n];
        const std::uint32_t distance = weightedSquare(11, entry.blue - colour.blue) +
                                       weightedSquare(59, entry.green - colour.green) +
                                       weightedSquare(30, entry.red - colour.red);
        // Less or equal: a later entry at the same distance wins.
        if (distance <= best) {
            best = distance;
            result = n;
        }
    }
    return result;
}

FadeTable fadeTable(int base) {
    const Colour baseColour = FadePalette[base & 15];
    FadeTable table{};
    std::size_t offset = 0;
    for (int step = 1; step <= StepCount; ++step) {
        for (int column = 0; column < PaletteSize; ++column) {
            const Colour mix = blendColour(baseColour, FadePalette[column], step);
            table[offset++] = static_cast<std::uint8_t>(nearestColour(mix, PaletteSize));
        }
    }
    // Fades kept within colours 0-7, with the column's bit 3 added back to the result.
    for (int step = 1; step <= StepCount; ++step) {
        for (int column = 0; column < PaletteSize; ++column) {
            const Colour mix = blendColour(baseColour, FadePalette[column & 7], step);
            table[offset++] = static_cast<std::uint8_t>(nearestColour(mix, 8) + (column & 8));
        }
    }
    return table;
}

} // namespace fadetable
