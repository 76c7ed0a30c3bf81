#include "customers/AllegaCartella.h"

#include "storage/ProgramFolder.h"
#include "storage/SchedaCliente.h"
#include "storage/Text.h"
#include "storage/WholeFile.h"
#include "storage/Win1252.h"
#include "ui/FileChooser.h"
#include "ui/Messages.h"
#include "ui/OpenURL.h"
#include "ui/Widgets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using WindowLook::command;

QLineEdit *field(QWidget *parent, const QString &name, QRect geometry)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setFont(WindowLook::fieldFont(10));
    e->setGeometry(geometry);
    return e;
}

// Copies source over destination through a temporary file that replaces the destination only when
// the whole copy is on disk: a failed copy leaves any file of that name as it was. Only a regular
// file is copied: a device or a pipe (also behind a link) may never end or may wait for ever.
bool copyReplacing(const QString &source, const QString &destination)
{
    if (!QFileInfo(source).isFile())
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    return WholeFile::write(destination, [&in](QIODevice &out) {
        while (!in.atEnd()) {
            const QByteArray block = in.read(1 << 20);
            if (in.error() != QFileDevice::NoError || out.write(block) != block.size())
                return false;
        }
        return in.error() == QFileDevice::NoError;
    });
}

// A name read from an archive is opened only inside the attachments folder: a name that could lead
// elsewhere (a path, a drive, the folder itself or its parent) is no attachment name.
bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
            return false;
    return true;
}

// The name an attached file is copied under: one the customer record keeps exactly, so that the
// saved card still names the file. Blanks at both ends go (the card trims them), a character the
// record's code page cannot hold becomes "_" (it would come back as "?"), and a name longer than the
// record field is shortened before its extension.
QString storableName(const QString &chosenName)
{
    QString name;
    for (const char32_t cp : Text::trim(chosenName).toUcs4()) {
        const QString ch = QString::fromUcs4(&cp, 1);
        const bool kept = cp == U'?' || Win1252::encode(ch) != QByteArrayLiteral("?");
        name += kept ? ch : QStringLiteral("_");
    }
    const int max = TSchedaCliente::File01.maxChars;
    if (name.size() > max) {
        const QString suffix = QFileInfo(name).completeSuffix();
        const QString ext =
            suffix.isEmpty() || suffix.size() >= max / 2 ? QString() : QLatin1Char('.') + suffix;
        name = Text::trim(name.left(max - ext.size())) + ext;
    }
    return name.isEmpty() ? QStringLiteral("_") : name;
}

} // namespace

TfrmAllegaCartella::TfrmAllegaCartella(QWidget *owner)
    : TDialog(owner, QStringLiteral("TfrmAllegaCartella"), QStringLiteral(" Allega file"), QSize(720, 490))
{
    QWidget *panel = WindowLook::panel(this, QStringLiteral("panAllegati"));
    panel->setGeometry(10, 10, 700, 470);

    auto *picture =
        new TPicture(panel, QStringLiteral("imgAllegati"), QStringLiteral(":/icons/allega_graffetta.svg"));
    picture->setGeometry(20, 12, 36, 36);

    QLineEdit **files[] = {&txtFile01, &txtFile02, &txtFile03};
    QLineEdit **descs[] = {&txtDesc01, &txtDesc02, &txtDesc03};
    QPushButton **sfoglia[] = {&btnSfoglia01, &btnSfoglia02, &btnSfoglia03};
    QPushButton **apri[] = {&btnApri01, &btnApri02, &btnApri03};
    TPictureCommand **cancella[] = {&imgCancella01, &imgCancella02, &imgCancella03};
    for (int i = 0; i < 3; ++i) {
        const QString n = QStringLiteral("0%1").arg(i + 1);
        const int y = 56 + i * 118;
        auto *caption = new QLabel(QStringLiteral("Nome %1° file allegato:").arg(i + 1), panel);
        caption->setGeometry(20, y, 400, 20);
        *files[i] = field(panel, QStringLiteral("txtFile") + n, QRect(20, y + 22, 416, 28));
        (*files[i])->setReadOnly(true);
        *cancella[i] =
            new TPictureCommand(panel, QStringLiteral("imgCancella") + n, QStringLiteral("allega_cancella"));
        (*cancella[i])->setGeometry(442, y + 20, 32, 32);
        *sfoglia[i] = command(panel, qPrintable(QStringLiteral("btnSfoglia") + n),
                              QStringLiteral("Sfoglia..."), QRect(482, y + 19, 100, 32));
        *apri[i] = command(panel, qPrintable(QStringLiteral("btnApri") + n), QStringLiteral("Apri"),
                           QRect(590, y + 19, 90, 32));
        (*apri[i])->setEnabled(false);
        auto *descCaption = new QLabel(QStringLiteral("Descrizione %1° file allegato:").arg(i + 1), panel);
        descCaption->setGeometry(20, y + 56, 400, 20);
        *descs[i] = field(panel, QStringLiteral("txtDesc") + n, QRect(20, y + 78, 660, 28));
        (*descs[i])->setMaxLength(32767);
    }

    btnApplica = command(panel, "btnApplica", QStringLiteral("Applica e chiudi"), QRect(410, 420, 150, 34));
    btnAnnulla = command(panel, "btnAnnulla", QStringLiteral("Annulla"), QRect(570, 420, 110, 34));
    lblMemory = new QLabel(panel);
    lblMemory->setObjectName(QStringLiteral("lblMemory"));
    lblMemory->hide();

    connect(btnSfoglia01, &QPushButton::clicked, this, &TfrmAllegaCartella::btnSfoglia01Click);
    connect(btnSfoglia02, &QPushButton::clicked, this, &TfrmAllegaCartella::btnSfoglia02Click);
    connect(btnSfoglia03, &QPushButton::clicked, this, &TfrmAllegaCartella::btnSfoglia03Click);
    connect(btnApri01, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApri01Click);
    connect(btnApri02, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApri02Click);
    connect(btnApri03, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApri03Click);
    connect(imgCancella01, &QAbstractButton::clicked, this, &TfrmAllegaCartella::imgCancella01Click);
    connect(imgCancella02, &QAbstractButton::clicked, this, &TfrmAllegaCartella::imgCancella02Click);
    connect(imgCancella03, &QAbstractButton::clicked, this, &TfrmAllegaCartella::imgCancella03Click);
    connect(txtFile01, &QLineEdit::textChanged, this, &TfrmAllegaCartella::txtFile01Change);
    connect(txtFile02, &QLineEdit::textChanged, this, &TfrmAllegaCartella::txtFile02Change);
    connect(txtFile03, &QLineEdit::textChanged, this, &TfrmAllegaCartella::txtFile03Change);
    connect(btnApplica, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApplicaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmAllegaCartella::btnAnnullaClick);
}

std::array<TfrmAllegaCartella::Slot, 3> TfrmAllegaCartella::allSlots() const
{
    return {Slot{txtFile01, txtDesc01, btnApri01}, Slot{txtFile02, txtDesc02, btnApri02},
            Slot{txtFile03, txtDesc03, btnApri03}};
}

QString TfrmAllegaCartella::attachmentsFolder()
{
    return ProgramFolder::file(ProgramFolder::attachmentsFolderName());
}

std::optional<Attachments> TfrmAllegaCartella::edit(QWidget *owner, const Attachments &current)
{
    TfrmAllegaCartella dlg(owner);
    dlg.fill(QStringLiteral("clienti"), current);
    dlg.exec();
    return dlg.applied();
}

void TfrmAllegaCartella::fill(const QString &mode, const Attachments &current)
{
    lblMemory->setText(mode);
    const auto all = allSlots();
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i].file->setText(Text::trim(current.files[i]));
        all[i].desc->setText(Text::trim(current.descriptions[i]));
    }
}

void TfrmAllegaCartella::fileChanged(int slot)
{
    const Slot s = allSlots()[std::size_t(slot)];
    s.apri->setEnabled(!Text::trim(s.file->text()).isEmpty());
}

void TfrmAllegaCartella::sfoglia(int slot)
{
    const Slot s = allSlots()[std::size_t(slot)];
    const std::optional<QString> chosen = FileChooser::openFile(
        this, QStringLiteral("Selezionare il file da allegare:"), QStringLiteral("Tutti i file (*.*)"));
    if (!chosen)
        return;
    const QString name = storableName(QFileInfo(*chosen).fileName());
    const QString folder = attachmentsFolder();
    // On a failure the slot keeps what it named before: it must never name a file that is not there.
    if (!QDir().mkpath(folder)) {
        Messages::error(
            this, QStringLiteral("Attenzione: non è stato possibile creare la cartella dei documenti "
                                 "allegati; il file non è stato allegato.\r\n\r\nAccertarsi di possedere i "
                                 "privilegi di scrittura nella cartella di installazione del programma."));
        return;
    }
    const QString destination = QDir(folder).filePath(name);
    if (QFileInfo::exists(destination) &&
        !Messages::question(
            this, QStringLiteral("Attenzione: nella cartella dei documenti allegati è presente un file "
                                 "con lo stesso nome.\r\n\r\nSi vuole sovrascrivere il file esistente?"))) {
        s.file->setText(name);
        return;
    }
    if (!copyReplacing(*chosen, destination)) {
        Messages::error(
            this, QStringLiteral("Attenzione: non è stato possibile copiare il file nella cartella dei "
                                 "documenti allegati; il file non è stato allegato.\r\n\r\nAccertarsi che "
                                 "il file sia leggibile e di possedere i privilegi di scrittura nella "
                                 "cartella di installazione del programma."));
        return;
    }
    s.file->setText(name);
}

void TfrmAllegaCartella::apri(int slot)
{
    const QString name = Text::trim(allSlots()[std::size_t(slot)].file->text());
    if (!isPlainFileName(name)) {
        Messages::warning(
            this, QStringLiteral("Attenzione: il nome del file allegato non è valido, il file non può "
                                 "essere aperto."));
        return;
    }
    TMisc::Open(QLatin1Char('"') + QDir(attachmentsFolder()).filePath(name) + QLatin1Char('"'));
}

// Only the slot's name goes; the file stays in the folder and the description stays.
void TfrmAllegaCartella::cancella(int slot) { allSlots()[std::size_t(slot)].file->clear(); }

void TfrmAllegaCartella::btnApplicaClick()
{
    // Only the customer card takes attachments; in any other mode the command does nothing.
    if (Text::trim(lblMemory->text()) != QLatin1String("clienti"))
        return;
    Attachments a;
    const auto all = allSlots();
    for (std::size_t i = 0; i < all.size(); ++i) {
        a.files[i] = Text::trim(all[i].file->text());
        a.descriptions[i] = Text::trim(all[i].desc->text());
    }
    m_applied = a;
    accept();
}

void TfrmAllegaCartella::btnAnnullaClick() { reject(); }
