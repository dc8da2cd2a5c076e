/*
 * Plays a range of sprites by telling the target window, on each timer tick, which sprite to show.
 * Play reads the range from the two number fields and starts the timer, a tick moves the frame on
 * and turns or wraps it at the ends, and Stop halts the timer. Changes to the timer made after
 * building are followed by a call to the waker, so that it can keep up. The sprite shown when the
 * dialog was built is put back when it finishes.
 */
#include "animator_dialog.h"

#include "animator_faces.h"
#include "platform/image_button.h"
#include "platform/timer_waker.h"
#include "platform/up_down.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTimer>

#include <array>
#include <utility>

namespace vellumite::ui {

namespace {

// Periods in milliseconds, 1000 divided by the rate: 1000 / 50 = 20, 1000 / 25 = 40 and 1000 /
// 12.5 = 80.
constexpr int FiftyHzMs = 20;
constexpr int TwentyFiveHzMs = 40;
constexpr int TwelveHalfHzMs = 80;

// The group box is the parent, so the geometry is relative to it and the speeds exclude each
// other.
QRadioButton* speedButton(QGroupBox* group, const QString& name, QRect geometry,
                          const QString& caption) {
    auto* button = new QRadioButton(caption, group);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

} // namespace

AnimatorDialog::AnimatorDialog(AnimationTarget& target, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      target_(target), buttonFaces_(animatorButtonFaces()) {
    buildWindow();
    // Taken once, at construction, before playing can change the sprite; closing returns to it.
    animSavedSprite_ = target_.shownSprite();
    // Faces 0 and 1 are Stop and Play at rest, 2 and 3 the same buttons pressed. The buttons must
    // exist, so this follows buildWindow.
    buttonFaces_.draw(0, stopButton_);
    buttonFaces_.draw(1, playButton_);
}

void AnimatorDialog::buildWindow() {
    setObjectName("Form2");
    setWindowTitle("Animator");
    if (parentWidget())
        setWindowIcon(parentWidget()->windowIcon());
    setFixedSize(129, 151);

    // The text given to each field and the start position of its arrows are the same number, 0
    // here and 10 below, so that they agree from the start.
    firstSpriteEdit_ = new NumberEdit(this, "Edit1", QRect(5, 5, 31, 21), "0");
    firstSpriteArrows_ =
        new UpDown(this, "UpDown1", QRect(36, 5, 15, 21), firstSpriteEdit_, 0, 255, 0);
    lastSpriteEdit_ = new NumberEdit(this, "Edit2", QRect(5, 30, 31, 21), "10");
    lastSpriteArrows_ =
        new UpDown(this, "UpDown2", QRect(36, 30, 15, 21), lastSpriteEdit_, 0, 255, 10);

    playButton_ = new ImageButton(this, "Btn_Play", QSize(23, 23));
    playButton_->move(60, 5);
    stopButton_ = new ImageButton(this, "Btn_Stop", QSize(23, 23));
    stopButton_->move(60, 32);

    speedGroup_ = new QGroupBox("Speed", this);
    speedGroup_->setObjectName("GroupBox1");
    speedGroup_->setGeometry(5, 55, 116, 71);
    fiftyHzButton_ = speedButton(speedGroup_, "RadioButton1", QRect(5, 15, 61, 17), "50 Hz");
    twentyFiveHzButton_ = speedButton(speedGroup_, "RadioButton2", QRect(5, 32, 51, 17), "25 Hz");
    twelveHalfHzButton_ = speedButton(speedGroup_, "RadioButton3", QRect(5, 49, 61, 17), "12.5 Hz");
    // Chosen before the buttons are connected, so speedChosen does not run; the timer's matching
    // interval is set by hand below.
    twentyFiveHzButton_->setChecked(true);

    pingPongCheck_ = new QCheckBox("Ping-Pong", this);
    pingPongCheck_->setObjectName("CheckBox1");
    pingPongCheck_->setGeometry(5, 130, 76, 17);

    stepTimer_ = new QTimer(this);
    stepTimer_->setObjectName("Timer1");
    stepTimer_->setTimerType(Qt::PreciseTimer); // 20 ms steps need better than the coarse 5 %
    stepTimer_->setInterval(TwentyFiveHzMs);
    timerWaker_ = new TimerWaker(stepTimer_);

    // The arrows take no focus; the fields, the box and the speed group do.
    setTabOrder(firstSpriteEdit_, lastSpriteEdit_);
    setTabOrder(lastSpriteEdit_, pingPongCheck_);
    setTabOrder(pingPongCheck_, fiftyHzButton_);

    connect(playButton_, &ImageButton::pressed, this, [this] { playPressed(); });
    connect(stopButton_, &ImageButton::pressed, this, [this] { stopPressed(); });
    connect(stopButton_, &ImageButton::released, this, [this] { stopReleased(); });
    // toggled fires for a choice made by code too, as a click handler would.
    const std::array<std::pair<QRadioButton*, int>, 3> speeds = {{
        {fiftyHzButton_, FiftyHzMs},
        {twentyFiveHzButton_, TwentyFiveHzMs},
        {twelveHalfHzButton_, TwelveHalfHzMs},
    }};
    // The interval is copied into each handler, which outlives the local array.
    for (const auto& [button, intervalMs] : speeds)
        connect(button, &QRadioButton::toggled, this, [this, intervalMs = intervalMs](bool on) {
            // A change of speed toggles two buttons, one off and one on; only the one going on
            // sets the interval.
            if (on)
                speedChosen(intervalMs);
        });
    connect(stepTimer_, &QTimer::timeout, this, [this] { timerTicked(); });
}

bool AnimatorDialog::timerRunning() const {
    return stepTimer_->isActive();
}

int AnimatorDialog::timerInterval() const {
    return stepTimer_->interval();
}

// The range is read when Play is pressed, so later edits to the fields take effect at the next
// press. Pressing it during play goes back to the first sprite of the range.
void AnimatorDialog::playPressed() {
    buttonFaces_.draw(3, playButton_);
    target_.showEditorPage();
    animStart_ = firstSpriteArrows_->position();
    animEnd_ = lastSpriteArrows_->position();
    if (animEnd_ >= animStart_) {
        animFrame_ = animStart_;
        animBackwards_ = false;
        // Enabling a running timer leaves its period alone.
        if (!stepTimer_->isActive()) {
            stepTimer_->start();
            timerWaker_->follow();
        }
    }
}

// The sprite on show stays where the animation halted. Play's face goes back to rest here, since
// it stays pressed while playing.
void AnimatorDialog::stopPressed() {
    buttonFaces_.draw(2, stopButton_);
    buttonFaces_.draw(1, playButton_);
    stepTimer_->stop();
    timerWaker_->follow();
}

void AnimatorDialog::stopReleased() {
    buttonFaces_.draw(0, stopButton_);
}

// setInterval restarts a running timer with the new period, so a new speed applies at once.
void AnimatorDialog::speedChosen(int intervalMs) {
    stepTimer_->setInterval(intervalMs);
    timerWaker_->follow();
}

// Moves first and shows afterwards. With the range 0 to 10, looping shows 1, 2 and so on to 10,
// then 0 and 1 again; ping-pong shows 10 twice, goes down to 0, shows that twice and climbs again.
// A range of one sprite keeps showing it in both modes.
void AnimatorDialog::timerTicked() {
    animFrame_ += animBackwards_ ? -1 : 1;
    if (pingPongCheck_->isChecked()) {
        // Turning round steps back by one, so each end is shown on two ticks in a row.
        if (animFrame_ > animEnd_) {
            animFrame_ -= 1;
            animBackwards_ = true;
        }
        if (animFrame_ < animStart_) {
            animFrame_ += 1;
            animBackwards_ = false;
        }
    } else {
        // Looping keeps the direction and wraps at either end.
        if (animFrame_ > animEnd_)
            animFrame_ = animStart_;
        // Reached when Ping-Pong is unticked while playing backwards: the frame then runs down and
        // wraps from the first sprite to the last.
        if (animFrame_ < animStart_)
            animFrame_ = animEnd_;
    }
    target_.showSprite(animFrame_);
}

// The timer stops before the saved sprite is shown, so no later tick replaces it.
void AnimatorDialog::closing() {
    stepTimer_->stop();
    timerWaker_->follow();
    target_.showSprite(animSavedSprite_);
}

// QDialog's accept, reject and closing by the title bar all end up here, so the clean-up needs no
// other hook. It runs before the base class hides the dialog and reports the result.
void AnimatorDialog::done(int result) {
    closing();
    QDialog::done(result);
}

} // namespace vellumite::ui
