// The animator opened from Tools > "Animator...": its buttons pressed like a user would, its
// ticks driven by calling the timer's handler, and what the main window shows after each tick.
#include "animator_dialog.h"
#include "pictures/sprite_pictures.h"
#include "platform/timer_waker.h"
#include "platform/up_down.h"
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
using namespace vellumite::ui;
using vellumite::ui::testing::editBankQuietly;
using vellumite::ui::testing::named;

namespace {

// Chooses Tools > "Animator..." and hands the window to drive once it is up. A window that drive
// left open is closed, so a failed check cannot hang the run.
void withAnimator(MainWindow& window, const std::function<void(AnimatorDialog&)>& drive) {
    QObject context; // cancels the callback if no modal loop ever runs
    bool reached = false;
    // Has to be queued before the command is triggered: trigger() does not return until the modal
    // dialog has closed, so the callback runs inside the dialog's own event loop.
    QTimer::singleShot(0, &context, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* animator = qobject_cast<AnimatorDialog*>(modal);
        // The cast gives null for no window or one of another type. The parent check makes sure
        // the animator belongs to the window under test.
        if (animator && animator->parentWidget() == &window) {
            reached = true;
            drive(*animator);
        }
        // Also reached when an ASSERT in drive fails, since that returns from drive alone. Without
        // the close, trigger() below would wait for ever.
        if (modal && modal->isVisible()) {
            ADD_FAILURE() << "the animator was left open";
            modal->close();
        }
    });
    named<QAction>(window, "animator1")->trigger();
    EXPECT_TRUE(reached) << "no animator came up";
    EXPECT_EQ(window.findChild<AnimatorDialog*>(), nullptr) << "the animator outlived its command";
}

// Selects the old text first so that the keys replace it: typing 3 over the default 10 gives 3,
// not 103 or 310.
void typeInto(QLineEdit* field, const QString& text) {
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

ImageButton* playButton(AnimatorDialog& animator) {
    return named<ImageButton>(animator, "Btn_Play");
}

ImageButton* stopButton(AnimatorDialog& animator) {
    return named<ImageButton>(animator, "Btn_Stop");
}

NumberEdit* firstSpriteEdit(AnimatorDialog& animator) {
    return named<NumberEdit>(animator, "Edit1");
}

NumberEdit* lastSpriteEdit(AnimatorDialog& animator) {
    return named<NumberEdit>(animator, "Edit2");
}

QCheckBox* pingPongCheck(AnimatorDialog& animator) {
    return named<QCheckBox>(animator, "CheckBox1");
}

// The speeds are RadioButton1 for 50 Hz (20 ms), RadioButton2 for 25 Hz (40 ms, the default) and
// RadioButton3 for 12.5 Hz (80 ms).
void clickSpeed(AnimatorDialog& animator, const char* button) {
    QTest::mouseClick(named<QRadioButton>(animator, button), Qt::LeftButton);
}

void pressPlay(AnimatorDialog& animator) {
    QTest::mousePress(playButton(animator), Qt::LeftButton);
    QTest::mouseRelease(playButton(animator), Qt::LeftButton);
}

// Stop springs back on release, so a test that wants to see its pressed face has to send the press
// and the release itself.
void pressStop(AnimatorDialog& animator) {
    QTest::mousePress(stopButton(animator), Qt::LeftButton);
    QTest::mouseRelease(stopButton(animator), Qt::LeftButton);
}

// Compares the pixels of the two pictures. As the tests use them, 0 is Stop and 1 is Play at rest,
// 2 is Stop and 3 is Play pressed.
bool shows(const ImageButton* button, const AnimatorDialog& animator, int picture) {
    return button->face().toImage() == animator.buttonFaces().image(picture).toImage();
}

// Adds the stepping of the animation to the window fixture. Tests call tick() inside
// withAnimator(), while the dialog is open, and compare the returned sprites with the order they
// expect.
class Animator : public vellumite::ui::testing::WindowTest {
protected:
    // Runs count ticks and returns the sprite the main window shows after each, checking that
    // its number, Upper 128 box and scroll bar follow.
    std::vector<int> tick(AnimatorDialog& animator, int count) {
        std::vector<int> shown;
        for (int i = 0; i < count; ++i) {
            // Calling the handler directly gives one step for each call, with no wait for the
            // timer's period.
            animator.timerTicked();
            const int sprite = window.model().currentSprite();
            shown.push_back(sprite);
            EXPECT_EQ(named<KeptLabel>(window, "Label1")->text(),
                      QString::asprintf("%03d ", sprite));
            EXPECT_EQ(named<QCheckBox>(window, "UpperSet")->isChecked(), sprite >= 128)
                << "at sprite " << sprite;
            // The scroll bar covers one half of the bank and the check box picks the half: sprite
            // 130 is position 2 with Upper 128 checked.
            EXPECT_EQ(named<QScrollBar>(window, "ScrollBar1")->value(), sprite & 127)
                << "at sprite " << sprite;
        }
        return shown;
    }
};

// One animation from opening to closing: what is entered before Play, then the timer period and
// the sprites that must follow.
struct SequenceCase {
    const char* name;
    const char* start; // typed into the upper box; nullptr keeps the default 0
    const char* end;   // typed into the lower box; nullptr keeps the default 10
    bool pingPong;
    const char* speed; // the speed button clicked before Play; nullptr keeps 25 Hz
    // The timer period in milliseconds that the speed gives: 1000 / 25 = 40.
    int interval;
    // The sprite after each tick; the length of the list is also the number of ticks run. As the
    // first tick already moves on, a range from 0 begins with 1.
    std::vector<int> shown;
};

// A loop goes from the end straight to the start (10, 0, 1), while ping-pong shows the sprite at
// each end twice (3, 3 and 0, 0). The ranges around 127 and 128 also make tick() check the change
// of halves, and 250..255 reaches the last sprite of the bank.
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
     "RadioButton1",
     20,
     {251, 252, 253, 254, 255, 250, 251}},
    {"125..130 across the halves at 12.5 Hz",
     "125",
     "130",
     false,
     "RadioButton3",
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
        // Each case opens a dialog of its own, so a nullptr entry really meets the default value
        // and not one left by the case before.
        withAnimator(window, [&](AnimatorDialog& animator) {
            if (c.start)
                typeInto(firstSpriteEdit(animator), c.start);
            if (c.end)
                typeInto(lastSpriteEdit(animator), c.end);
            if (c.pingPong)
                QTest::mouseClick(pingPongCheck(animator), Qt::LeftButton);
            if (c.speed)
                clickSpeed(animator, c.speed);
            pressPlay(animator);
            EXPECT_TRUE(animator.timerRunning());
            EXPECT_EQ(animator.timerInterval(), c.interval);
            // Play shows nothing by itself; the first step comes with the first tick.
            EXPECT_EQ(window.model().currentSprite(), 0);
            EXPECT_EQ(tick(animator, static_cast<int>(c.shown.size())), c.shown);
            animator.close();
        });
        // Closing puts back the sprite that was current when the animator opened, wherever the
        // animation had got to.
        EXPECT_EQ(window.model().currentSprite(), 0);
    }
}

TEST_F(Animator, EndBelowStartWithNothingRunningOnlyPressesPlay) {
    // Brings another page to the front, so that the switch to TabSheet1 made by Play can be seen.
    named<QTabWidget>(window, "PageControl1")
        ->setCurrentWidget(named<QWidget>(window, "TabSheet2"));
    showSprite(42);
    withAnimator(window, [&](AnimatorDialog& animator) {
        EXPECT_TRUE(shows(playButton(animator), animator, 1));
        EXPECT_TRUE(shows(stopButton(animator), animator, 0));
        typeInto(firstSpriteEdit(animator), "9");
        typeInto(lastSpriteEdit(animator), "4");
        pressPlay(animator);
        // Play stays down and the page changes although the range 9..4 starts no timer and moves
        // no sprite.
        EXPECT_TRUE(shows(playButton(animator), animator, 3));
        EXPECT_EQ(named<QTabWidget>(window, "PageControl1")->currentWidget(),
                  named<QWidget>(window, "TabSheet1"));
        EXPECT_FALSE(animator.timerRunning());
        EXPECT_EQ(window.model().currentSprite(), 42);

        // Pressed and released apart, to see both faces of Stop. The press alone already lets Play
        // up again.
        QTest::mousePress(stopButton(animator), Qt::LeftButton);
        EXPECT_TRUE(shows(stopButton(animator), animator, 2));
        EXPECT_TRUE(shows(playButton(animator), animator, 1));
        QTest::mouseRelease(stopButton(animator), Qt::LeftButton);
        EXPECT_TRUE(shows(stopButton(animator), animator, 0));
        animator.close();
    });
    // The reversed range is not reported in a message box either.
    EXPECT_TRUE(dialogs.shownBoxes.empty());
}

TEST_F(Animator, EndBelowStartWhileRunningTakesTheNewBoundsAtOnce) {
    for (const bool pingPong : {false, true}) {
        SCOPED_TRACE(pingPong ? "ping-pong" : "loop");
        withAnimator(window, [&](AnimatorDialog& animator) {
            if (pingPong)
                QTest::mouseClick(pingPongCheck(animator), Qt::LeftButton);
            pressPlay(animator);
            // With the default range 0..10, three ticks lead to sprite 3, which is the frame
            // expected below.
            tick(animator, 3);
            typeInto(firstSpriteEdit(animator), "8");
            typeInto(lastSpriteEdit(animator), "2");
            pressPlay(animator);
            // While the timer runs, a reversed range is stored but nothing restarts: the frame
            // stays at 3 and does not jump to the new start, 8. The next ticks go on from there
            // with the new bounds.
            EXPECT_EQ(animator.animStart(), 8);
            EXPECT_EQ(animator.animEnd(), 2);
            EXPECT_EQ(animator.animFrame(), 3);
            EXPECT_FALSE(animator.animBackwards());
            EXPECT_TRUE(animator.timerRunning());
            // Enough ticks for ping-pong to climb to 255 and come back down.
            for (const int sprite : tick(animator, 600)) {
                // Ping-pong from 3 needs 252 steps to reach 255, so 600 ticks include the way
                // back; what matters is that no number leaves the bank. The loop may show nothing
                // but its two bounds.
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
    withAnimator(window, [&](AnimatorDialog& animator) {
        typeInto(lastSpriteEdit(animator), "3");
        QTest::mouseClick(pingPongCheck(animator), Qt::LeftButton);
        pressPlay(animator);
        // Ends on the way down, at 2, so the direction is backwards when ping-pong is switched
        // off.
        EXPECT_EQ(tick(animator, 5), (std::vector<int>{1, 2, 3, 3, 2}));
        QTest::mouseClick(pingPongCheck(animator), Qt::LeftButton);
        EXPECT_FALSE(pingPongCheck(animator)->isChecked());
        // The direction is kept: after 0 the animation wraps to the end, 3, and goes on downwards.
        // Switching the box off does not turn it round.
        EXPECT_EQ(tick(animator, 7), (std::vector<int>{1, 0, 3, 2, 1, 0, 3}));
        animator.close();
    });
}

TEST_F(Animator, PlayAgainWhileRunningRestartsForwardFromTheStart) {
    withAnimator(window, [&](AnimatorDialog& animator) {
        QTest::mouseClick(pingPongCheck(animator), Qt::LeftButton);
        typeInto(lastSpriteEdit(animator), "3");
        pressPlay(animator);
        tick(animator, 5); // 1, 2, 3, 3, 2: now running down
        typeInto(firstSpriteEdit(animator), "1");
        pressPlay(animator);
        // The new start, 1, is taken over and the direction is forward again, so the first tick
        // shows 2. Had the animation gone on downwards from 2, the first would be 1.
        EXPECT_EQ(tick(animator, 4), (std::vector<int>{2, 3, 3, 2}));
        animator.close();
    });
}

TEST_F(Animator, StopKeepsTheLastSpriteAndClosingBringsBackTheOneBefore) {
    showSprite(42);
    withAnimator(window, [&](AnimatorDialog& animator) {
        // The sprite to return to is noted when the dialog opens, before Play can change the
        // current one.
        EXPECT_EQ(animator.animSavedSprite(), 42);
        pressPlay(animator);
        tick(animator, 3);
        pressStop(animator);
        EXPECT_FALSE(animator.timerRunning());
        // Stop leaves the window on the sprite reached, 3; only closing goes back to 42.
        EXPECT_EQ(window.model().currentSprite(), 3);
        EXPECT_EQ(named<KeptLabel>(window, "Label1")->text(), "003 ");
        animator.close();
    });
    EXPECT_EQ(window.model().currentSprite(), 42);
    EXPECT_EQ(named<KeptLabel>(window, "Label1")->text(), "042 ");
    EXPECT_EQ(named<QScrollBar>(window, "ScrollBar1")->value(), 42);
    EXPECT_EQ(named<QTabWidget>(window, "PageControl1")->currentWidget(),
              named<QWidget>(window, "TabSheet1"));
}

TEST_F(Animator, ClosingWithoutPlayingRefreshesTheEditorOnTheSameSprite) {
    showSprite(130);
    named<QAction>(window, "NudgeUp1")->trigger(); // an undo snapshot that must survive
    withAnimator(window, [&](AnimatorDialog& animator) {
        // Changed behind the editor's back: only the closing refresh can show it.
        editBankQuietly(window, [](SpriteBank& bank) {
            bank.SpriteRecordAt(130)[0] = 0x40; // pair 0 of row 0: multicolour 1
        });
        animator.close();
    });
    EXPECT_EQ(window.model().currentSprite(), 130);
    EXPECT_TRUE(named<QCheckBox>(window, "UpperSet")->isChecked());
    // Still the one snapshot from the nudge: opening and closing the animator neither adds an undo
    // step nor drops one.
    EXPECT_EQ(window.model().undoStack().count(), 1);
    // This point lies in the top left pair of the enlarged sprite, the one changed above, so its
    // colour shows whether the editor was redrawn.
    EXPECT_EQ(named<PictureBox>(window, "Image1")->canvas().pixel(3, 3),
              vellumite::ui::pictures::displayColour(window.model().penColours().multicolour1()));
}

TEST_F(Animator, EveryOpeningStartsFromTheDesignerValues) {
    // Moves every setting away from its default and leaves the timer running, so that anything
    // carried over to the second opening would show.
    withAnimator(window, [&](AnimatorDialog& animator) {
        typeInto(firstSpriteEdit(animator), "3");
        typeInto(lastSpriteEdit(animator), "7");
        QTest::mouseClick(pingPongCheck(animator), Qt::LeftButton);
        clickSpeed(animator, "RadioButton1");
        pressPlay(animator);
        tick(animator, 2);
        animator.close();
    });
    withAnimator(window, [&](AnimatorDialog& animator) {
        EXPECT_EQ(animator.windowTitle(), "Animator");
        EXPECT_EQ(animator.size(), QSize(129, 151));
        EXPECT_EQ(firstSpriteEdit(animator)->text(), "0");
        EXPECT_EQ(lastSpriteEdit(animator)->text(), "10");
        // The up-down controls keep positions of their own, which have to agree with the text of
        // the number boxes.
        EXPECT_EQ(named<UpDown>(animator, "UpDown1")->position(), 0);
        EXPECT_EQ(named<UpDown>(animator, "UpDown2")->position(), 10);
        EXPECT_FALSE(pingPongCheck(animator)->isChecked());
        EXPECT_TRUE(named<QRadioButton>(animator, "RadioButton2")->isChecked());
        EXPECT_FALSE(animator.timerRunning());
        EXPECT_EQ(animator.timerInterval(), 40);
        EXPECT_TRUE(shows(playButton(animator), animator, 1));
        EXPECT_TRUE(shows(stopButton(animator), animator, 0));
        animator.close();
    });
}

TEST_F(Animator, SpeedButtonsSetTheTimerPeriodAtOnce) {
    // RadioButton2 comes last because it is chosen on opening: clicked first, it would show no
    // change of period.
    const std::pair<const char*, int> speeds[] = {
        {"RadioButton1", 20},
        {"RadioButton3", 80},
        {"RadioButton2", 40},
    };
    withAnimator(window, [&](AnimatorDialog& animator) {
        pressPlay(animator);
        for (const auto& [button, interval] : speeds) {
            clickSpeed(animator, button);
            EXPECT_TRUE(named<QRadioButton>(animator, button)->isChecked());
            EXPECT_EQ(animator.timerInterval(), interval);
            // A new speed must not stop a running animation.
            EXPECT_TRUE(animator.timerRunning());
        }
        animator.close();
    });
}

// The wake-ups that keep the ticks on time follow the timer through play, speed, stop and close.
TEST_F(Animator, TheTickWakeUpsFollowTheTimer) {
    struct Step {
        const char* name;
        std::function<void(AnimatorDialog&)> act;
        // The state expected after the step, both of the timer and of its wake-ups.
        bool armed;
    };
    // The steps run in one dialog and build on each other, so their order matters. The speed click
    // after Stop must not start anything, and the last step leaves the animation running for the
    // check on closing.
    const Step steps[] = {
        {"opened", [](AnimatorDialog&) {}, false},
        {"played", pressPlay, true},
        {"50 Hz", [](AnimatorDialog& a) { clickSpeed(a, "RadioButton1"); }, true},
        {"12.5 Hz", [](AnimatorDialog& a) { clickSpeed(a, "RadioButton3"); }, true},
        {"played again", pressPlay, true},
        {"stopped", pressStop, false},
        {"25 Hz while stopped", [](AnimatorDialog& a) { clickSpeed(a, "RadioButton2"); }, false},
        {"played once more", pressPlay, true},
    };
    withAnimator(window, [&](AnimatorDialog& animator) {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            step.act(animator);
            EXPECT_EQ(animator.timerRunning(), step.armed);
            EXPECT_EQ(animator.timerWaker()->armed(), step.armed);
        }
        const vellumite::ui::TimerWaker* waker = animator.timerWaker();
        QObject watch;
        // Starts as true, so the check below also fails if finished is never emitted.
        bool closedArmed = true;
        // The state is read inside the signal, while the dialog and its waker still exist; once
        // withAnimator() returns, the dialog is gone.
        QObject::connect(&animator, &QDialog::finished, &watch,
                         [&] { closedArmed = waker->armed(); });
        animator.close();
        EXPECT_FALSE(closedArmed) << "closing left the wake-ups running";
    });
}

TEST_F(Animator, PicturesAreDistinct23By23Faces) {
    withAnimator(window, [&](AnimatorDialog& animator) {
        // Has to stop the test on a wrong count, as the loops below ask for pictures 0 to 3.
        ASSERT_EQ(animator.buttonFaces().count(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(animator.buttonFaces().image(i).size(), QSize(23, 23));
            // Starting at i + 1 compares each pair once, six in all, and no picture with itself.
            // Two equal faces would make the checks of shows() meaningless.
            for (int j = i + 1; j < 4; ++j)
                EXPECT_TRUE(animator.buttonFaces().image(i).toImage() !=
                            animator.buttonFaces().image(j).toImage())
                    << i << " and " << j;
        }
        animator.close();
    });
}

} // namespace
