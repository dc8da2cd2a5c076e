// The eight picture transforms of one record. They rewrite the 63 pixel bytes in place and never
// touch the attribute byte. In multicolour mode a pixel is a bit pair and moves as a unit.
#pragma once

#include "model/sprite_record.h"

#include <array>

namespace vellumite {

std::uint8_t mirror8(std::uint8_t byte);     // bit i goes to bit 7 - i
std::uint8_t mirrorPairs(std::uint8_t byte); // the four bit pairs reversed, each kept intact

void nudgeRecordUp(RecordView record);
void nudgeRecordDown(RecordView record);
void nudgeRecordLeft(RecordView record, bool multicolour);
void nudgeRecordRight(RecordView record, bool multicolour);
void flipRecordTopToBottom(RecordView record);
void flipRecordLeftToRight(RecordView record, bool multicolour);
void symmetrizeRecordTopToBottom(RecordView record);
void symmetrizeRecordLeftToRight(RecordView record, bool multicolour);

enum class Transform {
    NudgeUp,
    NudgeDown,
    NudgeLeft,
    NudgeRight,
    FlipTopToBottom,
    FlipLeftToRight,
    SymmetrizeTopToBottom,
    SymmetrizeLeftToRight,
};
// All eight, in the order of the image buttons and the Edit menu items.
inline constexpr std::array<Transform, 8> AllTransforms = {
    Transform::NudgeUp,
    Transform::NudgeDown,
    Transform::NudgeLeft,
    Transform::NudgeRight,
    Transform::FlipTopToBottom,
    Transform::FlipLeftToRight,
    Transform::SymmetrizeTopToBottom,
    Transform::SymmetrizeLeftToRight,
};
void applyTransform(Transform transform, RecordView record, bool multicolour);

} // namespace vellumite
