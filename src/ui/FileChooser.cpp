#include "ui/FileChooser.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

namespace {
FileChooser::Handler &handler()
{
    static FileChooser::Handler h;
    return h;
}

// The dialog's file list as an Italian user reads it: sizes and dates in Italian, whatever the
// system's language.
class ItalianFileDetails : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole && (index.column() == 1 || index.column() == 3)) {
            if (auto *files = qobject_cast<QFileSystemModel *>(sourceModel())) {
                const QModelIndex source = mapToSource(index);
                if (files->isDir(source))
                    return index.column() == 1 ? QVariant(QString()) : dateText(files->lastModified(source));
                return index.column() == 1 ? QVariant(m_italian.formattedDataSize(files->size(source)))
                                           : dateText(files->lastModified(source));
            }
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    QVariant dateText(const QDateTime &when) const
    {
        return when.isValid() ? QVariant(when.toString(QStringLiteral("dd/MM/yyyy HH:mm")))
                              : QVariant(QString());
    }

    QLocale m_italian{QLocale::Italian, QLocale::Italy};
};

} // namespace

namespace FileChooser {

std::unique_ptr<QFileDialog> dialog(QWidget *parent, const QString &title, const QString &filter)
{
    auto made = std::make_unique<QFileDialog>(parent, title);
    QFileDialog &d = *made;
    // Qt's own dialog, the same everywhere, so that it can be made Italian and readable.
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setFileMode(QFileDialog::ExistingFile);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setViewMode(QFileDialog::Detail);
    d.setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    d.setNameFilter(filter);
    d.setProxyModel(new ItalianFileDetails(&d));
    // "*.*" means every file on Windows; here it would hide the files without an extension, so the
    // caption stays as written and the list shows every file.
    if (auto *files = d.findChild<QFileSystemModel *>()) {
        if (filter.contains(QStringLiteral("*.*"))) {
            QObject::connect(&d, &QFileDialog::filterSelected, files,
                             [files] { files->setNameFilters({QStringLiteral("*")}); });
            files->setNameFilters({QStringLiteral("*")});
        }
    }
    d.resize(900, 560);
    // Every column at least as wide as its title.
    if (auto *view = d.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = view->header();
        header->setMinimumSectionSize(60);
        header->resizeSection(0, 380);
        for (int c = 1; c < header->count(); ++c) {
            const QString heading = view->model()->headerData(c, Qt::Horizontal).toString();
            const int wanted = header->fontMetrics().horizontalAdvance(heading) + 40;
            header->resizeSection(c, std::max({header->sectionSize(c), wanted, c == 3 ? 150 : 90}));
        }
    }
    return made;
}

std::optional<QString> openFile(QWidget *parent, const QString &title, const QString &filter)
{
    if (handler())
        return handler()(title, filter);
    auto d = dialog(parent, title, filter);
    if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty())
        return std::nullopt;
    return d->selectedFiles().first();
}

void setHandlerForTesting(Handler h) { handler() = std::move(h); }

} // namespace FileChooser
