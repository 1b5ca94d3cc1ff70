#pragma once
// Answering the boxes and dialogs a handler shows, from inside their own loops, as a user
// would answer them; each records what it saw.

#include "WaitFor.h"
#include "WindowTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <functional>

namespace testing_support {

struct BoxSeen {
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::WindowModality modality = Qt::NonModal;
    QMessageBox::StandardButtons buttons;
    bool seen = false;
};

inline BoxSeen Describe(QMessageBox* box) {
    return {box->text(),           box->windowTitle(),     box->icon(),
            box->windowModality(), box->standardButtons(), true};
}

// Answers the next modal message box with OK and records it.
inline void AnswerNextBox(BoxSeen& seen) {
    QTimer::singleShot(0, [&seen] {
        auto* box = WaitForModal<QMessageBox>();
        if (!box) return;
        seen = Describe(box);
        box->button(QMessageBox::Ok)->click();
    });
}

struct DialogSeen {
    QStringList filters;
    QStringList shownTypes;  // the type box's entries as the user reads them
    QString selectedFilter;
    QString shownType;
    QString typedName;
    QString directory;
    bool sizeGrip = false;
    Qt::WindowModality modality = Qt::NonModal;
    bool shown = false;
};

// Answers the next file dialog: records it, then types `name` and confirms (an empty name
// cancels), choosing the type at `filter` first when it is not negative; `then` is queued
// once it has answered.
inline void AnswerDialog(DialogSeen& seen, const QString& name, int filter = -1,
                         std::function<void()> then = {}) {
    QTimer::singleShot(0, [&seen, name, filter, then] {
        auto* dialog = WaitForModal<QFileDialog>();
        if (!dialog) return;
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        QStringList shown;
        for (int i = 0; types && i < types->count(); ++i) shown << types->itemText(i);
        seen = {dialog->nameFilters(),
                shown,
                dialog->selectedNameFilter(),
                types ? types->currentText() : QString(),
                edit ? edit->text() : QString(),
                dialog->directory().absolutePath(),
                dialog->isSizeGripEnabled(),
                dialog->windowModality(),
                true};
        if (name.isEmpty()) {
            dialog->reject();
            return;
        }
        if (filter >= 0) dialog->selectNameFilter(dialog->nameFilters().at(filter));
        // Typed with the focus in the box, as a user types: the typed name then replaces the
        // file preselected in the list.
        dialog->activateWindow();
        edit->setFocus();
        WaitFor([edit] { return edit->hasFocus(); });
        edit->setText(name);
        static_cast<QDialog*>(dialog)->accept();  // as the Open button does
        if (then) QTimer::singleShot(0, then);
    });
}

}  // namespace testing_support
