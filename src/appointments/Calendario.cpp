/*
 * Builds the modal date import: a bold heading, a Monday-first calendar without week numbers, the
 * Importa and Annulla commands, and a hidden lblMemory that carries the opener's request. choose
 * sets lblMemory before exec so that Importa can check it. Only Importa stores the selected date
 * and accepts the window, and choose returns that date once the window closes, or nothing after
 * Annulla.
 */
#include "appointments/Calendario.h"

#include "ui/Clock.h"
#include "ui/Widgets.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>

TfrmCalendario::TfrmCalendario(QWidget *owner)
    : TDialog(owner, QStringLiteral("TfrmCalendario"), QStringLiteral(" Importazione data"), QSize(380, 330),
              Centre::Owner)
{
    titImporta =
        WindowLook::label(this, "titImporta", QStringLiteral("Importare una data:"), QRect(16, 10, 348, 22));
    QFont f = titImporta->font();
    f.setBold(true);
    titImporta->setFont(f);

    calAppuntamenti = new QCalendarWidget(this);
    calAppuntamenti->setObjectName(QStringLiteral("calAppuntamenti"));
    calAppuntamenti->setGeometry(16, 36, 348, 236);
    calAppuntamenti->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calAppuntamenti->setFirstDayOfWeek(Qt::Monday);
    // Built anew for every import, so it always starts on today, not on the card's date.
    calAppuntamenti->setSelectedDate(Clock::today());

    btnImportaData =
        WindowLook::command(this, "btnImportaData", QStringLiteral("Importa"), QRect(98, 284, 110, 32));
    btnAnnulla = WindowLook::command(this, "btnAnnulla", QStringLiteral("Annulla"), QRect(218, 284, 110, 32));

    // Zero-sized and hidden, it is never seen and only holds the request text that choose puts in
    // it.
    lblMemory = WindowLook::label(this, "lblMemory", QString(), QRect(0, 0, 0, 0));
    lblMemory->hide();

    connect(btnImportaData, &QAbstractButton::clicked, this, &TfrmCalendario::btnImportaDataClick);
    connect(btnAnnulla, &QAbstractButton::clicked, this, &TfrmCalendario::btnAnnullaClick);
}

std::optional<QDate> TfrmCalendario::choose(QWidget *owner, const QString &memory)
{
    TfrmCalendario window(owner);
    window.lblMemory->setText(memory);
    // Blocks until the window closes; m_imported stays empty unless Importa accepted, so Annulla
    // or closing the window gives no date.
    window.exec();
    return window.imported();
}

void TfrmCalendario::btnImportaDataClick()
{
    // Only an opener that asked for a date receives one; otherwise the window stays open.
    if (lblMemory->text() != QLatin1String("data"))
        return;
    m_imported = calAppuntamenti->selectedDate();
    accept();
}

void TfrmCalendario::btnAnnullaClick() { reject(); }
