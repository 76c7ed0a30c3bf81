/*
 * Builds the agenda window and fills its list with the imminent appointments of the appointment
 * archive. The constructor lays out the widgets and connects each button to its handler. FormShow
 * empties the four hidden labels, reloads the list and picks the alert pictures and sound from
 * whether the list has any line. Selecting a line reads its record again and copies date, time,
 * contact and mobile into the hidden labels; the WhatsApp reminder reads them from there, so it
 * relies on that selection handler having run. The grids and the reminder open modally with
 * exec(), and FormClose stops the sound.
 */
#include "agenda/Agenda.h"

#include "agenda/AlertSound.h"
#include "agenda/ExpGiornaliere.h"
#include "agenda/ExpImminenti.h"
#include "agenda/ExpMensili.h"
#include "agenda/Imminence.h"
#include "agenda/WhatsApp_Message.h"
#include "output/ListReport.h"
#include "storage/ProgramFolder.h"
#include "storage/RecordFile.h"
#include "storage/SchedaAppuntamento.h"
#include "storage/Text.h"
#include "ui/ArchiveAccess.h"
#include "ui/Clock.h"
#include "ui/Guida.h"
#include "ui/ListSupport.h"
#include "ui/Messages.h"
#include "ui/Widgets.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// Each command gets a fixed size, so the layouts place it but never stretch or shrink it.
TPictureCommand *command(QWidget *parent, const char *name, const char *icon, const QString &caption,
                         QSize size)
{
    auto *c = new TPictureCommand(parent, QLatin1String(name), QLatin1String(icon), caption);
    c->setFixedSize(size);
    return c;
}

// The file name picks an SVG in the resources: "agenda_titolo" becomes
// ":/pictures/agenda_titolo.svg".
TPicture *picture(QWidget *parent, const char *name, const char *file)
{
    return new TPicture(parent, QLatin1String(name),
                        QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(file)));
}

// Plain text, so record fields are shown as typed and never read as rich text; the label stays
// hidden and only carries values between the list and the reminder.
QLabel *hiddenLabel(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    l->hide();
    return l;
}

} // namespace

TfrmAgenda::TfrmAgenda()
    : TMainWindow(QStringLiteral("TfrmAgenda"), QStringLiteral(" Tressaro 3.0 - Agenda Appuntamenti"),
                  Kind::Maximised)
{
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(20, 12, 20, 10);
    main->setSpacing(10);

    // Title, instructions and the way into the appointment card.
    auto *top = new QHBoxLayout;
    imgTitolo = picture(this, "imgTitolo", "agenda_titolo");
    imgTitolo->setFixedSize(380, 76);
    imgIstruzioni = picture(this, "imgIstruzioni", "agenda_istruzioni");
    imgIstruzioni->setFixedSize(480, 76);
    // This picture and the "INSERISCI APPUNTAMENTI" button both lead to appApriArchivioClick, as
    // the connections at the end show.
    appApriArchivio = command(this, "appApriArchivio", "agenda_app", QString(), QSize(76, 76));
    btnArchivio = command(this, "btnArchivio", "agenda_inserisci", QStringLiteral("INSERISCI APPUNTAMENTI"),
                          QSize(180, 76));
    top->addWidget(imgTitolo);
    top->addWidget(imgIstruzioni);
    top->addStretch(1);
    top->addWidget(appApriArchivio);
    top->addWidget(btnArchivio);
    main->addLayout(top);

    auto *middle = new QHBoxLayout;
    middle->setSpacing(16);

    // The calendar with its two buttons, and the alert pictures under them.
    QWidget *left = WindowLook::panel(this, QStringLiteral("panCalendario"));
    // With a fixed width the calendar column keeps its size and the list panel, added with stretch
    // 1, takes all the extra width.
    left->setFixedWidth(404);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(12, 12, 12, 12);
    leftLayout->setSpacing(8);
    calAppuntamenti = new QCalendarWidget(left);
    calAppuntamenti->setObjectName(QStringLiteral("calAppuntamenti"));
    // The Italian locale gives Italian month and day names.
    calAppuntamenti->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    calAppuntamenti->setGridVisible(true);
    calAppuntamenti->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calAppuntamenti->setMinimumHeight(220);
    // The calendar starts on today; the day and month buttons read whatever date is selected when
    // they are clicked.
    calAppuntamenti->setSelectedDate(Clock::today());
    // Stretch 3 here against 2 for the alert grid below splits the column's spare height in that
    // ratio.
    leftLayout->addWidget(calAppuntamenti, 3);
    auto *days = new QHBoxLayout;
    btnGiorno = command(left, "btnGiorno", "agenda_giorno", QStringLiteral("APPUNTAMENTI DEL GIORNO"),
                        QSize(186, 74));
    btnMese =
        command(left, "btnMese", "agenda_mese", QStringLiteral("APPUNTAMENTI DEL MESE"), QSize(186, 74));
    days->addWidget(btnGiorno);
    days->addWidget(btnMese);
    leftLayout->addLayout(days);
    // Each pair of pictures shares one place; the alert shows one of each pair.
    auto *alert = new QGridLayout;
    alert->setSpacing(4);
    imgPresenti = picture(left, "imgPresenti", "agenda_presenti");
    imgAssenti = picture(left, "imgAssenti", "agenda_assenti");
    imgAppuntamentiSI = picture(left, "imgAppuntamentiSI", "agenda_donna_telefono");
    imgAppuntamentiNO = picture(left, "imgAppuntamentiNO", "agenda_donna_sorriso");
    // Both balloons go into cell (0, 0) and overlap; showAlertState keeps just one of them
    // visible, and the same holds for the two illustrations in cell (1, 0).
    for (TPicture *balloon : {imgPresenti, imgAssenti}) {
        balloon->setMinimumSize(200, 70);
        balloon->setMaximumHeight(110);
        alert->addWidget(balloon, 0, 0);
    }
    for (TPicture *woman : {imgAppuntamentiSI, imgAppuntamentiNO}) {
        woman->setMinimumSize(120, 110);
        woman->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        alert->addWidget(woman, 1, 0);
    }
    // Only the illustration row grows, so extra height goes to the picture and not to the balloon.
    alert->setRowStretch(1, 1);
    leftLayout->addLayout(alert, 2);
    middle->addWidget(left);

    // The imminent appointments, with the WhatsApp reminder above them.
    QWidget *right = WindowLook::panel(this, QStringLiteral("panElenco"));
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(12, 8, 12, 12);
    rightLayout->setSpacing(6);
    auto *listTop = new QHBoxLayout;
    auto *listTitle =
        WindowLook::label(right, "lblImminenti", QStringLiteral("Appuntamenti imminenti"), QRect());
    listTitle->setFont(WindowLook::fieldFont(14));
    btnWhatsApp = command(right, "btnWhatsApp", "agenda_whatsapp", QString(), QSize(52, 52));
    btnWhatsApp->setToolTip(QStringLiteral("Invia un promemoria con WhatsApp"));
    listTop->addWidget(listTitle);
    listTop->addStretch(1);
    listTop->addWidget(btnWhatsApp);
    rightLayout->addLayout(listTop);
    lstRecords = new TListBox(right, QStringLiteral("lstRecords"), 14);
    rightLayout->addWidget(lstRecords, 1);
    // Stretch 1 lets the list panel fill the width the fixed calendar column leaves.
    middle->addWidget(right, 1);
    main->addLayout(middle, 1);

    // The bottom bar.
    QWidget *bar = WindowLook::panel(this, QStringLiteral("panComandi"));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(12, 4, 12, 4);
    barLayout->setSpacing(18);
    imgGuida = command(bar, "imgGuida", "clienti_guida", QStringLiteral("Guida"), QSize(120, 66));
    btnStampa =
        command(bar, "btnStampa", "clienti_stampa", QStringLiteral("Stampa riepilogo"), QSize(120, 66));
    btnExcel = command(bar, "btnExcel", "export_excel", QStringLiteral("Esporta in Excel"), QSize(120, 66));
    imgEsci = command(bar, "imgEsci", "clienti_esci", QStringLiteral("Esci"), QSize(120, 66));
    barLayout->addWidget(imgGuida);
    barLayout->addWidget(btnStampa);
    barLayout->addWidget(btnExcel);
    barLayout->addStretch(1);
    barLayout->addWidget(imgEsci);
    main->addWidget(bar);

    // The hidden button gives a second way to reload the list through its clicked signal; FormShow
    // calls the same handler directly.
    btnCaricaLista = new QPushButton(this);
    btnCaricaLista->setObjectName(QStringLiteral("btnCaricaLista"));
    btnCaricaLista->hide();
    titData = hiddenLabel(this, "titData");
    titOra = hiddenLabel(this, "titOra");
    titContatto = hiddenLabel(this, "titContatto");
    titCel = hiddenLabel(this, "titCel");

    // The window starts in the absent state until FormShow has counted the list.
    showAlertState(false);

    connect(btnCaricaLista, &QPushButton::clicked, this, &TfrmAgenda::btnCaricaListaClick);
    // A line becomes the selected one by a click or by the arrow keys: either way the hidden labels
    // must hold its record, or the reminder would go to the customer of the line clicked before.
    connect(lstRecords->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfrmAgenda::lstRecordsClick);
    connect(btnWhatsApp, &TPictureCommand::clicked, this, &TfrmAgenda::btnWhatsAppClick);
    connect(btnStampa, &TPictureCommand::clicked, this, &TfrmAgenda::btnStampaClick);
    connect(btnExcel, &TPictureCommand::clicked, this, &TfrmAgenda::btnExcelClick);
    connect(btnGiorno, &TPictureCommand::clicked, this, &TfrmAgenda::btnGiornoClick);
    connect(btnMese, &TPictureCommand::clicked, this, &TfrmAgenda::btnMeseClick);
    connect(appApriArchivio, &TPictureCommand::clicked, this, &TfrmAgenda::appApriArchivioClick);
    connect(btnArchivio, &TPictureCommand::clicked, this, &TfrmAgenda::appApriArchivioClick);
    connect(imgGuida, &TPictureCommand::clicked, this, &TfrmAgenda::imgGuidaClick);
    connect(imgEsci, &TPictureCommand::clicked, this, &TfrmAgenda::imgEsciClick);
}

QString TfrmAgenda::alertSoundFile() { return ProgramFolder::file(QStringLiteral("Avviso.mp3")); }

void TfrmAgenda::FormShow()
{
    // Emptying the labels first means no contact from an earlier showing is kept before a line is
    // selected again.
    for (QLabel *l : {titData, titOra, titContatto, titCel})
        l->clear();
    btnCaricaListaClick();
    // The list holds exactly the imminent appointments (a record that cannot be read is in neither),
    // so the alert follows from it without reading the archive a second time.
    const bool present = lstRecords->count() > 0;
    showAlertState(present);
    if (present)
        AlertSound::play(alertSoundFile()); // a missing or unplayable file stays silent
}

void TfrmAgenda::btnCaricaListaClick()
{
    // The list is emptied first, so a failed or partial read never leaves old lines mixed with new
    // ones.
    lstRecords->clear();
    // Held by shared_ptr because the row function handed to setLines copies the pointer, keeping
    // the list of appointments alive after this method returns.
    auto imminent = std::make_shared<Imminence::AgendaList>();
    // Today is read once, so every record is judged against the same date even if the reading
    // crosses midnight.
    const QDate today = Clock::today();
    // A failure of the archive ends the loading silently; the lines read so far are shown.
    ArchiveAccess::run(this, OnFailure::Silent, [&] {
        RecordFile file = RecordFile::open<TSchedaAppuntamento>();
        // The record count is an upper bound on the imminent ones, so a single reservation covers
        // the whole read.
        imminent->reserve(file.count());
        file.readInOrder([&](RecordView v, int) {
            // A record whose date or notice cannot be read is left out and the reading goes on:
            // one damaged card must not hide the appointments after it.
            if (Imminence::of(v, today) == Imminence::State::Imminent)
                imminent->add(v);
        });
        file.close();
    });
    // Sorting comes after the read, once every imminent record has been added, and also runs on
    // the lines kept when the archive failed part way.
    imminent->sort();
    // The list receives the line count, a function that gives the text of any row on request, and
    // the widest row.
    lstRecords->setLines(
        imminent->count(), [imminent](int row) { return imminent->line(row); }, imminent->widestRow());
}

void TfrmAgenda::showAlertState(bool present)
{
    // Each visible picture pairs with a hidden one in the same grid cell, so exactly one balloon
    // and one illustration show.
    imgPresenti->setVisible(present);
    imgAppuntamentiSI->setVisible(present);
    imgAssenti->setVisible(!present);
    imgAppuntamentiNO->setVisible(!present);
}

void TfrmAgenda::lstRecordsClick()
{
    // The selection also changes when the list is emptied; with no selected row nothing is read
    // and the labels keep their text.
    const QString chosen = lstRecords->selectedLine();
    if (lstRecords->selectedRow() < 0)
        return;
    ArchiveAccess::run(this, OnFailure::Silent, [&] {
        using A = TSchedaAppuntamento;
        RecordFile file = RecordFile::open<A>();
        // The record is found by its line text through Imminence::agendaLine rather than by row,
        // since the list holds only imminent records in sorted order and its rows do not match
        // positions in the archive.
        ListSupport::loadByLine(file, chosen, &Imminence::agendaLine, [this](RecordView v, int) {
            titData->setText(v.text(A::Data));
            titOra->setText(v.text(A::Ora));
            titContatto->setText(v.text(A::Contatto));
            titCel->setText(v.text(A::Cel));
        });
        file.close();
    });
}

void TfrmAgenda::btnWhatsAppClick()
{
    // An empty list and a missing selection get separate warnings; only with both checks passed
    // are the hidden labels taken to belong to the chosen line.
    if (lstRecords->count() == 0) {
        Messages::warning(this, QStringLiteral("Invio messaggio di WhatsApp non applicabile: la lista non "
                                               "contiene nessun appuntamento."));
        return;
    }
    if (lstRecords->selectedRow() < 0) {
        Messages::warning(this,
                          QStringLiteral("Attenzione: selezionare dall'elenco il cliente a cui si desidera "
                                         "inviare il promemoria dell'appuntamento prima di fare clic "
                                         "sull'icona di WhatsApp."));
        return;
    }
    TfrmWhatsApp_Message reminder(this);
    // The fields are trimmed before they reach the reminder.
    reminder.txtData->setText(Text::trim(titData->text()));
    reminder.txtOra->setText(Text::trim(titOra->text()));
    reminder.txtContatto->setText(Text::trim(titContatto->text()));
    reminder.txtCel->setText(Text::trim(titCel->text()));
    // The reminder is modal and lives on the stack, so it is destroyed when exec returns.
    reminder.exec();
}

void TfrmAgenda::btnStampaClick()
{
    // The report prints the lines the list shows now, without reading the archive again.
    ListReport::print(this, QStringLiteral("Riepilogo appuntamenti imminenti"), lstRecords->lines());
}

void TfrmAgenda::btnExcelClick()
{
    // The imminent grid reads the archive itself when shown, so it can include records changed
    // since the list was loaded.
    TfrmExpImminenti grid(this);
    grid.exec();
}

void TfrmAgenda::btnGiornoClick()
{
    // The day grid receives the calendar's selected date and compares it as "dd/MM/yyyy" text with
    // each record's date.
    TfrmExpGiornaliere grid(this, calAppuntamenti->selectedDate());
    grid.exec();
}

void TfrmAgenda::btnMeseClick()
{
    // The month grid likewise receives the calendar's selected date.
    TfrmExpMensili grid(this, calAppuntamenti->selectedDate());
    grid.exec();
}

void TfrmAgenda::appApriArchivioClick() { Q_EMIT appointmentCardRequested(); }

void TfrmAgenda::imgGuidaClick() { TfrmGuida::showTopic(this, QStringLiteral("App Agenda Appuntamenti")); }

void TfrmAgenda::imgEsciClick() { close(); }

void TfrmAgenda::FormClose()
{
    // The sound is stopped before the base class closes the window, so it does not go on playing
    // after the agenda is gone.
    AlertSound::stop();
    TMainWindow::FormClose();
}
