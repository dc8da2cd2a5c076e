// The animator opened from Tools > "Animator...": its buttons pressed like a user would, its
// ticks driven by calling the timer's handler, and what the main window shows after each tick.
#include "Animform.h"
#include "platform/timer_waker.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace vellumite;

namespace {

// Chooses Tools > "Animator..." and hands the window to drive once it is up. A window that drive
// left open is closed, so a failed check cannot hang the run.
void withAnimator(TForm1& window, const std::function<void(TForm2&)>& drive) {
    QObject context; // cancels the callback if no modal loop ever runs
    bool reached = false;
    QTimer::singleShot(0, &context, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* animator = qobject_cast<TForm2*>(modal);
        if (animator && animator == Form2) {
            reached = true;
            drive(*animator);
        }
        if (modal && modal->isVisible()) {
            ADD_FAILURE() << "the animator was left open";
            modal->close();
        }
    });
    window.animator1->trigger();
    EXPECT_TRUE(reached) << "no animator came up";
    EXPECT_EQ(Form2, nullptr);
}

void typeInto(QLineEdit* field, const QString& text) {
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

void pressPlay(TForm2& animator) {
    QTest::mousePress(animator.Btn_Play, Qt::LeftButton);
    QTest::mouseRelease(animator.Btn_Play, Qt::LeftButton);
}

void pressStop(TForm2& animator) {
    QTest::mousePress(animator.Btn_Stop, Qt::LeftButton);
    QTest::mouseRelease(animator.Btn_Stop, Qt::LeftButton);
}

bool shows(const vellumite::ui::ImageButton* button, const TForm2& animator, int picture) {
    return button->face().toImage() == animator.ImageList1.image(picture).toImage();
}

class Animator : public vellumite::ui::testing::WindowTest {
protected:
    // Runs count ticks and returns the sprite the main window shows after each, checking that
    // its number, Upper 128 box and scroll bar follow.
    std::vector<int> tick(TForm2& animator, int count) {
        std::vector<int> shown;
        for (int i = 0; i < count; ++i) {
            animator.Timer1Timer();
            const int sprite = window.model.currentSprite;
            shown.push_back(sprite);
            EXPECT_EQ(window.Label1->text(), QString::asprintf("%03d ", sprite));
            EXPECT_EQ(window.UpperSet->isChecked(), sprite >= 128) << "at sprite " << sprite;
            EXPECT_EQ(window.ScrollBar1->value(), sprite & 127) << "at sprite " << sprite;
        }
        return shown;
    }
};

struct SequenceCase {
    const char* name;
    const char* start; // typed into the upper box; nullptr keeps the default 0
    const char* end;   // typed into the lower box; nullptr keeps the default 10
    bool pingPong;
    QRadioButton* TForm2::*speed; // clicked before Play; nullptr keeps 25 Hz
    int interval;
    std::vector<int> shown;
};

const SequenceCase sequenceCases[] = {
    {"defaults: 0..10 looping",
     nullptr,
     nullptr,
     false,
     nullptr,
     40,
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1, 2}},
    {"0..3 ping-pong", "0", "3", true, nullptr, 40, {1, 2, 3, 3, 2, 1, 0, 0, 1, 2, 3, 3, 2}},
    {"5..5 looping", "5", "5", false, nullptr, 40, {5, 5, 5}},
    {"5..5 ping-pong", "5", "5", true, nullptr, 40, {5, 5, 5, 5}},
    {"250..255 at 50 Hz",
     "250",
     "255",
     false,
     &TForm2::RadioButton1,
     20,
     {251, 252, 253, 254, 255, 250, 251}},
    {"125..130 across the halves at 12.5 Hz",
     "125",
     "130",
     false,
     &TForm2::RadioButton3,
     80,
     {126, 127, 128, 129, 130, 125, 126}},
    {"126..129 ping-pong across the halves",
     "126",
     "129",
     true,
     nullptr,
     40,
     {127, 128, 129, 129, 128, 127, 126, 126, 127}},
};

TEST_F(Animator, PlaysTheRangeInLoopAndPingPongOrder) {
    for (const SequenceCase& c : sequenceCases) {
        SCOPED_TRACE(c.name);
        withAnimator(window, [&](TForm2& animator) {
            if (c.start)
                typeInto(animator.Edit1, c.start);
            if (c.end)
                typeInto(animator.Edit2, c.end);
            if (c.pingPong)
                QTest::mouseClick(animator.CheckBox1, Qt::LeftButton);
            if (c.speed)
                QTest::mouseClick(animator.*c.speed, Qt::LeftButton);
            pressPlay(animator);
            EXPECT_TRUE(animator.Timer1->isActive());
            EXPECT_EQ(animator.Timer1->interval(), c.interval);
            // Play shows nothing by itself; the first step comes with the first tick.
            EXPECT_EQ(window.model.currentSprite, 0);
            EXPECT_EQ(tick(animator, static_cast<int>(c.shown.size())), c.shown);
            animator.close();
        });
        EXPECT_EQ(window.model.currentSprite, 0);
    }
}

TEST_F(Animator, EndBelowStartWithNothingRunningOnlyPressesPlay) {
    window.PageControl1->setCurrentWidget(window.TabSheet2);
    showSprite(42);
    withAnimator(window, [&](TForm2& animator) {
        EXPECT_TRUE(shows(animator.Btn_Play, animator, 1));
        EXPECT_TRUE(shows(animator.Btn_Stop, animator, 0));
        typeInto(animator.Edit1, "9");
        typeInto(animator.Edit2, "4");
        pressPlay(animator);
        EXPECT_TRUE(shows(animator.Btn_Play, animator, 3));
        EXPECT_EQ(window.PageControl1->currentWidget(), window.TabSheet1);
        EXPECT_FALSE(animator.Timer1->isActive());
        EXPECT_EQ(window.model.currentSprite, 42);

        QTest::mousePress(animator.Btn_Stop, Qt::LeftButton);
        EXPECT_TRUE(shows(animator.Btn_Stop, animator, 2));
        EXPECT_TRUE(shows(animator.Btn_Play, animator, 1));
        QTest::mouseRelease(animator.Btn_Stop, Qt::LeftButton);
        EXPECT_TRUE(shows(animator.Btn_Stop, animator, 0));
        animator.close();
    });
    EXPECT_TRUE(dialogs.shownBoxes.empty());
}

TEST_F(Animator, EndBelowStartWhileRunningTakesTheNewBoundsAtOnce) {
    for (const bool pingPong : {false, true}) {
        SCOPED_TRACE(pingPong ? "ping-pong" : "loop");
        withAnimator(window, [&](TForm2& animator) {
            if (pingPong)
                QTest::mouseClick(animator.CheckBox1, Qt::LeftButton);
            pressPlay(animator);
            tick(animator, 3);
            typeInto(animator.Edit1, "8");
            typeInto(animator.Edit2, "2");
            pressPlay(animator);
            EXPECT_EQ(animator.animStart, 8);
            EXPECT_EQ(animator.animEnd, 2);
            EXPECT_EQ(animator.animFrame, 3);
            EXPECT_FALSE(animator.animBackwards);
            EXPECT_TRUE(animator.Timer1->isActive());
            // Enough ticks for ping-pong to climb to 255 and come back down.
            for (const int sprite : tick(animator, 600)) {
                if (pingPong) {
                    EXPECT_GE(sprite, 0);
                    EXPECT_LE(sprite, 255);
                } else {
                    EXPECT_TRUE(sprite == 8 || sprite == 2) << sprite;
                }
            }
            animator.close();
        });
    }
}

TEST_F(Animator, PingPongSwitchedOffWhileRunningDownKeepsRunningDownAndWraps) {
    withAnimator(window, [&](TForm2& animator) {
        typeInto(animator.Edit2, "3");
        QTest::mouseClick(animator.CheckBox1, Qt::LeftButton);
        pressPlay(animator);
        EXPECT_EQ(tick(animator, 5), (std::vector<int>{1, 2, 3, 3, 2}));
        QTest::mouseClick(animator.CheckBox1, Qt::LeftButton);
        EXPECT_FALSE(animator.CheckBox1->isChecked());
        EXPECT_EQ(tick(animator, 7), (std::vector<int>{1, 0, 3, 2, 1, 0, 3}));
        animator.close();
    });
}

TEST_F(Animator, PlayAgainWhileRunningRestartsForwardFromTheStart) {
    withAnimator(window, [&](TForm2& animator) {
        QTest::mouseClick(animator.CheckBox1, Qt::LeftButton);
        typeInto(animator.Edit2, "3");
        pressPlay(animator);
        tick(animator, 5); // 1, 2, 3, 3, 2: now running down
        typeInto(animator.Edit1, "1");
        pressPlay(animator);
        EXPECT_EQ(tick(animator, 4), (std::vector<int>{2, 3, 3, 2}));
        animator.close();
    });
}

TEST_F(Animator, StopKeepsTheLastSpriteAndClosingBringsBackTheOneBefore) {
    showSprite(42);
    withAnimator(window, [&](TForm2& animator) {
        EXPECT_EQ(animator.animSavedSprite, 42);
        pressPlay(animator);
        tick(animator, 3);
        pressStop(animator);
        EXPECT_FALSE(animator.Timer1->isActive());
        EXPECT_EQ(window.model.currentSprite, 3);
        EXPECT_EQ(window.Label1->text(), "003 ");
        animator.close();
    });
    EXPECT_EQ(window.model.currentSprite, 42);
    EXPECT_EQ(window.Label1->text(), "042 ");
    EXPECT_EQ(window.ScrollBar1->value(), 42);
    EXPECT_EQ(window.PageControl1->currentWidget(), window.TabSheet1);
}

TEST_F(Animator, ClosingWithoutPlayingRefreshesTheEditorOnTheSameSprite) {
    showSprite(130);
    window.NudgeUp1->trigger(); // an undo snapshot that must survive
    withAnimator(window, [&](TForm2& animator) {
        // Changed behind the editor's back: only the closing refresh can show it.
        window.model.bank.SpriteRecordAt(130)[0] = 0x40; // pair 0 of row 0: multicolour 1
        animator.close();
    });
    EXPECT_EQ(window.model.currentSprite, 130);
    EXPECT_TRUE(window.UpperSet->isChecked());
    EXPECT_EQ(window.model.undoStack.count(), 1);
    EXPECT_EQ(window.Image1->canvas().pixel(3, 3),
              vellumite::ui::pictures::displayColour(window.model.penColours.multicolour1()));
}

TEST_F(Animator, EveryOpeningStartsFromTheDesignerValues) {
    withAnimator(window, [&](TForm2& animator) {
        typeInto(animator.Edit1, "3");
        typeInto(animator.Edit2, "7");
        QTest::mouseClick(animator.CheckBox1, Qt::LeftButton);
        QTest::mouseClick(animator.RadioButton1, Qt::LeftButton);
        pressPlay(animator);
        tick(animator, 2);
        animator.close();
    });
    withAnimator(window, [&](TForm2& animator) {
        EXPECT_EQ(animator.windowTitle(), "Animator");
        EXPECT_EQ(animator.size(), QSize(129, 151));
        EXPECT_EQ(animator.Edit1->text(), "0");
        EXPECT_EQ(animator.Edit2->text(), "10");
        EXPECT_EQ(animator.UpDown1->position(), 0);
        EXPECT_EQ(animator.UpDown2->position(), 10);
        EXPECT_FALSE(animator.CheckBox1->isChecked());
        EXPECT_TRUE(animator.RadioButton2->isChecked());
        EXPECT_FALSE(animator.Timer1->isActive());
        EXPECT_EQ(animator.Timer1->interval(), 40);
        EXPECT_TRUE(shows(animator.Btn_Play, animator, 1));
        EXPECT_TRUE(shows(animator.Btn_Stop, animator, 0));
        animator.close();
    });
}

TEST_F(Animator, SpeedButtonsSetTheTimerPeriodAtOnce) {
    const std::pair<QRadioButton * TForm2::*, int> speeds[] = {
        {&TForm2::RadioButton1, 20},
        {&TForm2::RadioButton3, 80},
        {&TForm2::RadioButton2, 40},
    };
    withAnimator(window, [&](TForm2& animator) {
        pressPlay(animator);
        for (const auto& [button, interval] : speeds) {
            QTest::mouseClick(animator.*button, Qt::LeftButton);
            EXPECT_TRUE((animator.*button)->isChecked());
            EXPECT_EQ(animator.Timer1->interval(), interval);
            EXPECT_TRUE(animator.Timer1->isActive());
        }
        animator.close();
    });
}

// The wake-ups that keep the ticks on time follow the timer through play, speed, stop and close.
TEST_F(Animator, TheTickWakeUpsFollowTheTimer) {
    struct Step {
        const char* name;
        std::function<void(TForm2&)> act;
        bool armed;
    };
    const Step steps[] = {
        {"opened", [](TForm2&) {}, false},
        {"played", pressPlay, true},
        {"50 Hz", [](TForm2& a) { QTest::mouseClick(a.RadioButton1, Qt::LeftButton); }, true},
        {"12.5 Hz", [](TForm2& a) { QTest::mouseClick(a.RadioButton3, Qt::LeftButton); }, true},
        {"played again", pressPlay, true},
        {"stopped", pressStop, false},
        {"25 Hz while stopped",
         [](TForm2& a) { QTest::mouseClick(a.RadioButton2, Qt::LeftButton); }, false},
        {"played once more", pressPlay, true},
    };
    withAnimator(window, [&](TForm2& animator) {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            step.act(animator);
            EXPECT_EQ(animator.Timer1->isActive(), step.armed);
            EXPECT_EQ(animator.timerWaker()->armed(), step.armed);
        }
        const vellumite::ui::TimerWaker* waker = animator.timerWaker();
        QObject watch;
        bool closedArmed = true;
        QObject::connect(&animator, &QDialog::finished, &watch,
                         [&] { closedArmed = waker->armed(); });
        animator.close();
        EXPECT_FALSE(closedArmed) << "closing left the wake-ups running";
    });
}

TEST_F(Animator, PicturesAreDistinct23By23Faces) {
    withAnimator(window, [&](TForm2& animator) {
        ASSERT_EQ(animator.ImageList1.count(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(animator.ImageList1.image(i).size(), QSize(23, 23));
            for (int j = i + 1; j < 4; ++j)
                EXPECT_TRUE(animator.ImageList1.image(i).toImage() !=
                            animator.ImageList1.image(j).toImage())
                    << i << " and " << j;
        }
        animator.close();
    });
}

} // namespace
