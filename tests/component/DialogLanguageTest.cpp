// The open dialog in the user's language, wide enough for its columns.
#include "Unit1.h"
#include "WaitFor.h"
#include "WindowTest.h"
#include "app/QtTranslations.h"
#include "controls/OpenDialog.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

using testing_support::WaitForModal;

namespace {

struct Shown {
    QString title;
    QString cancel;
    QStringList headings;
    QStringList cutHeadings;  // narrower than their own text asks
    int listWidth = 0;        // what the list shows of its columns
    int columnsWidth = 0;     // what its columns take
};

// Records what the next file dialog shows once it is on the screen, then cancels it.
void RecordDialog(Shown& shown) {
    QTimer::singleShot(0, [&shown] {
        auto* dialog = WaitForModal<QFileDialog>();
        if (!dialog) return;
        shown.title = dialog->windowTitle();
        if (auto* box = dialog->findChild<QDialogButtonBox*>())
            if (auto* cancel = box->button(QDialogButtonBox::Cancel)) shown.cancel = cancel->text();
        if (auto* tree = dialog->findChild<QTreeView*>("treeView")) {
            QHeaderView* header = tree->header();
            for (int i = 0; i < header->count(); ++i) {
                if (header->isSectionHidden(i)) continue;
                const QString text = header->model()->headerData(i, Qt::Horizontal).toString();
                shown.headings << text;
                if (header->sectionSize(i) < header->sectionSizeHint(i)) shown.cutHeadings << text;
            }
            shown.listWidth = tree->viewport()->width();
            shown.columnsWidth = header->length();
        }
        dialog->reject();
    });
}

struct Case {
    const char* locale;
    const char* title;
    const char* cancel;
    const char* firstHeading;
};

class DialogLanguage : public testing_support::WindowTest<TForm1>,
                       public testing::WithParamInterface<Case> {
protected:
    void TearDown() override {
        InstallQtTranslations(QLocale(QLocale::English));
        WindowTest::TearDown();
    }
};

}  // namespace

TEST_P(DialogLanguage, TheOpenDialogSpeaksTheLocalesLanguageAndShowsWholeColumns) {
    const Case c = GetParam();
    InstallQtTranslations(QLocale(QString::fromLatin1(c.locale)));
    form->Show();
    Shown shown;
    RecordDialog(shown);
    EXPECT_FALSE(form->OpenDialog1->Execute());
    EXPECT_EQ(shown.title, QString::fromUtf8(c.title));
    EXPECT_EQ(shown.cancel, QString::fromUtf8(c.cancel));
    ASSERT_FALSE(shown.headings.isEmpty()) << "the dialog shows no detail list";
    EXPECT_EQ(shown.headings.first(), QString::fromUtf8(c.firstHeading));
    EXPECT_TRUE(shown.cutHeadings.isEmpty()) << shown.cutHeadings.join(", ").toStdString();
    EXPECT_GE(shown.listWidth, shown.columnsWidth) << shown.headings.join(", ").toStdString();
}

// A language with a catalogue, the one the programs speak, one without a catalogue (Qt's
// own English stays), and English itself.
INSTANTIATE_TEST_SUITE_P(Locales, DialogLanguage,
                         testing::Values(Case{"pl_PL", "Otwórz", "Anuluj", "Nazwa"},
                                         Case{"de_DE", "Öffnen", "Abbrechen", "Name"},
                                         Case{"sw_KE", "Open", "Cancel", "Name"},
                                         Case{"en_US", "Open", "Cancel", "Name"}),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.locale);
                         });
