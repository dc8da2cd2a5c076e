/*
 * Packs a document's recovery state into one run of bytes and unpacks it again. The layout is a
 * magic line, two length-prefixed texts, fixed-width numbers, three colour bytes, the bank and a
 * CRC-32 of all before it. Decoding checks the magic and the checksum first, then reads the fields
 * through Fields, whose failure flag is tested once at the end. The fields carry no tags, so
 * encoder and decoder must keep the same order and widths.
 */
#include "recovery_copy.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

namespace vellumite {

namespace {

constexpr char Magic[] = "VELLUMITE RECOVERY 1\n";
// Leaves out the string's closing NUL, which is not written to the copy.
constexpr std::size_t MagicSize = sizeof Magic - 1;
constexpr std::size_t MaxText = 1 << 16; // a path longer than PATH_MAX still fits

// Highest byte first, so 258 in four bytes is 00 00 01 02, whatever the machine's own byte order.
void putNumber(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void putText(std::vector<std::uint8_t>& out, const std::string& text) {
    putNumber(out, text.size(), 4);
    out.insert(out.end(), text.begin(), text.end());
}

std::uint32_t checksum(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
}

// Reads the fields in order; any read past the end fails the whole.
class Fields {
public:
    explicit Fields(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool ok() const { return ok_; }
    std::size_t at() const { return at_; }

    std::uint64_t number(int size) {
        if (!take(static_cast<std::size_t>(size)))
            return 0;
        std::uint64_t value = 0;
        // take has already moved at_ past the number, so its bytes are found by counting back from
        // there.
        for (int i = 0; i < size; ++i)
            value = (value << 8) | bytes_[at_ - static_cast<std::size_t>(size) + i];
        return value;
    }
    std::string text() {
        const std::size_t size = number(4);
        // A length over the limit returns empty text without setting the failure flag; at_ then
        // stands just after the length.
        if (size > MaxText || !take(size))
            return {};
        return {reinterpret_cast<const char*>(bytes_.data() + at_ - size), size};
    }
    std::span<const std::uint8_t> bytes(std::size_t size) {
        if (!take(size))
            return {};
        return bytes_.subspan(at_ - size, size);
    }

private:
    bool take(std::size_t size) {
        // Subtracting avoids the overflow that at_ + size could give with a huge size; at_ never
        // passes the end. Once a read has failed, later ones fail too, even if they would fit.
        if (!ok_ || bytes_.size() - at_ < size) {
            ok_ = false;
            return false;
        }
        at_ += size;
        return true;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

} // namespace

std::optional<FileIdentity> identityOf(const std::string& path) {
    // stat follows a symbolic link, so the identity is that of the file it leads to.
    struct stat status {};
    if (path.empty() || ::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return FileIdentity{
        static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
        static_cast<std::uint64_t>(status.st_size),
        static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

std::vector<std::uint8_t> encodeRecoveryCopy(const RecoveryCopy& copy) {
    std::vector<std::uint8_t> out(Magic, Magic + MagicSize);
    putText(out, copy.documentPath);
    putText(out, copy.documentName);
    putNumber(out, copy.file.device, 8);
    putNumber(out, copy.file.inode, 8);
    putNumber(out, copy.file.size, 8);
    putNumber(out, static_cast<std::uint64_t>(copy.file.changedNs), 8);
    putNumber(out, static_cast<std::uint64_t>(copy.editedAt), 8);
    out.push_back(copy.colours.background);
    out.push_back(copy.colours.multicolour1);
    out.push_back(copy.colours.multicolour2);
    out.insert(out.end(), copy.bank.bytes.begin(), copy.bank.bytes.end());
    // The checksum is worked out before putNumber adds its first byte, so it covers everything but
    // itself.
    putNumber(out, checksum(out), 4);
    return out;
}

std::optional<RecoveryCopy> decodeRecoveryCopy(std::span<const std::uint8_t> bytes) {
    // The size test protects both the comparison and the subtraction of the four checksum bytes
    // below.
    if (bytes.size() < MagicSize + 4 || std::memcmp(bytes.data(), Magic, MagicSize) != 0)
        return std::nullopt;
    const std::span<const std::uint8_t> body = bytes.first(bytes.size() - 4);
    Fields sum(bytes.subspan(body.size()));
    if (sum.number(4) != checksum(body))
        return std::nullopt;
    Fields fields(body.subspan(MagicSize));
    RecoveryCopy copy;
    copy.documentPath = fields.text();
    copy.documentName = fields.text();
    copy.file.device = fields.number(8);
    copy.file.inode = fields.number(8);
    copy.file.size = fields.number(8);
    copy.file.changedNs = static_cast<std::int64_t>(fields.number(8));
    copy.editedAt = static_cast<std::int64_t>(fields.number(8));
    const std::span<const std::uint8_t> colours = fields.bytes(3);
    const std::span<const std::uint8_t> bank = fields.bytes(BankSize);
    // This must come before the colours are indexed, since a failed read gives an empty span.
    // Comparing the position also refuses bytes left over after the bank.
    if (!fields.ok() || fields.at() != body.size() - MagicSize)
        return std::nullopt;
    copy.colours = {colours[0], colours[1], colours[2]};
    std::copy(bank.begin(), bank.end(), copy.bank.bytes.begin());
    // A matching checksum says nothing about range, so colour numbers above 15 are refused here.
    if (copy.colours.background > 15 || copy.colours.multicolour1 > 15 ||
        copy.colours.multicolour2 > 15)
        return std::nullopt;
    return copy;
}

} // namespace vellumite
