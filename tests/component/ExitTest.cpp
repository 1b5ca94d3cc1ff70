// "Wyjscie" in the multimedia player's real window, with a file playing into the test sink.
#include "SinkListener.h"
#include "TestSink.h"
#include "Unit1.h"
#include "WaitFor.h"
#include "WindowTest.h"
#include "app/Application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

using testing_support::Fixture;
using testing_support::PumpFor;
using testing_support::WaitFor;

namespace {

TEST(Exit, WyjscieWhilePlayingEndsTheLoopFreesTheWindowAndStopsTheSound) {
    testing_support::InitializeApplication();
    const std::string monitor = testing_support::TestSinkMonitor();
    ASSERT_FALSE(monitor.empty());
    SinkListener ear(monitor, 1000);
    ASSERT_TRUE(WaitFor([&] { return ear.Started(); })) << "no sink to listen to";
    Application->CreateForm(Form1);
    Form1->MediaPlayer1->SetFileName(QString::fromStdString(Fixture("long.mp3")));
    Form1->MediaPlayer1->Open();
    Form1->MediaPlayer1->Play();
    ASSERT_TRUE(WaitFor([&] { return ear.HeardSound(); }, 10000)) << "the file did not play";

    bool queuedRan = false, askedAnything = false;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] { queuedRan = true; });  // waiting when the command comes
        Form1->Wyjscie2->Action()->trigger();
        // Anything shown from here would be a question.
        QTimer::singleShot(0, [&] { askedAnything = QApplication::activeModalWidget(); });
    });
    Application->Run();  // returns once the loop has ended
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(queuedRan);
    EXPECT_FALSE(askedAnything);
    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_EQ(Application->ComponentCount(), 0);

    // What the sink still held as the device closed drains first; then nothing more comes.
    ASSERT_TRUE(WaitFor([&] { return ear.QuietFor(100); }, 3000))
        << "still sounding after the loop ended";
    ear.Reset();
    PumpFor(1000);
    EXPECT_FALSE(ear.HeardSound()) << "peak " << ear.Peak();
}

}  // namespace
