// The message dialog: one centred default OK in a fixed modal window centred on the screen.
#include "DialogClosing.h"
#include "WaitFor.h"
#include "controls/MessageDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

using testing_support::WaitFor;

namespace {

// What a shown dialog held, read while it was up.
struct Seen {
    bool shown = false;
    QString caption, text;
    QStringList buttons;
    bool okIsDefault = false, okHasFocus = false, hasIcon = false, fixedSize = false;
    Qt::WindowModality modality = Qt::NonModal;
    QRect frame, label, ok;
    QFont font;
    Qt::TextFormat format = Qt::AutoText;
};

QLabel* MessageLabel(QDialog* dialog) {
    for (QLabel* label : dialog->findChildren<QLabel*>())
        if (label->pixmap().isNull()) return label;
    return nullptr;
}

Seen Inspect(QDialog* dialog) {
    Seen seen;
    seen.shown = true;
    seen.caption = dialog->windowTitle();
    const auto buttons = dialog->findChildren<QPushButton*>();
    for (QPushButton* b : buttons) seen.buttons << b->text();
    if (!buttons.isEmpty()) {
        seen.okIsDefault = buttons[0]->isDefault();
        seen.okHasFocus = dialog->focusWidget() == buttons[0];
        seen.ok = QRect(buttons[0]->mapTo(dialog, QPoint(0, 0)), buttons[0]->size());
    }
    for (QLabel* label : dialog->findChildren<QLabel*>())
        if (!label->pixmap().isNull()) seen.hasIcon = true;
    if (QLabel* label = MessageLabel(dialog)) {
        seen.text = label->text();
        seen.label = label->geometry();
        seen.font = label->font();
        seen.format = label->textFormat();
    }
    seen.fixedSize = dialog->minimumSize() == dialog->maximumSize();
    seen.modality = dialog->windowModality();
    seen.frame = dialog->geometry();
    return seen;
}

// Answers the next dialog from inside its own loop: records it, then closes it.
void AnswerNext(Seen& seen, Closing how = Closing::Button) {
    QTimer::singleShot(0, [&seen, how] {
        WaitFor([] { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); });
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        seen = Inspect(dialog);
        Close(dialog, how);
    });
}

class MessageDialog : public testing::Test {
protected:
    void SetUp() override {
        SetMessageDlgTitleSource([] { return QStringLiteral("Tulvex Multimedia Player"); });
    }
    void TearDown() override { SetMessageDlgTitleSource({}); }

    // Shows the dialog, answering it by `how`; what it showed goes to `seen`.
    TModalResult Show(const QString& message, Seen& seen, Closing how = Closing::Button,
                      TMsgDlgType type = TMsgDlgType::mtCustom) {
        AnswerNext(seen, how);
        return MessageDlg(message, type);
    }

    QRect Screen() const { return QGuiApplication::primaryScreen()->geometry(); }
};

TEST_F(MessageDialog, OkEnterAndEscAnswerOkTheCloseBoxCancels) {
    const std::pair<Closing, TModalResult> cases[] = {
        {Closing::Button, TModalResult::mrOk},
        {Closing::Enter, TModalResult::mrOk},
        {Closing::Escape, TModalResult::mrOk},
        {Closing::CloseBox, TModalResult::mrCancel},
    };
    for (const auto& [how, result] : cases) {
        Seen seen;
        EXPECT_EQ(Show("Gotowe", seen, how), result) << int(how);
        EXPECT_TRUE(seen.shown) << int(how);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << int(how);
    }
}

TEST_F(MessageDialog, ACustomOneHasTheTitleNoIconAndOneCentredDefaultOk) {
    Seen seen;
    Show("Wejdź na stronę", seen);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.caption, "Tulvex Multimedia Player");
    EXPECT_EQ(seen.text, QString::fromUtf8("Wejdź na stronę"));
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.buttons, QStringList{"OK"});
    EXPECT_TRUE(seen.okIsDefault);
    EXPECT_TRUE(seen.okHasFocus);
    EXPECT_FALSE(seen.hasIcon);
    EXPECT_EQ(seen.modality, Qt::ApplicationModal);
    EXPECT_TRUE(seen.fixedSize);
    EXPECT_EQ(seen.font, QApplication::font("QMessageBox"));
    // The button under the text, in the middle; the dialog in the middle of the screen.
    EXPECT_GT(seen.ok.top(), seen.label.bottom());
    EXPECT_LE(std::abs(seen.ok.center().x() - seen.frame.width() / 2), 1);
    EXPECT_LE((seen.frame.center() - Screen().center()).manhattanLength(), 1);
}

TEST_F(MessageDialog, TheTextWrapsAtWordsWithinHalfTheScreenAndIsSizedToIt) {
    QStringList words;
    for (int i = 0; i < 60; ++i) words << QStringLiteral("programow");
    const QString longText = words.join(u' ');
    Seen seen;
    Show(longText, seen);
    const QFontMetrics metrics(seen.font);
    EXPECT_LE(seen.label.width(), Screen().width() / 2);
    EXPECT_GT(seen.label.width(), Screen().width() / 2 - metrics.horizontalAdvance("programow "));
    EXPECT_GE(seen.label.height(), 3 * metrics.height());
    // Every line shows: the label is as tall as the wrapped text.
    EXPECT_EQ(seen.label.height(),
              metrics.boundingRect(QRect(0, 0, seen.label.width(), 0), Qt::TextWordWrap, longText)
                  .height());

    Show("Gotowe", seen);
    EXPECT_EQ(seen.label.width(), metrics.horizontalAdvance("Gotowe"));
    EXPECT_EQ(seen.label.height(), metrics.height());
    // An empty message keeps a line, and the dialog stays wide enough for its caption.
    Show(QString(), seen);
    EXPECT_EQ(seen.text, "");
    EXPECT_EQ(seen.label.height(), metrics.height());
    EXPECT_GT(seen.frame.width(),
              QFontMetrics(QApplication::font()).horizontalAdvance("Tulvex Multimedia Player"));
}

TEST_F(MessageDialog, ItsTypeChoosesTheCaptionAndTheIcon) {
    const std::tuple<TMsgDlgType, const char*, bool> cases[] = {
        {TMsgDlgType::mtWarning, "Warning", true},
        {TMsgDlgType::mtError, "Error", true},
        {TMsgDlgType::mtInformation, "Information", true},
        {TMsgDlgType::mtConfirmation, "Confirm", true},
        {TMsgDlgType::mtCustom, "Tulvex Multimedia Player", false},
    };
    for (const auto& [type, caption, icon] : cases) {
        Seen seen;
        Show("Uwaga", seen, Closing::Button, type);
        EXPECT_EQ(seen.caption, caption);
        EXPECT_EQ(seen.hasIcon, icon) << caption;
        EXPECT_EQ(seen.text, "Uwaga");
    }
    // With no title installed, a custom one is captioned with Qt's application name.
    SetMessageDlgTitleSource({});
    Seen seen;
    Show("Uwaga", seen);
    EXPECT_EQ(seen.caption, QCoreApplication::applicationName());
}

TEST_F(MessageDialog, TheWindowActiveBeforeIsActiveAgainAfterwards) {
    QWidget window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &window; }));
    Seen seen;
    Show("Gotowe", seen, Closing::Escape);
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &window; }));
    // Also when one follows another before the window is active again.
    Show("Pierwszy", seen);
    Show("Drugi", seen);
    EXPECT_EQ(seen.text, "Drugi");
    EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &window; }));
}

TEST_F(MessageDialog, EachLeavesNothingBehind) {
    const qsizetype windows = QApplication::topLevelWidgets().size();
    for (int i = 0; i < 200; ++i) {
        Seen seen;
        Show(QString::number(i), seen, i % 2 ? Closing::Escape : Closing::CloseBox);
        ASSERT_TRUE(seen.shown) << i;
    }
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
}

}  // namespace
