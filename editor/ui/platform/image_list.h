// A list of same-sized pictures drawn onto image buttons.
#pragma once

#include "image_button.h"

#include <QColor>
#include <QPixmap>
#include <QVector>

#include <functional>

namespace vellumite::ui {

class ImageList {
public:
    // Draws picture index; called once for each, when the picture is first asked for.
    using Painter = std::function<QPixmap(int index)>;

    ImageList() = default;
    ImageList(QSize size, QColor background, QVector<QPixmap> images)
        : size_(size), background_(background), images_(std::move(images)) {}
    // Pictures drawn on first use: a pressed face is not needed until the button is pressed.
    ImageList(QSize size, QColor background, int count, Painter painter)
        : size_(size), background_(background), images_(count), painter_(std::move(painter)) {}

    int count() const { return static_cast<int>(images_.size()); }
    QSize size() const { return size_; }
    QColor background() const { return background_; }
    const QPixmap& image(int index) const {
        QPixmap& image = images_[index];
        if (image.isNull() && painter_)
            image = painter_(index);
        return image;
    }

    // Draws picture index at (0, 0) of the button; it is painted with the event's other changes.
    void draw(int index, ImageButton* button) const { button->setFace(image(index)); }

private:
    QSize size_;
    QColor background_;
    mutable QVector<QPixmap> images_;
    Painter painter_;
};

} // namespace vellumite::ui
