// The VIC-II view's controls above the canvas: the block's settings, the tool strip (made from
// the tool rows), the block moves, the overlay pens and the view's commands. Its boxes are its
// own; the window reads and sets them through what they mean, and tests find them by object name.
#pragma once

#include "model/block_edit.h"

#include <QWidget>

#include <array>
#include <cstddef>

class QButtonGroup;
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
    friend bool operator==(const VicViewSetup&, const VicViewSetup&) = default;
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
    vellumite::OverlayPen overlayPen() const;
    void showMovesOffered(vellumite::BlockMoves offered);
    // Background, multicolour 1 and 2, the lower and the upper sprite's colour.
    void showOverlayPenColours(const std::array<int, 5>& colours);

    // A button of the view's own commands, at the end of the strips; the caller connects it.
    QToolButton* addCommand(const char* name, const QString& caption, const QString& tip);

signals:
    void choicesChanged();
    void toolChosen(std::size_t tool);
    void movePressed(vellumite::BlockMove move);

private:
    QLayout* buildSettings();
    QLayout* buildToolStrip();
    QLayout* buildMoveStrip();
    QWidget* buildOverlayPens();

    QSpinBox* acrossBox_ = nullptr; // sprites side by side, 1-4
    QSpinBox* downBox_ = nullptr;   // rows of sprites, 1-4
    QSpinBox* zoomBox_ = nullptr;   // "Fit" (0), then 1-8
    QCheckBox* overlayBox_ = nullptr;
    QCheckBox* expandXBox_ = nullptr;
    QCheckBox* expandYBox_ = nullptr;
    QCheckBox* palAspectBox_ = nullptr;
    QCheckBox* onionSkinBox_ = nullptr;
    int chosenZoom_ = 2; // the zoom chosen while "Fit" is not
    QButtonGroup* tools_ = nullptr;
    std::array<QToolButton*, 6> moveButtons_{};
    vellumite::BlockMoves offered_ = vellumite::BlockMoves::Offered;
    bool movesShown_ = false;
    QWidget* overlayPens_ = nullptr;
    QButtonGroup* overlayPenGroup_ = nullptr;
    std::array<QToolButton*, 5> overlayPenButtons_{};
    std::array<int, 5> overlayPenColours_{-1, -1, -1, -1, -1};
    QHBoxLayout* commands_ = nullptr;
};

} // namespace vellumite::ui
