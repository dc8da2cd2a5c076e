#include "colour_argument.h"

namespace fadetable {

namespace {

// The white space of the C locale, the one a program is in until it calls setlocale.
bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

int colour_argument(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && is_space(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Reducing modulo 16 after every digit leaves the same low four bits as the whole number
    // would have, without ever holding a value that could overflow.
    unsigned low_bits = 0;
    while (i < text.size() && is_digit(text[i])) {
        low_bits = (low_bits * 10 + static_cast<unsigned>(text[i] - '0')) & 15u;
        ++i;
    }
    if (negative) {
        low_bits = (16u - low_bits) & 15u;
    }
    return static_cast<int>(low_bits);
}

} // namespace fadetable
