// What one model operation changed. The window turns a report into the redraws of the views that
// show it, each view at most once per command; other views subscribe to the same reports.
#pragma once

namespace vellumite {

enum class Change : unsigned {
    CurrentPicture = 1u << 0, // pixels of the current sprite, nothing else
    CurrentSprite = 1u << 1,  // which sprite is current, or its record (attribute included)
    Bank = 1u << 2,           // records that the browser shows besides the current one
    Colours = 1u << 3,        // the shared colours or the sprite colour pen
};

class Changes {
public:
    constexpr Changes() = default;
    constexpr Changes(Change change) : bits_(static_cast<unsigned>(change)) {}

    constexpr bool has(Change change) const { return (bits_ & static_cast<unsigned>(change)) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr Changes& operator|=(Changes other) {
        bits_ |= other.bits_;
        return *this;
    }
    friend constexpr Changes operator|(Changes a, Changes b) { return a |= b; }
    friend constexpr bool operator==(Changes, Changes) = default;

private:
    unsigned bits_ = 0;
};

constexpr Changes operator|(Change a, Change b) {
    return Changes(a) | Changes(b);
}

} // namespace vellumite
