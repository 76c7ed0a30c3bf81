#include "Fixtures.h"
#include "TestSupport.h"

#include "agenda/Agenda.h"
#include "agenda/AlertSound.h"
#include "app/CambiaPassword.h"
#include "app/Password.h"
#include "app/WindowSet.h"
#include "appointments/Archivio_Scadenze.h"
#include "customers/AllegaExcel.h"
#include "customers/Clienti.h"
#include "customers/ExpClienti.h"
#include "output/ExportWriter.h"
#include "storage/ProgramFolder.h"
#include "storage/SchedaAppuntamento.h"
#include "storage/SchedaCliente.h"
#include "storage/SchedaTrattamento.h"
#include "ui/Clock.h"
#include "ui/Widgets.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

// The archive operations of every window family against the faults a salon's folder meets: a
// read-only folder, a full disk, a folder where a file should be, a file cut in the middle of a record,
// and files of all 0xFF or all zero bytes. For each, what the user is shown is printed, a success
// message is shown exactly when the data is on disk, and nothing stored before is lost.
class TestFaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void faultFigures_data();
    void faultFigures();
};

namespace {

using A = TSchedaAppuntamento;
using C = TSchedaCliente;
using T = TSchedaTrattamento;

enum class Family { CustomerCard, TreatmentHistory, AppointmentCard, Agenda, Export, PasswordFile };
enum class Fault { ReadOnlyFolder, FullDisk, FolderInPlace, TruncatedMidRecord, AllFF, AllZero };

const QString kCustomers = QString::fromLatin1(C::FileName);
const QString kTreatments = QStringLiteral("Trattamenti_Cliente_1.tsr");
const QString kAppointments = QString::fromLatin1(A::FileName);
const QString kExport = QStringLiteral("Contatti.xls");
const QString kPassword = QStringLiteral("unins000.dll");
const QByteArray kPasswordFile = "[Altro]\r\nx=1\r\n[Accesso]\r\nValore=799BD9DD813924DD6B3B15970015\r\n";

struct Target {
    QString read;    // the file the operation reads
    QString written; // the file it writes, empty when it only reads
    int recordSize;  // 0 for a file that is not an archive of records
};

Target targetOf(Family f)
{
    switch (f) {
    case Family::CustomerCard:
        return {kCustomers, kCustomers, C::Size};
    case Family::TreatmentHistory:
        return {kTreatments, kTreatments, T::Size};
    case Family::AppointmentCard:
        return {kAppointments, kAppointments, A::Size};
    case Family::Agenda:
        return {kAppointments, QString(), A::Size};
    case Family::Export:
        return {kCustomers, kExport, C::Size};
    case Family::PasswordFile:
        return {kPassword, kPassword, 0};
    }
    return {};
}

template <class R> QByteArray bytesOf(const QList<R> &records)
{
    QByteArray bytes;
    for (const R &r : records)
        bytes.append(r.data(), R::Size);
    return bytes;
}

T treatment(const QString &what, const QString &amount)
{
    T t;
    t.setText(T::Data, QStringLiteral("01/03/2026"));
    t.setText(T::Ora, QStringLiteral("10:00"));
    t.setText(T::Trattamenti, what);
    t.setText(T::Parrucchiere, QStringLiteral("Ada"));
    t.setText(T::Importo, amount);
    return t;
}

// A salon's folder: three customers, the first one's treatment history, three appointments and the
// password file.
void writeSalon(const TempProgramFolder &folder)
{
    folder.write(kCustomers, bytesOf(QList<C>{Fixtures::customer(QStringLiteral("Rossi Maria")),
                                              Fixtures::customer(QStringLiteral("Bianchi Anna")),
                                              Fixtures::customer(QStringLiteral("Verdi Luca"))}));
    folder.write(kTreatments,
                 bytesOf(QList<T>{treatment(QStringLiteral("Piega"), QStringLiteral("12,50")),
                                  treatment(QStringLiteral("Colore"), QStringLiteral("40,00")),
                                  treatment(QStringLiteral("Taglio"), QStringLiteral("18,00"))}));
    folder.write(
        kAppointments,
        bytesOf(QList<A>{Fixtures::appointment(QStringLiteral("14/03/2026"), QStringLiteral("10:00")),
                         Fixtures::appointment(QStringLiteral("15/03/2026"), QStringLiteral("11:30")),
                         Fixtures::appointment(QStringLiteral("20/03/2026"), QStringLiteral("09:00"))}));
    folder.write(kPassword, kPasswordFile);
}

// Sets or clears the immutable flag of a file or folder; false where the file system or the user's
// rights do not allow it.
bool setImmutable(const QString &path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

// Makes the program folder read-only while it lives. Permissions do not stop the superuser, so for
// the superuser the folder and its files are made immutable; where even that is refused, the program
// folder is moved under a regular file, where nothing can be read or written either.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const TempProgramFolder &folder) : m_folder(folder.path())
    {
        const QStringList files = QDir(m_folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &f : files)
            m_paths << QDir(m_folder).filePath(f);
        m_paths << m_folder;
        if (::geteuid() != 0) {
            for (const QString &p : m_paths)
                QFile::setPermissions(p, QFileInfo(p).isDir() ? QFile::ReadOwner | QFile::ExeOwner
                                                              : QFile::ReadOwner);
            m_how = QStringLiteral("permissions");
        } else {
            bool all = true;
            for (const QString &p : m_paths)
                all = setImmutable(p, true) && all;
            m_how = QStringLiteral("immutable");
            if (!all) {
                undo();
                m_how.clear();
            }
        }
        if (!m_how.isEmpty() && !writable())
            return;
        undo();
        QFile plain(QDir(m_folder).filePath(QStringLiteral("plain")));
        if (plain.open(QIODevice::WriteOnly))
            plain.close();
        m_plain = plain.fileName();
        ProgramFolder::setPathForTesting(m_plain + QStringLiteral("/cartella"));
        m_how = QStringLiteral("folder under a regular file");
    }
    ~ReadOnlyFolder()
    {
        undo();
        if (!m_plain.isEmpty()) {
            QFile::remove(m_plain);
            ProgramFolder::setPathForTesting(m_folder);
        }
    }
    QString how() const { return m_how; }

private:
    bool writable() const
    {
        QFile probe(QDir(m_folder).filePath(QStringLiteral("prova")));
        if (!probe.open(QIODevice::WriteOnly))
            return false;
        probe.close();
        probe.remove();
        return true;
    }
    void undo()
    {
        for (const QString &p : m_paths) {
            if (::geteuid() == 0)
                setImmutable(p, false);
            else
                QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
    QString m_folder;
    QStringList m_paths;
    QString m_plain;
    QString m_how;
};

// Every regular file of the folder and its bytes, and the folders in it (as null arrays).
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    for (const QFileInfo &info :
         QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (info.isDir()) {
            files.insert(info.fileName(), QByteArray());
        } else {
            QFile f(info.filePath());
            QByteArray bytes("");
            if (f.open(QIODevice::ReadOnly))
                bytes += f.readAll();
            files.insert(info.fileName(), bytes);
        }
    }
    return files;
}

QString kindName(Messages::Kind k)
{
    switch (k) {
    case Messages::Kind::Warning:
        return QStringLiteral("avviso");
    case Messages::Kind::Error:
        return QStringLiteral("errore");
    case Messages::Kind::Information:
        return QStringLiteral("informazione");
    case Messages::Kind::Question:
        return QStringLiteral("domanda");
    case Messages::Kind::Plain:
        return QStringLiteral("messaggio");
    }
    return QString();
}

struct Outcome {
    QString seen;              // what the user was shown, as printed
    bool reported = false;     // a success message
    bool failureShown = false; // a message that is not a success nor a question
};

QString shown(const MessageLog &log)
{
    QStringList parts;
    for (const MessageLog::Entry &e : log.entries) {
        QString text = e.text;
        text.replace(QLatin1String("\r"), QLatin1String(" "))
            .replace(QLatin1String("\n"), QLatin1String(" "));
        parts << kindName(e.kind) + QStringLiteral(" \"") + text.simplified() + QLatin1Char('"');
    }
    return parts.isEmpty() ? QStringLiteral("no message") : parts.join(QStringLiteral(", then "));
}

// Sorts the messages of an operation into success and failure, from the write on (entry `from`);
// `success` tells a success message. Every message goes into what the user was shown.
void judge(Outcome &o, const MessageLog &log, int from,
           const std::function<bool(const MessageLog::Entry &)> &success)
{
    o.seen += shown(log);
    for (int i = from; i < log.count(); ++i) {
        const MessageLog::Entry &e = log.entries.at(i);
        if (success(e))
            o.reported = true;
        else if (e.kind != Messages::Kind::Question)
            o.failureShown = true;
    }
}

bool isInformation(const MessageLog::Entry &e) { return e.kind == Messages::Kind::Information; }

// Runs the operation of the family: a card or history entry is loaded and a new one saved, the agenda
// reads its list, the export writes the spreadsheet, the password is changed.
Outcome runOperation(Family family)
{
    Outcome o;
    MessageLog log;
    OpenLog opened;
    switch (family) {
    case Family::CustomerCard: {
        TfrmClienti card;
        card.show();
        card.cmdUltimo->click();
        card.cmdNuovo->click();
        card.txtCliente->setText(QStringLiteral("Nuova Cliente"));
        card.txtTelCel->setText(QStringLiteral("3470000001"));
        const int from = log.count();
        card.cmdSalva->click();
        judge(o, log, from, isInformation);
        break;
    }
    case Family::TreatmentHistory: {
        TfrmClienti card;
        card.txtCliente->setText(QStringLiteral("Rossi Maria"));
        card.setPosition(1);
        TfrmAllegaExcel dlg(&card, card.txtCliente->text(), 1);
        dlg.show();
        o.seen = QStringLiteral("%1 entries listed; ").arg(dlg.lstRecords->count());
        dlg.btnAggiungi->click();
        dlg.txtData->setText(QStringLiteral("02/03/2026"));
        dlg.txtOra->setText(QStringLiteral("11:00"));
        dlg.txtTrattamenti->setText(QStringLiteral("Nuovo trattamento"));
        dlg.txtParrucchiere->setText(QStringLiteral("Ada"));
        dlg.txtImporto->setText(QStringLiteral("20,00"));
        const int from = log.count();
        dlg.btnSalva->click();
        judge(o, log, from, isInformation);
        break;
    }
    case Family::AppointmentCard: {
        TfrmArchivio_Scadenze card;
        card.show();
        card.cmdUltimo->click();
        card.cmdNuovo->click();
        card.txtData->setText(QStringLiteral("21/03/2026"));
        card.txtCausale->setText(QStringLiteral("Nuovo appuntamento"));
        card.txtContatto->setText(QStringLiteral("Bianchi Laura"));
        card.txtCel->setText(QStringLiteral("3471234567"));
        const int from = log.count();
        card.cmdSalva->click();
        judge(o, log, from, isInformation);
        break;
    }
    case Family::Agenda: {
        TfrmAgenda agenda;
        agenda.show();
        o.seen = QStringLiteral("%1 imminent lines; ").arg(agenda.lstRecords->count());
        judge(o, log, 0, isInformation);
        break;
    }
    case Family::Export: {
        TfrmExpClienti w(nullptr);
        w.show();
        o.seen = QStringLiteral("%1 rows in the grid; ").arg(w.records()->rowCount());
        log.answers = {true, false};
        const int from = log.count();
        w.cmdEsporta->click();
        judge(o, log, from, [](const MessageLog::Entry &e) { return e.text == ExportWriter::doneText(); });
        break;
    }
    case Family::PasswordFile: {
        WindowSet set;
        set.start();
        set.frmPassword()->btnCambiaPassword->click();
        TfrmCambiaPassword *change = set.frmCambiaPassword();
        TestInput::type(change->txtPasswordOld, QStringLiteral("benvenutissimo"));
        TestInput::type(change->txtPasswordNew, QStringLiteral("forbici e pettine"));
        TestInput::type(change->txtConferma, QStringLiteral("forbici e pettine"));
        const int from = log.count();
        change->cmdOK->click();
        judge(o, log, from, [](const MessageLog::Entry &e) {
            return e.text == QStringLiteral("Modifica della password completata con successo.");
        });
        break;
    }
    }
    return o;
}

// Whether the operation's new data is in the folder after it.
bool writtenToDisk(Family family, const TempProgramFolder &folder, const QByteArray &before)
{
    const QByteArray after = folder.read(targetOf(family).written);
    switch (family) {
    case Family::CustomerCard:
    case Family::TreatmentHistory:
    case Family::AppointmentCard: {
        const int size = targetOf(family).recordSize;
        const int whole = int(before.size() / size);
        if (after.size() != qsizetype(whole + 1) * size)
            return false;
        const QByteArray last = after.mid(qsizetype(whole) * size);
        return last.contains(family == Family::CustomerCard       ? "Nuova Cliente"
                             : family == Family::TreatmentHistory ? "Nuovo trattamento"
                                                                  : "Nuovo appuntamento");
    }
    case Family::Agenda:
        return false;
    case Family::Export:
        return QFileInfo(folder.file(kExport)).isFile() && after.contains("</html>");
    case Family::PasswordFile:
        return QFileInfo(folder.file(kPassword)).isFile() && after != before &&
               after.startsWith("[Altro]\r\nx=1\r\n");
    }
    return false;
}

} // namespace

void TestFaults::faultFigures_data()
{
    QTest::addColumn<int>("familyIndex");
    QTest::addColumn<int>("faultIndex");
    QTest::addColumn<bool>("written"); // whether the operation's new data must reach the disk
    const QList<QPair<Family, const char *>> families{
        {Family::CustomerCard, "customer card"},       {Family::TreatmentHistory, "treatment history"},
        {Family::AppointmentCard, "appointment card"}, {Family::Agenda, "agenda"},
        {Family::Export, "customer export"},           {Family::PasswordFile, "password change"},
    };
    const QList<QPair<Fault, const char *>> faults{
        {Fault::ReadOnlyFolder, "read-only folder"},
        {Fault::FullDisk, "full disk"},
        {Fault::FolderInPlace, "folder in place of the file"},
        {Fault::TruncatedMidRecord, "file cut mid-record"},
        {Fault::AllFF, "all 0xFF"},
        {Fault::AllZero, "all zero"},
    };
    for (const auto &[family, familyName] : families) {
        for (const auto &[fault, faultName] : faults) {
            // Damaged content is read past and the new record goes after the whole ones; the export
            // writes what it could read. Nothing can be written where the folder or the disk refuses
            // it, nor can a password be changed whose stored value cannot be read whole.
            const bool damagedContent =
                fault == Fault::TruncatedMidRecord || fault == Fault::AllFF || fault == Fault::AllZero;
            const bool written = family != Family::Agenda && family != Family::PasswordFile && damagedContent;
            QTest::addRow("%s, %s", familyName, faultName) << int(family) << int(fault) << written;
        }
    }
}

void TestFaults::faultFigures()
{
    QFETCH(int, familyIndex);
    QFETCH(int, faultIndex);
    const auto family = Family(familyIndex);
    const auto fault = Fault(faultIndex);
    QFETCH(bool, written);
    TempProgramFolder folder;
    Clock::setNowForTesting(QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
    AlertSound::setHandlerForTesting([](const QString &) {});
    struct Reset {
        ~Reset()
        {
            AlertSound::setHandlerForTesting(nullptr);
            Clock::setNowForTesting(QDateTime());
        }
    } reset;
    writeSalon(folder);
    const Target target = targetOf(family);

    // The fault on the file the operation uses.
    const int size = target.recordSize;
    switch (fault) {
    case Fault::FolderInPlace: {
        const QString name = target.written.isEmpty() ? target.read : target.written;
        QVERIFY(QFile::remove(folder.file(name)) || !QFile::exists(folder.file(name)));
        QVERIFY(QDir(folder.path()).mkdir(name));
        break;
    }
    case Fault::TruncatedMidRecord: {
        const QByteArray whole = folder.read(target.read);
        folder.write(target.read, size ? whole.left(2 * size + size / 2) : whole.left(whole.size() - 20));
        break;
    }
    case Fault::AllFF:
        folder.write(target.read, QByteArray(size ? 2 * size : 64, char(0xFF)));
        break;
    case Fault::AllZero:
        folder.write(target.read, QByteArray(size ? 2 * size : 64, '\0'));
        break;
    case Fault::ReadOnlyFolder:
    case Fault::FullDisk:
        break;
    }
    const QMap<QString, QByteArray> before = snapshot(folder.path());
    const QByteArray targetBefore = target.written.isEmpty() ? QByteArray() : before.value(target.written);

    Outcome outcome;
    QString how;
    if (fault == Fault::ReadOnlyFolder) {
        ReadOnlyFolder readOnly(folder);
        how = QStringLiteral(" (") + readOnly.how() + QLatin1Char(')');
        outcome = runOperation(family);
    } else if (fault == Fault::FullDisk) {
        // Nothing can grow: a record archive takes overwrites in place, a new file takes no byte.
        const qint64 room =
            size && !target.written.isEmpty() && target.written.endsWith(QLatin1String(".tsr"))
                ? qint64(before.value(target.written).size())
                : 0;
        FileSizeLimit full(room);
        outcome = runOperation(family);
    } else {
        outcome = runOperation(family);
    }
    std::printf("FAULT %s%s: %s\n", QTest::currentDataTag(), qPrintable(how), qPrintable(outcome.seen));

    // A success is reported exactly when the data is on disk, and on disk exactly when expected.
    if (!target.written.isEmpty()) {
        const bool onDisk = writtenToDisk(family, folder, targetBefore);
        QCOMPARE(onDisk, written);
        QCOMPARE(outcome.reported, onDisk);
        QCOMPARE(outcome.failureShown, !onDisk);
    } else {
        QVERIFY(!outcome.reported);
    }

    // Nothing stored before is lost: every other file is as it was, an archive keeps its whole records.
    const QMap<QString, QByteArray> after = snapshot(folder.path());
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const QString &name = it.key();
        QVERIFY2(after.contains(name), qPrintable(name + QStringLiteral(" is gone")));
        const QByteArray &was = it.value();
        const QByteArray &now = after.value(name);
        QCOMPARE(now.isNull(), was.isNull()); // a folder stays a folder
        if (name == target.written && written) {
            if (name.endsWith(QLatin1String(".tsr"))) {
                const qsizetype whole = was.size() / size * size;
                QCOMPARE(now.left(whole), was.left(whole));
            }
        } else {
            QVERIFY2(now == was, qPrintable(name + QStringLiteral(" changed")));
        }
    }
}

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
