#pragma once

class QWidget;

// Windows described without title-bar buttons: a title and a border only, under any window manager
// that reads the decoration hints, and a fixed window that is never minimised or maximised, whatever
// the window manager lets the user click.
namespace WindowDecorations {

// Applies to `window` from its next showing on: the hints go to the window manager before the
// window appears; a minimised or maximised state is taken back at once.
void titleOnly(QWidget *window);

// What the window manager is told for a title-only window, in the layout of the Motif hints
// (flags, functions, decorations, input mode, status): functions and decorations given, the
// window movable, with a title and a border and nothing else.
struct Hints {
    unsigned flags, functions, decorations, inputMode, status;
};
Hints titleOnlyHints();

} // namespace WindowDecorations
