#include "ui/WindowBase.h"

#include "ui/Widgets.h"
#include "ui/WindowDecorations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace {
void centreOn(QWidget *w, const QRect &area)
{
    QRect g = w->frameGeometry();
    g.moveCenter(area.center());
    w->move(g.topLeft());
}

// Enter on a focused command clicks it; Enter anywhere else does nothing by itself (fields that
// take part in an Enter-key chain have consumed it already).
bool handleEnter(QKeyEvent *e)
{
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return false;
    if (auto *b = qobject_cast<QAbstractButton *>(QApplication::focusWidget()); b && b->isEnabled())
        b->click();
    e->accept();
    return true;
}

QRect screenArea(QWidget *w)
{
    QScreen *s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}
} // namespace

TMainWindow::TMainWindow(const QString &className, const QString &caption, Kind kind, QSize fixedSize)
    : QWidget(nullptr), m_kind(kind)
{
    setObjectName(className);
    setWindowTitle(caption);
    if (kind == Kind::FixedCentred) {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        setFixedSize(fixedSize);
        WindowDecorations::titleOnly(this);
    } else {
        resize(1280, 800);
    }
}

void TMainWindow::showAsMain()
{
    if (m_kind == Kind::Maximised) {
        // Fill the screen first: a desktop without a window manager does not maximise.
        if (!isVisible())
            setGeometry(screenArea(this));
        showMaximized();
    } else {
        centreOn(this, screenArea(this));
        show();
    }
    // Without a window manager nothing activates a window that appears: its first field would get
    // neither the focus nor its highlight.
    raise();
    activateWindow();
}

void TMainWindow::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TMainWindow::FormClose() { Q_EMIT closed(); }

void TMainWindow::closeEvent(QCloseEvent *e)
{
    // Hiding is what closing a main window means; whoever arranges the windows decides what comes next.
    e->ignore();
    FormClose();
}

void TMainWindow::paintEvent(QPaintEvent *) { WindowLook::paintBackground(this); }

void TMainWindow::keyPressEvent(QKeyEvent *e)
{
    if (!handleEnter(e))
        QWidget::keyPressEvent(e);
}

TDialog::TDialog(QWidget *owner, const QString &className, const QString &caption, QSize size, Centre centre)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_centre(centre)
{
    setObjectName(className);
    setWindowTitle(caption);
    setFixedSize(size);
    WindowDecorations::titleOnly(this);
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void TDialog::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (e->spontaneous())
        return;
    if (m_centre == Centre::Owner && parentWidget())
        centreOn(this, parentWidget()->window()->frameGeometry());
    else
        centreOn(this, screenArea(this));
    FormShow();
}

void TDialog::paintEvent(QPaintEvent *) { WindowLook::paintBackground(this); }

void TDialog::closeEvent(QCloseEvent *e)
{
    // Reached only from the window manager (Alt+F4); done() does not pass through here.
    e->ignore();
}

void TDialog::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    if (!handleEnter(e))
        QDialog::keyPressEvent(e);
}
