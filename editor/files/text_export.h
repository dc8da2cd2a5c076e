// The text form of one sprite: its 63 pixel bytes as decimal numbers joined by single commas, with
// no spaces and no line end.
#pragma once

#include "files/file_result.h"
#include "model/sprite_record.h"

#include <string>

namespace vellumite {

std::string spriteTextLine(ConstRecordView record);

// Creates or replaces the scratch file at path with spriteTextLine(record); a link or anything
// else but a folder at that name is replaced, never followed.
FileResult writeSpriteText(const std::string& path, ConstRecordView record);

} // namespace vellumite
