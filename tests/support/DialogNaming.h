#pragma once
// Choosing a file in the real open dialog as a user does: a name typed key by key or pasted
// into the name box and confirmed with Return, or a row of the list clicked and confirmed
// with Open, or double-clicked. Each answer records what the user met on the way.

#include "WaitFor.h"
#include "WindowTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace testing_support {

enum class Way {
    Type,         // typed into the name box key by key, then Return
    Paste,        // pasted into the name box (too long to type), then Return
    PickAndOpen,  // its row clicked in the list, then the Open button
    DoubleClick,  // its row double-clicked
};

struct Answered {
    bool closed = false;     // the dialog closed on Return, Open or the double click
    bool openable = false;   // the Open button was enabled when it was to be pressed
    bool listed = false;     // a row to click was there
    bool boxLooked = false;  // the error box, if any, was looked for
    QString boxText;         // and what it said
};

inline QPushButton* OpenButton(QFileDialog* dialog) {
    auto* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    for (QAbstractButton* b : box->buttons())
        if (box->buttonRole(b) == QDialogButtonBox::AcceptRole)
            return qobject_cast<QPushButton*>(b);
    return nullptr;
}

// The row of the list that reads `shown`, once the folder has been read.
inline QModelIndex RowNamed(QListView* list, const QString& shown) {
    QModelIndex found;
    WaitFor(
        [&] {
            const QAbstractItemModel* model = list->model();
            for (int r = 0; r < model->rowCount(list->rootIndex()); ++r) {
                const QModelIndex i = model->index(r, 0, list->rootIndex());
                if (i.data().toString() == shown) found = i;
            }
            return found.isValid();
        },
        3000);
    return found;
}

// Types `text` key by key; a letter beyond ASCII comes as a keyboard layout sends it, a key
// with its text.
inline void Type(QWidget* edit, const QString& text) {
    for (QChar ch : text) {
        if (ch.unicode() < 0x80) {
            QTest::keyClick(edit, char(ch.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, QString(ch), {});
            QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, QString(ch), {});
        }
    }
}

// Closes the error box an open shows, if it shows one; queued once the dialog has gone.
inline void AnswerBox(Answered& answered) {
    QTimer::singleShot(0, [&answered] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            answered.boxText = box->text();
            box->button(QMessageBox::Ok)->click();
        }
        answered.boxLooked = true;
    });
}

inline void PickRow(QFileDialog* dialog, const QString& shown, Way way, Answered& answered) {
    auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
    const QModelIndex row = RowNamed(list, shown);
    answered.listed = row.isValid();
    if (row.isValid()) {
        list->scrollTo(row);
        const QPoint at = list->visualRect(row).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (way == Way::DoubleClick) {
            answered.openable = true;
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            return;
        }
    }
    QPushButton* open = OpenButton(dialog);
    WaitFor([open] { return open->isEnabled(); }, 1000);
    answered.openable = open->isEnabled();
    QTest::mouseClick(open, Qt::LeftButton);
}

inline void EnterName(QFileDialog* dialog, const QString& text, Way way, Answered& answered) {
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    edit->setFocus();
    WaitFor([edit] { return edit->hasFocus(); });
    if (way == Way::Paste) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else {
        Type(edit, text);
    }
    WaitFor([dialog] { return OpenButton(dialog)->isEnabled(); }, 1000);
    answered.openable = OpenButton(dialog)->isEnabled();
    QTest::keyClick(edit, Qt::Key_Return);
}

// Answers the next open dialog: `text` is what is typed or pasted, or how the row to pick
// reads. A dialog that stays open is cancelled; an error box that follows is closed.
inline void AnswerByName(Way way, const QString& text, Answered& answered) {
    QTimer::singleShot(0, [way, text, &answered] {
        auto* dialog = WaitForModal<QFileDialog>();
        if (!dialog) return;
        dialog->activateWindow();
        if (way == Way::PickAndOpen || way == Way::DoubleClick)
            PickRow(dialog, text, way, answered);
        else
            EnterName(dialog, text, way, answered);
        answered.closed = WaitFor([dialog] { return !dialog->isVisible(); }, 1000);
        if (!answered.closed) dialog->reject();
        AnswerBox(answered);
    });
}

}  // namespace testing_support
