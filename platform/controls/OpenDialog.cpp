#include "OpenDialog.h"

#include "ActiveWindowReturn.h"
#include "DialogColumnFit.h"
#include "OpenFileDialog.h"
#include "core/DataFolder.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

namespace {

// The sample files an installation brings, offered as a place of the dialog's own.
QString SamplesFolder() {
    const QString data = DataFolder();
    if (data.isEmpty()) return {};
    const QString samples = QDir(data).filePath(QStringLiteral("samples"));
    return QFileInfo(samples).isDir() ? samples : QString();
}

// Qt's own file dialog reads its state (folders visited, side bar, view) from the user's
// Qt-wide settings file when it is made and writes it back when it goes, and every other Qt
// program's dialog then shows our folders. The programs store nothing, so that file is moved
// where nothing can be made or read: a folder inside /dev/null cannot exist, even for root.
// This process itself keeps no settings of its own that this would hide.
void KeepNoQtSettings() {
    static const bool moved = [] {
        const QString nowhere = QStringLiteral("/dev/null/settings");
        for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, nowhere);
        return true;
    }();
    (void)moved;
}

// What Qt's dialog would have kept in that file, kept for the run instead: the next showing
// has the same history, side bar and view as the last one left.
QByteArray& StateOfTheRun() {
    static QByteArray state;
    return state;
}

}  // namespace

TOpenDialog::TOpenDialog(TComponent* owner) : TComponent(owner) {}

const QStringList& TOpenDialog::OptionNames() {
    static const QStringList names{
        "ofReadOnly",         "ofOverwritePrompt",    "ofHideReadOnly",  "ofNoChangeDir",
        "ofAllowMultiSelect", "ofExtensionDifferent", "ofPathMustExist", "ofFileMustExist",
        "ofCreatePrompt",     "ofNoReadOnlyReturn",   "ofEnableSizing"};
    return names;
}

std::vector<std::pair<QString, QString>> TOpenDialog::ParseFilter(const QString& filter) {
    std::vector<std::pair<QString, QString>> types;
    const QStringList parts = filter.split(u'|');
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& p : patterns)
            if (p.trimmed() == QLatin1String("*.*"))
                p = QStringLiteral("*");  // every file, dot or not
        types.emplace_back(parts[i], patterns.join(u' '));
    }
    return types;
}

bool TOpenDialog::Execute() {
    const ActiveWindowReturn activation;  // outlives the dialog
    KeepNoQtSettings();
    OpenFileDialog dialog(activation.Window(), title_);
    if (!StateOfTheRun().isEmpty()) dialog.restoreState(StateOfTheRun());
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const bool mustExist = options_.contains(QStringLiteral("ofFileMustExist"));
    const bool many = options_.contains(QStringLiteral("ofAllowMultiSelect"));
    dialog.setFileMode(many ? QFileDialog::ExistingFiles
                            : (mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
    dialog.setSizeGripEnabled(options_.contains(QStringLiteral("ofEnableSizing")));
    if (!defaultExt_.isEmpty()) dialog.setDefaultSuffix(defaultExt_);
    const QString samples = SamplesFolder();
    if (!samples.isEmpty() && !dialog.sidebarUrls().contains(QUrl::fromLocalFile(samples)))
        dialog.setSidebarUrls(dialog.sidebarUrls() << QUrl::fromLocalFile(samples));

    const auto types = ParseFilter(filter_);
    QStringList filters;
    for (const auto& [name, patterns] : types)
        filters << QStringLiteral("%1 (%2)").arg(name, patterns);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(
            filters.value(std::clamp(filterIndex_, 1, int(filters.size())) - 1));
    }
    if (!fileName_.isEmpty()) {
        const QFileInfo last(fileName_);
        dialog.setDirectory(last.absolutePath());
        dialog.selectFile(last.fileName());
    } else if (!initialDir_.isEmpty()) {
        dialog.setDirectory(initialDir_);
    } else if (!samples.isEmpty()) {
        dialog.setDirectory(samples);  // something to play at once
    }
    new DialogColumnFit(&dialog);  // owned by the dialog

    const int answer = dialog.exec();
    StateOfTheRun() = dialog.saveState();
    if (answer != QDialog::Accepted) return false;
    if (!dialog.Chosen().isEmpty()) {
        fileName_ = dialog.Chosen();
    } else if (!dialog.selectedFiles().isEmpty()) {
        fileName_ =
            QDir::toNativeSeparators(QFileInfo(dialog.selectedFiles().first()).absoluteFilePath());
    } else {
        return false;
    }
    // With the patterns hidden, the dialog reports the chosen type by its name alone.
    const QString chosen = dialog.selectedNameFilter();
    for (size_t i = 0; i < types.size(); ++i)
        if (chosen == types[i].first || chosen == filters[int(i)]) filterIndex_ = int(i) + 1;
    return true;
}
