#include "fadetable/colour_argument.h"

namespace fadetable {

namespace {

// The white space of the C locale, the one a program is in until it calls setlocale.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

int colourArgument(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Reducing modulo 16 after every digit leaves the same low four bits as the whole number
    // would have, without ever holding a value that could overflow.
    unsigned lowBits = 0;
    while (i < text.size() && isDigit(text[i])) {
        lowBits = (lowBits * 10 + static_cast<unsigned>(text[i] - '0')) & 15u;
        ++i;
    }
    if (negative) {
        lowBits = (16u - lowBits) & 15u;
    }
    return static_cast<int>(lowBits);
}

} // namespace fadetable
