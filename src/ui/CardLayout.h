#pragma once

#include <QHash>
#include <QString>

class QBoxLayout;
class QFont;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;
class THighlight;
class TPicture;
class TPictureCommand;

// The layout the cards share: sections of fields on the left, growing with the window in the
// proportions of their fields, the status line under them; the command column and the browse bar on
// the right. Sections keep their height and a taller window spaces them evenly.
class TCardLayout {
public:
    // Lays the card out on `window`, filling it with the canvas "panSchermo".
    explicit TCardLayout(QWidget *window);

    QWidget *canvas() const { return m_canvas; }

    // A white section with its picture; rows added next go into it.
    QWidget *section(const char *name, const char *pictureName, const char *icon, TPicture **picture);
    // A new row of fields in the current section, or in `into` (a column inside the section).
    QHBoxLayout *row(QVBoxLayout *into = nullptr);
    // A field with its caption "tit" + suffix above it and, when asked, its highlight rectangle
    // "eff" + suffix behind it. `stretch` is the field's share of its row; a `fixed` width keeps a
    // short code short.
    void field(QHBoxLayout *row, QWidget *field, const QString &suffix, const QString &caption, int stretch,
               int fixed = 0, THighlight **highlight = nullptr);
    // A picture command right after its field.
    TPictureCommand *sideButton(QWidget *field, const char *name, const char *icon);
    // The font of the captions, for other controls of the sections.
    QFont captionFont() const;

    // The next command of the column, top to bottom.
    TPictureCommand *command(const char *name, const char *icon, const QString &caption);
    // The status line panInfo under the sections, with its starting text.
    QLabel *statusLine();
    // The browse bar: first, previous, the position lblPosizione, next and last.
    struct BrowseBar {
        TPictureCommand *first, *previous, *next, *last;
        QLabel *position;
    };
    BrowseBar browseBar();

private:
    QWidget *m_canvas;
    QGridLayout *m_grid;
    QVBoxLayout *m_sections;
    QVBoxLayout *m_commands;
    QWidget *m_section = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QHash<QWidget *, QHBoxLayout *> m_fieldLines;
};
