// The animator: a modal tool window that steps the main window's current sprite through a range
// at 50, 25 or 12.5 steps a second, looping or ping-pong, and puts the sprite back when it closes.
#pragma once

#include "platform/image_button.h"
#include "platform/image_list.h"
#include "platform/up_down.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QRadioButton;
class QTimer;

namespace vellumite::ui {
class TimerWaker;
}

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    // --- widgets ---
    vellumite::ui::NumberEdit* Edit1 = nullptr; // first sprite of the range
    vellumite::ui::UpDown* UpDown1 = nullptr;
    vellumite::ui::NumberEdit* Edit2 = nullptr; // last sprite of the range, inclusive
    vellumite::ui::UpDown* UpDown2 = nullptr;
    vellumite::ui::ImageButton* Btn_Play = nullptr;
    vellumite::ui::ImageButton* Btn_Stop = nullptr;
    QGroupBox* GroupBox1 = nullptr;       // "Speed"
    QRadioButton* RadioButton1 = nullptr; // "50 Hz"
    QRadioButton* RadioButton2 = nullptr; // "25 Hz"
    QRadioButton* RadioButton3 = nullptr; // "12.5 Hz"
    QCheckBox* CheckBox1 = nullptr;       // "Ping-Pong"
    QTimer* Timer1 = nullptr;
    // Keeps Timer1's ticks on time on an event loop that sleeps in whole milliseconds.
    const vellumite::ui::TimerWaker* timerWaker() const { return timerWaker_; }
    // 0 Stop released, 1 Play released, 2 Stop pressed, 3 Play pressed.
    vellumite::ui::ImageList ImageList1;

    // --- state of the animation ---
    int animSavedSprite = 0; // the main window's current sprite when this window was made
    int animStart = 0;
    int animEnd = 0;   // inclusive
    int animFrame = 0; // may lie one outside the range between a step and its correction
    bool animBackwards = false;

    // --- handlers ---
    void FormCreate();
    void Btn_PlayMouseDown();
    void Btn_StopMouseDown();
    void Btn_StopMouseUp();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void Timer1Timer();
    void FormClose();

    // Every way of ending the modal display (close box, system menu, Escape) comes through here,
    // so the saved sprite is always put back.
    void done(int result) override;

private:
    void buildWindow();

    vellumite::ui::TimerWaker* timerWaker_ = nullptr;
};

// The animator while it is open; null otherwise.
extern TForm2* Form2;
