// A user's road through the real playlist player: files added through its dialog, each
// picked in the list and heard on the sound server's null sink to its end.
#include "HeardKinds.h"
#include "WaitFor.h"
#include "X11Tools.h"

#include <gtest/gtest.h>

#include <iterator>

using namespace x11;
using heard_kinds::KindNamed;
using testing_support::HeardPlay;

// The sample first, as the dialog shows it first; then MP3 with no header that tells its
// length and ADPCM WAV, of the types the dialog lists. The first is picked with a click, each
// after it with the Down key, as a user goes through a list.
TEST(PlaylistPlays, EachEntryPickedIsHeardToItsEnd) {
    const heard_kinds::Kind entries[] = {KindNamed("sample:tune.mp3"),
                                         KindNamed("vbr-noheader.mp3"), KindNamed("adpcm.wav")};
    auto program = StartProgram("Zolap");
    const unsigned long window = WindowOf(*program);
    ASSERT_NE(window, 0u);
    Focus(window);
    const auto dodajUtwor = [] { Keys({"alt+m", "d"}); };
    for (const heard_kinds::Kind& kind : entries) {
        ChooseFile(window, dodajUtwor, heard_kinds::PathOf(kind));
        if (HasFatalFailure()) return;
    }
    // The list stands at 0, 128 of the client area, under the menu bar; its first row is the
    // first entry.
    const int menuBar = WindowRect(window).height() - 241;
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        SCOPED_TRACE(entries[i].file);
        HeardPlay heard;
        ASSERT_TRUE(heard.Recording()) << "cannot record the test sink";
        if (i == 0)
            Tool("xdotool", {"mousemove", "--window", QString::number(window), "20",
                             QString::number(menuBar + 128 + 6), "click", "1"});
        else
            Keys({"Down"});
        EXPECT_TRUE(heard_kinds::WaitToTheEnd(heard, entries[i]));
        heard_kinds::ExpectHeardToItsEnd(heard, entries[i]);
    }
    program->kill();
    program->waitForFinished();
}
