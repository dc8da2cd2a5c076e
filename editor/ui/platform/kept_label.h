// A label that keeps what it shows, background and all, once per text and shows the kept picture
// after that. The sprite number changes on every animator tick, and laying its text out again on
// every paint, with the page beneath painted under it, is a large part of such a tick. The kept
// picture is taken by having the window paint the label's place, the page beneath and the label
// as Qt paints them, so it is the same picture pixel for pixel; the pictures are dropped whenever
// anything they depend on changes, and the label then paints as any label does.
//
// Only for a label whose background beneath does not change on its own (nothing moves under it).
// Its text must be set through showText(), which takes the picture outside any paint.
#pragma once

#include <QHash>
#include <QLabel>
#include <QPixmap>

namespace vellumite::ui {

class KeptLabel : public QLabel {
public:
    explicit KeptLabel(const QString& text, QWidget* parent = nullptr);

    // Sets the text and, when the label is on screen, makes sure its picture is kept.
    void showText(const QString& text);

    // Whether the next paint shows a kept picture; how many pictures were taken.
    bool showsKeptPicture() const;
    long picturesTaken() const { return taken_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // Paints the label itself, as QLabel does unless a subclass knows a quicker way to the same
    // pixels; the kept pictures are taken through it too.
    virtual void paintText(QPaintEvent* event) { QLabel::paintEvent(event); }
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void forget();
    bool samePlace() const;

    QHash<QString, QPixmap> pictures_;
    bool taking_ = false;
    long taken_ = 0;
    // What the pictures were taken under: the window's state, its palette and the label's place.
    bool activeWindow_ = false;
    qint64 windowPalette_ = 0;
    QPoint placeInWindow_;
};

} // namespace vellumite::ui
