// What the view shows, to share: the block as one PNG and its animation as a GIF, at the view's
// zoom and pixel aspect (the zoom Fit chose included) and in the palette shown, never with the
// onion skin. The files layer draws and writes both, as sprconv does. The animation is what Play
// plays: the frames of the play strip, at its rate, there and back with ping-pong.
#pragma once

#include "files/block_frames.h"
#include "files/sprite_set.h"
#include "model/block_playback.h"
#include "model/editor_model.h"

#include <QWidget>

#include <functional>

namespace vellumite::ui {

class VicViewExport : public QWidget {
    Q_OBJECT
public:
    // What the view shows and plays now: the block, the frames and their rate.
    struct Shown {
        vellumite::BlockSettings block;
        vellumite::FramePlay play;
        vellumite::FrameRate rate = vellumite::FrameRate::Hz25;
    };
    VicViewExport(QWidget* parent, const vellumite::EditorModel& model,
                  std::function<Shown()> shown);

    // Asks for a file and writes it; a failure is shown in a box with its reason.
    void exportPicture();
    void exportAnimation();

private:
    // The sprites from first on: frames are counted from there.
    vellumite::SpriteSet spritesFrom(int first) const;
    void reportFailure(const QString& path, const vellumite::FileResult& result);

    const vellumite::EditorModel& model_;
    std::function<Shown()> shown_;
};

} // namespace vellumite::ui
