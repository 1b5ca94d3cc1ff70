#pragma once
// Qt's own file dialog, taking literally the names its reading of the name box would lose.
// Qt reads quotes as separators of several names, refuses a name longer than the folder
// allows without a word, enters a folder it selected on the way while a path was typed
// instead of taking the typed name, turns a typed file:// address into a folder path, and
// leaves names that are not UTF-8 out of its list (NativeNamesProxy adds them back). With
// one file per confirmation, a name that exists is the name typed, quotes and all; a typed
// name that Qt would lose is still accepted, as any typed name is, so that opening it
// explains what is wrong; a file:// address stands for its file, and any other address is
// handed over as typed for the media layer to refuse. GUI thread only.

#include <QFileDialog>

class NativeNamesProxy;
class QAbstractItemView;
class QPushButton;

class OpenFileDialog : public QFileDialog {
public:
    OpenFileDialog(QWidget* parent, const QString& caption);

    // The name's text (core/NativeName.h) when the dialog took it literally, else empty:
    // then selectedFiles() holds Qt's reading.
    const QString& Chosen() const { return chosen_; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString LiteralChoice() const;
    QString Resolved(const QString& typed) const;
    QPushButton* OpenButton() const;
    void KeepOpenUsable();
    void ShowAddedNames();
    void PickAdded();
    bool ActivatesAdded(QAbstractItemView* view, QEvent* event);

    NativeNamesProxy* names_;  // owned by the dialog
    QString picked_;           // the added row last picked: its full path
    QString chosen_;
};
