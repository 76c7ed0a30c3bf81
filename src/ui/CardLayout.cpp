/*
 * Builds the shared card screen on a canvas that fills the window. A grid holds the stacked
 * sections top left, the command column top right, and the status line and browse bar in its
 * second row. section() sets the current section, which row() and field() then fill, so a section
 * must exist before its fields. field() records each field's line so that sideButton() can place a
 * button beside it.
 */
#include "ui/CardLayout.h"

#include "ui/Widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// The outer layout has no margins, so the canvas covers the whole window.
TCardLayout::TCardLayout(QWidget *window) : m_canvas(new QWidget(window))
{
    m_canvas->setObjectName(QStringLiteral("panSchermo"));
    auto *outer = new QHBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_canvas);
    m_grid = new QGridLayout(m_canvas);
    m_grid->setContentsMargins(8, 8, 8, 8);
    m_grid->setHorizontalSpacing(8);
    m_grid->setVerticalSpacing(8);
    m_sections = new QVBoxLayout;
    m_sections->setSpacing(8);
    m_grid->addLayout(m_sections, 0, 0);
    // Only column 0 and row 0 stretch, so the sections take the extra space while the command
    // column, status line and browse bar keep their size.
    m_grid->setColumnStretch(0, 1);
    m_grid->setRowStretch(0, 1);
    m_commands = new QVBoxLayout;
    m_commands->setSpacing(1);
    // This stretch stays last in the column; command() inserts before it, so the commands gather
    // at the top in the order they are added.
    m_commands->addStretch(1);
    m_grid->addLayout(m_commands, 0, 1);
}

QFont TCardLayout::captionFont() const
{
    QFont f = m_canvas->font();
    f.setPointSize(9);
    f.setBold(true);
    return f;
}

QWidget *TCardLayout::section(const char *name, const char *pictureName, const char *icon, TPicture **picture)
{
    // The new panel becomes the current section; rows added afterwards go into its m_rows until
    // the next call.
    m_section = WindowLook::panel(m_canvas, QLatin1String(name));
    auto *p = new TPicture(m_section, QLatin1String(pictureName),
                           QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon)));
    p->setFixedSize(44, 44);
    if (picture)
        *picture = p;
    auto *h = new QHBoxLayout(m_section);
    h->setContentsMargins(10, 8, 14, 8);
    h->setSpacing(12);
    h->addWidget(p, 0, Qt::AlignTop);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(10);
    h->addLayout(m_rows, 1);
    // A stretch goes in front of every section but the first, so extra height is shared between
    // sections and none goes above the first.
    if (m_sections->count() > 0)
        m_sections->addStretch(1);
    m_sections->addWidget(m_section);
    return m_section;
}

QHBoxLayout *TCardLayout::row(QVBoxLayout *into)
{
    auto *r = new QHBoxLayout;
    r->setSpacing(12);
    (into ? into : m_rows)->addLayout(r);
    return r;
}

void TCardLayout::field(QHBoxLayout *row, QWidget *field, const QString &suffix, const QString &caption,
                        int stretch, int fixed, THighlight **highlight)
{
    // The caption, like the field, is parented to the current section, so a section must have been
    // made first.
    auto *l = new QLabel(caption, m_section);
    l->setObjectName(QStringLiteral("tit") + suffix);
    l->setTextFormat(Qt::PlainText);
    l->setFont(captionFont());
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, QColor(0x1E, 0x3A, 0x5F));
    l->setPalette(pal);
    // The caption stays on its field however tall the row becomes.
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (highlight)
        *highlight = new THighlight(m_section, QStringLiteral("eff") + suffix);
    field->setParent(m_section);
    field->setFont(WindowLook::fieldFont(12));
    field->setFixedHeight(26);
    if (fixed > 0)
        field->setFixedWidth(fixed);
    else
        field->setMinimumWidth(stretch / 3);
    auto *cell = new QVBoxLayout;
    cell->setSpacing(2);
    cell->addWidget(l);
    auto *line = new QHBoxLayout;
    line->setSpacing(7);
    // As tall as a side button, so that fields with and without one line up.
    line->addStrut(30);
    line->addWidget(field, 1);
    cell->addLayout(line);
    // A fixed-width field gets stretch 0 in its row, so only the stretching fields share the row's
    // extra width.
    row->addLayout(cell, fixed > 0 ? 0 : stretch);
    m_fieldLines.insert(field, line);
}

TPictureCommand *TCardLayout::sideButton(QWidget *field, const char *name, const char *icon)
{
    auto *button = new TPictureCommand(field->parentWidget(), QLatin1String(name), QLatin1String(icon));
    button->setFixedSize(30, 30);
    // A field not placed through field() has no line; the button is then made but left out of
    // every layout.
    if (QHBoxLayout *line = m_fieldLines.value(field))
        line->addWidget(button);
    return button;
}

TPictureCommand *TCardLayout::command(const char *name, const char *icon, const QString &caption)
{
    auto *command = new TPictureCommand(m_canvas, QLatin1String(name), QLatin1String(icon), caption);
    command->setFixedSize(166, 48);
    // Before the stretch that closes the column.
    m_commands->insertWidget(m_commands->count() - 1, command);
    return command;
}

QLabel *TCardLayout::statusLine()
{
    auto *panInfo = new QLabel(QStringLiteral("Pronto per archiviare una nuova scheda..."), m_canvas);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    panInfo->setTextFormat(Qt::PlainText);
    WindowLook::styleStatus(panInfo);
    panInfo->setFixedHeight(28);
    m_grid->addWidget(panInfo, 1, 0);
    return panInfo;
}

TCardLayout::BrowseBar TCardLayout::browseBar()
{
    auto *bar = new QHBoxLayout;
    bar->setSpacing(0);
    m_grid->addLayout(bar, 1, 1);
    const auto arrow = [this, bar](const char *name, const char *icon) {
        auto *c = new TPictureCommand(m_canvas, QLatin1String(name), QLatin1String(icon));
        c->setFixedSize(28, 28);
        bar->addWidget(c);
        return c;
    };
    BrowseBar b{};
    b.first = arrow("cmdPrimo", "clienti_primo");
    b.previous = arrow("cmdIndietro", "clienti_indietro");
    // The two stretches keep the position label centred between the back and forward arrows.
    bar->addStretch(1);
    b.position = new QLabel(m_canvas);
    b.position->setObjectName(QStringLiteral("lblPosizione"));
    b.position->setTextFormat(Qt::PlainText);
    b.position->setAlignment(Qt::AlignCenter);
    b.position->setAutoFillBackground(true);
    QPalette pal = b.position->palette();
    pal.setColor(QPalette::Window, Qt::white);
    b.position->setPalette(pal);
    b.position->setFont(WindowLook::fieldFont(11));
    b.position->setFixedSize(52, 28);
    bar->addWidget(b.position);
    bar->addStretch(1);
    b.next = arrow("cmdAvanti", "clienti_avanti");
    b.last = arrow("cmdUltimo", "clienti_ultimo");
    return b;
}
