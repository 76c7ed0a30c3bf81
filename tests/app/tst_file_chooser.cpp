/*
 * Builds the program's file dialog through FileChooser::dialog with the translations installed,
 * points it at a temporary folder holding two files of known size and modification time, and
 * inspects the dialog's own child widgets found by object name. initTestCase must run first: it
 * installs the translations and writes the files that the single test later expects to see listed.
 */
#include "app/Translations.h"
#include "ui/FileChooser.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

// The file-choice dialog the program shows: its filter caption, every file listed, Italian sizes,
// dates and column titles, and titles that fit their columns.
class TestFileChooser : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void italianAndEveryFile();

private:
    // Holds the two files written by initTestCase; the folder and its contents last as long as the
    // test object.
    QTemporaryDir m_dir;
};

void TestFileChooser::initTestCase()
{
    Translations::install(*qApp);
    // Sizes of 10 and 1536 bytes: 1536 / 1024 = 1.5, which the size column must show with an
    // Italian comma, as 1,5.
    for (const auto &[name, bytes] : {std::pair{"LEGGIMI", 10}, std::pair{"foto.jpg", 1536}}) {
        QFile f(m_dir.filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(bytes, 'x'));
        f.flush();
        // A fixed modification time lets the date column be compared with an exact string;
        // flushing first writes the buffered bytes before the time is set.
        f.setFileTime(QDateTime(QDate(2025, 3, 7), QTime(9, 30)), QFileDevice::FileModificationTime);
    }
}

void TestFileChooser::italianAndEveryFile()
{
    auto dialog = FileChooser::dialog(nullptr, QStringLiteral("Selezionare il file da allegare:"),
                                      QStringLiteral("Tutti i file (*.*)"));
    dialog->setDirectory(m_dir.path());
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // These object names belong to the widgets of Qt's widget-based file dialog.
    auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    QVERIFY(types);
    QCOMPARE(types->currentText(), QStringLiteral("Tutti i file (*.*)"));

    auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    QVERIFY(view);
    QAbstractItemModel *model = view->model();
    // Searches only the rows under the view's root index, the folder shown, comparing column 0
    // text; -1 means the name is not listed yet, which is why the wait below polls it.
    auto rowOf = [&](const QString &name) {
        for (int r = 0; r < model->rowCount(view->rootIndex()); ++r)
            if (model->index(r, 0, view->rootIndex()).data().toString() == name)
                return r;
        return -1;
    };
    // The file without an extension is listed beside the other.
    QTRY_VERIFY_WITH_TIMEOUT(rowOf(QStringLiteral("LEGGIMI")) >= 0 && rowOf(QStringLiteral("foto.jpg")) >= 0,
                             5000);
    const int photo = rowOf(QStringLiteral("foto.jpg"));
    // Column 3 is the date, day/month/year with a 24-hour time; column 1 is the size.
    QCOMPARE(model->index(photo, 3, view->rootIndex()).data().toString(), QStringLiteral("07/03/2025 09:30"));
    QVERIFY2(model->index(photo, 1, view->rootIndex()).data().toString().contains(QStringLiteral("1,5")),
             qPrintable(model->index(photo, 1, view->rootIndex()).data().toString()));

    QHeaderView *header = view->header();
    // Each header section must be at least 12 pixels wider than its title drawn in the header's
    // font, so no title is cut.
    for (int c = 0; c < header->count(); ++c) {
        const QString title = model->headerData(c, Qt::Horizontal).toString();
        QVERIFY2(header->sectionSize(c) >= header->fontMetrics().horizontalAdvance(title) + 12,
                 qPrintable(title));
    }
    // Titles that differ from the English ones show the translations reached the dialog.
    QVERIFY(model->headerData(0, Qt::Horizontal).toString() != QStringLiteral("Name"));
    QVERIFY(model->headerData(3, Qt::Horizontal).toString() != QStringLiteral("Date Modified"));
}

QTEST_MAIN(TestFileChooser)
#include "tst_file_chooser.moc"
