#include "Application.h"

#include "DeferredIconStyle.h"
#include "DisplayCheck.h"
#include "QtTranslations.h"
#include "StartupLog.h"
#include "StartupTuning.h"
#include "animate/Animate.h"
#include "controls/MessageBox.h"
#include "controls/MessageDlg.h"
#include "controls/RegisterControls.h"
#include "core/Capture.h"
#include "core/Dispatch.h"
#include "core/Exception.h"
#include "core/PictureReader.h"
#include "forms/FormLoader.h"
#include "mediaplayer/MediaPlayer.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMainWindow>
#include <QPixmap>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <fontconfig/fontconfig.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <thread>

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

// The layouts scale by their own rule: the window font follows the screen's density, then
// positions and sizes follow the font's text height, while Left and Top stay in screen
// pixels. Qt would otherwise scale every window as a whole by the density (moving it too)
// and report 96 pixels per inch, so that the rule never ran. A user's own setting wins.
void LeaveScalingToTheLayouts() {
    if (!qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING"))
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
}

// The font configuration's first read (about 7 ms here: some fifty XML files parsed, the font
// caches mapped), which Qt would otherwise make on the main thread when the first window with
// text is shown. Started as Qt connects to the display, which takes longer, and joined before
// any widget exists, so that no font call of Qt's runs beside it. A configuration that fails
// to load is left for Qt to meet, as without this.
std::jthread ReadFontConfigurationAhead() {
    return std::jthread([] { FcInit(); });
}

// The program's icon. A QIcon made from the resource's name, which has no suffix, would start
// Qt's MIME database to learn its type and load every image plug-in to ask each whether it
// reads the picture. Null when the program has none.
QIcon ProgramIcon() {
    const QString resource = QStringLiteral(":/MAINICON");
    if (!QFileInfo::exists(resource)) return {};
    const QImage picture = ReadPicture(resource);
    return picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
}

// Start-up errors go to stderr as one line that names the program, as it was started.
void WriteStartupError(const QString& text) {
    QString line = text;
    line.replace(u'\n', u' ');
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, qPrintable(line));
    std::fflush(stderr);
}

QString MessageOf(const std::exception& error) {
    const auto* ours = dynamic_cast<const Exception*>(&error);
    return ours ? ours->Message() : QString::fromUtf8(error.what());
}

// An error that no catch takes ends here instead of in abort(): the error display shows it
// (on the GUI thread only, where a box can run; elsewhere it is only written) and the
// program ends with a failure status.
[[noreturn]] void ReportUncaught() {
    static bool reporting = false;
    const std::exception_ptr error = std::current_exception();
    if (!error || reporting) std::abort();
    reporting = true;
    QCoreApplication* app = QCoreApplication::instance();
    if (Application && (!app || QThread::currentThread() == app->thread())) {
        Application->ShowStartupError(error);
    } else {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            WriteStartupError(WithFullStop(MessageOf(e)));
        } catch (...) {
            WriteStartupError(QStringLiteral("Unknown error."));
        }
        std::_Exit(EXIT_FAILURE);  // the GUI thread still runs: no destructors under it
    }
    std::exit(EXIT_FAILURE);
}

// For the start-up's trace: the main window's first exposure (its widgets paint then) and the
// loop's first turn.
void LogFirstTurns(QWidget& window) {
    if (!lcStartup().isDebugEnabled()) return;
    QTimer::singleShot(0, [] { LogStartupStep("event loop running"); });
    QWindow* handle = window.windowHandle();
    if (!handle) return;
    struct ExposeWatch : QObject {
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
                LogStartupStep("main window exposed");
                deleteLater();
                watched->removeEventFilter(this);
            }
            return false;
        }
    };
    handle->installEventFilter(new ExposeWatch);
}

}  // namespace

// Never destroyed: Run ends the program in order (windows first, then Qt). When an error
// ends the start-up instead, what is left is still alive at the process's exit, after Qt's
// own globals are gone, when tearing it down would crash; the exit takes it all.
TApplication* Application = new TApplication;

TApplication::TApplication() : TComponent(nullptr) {
    std::set_terminate(ReportUncaught);
}

TApplication::~TApplication() {
    Shutdown();
}

void TApplication::Initialize(int& argc, char** argv) {
    InstallStartupTuning();
    LogStartupStep("process tuned");
    if (!QApplication::instance()) {
        // Qt aborts when it cannot reach the display; without one there is nothing to show,
        // not even the error display, so the program says so and ends.
        const QString missing = MissingDisplay();
        LogStartupStep("display checked");
        if (!missing.isEmpty()) {
            WriteStartupError(missing);
            std::exit(EXIT_FAILURE);
        }
        LeaveScalingToTheLayouts();
        std::jthread fonts = ReadFontConfigurationAhead();
        ownApp_ = std::make_unique<GuardedApplication>(argc, argv);
        fonts.join();
        LogStartupStep("Qt started");
    }
    QApplication::setQuitOnLastWindowClosed(false);  // only the main window's close ends us
    InstallDeferredQtTranslations(QLocale());
    InstallDeferredIconStyle();
    const QIcon icon = ProgramIcon();
    if (!icon.isNull()) QApplication::setWindowIcon(icon);
    LogStartupStep("style, icon and Qt's texts set up");

    ClassRegistry& classes = FormClasses();
    if (!classes.Find(QStringLiteral("TForm"))) {
        RegisterFormClasses(classes);
        RegisterControls(classes);
        RegisterAnimate(classes);
        RegisterMediaPlayer(classes);
    }
    dispatch::SetErrorHandler([this](std::exception_ptr error) { HandleException(error); });
    SetMessageDlgTitleSource([this] { return Title(); });
    LogStartupStep("component classes registered");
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
    LogStartupStep("main window built");
    mainForm_->Show();
    LogStartupStep("main window shown");
    mainForm_->Window()->activateWindow();
    LogStartupStep("main window activated");
    LogFirstTurns(*mainForm_->Window());
    running_ = true;
    QApplication::exec();
    running_ = false;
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
    const QString text = WithFullStop(MessageOf(error));
    // Outside the loop nothing may be left to see a box: start-up errors are written too.
    if (!running_) WriteStartupError(text);
    if (!QApplication::instance()) return;
    capture::Cancel();
    ShowMessageBox(text, Title(), TMsgIcon::Error);
}

void TApplication::ShowStartupError(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
        ShowException(Exception(QStringLiteral("Unknown error")));
    }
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
