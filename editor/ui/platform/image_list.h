// A list of same-sized pictures drawn onto image buttons.
#pragma once

#include "image_button.h"

#include <QColor>
#include <QPixmap>
#include <QVector>

namespace vellumite::ui {

class ImageList {
public:
    ImageList() = default;
    ImageList(QSize size, QColor background, QVector<QPixmap> images)
        : size_(size), background_(background), images_(std::move(images)) {}

    int count() const { return static_cast<int>(images_.size()); }
    QSize size() const { return size_; }
    QColor background() const { return background_; }
    const QPixmap& image(int index) const { return images_.at(index); }

    // Draws picture index at (0, 0) of the button; it is painted with the event's other changes.
    void draw(int index, ImageButton* button) const { button->setFace(images_.at(index)); }

private:
    QSize size_;
    QColor background_;
    QVector<QPixmap> images_;
};

} // namespace vellumite::ui
