#include "MessageDlg.h"

#include "ActiveWindowReturn.h"
#include "ModalBoxFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {

std::function<QString()>& TitleSource() {
    static std::function<QString()> source;
    return source;
}

QString Caption(TMsgDlgType type) {
    switch (type) {
        case TMsgDlgType::mtWarning:
            return QStringLiteral("Warning");
        case TMsgDlgType::mtError:
            return QStringLiteral("Error");
        case TMsgDlgType::mtInformation:
            return QStringLiteral("Information");
        case TMsgDlgType::mtConfirmation:
            return QStringLiteral("Confirm");
        case TMsgDlgType::mtCustom:
            break;
    }
    return TitleSource() ? TitleSource()() : QCoreApplication::applicationName();
}

QStyle::StandardPixmap IconOf(TMsgDlgType type) {
    switch (type) {
        case TMsgDlgType::mtWarning:
            return QStyle::SP_MessageBoxWarning;
        case TMsgDlgType::mtError:
            return QStyle::SP_MessageBoxCritical;
        case TMsgDlgType::mtInformation:
            return QStyle::SP_MessageBoxInformation;
        default:
            return QStyle::SP_MessageBoxQuestion;
    }
}

// Spacing in dialog units: a quarter of the font's average character width across, an
// eighth of its height down, so that the dialog grows with its font.
struct DialogUnits {
    explicit DialogUnits(const QFontMetrics& metrics)
        : x(metrics.horizontalAdvance(
                QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
            52.0 / 4),
          y(metrics.height() / 8.0) {}
    int X(int units) const { return qRound(units * x); }
    int Y(int units) const { return qRound(units * y); }
    double x, y;
};

// Esc answers as the OK button does; only the close box cancels.
class MessageForm : public QDialog {
public:
    explicit MessageForm(QWidget* blocked) {
        FrameAsModalBox(*this, blocked);
        setWindowModality(Qt::ApplicationModal);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            accept();
            return;
        }
        QDialog::keyPressEvent(event);
    }
};

QLabel* MessageLabel(const QString& message, const QFont& font, int wrapWidth) {
    auto* label = new QLabel(message);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Wrapped at word breaks within the width, then sized to what the text takes; an empty
    // message still keeps one line.
    const QFontMetrics metrics(font);
    const QRect text =
        metrics.boundingRect(QRect(0, 0, wrapWidth, 0), Qt::TextWordWrap | Qt::AlignLeft, message);
    label->setFixedSize(text.width(), std::max(text.height(), metrics.height()));
    return label;
}

QLayout* TextRow(QWidget& form, const QString& message, TMsgDlgType type, const QFont& font,
                 const DialogUnits& du, int wrapWidth) {
    auto* row = new QHBoxLayout;
    row->setSpacing(du.X(10));
    if (type != TMsgDlgType::mtCustom) {
        auto* icon = new QLabel;
        const int size = form.style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
        icon->setPixmap(form.style()->standardIcon(IconOf(type)).pixmap(size, size));
        icon->setAlignment(Qt::AlignTop);
        row->addWidget(icon);
    }
    row->addWidget(MessageLabel(message, font, wrapWidth));
    return row;
}

QLayout* ButtonRow(QDialog& form, const QFont& font, const DialogUnits& du) {
    auto* ok = new QPushButton(QStringLiteral("OK"), &form);
    ok->setFont(font);
    ok->setDefault(true);
    ok->setMinimumSize(du.X(50), du.Y(14));
    QObject::connect(ok, &QPushButton::clicked, &form, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addStretch();
    ok->setFocus();
    return row;
}

// Fixes the size, wide enough that the title bar, with its icon and buttons, shows the whole
// caption, and centres the client area on the screen: the frame's size is not known before
// the window manager adds it.
void Place(QWidget& form, const QRect& screen) {
    const QFontMetrics title(QApplication::font());
    const int captionRoom =
        title.horizontalAdvance(form.windowTitle()) * 6 / 5 + 6 * title.height();
    const QSize hint = form.sizeHint();
    form.setFixedSize(std::max(hint.width(), captionRoom), hint.height());
    QRect placed(QPoint(0, 0), form.size());
    placed.moveCenter(screen.center());
    form.setGeometry(placed);
}

void Build(MessageForm& form, const QString& message, TMsgDlgType type, const QRect& screen) {
    const QFont font = QApplication::font("QMessageBox");
    const DialogUnits du{QFontMetrics(font)};
    form.setWindowTitle(Caption(type));
    auto* layout = new QVBoxLayout(&form);
    layout->setContentsMargins(du.X(8), du.Y(8), du.X(8), du.Y(8));
    layout->setSpacing(du.Y(10));
    layout->addLayout(TextRow(form, message, type, font, du, screen.width() / 2));
    layout->addLayout(ButtonRow(form, font, du));
    Place(form, screen);
}

}  // namespace

void SetMessageDlgTitleSource(std::function<QString()> source) {
    TitleSource() = std::move(source);
}

TModalResult MessageDlg(const QString& message, TMsgDlgType type) {
    const ActiveWindowReturn activation;
    QWidget* active = activation.Window();
    QScreen* screen = active ? active->screen() : QGuiApplication::primaryScreen();
    MessageForm form(active);
    Build(form, message, type, screen ? screen->geometry() : QRect(0, 0, 800, 600));
    const int result = form.exec();
    return result == QDialog::Accepted ? TModalResult::mrOk : TModalResult::mrCancel;
}
