// The VIC-II view's one line of text under the picture: a note, or the read-out of the pixel
// under the pointer. It has a size that never changes, so a new text repaints only the line,
// never the window's layout; the read-out is drawn from laid-out pieces (its words and the
// numbers 0-255) kept once made, so a move lays out no text. A new read-out is painted at most
// once per display frame: the pointer moves far more often than a screen can show text change.
#pragma once

#include <QStaticText>
#include <QTimer>
#include <QWidget>

#include <array>
#include <optional>

namespace vellumite::ui {

class VicViewStatusLine : public QWidget {
    Q_OBJECT
public:
    explicit VicViewStatusLine(QWidget* parent);
    QString text() const;
    void setText(const QString& text);
    void clear() { setText({}); }
    void showReadOut(int sprite, int column, int row, int colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QStaticText& number(int n);
    void changed();

    QString note_;
    std::optional<std::array<int, 4>> readOut_; // sprite, column, row, colour
    QTimer frame_;
    std::array<QStaticText, 4> words_;
    std::array<std::optional<QStaticText>, 256> numbers_;
};

} // namespace vellumite::ui
