// Random presses on the real bar over a real device, each compared with a small model of the
// enabling table: whatever order a user clicks in, and whatever notifications the device
// sends back in between, the bar enables what the table gives for the presses so far.
#include "BarTableModel.h"
#include "ButtonSetPrinter.h"
#include "ReplaySeed.h"
#include "WaitFor.h"
#include "mediaplayer/MediaPlayer.h"
#include "mediaplayer/MediaPlayerBar.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using testing_support::Fixture;

class BarModel : public ::testing::TestWithParam<const char*> {
protected:
    BarModel() {
        player.SetParentWidget(&window);
        player.SetBounds(QRect(8, 232, 197, 33));
        window.resize(300, 300);
        window.show();
    }
    MediaPlayerBar* bar() { return static_cast<MediaPlayerBar*>(player.Widget()); }

    QWidget window;
    TMediaPlayer player{nullptr};
};

// The files last far longer than the presses take, but Next and then Back leave a video a
// few seconds before its end, and plays resumed from there add up: a play that comes within
// a second of the end is let run to it, which the table treats as any other halt. Within a
// second no press and pump can meet the end unawares.
TEST_P(BarModel, RandomPressesFollowTheTable) {
    const std::string file = GetParam();
    player.SetFileName(QString::fromStdString(Fixture(file)));
    player.Open();
    ASSERT_EQ(player.Error(), mci::kOk);
    BarTableModel model;
    model.video = file.ends_with(".avi");
    model.Opened();
    ASSERT_EQ(player.ActiveButtons(), model.set);
    const unsigned seed = testing_support::ReplaySeed();
    std::mt19937 engine(seed);
    // A fixed opening first: a play begun near the end, paused and resumed.
    std::vector<TMPBtnType> order{btNext, btBack, btPlay, btPause, btPlay, btStop};
    while (order.size() < 66) order.push_back(kBarButtons[engine() % std::size(kBarButtons)]);
    std::string presses;
    for (const TMPBtnType b : order) {
        presses += std::to_string(int(b)) + " ";
        QTest::mouseClick(bar(), Qt::LeftButton, {}, bar()->ButtonRect(b).center());
        model.Press(b);
        // The press posts the notification of a play it superseded or aborted; the bar
        // hears of it once that is delivered.
        QCoreApplication::sendPostedEvents();
        if (model.Playing() && player.Length() - player.Position() <= player.Length() / 20) {
            model.Ended();
            ASSERT_TRUE(testing_support::WaitFor([&] {
                return player.ActiveButtons() == model.set;
            })) << "the play never reached its end; seed "
                << seed << ", presses " << presses;
        }
        ASSERT_EQ(player.ActiveButtons(), model.set) << "seed " << seed << ", presses " << presses;
        ASSERT_EQ(player.Error(), mci::kOk) << "seed " << seed << ", presses " << presses;
    }
    player.Close();
    EXPECT_EQ(player.ActiveButtons(), TButtonSet{});
}

INSTANTIATE_TEST_SUITE_P(Files, BarModel, ::testing::Values("long.mp3", "long.avi", "long.mid"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name.substr(name.find('.') + 1);
                         });

}  // namespace
