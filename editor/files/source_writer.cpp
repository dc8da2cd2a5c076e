#include "source_text.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace vellumite {

namespace {

struct Dialect {
    const char* byteDirective; // empty for C and BASIC
    const char* commentStart;
    const char* commentEnd;
    bool setsOrigin;
};

Dialect dialectOf(SpriteFormat format) {
    switch (format) {
    case SpriteFormat::Acme:
        return {"!byte", "; ", "", true};
    case SpriteFormat::KickAss:
        return {".byte", "// ", "", true};
    case SpriteFormat::Ca65:
        return {".byte", "; ", "", false}; // relocatable: the linker places it
    case SpriteFormat::Tass64:
        return {".byte", "; ", "", true};
    case SpriteFormat::C:
        return {"", "/* ", " */", false};
    default:
        return {"", "REM ", "", false};
    }
}

std::string hexByte(std::uint8_t value, const char* prefix) {
    char text[8];
    std::snprintf(text, sizeof text, "%s%02x", prefix, value);
    return text;
}

std::string binaryDigits(std::uint8_t value) {
    std::string digits(8, '0');
    for (int bit = 0; bit < 8; ++bit)
        if (value & (0x80 >> bit))
            digits[static_cast<std::size_t>(bit)] = '1';
    return digits;
}

std::string attributeNote(std::uint8_t attribute) {
    return std::string("attribute: ") + (IsMulticolour(attribute) ? "multicolour" : "hi-res") +
           ", colour " + std::to_string(SpriteColourOf(attribute));
}

// What a reader of the source needs to know, a line each.
std::vector<std::string> headerLines(const SpriteSet& sprites) {
    return {std::to_string(sprites.records.size()) +
                " sprites, 64 bytes each: 21 rows of 3 pixel bytes, then the attribute byte.",
            "Shared colours: background " + std::to_string(sprites.colours.background) +
                ", multicolour 1 " + std::to_string(sprites.colours.multicolour1) +
                ", multicolour 2 " + std::to_string(sprites.colours.multicolour2) + ".",
            "The VIC-II reads a sprite from a 64-byte boundary."};
}

std::string assemblerText(const SpriteSet& sprites, SpriteFormat format,
                          const WriteOptions& options) {
    const Dialect dialect = dialectOf(format);
    const std::string comment = dialect.commentStart;
    std::string text;
    for (const std::string& line : headerLines(sprites))
        text += comment + line + "\n";
    if (dialect.setsOrigin && options.origin) {
        char origin[24];
        std::snprintf(origin, sizeof origin, "* = $%04x\n", *options.origin & 0xFFFF);
        text += origin;
    }
    const std::string directive = std::string("    ") + dialect.byteDirective + " ";
    auto value = [&](std::uint8_t byte) {
        return options.binary ? "%" + binaryDigits(byte) : hexByte(byte, "$");
    };
    for (std::size_t i = 0; i < sprites.records.size(); ++i) {
        const SpriteRecord& record = sprites.records[i];
        text += "\nsprite_" + std::to_string(options.firstIndex + static_cast<int>(i)) + ":\n";
        for (int row = 0; row < SpriteRows; ++row) {
            text += directive;
            for (int b = 0; b < BytesPerRow; ++b) {
                if (b > 0)
                    text += ", ";
                text += value(record[static_cast<std::size_t>(row * BytesPerRow + b)]);
            }
            text += "\n";
        }
        text += directive + value(record[AttributeOffset]) + " " + comment +
                attributeNote(record[AttributeOffset]) + "\n";
    }
    return text;
}

std::string cText(const SpriteSet& sprites, const WriteOptions& options) {
    std::string text;
    for (const std::string& line : headerLines(sprites))
        text += (text.empty() ? "/* " : "   ") + line + "\n";
    text.back() = ' ';
    text += "*/\n";
    for (std::size_t i = 0; i < sprites.records.size(); ++i) {
        const SpriteRecord& record = sprites.records[i];
        text += "\nconst unsigned char sprite_" +
                std::to_string(options.firstIndex + static_cast<int>(i)) + "[64] = {\n";
        for (int row = 0; row < SpriteRows; ++row) {
            text += "    ";
            std::string picture;
            for (int b = 0; b < BytesPerRow; ++b) {
                const std::uint8_t byte = record[static_cast<std::size_t>(row * BytesPerRow + b)];
                text += hexByte(byte, "0x") + ",";
                if (b < BytesPerRow - 1)
                    text += " ";
                picture += (b > 0 ? " " : "") + binaryDigits(byte);
            }
            if (options.binary)
                text += " /* " + picture + " */";
            text += "\n";
        }
        text += "    " + hexByte(record[AttributeOffset], "0x") + " /* " +
                attributeNote(record[AttributeOffset]) + " */\n};\n";
    }
    return text;
}

// Line numbers from 1000 in steps of 10: a full bank takes 23 lines a sprite and ends at 59870,
// inside BASIC's 63999. The longest line, "59870 DATA 255,255,255", stays far below 80 characters.
std::string basicText(const SpriteSet& sprites, const WriteOptions& options) {
    std::string text;
    int number = 1000;
    auto line = [&](const std::string& statement) {
        text += std::to_string(number) + " " + statement + "\n";
        number += 10;
    };
    for (std::size_t i = 0; i < sprites.records.size(); ++i) {
        const SpriteRecord& record = sprites.records[i];
        line("REM SPRITE " + std::to_string(options.firstIndex + static_cast<int>(i)));
        for (int row = 0; row < SpriteRows; ++row) {
            std::string data = "DATA ";
            for (int b = 0; b < BytesPerRow; ++b)
                data += (b > 0 ? "," : "") +
                        std::to_string(record[static_cast<std::size_t>(row * BytesPerRow + b)]);
            line(data);
        }
        line("DATA " + std::to_string(record[AttributeOffset]));
    }
    return text;
}

} // namespace

std::string sourceText(const SpriteSet& sprites, SpriteFormat format, const WriteOptions& options) {
    switch (format) {
    case SpriteFormat::C:
        return cText(sprites, options);
    case SpriteFormat::Basic:
        return basicText(sprites, options);
    default:
        return assemblerText(sprites, format, options);
    }
}

} // namespace vellumite
