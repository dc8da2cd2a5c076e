// The animator: a modal tool window that steps the main window's current sprite through a range
// at 50, 25 or 12.5 steps a second, looping or ping-pong, and puts the sprite back when it closes.
#pragma once

#include "animation_target.h"
#include "platform/image_list.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QRadioButton;
class QTimer;

namespace vellumite::ui {

class ImageButton;
class NumberEdit;
class TimerWaker;
class UpDown;

class AnimatorDialog : public QDialog {
    Q_OBJECT
public:
    explicit AnimatorDialog(AnimationTarget& target, QWidget* parent = nullptr);

    // --- the state of the animation ---
    int animSavedSprite() const { return animSavedSprite_; }
    int animStart() const { return animStart_; }
    int animEnd() const { return animEnd_; } // inclusive
    // May lie one outside the range between a step and its correction.
    int animFrame() const { return animFrame_; }
    bool animBackwards() const { return animBackwards_; }
    bool timerRunning() const;
    int timerInterval() const; // ms between steps
    // Keeps the step timer's ticks on time on an event loop that sleeps in whole milliseconds.
    const TimerWaker* timerWaker() const { return timerWaker_; }
    // 0 Stop released, 1 Play released, 2 Stop pressed, 3 Play pressed.
    const ImageList& buttonFaces() const { return buttonFaces_; }

    // --- what the buttons and the timer answer (a benchmark drives them without input) ---
    void playPressed();
    void stopPressed();
    void timerTicked();

    // Every way of ending the modal display (close box, system menu, Escape) comes through here,
    // so the saved sprite is always put back.
    void done(int result) override;

private:
    void buildWindow();
    void stopReleased();
    void speedChosen(int intervalMs);
    void closing();

    AnimationTarget& target_;
    ImageList buttonFaces_;

    NumberEdit* firstSpriteEdit_ = nullptr;      // Edit1
    UpDown* firstSpriteArrows_ = nullptr;        // UpDown1
    NumberEdit* lastSpriteEdit_ = nullptr;       // Edit2, inclusive
    UpDown* lastSpriteArrows_ = nullptr;         // UpDown2
    ImageButton* playButton_ = nullptr;          // Btn_Play
    ImageButton* stopButton_ = nullptr;          // Btn_Stop
    QGroupBox* speedGroup_ = nullptr;            // GroupBox1 "Speed"
    QRadioButton* fiftyHzButton_ = nullptr;      // RadioButton1 "50 Hz"
    QRadioButton* twentyFiveHzButton_ = nullptr; // RadioButton2 "25 Hz"
    QRadioButton* twelveHalfHzButton_ = nullptr; // RadioButton3 "12.5 Hz"
    QCheckBox* pingPongCheck_ = nullptr;         // CheckBox1 "Ping-Pong"
    QTimer* stepTimer_ = nullptr;                // Timer1
    TimerWaker* timerWaker_ = nullptr;

    int animSavedSprite_ = 0; // the sprite shown when this window was made
    int animStart_ = 0;
    int animEnd_ = 0;
    int animFrame_ = 0;
    bool animBackwards_ = false;
};

} // namespace vellumite::ui
