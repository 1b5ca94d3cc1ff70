// The multimedia player's real window, built from its shipped layout.
#include "ModalAnswers.h"
#include "Unit1.h"
#include "WaitFor.h"
#include "WindowTest.h"
#include "app/Application.h"
#include "core/Capture.h"
#include "core/Exception.h"

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using testing_support::WaitFor;
using testing_support::WaitForModal;

namespace {

class PlayerWindow : public testing_support::WindowTest<TForm1> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Application->SetTitle("Tulvex Multimedia Player");
    }
};

TEST_F(PlayerWindow, MatchesItsStoredLayout) {
    QMainWindow* window = form->Window();
    EXPECT_EQ(window->windowTitle(), "Tulvex Multimedia Player");
    EXPECT_EQ(window->pos(), QPoint(247, 190));
    EXPECT_EQ(form->Client()->size(), QSize(281, 268));
    // The substitute face keeps the design's 13 px text height, so nothing was scaled.
    EXPECT_EQ(QFontMetrics(window->font()).height(), 13);

    const std::pair<TControl*, QRect> geometry[] = {
        {form->MediaPlayer1, {8, 232, 197, 33}},
        {form->Animate1, {8, 160, 272, 60}},
        {form->MonthCalendar1, {8, 0, 204, 154}},
    };
    for (const auto& [control, rect] : geometry) {
        EXPECT_EQ(control->Widget()->geometry(), rect) << control->Name().toStdString();
        EXPECT_EQ(control->Widget()->parentWidget(), form->Client());
    }
    ShowActive();
    // A fixed frame: the window cannot be given another size.
    window->resize(500, 500);
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(form->Client()->size(), QSize(281, 268));
    EXPECT_FALSE(form->MonthCalendar1->Widget()->isVisible());
    EXPECT_TRUE(form->Animate1->Widget()->isVisible());
    EXPECT_EQ(form->MediaPlayer1->ActiveButtons(), TButtonSet());
    // The bar is the only tab stop and has the focus from the start.
    EXPECT_TRUE(
        WaitFor([&] { return QApplication::focusWidget() == form->MediaPlayer1->Widget(); }));
    QTest::keyClick(form->MediaPlayer1->Widget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->MediaPlayer1->Widget());
    EXPECT_EQ(form->OpenDialog1->FilterIndex(), 1);
    // Nothing was opened, so the media framework has not been started.
    EXPECT_FALSE(gst_is_initialized());
    EXPECT_EQ(TOpenDialog::ParseFilter(form->OpenDialog1->Filter()).size(), 12u);
}

TEST_F(PlayerWindow, MenusCarryTheirCaptionsMnemonicsAndHandlers) {
    ShowActive();
    struct Entry {
        TMenuItem* item;
        const char* shown;  // after the automatic mnemonics
    };
    const Entry bar[] = {
        {form->Plik1, "&Plik"}, {form->Pomoc1, "&Animacje wbudowane"}, {form->Pomoc2, "P&omoc"}};
    QList<QAction*> actions = form->Window()->menuBar()->actions();
    ASSERT_EQ(actions.size(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(actions[i]->text(), QString::fromUtf8(bar[i].shown));

    const std::vector<std::pair<TMenuItem*, std::vector<Entry>>> dropDowns = {
        {form->Plik1,
         {{form->Otworz1, "&Otworz"},
          {form->Wyjscie1, "&Kalendarz"},
          {form->Wyjscie2, "&Wyjscie"}}},
        {form->Pomoc1,
         {{form->Oprogramie1, "&Kopiowanie pliku"},
          {form->Kopiowaniekilkuplikwlubprzenoszenie1, "K&opiowanie kilku plików lub przenoszenie"},
          {form->Usuwanieplikw1, "&Usuwanie plików"},
          {form->Oprnijkosz1, "O&próżnij kosz"},
          {form->Znajdkomputer1, "&Znajdź komputer"},
          {form->Znajdplik1, "Z&najdź plik"},
          {form->Znajdkatalog1, "Zn&ajdź katalog"},
          {form->Przenie1, "P&rzenoszenie pliku do kosza"}}},
        {form->Pomoc2, {{form->Oprogramie2, "&O programie..."}}},
    };
    for (const auto& [menu, items] : dropDowns) {
        ASSERT_EQ(menu->Count(), int(items.size()));
        menu->DropDown()->popup(QPoint(0, 0));  // a drop-down is marked when it first opens
        ASSERT_TRUE(WaitFor([&] { return menu->DropDown()->isVisible(); }));
        menu->DropDown()->close();
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(menu->Items(int(i)), items[i].item);
            EXPECT_EQ(items[i].item->Action()->text(), QString::fromUtf8(items[i].shown));
            EXPECT_TRUE(bool(items[i].item->OnClick)) << items[i].item->Name().toStdString();
        }
    }
}

TEST_F(PlayerWindow, AltLettersOpenMenusAndLettersChooseItems) {
    ShowActive();
    QWidget* window = form->Window();
    for (auto [key, menu] : {std::pair{Qt::Key_P, form->Plik1}, std::pair{Qt::Key_A, form->Pomoc1},
                             std::pair{Qt::Key_O, form->Pomoc2}})
        EXPECT_TRUE(AltKeyOpens(key, menu)) << menu->Caption().toStdString();
    for (auto [key, item] :
         {std::pair{Qt::Key_N, form->Znajdplik1}, std::pair{Qt::Key_R, form->Przenie1}}) {
        TMenuItem* chosen = nullptr;
        for (int i = 0; i < form->Pomoc1->Count(); ++i) {
            TMenuItem* candidate = form->Pomoc1->Items(i);
            candidate->OnClick = [&chosen, candidate](TObject*) { chosen = candidate; };
        }
        QTest::keyClick(window, Qt::Key_A, Qt::AltModifier);
        ASSERT_TRUE(WaitFor([&] { return form->Pomoc1->DropDown()->isVisible(); }));
        QTest::keyClick(QApplication::activePopupWidget(), key);
        EXPECT_TRUE(WaitFor([&] { return chosen != nullptr; }));
        EXPECT_EQ(chosen, item);
    }
}

TEST_F(PlayerWindow, AnErrorInAHandlerIsShownAndTheWindowTakesInputAfterwards) {
    ShowActive();
    int opened = 0;
    form->Otworz1->OnClick = [](TObject*) { throw Exception("Cannot open AVI"); };
    form->Wyjscie1->OnClick = [&opened](TObject*) { ++opened; };

    testing_support::BoxSeen answered;
    testing_support::AnswerNextBox(answered);
    form->Otworz1->Action()->trigger();
    ASSERT_TRUE(answered.seen);
    EXPECT_EQ(answered.text, "Cannot open AVI.");
    EXPECT_EQ(answered.title, "Tulvex Multimedia Player");
    EXPECT_EQ(answered.icon, QMessageBox::Critical);
    EXPECT_EQ(answered.modality, Qt::ApplicationModal);
    EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == form->Window(); }));

    // Space on the bar with no file open: the component's own error, with a full stop.
    testing_support::AnswerNextBox(answered = {});
    QTest::keyClick(form->MediaPlayer1->Widget(), Qt::Key_Space);
    EXPECT_TRUE(WaitFor([&] { return answered.seen; }));
    EXPECT_EQ(answered.text, "No MCI device open.");

    form->Wyjscie1->Action()->trigger();
    EXPECT_EQ(opened, 1);
}

// A control holding the mouse when an error strikes.
class Holder : public QWidget {
public:
    int cancels = 0;
    bool event(QEvent* e) override {
        if (e->type() == capture::CancelModeEvent()) ++cancels;
        return QWidget::event(e);
    }
};

TEST_F(PlayerWindow, AnErrorCancelsTheMouseCaptureBeforeItsBoxShows) {
    ShowActive();
    Holder holder;
    capture::Set(&holder);
    form->Otworz1->OnClick = [](TObject*) { throw Exception("No MCI device open"); };
    int cancelsWhenShown = -1;
    QTimer::singleShot(0, [&] {
        auto* box = WaitForModal<QMessageBox>();
        cancelsWhenShown = holder.cancels;
        if (box) box->button(QMessageBox::Ok)->click();
    });
    form->Otworz1->Action()->trigger();
    EXPECT_EQ(cancelsWhenShown, 1);
    EXPECT_EQ(capture::Current(), nullptr);
}

TEST(PlayerLoop, ClosingTheMainWindowEndsTheLoopAfterQueuedEvents) {
    testing_support::InitializeApplication();
    Application->CreateForm(Form1);
    ASSERT_EQ(Application->MainForm(), Form1);
    bool queuedRan = false;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] { queuedRan = true; });  // waiting when the close comes
        Form1->Close();
    });
    Application->Run();  // returns only once the loop has ended
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(queuedRan);
    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_EQ(Application->ComponentCount(), 0);
}

}  // namespace
