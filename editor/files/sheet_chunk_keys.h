// The keywords of the text chunks a sheet written here carries: the only text chunks its reader
// reads (bounded), checks and complains about.
#pragma once

#include <algorithm>
#include <iterator>
#include <string_view>

namespace vellumite {

inline constexpr const char* CountKey = "Vellumite sprites";
inline constexpr const char* ColoursKey = "Vellumite colours";
inline constexpr const char* AttributesKey = "Vellumite attributes";
inline constexpr const char* ScaleKey = "Vellumite scale";
inline constexpr const char* PixelsKey = "Vellumite pixels";
inline constexpr const char* SpacingKey = "Vellumite spacing";
inline constexpr const char* MarginKey = "Vellumite margin";
inline constexpr const char* PaletteKey = "Vellumite palette";

inline constexpr const char* SheetChunkKeys[] = {CountKey,  ColoursKey, AttributesKey, ScaleKey,
                                                 PixelsKey, SpacingKey, MarginKey,     PaletteKey};

inline bool isSheetChunkKey(std::string_view keyword) {
    return std::find(std::begin(SheetChunkKeys), std::end(SheetChunkKeys), keyword) !=
           std::end(SheetChunkKeys);
}

} // namespace vellumite
