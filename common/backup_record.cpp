/*
 * Builds the header of a backup, reads a whole backup into its fields, and judges whether a file's
 * present bytes lie between two versions. Writing and reading share checkOf, so both must feed it
 * the same number text, byte for byte. What backupHeader returns ends before the old and new
 * bytes; parseBackup finds the border between them from the lengths alone.
 */
#include "common/backup_record.h"

#include <string_view>

namespace file_writer::detail {

namespace {

constexpr std::string_view MagicV1 = "vellumite backup 1\n";
constexpr std::string_view MagicV2 = "vellumite backup 2\n";

class Check {
public:
    void add(std::span<const std::uint8_t> bytes) {
        for (const std::uint8_t b : bytes) {
            hash_ ^= b;
            hash_ *= 0x100000001b3ull;
        }
    }
    void add(std::string_view text) {
        add(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }
    std::string hex() const {
        static const char Digits[] = "0123456789abcdef";
        std::string text(16, '0');
        for (int i = 0; i < 16; ++i)
            text[static_cast<std::size_t>(15 - i)] = Digits[(hash_ >> (4 * i)) & 15];
        return text;
    }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

std::string numbers(dev_t dev, ino_t ino, std::size_t oldLength, std::size_t newLength) {
    return std::to_string(dev) + " " + std::to_string(ino) + " " + std::to_string(oldLength) + " " +
           std::to_string(newLength);
}

std::string checkOf(const std::string& path, const std::string& numberText,
                    std::span<const std::uint8_t> oldBytes,
                    std::span<const std::uint8_t> newBytes) {
    Check check;
    check.add(path);
    // Without this newline the path "a1" before "2 ..." would hash like "a" before "12 ...". The
    // two byte runs need no separator, as their lengths are in numberText.
    check.add(std::string_view("\n"));
    check.add(numberText);
    check.add(oldBytes);
    check.add(newBytes);
    return check.hex();
}

} // namespace

std::string backupHeader(const std::string& path, dev_t dev, ino_t ino,
                         std::span<const std::uint8_t> oldBytes,
                         std::span<const std::uint8_t> newBytes) {
    const std::string numberText = numbers(dev, ino, oldBytes.size(), newBytes.size());
    return std::string(MagicV2) + std::to_string(path.size()) + "\n" + path + "\n" + numberText +
           " " + checkOf(path, numberText, oldBytes, newBytes) + "\n";
}

bool parseBackup(const std::vector<std::uint8_t>& raw, BackupRecord& record) {
    const std::string_view text(reinterpret_cast<const char*>(raw.data()), raw.size());
    const bool checked = text.starts_with(MagicV2);
    if (!checked && !text.starts_with(MagicV1))
        return false;
    // Both magic strings are 19 bytes long, so this offset serves version 1 too.
    std::size_t at = MagicV2.size();
    const auto number = [&](char end, unsigned long long& value) {
        const std::size_t stop = text.find(end, at);
        if (stop == std::string_view::npos || stop == at)
            return false;
        value = 0;
        for (std::size_t i = at; i < stop; ++i) {
            // The limit is tested before multiplying, so the value cannot wrap:
            // 1844674407370955160 may still take any digit, a larger value takes none.
            if (text[i] < '0' || text[i] > '9' || value > (~0ull - 9) / 10)
                return false;
            value = value * 10 + static_cast<unsigned>(text[i] - '0');
        }
        at = stop + 1;
        return true;
    };
    unsigned long long pathLength = 0, dev = 0, ino = 0, oldLength = 0, newLength = 0;
    // Comparing with what is left, instead of adding to at first, keeps a huge length from
    // wrapping round.
    if (!number('\n', pathLength) || pathLength > text.size() - at)
        return false;
    record.path = std::string(text.substr(at, pathLength));
    at += pathLength;
    if (at >= text.size() || text[at] != '\n')
        return false;
    ++at;
    const std::size_t numbersAt = at;
    if (!number(' ', dev) || !number(' ', ino) || !number(' ', oldLength) ||
        !number(checked ? ' ' : '\n', newLength))
        return false;
    const std::string numberText(text.substr(numbersAt, at - 1 - numbersAt));
    std::string check;
    if (checked) {
        if (text.size() - at < 17 || text[at + 16] != '\n')
            return false;
        check = std::string(text.substr(at, 16));
        at += 17;
    }
    // The first test keeps the second subtraction from wrapping. With 10 bytes left, lengths 4 and
    // 6 pass, while 4 and 5 fail because a byte would be left over.
    if (oldLength > text.size() - at || newLength != text.size() - at - oldLength)
        return false;
    record.dev = static_cast<dev_t>(dev);
    record.ino = static_cast<ino_t>(ino);
    record.oldBytes.assign(raw.begin() + static_cast<std::ptrdiff_t>(at),
                           raw.begin() + static_cast<std::ptrdiff_t>(at + oldLength));
    record.newBytes.assign(raw.begin() + static_cast<std::ptrdiff_t>(at + oldLength), raw.end());
    // record is already filled at this point, so its contents count only when the result is true.
    return !checked || check == checkOf(record.path, numberText, record.oldBytes, record.newBytes);
}

// Measures how far the new bytes reach from the front and how far the old ones reach from the
// back; the two must meet. With old "abcd" and new "wxyz", "wxcd" gives 2 and 2 and passes, while
// "wbyd" gives 1 and 3 and fails.
bool tornBetween(const std::vector<std::uint8_t>& now, const std::vector<std::uint8_t>& oldBytes,
                 const std::vector<std::uint8_t>& newBytes) {
    std::size_t newPrefix = 0;
    while (newPrefix < now.size() && newPrefix < newBytes.size() &&
           now[newPrefix] == newBytes[newPrefix])
        ++newPrefix;
    if (now.size() > oldBytes.size())
        return newPrefix == now.size();
    // commitInPlace cuts the file only after all new bytes are in, so a shorter file is no
    // half-written state.
    if (now.size() != oldBytes.size())
        return false;
    std::size_t oldFrom = now.size();
    while (oldFrom > 0 && now[oldFrom - 1] == oldBytes[oldFrom - 1])
        --oldFrom;
    // The runs may overlap where both versions hold equal bytes, hence not a test for equality.
    return oldFrom <= newPrefix;
}

} // namespace file_writer::detail
