#pragma once
// The file dialog's list with the files Qt leaves out of it: Qt reads a folder's names as
// UTF-8 and skips every name that is not (one written in a legacy 8-bit encoding), so such a
// file could not be chosen. This model passes Qt's own rows through unchanged and adds, after
// them, a row for each such file of the folder shown, read by its bytes; the row reads with
// U+FFFD for each stray byte, and AddedPath() gives the name's text with its bytes kept
// (core/NativeName.h). The rows follow the dialog's type filter and hidden-file setting.
// Folders with such names are not added: the dialog cannot show what they hold. GUI thread.

#include <QDateTime>
#include <QIdentityProxyModel>
#include <QPersistentModelIndex>

#include <vector>

class NativeNamesProxy : public QIdentityProxyModel {
public:
    explicit NativeNamesProxy(QObject* parent);

    // Reads `folder` again (the dialog's current folder); `showHidden` as the dialog's filter.
    void ShowFolder(const QString& folder, bool showHidden);
    // The added row's full path as text, or empty for Qt's own rows.
    QString AddedPath(const QModelIndex& index) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& index) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;

private:
    struct Entry {
        QString name;  // the file's name as text, escapes and all
        qint64 size = 0;
        QDateTime modified;
    };

    bool IsAdded(const QModelIndex& index) const;
    const Entry* EntryAt(const QModelIndex& index) const;
    bool Passes(const QString& name, bool showHidden) const;
    void Clear();

    QString folder_;
    QPersistentModelIndex root_;  // the folder's row, under which the entries sit
    std::vector<Entry> entries_;
    char tag_ = 0;  // its address marks the added rows' indexes
};
