#pragma once

#include "ReportTestSupport.h"
#include "TestSupport.h"

#include "storage/SchedaAppuntamento.h"
#include "storage/SchedaCliente.h"
#include "ui/ListSupport.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

// The records, archives and list gestures the window tests are built from.
namespace Fixtures {

using Values = QList<QPair<Field, QString>>;

// A customer record holding `values` and nothing else.
inline TSchedaCliente customerWith(const Values &values)
{
    TSchedaCliente c;
    for (const auto &[field, text] : values)
        c.setText(field, text);
    return c;
}

// A customer the card would save: a name, a mobile number, and `values`.
inline TSchedaCliente customer(const QString &name, const Values &values = {})
{
    TSchedaCliente c;
    c.setText(TSchedaCliente::Cliente, name);
    c.setText(TSchedaCliente::TelCel, QStringLiteral("3331234567"));
    for (const auto &[field, text] : values)
        c.setText(field, text);
    return c;
}

// An appointment the card would save: date, time, notice days, treatments, customer, mobile number,
// amount and "No" for fulfilled, then `values` over them.
inline TSchedaAppuntamento appointment(const QString &date, const QString &time, const Values &values = {})
{
    using A = TSchedaAppuntamento;
    TSchedaAppuntamento a;
    a.setText(A::Data, date);
    a.setText(A::OreApp, time.section(QLatin1Char(':'), 0, 0));
    a.setText(A::MinutiApp, time.section(QLatin1Char(':'), 1, 1));
    a.setText(A::Ora, time);
    a.setText(A::Avviso, QStringLiteral("1"));
    a.setText(A::Causale, QStringLiteral("Taglio e piega"));
    a.setText(A::Contatto, QStringLiteral("Rossi Maria"));
    a.setText(A::Cel, QStringLiteral("3331234567"));
    a.setText(A::Importo, QStringLiteral("25,00"));
    a.setText(A::Ottemperata, QStringLiteral("No"));
    for (const auto &[field, text] : values)
        a.setText(field, text);
    return a;
}

// Writes the records, in order, as the whole archive T::FileName of the program folder.
template <class T> void writeRecords(const TempProgramFolder &folder, const QList<T> &records)
{
    QByteArray bytes;
    for (const T &r : records)
        bytes.append(r.data(), T::Size);
    folder.write(QString::fromLatin1(T::FileName), bytes);
}

inline void writeArchive(const TempProgramFolder &folder, const QList<TSchedaCliente> &customers)
{
    writeRecords(folder, customers);
}

inline void writeAppointments(const TempProgramFolder &folder, const QList<TSchedaAppuntamento> &appointments)
{
    writeRecords(folder, appointments);
}

// The names at the start of the listed lines, in list order.
inline QStringList listedNames(const TListBox *list)
{
    QStringList names;
    for (const QString &line : list->lines())
        names << line.left(26).trimmed();
    return names;
}

// Selects line `row` with a click and double-clicks it, as a user does.
inline void doubleClick(TListBox *list, int row)
{
    const QRect r = list->visualRect(list->model()->index(row, 0));
    const QPoint at(20, r.center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Clicks a print command and reads the printed report back: its text lines, empty when nothing
// went to the printer. `pages` receives the number of pages.
inline QStringList printedText(QPushButton *command, int *pages = nullptr)
{
    QTemporaryDir dir;
    const QString pdf = PdfTools::printToPdf(command, dir);
    if (pdf.isEmpty())
        return {};
    if (pages)
        *pages = int(PdfTools::pages(pdf).size());
    return PdfTools::textLines(pdf);
}

} // namespace Fixtures

// ---- Spreadsheets read back -------------------------------------------------------------------
namespace Spreadsheet {

// The cells of an exported file as LibreOffice reads them, row by row (the heading row first), shown as
// on an Italian salon's computer (where "25,00" is a number unless the cell is text); empty when
// LibreOffice is missing or cannot read the file. `error` receives what went wrong.
inline QList<QStringList> readBack(const QString &path, QString *error = nullptr)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        if (error)
            *error = QStringLiteral("LibreOffice (soffice) is not installed");
        return {};
    }
    QTemporaryDir out;
    QProcess lo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), out.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("it_IT.UTF-8"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("it_IT.UTF-8"));
    lo.setProcessEnvironment(env);
    lo.start(soffice, {QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                       QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), QStringLiteral("--outdir"),
                       out.path(), path});
    lo.waitForFinished(180000);
    QFile csv(out.filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".csv")));
    if (!csv.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QString::fromLocal8Bit(lo.readAllStandardError());
        return {};
    }
    const QString text = QString::fromUtf8(csv.readAll());
    QList<QStringList> rows;
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
        } else if (c == QLatin1Char('\n')) {
            fields << field;
            rows << fields;
            fields.clear();
            field.clear();
        } else if (c != QLatin1Char('\r')) {
            field += c;
        }
    }
    if (!field.isEmpty() || !fields.isEmpty())
        rows << (fields << field);
    return rows;
}

} // namespace Spreadsheet
