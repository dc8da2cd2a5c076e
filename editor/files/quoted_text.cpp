/*
 * Lets appendEscaped take the text a step at a time; the limit counts steps, not bytes written,
 * and the dots appear only when input remains.
 */
#include "files/quoted_text.h"

#include "common/escaped_text.h"

namespace vellumite {

std::string quotedText(std::string_view text, std::size_t limit) {
    std::string quoted = "\"";
    std::size_t shown = 0;
    std::size_t i = 0;
    while (i < text.size() && shown < limit) {
        i += appendEscaped(text, i, quoted);
        ++shown;
    }
    if (i < text.size())
        quoted += "...";
    return quoted + "\"";
}

} // namespace vellumite
