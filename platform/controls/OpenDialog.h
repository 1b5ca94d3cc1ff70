#pragma once
// The open-file dialog. Filter is "name|pattern|name|pattern..."; FilterIndex (from 1) picks
// the type shown first and is updated by each confirmation, as is FileName, which is also
// where the next showing starts.

#include "core/Component.h"

#include <QString>
#include <QStringList>

class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* owner);

    const QString& Filter() const { return filter_; }
    void SetFilter(const QString& filter) { filter_ = filter; }
    int FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int index) { filterIndex_ = index; }
    const QString& FileName() const { return fileName_; }
    void SetFileName(const QString& name) { fileName_ = name; }
    const QStringList& Options() const { return options_; }
    void SetOptions(const QStringList& options) { options_ = options; }
    const QString& Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }
    const QString& InitialDir() const { return initialDir_; }
    void SetInitialDir(const QString& dir) { initialDir_ = dir; }
    const QString& DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(const QString& ext) { defaultExt_ = ext; }

    // Shows the dialog application-modal; true when the user confirmed a file.
    bool Execute();

    // The (name, Qt pattern list) pairs of the filter; "*.*" means every file.
    static std::vector<std::pair<QString, QString>> ParseFilter(const QString& filter);
    static const QStringList& OptionNames();

private:
    QString filter_;
    int filterIndex_ = 1;
    QString fileName_;
    QStringList options_{QStringLiteral("ofHideReadOnly"), QStringLiteral("ofEnableSizing")};
    QString title_;
    QString initialDir_;
    QString defaultExt_;
};
