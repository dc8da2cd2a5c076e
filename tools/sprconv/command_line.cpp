#include "command_line.h"

#include "files/source_text.h"

#include <charconv>
#include <string_view>

namespace sprconv {

using vellumite::SharedColours;

const char* const UsageText =
    "Usage: sprconv [options] INPUT OUTPUT\n"
    "Converts C64 sprites between the sprite file (.spr, with its .inf colours), C64 program\n"
    "files (.prg), PNG sheets (.png) and source code (.asm ACME, .s ca65, .c/.h C, .bas BASIC).\n"
    "Formats come from the file names; '-' is standard input or output.\n"
    "\n"
    "options:\n"
    "  --format NAME         output format: spr prg png acme kickass ca65 64tass c basic\n"
    "  --sprites A-B         the sprites to convert, 0-based and inclusive (default: all)\n"
    "  --load-address ADDR   PRG load address ($hex, 0xhex or decimal), by default $2000\n"
    "                        or the input PRG's own; for assembler source a program\n"
    "                        counter set before the data, for BASIC where it pokes them\n"
    "  --columns N           PNG cells a row, 1-256 (default 16)\n"
    "  --scale N             PNG enlargement, 1-8 (default 1; when reading, the sheet's own)\n"
    "  --colours BG,MC1,MC2  shared colours 0-15 (default: the input's, else 6,1,0)\n"
    "  --palette NAME        PNG colours: vellumite (the default), pepto or colodore; a\n"
    "                        sheet written in one names it, and is read in it\n"
    "  --binary              source bytes in binary digits instead of hex\n"
    "  --from NAME           input format, as for --format (standard input needs it for\n"
    "                        source)\n"
    "  --label NAME          source: read only the block from this label to the next\n"
    "  --attribute N         attribute byte of each 63-byte record read (default $0c)\n"
    "  --spacing N           PNG pixels between cells, 0-16, before scaling (default 0;\n"
    "                        when reading, the sheet's own)\n"
    "  --margin N            PNG pixels around the cells, 0-16, before scaling (likewise)\n"
    "  --record 63|64        bytes a record in PRG, sprite file and source output: 63 leaves\n"
    "                        out the attribute byte (default 64)\n"
    "  --label-prefix P      source labels P0, P1, ... (default sprite_); C names its array\n"
    "                        P without a trailing '_'\n"
    "  --c-arrays KIND       C: one [n][64] array (one, the default) or an array a sprite\n"
    "                        (per-sprite)\n"
    "  --unaligned           allow a load address off a 64-byte boundary\n"
    "  -h, --help            show this help and exit\n"
    "  --version             show the version and exit\n"
    "  --                    end of options\n";

namespace {

bool wholeNumber(std::string_view text, int base, long& value) {
    if (text.empty())
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size();
}

bool numberIn(std::string_view text, int low, int high, int& value) {
    long parsed = 0;
    if (!wholeNumber(text, 10, parsed) || parsed < low || parsed > high)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

bool address(std::string_view text, int& value) {
    long parsed = 0;
    bool ok;
    if (text.starts_with('$'))
        ok = wholeNumber(text.substr(1), 16, parsed);
    else if (text.starts_with("0x") || text.starts_with("0X"))
        ok = wholeNumber(text.substr(2), 16, parsed);
    else
        ok = wholeNumber(text, 10, parsed);
    if (!ok || parsed < 0 || parsed > 0xFFFF)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

bool spriteRange(std::string_view text, std::pair<int, int>& range) {
    // "A-B", or "A" alone for one sprite.
    const std::size_t dash = text.find('-');
    const std::string_view last = dash == std::string_view::npos ? text : text.substr(dash + 1);
    return numberIn(text.substr(0, dash), 0, 255, range.first) &&
           numberIn(last, 0, 255, range.second) && range.first <= range.second;
}

bool colourList(std::string_view text, SharedColours& colours) {
    int values[3];
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = i < 2 ? text.find(',') : text.size();
        if (comma == std::string_view::npos || !numberIn(text.substr(0, comma), 0, 15, values[i]))
            return false;
        text.remove_prefix(i < 2 ? comma + 1 : comma);
    }
    colours = {static_cast<std::uint8_t>(values[0]), static_cast<std::uint8_t>(values[1]),
               static_cast<std::uint8_t>(values[2])};
    return true;
}

// The options for files of other programs and the sheet's layout.
bool readingOption(const std::string& name) {
    return name == "--from" || name == "--label" || name == "--attribute" || name == "--spacing" ||
           name == "--margin";
}

bool readReadingOption(const std::string& name, const std::string& value, Request& request) {
    int number = 0;
    if (name == "--from") {
        request.inputFormat = vellumite::formatNamed(value);
        return request.inputFormat.has_value();
    }
    if (name == "--label") {
        request.label = value;
        return !value.empty();
    }
    if (name == "--attribute") {
        const bool good = address(value, number) && number <= 0xFF;
        request.attribute = number;
        return good;
    }
    const bool good = numberIn(value, 0, vellumite::MaxSpacing, number);
    (name == "--spacing" ? request.spacing : request.margin) = number;
    return good;
}

// The options of how a program uses the output: records, labels, C arrays, alignment.
bool isUseOption(const std::string& name) {
    return name == "--record" || name == "--label-prefix" || name == "--c-arrays";
}

bool useOption(const std::string& name, const std::string& value, Request& request) {
    if (name == "--record") {
        if (value != "63" && value != "64")
            return false;
        request.recordSize = value == "63" ? 63 : 64;
        return true;
    }
    if (name == "--label-prefix") {
        request.labelPrefix = value;
        return vellumite::isLabelPrefix(value);
    }
    if (value != "one" && value != "per-sprite")
        return false;
    request.cPerSprite = value == "per-sprite";
    return true;
}

Parsed usage(std::string error) {
    Parsed parsed;
    parsed.action = Parsed::Action::Usage;
    parsed.error = std::move(error);
    return parsed;
}

} // namespace

Parsed parseCommandLine(const std::vector<std::string>& arguments) {
    Parsed parsed;
    Request& request = parsed.request;
    std::vector<std::string> operands;
    std::size_t i = 0;
    for (; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            ++i;
            break;
        }
        if (argument.size() < 2 || argument[0] != '-')
            break; // the first operand, "-" included
        if (argument == "-h" || argument == "--help") {
            parsed.action = Parsed::Action::Help;
            return parsed;
        }
        if (argument == "--version") {
            parsed.action = Parsed::Action::Version;
            return parsed;
        }
        if (argument == "--binary") {
            request.binary = true;
            continue;
        }
        if (argument == "--unaligned") {
            request.unaligned = true;
            continue;
        }
        // Options with a value, as "--name value" or "--name=value".
        std::string name = argument, value;
        const std::size_t equals = argument.find('=');
        if (equals != std::string::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        const bool known = name == "--format" || name == "--sprites" || name == "--load-address" ||
                           name == "--columns" || name == "--scale" || name == "--colours" ||
                           name == "--palette" || readingOption(name) || isUseOption(name);
        if (!known)
            return usage("unknown option " + argument);
        if (equals == std::string::npos) {
            if (i + 1 >= arguments.size())
                return usage(name + " needs a value");
            value = arguments[++i];
        }
        bool good = true;
        if (readingOption(name)) {
            good = readReadingOption(name, value, request);
        } else if (name == "--format") {
            request.outputFormat = vellumite::formatNamed(value);
            good = request.outputFormat.has_value();
        } else if (name == "--sprites") {
            std::pair<int, int> range;
            good = spriteRange(value, range);
            request.sprites = range;
        } else if (name == "--load-address") {
            int loadAddress = 0;
            good = address(value, loadAddress);
            request.loadAddress = loadAddress;
        } else if (name == "--columns") {
            good = numberIn(value, 1, 256, request.columns);
        } else if (name == "--scale") {
            good = numberIn(value, 1, vellumite::MaxScale, request.scale);
            request.scaleGiven = true;
        } else if (isUseOption(name)) {
            good = useOption(name, value, request);
        } else if (name == "--palette") {
            const auto palette = vellumite::paletteNamed(value);
            good = palette.has_value();
            request.palette = palette.value_or(vellumite::DefaultPalette);
        } else {
            SharedColours colours;
            good = colourList(value, colours);
            request.colours = colours;
        }
        if (!good)
            return usage("bad value for " + name + ": \"" + value + "\"");
    }
    operands.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i), arguments.end());
    if (operands.size() != 2)
        return usage(operands.size() < 2 ? "an INPUT and an OUTPUT are needed"
                                         : "too many operands");
    request.input = operands[0];
    request.output = operands[1];
    parsed.action = Parsed::Action::Convert;
    return parsed;
}

} // namespace sprconv
