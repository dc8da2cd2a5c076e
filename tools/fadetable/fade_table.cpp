#include "fade_table.h"

namespace fadetable {

// Written as {blue, green, red}.
const std::array<Colour, palette_size> fade_palette = {{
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

std::uint8_t blend_channel(int base, int target, int step) {
    // Integer division truncates toward zero, so fades up and down move by the same amounts.
    return static_cast<std::uint8_t>(base + (target - base) * step / step_count);
}

std::uint32_t weighted_square(int weight, int difference) {
    const int weighted = weight * difference;
    return static_cast<std::uint32_t>(weighted * weighted);
}

} // namespace

Colour blend_colour(Colour base, Colour target, int step) {
    return {blend_channel(base.blue, target.blue, step),
            blend_channel(base.green, target.green, step),
            blend_channel(base.red, target.red, step)};
}

int nearest_colour(Colour colour, int count) {
    // At most 255^2 * (11^2 + 59^2 + 30^2), well inside 32 bits.
    std::uint32_t best = 0xFFFFFFFFu;
    int result = 0;
    for (int n = 0; n < count; ++n) {
        const Colour& entry = fade_palette[n];
        const std::uint32_t distance = weighted_square(11, entry.blue - colour.blue) +
                                       weighted_square(59, entry.green - colour.green) +
                                       weighted_square(30, entry.red - colour.red);
        // Less or equal: a later entry at the same distance wins.
        if (distance <= best) {
            best = distance;
            result = n;
        }
    }
    return result;
}

FadeTable fade_table(int base) {
    const Colour base_colour = fade_palette[base & 15];
    FadeTable table{};
    std::size_t offset = 0;
    for (int step = 1; step <= step_count; ++step) {
        for (int column = 0; column < palette_size; ++column) {
            const Colour mix = blend_colour(base_colour, fade_palette[column], step);
            table[offset++] = static_cast<std::uint8_t>(nearest_colour(mix, palette_size));
        }
    }
    // Fades kept within colours 0-7, with the column's bit 3 added back to the result.
    for (int step = 1; step <= step_count; ++step) {
        for (int column = 0; column < palette_size; ++column) {
            const Colour mix = blend_colour(base_colour, fade_palette[column & 7], step);
            table[offset++] = static_cast<std::uint8_t>(nearest_colour(mix, 8) + (column & 8));
        }
    }
    return table;
}

} // namespace fadetable
