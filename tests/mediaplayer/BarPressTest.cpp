// A held press on the bar, by the mouse or the Space key: when it acts, when it is dropped,
// and a bar that stays safe when the press ends in an error whose handler frees or
// reconfigures the component.
#include "BarFixture.h"
#include "ButtonSetPrinter.h"
#include "core/Capture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace {

using bar_test::Bar;
using bar_test::Log;
using Source = TMediaPlayer::PressSource;

void SendSpace(QWidget* widget, QEvent::Type type, bool autoRepeat) {
    QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), autoRepeat);
    QApplication::sendEvent(widget, &event);
}

TEST_F(Bar, SpaceActsOnReleaseAndIsDrawnPressedWhileHeld) {
    OpenFresh();
    QTest::keyPress(bar(), Qt::Key_Space);
    EXPECT_EQ(device.log, Log{});
    EXPECT_EQ(bar()->HeldButton(), btPlay);
    EXPECT_TRUE(bar()->HeldDown());
    QTest::keyRelease(bar(), Qt::Key_Space);
    EXPECT_EQ(device.log, Log{"Play"});
    EXPECT_FALSE(bar()->HeldButton());
}

TEST_F(Bar, AHeldSpaceKeyThatRepeatsPressesOnce) {
    device.caps = DigitalVideo();
    OpenFresh();
    for (int i = 0; i < 5; ++i) QTest::keyClick(bar(), Qt::Key_Right);  // the mark on Step
    ASSERT_EQ(bar()->FocusedButton(), btStep);
    SendSpace(bar(), QEvent::KeyPress, false);
    // What a keyboard sends while the key stays down: release and press again, both marked
    // as repeats.
    for (int i = 0; i < 10; ++i) {
        SendSpace(bar(), QEvent::KeyRelease, true);
        SendSpace(bar(), QEvent::KeyPress, true);
    }
    EXPECT_EQ(device.log, Log{});
    SendSpace(bar(), QEvent::KeyRelease, false);
    EXPECT_EQ(device.log, Log{"Step 100"});
}

// What may take a held press away before it is released.
struct Interruption {
    const char* name;
    std::function<void(TMediaPlayer&, QWidget& other)> run;
};

const Interruption kInterruptions[] = {
    {"focus out", [](TMediaPlayer&, QWidget& other) { other.setFocus(); }},
    {"bar disabled", [](TMediaPlayer& p, QWidget&) { p.Widget()->setEnabled(false); }},
    {"cancel-mode", [](TMediaPlayer&, QWidget&) { capture::Cancel(); }},
    {"button no longer pressable",
     [](TMediaPlayer& p, QWidget&) { p.SetEnabledButtons(TButtonSet::All().Without({btPlay})); }},
    {"button hidden",
     [](TMediaPlayer& p, QWidget&) { p.SetVisibleButtons(kTransportButtons.Without({btPlay})); }},
};

class Held : public Bar {
protected:
    void Press(Source source) {
        if (source == Source::Mouse) {
            QTest::mousePress(bar(), Qt::LeftButton, {}, Center(btPlay));
            EXPECT_EQ(capture::Current(), bar());
        } else {
            QTest::keyPress(bar(), Qt::Key_Space);
        }
        ASSERT_EQ(bar()->HeldButton(), btPlay);
        ASSERT_TRUE(bar()->HeldDown());
    }
    void Release(Source source) {
        if (source == Source::Mouse) {
            QTest::mouseRelease(bar(), Qt::LeftButton, {}, Center(btPlay));
        } else {
            QTest::keyRelease(bar(), Qt::Key_Space);
        }
    }
    void Restore() {
        bar()->setEnabled(true);
        player.SetEnabledButtons(TButtonSet::All());
        player.SetVisibleButtons(kTransportButtons);
        bar()->setFocus();
        ASSERT_TRUE(testing_support::WaitFor([this] { return bar()->hasFocus(); }));
        while (bar()->FocusedButton() != btPlay) QTest::keyClick(bar(), Qt::Key_Left);
    }
};

TEST_F(Held, APressTakenAwayDoesNothingOnRelease) {
    QLineEdit other(&window);
    other.show();
    OpenFresh();
    for (Source source : {Source::Mouse, Source::Key}) {
        for (const Interruption& interruption : kInterruptions) {
            SCOPED_TRACE(std::string(interruption.name) +
                         (source == Source::Mouse ? " (mouse)" : " (Space)"));
            Press(source);
            interruption.run(player, other);
            EXPECT_FALSE(bar()->HeldButton());
            EXPECT_EQ(capture::Current(), nullptr);
            Restore();
            Release(source);
            EXPECT_EQ(device.log, Log{});
        }
    }
    // And the bar takes presses as before.
    Click(btPlay);
    EXPECT_EQ(device.log, Log{"Play"});
}

TEST_F(Held, MovingTheMarkLeavesTheKeyPressBehind) {
    OpenFresh();
    QTest::keyPress(bar(), Qt::Key_Space);
    QTest::keyClick(bar(), Qt::Key_Right);
    EXPECT_FALSE(bar()->HeldButton());
    QTest::keyRelease(bar(), Qt::Key_Space);
    EXPECT_EQ(device.log, Log{});
}

TEST_F(Held, OnePressAtATime) {
    OpenFresh();
    // Space while the mouse holds Play, then the mouse while Space holds it.
    QTest::mousePress(bar(), Qt::LeftButton, {}, Center(btPlay));
    QTest::keyClick(bar(), Qt::Key_Space);
    QTest::mouseRelease(bar(), Qt::LeftButton, {}, Center(btPlay));
    EXPECT_EQ(device.log, Log{"Play"});
    device.log.clear();
    Click(btStop);
    QTest::keyPress(bar(), Qt::Key_Space);  // the mark is on Stop
    Click(btPlay);
    QTest::keyRelease(bar(), Qt::Key_Space);
    EXPECT_EQ(device.log, (Log{"Stop", "Stop"}));
}

// The press raises; the handler (where the error display would show its box and run its
// loop) frees the component, bar and all. Under the sanitizers a touch of the freed bar
// fails the case.
TEST_F(Bar, AnErrorWhoseHandlerFreesTheComponentLeavesNothingBehind) {
    const struct {
        const char* name;
        bool mouse;
    } cases[] = {{"Space with no device", false}, {"a click whose request raises", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* doomed = new TMediaPlayer(nullptr);
        auto doomedScript = UseScriptedDevices(*doomed);
        doomed->SetParentWidget(&window);
        doomed->SetBounds(QRect(8, 8, 197, 33));
        QPointer<QWidget> doomedBar = doomed->Widget();
        doomedBar->show();
        doomedBar->setFocus();
        onError = [&doomed] {
            delete doomed;
            doomed = nullptr;
        };
        if (c.mouse) {
            doomed->Open();
            doomedScript->device->onRequest = [](const std::string& request) {
                if (request == "Play") throw Exception("device gone");
            };
            QTest::mouseClick(doomedBar, Qt::LeftButton, {}, QPoint(14, 16));
        } else {
            QTest::keyClick(doomedBar, Qt::Key_Space);
        }
        EXPECT_EQ(doomed, nullptr) << "the press raised nothing";
        EXPECT_TRUE(doomedBar.isNull());
        EXPECT_EQ(capture::Current(), nullptr);
        delete doomed;
    }
    onError = {};
    // The events after it go elsewhere, and the surviving bar still works.
    OpenFresh();
    Click(btPlay);
    EXPECT_EQ(device.log, Log{"Play"});
}

TEST_F(Bar, AnErrorWhoseHandlerReconfiguresTheComponentLeavesAWorkingBar) {
    // Space with no device raises; the handler shows only Next and Prev and opens a file.
    onError = [this] {
        player.SetVisibleButtons({btNext, btPrev});
        player.Open();
    };
    Key(Qt::Key_Space);
    ASSERT_EQ(errors, std::vector<QString>{"No MCI device open"});
    onError = {};
    EXPECT_FALSE(bar()->HeldButton());
    EXPECT_EQ(bar()->FocusedButton(), btNext);
    EXPECT_EQ(bar()->ButtonRect(btNext).left(), 0);
    device.log.clear();
    Key(Qt::Key_Space);
    Key(Qt::Key_Right);
    Click(btPrev);
    EXPECT_EQ(device.log, (Log{"SeekToEnd", "SeekToStart"}));
}

}  // namespace
