#include "MessageBox.h"

#include "ActiveWindowReturn.h"

#include <QMessageBox>

void ShowMessageBox(const QString& text, const QString& caption, TMsgIcon icon) {
    const ActiveWindowReturn activation;
    static constexpr QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Critical,
                                                  QMessageBox::Warning, QMessageBox::Information,
                                                  QMessageBox::Question};
    QMessageBox box(icons[int(icon)], caption, text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
