// What the view shows, to share: the block as one PNG and its animation as a GIF, at the view's
// zoom and pixel aspect (the zoom Fit chose included) and in the palette shown, never with the
// onion skin. The files layer draws and writes both, as sprconv does. The animation runs from
// the block shown through the last frame after it that is not blank, at 25 frames a second.
#pragma once

#include "files/block_frames.h"
#include "files/sprite_set.h"
#include "model/editor_model.h"

#include <QWidget>

#include <functional>

namespace vellumite::ui {

class VicViewExport : public QWidget {
    Q_OBJECT
public:
    // settings: the block as the view shows it now.
    VicViewExport(QWidget* parent, const vellumite::EditorModel& model,
                  std::function<vellumite::BlockSettings()> settings);

    // Asks for a file and writes it; a failure is shown in a box with its reason.
    void exportPicture();
    void exportAnimation();

private:
    // The sprites from the current one on: frames are counted from there.
    vellumite::SpriteSet spritesShown() const;
    vellumite::BlockAnimation animationShown(const vellumite::SpriteSet& sprites) const;
    void reportFailure(const QString& path, const vellumite::FileResult& result);

    const vellumite::EditorModel& model_;
    std::function<vellumite::BlockSettings()> settings_;
};

} // namespace vellumite::ui
