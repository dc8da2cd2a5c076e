// A 32-bit picture kept enlarged by a whole factor, every pixel a sharp factor x factor block,
// for a screen whose device pixels are that much finer. It remembers what it last enlarged, so a
// change is enlarged row by row, and only the rows that changed.
#pragma once

#include <QImage>

namespace vellumite::ui {

class EnlargedPicture {
public:
    // Brings the enlargement in step with picture (32-bit) at factor (2 or more). Returns the
    // rows of picture that changed since the last call (all of them the first time, or after a
    // change of size, factor or forget()); an empty range when none did.
    struct Rows {
        int first = 0;
        int count = 0;
    };
    Rows follow(const QImage& picture, int factor);
    // The next follow() enlarges everything.
    void forget() { source_ = QImage(); }

    bool isInStepWith(const QImage& picture, int factor) const {
        return !source_.isNull() && source_.size() == picture.size() && factor_ == factor;
    }
    const QImage& image() const { return enlarged_; }

private:
    void enlargeRow(int y);

    QImage source_; // the picture as last enlarged
    QImage enlarged_;
    int factor_ = 0;
};

} // namespace vellumite::ui
