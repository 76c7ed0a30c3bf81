#pragma once

#include "storage/RecordFile.h"
#include "storage/Text.h"

#include <QListView>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TListModel;

// What every list window shares: fixed-width lines, the list box that shows them, the sorted order,
// "Trova" with its wrap-around and memory, and finding the record behind a double-clicked line.
// A record picked from a list, with its 1-based position in its archive.
template <class T> struct Chosen {
    T record;
    int position = 0;
};

namespace ListSupport {

// A column of a fixed-width line: the text trimmed, padded on the right with blanks and cut to
// exactly `width` characters.
QString pad(const QString &text, int width);

// Sorts lines in ascending order of their text, comparing the letters A to Z without regard to case
// and every other character by its code. Lines that compare equal keep their order.
void sortCaseInsensitive(QStringList &lines);

// The record behind a list line: every record of the file gets its line rebuilt by lineOf(view) and
// compared with the chosen line, both trimmed (exact, case-sensitive). onMatch(view, position) runs
// for every equal record in file order, so with several equal lines the last record in the file is
// the one left behind. Throws StorageError as the file does.
template <class LineOf, class OnMatch>
void loadByLine(RecordFile &file, const QString &chosenLine, LineOf &&lineOf, OnMatch &&onMatch)
{
    const QString wanted = Text::trim(chosenLine);
    file.readInOrder([&](RecordView v, int position) {
        if (Text::trim(lineOf(v)) == wanted)
            onMatch(v, position);
    });
}

// The record behind a chosen list line, as loadByLine finds it: the last equal record in the file.
// When the reading fails part-way, the match found before the failure is kept and the failure is
// passed on; `found` then holds it.
template <class T, class LineOf>
void recordOfLine(const QString &chosenLine, LineOf &&lineOf, std::optional<Chosen<T>> &found)
{
    RecordFile file = RecordFile::open<T>();
    loadByLine(file, chosenLine, lineOf, [&found](RecordView v, int position) {
        found = Chosen<T>{T(v), position};
    });
    file.close();
}

} // namespace ListSupport

// The list box of the list windows: one text line per item in "Courier New" 12 black, every item at
// least 1600 pixels wide and as wide as the longest line, so that long lines scroll sideways and are
// never cut; both scroll bars always shown. The lines live in a string model, so tens of thousands of
// them cost no widget each.
class TListBox : public QListView {
    Q_OBJECT
public:
    static constexpr int ItemWidth = 1600;

    TListBox(QWidget *parent, const QString &name, int pointSize = 12);

    void setLines(const QStringList &lines);
    // `count` lines, each made by lineAt(row) when it is shown or read, never kept: a list of
    // 200,000 lines then holds no text. `widestRow` is a row whose line is the longest.
    void setLines(int count, std::function<QString(int row)> lineAt, int widestRow);
    QStringList lines() const;
    int count() const;
    QString line(int row) const;
    void clear();

    // The selected line, -1 when none is selected (a current item that is not selected does not
    // count: no line is selected until the user or a find selects one).
    int selectedRow() const;
    QString selectedLine() const;
    void selectRow(int row);
    // The width of every item: ItemWidth, or the width of the longest line where that is wider.
    int itemWidth() const { return m_itemWidth; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void measureLines();

    TListModel *m_model;
    int m_itemWidth = ItemWidth;
    int m_widestRow = 0;
};

// "Trova" of the list windows. The key is the find text lower-cased (A to Z only) and not trimmed.
// A new key searches from the first line, which is tested first; the same key again searches from
// the line after the selected one, wrapping from the last line to the first, and tests the selected
// line last. A hit is selected; the key is remembered in every case. An empty key finds nothing.
class TListFinder {
public:
    // Empties the memory of the last key (each time the window is shown).
    void clear() { m_last.clear(); }
    const QString &lastKey() const { return m_last; }

    // With an empty list shows the plain message "Ricerca non applicabile: la lista non contiene
    // nessuna voce." and changes nothing. With no line selected, selects the first before searching.
    // Returns the row found, or -1.
    int find(TListBox *list, const QString &findText);

private:
    QString m_last;
};
