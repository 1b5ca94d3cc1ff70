#include "MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

void ShowMessageBox(const QString& text, const QString& caption, TMsgIcon icon) {
    QPointer<QWidget> active = QApplication::activeWindow();
    static constexpr QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Critical,
                                                  QMessageBox::Warning, QMessageBox::Information,
                                                  QMessageBox::Question};
    QMessageBox box(icons[int(icon)], caption, text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    if (active) active->activateWindow();
}
