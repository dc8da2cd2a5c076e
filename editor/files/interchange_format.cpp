/*
 * Answers questions about sprite formats by walking the table from formatRows(), looking a row up
 * by its enum value, its name or a file's extension. Extensions are lowered before they are
 * compared, and where several rows match, table order decides unless formatOfFile finds a stronger
 * likeness in the text. exportTarget builds on the same lookups to settle the path and format of
 * an export.
 */
#include "files/interchange_format.h"

#include <algorithm>
#include <cctype>

namespace vellumite {

namespace {

std::string lowered(std::string_view text) {
    std::string result(text);
    // tolower is undefined for negative values other than EOF, which a plain char above 127 can
    // be; hence the detour through unsigned char.
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// The extension of the file name, lower case; empty for none (a name that only starts with a
// dot, like .hidden, has none).
std::string extensionOfPath(std::string_view path) {
    // The folders are cut off first, so a dot in one of them does not count: "art.v2/ship" has no
    // extension.
    const auto slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return {};
    return lowered(name.substr(dot + 1));
}

// Expects extension in lower case. Unused places in a row's array are null and must be skipped, as
// comparing with a null pointer is undefined.
bool lists(const FormatRow& row, std::string_view extension) {
    return !extension.empty() &&
           std::any_of(row.extensions.begin(), row.extensions.end(),
                       [&](const char* listed) { return listed && extension == listed; });
}

} // namespace

const FormatRow& rowOf(SpriteFormat format) {
    for (const FormatRow& row : formatRows())
        if (row.format == format)
            return row;
    return formatRows().front(); // every format has a row: the tests loop over both
}

// The match is exact, case included: "ACME" does not find "acme".
std::optional<SpriteFormat> formatNamed(std::string_view name) {
    for (const FormatRow& row : formatRows())
        if (name == row.name)
            return row.format;
    return std::nullopt;
}

const char* formatName(SpriteFormat format) {
    return rowOf(format).name;
}

std::string formatTitle(SpriteFormat format) {
    // Without " (" in the caption, find gives npos and substr keeps the whole of it.
    const std::string_view caption = rowOf(format).caption;
    return std::string(caption.substr(0, caption.find(" (")));
}

std::string formatNames(bool readable, std::string_view separator) {
    std::string names;
    for (const FormatRow& row : formatRows())
        if (readable ? row.read != nullptr : row.write != nullptr) {
            if (!names.empty())
                names += separator;
            names += row.name;
        }
    return names;
}

std::optional<SpriteFormat> formatOfPath(std::string_view path) {
    const std::string extension = extensionOfPath(path);
    for (const FormatRow& row : formatRows())
        if (lists(row, extension))
            return row.format;
    return std::nullopt;
}

std::optional<SpriteFormat> formatOfFile(std::string_view path, std::span<const std::uint8_t> bytes,
                                         bool* told) {
    // Cleared before anything else, so that each return leaves a definite answer.
    if (told)
        *told = false;
    const std::string extension = extensionOfPath(path);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const FormatRow* best = nullptr;
    int bestLikeness = 0;
    bool shared = false;
    for (const FormatRow& row : formatRows()) {
        if (!row.read || !lists(row, extension))
            continue;
        if (best)
            shared = true;
        const int likeness = row.like ? row.like(text) : 0;
        // The first candidate is taken even at likeness 0, a later one only if strictly higher.
        // Scores of 0, 3 and 3 pick the second row.
        if (!best || likeness > bestLikeness) {
            best = &row;
            bestLikeness = likeness;
        }
    }
    if (!best)
        return formatOfPath(path); // a format written only: it is refused by name
    // A sole candidate, or several that all score 0, were chosen by extension and order, so told
    // stays false.
    if (told)
        *told = shared && bestLikeness > 0;
    return best->format;
}

bool isCHeaderPath(std::string_view path) {
    return extensionOfPath(path) == "h";
}

const char* extensionOf(SpriteFormat format) {
    return rowOf(format).extensions.front();
}

const FormatSettings& settingsOf(SpriteFormat format) {
    return rowOf(format).settings;
}

bool isSourceFormat(SpriteFormat format) {
    return rowOf(format).source;
}

ExportTarget exportTarget(std::string_view typedPath, SpriteFormat filterFormat) {
    const std::optional<SpriteFormat> named = formatOfPath(typedPath);
    if (!named) {
        std::string path(typedPath);
        // A dot already typed at the end is reused: under the PNG filter "ship." becomes
        // "ship.png", while "ship.old", if no row lists "old", becomes "ship.old.png".
        if (!path.ends_with('.'))
            path += '.';
        return {path + extensionOf(filterFormat), filterFormat};
    }
    // .asm names ACME but also suits KickAssembler, 64tass and ca65; .h and .c both suit C.
    const bool filterLists = lists(rowOf(filterFormat), extensionOfPath(typedPath));
    // The path is returned as typed, since only a copy of its extension was lowered: "SHIP.PRG"
    // keeps its capitals.
    return {std::string(typedPath), filterLists ? filterFormat : *named};
}

} // namespace vellumite
