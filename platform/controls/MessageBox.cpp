#include "MessageBox.h"

#include "ActiveWindowReturn.h"
#include "ModalBoxFrame.h"

#include <QEventLoop>
#include <QMessageBox>

namespace {

QMessageBox::Icon QtIcon(TMsgIcon icon) {
    static constexpr QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Critical,
                                                  QMessageBox::Warning, QMessageBox::Information,
                                                  QMessageBox::Question};
    return icons[int(icon)];
}

}  // namespace

void ShowMessageBox(const QString& text, const QString& caption, TMsgIcon icon) {
    const ActiveWindowReturn activation;
    QMessageBox box(QtIcon(icon), caption, text, QMessageBox::Ok);
    FrameAsModalBox(box, activation.Window());
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void ShowOwnerlessMessageBox(const QString& text, const QString& caption, TMsgIcon icon) {
    QMessageBox box(QtIcon(icon), caption, text, QMessageBox::Ok);
    // Blocks nothing, so it may go down to the task bar; a box is never maximised.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                       Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    box.setWindowModality(Qt::NonModal);
    box.setTextFormat(Qt::PlainText);
    QEventLoop loop;
    QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
    box.show();
    box.activateWindow();
    loop.exec();
}
