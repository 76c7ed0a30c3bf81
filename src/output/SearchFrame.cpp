/*
 * Builds a search window from two panels that share one rectangle. The start panel has one
 * captioned, highlighted field per criterion plus search and close buttons. The results panel
 * holds the list controls of TListFrame. The caller supplies the criteria and a function that
 * places each caption and field. build writes each new edit and highlight back through the
 * criterion's pointers and records the pairs of edit and field. typedCriteria gathers the
 * non-blank ones, showResults swaps the panels, and a wait label is shown while a search runs.
 */
#include "output/SearchFrame.h"

#include "ui/ScreenConventions.h"
#include "ui/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using WindowLook::command;
using WindowLook::label;

constexpr QRect kPanel(10, 10, 880, 620);

} // namespace

void TSearchFrame::build(const QString &hint, std::span<const Criterion> criteria,
                         const std::function<Place(int)> &place)
{
    panAvvio = WindowLook::panel(this, QStringLiteral("panAvvio"));
    // Both panels take kPanel. The results panel is hidden further down, so only the start panel
    // shows at first.
    panAvvio->setGeometry(kPanel);
    auto *picture = new TPicture(panAvvio, QStringLiteral("imgIstruzioni"),
                                 QStringLiteral(":/icons/trova_istruzioni.svg"));
    picture->setGeometry(20, 14, 48, 48);
    label(panAvvio, "lblIstruzioni", hint, QRect(84, 10, 770, 56))->setWordWrap(true);

    QList<QPair<QWidget *, QWidget *>> highlights;
    QList<QWidget *> chain;
    for (int i = 0; i < int(criteria.size()); ++i) {
        const Criterion &c = criteria[std::size_t(i)];
        const Place at = place(i);
        label(panAvvio, "", QString::fromUtf8(c.caption), at.caption);
        *c.eff = new THighlight(panAvvio, QLatin1String(c.effName));
        auto *e = new QLineEdit(panAvvio);
        e->setObjectName(QLatin1String(c.name));
        e->setMaxLength(c.maxLength);
        e->setFont(WindowLook::fieldFont());
        e->setGeometry(at.field);
        *c.edit = e;
        highlights.append({e, *c.eff});
        chain.append(e);
        m_criteria.push_back({e, c.field});
    }
    // Repeating the first field at the end closes the Enter chain back on itself. With no criteria
    // the chain stays empty.
    if (!chain.isEmpty())
        chain.append(chain.first());
    ScreenConventions::installHighlights(highlights);
    ScreenConventions::installEnterChain(chain);

    lblAttendere = label(panAvvio, "lblAttendere", QStringLiteral("Ricerca schede in corso. Attendere..."),
                         QRect(24, 570, 400, 28));
    QFont wait = lblAttendere->font();
    wait.setBold(true);
    lblAttendere->setFont(wait);
    lblAttendere->hide();
    // Kept hidden with no size: this label only holds the count of typed criteria.
    lblConta = label(panAvvio, "lblConta", QStringLiteral("0"), QRect(0, 0, 0, 0));
    lblConta->hide();
    lblMemory = label(panAvvio, "lblMemory", QString(), QRect(0, 0, 0, 0));
    lblMemory->hide();
    btnCerca = command(panAvvio, "btnCerca", QStringLiteral("Cerca"), QRect(570, 568, 130, 34));
    btnAnnulla = command(panAvvio, "btnAnnulla", QStringLiteral("Chiudi"), QRect(714, 568, 130, 34));

    panContainer = WindowLook::panel(this, QStringLiteral("panContainer"));
    panContainer->setGeometry(kPanel);
    auto *listPicture =
        new TPicture(panContainer, QStringLiteral("imgElenco"), QStringLiteral(":/icons/trova_elenco.svg"));
    listPicture->setGeometry(20, 14, 48, 48);
    label(panContainer, "lblIstruzioniElenco",
          QStringLiteral("Digitare una o più parole consecutive presenti nella voce da cercare e premere "
                         "Trova; premere di nuovo Trova per passare alla voce successiva con la stessa "
                         "chiave."),
          QRect(84, 10, 770, 56))
        ->setWordWrap(true);
    // The calls below set geometry on txtTrova, btnTrova, lstRecords, btnStampa and btnChiudi, so
    // this call must come first.
    createListControls(panContainer);
    txtTrova->setGeometry(24, 78, 680, 28);
    btnTrova->setGeometry(714, 75, 130, 34);
    lstRecords->setGeometry(24, 122, 820, 380);
    label(panContainer, "lblRigo03",
          QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda"),
          QRect(24, 506, 820, 24));
    lblTrovate = label(panContainer, "lblTrovate", QStringLiteral("Il presente riepilogo contiene 0 schede"),
                       QRect(24, 536, 520, 24));
    btnStampa->setGeometry(570, 568, 130, 34);
    btnChiudi->setGeometry(714, 568, 130, 34);
    panContainer->hide();

    // pressed fires before clicked, so the wait label is shown on the press and the search only
    // starts on release.
    connect(btnCerca, &QPushButton::pressed, this, &TSearchFrame::btnCercaMouseDown);
    connect(btnCerca, &QPushButton::clicked, this, [this] { btnCercaClick(); });
    connect(btnAnnulla, &QPushButton::clicked, this, &TSearchFrame::reject);
}

std::vector<FieldCriterion> TSearchFrame::typedCriteria()
{
    std::vector<FieldCriterion> typed;
    for (const auto &[edit, field] : m_criteria) {
        // Criteria whose text is blank are dropped.
        FieldCriterion c(edit->text(), field);
        if (!c.blank())
            typed.push_back(std::move(c));
    }
    lblConta->setText(QString::number(typed.size()));
    return typed;
}

void TSearchFrame::showResults()
{
    lblTrovate->setText(QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(lstRecords->count()));
    panContainer->show();
    panAvvio->hide();
    // The find box starts empty and takes focus, ready for the first search in the list.
    txtTrova->clear();
    txtTrova->setFocus();
}

void TSearchFrame::searchFailed() { lblAttendere->hide(); }

void TSearchFrame::FormShow()
{
    TListFrame::FormShow();
    // Focus goes to the first criterion field, if there is one.
    if (!m_criteria.empty())
        m_criteria.front().first->setFocus();
}

void TSearchFrame::done(int result)
{
    // Hides the wait label whatever the result, so that it does not linger.
    lblAttendere->hide();
    TListFrame::done(result);
}

void TSearchFrame::btnCercaMouseDown()
{
    lblAttendere->show();
    // repaint draws the label at once instead of waiting for the event loop, which the search
    // started on click may keep busy.
    lblAttendere->repaint();
}
