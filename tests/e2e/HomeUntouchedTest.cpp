// Neither program stores anything: a run through its open dialog, twice, with a file played
// and the program ended by its own exit command, leaves the user's home folder as it found
// it, but for the caches and the cookie that the libraries below keep there for themselves.
#include "WaitFor.h"
#include "X11Tools.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

using namespace x11;
using testing_support::Fixture;

namespace {

// What the libraries write under the home folder on their own, whoever calls them; the
// folders that hold these come with them.
struct LibraryFile {
    const char* folder;  // relative to the home folder
    const char* name;    // a pattern
    const char* whose;
};
const LibraryFile kLibraryFiles[] = {
    {".cache/gstreamer-1.0", R"(registry\.[^/]+\.bin)", "GStreamer's plug-in registry"},
    {".config/pulse", "cookie", "the sound server client's cookie"},
    {".cache/fontconfig", "[^/]+", "fontconfig's cache of the fonts"},
};

bool LibrarysOwn(const QString& relative) {
    for (const LibraryFile& file : kLibraryFiles) {
        const QString folder = QString::fromLatin1(file.folder);
        if ((folder + u'/').startsWith(relative + u'/')) return true;  // the folder or above it
        const QRegularExpression name(QRegularExpression::anchoredPattern(file.name));
        if (relative.startsWith(folder + u'/') &&
            name.match(relative.mid(folder.size() + 1)).hasMatch())
            return true;
    }
    return false;
}

// Every file and folder under `root`, hidden ones too, with what each holds.
QMap<QString, QByteArray> Everything(const QString& root) {
    QMap<QString, QByteArray> found;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        QByteArray what = info.isDir() ? QByteArray("folder") : QByteArray("file ");
        QFile file(path);
        if (info.isFile() && file.open(QIODevice::ReadOnly))
            what += QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
        found.insert(QDir(root).relativeFilePath(path), what);
    }
    return found;
}

// A Qt program's dialog settings from before: no run of ours may read or change them.
const char* const kOtherProgramsSettings =
    "[FileDialog]\nhistory=file:///srv/elsewhere\nlastVisited=file:///srv/elsewhere\n";

class HomeUntouched : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(QDir(home.path()).mkpath(".config"));
        QFile other(home.filePath(".config/QtProject.conf"));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly) && other.write(kOtherProgramsSettings) > 0);
        other.close();
        env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
        env.insert("XDG_CACHE_HOME", home.filePath(".cache"));
        env.insert("XDG_DATA_HOME", home.filePath(".local/share"));
        env.insert("XDG_STATE_HOME", home.filePath(".local/state"));
        // As on a desktop: GStreamer keeps its registry in the user's cache.
        env.remove("GST_REGISTRY");
        before = Everything(home.path());
    }

    QTemporaryDir home;
    QProcessEnvironment env;
    QMap<QString, QByteArray> before;
};

// The program, its open command, how a user plays what was opened, its exit command.
struct Program {
    const char* name;
    QStringList open;
    std::function<void(unsigned long window)> play;
    QStringList exit;
};

Program ProgramNamed(const QString& name) {
    if (name == "TulvexMP")
        return {"TulvexMP", {"alt+p", "o"}, [](unsigned long) { Keys({"space"}); }, {"alt+p", "w"}};
    // Zolap's list stands at 0, 128 of the client area, under the menu bar; a click on its
    // first row plays the entry.
    const auto click = [](unsigned long window) {
        const int menuBar = WindowRect(window).height() - 241;
        Tool("xdotool", {"mousemove", "--window", QString::number(window), "20",
                         QString::number(menuBar + 128 + 6), "click", "1"});
    };
    return {"Zolap", {"alt+m", "d"}, click, {"alt+p", "w"}};
}

}  // namespace

TEST_P(HomeUntouched, ARunThroughTheOpenDialogChangesNothingInTheHomeFolder) {
    const Program program = ProgramNamed(GetParam());
    auto process = StartProgram(program.name, env);
    const unsigned long window = WindowOf(*process);
    ASSERT_NE(window, 0u);
    Focus(window);
    const QString file = QString::fromStdString(Fixture("tone.wav"));
    ChooseFile(
        window, [&] { Keys(program.open); }, file);
    if (HasFatalFailure()) return;
    program.play(window);

    // A second showing: into the fixtures' folder by name, then given up.
    const QStringList shown = ViewableWindows();
    Keys(program.open);
    const QStringList dialogs = NewDialogs(shown);
    ASSERT_FALSE(dialogs.isEmpty()) << "no second open-file dialog";
    Tool("xdotool", {"windowfocus", "--sync", dialogs.first()});
    Keys({"ctrl+a"});
    Tool("xdotool", {"type", "--delay", "5", QFileInfo(file).absolutePath() + "/"});
    // Return enters the folder; where the completion list came up while typing, the first
    // Escape only closes that list, as it does for a user, who presses it again.
    Keys({"Return"});
    const auto closed = [&] { return !ViewableWindows().contains(dialogs.first()); };
    for (int i = 0; i < 3 && !closed(); ++i) {
        Keys({"Escape"});
        testing_support::WaitFor(closed, 2000);
    }
    ASSERT_TRUE(closed()) << "the dialog stayed";
    Focus(window);
    Keys(program.exit);
    if (!process->waitForFinished(60000)) {
        // Keys that reached no window and an end that hangs look alike from here.
        QStringList shown;
        for (const QString& id : ViewableWindows())
            shown << id + " \"" + WindowTitle(id.toULong(nullptr, 16)) + "\"";
        FAIL() << "still running after Wyjscie; shown: " << shown.join(", ").toStdString();
    }
    EXPECT_EQ(process->exitCode(), 0);

    const QMap<QString, QByteArray> after = Everything(home.path());
    QStringList changed;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (before.value(it.key()) == it.value()) continue;
        if (!before.contains(it.key()) && LibrarysOwn(it.key())) continue;
        changed << it.key();
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key())) changed << it.key() + " (removed)";
    EXPECT_TRUE(changed.isEmpty())
        << "made or changed under HOME: " << changed.join(", ").toStdString()
        << "\nall there is: " << QStringList(after.keys()).join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, HomeUntouched, testing::Values("TulvexMP", "Zolap"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });
