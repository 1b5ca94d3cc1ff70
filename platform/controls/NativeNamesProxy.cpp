#include "NativeNamesProxy.h"

#include "core/NativeName.h"

#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QLocale>
#include <QRegularExpression>

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

NativeNamesProxy::NativeNamesProxy(QObject* parent) : QIdentityProxyModel(parent) {
    // A reset of Qt's model forgets the folder's row and with it the rows added under it.
    connect(this, &QAbstractItemModel::modelReset, this, [this] {
        root_ = QPersistentModelIndex();
        entries_.clear();
    });
}

bool NativeNamesProxy::Passes(const QString& name, bool showHidden) const {
    if (name.startsWith(u'.') && !showHidden) return false;
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    const QStringList patterns = files ? files->nameFilters() : QStringList();
    if (patterns.isEmpty()) return true;
    // Matched as the name reads: the regular expression engine refuses lone surrogates.
    const QString shown = NativeNameShown(name);
    for (const QString& p : patterns)
        if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(p))
                .match(shown)
                .hasMatch())
            return true;
    return false;
}

void NativeNamesProxy::Clear() {
    if (entries_.empty()) return;
    const int first = QIdentityProxyModel::rowCount(root_);
    beginRemoveRows(root_, first, first + int(entries_.size()) - 1);
    entries_.clear();
    endRemoveRows();
}

void NativeNamesProxy::ShowFolder(const QString& folder, bool showHidden) {
    Clear();
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (!files || folder.isEmpty()) return;
    folder_ = folder;
    root_ = mapFromSource(files->index(folder));
    const QByteArray base = NativeNameBytes(folder) + '/';
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(base.constData()), ::closedir);
    if (!dir || !root_.isValid()) return;
    std::vector<Entry> found;
    while (const dirent* e = ::readdir(dir.get())) {
        const QString name = NativeNameText(QByteArray(e->d_name));
        if (!HasEscapedBytes(name) || !Passes(name, showHidden)) continue;
        struct stat st {};
        const QByteArray path = base + QByteArray(e->d_name);
        if (::stat(path.constData(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        found.push_back(
            {name, qint64(st.st_size), QDateTime::fromSecsSinceEpoch(qint64(st.st_mtime))});
    }
    if (found.empty()) return;
    const int first = QIdentityProxyModel::rowCount(root_);
    beginInsertRows(root_, first, first + int(found.size()) - 1);
    entries_ = std::move(found);
    endInsertRows();
}

bool NativeNamesProxy::IsAdded(const QModelIndex& index) const {
    return index.isValid() && index.model() == this && index.internalPointer() == &tag_;
}

const NativeNamesProxy::Entry* NativeNamesProxy::EntryAt(const QModelIndex& index) const {
    if (!IsAdded(index)) return nullptr;
    const int k = index.row() - QIdentityProxyModel::rowCount(root_);
    return k >= 0 && k < int(entries_.size()) ? &entries_[size_t(k)] : nullptr;
}

QString NativeNamesProxy::AddedPath(const QModelIndex& index) const {
    const Entry* e = EntryAt(index);
    return e ? folder_ + u'/' + e->name : QString();
}

int NativeNamesProxy::rowCount(const QModelIndex& parent) const {
    if (IsAdded(parent)) return 0;
    const int own = QIdentityProxyModel::rowCount(parent);
    return parent.isValid() && parent == root_ ? own + int(entries_.size()) : own;
}

QModelIndex NativeNamesProxy::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() && parent == root_ && column >= 0 && column < columnCount(parent)) {
        const int own = QIdentityProxyModel::rowCount(parent);
        if (row >= own && row < own + int(entries_.size()))
            return createIndex(row, column, const_cast<char*>(&tag_));
    }
    if (IsAdded(parent)) return {};
    return QIdentityProxyModel::index(row, column, parent);
}

QModelIndex NativeNamesProxy::parent(const QModelIndex& child) const {
    if (IsAdded(child)) return root_;
    return QIdentityProxyModel::parent(child);
}

QModelIndex NativeNamesProxy::sibling(int row, int column, const QModelIndex& index) const {
    if (IsAdded(index)) return this->index(row, column, root_);
    if (index.isValid() && root_.isValid() && index.parent() == root_ &&
        row >= QIdentityProxyModel::rowCount(root_))
        return this->index(row, column, root_);
    return QIdentityProxyModel::sibling(row, column, index);
}

bool NativeNamesProxy::hasChildren(const QModelIndex& parent) const {
    if (IsAdded(parent)) return false;
    return QIdentityProxyModel::hasChildren(parent) || (parent == root_ && !entries_.empty());
}

QModelIndex NativeNamesProxy::mapToSource(const QModelIndex& proxyIndex) const {
    if (IsAdded(proxyIndex)) return {};
    return QIdentityProxyModel::mapToSource(proxyIndex);
}

Qt::ItemFlags NativeNamesProxy::flags(const QModelIndex& index) const {
    if (IsAdded(index)) return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    return QIdentityProxyModel::flags(index);
}

QVariant NativeNamesProxy::data(const QModelIndex& index, int role) const {
    if (!IsAdded(index)) return QIdentityProxyModel::data(index, role);
    const Entry* e = EntryAt(index);
    if (!e) return {};
    if (role == QFileSystemModel::FilePathRole) return folder_ + u'/' + e->name;
    if (role == QFileSystemModel::FileNameRole) return e->name;
    if (index.column() == 0 && (role == Qt::DisplayRole || role == Qt::EditRole))
        return NativeNameShown(e->name);
    if (index.column() == 0 && role == Qt::DecorationRole)
        return QFileIconProvider().icon(QAbstractFileIconProvider::File);
    if (index.column() == 1 && role == Qt::DisplayRole) return QLocale().formattedDataSize(e->size);
    if (index.column() == 3 && role == Qt::DisplayRole)
        return QLocale().toString(e->modified, QLocale::ShortFormat);
    return {};
}
