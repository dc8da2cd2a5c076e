/*
 * Plays a range of sprites by changing the main window's current sprite on every timer tick. Play
 * reads the range from the two number fields and starts Timer1, the speed buttons change its
 * interval, and each tick steps animFrame, corrects it at the ends and redraws the editor. Stop
 * halts the timer but leaves the sprite reached on show; closing the window restores the one saved
 * at creation. Form1 must exist before this window is made. Each handler that starts, stops or
 * retimes Timer1 then calls follow on the waker.
 */
#include "Animform.h"

#include "Spritemain.h"
#include "animator_faces.h"
#include "platform/timer_waker.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <array>
#include <utility>

using namespace vellumite::ui;

TForm2* Form2 = nullptr;

namespace {

constexpr int FiftyHzMs = 20;
constexpr int TwentyFiveHzMs = 40;
constexpr int TwelveHalfHzMs = 80;

QRadioButton* speedButton(QGroupBox* group, const QString& name, QRect geometry,
                          const QString& caption) {
    auto* button = new QRadioButton(caption, group);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

} // namespace

TForm2::TForm2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      ImageList1(animatorButtonFaces()) {
    // The widgets have to exist before FormCreate draws the button faces on them.
    buildWindow();
    FormCreate();
}

void TForm2::buildWindow() {
    setObjectName("Form2");
    setWindowTitle("Animator");
    if (parentWidget())
        setWindowIcon(parentWidget()->windowIcon());
    setFixedSize(129, 151);

    Edit1 = new NumberEdit(this, "Edit1", QRect(5, 5, 31, 21), "0");
    UpDown1 = new UpDown(this, "UpDown1", QRect(36, 5, 15, 21), Edit1, 0, 255, 0);
    Edit2 = new NumberEdit(this, "Edit2", QRect(5, 30, 31, 21), "10");
    UpDown2 = new UpDown(this, "UpDown2", QRect(36, 30, 15, 21), Edit2, 0, 255, 10);

    Btn_Play = new ImageButton(this, "Btn_Play", QSize(23, 23));
    Btn_Play->move(60, 5);
    Btn_Stop = new ImageButton(this, "Btn_Stop", QSize(23, 23));
    Btn_Stop->move(60, 32);

    GroupBox1 = new QGroupBox("Speed", this);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(5, 55, 116, 71);
    RadioButton1 = speedButton(GroupBox1, "RadioButton1", QRect(5, 15, 61, 17), "50 Hz");
    RadioButton2 = speedButton(GroupBox1, "RadioButton2", QRect(5, 32, 51, 17), "25 Hz");
    RadioButton3 = speedButton(GroupBox1, "RadioButton3", QRect(5, 49, 61, 17), "12.5 Hz");
    // Checked before the toggled signals are connected, so no handler runs while Timer1 is still
    // null. The interval set below therefore has to match this choice.
    RadioButton2->setChecked(true);

    CheckBox1 = new QCheckBox("Ping-Pong", this);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setGeometry(5, 130, 76, 17);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setTimerType(Qt::PreciseTimer); // 20 ms steps need better than the coarse 5 %
    Timer1->setInterval(TwentyFiveHzMs);
    timerWaker_ = new vellumite::ui::TimerWaker(Timer1);

    // The arrows take no focus; the fields, the box and the speed group do.
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, CheckBox1);
    setTabOrder(CheckBox1, RadioButton1);

    // Both buttons act on the press, not on a completed click. Stop also listens for the release,
    // which restores its face.
    connect(Btn_Play, &ImageButton::pressed, this, [this] { Btn_PlayMouseDown(); });
    connect(Btn_Stop, &ImageButton::pressed, this, [this] { Btn_StopMouseDown(); });
    connect(Btn_Stop, &ImageButton::released, this, [this] { Btn_StopMouseUp(); });
    // toggled fires for a choice made by code too, as a click handler would.
    const std::array<std::pair<QRadioButton*, void (TForm2::*)()>, 3> speeds = {{
        {RadioButton1, &TForm2::RadioButton1Click},
        {RadioButton2, &TForm2::RadioButton2Click},
        {RadioButton3, &TForm2::RadioButton3Click},
    }};
    for (const auto& [button, handler] : speeds)
        connect(button, &QRadioButton::toggled, this, [this, handler](bool on) {
            // A change of speed toggles two buttons, the old one off and the new one on; only the
            // latter may set the interval.
            if (on)
                (this->*handler)();
        });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

void TForm2::FormCreate() {
    animSavedSprite = Form1->model.currentSprite;
    ImageList1.draw(0, Btn_Stop);
    ImageList1.draw(1, Btn_Play);
}

void TForm2::Btn_PlayMouseDown() {
    ImageList1.draw(3, Btn_Play);
    // Brings TabSheet1 to the front of the main window's pages.
    Form1->PageControl1->setCurrentWidget(Form1->TabSheet1);
    animStart = UpDown1->position();
    animEnd = UpDown2->position();
    // Equal ends are accepted and hold a single sprite; an end below the start does not start the
    // timer.
    if (animEnd >= animStart) {
        animFrame = animStart;
        animBackwards = false;
        // Enabling a running timer leaves its period alone.
        if (!Timer1->isActive()) {
            Timer1->start();
            timerWaker_->follow();
        }
    }
}

void TForm2::Btn_StopMouseDown() {
    ImageList1.draw(2, Btn_Stop);
    // Play's raised face is restored here, not when the mouse lets go of Play, so that button
    // looks pressed while the animation runs.
    ImageList1.draw(1, Btn_Play);
    Timer1->stop();
    timerWaker_->follow();
}

void TForm2::Btn_StopMouseUp() {
    ImageList1.draw(0, Btn_Stop);
}

// setInterval restarts a running timer with the new period, so a new speed applies at once.
void TForm2::RadioButton1Click() {
    Timer1->setInterval(FiftyHzMs);
    timerWaker_->follow();
}

void TForm2::RadioButton2Click() {
    Timer1->setInterval(TwentyFiveHzMs);
    timerWaker_->follow();
}

void TForm2::RadioButton3Click() {
    Timer1->setInterval(TwelveHalfHzMs);
    timerWaker_->follow();
}

void TForm2::Timer1Timer() {
    animFrame += animBackwards ? -1 : 1;
    // The box is read on every tick, so it can be changed during play. From 3 in the range 3 to 5,
    // ping-pong shows 4, 5, 5, 4, 3, 3, 4.
    if (CheckBox1->isChecked()) {
        // Turning round steps back by one, so each end is shown on two ticks in a row.
        if (animFrame > animEnd) {
            animFrame -= 1;
            animBackwards = true;
        }
        if (animFrame < animStart) {
            animFrame += 1;
            animBackwards = false;
        }
    } else {
        // Looping keeps the direction and wraps at either end.
        if (animFrame > animEnd)
            animFrame = animStart;
        // Reached when Ping-Pong is unticked while playing backwards: the loop then carries on
        // downwards, in the range 3 to 5 from 3 to 5 again.
        if (animFrame < animStart)
            animFrame = animEnd;
    }
    // Playing changes the model's real current sprite, not a separate preview, which is why
    // closing has to put the saved one back.
    Form1->model.currentSprite = animFrame;
    Form1->RefreshEditor();
}

void TForm2::FormClose() {
    // The timer has to stop too, or a later tick would replace the restored sprite.
    Timer1->stop();
    timerWaker_->follow();
    Form1->model.currentSprite = animSavedSprite;
    Form1->RefreshEditor();
}

void TForm2::done(int result) {
    // Runs before the base class ends the dialog, so the sprite is already restored when the modal
    // call returns.
    FormClose();
    QDialog::done(result);
}
