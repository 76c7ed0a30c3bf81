#pragma once

class QWidget;

// Windows described without title-bar buttons: a title and a border only, and a fixed window that is
// never minimised or maximised, whatever the window manager lets the user do. On an X display the
// window manager draws the border only and the window shows its own caption bar (objectName
// "captionBar") above its contents: window managers draw their buttons on any title bar of theirs.
namespace WindowDecorations {

// Applies to `window` from its next showing on: the hints go to the window manager before the
// window appears; a minimised or maximised state is taken back at once.
void titleOnly(QWidget *window);

// What the window manager is told for a title-only window, in the layout of the Motif hints
// (flags, functions, decorations, input mode, status): functions and decorations given, the
// window movable, with a border and nothing else.
struct Hints {
    unsigned flags, functions, decorations, inputMode, status;
};
Hints titleOnlyHints();

// The height of the caption bar a title-only window shows on an X display.
int captionHeight(const QWidget *window);

} // namespace WindowDecorations
