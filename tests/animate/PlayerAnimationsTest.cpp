// The multimedia player's eight animation entries, in its real window.
#include "ShippedModule.h"
#include "Unit1.h"
#include "WaitFor.h"
#include "WindowTest.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>

using testing_support::Shipped;
using testing_support::WaitFor;
using testing_support::WaitForModal;
using testing_support::WithoutCopyFile;

namespace {

class PlayerAnimations : public testing_support::WindowTest<TForm1> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Application->SetTitle("Tulvex Multimedia Player");
        strip = form->Animate1;
        strip->SetModuleSource([this] { return module; });
        strip->OnOpen = [this](TObject*) { ++opens; };
        strip->OnClose = [this](TObject*) { ++closes; };
        strip->Control()->OnFrame = [this](int f) { frames.push_back(f); };
    }
    void Choose(TMenuItem* item) {
        frames.clear();
        item->Action()->trigger();
    }
    bool Finished() {
        return WaitFor([&] { return !strip->Active(); }, 10000);
    }
    // The frames 0 ... count - 1.
    static std::vector<int> AllFrames(int count) {
        std::vector<int> all(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) all[std::size_t(i)] = i;
        return all;
    }
    // Chooses `item` and answers the error box it shows; the box's text and caption.
    std::pair<QString, QString> ChooseFailing(TMenuItem* item) {
        std::pair<QString, QString> shown;
        QTimer::singleShot(0, [&shown] {
            if (auto* box = WaitForModal<QMessageBox>()) {
                shown = {box->text(), box->windowTitle()};
                box->button(QMessageBox::Ok)->click();
            }
        });
        Choose(item);
        return shown;
    }

    TAnimate* strip = nullptr;
    const ResourceModule* module = Shipped();
    int opens = 0, closes = 0;
    std::vector<int> frames;
};

TEST_F(PlayerAnimations, EachEntryPlaysItsClipOnceThroughAtTheStripsCorner) {
    const std::pair<TMenuItem*, TCommonAVI> entries[] = {
        {form->Oprogramie1, aviCopyFile},
        {form->Kopiowaniekilkuplikwlubprzenoszenie1, aviCopyFiles},
        {form->Usuwanieplikw1, aviDeleteFile},
        {form->Oprnijkosz1, aviEmptyRecycle},
        {form->Znajdkomputer1, aviFindComputer},
        {form->Znajdplik1, aviFindFile},
        {form->Znajdkatalog1, aviFindFolder},
        {form->Przenie1, aviRecycleFile},
    };
    ShowActive();
    for (auto [item, clip] : entries) {
        SCOPED_TRACE(item->Name().toStdString());
        Choose(item);
        EXPECT_EQ(strip->CommonAVI(), clip);
        EXPECT_TRUE(strip->Active());
        EXPECT_EQ(strip->Widget()->geometry(),
                  QRect(8, 160, strip->FrameWidth(), strip->FrameHeight()));
        ASSERT_TRUE(Finished());
        // Opening shows the first frame; playing shows it again, then every other in turn.
        std::vector<int> expected = AllFrames(strip->FrameCount());
        expected.insert(expected.begin(), 0);
        EXPECT_EQ(frames, expected);
    }
    EXPECT_EQ(opens, 8);
}

TEST_F(PlayerAnimations, TheFinishedClipChosenAgainPlaysOnceMoreWithoutReopening) {
    Choose(form->Oprogramie1);
    ASSERT_TRUE(Finished());
    const QRect size = strip->Widget()->geometry();
    Choose(form->Oprogramie1);
    EXPECT_TRUE(strip->Active());
    ASSERT_TRUE(Finished());
    EXPECT_EQ(frames, AllFrames(strip->FrameCount()));
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(strip->Widget()->geometry(), size);
}

TEST_F(PlayerAnimations, ThePlayingClipChosenAgainStartsOverWithoutReopening) {
    Choose(form->Oprogramie1);
    ASSERT_TRUE(WaitFor([&] { return strip->Control()->Frame() >= 5; }));
    Choose(form->Oprogramie1);
    EXPECT_EQ(strip->Control()->Frame(), 0);
    EXPECT_TRUE(strip->Active());
    ASSERT_TRUE(Finished());
    EXPECT_EQ(frames, AllFrames(strip->FrameCount()));
    EXPECT_EQ(opens, 1);
}

TEST_F(PlayerAnimations, AnotherClipWhilePlayingStopsTheFirstAtOnce) {
    Choose(form->Oprogramie1);
    ASSERT_TRUE(WaitFor([&] { return strip->Control()->Frame() >= 3; }));
    Choose(form->Znajdplik1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(strip->CommonAVI(), aviFindFile);
    EXPECT_EQ(strip->Control()->Frame(), 0);
    EXPECT_TRUE(strip->Active());
    EXPECT_EQ(strip->Widget()->geometry(),
              QRect(8, 160, strip->FrameWidth(), strip->FrameHeight()));
    ASSERT_TRUE(Finished());
    // The copy clip halted on its first frame; the search clip showed its first on opening,
    // then played them all.
    std::vector<int> expected = AllFrames(strip->FrameCount());
    expected.insert(expected.begin(), {0, 0});
    EXPECT_EQ(frames, expected);
}

TEST_F(PlayerAnimations, AModuleWithoutTheCopyClipFailsThatEntryOnly) {
    module = WithoutCopyFile();
    ASSERT_NE(module, nullptr);
    ShowActive();
    Choose(form->Znajdkatalog1);
    const auto shown = ChooseFailing(form->Oprogramie1);
    EXPECT_EQ(shown.first, "Cannot open AVI.");
    EXPECT_EQ(shown.second, "Tulvex Multimedia Player");
    EXPECT_EQ(strip->CommonAVI(), aviCopyFile);
    EXPECT_FALSE(strip->ClipOpen());
    EXPECT_FALSE(strip->Active());
    EXPECT_TRUE(strip->Control()->Picture().isNull());
    // Chosen again, it tries again and fails the same way.
    EXPECT_EQ(ChooseFailing(form->Oprogramie1).first, "Cannot open AVI.");
    EXPECT_EQ(opens, 1);
    // The others still work.
    Choose(form->Przenie1);
    EXPECT_TRUE(strip->Active());
    EXPECT_EQ(strip->CommonAVI(), aviRecycleFile);
    EXPECT_TRUE(Finished());
}

TEST_F(PlayerAnimations, AModuleThatCannotLoadFailsEveryEntryAndTheWindowCarriesOn) {
    module = nullptr;
    ShowActive();
    for (TMenuItem* item : {form->Oprogramie1, form->Znajdkomputer1, form->Oprnijkosz1}) {
        EXPECT_EQ(ChooseFailing(item).first, "Cannot open AVI.") << item->Name().toStdString();
        EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == form->Window(); }))
            << item->Name().toStdString() << " " << QApplication::activeWindow();
    }
    EXPECT_EQ(strip->Widget()->geometry(), QRect(8, 160, 272, 60));
    EXPECT_EQ(opens, 0);
}

}  // namespace
