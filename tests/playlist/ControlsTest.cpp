// The label, image, list box and button on a window built from a layout, as real widgets.
#include "WaitFor.h"
#include "controls/Button.h"
#include "controls/Image.h"
#include "controls/Label.h"
#include "controls/ListBox.h"
#include "controls/RegisterControls.h"
#include "forms/Form.h"
#include "forms/FormLoader.h"
#include "forms/LayoutReader.h"

#include "ControlClasses.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QListView>
#include <QMainWindow>
#include <QScrollBar>
#include <QTest>

using testing_support::WaitFor;

namespace {

class TControlsForm : public TForm {
public:
    explicit TControlsForm(const QString& body) : TForm(nullptr) {
        Published published;
        published.Field("List1", List1)
            .Field("Button1", Button1)
            .Handler("Picked", this, &TControlsForm::Picked)
            .Handler("Pressed", this, &TControlsForm::Pressed);
        LoadForm(*this, "Form1: TControlsForm {\n" + body + "\n}", "test.layout",
                 testing_support::ControlClasses(), published);
    }
    QString ClassName() const override { return QStringLiteral("TControlsForm"); }

    void Picked(TObject*) { picks.push_back(List1->ItemIndex()); }
    void Pressed(TObject*) { ++presses; }

    void ShowActive() {
        Show();
        Window()->activateWindow();
        WaitFor([&] { return QApplication::activeWindow() == Window(); });
    }

    TListBox* List1 = nullptr;
    TButton* Button1 = nullptr;
    std::vector<int> picks;
    int presses = 0;
};

const char* const kListAndButton = R"(
    List1: TListBox { Left = 0  Top = 0  Width = 193  Height = 113  ItemHeight = 13  TabOrder = 0
                      OnClick = Picked }
    Button1: TButton { Left = 0  Top = 120  Width = 49  Height = 17  Caption = "Play"  TabOrder = 1
                       Font.Charset = EASTEUROPE_CHARSET  Font.Name = "Verdana"  Font.Height = -11
                       ParentFont = False  OnClick = Pressed }
)";

QListView* ViewOf(TListBox* list) {
    return qobject_cast<QListView*>(list->Widget());
}

QRect RowRect(QListView* view, int row) {
    return view->visualRect(view->model()->index(row, 0));
}

TEST(ListBox, EveryRowIsExactlyItemHeightHigh) {
    for (int height : {13, 20, 7}) {
        TControlsForm form(
            QString(kListAndButton)
                .replace("ItemHeight = 13", "ItemHeight = " + QString::number(height)));
        for (const char* entry : {"first", "second", "third"}) form.List1->Items()->Add(entry);
        form.ShowActive();
        QListView* view = ViewOf(form.List1);
        for (int row = 0; row < 3; ++row) {
            const QRect rect = RowRect(view, row);
            EXPECT_EQ(rect.height(), height) << "row " << row;
            EXPECT_EQ(rect.top(), row * height) << "row " << row;
        }
        // A new height applies to the entries already there.
        form.List1->SetItemHeight(height + 4);
        QApplication::processEvents();
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(RowRect(view, row).height(), height + 4) << "row " << row;
            EXPECT_EQ(RowRect(view, row).top(), row * (height + 4)) << "row " << row;
        }
    }
}

TEST(ListBox, ScrollsVerticallyOnlyOnceTheEntriesOverflow) {
    const std::pair<int, bool> cases[] = {{1, false}, {8, false}, {9, true}, {40, true}};
    for (auto [entries, scrolls] : cases) {
        TControlsForm form(kListAndButton);
        for (int i = 0; i < entries; ++i) form.List1->Items()->Add(QString("entry %1").arg(i));
        form.ShowActive();
        EXPECT_EQ(ViewOf(form.List1)->verticalScrollBar()->isVisible(), scrolls)
            << entries << " entries";
    }
}

TEST(ListBox, CutsALongEntryAtTheRightEdgeWithoutScrollingSideways) {
    TControlsForm form(kListAndButton);
    const QString path = "/home/user/Muzyka/" + QString(300, u'x') + ".mp3";
    form.List1->Items()->Add(path);
    form.ShowActive();
    QListView* view = ViewOf(form.List1);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    for (Qt::Key key : {Qt::Key_End, Qt::Key_Right, Qt::Key_Right}) QTest::keyClick(view, key);
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(RowRect(view, 0).right(), view->viewport()->width() - 1);
    EXPECT_EQ(form.List1->Items()->Strings(0), path);  // the entry itself is whole
}

TEST(ListBox, KeepsEntriesInTheOrderOfAdding) {
    TControlsForm form(kListAndButton);
    for (const char* entry : {"c.mp3", "a.mp3", "b.wav", "a.mp3"}) form.List1->Items()->Add(entry);
    ASSERT_EQ(form.List1->Items()->Count(), 4);
    const char* expected[] = {"c.mp3", "a.mp3", "b.wav", "a.mp3"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ((*form.List1->Items())[i], expected[i]);
    EXPECT_EQ(form.List1->ItemIndex(), -1);
}

TEST(ListBox, ReadingOutsideTheEntriesFailsWithTheIndex) {
    TControlsForm form(kListAndButton);
    form.List1->Items()->Add("only.mp3");
    for (int index : {-1, 1}) {
        try {
            form.List1->Items()->Strings(index);
            ADD_FAILURE() << "no error for index " << index;
        } catch (const EStringListError& e) {
            EXPECT_EQ(e.Message(), QString("List index out of bounds (%1)").arg(index));
        }
    }
}

// OnClick answers the user's picks only: what the user did, and the picks it must report.
TEST(ListBox, RunsOnClickForEachPickByMouseOrKeyboardButNotForAdding) {
    TControlsForm form(kListAndButton);
    for (const char* entry : {"a.mp3", "b.mp3", "c.mp3"}) form.List1->Items()->Add(entry);
    form.ShowActive();
    QListView* view = ViewOf(form.List1);
    EXPECT_TRUE(form.picks.empty()) << "adding reported a pick";

    auto click = [&](int y) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, y));
    };
    click(13 + 6);  // the second row
    EXPECT_EQ(form.picks, std::vector<int>({1}));
    click(13 + 6);  // the same row again is a pick again
    EXPECT_EQ(form.picks, std::vector<int>({1, 1}));
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down);  // already on the last row: nothing moves
    QTest::keyClick(view, Qt::Key_Up);
    EXPECT_EQ(form.picks, std::vector<int>({1, 1, 2, 1}));
    click(100);  // below the last row
    form.List1->Items()->Add("d.mp3");
    EXPECT_EQ(form.picks, std::vector<int>({1, 1, 2, 1}));
    EXPECT_EQ(form.List1->ItemIndex(), 1) << "the selection was cleared";
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(20, 13 + 6));
    EXPECT_EQ(form.List1->ItemIndex(), 1) << "Ctrl cleared the selection";
}

// Whatever the mouse does short of a left click on an entry, the highlight stays on the entry
// last picked (the one that plays), and both the arrow keys and the desktop's Next start from
// there.
TEST(ListBox, OnlyALeftClickOnAnEntryMovesTheSelection) {
    struct Case {
        const char* what;
        Qt::MouseButton button;
        QPoint release;  // where the button comes up, pressed on the second row
    };
    const QPoint second(20, 13 + 6);
    const Case cases[] = {
        {"a right click", Qt::RightButton, second},
        {"a middle click", Qt::MiddleButton, second},
        {"a left press released above the list", Qt::LeftButton, QPoint(20, -30)},
        {"a left press released right of the list", Qt::LeftButton, QPoint(400, second.y())},
        {"a left press released below the entries", Qt::LeftButton, QPoint(20, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TControlsForm form(kListAndButton);
        for (const char* entry : {"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3", "f.mp3"})
            form.List1->Items()->Add(entry);
        form.ShowActive();
        QListView* view = ViewOf(form.List1);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, 3 * 13 + 6));
        ASSERT_EQ(form.picks, std::vector<int>({3}));

        QTest::mousePress(view->viewport(), c.button, {}, second);
        QTest::mouseMove(view->viewport(), (second + c.release) / 2);
        QTest::mouseMove(view->viewport(), c.release);
        QTest::mouseRelease(view->viewport(), c.button, {}, c.release);
        EXPECT_EQ(form.picks, std::vector<int>({3})) << "a pick without a left click";
        EXPECT_EQ(form.List1->ItemIndex(), 3);
        EXPECT_TRUE(view->selectionModel()->isRowSelected(3))
            << "the picked entry's highlight went";

        QTest::keyClick(view, Qt::Key_Down);
        form.List1->MoveSelection(true);
        EXPECT_EQ(form.picks, std::vector<int>({3, 4, 5}));
    }
}

TEST(Button, RunsOnClickForAMouseClickAndForSpace) {
    TControlsForm form(kListAndButton);
    form.ShowActive();
    QTest::mouseClick(form.Button1->Widget(), Qt::LeftButton);
    EXPECT_EQ(form.presses, 1);
    form.Button1->Widget()->setFocus();
    QTest::keyClick(form.Button1->Widget(), Qt::Key_Space);
    EXPECT_EQ(form.presses, 2);
    QTest::keyClick(form.Button1->Widget(), Qt::Key_Return);  // not a default button
    EXPECT_EQ(form.presses, 2);
}

TEST(Button, KeepsItsOwnFontWhateverTheWindowUses) {
    TControlsForm form(QString("Font.Name = \"MS Sans Serif\"\nFont.Height = -20\n") +
                       kListAndButton);
    const QFont font = form.Button1->Widget()->font();
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_EQ(font.family(), "Verdana");
    EXPECT_EQ(form.Window()->font().pixelSize(), 20);
    EXPECT_EQ(form.List1->Widget()->font().pixelSize(), 20);  // the list takes the window's
    EXPECT_EQ(form.Button1->Font().Charset, "EASTEUROPE_CHARSET");
}

TEST(Image, DrawsItsPictureUnscaledFromTheTopLeftCorner) {
    const QImage picture = QImage(":/BACKDROP").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(picture.isNull());
    for (QSize size : {QSize(100, 50), QSize(300, 280)}) {
        TControlsForm form(
            QString(kListAndButton)
                .replace("List1: TListBox { Left = 0", "List1: TListBox { Left = 400") +
            QString("Image1: TImage { Left = 0  Top = 0  Width = %1  Height = %2  Picture = "
                    "\"BACKDROP\" }")
                .arg(size.width())
                .arg(size.height()));
        form.ShowActive();
        auto* image = dynamic_cast<TImage*>(form.FindComponent("Image1"));
        ASSERT_TRUE(image);
        const QImage shown =
            image->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), size);
        const QRect drawn = QRect(QPoint(0, 0), size).intersected(picture.rect());
        EXPECT_EQ(shown.copy(drawn), picture.copy(drawn)) << size.width() << "x" << size.height();
        if (size.width() > picture.width()) {
            EXPECT_NE(shown.pixel(picture.width() + 5, 5), picture.pixel(picture.width() - 1, 5));
        }
    }
}

TEST(Image, AMissingOrDamagedPictureIsALayoutErrorWhereItIsNamed) {
    for (const char* name : {"NOSUCHPICTURE", "DAMAGED"}) {
        try {
            TControlsForm form(QString("Image1: TImage {\n    Picture = \"") + name + "\"\n}" +
                               kListAndButton);
            ADD_FAILURE() << name << " loaded";
        } catch (const ELayoutError& e) {
            EXPECT_TRUE(e.Message().startsWith("test.layout:3:15: Picture:"))
                << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(name)) << e.Message().toStdString();
        }
    }
}

TEST(Controls, LabelAndImageTakeNoFocusAndSitUnderTheWindowedControls) {
    TControlsForm form(
        QString(kListAndButton) +
        "Label1: TLabel { Left = 0  Top = 0  Width = 50  Height = 13  Caption = \"Lista\" }\n"
        "Image1: TImage { Left = 0  Top = 0  Width = 225  Height = 241  Picture = \"BACKDROP\" "
        "}\n");
    form.ShowActive();
    for (const char* name : {"Label1", "Image1"}) {
        auto* control = dynamic_cast<TControl*>(form.FindComponent(name));
        ASSERT_TRUE(control);
        EXPECT_FALSE(control->IsWindowed()) << name;
        EXPECT_FALSE(control->TabStop()) << name;
        EXPECT_EQ(control->Widget()->focusPolicy(), Qt::NoFocus) << name;
    }
    // Created after the list, the picture still lies under it.
    QWidget* hit = form.Client()->childAt(20, 20);
    EXPECT_TRUE(hit == form.List1->Widget() || form.List1->Widget()->isAncestorOf(hit));
}

TEST(Controls, EachCarriesAnAccessibleName) {
    TControlsForm form(QString(kListAndButton) +
                       "Label1: TLabel { Left = 0  Top = 0  Width = 50  Height = 13  Caption = "
                       "\"Lista Wybranych Plikow\" }\n"
                       "Image1: TImage { Left = 0  Top = 0  Width = 225  Height = 241  Picture = "
                       "\"BACKDROP\" }\n");
    form.ShowActive();
    const std::pair<const char*, const char*> cases[] = {{"List1", "List1"},
                                                         {"Button1", "Play"},
                                                         {"Label1", "Lista Wybranych Plikow"},
                                                         {"Image1", "Image1"}};
    for (const auto& [name, accessible] : cases) {
        auto* control = dynamic_cast<TControl*>(form.FindComponent(name));
        ASSERT_TRUE(control) << name;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control->Widget());
        ASSERT_TRUE(iface) << name;
        EXPECT_EQ(iface->text(QAccessible::Name), accessible) << name;
    }
}

}  // namespace
