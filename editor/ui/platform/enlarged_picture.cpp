/*
 * Keeps a sharp enlargement up to date by comparing each new picture with a copy of the last one.
 * follow() redoes everything when size, format or factor differs; otherwise it copies the changed
 * rows into source_ and enlarges those. enlargeRow() reads source_, so a row must be copied there
 * first.
 */
#include "enlarged_picture.h"

#include <cstdint>
#include <cstring>

namespace vellumite::ui {

void EnlargedPicture::enlargeRow(int y) {
    const int width = source_.width();
    const auto* in = reinterpret_cast<const QRgb*>(source_.constScanLine(y));
    uchar* first = enlarged_.scanLine(y * factor_);
    if (factor_ == 2) {
        // The common 2x screen: each pixel written as one pair.
        auto* out = reinterpret_cast<std::uint64_t*>(first);
        // The multiplication puts the pixel into both halves of the 64-bit value: 0xFF102030
        // becomes 0xFF102030FF102030.
        for (int x = 0; x < width; ++x)
            out[x] = static_cast<std::uint64_t>(in[x]) * 0x100000001ULL;
    } else {
        auto* out = reinterpret_cast<QRgb*>(first);
        for (int x = 0; x < width; ++x)
            for (int k = 0; k < factor_; ++k)
                *out++ = in[x];
    }
    const auto rowBytes = static_cast<std::size_t>(width) * factor_ * sizeof(QRgb);
    // The first enlarged row is finished by now, so the other factor_ - 1 rows are plain copies of
    // it.
    for (int k = 1; k < factor_; ++k)
        std::memcpy(enlarged_.scanLine(y * factor_ + k), first, rowBytes);
}

EnlargedPicture::Rows EnlargedPicture::follow(const QImage& picture, int factor) {
    const int height = picture.height();
    if (!isInStepWith(picture, factor) || source_.format() != picture.format()) {
        source_ = picture.copy();
        factor_ = factor;
        enlarged_ = QImage(picture.size() * factor, picture.format());
        for (int y = 0; y < height; ++y)
            enlargeRow(y);
        return {0, height};
    }
    const auto rowBytes = static_cast<std::size_t>(picture.width()) * sizeof(QRgb);
    int first = -1, last = -1;
    for (int y = 0; y < height; ++y) {
        const uchar* now = picture.constScanLine(y);
        if (std::memcmp(now, source_.constScanLine(y), rowBytes) == 0)
            continue;
        std::memcpy(source_.scanLine(y), now, rowBytes);
        enlargeRow(y);
        if (first < 0)
            first = y;
        last = y;
    }
    // One range covers the first to the last changed row, with unchanged rows between: changes in
    // rows 3 and 7 give {3, 5}.
    return first < 0 ? Rows{} : Rows{first, last - first + 1};
}

} // namespace vellumite::ui
