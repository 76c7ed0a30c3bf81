// Benchmark: builds a program folder the size of a busy salon's ten years (20,000 customers,
// 200,000 appointments) through the storage layer, then times each archive's read in order against a
// raw sequential read of the same file in the same run, and prints the ratio.
//
//   tressaro_bench [--folder DIR] [--customers N] [--appointments N] [--rounds N]

#include "storage/ProgramFolder.h"
#include "storage/RecordFile.h"
#include "storage/SchedaAppuntamento.h"
#include "storage/SchedaCliente.h"
#include "ui/Formats.h"

#include "appointments/Assolti.h"
#include "appointments/Confermati.h"
#include "appointments/ExpScadenzario.h"
#include "appointments/Scaduti.h"
#include "appointments/TrovaScadenze.h"
#include "customers/ExpClienti.h"
#include "customers/Ricontatta.h"
#include "customers/TrovaClienti.h"
#include "output/ExportFrame.h"

#include "agenda/Agenda.h"
#include "agenda/AlertSound.h"
#include "agenda/ExpGiornaliere.h"
#include "agenda/ExpImminenti.h"
#include "agenda/ExpMensili.h"
#include "ui/Clock.h"
#include "ui/ListSupport.h"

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

// The records are laid out by the storage layer's record types and written in one go (appending them
// one by one would sync the disk 220,000 times and measure nothing of interest).
template <class T, class Fill> void generate(int count, Fill fill)
{
    const QString path = ProgramFolder::file(QString::fromLatin1(T::FileName));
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
    return double(t.nsecsElapsed()) / 1e6;
}

template <class T> double readInOrder(const Field &probe, long long *touched)
{
    QElapsedTimer t;
    t.start();
    RecordFile f = RecordFile::open<T>();
    long long n = 0;
    f.readInOrder([&](RecordView v, int) { n += !v.isBlank(probe); });
    *touched = n;
    return double(t.nsecsElapsed()) / 1e6;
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
    return double(t.nsecsElapsed()) / 1e6;
}

template <class T> void measure(const char *label, const Field &probe, int rounds)
{
    const QString path = ProgramFolder::file(QString::fromLatin1(T::FileName));
    const double mb = double(QFile(path).size()) / (1 << 20);
    double raw = 1e99, ordered = 1e99, decoded = 1e99;
    long long touched = 0, chars = 0;
    rawRead(path); // warm the page cache
    for (int r = 0; r < rounds; ++r) {
        raw = std::min(raw, rawRead(path));
        ordered = std::min(ordered, readInOrder<T>(probe, &touched));
        decoded = std::min(decoded, decodeAll<T>(&chars));
    }
    std::printf("%-14s %8.1f MiB  raw read %8.2f ms  read in order %8.2f ms  ratio %5.2f"
                "   (decoding every field: %8.2f ms, ratio %5.2f)\n",
                label, mb, raw, ordered, ordered / raw, decoded, decoded / raw);
}

} // namespace

// A fill time: `fill` builds a window and runs the step that reads the archive (showing it, or a
// command); it returns the number of lines or rows it shows, printed so that a fill that listed
// nothing is seen for what it is.
template <class Fill> void measureFill(const char *label, const char *fileName, int rounds, Fill fill)
{
    const QString path = ProgramFolder::file(QString::fromLatin1(fileName));
    double raw = 1e99, best = 1e99;
    int shown = 0;
    for (int r = 0; r < rounds; ++r) {
        raw = std::min(raw, rawRead(path));
        QElapsedTimer t;
        t.start();
        shown = fill();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    std::printf("%-30s fill %8.2f ms  raw read %8.2f ms  ratio %5.2f  (%d shown)\n", label, best, raw,
                best / raw, shown);
}

// A window's fill time: building it and running its showing step, which reads the archive.
template <class Window> void measureWindow(const char *label, const char *fileName, int rounds)
{
    measureFill(label, fileName, rounds, [] {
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
    *ms = double(t.nsecsElapsed()) / 1e6;
    return w.chosen() ? w.chosen()->position : 0;
}

// The time of a double click that reopens a record (open is the window ready for it, untimed).
template <class Open> void measureReopening(const char *label, const char *fileName, int rounds, Open open)
{
    const QString path = ProgramFolder::file(QString::fromLatin1(fileName));
    double raw = 1e99, best = 1e99;
    int position = 0;
    for (int r = 0; r < rounds; ++r) {
        raw = std::min(raw, rawRead(path));
        double ms = 0;
        position = open(&ms);
        best = std::min(best, ms);
    }
    std::printf("%-30s reopen %6.2f ms  raw read %8.2f ms  ratio %5.2f  (position %d)\n", label, best, raw,
                best / raw, position);
}

// A list window's fill time: from building it to its lines being shown (open builds it and runs the
// step that reads the archive). Closing it, which frees the lines, is timed apart and printed beside.
template <class Open> void measureList(const char *label, int rounds, Open open)
{
    const QString path = ProgramFolder::file(QString::fromLatin1(TSchedaAppuntamento::FileName));
    double raw = 1e99, best = 1e99, closing = 1e99;
    int shown = 0;
    for (int r = 0; r < rounds; ++r) {
        raw = std::min(raw, rawRead(path));
        QElapsedTimer t;
        t.start();
        std::unique_ptr<TListFrame> w = open();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
        shown = w->lstRecords->count();
        t.restart();
        w.reset();
        closing = std::min(closing, double(t.nsecsElapsed()) / 1e6);
    }
    std::printf("%-30s fill %8.2f ms  raw read %8.2f ms  ratio %5.2f  (%d shown; closing %.2f ms)\n", label,
                best, raw, best / raw, shown, closing);
}

// A commitment summary: its fill time, then the reopening of its last line.
template <class Window> void measureSummary(const char *label, int rounds)
{
    measureList(label, rounds, [] {
        auto w = std::make_unique<Window>(nullptr);
        w->show();
        return std::unique_ptr<TListFrame>(std::move(w));
    });
    measureReopening("  reopen its last line", TSchedaAppuntamento::FileName, rounds, [](double *ms) {
        Window w(nullptr);
        w.show();
        return reopenLast(w, ms);
    });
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

// ---- The agenda: its show (list and alert), its three grids and its memory ----

namespace {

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

// One archive of its own: every appointment not fulfilled, one to three days of notice, dated from
// 2017 over ten years. With today in 2030 every appointment is imminent, with today in 2016 none is.
void benchAgenda(int appointments, int rounds)
{
    QTemporaryDir temp(QDir::tempPath() + QStringLiteral("/tressaro-bench-agenda-XXXXXX"));
    ProgramFolder::setPathForTesting(temp.path());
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
    const char *file = TSchedaAppuntamento::FileName;
    int plays = 0;
    AlertSound::setHandlerForTesting(
        [&plays](const QString &event) { plays += event.startsWith(QLatin1String("play")); });

    std::printf("\nagenda (%d appointments; fill time against a raw read of the archive):\n", appointments);
    TfrmAgenda agenda;
    const auto showAgenda = [&agenda] {
        agenda.show();
        const int lines = agenda.lstRecords->count();
        agenda.hide();
        return lines;
    };
    Clock::setNowForTesting(QDateTime(QDate(2030, 1, 1), QTime(9, 0)));
    measureFill("agenda show, all imminent", file, rounds, showAgenda);
    Clock::setNowForTesting(QDateTime(QDate(2016, 1, 1), QTime(9, 0)));
    measureFill("agenda show, none imminent", file, rounds, showAgenda);
    std::printf("%-30s %d (one per show with imminent appointments)\n", "alert sounds started", plays);

    Clock::setNowForTesting(QDateTime(QDate(2030, 1, 1), QTime(9, 0)));
    measureWindow<TfrmExpImminenti>("imminent grid", file, rounds);
    const QDate day = base.addDays(1000);
    measureFill("day grid", file, rounds, [day] {
        TfrmExpGiornaliere w(nullptr, day);
        w.show();
        return w.records()->rowCount();
    });
    measureFill("month grid", file, rounds, [day] {
        TfrmExpMensili w(nullptr, day);
        w.show();
        return w.records()->rowCount();
    });

    // Memory: measured in a fresh process of this program, so that nothing measured above counts.
    agenda.lstRecords->clear();
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--agenda-memory"), temp.path()});
    child.waitForFinished(-1);
    std::fputs(child.readAllStandardOutput().constData(), stdout);
    AlertSound::setHandlerForTesting(nullptr);
    Clock::setNowForTesting(QDateTime());
}

// The agenda shown once in a process that has done nothing else: its resident size with the agenda
// created (the program at rest), then its peak while the agenda shows every appointment of the
// archive in `folder`, against the size of the text its list holds.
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
    for (const QString &l : agenda.lstRecords->lines())
        text += l.size() * qint64(sizeof(QChar));
    const double mib = 1 << 20;
    std::printf("%-30s %d lines, text %.1f MiB; resident at rest %.1f MiB, peak %.1f MiB: "
                "%.2f x the text above rest (goal at most 2)\n",
                "agenda memory", int(agenda.lstRecords->count()), double(text) / mib, double(rest) / mib,
                double(peak) / mib, double(peak - rest) / double(text));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (app.arguments().size() == 3 && app.arguments().at(1) == QStringLiteral("--agenda-memory"))
        return agendaMemory(app.arguments().at(2));
    int customers = 20000, appointments = 200000, rounds = 5;
    QString folder;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QStringLiteral("--folder"))
            folder = args[i + 1];
        else if (args[i] == QStringLiteral("--customers"))
            customers = args[i + 1].toInt();
        else if (args[i] == QStringLiteral("--appointments"))
            appointments = args[i + 1].toInt();
        else if (args[i] == QStringLiteral("--rounds"))
            rounds = args[i + 1].toInt();
    }
    QTemporaryDir temp(QDir::tempPath() + QStringLiteral("/tressaro-bench-XXXXXX"));
    if (folder.isEmpty())
        folder = temp.path();
    QDir().mkpath(folder);
    ProgramFolder::setPathForTesting(folder);
    std::printf("program folder: %s\n", qPrintable(folder));

    QElapsedTimer t;
    t.start();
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
    // Ten years of appointments up to a few weeks ahead of today, 55 a day: the past ones mostly
    // fulfilled, about one in twelve left expired, the coming ones still to fulfil.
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
    std::printf("generated %d customers and %d appointments in %.1f s\n\n", customers, appointments,
                double(t.elapsed()) / 1000.0);

    measure<TSchedaCliente>("customers", TSchedaCliente::Cliente, rounds);
    measure<TSchedaAppuntamento>("appointments", TSchedaAppuntamento::Contatto, rounds);

    std::printf("\nwindows (fill time against a raw read of the archive they read):\n");
    measureWindow<TfrmExpClienti>("customer export grid", TSchedaCliente::FileName, rounds);

    measureFill("customer search, all blank", TSchedaCliente::FileName, rounds, [] {
        TfrmTrovaClienti w(nullptr);
        w.show();
        w.btnCerca->click(); // every criterion blank: the whole archive, sorted
        const int lines = w.lstRecords->count();
        w.hide();
        return lines;
    });
    measureFill("customers to recontact", TSchedaCliente::FileName, rounds, [] {
        TfrmRicontatta w(nullptr);
        w.show();
        const int lines = w.lstRecords->count();
        w.hide();
        return lines;
    });

    const char *appointmentFile = TSchedaAppuntamento::FileName;
    measureSummary<TfrmConfermati>("appointments to fulfil", rounds);
    measureSummary<TfrmScaduti>("expired appointments", rounds);
    measureSummary<TfrmAssolti>("fulfilled appointments", rounds);
    measureList("appointment search, all blank", rounds, [] { return searchAppointments(QString()); });
    measureList("appointment search, one name", rounds,
                [] { return searchAppointments(QStringLiteral("bianchi")); });
    measureWindow<TfrmExpScadenzario>("appointment export grid", appointmentFile, rounds);
    measureReopening("reopen from the search", appointmentFile, rounds, [](double *ms) {
        std::unique_ptr<TListFrame> w = searchAppointments(QString());
        return reopenLast(static_cast<TfrmTrovaScadenze &>(*w), ms);
    });
    benchAgenda(appointments, rounds);
    return 0;
}
