/*
 * play() starts a repeating timer, each tick moves the model on by one frame, and stop() ends it.
 * The position is the model's current sprite, not a copy, so a sprite chosen during play is where
 * the next tick counts from.
 */
#include "vic_view/vic_view_player.h"

#include "platform/timer_waker.h"

namespace vellumite::ui {

VicViewPlayer::VicViewPlayer(QObject* parent, vellumite::EditorModel& model,
                             std::function<vellumite::BlockSettings()> settings)
    : QObject(parent), model_(model), settings_(std::move(settings)) {
    setObjectName("player");
    timer_ = new QTimer(this);
    timer_->setObjectName("playTimer");
    timer_->setTimerType(Qt::PreciseTimer); // 20 ms frames need better than the coarse 5 %
    waker_ = new TimerWaker(timer_);
    connect(timer_, &QTimer::timeout, this, &VicViewPlayer::tick);
}

void VicViewPlayer::play(const vellumite::FramePlay& play, vellumite::FrameRate rate) {
    play_ = play;
    backwards_ = false;
    // Hundredths of a second to milliseconds: 4 give 40. Starting a running timer restarts it.
    timer_->start(10 * vellumite::hundredthsOf(rate));
    waker_->follow();
    // Shown at once: from outside the play's frames, the first one.
    const vellumite::BlockSettings settings = settings_();
    const int at = model_.currentSprite();
    const int last = vellumite::lastFrameStart(settings, play_);
    // With first 8 and stride 4, sprite 12 stays but 13 goes back to 8.
    const bool onFrame = at >= play_.first && at <= last &&
                         (at - play_.first) % vellumite::frameStride(settings) == 0;
    if (!onFrame)
        model_.showSprite(play_.first);
}

// When nothing plays, stopped() is not emitted.
void VicViewPlayer::stop() {
    if (!timer_->isActive())
        return;
    timer_->stop();
    waker_->follow();
    emit stopped();
}

void VicViewPlayer::tick() {
    const vellumite::FrameTick next =
        vellumite::nextFrame(settings_(), play_, model_.currentSprite(), backwards_);
    backwards_ = next.backwards;
    emit frameDue(next.start);
    model_.showSprite(next.start);
}

} // namespace vellumite::ui
