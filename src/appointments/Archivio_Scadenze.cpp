#include "appointments/Archivio_Scadenze.h"

#include "app/Formats.h"

#include <QLineEdit>

TfrmArchivio_Scadenze::TfrmArchivio_Scadenze()
    : TMainWindow(QStringLiteral("TfrmArchivio_Scadenze"),
                  QStringLiteral(" Tressaro 3.0 - Schedario Appuntamenti"), Kind::Maximised)
{
    Formats::install();
    auto edit = [this](QLineEdit *&e, const char *name, int maxLength) {
        e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(maxLength);
    };
    edit(txtContatto, "txtContatto", 50);
    edit(txtTel, "txtTel", 30);
    edit(txtCel, "txtCel", 30);
    edit(txtEmail, "txtEmail", 50);
    edit(txtLuogo, "txtLuogo", 250);
}
