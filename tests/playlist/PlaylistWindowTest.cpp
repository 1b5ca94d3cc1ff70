// The playlist player's real window, built from its shipped layout.
#include "Unit1.h"
#include "WaitFor.h"
#include "WindowTest.h"
#include "app/Application.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using testing_support::WaitFor;

namespace {

using PlaylistWindow = testing_support::WindowTest<TForm1>;

TEST_F(PlaylistWindow, TakesTheClientSizeOfItsVisibleControlsNotTheStoredOuterSize) {
    ShowActive();
    QMainWindow* window = form->Window();
    EXPECT_EQ(window->windowTitle(), "Zolap 0.02");
    EXPECT_EQ(window->pos(), QPoint(512, 254));
    EXPECT_EQ(form->Client()->size(), QSize(225, 241));
    EXPECT_EQ(window->width(), 225);
    EXPECT_EQ(window->height(), 241 + window->menuBar()->height());

    const std::pair<TControl*, QRect> geometry[] = {
        {form->Label1, {40, 112, 113, 13}},   {form->Image1, {0, 0, 225, 241}},
        {form->ListBox1, {0, 128, 193, 113}}, {form->MediaPlayer1, {8, 112, 253, 20}},
        {form->Button1, {176, 0, 49, 17}},    {form->Button2, {176, 24, 49, 17}},
        {form->Button3, {192, 128, 33, 17}},  {form->Button4, {176, 48, 49, 17}},
    };
    for (const auto& [control, rect] : geometry) {
        EXPECT_EQ(control->Widget()->geometry(), rect) << control->Name().toStdString();
        EXPECT_EQ(control->Widget()->parentWidget(), form->Client());
    }
    EXPECT_FALSE(form->MediaPlayer1->Widget()->isVisible());
    const std::pair<TButton*, const char*> captions[] = {{form->Button1, "Play"},
                                                         {form->Button2, "Pause"},
                                                         {form->Button3, "Add"},
                                                         {form->Button4, "Stop"}};
    for (const auto& [button, caption] : captions) {
        EXPECT_EQ(button->Caption(), caption);
        EXPECT_FALSE(button->ParentFont()) << caption;
        EXPECT_EQ(button->Widget()->font().family(), "Verdana") << caption;
    }
    EXPECT_EQ(form->Button4->Font().Charset, "EASTEUROPE_CHARSET");
    EXPECT_EQ(form->ListBox1->ItemHeight(), 13);
    EXPECT_EQ(form->Image1->Picture().size(), QSize(225, 241));
}

TEST_F(PlaylistWindow, RefusesEveryOtherSize) {
    ShowActive();
    QMainWindow* window = form->Window();
    const QSize outer = window->size();
    window->resize(600, 500);
    EXPECT_EQ(window->size(), outer);
    EXPECT_EQ(window->minimumSize(), outer);
    EXPECT_EQ(window->maximumSize(), outer);
    // This platform maximises without asking anyone (the program test puts a real window
    // manager to it); the client area keeps its size all the same.
    window->showMaximized();
    ASSERT_TRUE(WaitFor([&] { return window->isMaximized(); }));
    EXPECT_EQ(form->Client()->size(), QSize(225, 241));
}

TEST_F(PlaylistWindow, ThePicturePaintsOverTheLabelCreatedBeforeIt) {
    ShowActive();
    const QImage backdrop = form->Image1->Picture().convertToFormat(QImage::Format_RGB32);
    const QImage shown = form->Client()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), backdrop.size());
    const QRect label = form->Label1->BoundsRect();
    EXPECT_EQ(shown.copy(label), backdrop.copy(label)) << "the label's caption shows through";
    // Everything left of the buttons and above the list is the picture, unscaled.
    const QRect open(0, 0, 176, 128);
    EXPECT_EQ(shown.copy(open), backdrop.copy(open));
}

TEST_F(PlaylistWindow, FocusStartsOnTheListAndTabRunsPlayPauseAddStopAndBack) {
    ShowActive();
    ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == form->ListBox1->Widget(); }));
    const TControl* order[] = {form->Button1, form->Button2, form->Button3, form->Button4,
                               form->ListBox1};
    for (const TControl* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next->Widget())
            << "expected " << next->Name().toStdString();
    }
}

struct Entry {
    TMenuItem* item;
    const char* shown;  // after the automatic mnemonics
    bool bound;         // whether choosing it runs a handler
};

TEST_F(PlaylistWindow, MenusMarkTheirCaptionsAndBindTheirHandlers) {
    ShowActive();
    const Entry bar[] = {{form->Plik1, "&Plik", false},
                         {form->Muzyka1, "&Muzyka", false},
                         {form->Help1, "P&omoc", false}};
    const QList<QAction*> actions = form->Window()->menuBar()->actions();
    ASSERT_EQ(actions.size(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(actions[i]->text(), bar[i].shown);

    const std::vector<std::pair<TMenuItem*, std::vector<Entry>>> dropDowns = {
        {form->Plik1, {{form->Wyjscie1, "&Wyjscie", true}}},
        {form->Muzyka1,
         {{form->DodajDoListy1, "&Dodaj Utwor", true},
          {form->RestartUtworu1, "&Restart Utworu", true},
          {form->Test1, "&Test", false}}},
        {form->Help1, {{form->Wersja1, "&Wersja", true}}},
    };
    for (const auto& [menu, items] : dropDowns) {
        ASSERT_EQ(menu->Count(), int(items.size()));
        menu->DropDown()->popup(QPoint(0, 0));  // a drop-down is marked when it first opens
        ASSERT_TRUE(WaitFor([m = menu] { return m->DropDown()->isVisible(); }));
        menu->DropDown()->close();
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(menu->Items(int(i)), items[i].item);
            EXPECT_EQ(items[i].item->Action()->text(), items[i].shown);
            EXPECT_EQ(bool(items[i].item->OnClick), items[i].bound)
                << items[i].item->Name().toStdString();
        }
    }
}

TEST_F(PlaylistWindow, AltLettersOpenTheirMenus) {
    ShowActive();
    for (auto [key, menu] : {std::pair{Qt::Key_P, form->Plik1}, std::pair{Qt::Key_M, form->Muzyka1},
                             std::pair{Qt::Key_O, form->Help1}})
        EXPECT_TRUE(AltKeyOpens(key, menu)) << menu->Caption().toStdString();
}

// Inside "Muzyka" a letter chooses its entry; "Test" closes the menu and runs nothing.
TEST_F(PlaylistWindow, LettersInsideMuzykaChooseTheirEntriesAndTestDoesNothing) {
    ShowActive();
    TMenuItem* chosen = nullptr;
    for (TMenuItem* item :
         {form->DodajDoListy1, form->RestartUtworu1, form->Wyjscie1, form->Wersja1})
        item->OnClick = [&chosen, item](TObject*) { chosen = item; };
    const std::pair<Qt::Key, TMenuItem*> cases[] = {
        {Qt::Key_D, form->DodajDoListy1}, {Qt::Key_R, form->RestartUtworu1}, {Qt::Key_T, nullptr}};
    for (auto [key, expected] : cases) {
        chosen = nullptr;
        QTest::keyClick(form->Window(), Qt::Key_M, Qt::AltModifier);
        ASSERT_TRUE(WaitFor([&] { return form->Muzyka1->DropDown()->isVisible(); }));
        QTest::keyClick(QApplication::activePopupWidget(), key);
        EXPECT_TRUE(WaitFor([&] { return !form->Muzyka1->DropDown()->isVisible(); }))
            << "the menu stayed open";
        WaitFor([&] { return chosen != nullptr; }, 200);
        EXPECT_EQ(chosen, expected);
    }
    EXPECT_TRUE(form->Window()->isVisible());
}

}  // namespace
