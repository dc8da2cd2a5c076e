/*
 * Maps between formats, their command line names and file extensions, and says which settings a
 * format uses. Lookups go through two small tables, one for names and one for extensions, and
 * exportTarget combines them to settle the path and format of an export. The extensions that
 * extensionOf gives are all in Extensions, so a file named by exportTarget is recognised by
 * formatOfPath again; a new format has to keep that up.
 */
#include "files/interchange_format.h"

#include <array>
#include <cctype>
#include <utility>

namespace vellumite {

namespace {

// Read in both directions, so each format stands here once, under one name.
constexpr std::array<std::pair<const char*, SpriteFormat>, 9> Names{{
    {"spr", SpriteFormat::Spr},
    {"prg", SpriteFormat::Prg},
    {"png", SpriteFormat::Png},
    {"acme", SpriteFormat::Acme},
    {"kickass", SpriteFormat::KickAss},
    {"ca65", SpriteFormat::Ca65},
    {"64tass", SpriteFormat::Tass64},
    {"c", SpriteFormat::C},
    {"basic", SpriteFormat::Basic},
}};

constexpr std::array<std::pair<const char*, SpriteFormat>, 8> Extensions{{
    {"spr", SpriteFormat::Spr},
    {"prg", SpriteFormat::Prg},
    {"png", SpriteFormat::Png},
    {"asm", SpriteFormat::Acme},
    {"s", SpriteFormat::Ca65},
    {"c", SpriteFormat::C},
    {"h", SpriteFormat::C},
    {"bas", SpriteFormat::Basic},
}};

std::string lowered(std::string_view text) {
    std::string result(text);
    // tolower is undefined for negative values other than EOF, which a plain char above 127 can
    // be; hence the cast to unsigned char.
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// The extension of the file name, lower case; empty for none (a name that only starts with a
// dot, like .hidden, has none).
std::string extensionOfPath(std::string_view path) {
    // Only the part after the last '/' is searched, so a dot in a folder's name does not count:
    // "old.png/ship" has no extension.
    const auto slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return {};
    // "ship." gives an empty string here, which matches no entry in Extensions.
    return lowered(name.substr(dot + 1));
}

} // namespace

std::optional<SpriteFormat> formatNamed(std::string_view name) {
    // Compared exactly, so "PNG" is not found; only extensions are lowered first.
    for (const auto& [text, format] : Names)
        if (name == text)
            return format;
    return std::nullopt;
}

const char* formatName(SpriteFormat format) {
    for (const auto& [text, named] : Names)
        if (named == format)
            return text;
    return "?";
}

std::optional<SpriteFormat> formatOfPath(std::string_view path) {
    const std::string extension = extensionOfPath(path);
    for (const auto& [text, format] : Extensions)
        if (extension == text)
            return format;
    return std::nullopt;
}

bool isCHeaderPath(std::string_view path) {
    return extensionOfPath(path) == "h";
}

const char* extensionOf(SpriteFormat format) {
    switch (format) {
    case SpriteFormat::Acme:
    case SpriteFormat::KickAss:
    case SpriteFormat::Tass64:
        return "asm";
    case SpriteFormat::Ca65:
        return "s";
    case SpriteFormat::Basic:
        return "bas";
    default:
        // Right only while these formats are named like their extensions; a new one that is not
        // needs a case above.
        return formatName(format); // spr, prg, png, c
    }
}

FormatSettings settingsOf(SpriteFormat format) {
    FormatSettings settings;
    settings.labelPrefix = isSourceFormat(format);
    settings.binary = isSourceFormat(format) && format != SpriteFormat::Basic;
    settings.sheetLayout = format == SpriteFormat::Png;
    settings.loadAddress = format == SpriteFormat::Prg || format == SpriteFormat::Acme ||
                           format == SpriteFormat::KickAss || format == SpriteFormat::Tass64 ||
                           format == SpriteFormat::Basic;
    return settings;
}

ExportTarget exportTarget(std::string_view typedPath, SpriteFormat filterFormat) {
    const std::optional<SpriteFormat> named = formatOfPath(typedPath);
    if (!named) {
        std::string path(typedPath);
        // "ship." under PNG becomes ship.png rather than ship..png, while "ship.v2" becomes
        // ship.v2.png.
        if (!path.ends_with('.'))
            path += '.';
        return {path + extensionOf(filterFormat), filterFormat};
    }
    // .asm names ACME but also suits KickAssembler and 64tass; .h and .c both suit C.
    const bool sharedExtension = extensionOf(*named) == std::string_view(extensionOf(filterFormat));
    // The comparison above is between the formats' own extensions, not the typed one, so ship.h
    // under C matches as "c" and keeps its path.
    return {std::string(typedPath), sharedExtension ? filterFormat : *named};
}

bool isSourceFormat(SpriteFormat format) {
    switch (format) {
    case SpriteFormat::Spr:
    case SpriteFormat::Prg:
    case SpriteFormat::Png:
        return false;
    // A format not listed above counts as source, and settingsOf then offers it a label prefix and
    // binary values.
    default:
        return true;
    }
}

} // namespace vellumite
