#include "Application.h"

#include "QtTranslations.h"
#include "animate/Animate.h"
#include "controls/MessageBox.h"
#include "controls/MessageDlg.h"
#include "controls/RegisterControls.h"
#include "core/Capture.h"
#include "core/Dispatch.h"
#include "core/Exception.h"
#include "forms/FormLoader.h"
#include "mediaplayer/MediaPlayer.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>

#include <cstdio>

namespace {

// The last net under every event Qt delivers: a handler that forgot the guard still cannot
// take the program down.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        bool handled = false;
        dispatch::Guarded([&] { handled = QApplication::notify(receiver, event); });
        return handled;
    }
};

}  // namespace

// Never destroyed: Run ends the program in order (windows first, then Qt). When an error
// ends the start-up instead, what is left is still alive at the process's exit, after Qt's
// own globals are gone, when tearing it down would crash; the exit takes it all.
TApplication* Application = new TApplication;

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() {
    Shutdown();
}

void TApplication::Initialize(int& argc, char** argv) {
    if (!QApplication::instance()) ownApp_ = std::make_unique<GuardedApplication>(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);  // only the main window's close ends us
    InstallQtTranslations(QLocale());
    const QIcon icon(QStringLiteral(":/MAINICON"));
    if (!icon.isNull()) QApplication::setWindowIcon(icon);

    ClassRegistry& classes = FormClasses();
    if (!classes.Find(QStringLiteral("TForm"))) {
        RegisterFormClasses(classes);
        RegisterControls(classes);
        RegisterAnimate(classes);
        RegisterMediaPlayer(classes);
    }
    dispatch::SetErrorHandler([this](std::exception_ptr error) { HandleException(error); });
    SetMessageDlgTitleSource([this] { return Title(); });
}

QString TApplication::Title() const {
    if (!title_.isEmpty() || !QCoreApplication::instance()) return title_;
    return TitleFromFileName(QCoreApplication::applicationFilePath());
}

void TApplication::AddForm(TForm* form) {
    if (mainForm_) return;
    mainForm_ = form;
    form->OnClose = [this] { Terminate(); };
}

void TApplication::Run() {
    if (!mainForm_) return;
    terminated_ = false;
    mainForm_->Show();
    mainForm_->Window()->activateWindow();
    QApplication::exec();
    Shutdown();
}

void TApplication::Terminate() {
    terminated_ = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

void TApplication::Shutdown() {
    DestroyComponents();
    mainForm_ = nullptr;
    if (ownApp_) dispatch::SetErrorHandler({});
    ownApp_.reset();
}

void TApplication::HandleException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
        ShowException(Exception(QStringLiteral("Unknown error")));
    }
}

void TApplication::ShowException(const std::exception& error) {
    const auto* ours = dynamic_cast<const Exception*>(&error);
    const QString message = ours ? ours->Message() : QString::fromUtf8(error.what());
    if (!QApplication::instance()) {
        std::fprintf(stderr, "%s\n", qPrintable(WithFullStop(message)));
        return;
    }
    capture::Cancel();
    ShowMessageBox(WithFullStop(message), Title(), TMsgIcon::Error);
}

// The name is taken as the system decodes it (Qt reads file names as UTF-8) and is not
// converted between code pages: a name with letters outside ASCII keeps them and lowers them
// as letters ("ŻÓŁW.EXE" gives "Żółw"). Text here is Unicode throughout, so a conversion
// could only damage such a name.
QString TitleFromFileName(const QString& path) {
    QString name = QFileInfo(path).fileName();
    qsizetype start = 0;
    while (start < name.size() && name[start] == u'.') ++start;
    name = name.mid(start);
    name = name.left(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    if (name.isEmpty()) return name;
    return name.left(1) + name.mid(1).toLower();
}
