// The formats sprites travel in: the editor's own sprite file, C64 program files, PNG sheets and
// source code for six languages; named as on the command line and recognised by extension.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vellumite {

enum class SpriteFormat { Spr, Prg, Png, Acme, KickAss, Ca65, Tass64, C, Basic };

// "spr", "prg", "png", "acme", "kickass", "ca65", "64tass", "c", "basic".
std::optional<SpriteFormat> formatNamed(std::string_view name);
const char* formatName(SpriteFormat format);

// By the extension, in either case: .spr .prg .png, .asm (ACME), .s (ca65), .c and .h (C),
// .bas (BASIC). KickAssembler and 64tass sources share .asm with ACME, so they are asked for by
// name.
std::optional<SpriteFormat> formatOfPath(std::string_view path);

bool isSourceFormat(SpriteFormat format);

} // namespace vellumite
