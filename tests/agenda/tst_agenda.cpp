// The agenda window: the imminent list with its alert, the hidden labels of the clicked line, the
// WhatsApp reminder, the print of the list, the grids it opens and the way into the appointment card.
#include "Fixtures.h"
#include "TestSupport.h"

#include "agenda/Agenda.h"
#include "agenda/AlertSound.h"
#include "agenda/ExpGiornaliere.h"
#include "agenda/ExpImminenti.h"
#include "agenda/ExpMensili.h"
#include "agenda/WhatsApp_Message.h"
#include "app/Avvio.h"
#include "app/Password.h"
#include "app/WindowSet.h"
#include "appointments/Archivio_Scadenze.h"
#include "storage/ProgramFolder.h"
#include "storage/SchedaAppuntamento.h"
#include "ui/Clock.h"
#include "ui/Guida.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

namespace {

using A = TSchedaAppuntamento;
using Fixtures::appointment;
using Fixtures::writeAppointments;

// A program folder, a fixed today and the alert sound recorded instead of played.
class AgendaFixture {
public:
    // Each test builds its fixture before its window, so the window is destroyed first and the
    // recording handler, which captures this fixture, is never called after the fixture is gone.
    // The default today is 14/03/2026, and the fixed clock reads 09:00 of that day.
    explicit AgendaFixture(const QDate &today = QDate(2026, 3, 14))
    {
        Clock::setNowForTesting(QDateTime(today, QTime(9, 0)));
        // Each event the window sends to the alert sound is appended to sound in order. For
        // example, a show followed by leaving gives "play <path>" and then "stop".
        AlertSound::setHandlerForTesting([this](const QString &event) { sound << event; });
    }
    ~AgendaFixture()
    {
        // Clears both test overrides, so a following test does not start with this test's clock or
        // handler.
        AlertSound::setHandlerForTesting(nullptr);
        Clock::setNowForTesting(QDateTime());
    }
    // The exact event a played alert records: "play " followed by the path of Avviso.mp3 inside
    // this fixture's program folder.
    QString play() const { return QStringLiteral("play ") + folder.file(QStringLiteral("Avviso.mp3")); }

    // The temporary program folder that writeAppointments writes the archive into and that the
    // window reads from.
    TempProgramFolder folder;
    QStringList sound;
};

// The two picture pairs must agree. Present means imgPresenti and imgAppuntamentiSI are visible
// and imgAssenti and imgAppuntamentiNO are not. If both pairs or neither pair show, it warns and
// returns false.
bool presentState(const TfrmAgenda &w)
{
    const bool present = !w.imgPresenti->isHidden() && !w.imgAppuntamentiSI->isHidden();
    const bool absent = !w.imgAssenti->isHidden() && !w.imgAppuntamentiNO->isHidden();
    if (present == absent)
        qWarning("the alert pictures show neither state");
    return present && !absent;
}

// Clicks line `row` of the list as a user does.
void clickLine(TListBox *list, int row)
{
    // Clicks inside the viewport at x 20, at the vertical centre of the row's rectangle in column
    // 0, so the click lands on that line whatever its text.
    const QRect r = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, r.center().y()));
}

// List lines are fixed-column text. As the slices in these tests use them: date at 24–33, time at
// 41–45, name at 48–77 (30 characters) and mobile from 85.
QString nameOf(const QString &line) { return line.mid(48, 30).trimmed(); }

} // namespace

// QTest runs each private slot as a test. A slot named x_data feeds its rows to slot x, one run
// per row.
class TestAgenda : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void alertOnShow_data();
    void alertOnShow();
    void everyShowAlertsAgainAndLeavingStopsTheSound();
    void chronologicalOrder();
    void sameTimeOrderedByTheWholeLine();
    void damagedRecordHidesNothing_data();
    void damagedRecordHidesNothing();
    void clickedLineFillsHiddenLabels();
    void unreadableArchiveIsSilent();

    void whatsAppWarnings_data();
    void whatsAppWarnings();
    void reminderAddress_data();
    void reminderAddress();
    void reminderWindow();
    void annullaOpensNothing();

    void printsTheList_data();
    void printsTheList();
    void gridsTakeTheCalendarDate_data();
    void gridsTakeTheCalendarDate();
    void calendarSetOnlyWhenCreated();
    void appointmentCardInPlaceOfTheAgenda_data();
    void appointmentCardInPlaceOfTheAgenda();
    void helpTopic();
};

// Each row gives parallel lists, one date and one Ottemperata value per record, all at 10:00, with
// today 14/03/2026. "One imminent" expects a single line: 15/03 marked No is listed, 20/03 marked
// No is not, and 13/03 marked Sì is not.
void TestAgenda::alertOnShow_data()
{
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<bool>("present");
    QTest::newRow("no archive") << QStringList() << QStringList() << false;
    QTest::newRow("none imminent") << QStringList{"20/03/2026", "13/03/2026", "10/03/2026"}
                                   << QStringList{"No", QStringLiteral("Sì"), "Forse"} << false;
    QTest::newRow("one imminent among others") << QStringList{"20/03/2026", "15/03/2026", "13/03/2026"}
                                               << QStringList{"No", "No", QStringLiteral("Sì")} << true;
    // A 2024 appointment still marked No is expected in the list, so age alone does not drop an
    // unfulfilled past record.
    QTest::newRow("one long past, not fulfilled") << QStringList{"02/01/2024"} << QStringList{"No"} << true;
}

void TestAgenda::alertOnShow()
{
    QFETCH(QStringList, dates);
    QFETCH(QStringList, flags);
    QFETCH(bool, present);
    AgendaFixture f;
    // The "no archive" row writes no file at all, which lets the last check prove that showing the
    // window creates the archive.
    if (!dates.isEmpty()) {
        QList<TSchedaAppuntamento> records;
        for (int i = 0; i < dates.size(); ++i)
            records << appointment(dates.at(i), QStringLiteral("10:00"), {{A::Ottemperata, flags.at(i)}});
        writeAppointments(f.folder, records);
    }
    TfrmAgenda w;
    // As designed, before any show: the absent state.
    QVERIFY(!presentState(w));
    w.show();
    QCOMPARE(presentState(w), present);
    // Every row expects at most one line, so the present state and a count of 1 go together, as do
    // the absent state and 0.
    QCOMPARE(w.lstRecords->count(), present ? 1 : 0);
    QCOMPARE(f.sound, present ? QStringList{f.play()} : QStringList());
    // A missing archive is created empty.
    QVERIFY(QFile::exists(f.folder.file(QStringLiteral("Archivio_Appuntamenti.tsr"))));
}

// TMainWindow::closeEvent ignores the close, so neither way out hides the window. The test hides
// it itself, as the window set would, before showing it again.
void TestAgenda::everyShowAlertsAgainAndLeavingStopsTheSound()
{
    AgendaFixture f;
    // With no fields given, the record carries the fixture's defaults. The labels later expect
    // Rossi Maria for this one.
    writeAppointments(f.folder, {appointment(QStringLiteral("14/03/2026"), QStringLiteral("09:30"))});
    TfrmAgenda w;
    // Counts closed() across both ways out: 1 after imgEsci, 2 after the close box.
    QSignalSpy closed(&w, &TMainWindow::closed);
    w.show();
    QCOMPARE(f.sound, QStringList{f.play()});
    clickLine(w.lstRecords, 0);
    QCOMPARE(w.titContatto->text(), QStringLiteral("Rossi Maria"));

    w.imgEsci->click();
    QCOMPARE(f.sound, (QStringList{f.play(), QStringLiteral("stop")}));
    QCOMPARE(closed.count(), 1);

    // Back from the launcher: labels emptied, the list rebuilt, the sound played again.
    w.hide();
    // Cleared so that the second show's events are compared on their own.
    f.sound.clear();
    // A show called from code is not spontaneous, so TMainWindow::showEvent runs FormShow again.
    // That is what rebuilds the list and replays the sound here.
    w.show();
    QCOMPARE(f.sound, QStringList{f.play()});
    for (QLabel *l : {w.titData, w.titOra, w.titContatto, w.titCel})
        QVERIFY2(l->text().isEmpty(), qPrintable(l->objectName()));
    QCOMPARE(w.lstRecords->selectedRow(), -1);

    // The close box leaves the same way.
    w.close();
    // close() reaches TMainWindow::closeEvent, which ignores the event and runs FormClose. The
    // stop is recorded and closed() is emitted a second time.
    QCOMPARE(f.sound.last(), QStringLiteral("stop"));
    QCOMPARE(closed.count(), 2);
}

// Today is 15/03/2026 and the records are written out of order. The expected order is date, then
// time, and for the two records at 14/03 18:30 the rest of the line: "Bianchi Luca" before "rossi
// anna".
void TestAgenda::chronologicalOrder()
{
    AgendaFixture f(QDate(2026, 3, 15));
    writeAppointments(f.folder, {appointment(QStringLiteral("15/03/2026"), QStringLiteral("10:00"),
                                             {{A::Contatto, QStringLiteral("Neri Carla")}}),
                                 appointment(QStringLiteral("14/03/2026"), QStringLiteral("18:30"),
                                             {{A::Contatto, QStringLiteral("rossi anna")}}),
                                 appointment(QStringLiteral("14/03/2026"), QStringLiteral("09:00"),
                                             {{A::Contatto, QStringLiteral("Verdi Sara")}}),
                                 appointment(QStringLiteral("14/03/2026"), QStringLiteral("18:30"),
                                             {{A::Contatto, QStringLiteral("Bianchi Luca")}})});
    TfrmAgenda w;
    w.show();
    const QStringList lines = w.lstRecords->lines();
    QCOMPARE(lines.size(), 4);
    QStringList shown;
    for (const QString &l : lines)
        shown << l.mid(24, 10) + QLatin1Char(' ') + l.mid(41, 5) + QLatin1Char(' ') + nameOf(l);
    QCOMPARE(shown, (QStringList{"14/03/2026 09:00 Verdi Sara", "14/03/2026 18:30 Bianchi Luca",
                                 "14/03/2026 18:30 rossi anna", "15/03/2026 10:00 Neri Carla"}));
    // Nothing is selected after loading; the lines are in the list's own font.
    QCOMPARE(w.lstRecords->selectedRow(), -1);
    // A fixed-pitch family at 14 points, which keeps the fixed columns of every line aligned under
    // one another.
    QCOMPARE(w.lstRecords->font().family(), QStringLiteral("Courier New"));
    QCOMPARE(w.lstRecords->font().pointSize(), 14);
}

// Appointments at the same date and time are ordered by the rest of their lines: by the name, and
// for the same name by what follows it (the mobile number); three at once as well as two.
void TestAgenda::sameTimeOrderedByTheWholeLine()
{
    // Today is 17/03/2026. Records without a Cel carry the fixture's default mobile, so their
    // first four digits read 3331. The Gialli pair ties on name and differs only at the mobile,
    // which decides their order: 3331 before 3339.
    AgendaFixture f(QDate(2026, 3, 17));
    writeAppointments(
        f.folder,
        {appointment(QStringLiteral("16/03/2026"), QStringLiteral("11:00"),
                     {{A::Contatto, QStringLiteral("Gialli Eva")}, {A::Cel, QStringLiteral("3339")}}),
         appointment(QStringLiteral("17/03/2026"), QStringLiteral("12:00"),
                     {{A::Contatto, QStringLiteral("zeta")}}),
         appointment(QStringLiteral("16/03/2026"), QStringLiteral("11:00"),
                     {{A::Contatto, QStringLiteral("Gialli Eva")}, {A::Cel, QStringLiteral("3331")}}),
         appointment(QStringLiteral("17/03/2026"), QStringLiteral("12:00"),
                     {{A::Contatto, QStringLiteral("Alfa")}}),
         appointment(QStringLiteral("17/03/2026"), QStringLiteral("12:00"),
                     {{A::Contatto, QStringLiteral("beta")}})});
    TfrmAgenda w;
    w.show();
    QStringList shown;
    for (const QString &l : w.lstRecords->lines())
        shown << nameOf(l) + QLatin1Char(' ') + l.mid(85, 4);
    QCOMPARE(shown,
             (QStringList{"Gialli Eva 3331", "Gialli Eva 3339", "Alfa 3331", "beta 3331", "zeta 3331"}));
}

// Each row damages one field of the same record: a date that cannot be read as a date, or an
// Avviso value that is not a number, where the sound records use "1".
void TestAgenda::damagedRecordHidesNothing_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("notice");
    QTest::newRow("damaged date") << QStringLiteral("3l/03/2026") << QStringLiteral("1");
    QTest::newRow("damaged notice") << QStringLiteral("14/03/2026") << QStringLiteral("x");
}

// The damaged record and the future 20/03 record are expected to be absent. The two readable
// imminent records are still listed (13/03 before 14/03), and the alert still shows and plays
// once.
void TestAgenda::damagedRecordHidesNothing()
{
    QFETCH(QString, date);
    QFETCH(QString, notice);
    AgendaFixture f;
    writeAppointments(f.folder,
                      {appointment(QStringLiteral("20/03/2026"), QStringLiteral("10:00")),
                       appointment(date, QStringLiteral("11:00"),
                                   {{A::Avviso, notice}, {A::Contatto, QStringLiteral("Danneggiata")}}),
                       appointment(QStringLiteral("14/03/2026"), QStringLiteral("16:00"),
                                   {{A::Contatto, QStringLiteral("Gallo Irene")}}),
                       appointment(QStringLiteral("13/03/2026"), QStringLiteral("12:00"),
                                   {{A::Contatto, QStringLiteral("Conti Marta")}})});
    TfrmAgenda w;
    w.show();
    QStringList names;
    for (const QString &l : w.lstRecords->lines())
        names << nameOf(l);
    QCOMPARE(names, (QStringList{"Conti Marta", "Gallo Irene"}));
    QVERIFY(presentState(w));
    QCOMPARE(f.sound, QStringList{f.play()});
}

void TestAgenda::clickedLineFillsHiddenLabels()
{
    AgendaFixture f;
    // The two names differ only after the 30 characters of the line: their lines are equal, and the
    // record later in the file is the one the labels show.
    const QString first = QStringLiteral("Della Valle Mariangela Fioren1");
    writeAppointments(f.folder, {appointment(QStringLiteral("14/03/2026"), QStringLiteral("09:30"),
                                             {{A::Contatto, first + QStringLiteral(" prima")}}),
                                 appointment(QStringLiteral("13/03/2026"), QStringLiteral("17:45"),
                                             {{A::Contatto, QStringLiteral("Ferri Giulia")},
                                              {A::Cel, QStringLiteral("3407654321")}}),
                                 appointment(QStringLiteral("14/03/2026"), QStringLiteral("09:30"),
                                             {{A::Contatto, first + QStringLiteral(" seconda")}})});
    TfrmAgenda w;
    w.show();
    QCOMPARE(w.lstRecords->count(), 3);
    clickLine(w.lstRecords, 0);
    QCOMPARE(w.titData->text(), QStringLiteral("13/03/2026"));
    QCOMPARE(w.titOra->text(), QStringLiteral("17:45"));
    QCOMPARE(w.titContatto->text(), QStringLiteral("Ferri Giulia"));
    QCOMPARE(w.titCel->text(), QStringLiteral("3407654321"));
    // Row 2's line is identical to row 1's. The labels show " seconda", the record written later
    // in the file.
    clickLine(w.lstRecords, 2);
    QCOMPARE(w.titContatto->text(), first + QStringLiteral(" seconda"));
    QCOMPARE(w.titData->text(), QStringLiteral("14/03/2026"));
    // The labels carry the selection's values but stay hidden whatever line is chosen.
    for (QLabel *l : {w.titData, w.titOra, w.titContatto, w.titCel})
        QVERIFY(l->isHidden());

    // Moving to another line with the arrow keys selects it as a click does.
    w.lstRecords->setFocus();
    // Up from row 2 lands on row 1, whose line equals row 2's, so the labels still show "
    // seconda". The next Up reaches Ferri Giulia.
    QTest::keyClick(w.lstRecords, Qt::Key_Up);
    QCOMPARE(w.lstRecords->selectedRow(), 1);
    QCOMPARE(w.titContatto->text(), first + QStringLiteral(" seconda"));
    QTest::keyClick(w.lstRecords, Qt::Key_Up);
    QCOMPARE(w.lstRecords->selectedRow(), 0);
    QCOMPARE(w.titContatto->text(), QStringLiteral("Ferri Giulia"));

    // A line whose record has left the archive leaves the labels as they were.
    writeAppointments(f.folder, {appointment(QStringLiteral("01/01/2026"), QStringLiteral("08:00"))});
    clickLine(w.lstRecords, 2);
    QCOMPARE(w.lstRecords->selectedRow(), 2);
    QCOMPARE(w.titContatto->text(), QStringLiteral("Ferri Giulia"));
    QCOMPARE(w.titCel->text(), QStringLiteral("3407654321"));
}

void TestAgenda::unreadableArchiveIsSilent()
{
    AgendaFixture f;
    writeAppointments(f.folder, {appointment(QStringLiteral("14/03/2026"), QStringLiteral("09:30"))});
    // The program folder is a plain file: the archive can be neither opened nor created.
    f.folder.write(QStringLiteral("plain"), "x");
    ProgramFolder::setPathForTesting(f.folder.file(QStringLiteral("plain")));
    MessageLog log;
    TfrmAgenda w;
    w.show();
    QCOMPARE(w.lstRecords->count(), 0);
    QVERIFY(!presentState(w));
    QVERIFY(f.sound.isEmpty());
    // The failure stays silent: no list, absent state, no sound and no message logged.
    QCOMPARE(log.count(), 0);
    // Points the program folder back at the fixture's own folder for the rest of the run.
    ProgramFolder::setPathForTesting(f.folder.path());
}

// The two warnings must match word for word: one for a list with no lines, one for lines with none
// selected.
void TestAgenda::whatsAppWarnings_data()
{
    QTest::addColumn<bool>("withLines");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty list")
        << false
        << QStringLiteral(
               "Invio messaggio di WhatsApp non applicabile: la lista non contiene nessun appuntamento.");
    QTest::newRow("no line selected")
        << true
        << QStringLiteral(
               "Attenzione: selezionare dall'elenco il cliente a cui si desidera inviare il promemoria "
               "dell'appuntamento prima di fare clic sull'icona di WhatsApp.");
}

void TestAgenda::whatsAppWarnings()
{
    QFETCH(bool, withLines);
    QFETCH(QString, text);
    AgendaFixture f;
    if (withLines)
        writeAppointments(f.folder, {appointment(QStringLiteral("14/03/2026"), QStringLiteral("09:30"))});
    TfrmAgenda w;
    w.show();
    MessageLog log;
    OpenLog opened;
    bool dialogOpened = false;
    // Any modal window opening would set dialogOpened. The 50 ms wait lets queued events run, so a
    // window that opens late is still caught.
    TestInput::whenModal([&](QWidget *d) {
        dialogOpened = true;
        d->close();
    });
    w.btnWhatsApp->click();
    // Exactly one warning and nothing else. The send path is never reached, so nothing is opened.
    QCOMPARE(log.count(), 1);
    QCOMPARE(log.last().kind, Messages::Kind::Warning);
    QCOMPARE(log.last().text, text);
    QTest::qWait(50);
    QVERIFY(!dialogOpened);
    QVERIFY(opened.targets.isEmpty());
}

void TestAgenda::reminderAddress_data()
{
    QTest::addColumn<QString>("mobile");
    // The third row's "&" and "#" would start a new query item and a fragment if they reached the
    // address unencoded.
    QTest::newRow("ten digits, no prefix") << QStringLiteral("3331234567");
    QTest::newRow("prefix with plus and blanks") << QStringLiteral("+39 333 1234567");
    QTest::newRow("ampersand and hash") << QStringLiteral("333&text=x#1");
}

void TestAgenda::reminderAddress()
{
    QFETCH(QString, mobile);
    AgendaFixture f;
    writeAppointments(f.folder,
                      {appointment(QStringLiteral("14/03/2026"), QStringLiteral("09:30"),
                                   {{A::Contatto, QStringLiteral("Bianchi Luca")}, {A::Cel, mobile}})});
    TfrmAgenda w;
    w.show();
    clickLine(w.lstRecords, 0);
    OpenLog opened;
    // Only the reminder window is answered, with its send button. Any other modal window is
    // closed, so it cannot satisfy the checks below.
    TestInput::whenModal([](QWidget *d) {
        if (auto *m = qobject_cast<TfrmWhatsApp_Message *>(d))
            m->btnWhatsApp->click();
        else
            d->close();
    });
    w.btnWhatsApp->click();
    QCOMPARE(opened.targets.size(), 1);
    const QUrl url(opened.targets.first());
    QCOMPARE(url.scheme(), QStringLiteral("https"));
    QCOMPARE(url.path(), QStringLiteral("/send"));
    // FullyDecoded undoes the percent-encoding, so the phone must come back exactly as stored. A
    // count of 2 shows that neither "&" nor "#" split the query.
    const QList<QPair<QString, QString>> items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0).first, QStringLiteral("phone"));
    QCOMPARE(items.at(0).second, mobile);
    QCOMPARE(items.at(1).first, QStringLiteral("text"));
    QCOMPARE(items.at(1).second,
             QStringLiteral("Gentile Cliente, le ricordiamo l'appuntamento presso il nostro "
                            "salone alle ore 09:30 del giorno 14/03/2026"));
    // The name is shown for checking, never sent.
    const QString decoded = QUrl::fromPercentEncoding(opened.targets.first().toUtf8());
    QVERIFY(decoded.contains(QStringLiteral("09:30 del giorno 14/03/2026")));
    QVERIFY(!decoded.contains(QStringLiteral("Bianchi")));
}

void TestAgenda::reminderWindow()
{
    AgendaFixture f;
    writeAppointments(f.folder, {appointment(QStringLiteral("14/03/2026"), QStringLiteral("09:30"),
                                             {{A::Contatto, QStringLiteral("Bianchi Luca")},
                                              {A::Cel, QStringLiteral("3331234567")}})});
    TfrmAgenda w;
    w.show();
    clickLine(w.lstRecords, 0);
    OpenLog opened;
    QStringList fields;
    QSize size, minimum, maximum;
    QString caption;
    // Both flags start true and are ANDed over the four fields, so one failing field clears them.
    // If the handler never ran they would stay true, but the fields comparison would then fail on
    // an empty list.
    bool readOnly = true, bold = true;
    TestInput::whenModal([&](QWidget *d) {
        auto *m = qobject_cast<TfrmWhatsApp_Message *>(d);
        if (!m) {
            d->close();
            return;
        }
        caption = m->windowTitle();
        size = m->size();
        minimum = m->minimumSize();
        maximum = m->maximumSize();
        for (QLineEdit *e : {m->txtData, m->txtOra, m->txtContatto, m->txtCel}) {
            fields << e->text();
            readOnly = readOnly && e->isReadOnly();
            bold = bold && e->font().bold() && e->font().pointSize() == 12 &&
                   e->font().family() == QStringLiteral("Verdana");
        }
        m->btnWhatsApp->click();
    });
    w.btnWhatsApp->click();
    QCOMPARE(caption, QStringLiteral(" Invio messaggio di WhatsApp"));
    // A fixed 650×455. TDialog's constructor calls setFixedSize, which is why minimum and maximum
    // are expected to be equal.
    QCOMPARE(size, QSize(650, 455));
    QCOMPARE(minimum, maximum);
    QCOMPARE(fields, (QStringList{"14/03/2026", "09:30", "Bianchi Luca", "3331234567"}));
    QVERIFY(readOnly);
    QVERIFY(bold);
    // The window closes once the address is handed over.
    QCOMPARE(opened.targets.size(), 1);
    // No modal widget remains once the address is handed over: sending closed the reminder window.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestAgenda::annullaOpensNothing()
{
    AgendaFixture f;
    writeAppointments(f.folder, {appointment(QStringLiteral("14/03/2026"), QStringLiteral("09:30"))});
    TfrmAgenda w;
    w.show();
    clickLine(w.lstRecords, 0);
    OpenLog opened;
    bool shown = false;
    TestInput::whenModal([&](QWidget *d) {
        auto *m = qobject_cast<TfrmWhatsApp_Message *>(d);
        // Recorded so that an empty open log means Chiudi opened nothing, not that the reminder
        // window never appeared.
        shown = m != nullptr;
        if (m)
            m->btnChiudi->click();
        else
            d->close();
    });
    w.btnWhatsApp->click();
    QVERIFY(shown);
    QVERIFY(opened.targets.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
}

void TestAgenda::printsTheList_data()
{
    QTest::addColumn<bool>("withLines");
    QTest::newRow("two lines") << true;
    QTest::newRow("empty list") << false;
}

void TestAgenda::printsTheList()
{
    QFETCH(bool, withLines);
    AgendaFixture f;
    if (withLines)
        writeAppointments(f.folder, {appointment(QStringLiteral("14/03/2026"), QStringLiteral("18:30"),
                                                 {{A::Contatto, QStringLiteral("Caffè Lucia")}}),
                                     appointment(QStringLiteral("14/03/2026"), QStringLiteral("09:30"))});
    TfrmAgenda w;
    w.show();
    QTemporaryDir dir;
    // The returned path is empty if no PDF was produced. Its text is then read back line by line
    // and compared.
    const QString pdf = PdfTools::printToPdf(w.btnStampa, dir);
    QVERIFY(!pdf.isEmpty());
    QStringList expected{QStringLiteral("Riepilogo appuntamenti imminenti")};
    // Lines follow the list's order, so 09:30 comes before 18:30 though it was written second. The
    // ID joins date and time: 14/03/2026 09:30 gives 202603140930. "Caffè" and "€" must survive
    // into the PDF text.
    if (withLines)
        expected << QStringLiteral("ID: 202603140930 Data: 14/03/2026 Ora: 09:30 Rossi Maria Cel. 3331234567 "
                                   "Taglio e piega € 25,00")
                 << QStringLiteral("ID: 202603141830 Data: 14/03/2026 Ora: 18:30 Caffè Lucia Cel. 3331234567 "
                                   "Taglio e piega € 25,00");
    // The footer carries the fixed today. An empty list prints only the heading and this footer.
    expected << QStringLiteral("Stampa eseguita in data 14/03/2026");
    QCOMPARE(PdfTools::textLines(pdf), expected);
}

void TestAgenda::gridsTakeTheCalendarDate_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("dates");
    // Today is 20/01/2026 and the calendar is set to 14/03/2026. The day grid lists both 14/03
    // records, including the one marked Sì. The month grid lists March 2026 in date order and
    // leaves out 14/03/2025 and 15/04.
    QTest::newRow("day") << "btnGiorno"
                         << "TfrmExpGiornaliere" << QStringList{"14/03/2026", "14/03/2026"};
    QTest::newRow("month") << "btnMese"
                           << "TfrmExpMensili"
                           << QStringList{"02/03/2026", "14/03/2026", "14/03/2026", "31/03/2026"};
    // The imminent grid ignores the calendar: it lists only 14/01/2026, a past record not marked
    // Sì relative to today 20/01. The 2025 record marked Sì is left out.
    QTest::newRow("imminent") << "btnExcel"
                              << "TfrmExpImminenti" << QStringList{"14/01/2026"};
}

void TestAgenda::gridsTakeTheCalendarDate()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(QStringList, dates);
    AgendaFixture f(QDate(2026, 1, 20));
    writeAppointments(f.folder, {appointment(QStringLiteral("14/03/2026"), QStringLiteral("09:30")),
                                 appointment(QStringLiteral("31/03/2026"), QStringLiteral("09:30")),
                                 appointment(QStringLiteral("14/03/2026"), QStringLiteral("11:00"),
                                             {{A::Ottemperata, QStringLiteral("Sì")}}),
                                 appointment(QStringLiteral("14/01/2026"), QStringLiteral("09:30")),
                                 appointment(QStringLiteral("15/04/2026"), QStringLiteral("09:30")),
                                 appointment(QStringLiteral("02/03/2026"), QStringLiteral("09:30")),
                                 appointment(QStringLiteral("14/03/2025"), QStringLiteral("09:30"),
                                             {{A::Ottemperata, QStringLiteral("Sì")}})});
    TfrmAgenda w;
    w.show();
    // Set after the show. The next test shows that a later show does not reset it, so the grids
    // read this date.
    w.calAppuntamenti->setSelectedDate(QDate(2026, 3, 14));
    QString opened;
    QStringList shown;
    TestInput::whenModal([&](QWidget *d) {
        opened = d->objectName();
        // Column 1 of each grid row holds the date compared below. Closing through cmdEsci lets
        // the click that opened the grid return.
        if (auto *grid = qobject_cast<TExportFrame *>(d)) {
            for (int r = 0; r < grid->records()->rowCount(); ++r)
                shown << grid->records()->cell(r, 1);
            grid->cmdEsci->click();
        } else {
            d->close();
        }
    });
    w.findChild<QAbstractButton *>(command)->click();
    QCOMPARE(opened, window);
    QCOMPARE(shown, dates);
}

// The constructor sets the calendar to today. Neither a later show nor a new date on the clock
// moves it from the user's 05/01/2027.
void TestAgenda::calendarSetOnlyWhenCreated()
{
    AgendaFixture f(QDate(2026, 12, 10));
    TfrmAgenda w;
    QCOMPARE(w.calAppuntamenti->selectedDate(), QDate(2026, 12, 10));
    w.show();
    w.calAppuntamenti->setSelectedDate(QDate(2027, 1, 5));
    Clock::setNowForTesting(QDateTime(QDate(2026, 12, 11), QTime(8, 0)));
    w.hide();
    w.show();
    QCOMPARE(w.calAppuntamenti->selectedDate(), QDate(2027, 1, 5));
}

void TestAgenda::appointmentCardInPlaceOfTheAgenda_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("app icon") << "appApriArchivio";
    QTest::newRow("INSERISCI APPUNTAMENTI") << "btnArchivio";
}

void TestAgenda::appointmentCardInPlaceOfTheAgenda()
{
    QFETCH(QString, command);
    AgendaFixture f;
    // Uses the real window set, so the agenda is reached as the program reaches it: password, then
    // launcher, then agenda.
    WindowSet set;
    set.start();
    set.navigate(set.frmPassword(), set.frmAvvio());
    set.navigate(set.frmAvvio(), set.frmAgenda());
    // Either command must show the appointment card and hide the agenda.
    set.frmAgenda()->findChild<QAbstractButton *>(command)->click();
    QVERIFY(set.frmArchivio_Scadenze()->isVisible());
    QVERIFY(!set.frmAgenda()->isVisible());
    // Closing the card returns to the launcher, not to the agenda.
    set.frmArchivio_Scadenze()->close();
    QVERIFY(set.frmAvvio()->isVisible());
    QVERIFY(!set.frmAgenda()->isVisible());
    QVERIFY(!set.frmArchivio_Scadenze()->isVisible());
}

void TestAgenda::helpTopic()
{
    AgendaFixture f;
    TfrmAgenda w;
    w.show();
    QString title, body;
    // Reads the help window's title and text, then closes it through its own button. Any other
    // modal window is closed unread.
    TestInput::whenModal([&](QWidget *d) {
        if (auto *guida = qobject_cast<TfrmGuida *>(d)) {
            title = guida->lblTitolo->text();
            body = guida->txtGuida->toPlainText();
            guida->btnChiudi->click();
        } else {
            d->close();
        }
    });
    w.imgGuida->click();
    QCOMPARE(title, QStringLiteral("App Agenda Appuntamenti"));
    // Each phrase must appear in the help text. QVERIFY2 names the missing one when a check fails.
    for (const char *topic : {"suono", "non modifica", "APPUNTAMENTI DEL GIORNO", "giorni di preavviso",
                              "ordine cronologico", "WhatsApp"})
        QVERIFY2(body.contains(QString::fromUtf8(topic)), topic);
}

QTEST_MAIN(TestAgenda)
#include "tst_agenda.moc"
