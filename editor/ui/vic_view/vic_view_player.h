// Plays the VIC-II view's character: on each tick of the animator's clock (a precise timer of 20,
// 40 or 80 ms with the kernel timer that wakes the event loop on time) the view shows the next
// frame (frameDue) and the main window's current sprite then moves to the frame's first sprite.
#pragma once

#include "files/block_frames.h"
#include "model/block_playback.h"
#include "model/editor_model.h"

#include <QObject>
#include <QTimer>

#include <functional>

namespace vellumite::ui {

class TimerWaker;

class VicViewPlayer : public QObject {
    Q_OBJECT
public:
    // settings: the block as the view shows it now (its stride gives the frames).
    VicViewPlayer(QObject* parent, vellumite::EditorModel& model,
                  std::function<vellumite::BlockSettings()> settings);

    bool playing() const { return timer_->isActive(); }
    // From the frame shown when it is one of the play's, else from the first.
    void play(const vellumite::FramePlay& play, vellumite::FrameRate rate);
    void stop();
    // One tick of the clock (a benchmark drives it without waiting).
    void tick();

signals:
    void stopped();
    // A tick's frame, just before the main window is told to follow it.
    void frameDue(int start);

private:
    vellumite::EditorModel& model_;
    std::function<vellumite::BlockSettings()> settings_;
    vellumite::FramePlay play_;
    bool backwards_ = false;
    QTimer* timer_ = nullptr; // "playTimer"
    TimerWaker* waker_ = nullptr;
};

} // namespace vellumite::ui
