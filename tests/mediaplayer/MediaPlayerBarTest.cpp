// The real button bar under Qt's offscreen platform, driven with Qt Test's input, over a
// scripted device.
#include "BarFixture.h"
#include "ButtonSetPrinter.h"
#include "core/Capture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QApplication>
#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using bar_test::Bar;
using bar_test::Log;
using testing_support::WaitFor;

TEST_F(Bar, SevenButtonsOfSharedBordersFillTheWidth) {
    const std::pair<int, int> widths[] = {{197, 29}, {100, 15}, {8, 2}};
    for (const auto& [barWidth, buttonWidth] : widths) {
        player.SetWidth(barWidth);
        for (int i = 0; i < 7; ++i) {
            const QRect r = bar()->ButtonRect(TMPBtnType(i));
            EXPECT_EQ(r, QRect(i * (buttonWidth - 1), 0, buttonWidth, 33)) << barWidth << " " << i;
        }
        EXPECT_TRUE(bar()->ButtonRect(btRecord).isEmpty());
    }
}

TEST_F(Bar, StartsWithEveryButtonDisabled) {
    EXPECT_EQ(player.ActiveButtons(), TButtonSet{});
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(bar()->IsActive(TMPBtnType(i)));
}

TEST_F(Bar, SpaceWithNoDeviceRaisesNoDeviceOpen) {
    Key(Qt::Key_Space);
    EXPECT_EQ(errors, std::vector<QString>{"No MCI device open"});
}

TEST_F(Bar, LeftAndRightStopAtTheEnds) {
    const struct {
        std::vector<Qt::Key> keys;
        TMPBtnType expected;
    } cases[] = {
        {{Qt::Key_Left}, btPlay},
        {{Qt::Key_Right, Qt::Key_Right}, btStop},
        {std::vector<Qt::Key>(6, Qt::Key_Right), btBack},
        {std::vector<Qt::Key>(9, Qt::Key_Right), btBack},
        {{Qt::Key_Right, Qt::Key_Right, Qt::Key_Left}, btPause},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 8; ++i) Key(Qt::Key_Left);
        for (Qt::Key k : c.keys) Key(k);
        EXPECT_EQ(bar()->FocusedButton(), c.expected);
    }
}

TEST_F(Bar, DisabledButtonsIgnoreTheMouse) {
    Click(btPlay);
    EXPECT_TRUE(errors.empty());
    OpenFresh();
    Click(btPause);
    EXPECT_EQ(device.log, Log{});
    EXPECT_EQ(bar()->FocusedButton(), btPlay);
    EXPECT_FALSE(bar()->HeldButton());
}

TEST_F(Bar, ClickPlaysAndMovesTheFocusMark) {
    OpenFresh();
    Key(Qt::Key_Right);
    Click(btPlay);
    EXPECT_EQ(device.log, Log{"Play"});
    EXPECT_EQ(bar()->FocusedButton(), btPlay);
    EXPECT_EQ(player.ActiveButtons(), (TButtonSet{btPause, btStop, btNext, btPrev}));
    Click(btStop);
    EXPECT_EQ(bar()->FocusedButton(), btStop);
    EXPECT_EQ(player.ActiveButtons(), (TButtonSet{btPlay, btNext, btPrev}));
}

TEST_F(Bar, PressMovedOffAndReleasedDoesNothing) {
    OpenFresh();
    QTest::mousePress(bar(), Qt::LeftButton, {}, Center(btPlay));
    EXPECT_TRUE(bar()->HeldDown());
    QTest::mouseMove(bar(), Center(btNext));
    EXPECT_FALSE(bar()->HeldDown());
    QTest::mouseRelease(bar(), Qt::LeftButton, {}, Center(btNext));
    EXPECT_EQ(device.log, Log{});
    EXPECT_FALSE(bar()->HeldButton());
}

TEST_F(Bar, PressMovedOffAndBackPerformsOnRelease) {
    OpenFresh();
    QTest::mousePress(bar(), Qt::LeftButton, {}, Center(btPlay));
    QTest::mouseMove(bar(), Center(btNext));
    QTest::mouseMove(bar(), Center(btPlay));
    EXPECT_TRUE(bar()->HeldDown());
    QTest::mouseRelease(bar(), Qt::LeftButton, {}, Center(btPlay));
    EXPECT_EQ(device.log, Log{"Play"});
}

TEST_F(Bar, CancelModeDropsThePress) {
    OpenFresh();
    QTest::mousePress(bar(), Qt::LeftButton, {}, Center(btPlay));
    EXPECT_EQ(capture::Current(), bar());
    capture::Cancel();
    EXPECT_FALSE(bar()->HeldButton());
    QTest::mouseRelease(bar(), Qt::LeftButton, {}, Center(btPlay));
    EXPECT_EQ(device.log, Log{});
}

TEST_F(Bar, DoubleClickCountsAsTwoPresses) {
    device.caps = DigitalVideo();
    OpenFresh();
    // What a widget receives of a double click: press, release, double click, release.
    Click(btStep);
    QTest::mouseDClick(bar(), Qt::LeftButton, {}, Center(btStep));
    QTest::mouseRelease(bar(), Qt::LeftButton, {}, Center(btStep));
    EXPECT_EQ(device.log, (Log{"Step 100", "Step 100"}));
}

TEST_F(Bar, RefusedRequestKeepsButtonsAfterMouseButNotAfterSpace) {
    OpenFresh();
    Click(btPlay);
    device.failures["Stop"] = mci::kErrHardware;
    const TButtonSet playing{btPause, btStop, btNext, btPrev};
    Click(btStop);
    EXPECT_EQ(player.Error(), mci::kErrHardware);
    EXPECT_EQ(player.ActiveButtons(), playing);
    Key(Qt::Key_Space);  // the mark is on Stop now
    EXPECT_EQ(device.log, (Log{"Play", "Stop", "Stop"}));
    EXPECT_EQ(player.ActiveButtons(), (TButtonSet{btPlay, btNext, btPrev}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(Bar, SpaceWorksOnButtonsThatAutoEnableGreys) {
    OpenFresh();
    for (int i = 0; i < 2; ++i) Key(Qt::Key_Right);
    ASSERT_FALSE(bar()->IsActive(btStop));
    Key(Qt::Key_Space);
    EXPECT_EQ(device.log, Log{"Stop"});
}

TEST_F(Bar, TrackMoveWhilePlayingTakesThePlayRule) {
    device.format = mci::TimeFormat::Tmsf;
    device.trackStarts = {mci::MakeTmsf(1, 0, 0, 0), mci::MakeTmsf(2, 1, 0, 0)};
    OpenFresh();
    Click(btPlay);
    Click(btNext);
    EXPECT_EQ(device.mode, mci::Mode::Playing);
    EXPECT_EQ(player.ActiveButtons(), (TButtonSet{btPause, btStop, btNext, btPrev}));
}

TEST_F(Bar, NotificationOfAStoppedDeviceEnablesPlay) {
    OpenFresh();
    Click(btPlay);
    // The component's own receiver, not the bar: the view hears nothing from the device.
    QObject* receiver = device.notifyReceiver;
    ASSERT_NE(receiver, nullptr);
    EXPECT_FALSE(receiver->isWidgetType());
    QCoreApplication::postEvent(receiver, new mci::NotifyEvent(1, mci::NotifyResult::Superseded));
    QCoreApplication::processEvents();
    EXPECT_FALSE(bar()->IsActive(btPlay)) << "still playing: nothing changes";

    device.mode = mci::Mode::Stopped;
    QCoreApplication::postEvent(receiver, new mci::NotifyEvent(1, mci::NotifyResult::Successful));
    EXPECT_TRUE(WaitFor([this] { return bar()->IsActive(btPlay); }));
    EXPECT_EQ(player.ActiveButtons(), (TButtonSet{btPlay, btNext, btPrev}));
}

TEST_F(Bar, AccessibleButtonsHaveNamesAndState) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(bar());
    ASSERT_NE(iface, nullptr);
    const QStringList names{"Play", "Pause", "Stop", "Next", "Previous", "Step", "Back"};
    ASSERT_EQ(iface->childCount(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(iface->child(i)->text(QAccessible::Name), names[i]);
        EXPECT_TRUE(iface->child(i)->state().disabled) << i;
        EXPECT_EQ(iface->child(i)->parent(), iface);
        EXPECT_EQ(iface->indexOfChild(iface->child(i)), i);
    }
    EXPECT_TRUE(iface->focusChild()->state().focused);
    OpenFresh();
    EXPECT_FALSE(iface->child(0)->state().disabled);
    EXPECT_TRUE(iface->child(1)->state().disabled);
}

TEST_F(Bar, AccessiblePressIsTheMouseClick) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(bar());
    ASSERT_NE(iface, nullptr);
    const auto press = [&](TMPBtnType b) {
        QAccessibleActionInterface* action = iface->child(int(b))->actionInterface();
        ASSERT_NE(action, nullptr) << b;
        ASSERT_EQ(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        action->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();  // the press is queued
    };
    OpenFresh();
    press(btPause);  // shown disabled: refused as a click would be
    EXPECT_EQ(device.log, Log{});
    press(btPlay);
    EXPECT_EQ(device.log, Log{"Play"});
    EXPECT_EQ(player.ActiveButtons(), (TButtonSet{btPause, btStop, btNext, btPrev}));
    press(btStop);
    EXPECT_EQ(device.log, (Log{"Play", "Stop"}));

    // Nothing while a box of another window is modal, nor while the bar is disabled.
    QWidget box;
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeModalWidget() == &box; }));
    press(btPlay);
    box.close();
    bar()->setEnabled(false);
    press(btPlay);
    EXPECT_EQ(device.log, (Log{"Play", "Stop"}));
    EXPECT_TRUE(errors.empty());
}

}  // namespace
