// The number of the sprite shown, under the small picture: "000 " to "255 " in the bold window
// font. Its 256 texts are printed from the coverage the build took of this same label
// (printed_pictures), so the window needs no bold font to show them; any other text, a disabled
// label, a colour that is not plain, scaled screens or a painter that scales paints it as a label
// does.
#pragma once

#include "platform/kept_label.h"

namespace vellumite::ui {

inline constexpr QSize SpriteNumberLabelSize(22, 13);

// The label's text for a sprite, and the font and size it is shown in; the build's printer takes
// its texts and dresses its label the same way.
QString spriteNumberText(int number);
void dressSpriteNumberLabel(QLabel& label);

class SpriteNumberLabel : public KeptLabel {
public:
    explicit SpriteNumberLabel(QWidget* parent = nullptr);

    // Whether the text shown now comes from the printed coverage (for the tests).
    bool printsText() const;

protected:
    void paintText(QPaintEvent* event) override;

private:
    int printedNumber() const; // 0-255, or -1 when the text or the label is not as printed
};

} // namespace vellumite::ui
