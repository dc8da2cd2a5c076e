/*
 * Turns the arguments of sprconv into a Parsed: an action, with the Request, restore path or error
 * that goes with it. parseCommandLine walks the arguments once, looks each option up in the
 * Options table and lets that row's read function check the value and store it in the Request. The
 * small parsers at the top serve those functions, and report a bad value by returning false.
 * usageText builds the help from the same table, so a new row is both parsed and documented.
 * Limits that depend on the input or on the output format are left to convert.
 */
#include "command_line.h"

#include "files/source_text.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace sprconv {

using vellumite::SharedColours;

namespace {

// Accepts the text only if all of it is one number in the given base. from_chars takes a leading
// '-' but no '+', no spaces and no "0x", and reports overflow as an error, so "12a", " 5" and "+5"
// are refused.
bool wholeNumber(std::string_view text, int base, long& value) {
    if (text.empty())
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // from_chars stops at the first character it cannot use and still reports success; comparing
    // end with the end of the text is what refuses "12a".
    return error == std::errc() && end == text.data() + text.size();
}

// Decimal only, both bounds included. value is left alone on failure, so a default already in the
// Request survives a bad text.
bool numberIn(std::string_view text, int low, int high, int& value) {
    long parsed = 0;
    // The range is checked while the number is still a long, before the cast to int could change
    // it.
    if (!wholeNumber(text, 10, parsed) || parsed < low || parsed > high)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

// Reads a 16-bit number as "$2000", "0x2000" or "8192", which all give 8192. The prefix is cut off
// before parsing because from_chars does not know it; a bare "$" leaves an empty text, which
// wholeNumber refuses.
bool address(std::string_view text, int& value) {
    long parsed = 0;
    bool ok;
    if (text.starts_with('$'))
        ok = wholeNumber(text.substr(1), 16, parsed);
    else if (text.starts_with("0x") || text.starts_with("0X"))
        ok = wholeNumber(text.substr(2), 16, parsed);
    else
        ok = wholeNumber(text, 10, parsed);
    // A sign gets through wholeNumber, even after a prefix as in "$-1", so negative numbers have
    // to be refused here.
    if (!ok || parsed < 0 || parsed > 0xFFFF)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

// "A-B", or "A" alone for one.
bool range(std::string_view text, int high, std::pair<int, int>& result) {
    // Without a dash, substr(0, npos) is the whole text and last is the same text, so "5" gives 5
    // and 5. "3-7" gives 3 and 7, "7-3" fails the final comparison, and "-5" fails because its
    // first half is empty. result may be partly filled when false is returned.
    const std::size_t dash = text.find('-');
    const std::string_view last = dash == std::string_view::npos ? text : text.substr(dash + 1);
    return numberIn(text.substr(0, dash), 0, high, result.first) &&
           numberIn(last, 0, high, result.second) && result.first <= result.second;
}

// Needs exactly three numbers from 0 to 15; colours is assigned only when all three are good.
bool colourList(std::string_view text, SharedColours& colours) {
    int values[3];
    for (int i = 0; i < 3; ++i) {
        // The first two numbers must end at a comma, while the third takes all that is left.
        // "6,1,0" gives 6, 1 and 0; in "6,1,0,2" the third piece is "0,2", which numberIn refuses.
        const std::size_t comma = i < 2 ? text.find(',') : text.size();
        if (comma == std::string_view::npos || !numberIn(text.substr(0, comma), 0, 15, values[i]))
            return false;
        text.remove_prefix(i < 2 ? comma + 1 : comma);
    }
    colours = {static_cast<std::uint8_t>(values[0]), static_cast<std::uint8_t>(values[1]),
               static_cast<std::uint8_t>(values[2])};
    return true;
}

// Compares the text itself, so "063" is refused although it is the same number.
bool recordSize(const std::string& value, int& size) {
    if (value != "63" && value != "64")
        return false;
    size = value == "63" ? 63 : 64;
    return true;
}

// A format by name; an unknown one is refused listing the names that can be given.
bool format(const std::string& value, bool readable, std::optional<vellumite::SpriteFormat>& into,
            std::string& error) {
    // A known name is not enough: the row must also have a read function for --from, or a write
    // function for --format. into can therefore hold a format even when false is returned.
    into = vellumite::formatNamed(value);
    if (into && (readable ? vellumite::rowOf(*into).read != nullptr
                          : vellumite::rowOf(*into).write != nullptr))
        return true;
    error = std::string(readable ? "--from" : "--format") + " takes " +
            vellumite::formatNames(readable, ", ") + ", not \"" + value + "\"";
    return false;
}

// A GIF's option, remembered so that one given for another format is refused by its name.
bool animation(const char* name, Request& request) {
    // Only the first name is kept; convert quotes it when the output format has no animation. The
    // result is true every time, so that the table's functions can chain this call with && in
    // front of their own check.
    if (request.animationOption.empty())
        request.animationOption = name;
    return true;
}

bool blockSize(std::string_view value, vellumite::BlockSettings& block) {
    // "2x3" splits at index 1 into 2 across and 3 down. A value without an x is refused before the
    // substr calls, which rely on x being a real position.
    const std::size_t x = value.find_first_of("xX");
    // The sizes are the animation's to check, with its reason.
    return x != std::string_view::npos && numberIn(value.substr(0, x), 0, 99, block.across) &&
           numberIn(value.substr(x + 1), 0, 99, block.down);
}

// One option: its name, its value's name (null for a switch), its help (lines after the first
// start at the help column), and what it sets. read returns false for a bad value; it may say why
// in error, else the value is quoted.
struct Option {
    const char* name;
    const char* value;
    const char* help;
    // A plain function pointer, so the lambdas in the table can capture nothing: all they learn or
    // change passes through these parameters.
    bool (*read)(const std::string& value, Request& request, std::string& error);
};

// Help lines naming the formats are made from the rows: "%w" the formats written, "%r" the read;
// "%z" is the largest zoom.
const Option Options[] = {
    {"--format", "NAME", "output format: %w",
     [](const std::string& v, Request& r, std::string& e) {
         return format(v, false, r.outputFormat, e);
     }},
    {"--sprites", "A-B", "the sprites to convert, 0-based and inclusive (default: all)",
     [](const std::string& v, Request& r, std::string&) {
         std::pair<int, int> sprites;
         const bool good = range(v, 255, sprites);
         // Stored before the result is known, as in several rows below. That does no harm because
         // parseCommandLine answers a false with usage(), whose Parsed has a fresh Request.
         r.sprites = sprites;
         return good;
     }},
    {"--load-address", "ADDR",
     "PRG load address ($hex, 0xhex or decimal), by default $2000\n"
     "or the input PRG's own; for assembler source a program\n"
     "counter set before the data, for BASIC where it pokes them",
     [](const std::string& v, Request& r, std::string&) {
         int loadAddress = 0;
         const bool good = address(v, loadAddress);
         r.loadAddress = loadAddress;
         return good;
     }},
    {"--columns", "N", "PNG cells a row, 1-256 (default 16)",
     [](const std::string& v, Request& r, std::string&) { return numberIn(v, 1, 256, r.columns); }},
    {"--scale", "N", "PNG enlargement, 1-8 (default 1; when reading, the sheet's own)",
     [](const std::string& v, Request& r, std::string&) {
         // scale is 1 by default, so its value cannot tell "--scale 1" from no option. convert
         // hands the scale to the reader only when this flag is set, but uses scale for writing
         // either way.
         r.scaleGiven = true;
         return numberIn(v, 1, vellumite::MaxScale, r.scale);
     }},
    {"--colours", "BG,MC1,MC2", "shared colours 0-15 (default: the input's, else 6,1,0)",
     [](const std::string& v, Request& r, std::string&) {
         SharedColours colours;
         const bool good = colourList(v, colours);
         r.colours = colours;
         return good;
     }},
    {"--palette", "NAME",
     "PNG colours: vellumite (the default), pepto or colodore; a\n"
     "sheet written in one names it, and is read in it",
     [](const std::string& v, Request& r, std::string&) {
         const auto palette = vellumite::paletteNamed(v);
         // An unknown name stores the default palette only to have something to store; the
         // has_value below still refuses it.
         r.palette = palette.value_or(vellumite::DefaultPalette);
         return palette.has_value();
     }},
    {"--binary", nullptr, "source bytes in binary digits instead of hex",
     [](const std::string&, Request& r, std::string&) { return r.binary = true; }},
    {"--from", "NAME",
     "input format: %r\n"
     "(standard input needs it for source; .asm is told from its text)",
     [](const std::string& v, Request& r, std::string& e) {
         return format(v, true, r.inputFormat, e);
     }},
    {"--label", "NAME", "source: read only the block from this label to the next",
     [](const std::string& v, Request& r, std::string&) {
         r.label = v;
         // convert takes an empty label to mean that none was given, so "--label=" has to be
         // refused here or it would be ignored.
         return !v.empty();
     }},
    {"--lines", "A-B", "BASIC: read only the DATA of the lines numbered A to B",
     [](const std::string& v, Request& r, std::string&) {
         std::pair<int, int> lines;
         const bool good = range(v, 63999, lines);
         r.lines = lines;
         return good;
     }},
    {"--attribute", "N", "attribute byte of each 63-byte record read (default $0c)",
     [](const std::string& v, Request& r, std::string&) {
         int number = 0;
         // address is used for its hex forms: "$0c" gives 12. It allows up to 0xFFFF, so the byte
         // limit is a second test, and "$100" is refused.
         const bool good = address(v, number) && number <= 0xFF;
         r.attribute = number;
         return good;
     }},
    {"--input-record", "63|64",
     "bytes a record in the input: raw, PRG or source whose size\n"
     "fits both (default: the source's header, else 64)",
     [](const std::string& v, Request& r, std::string&) {
         int size = 0;
         const bool good = recordSize(v, size);
         r.inputRecordSize = size;
         return good;
     }},
    {"--spacing", "N",
     "PNG pixels between cells, 0-16, before scaling (default 0;\n"
     "when reading, the sheet's own)",
     [](const std::string& v, Request& r, std::string&) {
         int number = 0;
         const bool good = numberIn(v, 0, vellumite::MaxSpacing, number);
         // Kept as an optional because no value differs from 0 when reading: convert passes it on
         // unset to the reader, and puts 0 in its place only for writing.
         r.spacing = number;
         return good;
     }},
    {"--margin", "N", "PNG pixels around the cells, 0-16, before scaling (likewise)",
     [](const std::string& v, Request& r, std::string&) {
         int number = 0;
         const bool good = numberIn(v, 0, vellumite::MaxSpacing, number);
         r.margin = number;
         return good;
     }},
    {"--record", "63|64",
     "bytes a record in PRG, sprite file and source output: 63 leaves\n"
     "out the attribute byte (default 64); the input's is --input-record",
     [](const std::string& v, Request& r, std::string&) { return recordSize(v, r.recordSize); }},
    {"--label-prefix", "P",
     "source labels P0, P1, ... (default sprite_); C names its array\n"
     "P without a trailing '_'; the shared colours are P_background,\n"
     "P_multicolour1 and P_multicolour2",
     [](const std::string& v, Request& r, std::string&) {
         r.labelPrefix = v;
         return vellumite::isLabelPrefix(v);
     }},
    {"--c-arrays", "KIND",
     "C: one [n][64] array (one, the default) or an array a sprite\n"
     "(per-sprite)",
     [](const std::string& v, Request& r, std::string&) {
         r.cPerSprite = v == "per-sprite";
         return v == "one" || v == "per-sprite";
     }},
    {"--segment", "NAME",
     "ca65: the segment of the data (default SPRITES), which the\n"
     "ld65 config aligns: SPRITES: load = RAM, type = ro, align = $40;",
     [](const std::string& v, Request& r, std::string&) {
         r.segment = v;
         return vellumite::isLabelPrefix(v);
     }},
    {"--unaligned", nullptr, "allow a load address off a 64-byte boundary",
     [](const std::string&, Request& r, std::string&) { return r.unaligned = true; }},
    {"--block", "WxH",
     "GIF: an animation of blocks W sprites across and H down, 1-4\n"
     "each (default 1x1); frame k starts k blocks after the first",
     [](const std::string& v, Request& r, std::string&) {
         return animation("--block", r) && blockSize(v, r.animation.block);
     }},
    {"--overlay", nullptr, "GIF: each place shows a sprite with the next one over it",
     [](const std::string&, Request& r, std::string&) {
         return animation("--overlay", r) && (r.animation.block.overlay = true);
     }},
    {"--expand", "x|y|xy", "GIF: the VIC-II's double width, height or both",
     [](const std::string& v, Request& r, std::string&) {
         // Both flags are set anew each time, so options do not add up: "--expand x --expand y"
         // leaves only the height doubled. Both take "xy", and "yx" is refused.
         r.animation.block.expandX = v == "x" || v == "xy";
         r.animation.block.expandY = v == "y" || v == "xy";
         return animation("--expand", r) && (v == "x" || v == "y" || v == "xy");
     }},
    {"--frames", "A-B",
     "GIF: the frames to play, 0-based and inclusive (default: up\n"
     "to the last frame that is not blank)",
     [](const std::string& v, Request& r, std::string&) {
         std::pair<int, int> frames;
         const bool good = range(v, 255, frames);
         r.animation.firstFrame = frames.first;
         r.animation.lastFrame = frames.second;
         // Without this flag convert replaces lastFrame with the last drawn frame of the sprites
         // it read.
         r.framesGiven = true;
         return animation("--frames", r) && good;
     }},
    {"--rate", "50|25|12.5", "GIF: frames a second (default 25)",
     [](const std::string& v, Request& r, std::string&) {
         const auto rate = vellumite::frameRateNamed(v);
         // An unknown rate leaves the present one in place, and has_value then refuses the option.
         r.animation.rate = rate.value_or(r.animation.rate);
         return animation("--rate", r) && rate.has_value();
     }},
    {"--ping-pong", nullptr, "GIF: play forward, then back",
     [](const std::string&, Request& r, std::string&) {
         return animation("--ping-pong", r) && (r.animation.pingPong = true);
     }},
    {"--zoom", "N", "GIF: screen pixels enlarged N times, 1-%z (default 2)",
     [](const std::string& v, Request& r, std::string&) {
         // Only the form of the number is settled here, with looser bounds than the help names;
         // convert passes the whole animation to checkAnimation before it reads any input.
         return animation("--zoom", r) && numberIn(v, 0, 999, r.animation.block.zoom);
     }},
    {"--pal-aspect", nullptr, "GIF: PAL pixels, 0.94 times as wide as tall",
     [](const std::string&, Request& r, std::string&) {
         return animation("--pal-aspect", r) && (r.animation.block.palAspect = true);
     }},
};

// Names must match in full, so shortened options are unknown. The pointer is into the constant
// table and stays valid for the whole run.
const Option* optionNamed(std::string_view name) {
    for (const Option& option : Options)
        if (name == option.name)
            return &option;
    return nullptr;
}

// Starts from a new Parsed, so nothing gathered before the error reaches the caller.
Parsed usage(std::string error) {
    Parsed parsed;
    parsed.action = Parsed::Action::Usage;
    parsed.error = std::move(error);
    return parsed;
}

constexpr std::size_t HelpColumn = 24;

void appendOption(std::string& text, const std::string& head, std::string_view help) {
    std::string line = "  " + head;
    // The help starts at column 24 if at least two spaces fit before it: "  --format NAME" has 15
    // characters and gets 9 more. A head of 23 characters or more is followed by a single space,
    // which pushes longer ones past the column.
    line += line.size() + 1 < HelpColumn ? std::string(HelpColumn - line.size(), ' ') : " ";
    while (!help.empty()) {
        const std::size_t end = std::min(help.find('\n'), help.size());
        text += line;
        text += help.substr(0, end);
        text += '\n';
        // The last line has no newline after it, so end + 1 would pass the end of the text; the
        // min keeps remove_prefix within its precondition.
        help.remove_prefix(std::min(end + 1, help.size()));
        line = std::string(HelpColumn, ' ');
    }
}

// Replaces the first occurrence of each mark only, so a help text that used one twice would keep
// the second.
std::string withFormatNames(std::string help) {
    for (const auto& [mark, readable] : {std::pair{"%w", false}, std::pair{"%r", true}})
        if (const std::size_t at = help.find(mark); at != std::string::npos)
            help.replace(at, 2, vellumite::formatNames(readable));
    // The largest zoom is the view's.
    if (const std::size_t at = help.find("%z"); at != std::string::npos)
        help.replace(at, 2, std::to_string(vellumite::BlockSettings::MaxZoom));
    return help;
}

// Words filled into lines of at most width characters.
std::string wrapped(std::string_view words, std::size_t width) {
    std::string text, line;
    while (!words.empty()) {
        const std::size_t end = std::min(words.find(' '), words.size());
        const std::string_view word = words.substr(0, end);
        // The 1 is the space before the word: at width 88, a line of 80 takes a word of 7 but not
        // of 8. A word longer than the width gets a line to itself, since an empty line is never
        // broken.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            text += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + std::string(word);
        words.remove_prefix(std::min(end + 1, words.size()));
    }
    return text + line + "\n";
}

// ".png png; .asm acme, kickass, 64tass; ...": each first extension with its formats.
std::string extensionsAndNames() {
    std::vector<std::pair<std::string, std::string>> groups;
    for (const vellumite::FormatRow& row : vellumite::formatRows()) {
        const std::string extension = std::string(".") + row.extensions.front();
        // A linear search over a vector, not a map, keeps the groups in the order of the format
        // rows instead of sorting them by extension.
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto& g) { return g.first == extension; });
        if (group == groups.end())
            groups.emplace_back(extension, row.name);
        else
            group->second += std::string(", ") + row.name;
    }
    std::string text;
    for (const auto& [extension, names] : groups)
        text += (text.empty() ? "" : "; ") + extension + " " + names;
    return text;
}

} // namespace

std::string usageText() {
    std::string text =
        "Usage: sprconv [options] INPUT OUTPUT\n"
        "       sprconv --restore FILE\n" +
        wrapped("Converts C64 sprites between the sprite file (.spr, with its .inf colours), C64 "
                "program files (.prg), PNG sheets (.png) and source code. Formats come from the "
                "file names (" +
                    extensionsAndNames() +
                    "), or from --format and --from; '-' is standard input or output. Options "
                    "may follow the names; '--' ends them.",
                88) +
        "\noptions:\n";
    for (const Option& option : Options)
        appendOption(
            text, std::string(option.name) + (option.value ? std::string(" ") + option.value : ""),
            withFormatNames(option.help));
    // These four have no row in Options because parseCommandLine handles them itself, so their
    // help must be kept in step by hand.
    appendOption(text, "--restore FILE",
                 "give FILE back the contents it had before a save of ours that was killed "
                 "midway, and exit");
    appendOption(text, "-h, --help", "show this help and exit");
    appendOption(text, "--version", "show the version and exit");
    appendOption(text, "--", "end of options");
    return text;
}

// Goes through the arguments once, from left to right, and returns at the first error. The action
// stays at its default, Usage, until something valid has been recognised.
Parsed parseCommandLine(const std::vector<std::string>& arguments) {
    Parsed parsed;
    Request& request = parsed.request;
    std::vector<std::string> operands;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Anything shorter than two characters is an operand, which covers "-" for a standard
        // stream and the empty string. After "--" all arguments are, so a file name may start with
        // '-'.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            operands.push_back(argument); // "-" included
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // Help and version return at once: later arguments are not looked at, and a --restore
        // before them is dropped. A bad option further left has already ended the parse.
        if (argument == "-h" || argument == "--help") {
            parsed.action = Parsed::Action::Help;
            return parsed;
        }
        if (argument == "--version") {
            parsed.action = Parsed::Action::Version;
            return parsed;
        }
        // Not a conversion: its own action, with FILE alone.
        if (argument == "--restore" || argument.starts_with("--restore=")) {
            if (argument == "--restore" && i + 1 >= arguments.size())
                return usage("--restore needs a value");
            // sizeof counts the terminating zero, so it is 10 for the 9 characters of "--restore",
            // which also skips the '='.
            parsed.restorePath =
                argument == "--restore" ? arguments[++i] : argument.substr(sizeof "--restore");
            parsed.action = Parsed::Action::Restore;
            continue;
        }
        // "--name value" or "--name=value".
        std::string name = argument, value;
        // Only the first '=' splits, so "--label=a=b" gives the value "a=b".
        const std::size_t equals = argument.find('=');
        if (equals != std::string::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        const Option* option = optionNamed(name);
        // A switch given a value, such as "--binary=1", is reported as unknown too, with the whole
        // argument quoted.
        if (!option || (!option->value && equals != std::string::npos))
            return usage("unknown option " + argument);
        if (option->value && equals == std::string::npos) {
            if (i + 1 >= arguments.size())
                return usage(name + " needs a value");
            // The next argument is taken whatever it looks like, even one starting with '-':
            // "--label --help" reads the label "--help". Moving i on keeps it from being parsed
            // again.
            value = arguments[++i];
        }
        std::string error;
        // read explains itself in error if it can, as format does; otherwise the value is quoted,
        // as in: bad value for --columns: "300".
        if (!option->read(value, request, error))
            return usage(error.empty() ? "bad value for " + name + ": \"" + value + "\"" : error);
    }
    // Tested before the operand count, since a restore has no INPUT or OUTPUT and would fail that
    // test.
    if (parsed.action == Parsed::Action::Restore)
        return operands.empty() ? parsed : usage("--restore FILE takes nothing else");
    if (operands.size() != 2)
        return usage(operands.size() < 2 ? "an INPUT and an OUTPUT are needed"
                                         : "too many operands");
    request.input = operands[0];
    request.output = operands[1];
    parsed.action = Parsed::Action::Convert;
    return parsed;
}

} // namespace sprconv
