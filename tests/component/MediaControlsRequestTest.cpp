// Requests from the desktop's media controls against a real window's own input: a burst runs
// once, the window's press wins over a request still waiting, and a modal box refuses them
// as it refuses the window's input. Asking needs no bus (only publishing does), so the
// requests are made as the bus adaptor makes them.
#include "WaitFor.h"
#include "desktop/MediaControls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using testing_support::PumpFor;
using testing_support::WaitFor;

namespace {

class Requests : public testing::Test {
protected:
    void SetUp() override {
        window.resize(240, 120);
        stop = new QPushButton(QStringLiteral("Stop"), &window);
        QObject::connect(stop, &QPushButton::clicked, [this] { ran.push_back("window stop"); });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        MediaCommands commands;
        const auto record = [this](const char* what) {
            return [this, what] { ran.push_back(what); };
        };
        commands.play = record("play");
        commands.pause = record("pause");
        commands.stop = record("stop");
        commands.next = record("next");
        commands.previous = record("previous");
        // A file open in the middle of a list: every command may run.
        commands.state = [] {
            MediaState state;
            state.path = QStringLiteral("/music/a.wav");
            state.canPlay = state.canPause = state.canGoNext = state.canGoPrevious = true;
            return state;
        };
        controls = std::make_unique<MediaControls>(
            MediaIdentity{QStringLiteral("RequestsTest"), QStringLiteral("Requests"),
                          QStringLiteral("requests-test")},
            std::move(commands));
    }

    QWidget window;
    QPushButton* stop = nullptr;  // owned by the window
    std::unique_ptr<MediaControls> controls;
    std::vector<std::string> ran;
};

using Strings = std::vector<std::string>;

}  // namespace

// Hundreds of moves asked at once are one move, the last: the window is not held for an
// open per key.
TEST_F(Requests, ABurstRunsOnlyTheLastRequest) {
    for (int i = 0; i < 300; ++i)
        controls->Request(i % 2 == 0 ? &MediaCommands::next : &MediaCommands::previous);
    controls->Request(&MediaCommands::stop);
    controls->Request(&MediaCommands::next);
    PumpFor(200);
    EXPECT_EQ(ran, Strings{"next"});
    // Once it ran, the next request is a command of its own.
    controls->Request(&MediaCommands::previous);
    EXPECT_TRUE(WaitFor([&] { return ran.size() == 2; }));
    EXPECT_EQ(ran, (Strings{"next", "previous"}));
}

// The window's own press or key comes after the requests already waiting, so they are
// dropped rather than run over it.
TEST_F(Requests, ThePressInTheWindowWinsOverARequestWaiting) {
    const std::pair<const char*, std::function<void()>> inputs[] = {
        {"mouse", [this] { QTest::mouseClick(stop, Qt::LeftButton); }},
        {"key",
         [this] {
             stop->setFocus();
             QTest::keyClick(stop, Qt::Key_Space);
         }},
    };
    for (const auto& [name, press] : inputs) {
        SCOPED_TRACE(name);
        ran.clear();
        controls->Request(&MediaCommands::next);
        press();
        PumpFor(200);
        EXPECT_EQ(ran, Strings{"window stop"});
        controls->Request(&MediaCommands::play);
        EXPECT_TRUE(WaitFor([&] { return ran.size() == 2; }));
        EXPECT_EQ(ran, (Strings{"window stop", "play"}));
    }
}

// A modal box blocks the window's input: a request made while it is up does nothing, then or
// after the box closes; a request after it runs.
TEST_F(Requests, ARequestWhileAModalBoxIsUpIsRefused) {
    QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Critical, QStringLiteral("Error"),
                        QStringLiteral("Cannot open"), QMessageBox::Ok, &window);
    bool askedInside = false;
    QTimer::singleShot(0, [&] {
        askedInside = QApplication::activeModalWidget() == box;
        controls->Request(&MediaCommands::next);
        controls->Request(&MediaCommands::previous);
        QTimer::singleShot(300, [&] {
            if (box) box->accept();
        });
    });
    box->exec();
    EXPECT_TRUE(askedInside) << "the requests were made with no box up";
    PumpFor(200);
    EXPECT_TRUE(ran.empty()) << ran.front();
    controls->Request(&MediaCommands::next);
    EXPECT_TRUE(WaitFor([&] { return !ran.empty(); }));
    EXPECT_EQ(ran, Strings{"next"});
    delete box;
}
