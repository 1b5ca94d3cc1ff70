// "O programie..." in the multimedia player's real window.
#include "DialogClosing.h"
#include "Unit1.h"
#include "WaitFor.h"
#include "WindowTest.h"
#include "app/Application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>

using testing_support::WaitFor;

namespace {

struct Seen {
    QString caption, text;
    QStringList buttons;
    bool okIsDefault = false;
    int dialogsShown = 0;       // message dialogs on the screen while this one was
    bool previousGone = false;  // the one before had been closed
    bool handlerReturned = false;
};

int VisibleDialogs() {
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog*>(w) && w->isVisible()) ++count;
    return count;
}

// Answers the dialogs as they come, one way of closing for each, from inside their loops.
class Answerer {
public:
    Answerer(std::vector<Closing> ways, const bool& handlerReturned)
        : ways_(std::move(ways)), returned_(handlerReturned) {}
    void Start() { Next(0); }
    std::vector<Seen> seen;

private:
    void Next(size_t index) {
        if (index >= ways_.size()) return;
        QTimer::singleShot(0, [this, index] {
            auto* dialog = NewDialog();
            if (!dialog) return;
            Seen s;
            s.previousGone = !previous_ || !previous_->isVisible();
            s.caption = dialog->windowTitle();
            if (auto* label = dialog->findChild<QLabel*>()) s.text = label->text();
            for (QPushButton* b : dialog->findChildren<QPushButton*>()) s.buttons << b->text();
            if (auto* ok = dialog->findChild<QPushButton*>()) s.okIsDefault = ok->isDefault();
            s.dialogsShown = VisibleDialogs();
            s.handlerReturned = returned_;
            seen.push_back(s);
            previous_ = dialog;
            Next(index + 1);  // waits in the loop of the dialog that follows, if one does
            Close(dialog, ways_[index]);
        });
    }

    // The modal dialog that is up, once it is another than the one answered last.
    QDialog* NewDialog() {
        WaitFor([this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            return d && d != previous_;
        });
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        return d != previous_ ? d : nullptr;
    }

    std::vector<Closing> ways_;
    const bool& returned_;
    QPointer<QDialog> previous_;
};

class About : public testing_support::WindowTest<TForm1> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Application->SetTitle("Tulvex Multimedia Player");
    }
};

TEST_F(About, ShowsThreeMessagesInTurnEachWithTheTitleAndOneDefaultOk) {
    ShowActive();
    for (const std::vector<Closing>& ways :
         {std::vector{Closing::Enter, Closing::Escape, Closing::CloseBox},
          std::vector{Closing::Button, Closing::Button, Closing::Button}}) {
        bool returned = false;
        Answerer answerer(ways, returned);
        answerer.Start();
        form->Oprogramie2->Action()->trigger();
        returned = true;
        ASSERT_EQ(answerer.seen.size(), 3u);
        for (const Seen& s : answerer.seen) {
            EXPECT_EQ(s.caption, "Tulvex Multimedia Player");
            EXPECT_EQ(s.buttons, QStringList{"OK"});
            EXPECT_TRUE(s.okIsDefault);
            EXPECT_EQ(s.dialogsShown, 1);
            EXPECT_TRUE(s.previousGone);
            EXPECT_FALSE(s.handlerReturned);
        }
        EXPECT_EQ(answerer.seen[0].text, "");
        EXPECT_EQ(answerer.seen[1].text, "");
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == form->Window(); }));

        // The site's address stands between the two phrases, a single space each side.
        const QString third = answerer.seen[2].text;
        const QString before = QString::fromUtf8("Wejdź na "), after = QStringLiteral(
                                                                   " znajdziesz tam wiecej "
                                                                   "programow zrobionych przeze "
                                                                   "mnie");
        ASSERT_TRUE(third.startsWith(before) && third.endsWith(after)) << third.toStdString();
        const QString address =
            third.mid(before.size(), third.size() - before.size() - after.size());
        EXPECT_FALSE(address.isEmpty() || address.contains(u' ')) << address.toStdString();
        // A documentation name that reaches nobody.
        const QUrl url(address, QUrl::StrictMode);
        EXPECT_TRUE(url.isValid() && url.scheme() == "http") << address.toStdString();
        EXPECT_TRUE(url.host().endsWith(".example") || url.host() == "example.com" ||
                    url.host().endsWith(".example.com"))
            << address.toStdString();
    }
}

}  // namespace
