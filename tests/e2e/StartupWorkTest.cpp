// What the real programs leave until it is needed, with the user seeing the same: Qt's
// catalogue of its own texts is read once a dialog of Qt's asks for them, the first
// window, whose pictures Qt's built-in readers read, loads no image plug-in, and GStreamer's
// libraries come with the media module on the first open. The open dialog then speaks the
// locale's language (Polish), or Qt's English in the C locale.
#include "WaitFor.h"
#include "X11Tools.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcessEnvironment>

#include <string>

using namespace x11;
using testing_support::PumpFor;

namespace {

// The files mapped into the memory of process `pid` whose path contains `part`, each once,
// separated by spaces.
std::string Mapped(qint64 pid, const QString& part) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly)) return "cannot read " + maps.fileName().toStdString();
    QStringList files;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash < 0) continue;
        const QString file = QString::fromLocal8Bit(line.mid(slash));
        if (file.contains(part) && !files.contains(file)) files << file;
    }
    return files.join(' ').toStdString();
}

// Whether a window titled `title` comes on the screen. xdotool's search by name takes a
// pattern, which a title with letters outside ASCII would have to be escaped for.
bool WindowTitled(const QString& title) {
    return testing_support::WaitFor([&] {
        for (const QString& id : ViewableWindows())
            if (WindowTitle(id.toULong(nullptr, 16)) == title) return true;
        return false;
    });
}

struct Case {
    const char* program;
    const char* title;
    QStringList openKeys;  // what opens the program's file dialog
    const char* locale;
    const char* dialogTitle;  // Qt's own title for it, in the locale's language
    const char* catalogue;    // the catalogue of Qt's texts read for it, or null for none
};

class StartupWork : public testing::TestWithParam<Case> {};

}  // namespace

TEST_P(StartupWork, QtsTextsAreReadWhenItsDialogOpensAndNoImagePlugInOrMediaLibrary) {
    const Case& c = GetParam();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("LANGUAGE");
    env.insert("LC_ALL", c.locale);
    env.insert("LANG", c.locale);
    auto program = StartProgram(c.program, env);
    const unsigned long window = FindWindow(c.title);
    ASSERT_NE(window, 0u) << "no window";
    // Whatever the start-up does once its window is up has been done by then.
    PumpFor(500);
    const qint64 pid = program->processId();
    EXPECT_EQ(Mapped(pid, "/translations/"), "") << "read before any dialog";
    EXPECT_EQ(Mapped(pid, "/imageformats/"), "");
    EXPECT_EQ(Mapped(pid, "/iconengines/"), "");
    EXPECT_EQ(Mapped(pid, "libgst"), "");
    EXPECT_EQ(Mapped(pid, "libtulvex-media"), "");

    Focus(window);
    Keys(c.openKeys);
    EXPECT_TRUE(WindowTitled(QString::fromUtf8(c.dialogTitle)))
        << "no dialog titled " << c.dialogTitle;
    const std::string read = Mapped(pid, "/translations/");
    if (c.catalogue)  // that one file alone
        EXPECT_TRUE(read.ends_with(c.catalogue) && read.find(' ') == std::string::npos) << read;
    else
        EXPECT_EQ(read, "");
    Keys({"Escape"});
    program->kill();
    program->waitForFinished();
}

INSTANTIATE_TEST_SUITE_P(
    Programs, StartupWork,
    testing::Values(
        Case{"TulvexMP",
             "Tulvex Multimedia Player",
             {"alt+p", "o"},
             "pl_PL.UTF-8",
             "Otwórz",
             "/qtbase_pl.qm"},
        Case{"TulvexMP", "Tulvex Multimedia Player", {"alt+p", "o"}, "C.UTF-8", "Open", nullptr},
        Case{"Zolap", "Zolap 0.02", {"alt+m", "d"}, "pl_PL.UTF-8", "Otwórz", "/qtbase_pl.qm"},
        Case{"Zolap", "Zolap 0.02", {"alt+m", "d"}, "C.UTF-8", "Open", nullptr}),
    [](const testing::TestParamInfo<Case>& info) {
        return std::string(info.param.program) + "_" +
               (std::string(info.param.locale) == "C.UTF-8" ? "C" : "Polish");
    });
