// Benchmark: builds a program folder the size of a busy salon's ten years (20,000 customers,
// 200,000 appointments, a customer with 2,000 treatments) through the storage layer, then times each
// archive's read in order and every window that reads an archive whole against a raw sequential read
// of the same file in the same run, and prints the ratios (medians over rounds, page cache warm); the
// exports against a raw read and a raw write of the same bytes; the peak memory of the two biggest
// windows; the start-up against a bare window. The windows are then timed again at twice and four
// times the archives, to show how their cost grows (--growth 0 leaves that out).
//
//   tressaro_bench [--customers N] [--appointments N] [--treatments N] [--rounds N] [--growth 0]

#include "storage/Backup.h"
#include "storage/ProgramFolder.h"
#include "storage/RecordFile.h"
#include "storage/SchedaAppuntamento.h"
#include "storage/SchedaCliente.h"
#include "storage/SchedaTrattamento.h"
#include "ui/Formats.h"

#include "appointments/Assolti.h"
#include "appointments/Confermati.h"
#include "appointments/ExpScadenzario.h"
#include "appointments/Scaduti.h"
#include "appointments/TrovaScadenze.h"
#include "customers/ExpClienti.h"
#include "customers/Ricontatta.h"
#include "customers/AllegaExcel.h"
#include "customers/TrovaClienti.h"
#include "output/ExportFrame.h"

#include "agenda/Agenda.h"
#include "agenda/AlertSound.h"
#include "agenda/ExpGiornaliere.h"
#include "agenda/ExpImminenti.h"
#include "agenda/ExpMensili.h"
#include "ui/Clock.h"
#include "ui/ListSupport.h"
#include "ui/Messages.h"
#include "output/ExportWriter.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <string>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

const char *const kNames[] = {"Rossi", "Bianchi", "Esposito", "Romano", "Colombo", "Ricci",   "Marino",
                              "Greco", "Bruno",   "Gallo",    "Conti",  "De Luca", "Mancini", "Costa"};
const char *const kFirst[] = {"Maria", "Giulia", "Francesca", "Anna", "Sara",    "Laura",  "Chiara",
                              "Paola", "Elena",  "Marco",     "Luca", "Giorgio", "Simona", "Valentina"};

QString person(int i)
{
    return QStringLiteral("%1 %2 %3")
        .arg(QLatin1String(kNames[i % 14]), QLatin1String(kFirst[(i / 14) % 14]))
        .arg(i);
}

double msSince(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The records are laid out by the storage layer's record types and written in one go (appending them
// one by one would sync the disk hundreds of thousands of times and measure nothing of interest).
template <class T, class Fill> void generate(const QString &fileName, int count, Fill fill)
{
    const QString path = ProgramFolder::file(fileName);
    QByteArray bytes;
    bytes.reserve(qsizetype(count) * T::Size);
    for (int i = 0; i < count; ++i) {
        T r;
        fill(r, i);
        bytes.append(r.data(), T::Size);
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

template <class T, class Fill> void generate(int count, Fill fill)
{
    generate<T>(QString::fromLatin1(T::FileName), count, fill);
}

void generateCustomers(int customers)
{
    generate<TSchedaCliente>(customers, [](TSchedaCliente &c, int i) {
        c.setText(TSchedaCliente::Cliente, person(i));
        c.setText(TSchedaCliente::DataNasc,
                  QStringLiteral("%1/05/19%2").arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(40 + i % 60));
        c.setText(TSchedaCliente::ComuneRes, QStringLiteral("Milano"));
        c.setText(TSchedaCliente::ProvRes, QStringLiteral("MI"));
        c.setText(TSchedaCliente::TelCel, QStringLiteral("3%1").arg(300000000 + i));
        c.setText(TSchedaCliente::Email, QStringLiteral("cliente%1@example.it").arg(i));
        c.setText(TSchedaCliente::Note,
                  QStringLiteral("Capelli castani, taglio medio, colore n. %1").arg(i % 9));
        c.setYesNo(TSchedaCliente::Ricontatta, i % 7 == 0);
    });
}

// Ten years of appointments up to a few weeks ahead of today, 55 a day: the past ones mostly
// fulfilled, about one in twelve left expired, the coming ones still to fulfil.
void generateAppointments(int appointments, int customers)
{
    const QDate today = QDate::currentDate();
    const QDate base = today.addDays(-(appointments / 55) + 36);
    generate<TSchedaAppuntamento>(appointments, [&](TSchedaAppuntamento &a, int i) {
        const QDate day = base.addDays(i / 55);
        a.setText(TSchedaAppuntamento::Data, Formats::dateText(day));
        const QString h = QStringLiteral("%1").arg(8 + i % 11, 2, 10, QLatin1Char('0'));
        const QString m = QStringLiteral("%1").arg((i % 4) * 15, 2, 10, QLatin1Char('0'));
        a.setText(TSchedaAppuntamento::OreApp, h);
        a.setText(TSchedaAppuntamento::MinutiApp, m);
        a.setText(TSchedaAppuntamento::Ora, h + QLatin1Char(':') + m);
        a.setText(TSchedaAppuntamento::Avviso, QString::number(i % 4));
        a.setText(TSchedaAppuntamento::Tipologia, QLatin1String(kFirst[i % 14]));
        a.setText(TSchedaAppuntamento::Causale, QStringLiteral("Taglio e piega"));
        a.setText(TSchedaAppuntamento::Contatto, person(i % customers));
        a.setText(TSchedaAppuntamento::Cel, QStringLiteral("3%1").arg(300000000 + i % customers));
        a.setText(TSchedaAppuntamento::Importo, QStringLiteral("%1,00").arg(20 + i % 60));
        a.setYesNo(TSchedaAppuntamento::Ottemperata, day < today && i % 12 != 0);
    });
}

// The history of the first customer: a treatment every few days, amounts with cents.
void generateTreatments(int treatments)
{
    using T = TSchedaTrattamento;
    generate<T>(T::fileName(QStringLiteral("1")), treatments, [](T &t, int i) {
        t.setText(T::Data, Formats::dateText(QDate(2010, 1, 4).addDays(i * 3)));
        t.setText(T::Ora, QStringLiteral("%1:30").arg(9 + i % 9, 2, 10, QLatin1Char('0')));
        t.setText(T::Trattamenti, QStringLiteral("Taglio, piega e colore n. %1").arg(i % 9));
        t.setText(T::Parrucchiere, QLatin1String(kFirst[i % 14]));
        t.setText(T::Importo, QStringLiteral("%1,50").arg(20 + i % 60));
    });
}

double rawRead(const QString &path)
{
    QElapsedTimer t;
    t.start();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    std::vector<char> buf(1 << 20);
    long long total = 0;
    ssize_t n;
    while ((n = ::read(fd, buf.data(), buf.size())) > 0)
        total += n;
    ::close(fd);
    if (total == 0)
        std::puts("empty file?");
    return msSince(t);
}

// A raw write of `bytes` into a new file, on disk when it returns (as every export is).
double rawWrite(const QString &path, const QByteArray &bytes)
{
    QElapsedTimer t;
    t.start();
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n <= 0)
            break;
        done += n;
    }
    ::fsync(fd);
    ::close(fd);
    const double ms = msSince(t);
    QFile::remove(path);
    return ms;
}

QString archivePath(const char *fileName) { return ProgramFolder::file(QString::fromLatin1(fileName)); }

template <class T> double readInOrder(const Field &probe, long long *touched)
{
    QElapsedTimer t;
    t.start();
    RecordFile f = RecordFile::open<T>();
    long long n = 0;
    f.readInOrder([&](RecordView v, int) { n += !v.isBlank(probe); });
    *touched = n;
    return msSince(t);
}

template <class T> double decodeAll(long long *chars)
{
    QElapsedTimer t;
    t.start();
    RecordFile f = RecordFile::open<T>();
    long long n = 0;
    f.readInOrder([&](RecordView v, int) {
        for (const Field &field : T::Fields)
            n += v.text(field).size();
    });
    *chars = n;
    return msSince(t);
}

template <class T> void measure(const char *label, const Field &probe, int rounds)
{
    const QString path = archivePath(T::FileName);
    const double mb = double(QFile(path).size()) / (1 << 20);
    std::vector<double> raw, ordered, decoded;
    long long touched = 0, chars = 0;
    rawRead(path); // warm the page cache
    for (int r = 0; r < rounds; ++r) {
        raw.push_back(rawRead(path));
        ordered.push_back(readInOrder<T>(probe, &touched));
        decoded.push_back(decodeAll<T>(&chars));
    }
    std::printf("%-14s %8.1f MiB  raw read %8.2f ms  read in order %8.2f ms  ratio %5.2f"
                "   (decoding every field: %8.2f ms, ratio %5.2f)\n",
                label, mb, median(raw), median(ordered), median(ordered) / median(raw), median(decoded),
                median(decoded) / median(raw));
}

// ---- The lines of the window table, kept for the growth table ----

struct Timing {
    double ms;
    double raw;        // the raw read of the same archive, measured beside it
    long long records; // the records of the archive read
};
std::map<std::string, std::vector<Timing>> g_growth;
std::vector<std::string> g_growthOrder;
bool g_print = true;

void keep(const char *label, double ms, double raw, long long records)
{
    if (!g_growth.count(label))
        g_growthOrder.push_back(label);
    g_growth[label].push_back({ms, raw, records});
}

// Times `step` and a raw read of `path` (the archive the step reads) in alternation, `rounds` times;
// prints the medians and their ratio against `goal`, and keeps the step's time for the growth table.
template <class Step>
void timeAgainstRawRead(const char *label, const char *what, const QString &path, long long records,
                        int rounds, double goal, Step step)
{
    std::vector<double> raw, timed;
    QString note;
    rawRead(path); // warm the page cache
    for (int r = 0; r < rounds; ++r) {
        raw.push_back(rawRead(path));
        double ms = 0;
        note = step(&ms);
        timed.push_back(ms);
    }
    const double m = median(timed), rm = median(raw);
    keep(label, m, rm, records);
    if (g_print)
        std::printf("%-38s %-6s %8.2f ms  raw read %8.2f ms  ratio %5.2f %s  (%s)\n", label, what, m, rm,
                    m / rm, m / rm <= goal ? "       " : "> goal", qPrintable(note));
}

// A fill time: `fill` builds a window and runs the step that reads the archive (showing it, or a
// command); it returns the number of lines or rows it shows, printed so that a fill that listed
// nothing is seen for what it is.
template <class Fill>
void measureFill(const char *label, const char *fileName, long long records, int rounds, Fill fill)
{
    timeAgainstRawRead(label, "fill", archivePath(fileName), records, rounds, 3.0, [&fill](double *ms) {
        QElapsedTimer t;
        t.start();
        const int shown = fill();
        *ms = msSince(t);
        return QStringLiteral("%1 shown").arg(shown);
    });
}

// A window's fill time: building it and running its showing step, which reads the archive.
template <class Window>
void measureWindow(const char *label, const char *fileName, long long records, int rounds)
{
    measureFill(label, fileName, records, rounds, [] {
        Window w(nullptr);
        w.show();
        const int rows = w.grdRecords->model()->rowCount();
        w.hide();
        return rows;
    });
}

// A double click on the last line of an open list window, timed: the window finds the record behind
// the line in the whole archive. Returns the position picked, 0 for none.
template <class Window> int reopenLast(Window &w, double *ms)
{
    const int last = w.lstRecords->count() - 1;
    w.lstRecords->selectRow(last);
    QElapsedTimer t;
    t.start();
    emit w.lstRecords->doubleClicked(w.lstRecords->model()->index(last, 0));
    *ms = msSince(t);
    return w.chosen() ? w.chosen()->position : 0;
}

// The time of a double click that reopens a record (open makes the window ready for it, untimed).
template <class Open>
void measureReopening(const char *label, const char *fileName, long long records, int rounds, Open open)
{
    timeAgainstRawRead(label, "reopen", archivePath(fileName), records, rounds, 2.0, [&open](double *ms) {
        return QStringLiteral("position %1").arg(open(ms));
    });
}

// A list window's fill time: from building it to its lines being shown (open builds it and runs the
// step that reads the archive). Closing it, which frees the lines, is not timed.
template <class Open>
void measureList(const char *label, const char *fileName, long long records, int rounds, Open open)
{
    timeAgainstRawRead(label, "fill", archivePath(fileName), records, rounds, 3.0, [&open](double *ms) {
        QElapsedTimer t;
        t.start();
        std::unique_ptr<TListFrame> w = open();
        *ms = msSince(t);
        return QStringLiteral("%1 shown").arg(w->lstRecords->count());
    });
}

// A commitment summary: its fill time, then the reopening of its last line.
template <class Window> void measureSummary(const char *label, long long records, int rounds)
{
    const char *file = TSchedaAppuntamento::FileName;
    measureList(label, file, records, rounds, [] {
        auto w = std::make_unique<Window>(nullptr);
        w->show();
        return std::unique_ptr<TListFrame>(std::move(w));
    });
    const std::string reopen = std::string("  ") + label + ": reopen last";
    measureReopening(reopen.c_str(), file, records, rounds, [](double *ms) {
        Window w(nullptr);
        w.show();
        return reopenLast(w, ms);
    });
}

// The customer search with `name` and `town` in their criteria (every other criterion blank).
std::unique_ptr<TListFrame> searchCustomers(const QString &name, const QString &town)
{
    auto w = std::make_unique<TfrmTrovaClienti>(nullptr);
    w->lblMemory->setText(QStringLiteral("clienti"));
    w->show();
    w->txtCliente->setText(name);
    w->txtComuneRes->setText(town);
    w->btnCerca->click();
    return w;
}

// The appointment search with `contact` in the customer criterion (every other criterion blank).
std::unique_ptr<TListFrame> searchAppointments(const QString &contact)
{
    auto w = std::make_unique<TfrmTrovaScadenze>(nullptr);
    w->lblMemory->setText(QStringLiteral("scadenze"));
    w->show();
    w->txtContatto->setText(contact);
    w->btnCerca->click();
    return w;
}

// The treatment history with its showing step open to the benchmark: the window is built and shown
// once, untimed, and the step that reads the history and fills the list and the total is timed alone
// (building a window of forty controls takes longer than reading two thousand records).
class TimedHistory : public TfrmAllegaExcel {
public:
    using TfrmAllegaExcel::TfrmAllegaExcel;
    void fill() { FormShow(); }
};

// An export command, answered "yes" to its confirmation and "no" to opening the file, against a raw
// read of the archive plus a raw write of the bytes it wrote.
template <class Window> void measureExport(const char *label, const char *fileName, int rounds)
{
    Messages::setHandler([](Messages::Kind kind, const QString &text) {
        return kind == Messages::Kind::Question && text == ExportWriter::confirmText();
    });
    const QString archive = archivePath(fileName);
    std::vector<double> raw, timed;
    qsizetype written = 0;
    rawRead(archive);
    for (int r = 0; r < rounds; ++r) {
        Window w(nullptr);
        w.show();
        QElapsedTimer t;
        t.start();
        w.cmdEsporta->click();
        timed.push_back(msSince(t));
        QFile out(ProgramFolder::file(w.settings().fileName));
        const QByteArray bytes = out.open(QIODevice::ReadOnly) ? out.readAll() : QByteArray();
        written = bytes.size();
        const double read = rawRead(archive);
        raw.push_back(read + rawWrite(ProgramFolder::file(QStringLiteral("raw-write.tmp")), bytes));
    }
    Messages::setHandler(nullptr);
    const double m = median(timed), rm = median(raw);
    std::printf("%-38s export %8.2f ms  raw read + write %8.2f ms  ratio %5.2f %s  (%.1f MiB written)\n",
                label, m, rm, m / rm, m / rm <= 2.0 ? "       " : "> goal", double(written) / (1 << 20));
}

// ---- Memory ----

// Resident memory of this process now, and its peak since the last reset, in bytes.
qint64 statusBytes(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(std::strlen(key))).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

void resetPeakMemory()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

void printMemory(const char *label, int shown, qint64 text, qint64 rest, qint64 peak)
{
    const double mib = 1 << 20;
    const double limit = double(rest) + 2.0 * double(text);
    std::printf("%-38s %d shown, text %.1f MiB; resident at rest %.1f MiB, peak %.1f MiB: "
                "%.2f x the text above rest (goal at most 2) %s\n",
                label, shown, double(text) / mib, double(rest) / mib, double(peak) / mib,
                double(peak - rest) / double(text), double(peak) <= limit ? "" : "> goal");
}

// Runs this program again with `mode` and `folder`, so that the memory is measured in a process that
// has done nothing else, and prints what it prints.
void inChild(const char *mode, const QString &folder)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode), folder});
    child.waitForFinished(-1);
    std::fputs(child.readAllStandardOutput().constData(), stdout);
    std::fflush(stdout);
}

// The agenda shown once: its resident size with the agenda created (the program at rest), then its
// peak while the agenda shows every appointment of the archive in `folder`, against the size of the
// text its list holds.
int agendaMemory(const QString &folder)
{
    ProgramFolder::setPathForTesting(folder);
    Clock::setNowForTesting(QDateTime(QDate(2030, 1, 1), QTime(9, 0)));
    AlertSound::setHandlerForTesting([](const QString &) {});
    TfrmAgenda agenda;
    QCoreApplication::processEvents();
    resetPeakMemory();
    const qint64 rest = statusBytes("VmRSS:");
    agenda.show();
    QCoreApplication::processEvents();
    const qint64 peak = statusBytes("VmHWM:");
    qint64 text = 0;
    for (int row = 0; row < agenda.lstRecords->count(); ++row)
        text += agenda.lstRecords->line(row).size() * qint64(sizeof(QChar));
    printMemory("agenda memory", agenda.lstRecords->count(), text, rest, peak);
    return 0;
}

// The customer export grid, measured as the agenda is: the text it shows is every cell of every row.
int exportGridMemory(const QString &folder)
{
    ProgramFolder::setPathForTesting(folder);
    TfrmExpClienti grid(nullptr);
    QCoreApplication::processEvents();
    resetPeakMemory();
    const qint64 rest = statusBytes("VmRSS:");
    grid.show();
    QCoreApplication::processEvents();
    const qint64 peak = statusBytes("VmHWM:");
    const ExportGridModel *model = grid.records();
    qint64 text = 0;
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            text += model->cellOnce(row, column).size() * qint64(sizeof(QChar));
    printMemory("customer export grid memory", model->rowCount(), text, rest, peak);
    return 0;
}

// ---- The agenda: its show (list and alert) and its three grids ----

// One archive of its own: every appointment not fulfilled, one to three days of notice, dated from
// 2017 over ten years. With today in 2030 every appointment is imminent, with today in 2016 none is.
void generateAgendaArchive(int appointments)
{
    const QDate base(2017, 1, 2);
    generate<TSchedaAppuntamento>(appointments, [&](TSchedaAppuntamento &a, int i) {
        using A = TSchedaAppuntamento;
        a.setText(A::Data, Formats::dateText(base.addDays(i / 55)));
        const QString h = QStringLiteral("%1").arg(8 + i % 11, 2, 10, QLatin1Char('0'));
        const QString m = QStringLiteral("%1").arg((i % 4) * 15, 2, 10, QLatin1Char('0'));
        a.setText(A::OreApp, h);
        a.setText(A::MinutiApp, m);
        a.setText(A::Ora, h + QLatin1Char(':') + m);
        a.setText(A::Avviso, QString::number(1 + i % 3));
        a.setText(A::Tipologia, QLatin1String(kFirst[i % 14]));
        a.setText(A::Causale, QStringLiteral("Taglio, piega e trattamento ristrutturante"));
        a.setText(A::Contatto, person(i % 20000));
        a.setText(A::Cel, QStringLiteral("3%1").arg(300000000 + i % 20000));
        a.setText(A::Importo, QStringLiteral("%1,00").arg(20 + i % 60));
        a.setText(A::Ottemperata, QStringLiteral("No"));
    });
}

void benchAgenda(int appointments, int rounds, bool memory)
{
    QTemporaryDir temp(QDir::tempPath() + QStringLiteral("/tressaro-bench-agenda-XXXXXX"));
    ProgramFolder::setPathForTesting(temp.path());
    generateAgendaArchive(appointments);
    const char *file = TSchedaAppuntamento::FileName;
    int plays = 0;
    AlertSound::setHandlerForTesting(
        [&plays](const QString &event) { plays += event.startsWith(QLatin1String("play")); });

    if (g_print)
        std::printf("\nagenda (%d appointments, not fulfilled, every one imminent or none; an archive of its own):\n", appointments);
    TfrmAgenda agenda;
    const auto showAgenda = [&agenda] {
        agenda.show();
        const int lines = agenda.lstRecords->count();
        agenda.hide();
        return lines;
    };
    Clock::setNowForTesting(QDateTime(QDate(2030, 1, 1), QTime(9, 0)));
    measureFill("agenda show, all imminent", file, appointments, rounds, showAgenda);
    Clock::setNowForTesting(QDateTime(QDate(2016, 1, 1), QTime(9, 0)));
    measureFill("agenda show, none imminent", file, appointments, rounds, showAgenda);
    if (g_print)
        std::printf("%-38s %d (one per show with imminent appointments)\n", "alert sounds started", plays);

    Clock::setNowForTesting(QDateTime(QDate(2030, 1, 1), QTime(9, 0)));
    measureWindow<TfrmExpImminenti>("imminent grid", file, appointments, rounds);
    const QDate day = QDate(2017, 1, 2).addDays(1000);
    measureFill("day grid", file, appointments, rounds, [day] {
        TfrmExpGiornaliere w(nullptr, day);
        w.show();
        return w.records()->rowCount();
    });
    measureFill("month grid", file, appointments, rounds, [day] {
        TfrmExpMensili w(nullptr, day);
        w.show();
        return w.records()->rowCount();
    });
    agenda.lstRecords->clear();
    if (memory)
        inChild("--agenda-memory", temp.path());
    AlertSound::setHandlerForTesting(nullptr);
    Clock::setNowForTesting(QDateTime());
}

// The daily backup of the whole folder against a raw read of the files it takes; the zip is made
// again each round (the day's one is removed first).
void measureBackup(int rounds)
{
    const QDate day(2026, 12, 13);
    QStringList files{archivePath(TSchedaCliente::FileName), archivePath(TSchedaAppuntamento::FileName),
                      ProgramFolder::file(TSchedaTrattamento::fileName(QStringLiteral("1")))};
    std::vector<double> times, raws;
    Backup::Outcome last;
    for (int r = 0; r < rounds; ++r) {
        QFile::remove(ProgramFolder::file(Backup::folderName() + QLatin1Char('/') + Backup::fileName(day)));
        double raw = 0;
        for (const QString &f : files)
            raw += rawRead(f);
        raws.push_back(raw);
        QElapsedTimer t;
        t.start();
        last = Backup::makeDaily(day);
        times.push_back(msSince(t));
    }
    const double m = median(times), rm = median(raws);
    std::printf("%-38s backup %8.1f ms  raw read %8.2f ms  ratio %5.2f  (%s: %.1f MiB read, zip %.2f MiB, "
                "%.1f%% of it; %d entries)\n",
                "daily backup of the folder", m, rm, m / rm,
                last.kind == Backup::Outcome::Kind::Made ? "made and verified" : qPrintable(last.reason),
                double(last.bytesRead) / 1048576.0, double(last.bytesWritten) / 1048576.0,
                last.bytesRead ? 100.0 * double(last.bytesWritten) / double(last.bytesRead) : 0.0, last.entries);
}

// ---- Every window at one size of the archives ----

struct Sizes {
    int customers, appointments, treatments;
};

void benchWindows(const Sizes &n, int rounds, bool full)
{
    QTemporaryDir temp(QDir::tempPath() + QStringLiteral("/tressaro-bench-XXXXXX"));
    ProgramFolder::setPathForTesting(temp.path());
    QElapsedTimer t;
    t.start();
    generateCustomers(n.customers);
    generateAppointments(n.appointments, n.customers);
    generateTreatments(n.treatments);
    if (g_print)
        std::printf("generated %d customers, %d appointments and %d treatments in %.1f s\n\n", n.customers,
                    n.appointments, n.treatments, double(t.elapsed()) / 1000.0);

    if (full) {
        measure<TSchedaCliente>("customers", TSchedaCliente::Cliente, rounds);
        measure<TSchedaAppuntamento>("appointments", TSchedaAppuntamento::Contatto, rounds);
        std::printf("\nwindows (median time against the median raw read of the archive they read; goal: "
                    "fill within 3 x, reopen within 2 x):\n");
    }
    const char *customers = TSchedaCliente::FileName;
    const char *appointments = TSchedaAppuntamento::FileName;
    measureWindow<TfrmExpClienti>("customer export grid", customers, n.customers, rounds);
    measureList("customer search, all blank", customers, n.customers, rounds,
                [] { return searchCustomers(QString(), QString()); });
    measureList("customer search, name and town", customers, n.customers, rounds,
                [] { return searchCustomers(QStringLiteral("bianchi"), QStringLiteral("milano")); });
    measureReopening("  customer search: reopen last", customers, n.customers, rounds, [](double *ms) {
        std::unique_ptr<TListFrame> w = searchCustomers(QString(), QString());
        return reopenLast(static_cast<TfrmTrovaClienti &>(*w), ms);
    });
    measureList("customers to recontact", customers, n.customers, rounds, [] {
        auto w = std::make_unique<TfrmRicontatta>(nullptr);
        w->show();
        return std::unique_ptr<TListFrame>(std::move(w));
    });
    measureReopening("  customers to recontact: reopen last", customers, n.customers, rounds,
                     [](double *ms) {
                         TfrmRicontatta w(nullptr);
                         w.show();
                         return reopenLast(w, ms);
                     });
    {
        const QString history = ProgramFolder::file(TSchedaTrattamento::fileName(QStringLiteral("1")));
        QElapsedTimer opening;
        opening.start();
        TimedHistory w(nullptr, QStringLiteral("Rossi Maria 0"), 1);
        w.show();
        const double openMs = msSince(opening);
        timeAgainstRawRead("treatment history", "fill", history, n.treatments, rounds, 3.0, [&](double *ms) {
            QElapsedTimer t;
            t.start();
            w.fill();
            *ms = msSince(t);
            return QStringLiteral("%1 shown, total %2; building and showing the window: %3 ms")
                .arg(w.lstRecords->count())
                .arg(w.lblTotale->text())
                .arg(openMs, 0, 'f', 1);
        });
    }

    measureSummary<TfrmConfermati>("appointments to fulfil", n.appointments, rounds);
    measureSummary<TfrmScaduti>("expired appointments", n.appointments, rounds);
    measureSummary<TfrmAssolti>("fulfilled appointments", n.appointments, rounds);
    measureList("appointment search, all blank", appointments, n.appointments, rounds,
                [] { return searchAppointments(QString()); });
    measureList("appointment search, one name", appointments, n.appointments, rounds,
                [] { return searchAppointments(QStringLiteral("bianchi")); });
    measureReopening("  appointment search: reopen last", appointments, n.appointments, rounds,
                     [](double *ms) {
                         std::unique_ptr<TListFrame> w = searchAppointments(QString());
                         return reopenLast(static_cast<TfrmTrovaScadenze &>(*w), ms);
                     });
    measureWindow<TfrmExpScadenzario>("appointment export grid", appointments, n.appointments, rounds);

    if (full) {
        std::printf("\nexports (median time against a raw read of the archive plus a raw write and sync of "
                    "the bytes written; goal within 2 x):\n");
        measureExport<TfrmExpClienti>("customer export", customers, rounds);
        measureExport<TfrmExpScadenzario>("appointment export", appointments, rounds);
        std::printf("\ndaily backup (written, synced, read back and compared; against a raw read of the "
                    "files it holds):\n");
        measureBackup(rounds);
    }
    benchAgenda(n.appointments, rounds, false);

    if (full) {
        std::printf("\npeak memory (each in a process of its own; goal: the peak within the resident size "
                    "at rest plus twice the text shown):\n");
        QTemporaryDir agendaFolder(QDir::tempPath() + QStringLiteral("/tressaro-bench-agenda-XXXXXX"));
        ProgramFolder::setPathForTesting(agendaFolder.path());
        generateAgendaArchive(n.appointments);
        inChild("--agenda-memory", agendaFolder.path());
        inChild("--grid-memory", temp.path());
    }
    ProgramFolder::setPathForTesting(QString());
}

// ---- Start-up ----

// Starts `program` (beside this one) and waits for its line "painted": the milliseconds from the
// start of the process to its first window painted.
double startOnce(const QString &program)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    child.start(program, {});
    double ms = -1;
    while (child.waitForReadyRead(30000)) {
        if (child.readAllStandardOutput().contains("painted")) {
            ms = msSince(t);
            break;
        }
    }
    child.waitForFinished(30000);
    return ms;
}

void benchStartup(int runs)
{
    const QString folder = QCoreApplication::applicationDirPath();
    const QString program = folder + QStringLiteral("/tressaro_startup_probe");
    const QString bare = folder + QStringLiteral("/bare_window_probe");
    const QString text = folder + QStringLiteral("/text_window_probe");
    std::vector<double> programTimes, bareTimes, textTimes;
    startOnce(program); // the libraries into the page cache
    startOnce(bare);
    startOnce(text);
    for (int r = 0; r < runs; ++r) {
        programTimes.push_back(startOnce(program));
        bareTimes.push_back(startOnce(bare));
        textTimes.push_back(startOnce(text));
    }
    for (const auto *times : {&programTimes, &bareTimes, &textTimes}) {
        if (std::find(times->begin(), times->end(), -1.0) != times->end()) {
            std::printf("start-up: a child process never painted its window\n");
            return;
        }
    }
    const double p = median(programTimes), b = median(bareTimes), t = median(textTimes);
    std::printf("\nstart-up (process start to first window painted, median of %d runs each; goal within 1.5 x):\n"
                "%-38s %8.2f ms  bare Qt Widgets window %8.2f ms  ratio %5.2f %s\n"
                "%-38s %8.2f ms  the same with a caption and a text field %8.2f ms  ratio %5.2f\n",
                runs, "password window", p, b, p / b, p / b <= 1.5 ? "" : "> goal", "password window", p, t, p / t);
}

// ---- Growth ----

void printGrowth(const std::vector<int> &factors)
{
    std::printf("\ngrowth (median time per 1,000 records of the archive read, at");
    for (int f : factors)
        std::printf(" %dx", f);
    std::printf(" the archives; largest / smallest, 1.00 is linear; then the ratio to the raw read at each "
                "size, which the machine's load moves less):\n");
    for (const std::string &label : g_growthOrder) {
        const std::vector<Timing> &t = g_growth[label];
        std::printf("%-38s", label.c_str());
        double low = 1e99, high = 0;
        for (const Timing &x : t) {
            const double perThousand = x.ms * 1000.0 / double(std::max<long long>(x.records, 1));
            low = std::min(low, perThousand);
            high = std::max(high, perThousand);
            std::printf(" %8.4f ms", perThousand);
        }
        std::printf("  %5.2f   ", high / low);
        for (const Timing &x : t)
            std::printf(" %5.2f", x.ms / x.raw);
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QStringLiteral("--agenda-memory"))
        return agendaMemory(args.at(2));
    if (args.size() == 3 && args.at(1) == QStringLiteral("--grid-memory"))
        return exportGridMemory(args.at(2));
    Sizes n{20000, 200000, 2000};
    int rounds = 5, growth = 1;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QStringLiteral("--customers"))
            n.customers = args[i + 1].toInt();
        else if (args[i] == QStringLiteral("--appointments"))
            n.appointments = args[i + 1].toInt();
        else if (args[i] == QStringLiteral("--treatments"))
            n.treatments = args[i + 1].toInt();
        else if (args[i] == QStringLiteral("--rounds"))
            rounds = std::max(1, args[i + 1].toInt());
        else if (args[i] == QStringLiteral("--growth"))
            growth = args[i + 1].toInt();
    }

    benchWindows(n, rounds, true);
    benchStartup(std::max(rounds, 7));

    std::vector<int> factors{1};
    if (growth) {
        // The same windows at twice and four times the archives, quietly: only their growth is printed.
        g_print = false;
        for (int f : {2, 4}) {
            benchWindows({n.customers * f, n.appointments * f, n.treatments * f}, rounds, false);
            factors.push_back(f);
        }
    }
    printGrowth(factors);
    return 0;
}
