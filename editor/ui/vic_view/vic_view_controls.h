// The VIC-II view's controls above the canvas: the block's settings, the tool strip (made from
// the tool rows), the block moves, the view's own pens with the block's colours, the colours to
// pick from and the view's commands. Its boxes are its
// own; the window reads and sets them through what they mean, and tests find them by object name.
#pragma once

#include "files/block_frames.h"
#include "model/block_edit.h"
#include "model/block_playback.h"

#include <QWidget>

#include <array>
#include <cstddef>
#include <optional>

class QButtonGroup;
class QComboBox;
class QCheckBox;
class QHBoxLayout;
class QSpinBox;
class QToolButton;

namespace vellumite::ui {

// What the settings boxes say. zoom is the chosen one; fitZoom: "Fit" instead.
struct VicViewSetup {
    vellumite::BlockSettings settings;
    bool fitZoom = false;
    bool onionSkin = false;
    bool onionNext = false; // the onion skin shows the next frame too
    bool pixelGrid = false;
    friend bool operator==(const VicViewSetup&, const VicViewSetup&) = default;
};

// What the pen strip shows: each pen's colour (transparent, multicolour 1 and 2, the block's
// sprite colour, the upper sprites' colour), none where the block's sprites disagree; and the
// block's mode, none where they disagree.
struct VicViewPenColours {
    std::array<std::optional<int>, 5> colours;
    std::optional<bool> multicolour;
    friend bool operator==(const VicViewPenColours&, const VicViewPenColours&) = default;
};

class VicViewControls : public QWidget {
    Q_OBJECT
public:
    explicit VicViewControls(QWidget* parent);

    VicViewSetup choices() const;
    // The boxes take these without reporting a change.
    void showChoices(const VicViewSetup& choices);

    std::size_t tool() const; // the row of drawingTools() chosen
    void chooseTool(std::size_t tool);
    // The pen chosen in the view's strip.
    vellumite::OverlayPen pen() const;
    void choosePen(vellumite::OverlayPen pen);
    void showMovesOffered(vellumite::BlockMoves offered);
    void showPenColours(const VicViewPenColours& shown);
    // Every swatch drawn again in the display palette; the pens' at their next showPenColours.
    void showPalette();

    // The play strip: the first and last frame (the sprites they start at), ping-pong, the
    // rate; while playing only Stop is offered. Shown without reporting a change.
    vellumite::FramePlay framePlay() const;
    vellumite::FrameRate frameRate() const;
    void showFramePlay(const vellumite::FramePlay& play, vellumite::FrameRate rate);
    void showPlaying(bool playing);

    // A button of the view's own commands, at the end of the strips; the caller connects it.
    QToolButton* addCommand(const char* name, const QString& caption, const QString& tip);

signals:
    void choicesChanged();
    void toolChosen(std::size_t tool);
    void movePressed(vellumite::BlockMove move);
    void colourPicked(int colour);
    void playPressed();
    void playStripChanged(); // a frame, the rate or ping-pong chosen
    void stopPressed();
    void multicolourChosen(bool multicolour);

private:
    QLayout* buildSettings();
    QLayout* buildToolStrip();
    QLayout* buildMoveStrip();
    QWidget* buildPens();
    QLayout* buildColours();
    QLayout* buildPlayStrip();

    QSpinBox* acrossBox_ = nullptr; // sprites side by side, 1-4
    QSpinBox* downBox_ = nullptr;   // rows of sprites, 1-4
    QSpinBox* zoomBox_ = nullptr;   // "Fit" (0), then 1-32
    QCheckBox* overlayBox_ = nullptr;
    QCheckBox* expandXBox_ = nullptr;
    QCheckBox* expandYBox_ = nullptr;
    QCheckBox* palAspectBox_ = nullptr;
    QCheckBox* onionSkinBox_ = nullptr;
    QCheckBox* onionNextBox_ = nullptr;
    QCheckBox* pixelGridBox_ = nullptr;
    int chosenZoom_ = 2; // the zoom chosen while "Fit" is not
    QButtonGroup* tools_ = nullptr;
    std::array<QToolButton*, 6> moveButtons_{};
    vellumite::BlockMoves offered_ = vellumite::BlockMoves::Offered;
    bool movesShown_ = false;
    QButtonGroup* penGroup_ = nullptr;
    std::array<QToolButton*, 5> penButtons_{};
    std::optional<VicViewPenColours> penColours_; // as last shown
    std::array<QToolButton*, 16> colourButtons_{};
    QCheckBox* multicolourBox_ = nullptr;
    QHBoxLayout* commands_ = nullptr;
    QSpinBox* firstFrameBox_ = nullptr;
    QSpinBox* lastFrameBox_ = nullptr;
    QComboBox* frameRateBox_ = nullptr; // 50, 25, 12.5 Hz
    QCheckBox* pingPongBox_ = nullptr;
    QToolButton* playButton_ = nullptr;
    QToolButton* stopButton_ = nullptr;
};

} // namespace vellumite::ui
