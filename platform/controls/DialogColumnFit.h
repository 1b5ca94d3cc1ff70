#pragma once
// Makes a file dialog wide enough for its detail list's columns when it is shown. Qt sizes
// the dialog before the columns' headings are final, so a translated or wider heading is cut
// ("Data modyf..."); only once the dialog is laid out for showing does the list know what it
// can show. GUI thread only; owned by the dialog it watches.

#include <QObject>

class QFileDialog;

class DialogColumnFit : public QObject {
public:
    explicit DialogColumnFit(QFileDialog* dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fit();

    QFileDialog* dialog_;
};
