#pragma once

#include "ui/WindowBase.h"

#include <QDate>

#include <optional>

class QCalendarWidget;
class QLabel;
class QPushButton;

// The date import: a month calendar on today's date; "Importa" hands the chosen date back to the
// opener when the window was opened for a date (lblMemory "data").
class TfrmCalendario : public TDialog {
    Q_OBJECT
public:
    explicit TfrmCalendario(QWidget *owner);

    // Opens a new date import modally over `owner` with lblMemory set to `memory` and destroys it
    // afterwards: the date imported, if any.
    static std::optional<QDate> choose(QWidget *owner, const QString &memory = QStringLiteral("data"));
    const std::optional<QDate> &imported() const { return m_imported; }

    QLabel *titImporta;
    QCalendarWidget *calAppuntamenti;
    QPushButton *btnImportaData, *btnAnnulla;
    QLabel *lblMemory;

private:
    void btnImportaDataClick();
    void btnAnnullaClick();

    std::optional<QDate> m_imported;
};
