#pragma once

#include <QDialog>
#include <QWidget>

// A main window: lives for the whole run, is shown and hidden by the window set, never rebuilt.
// Its showing step is FormShow(); closing it by its title-bar box or its exit command runs
// FormClose(), which announces closed(): whoever arranges the main windows decides what follows.
class TMainWindow : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Maximised, FixedCentred };
    TMainWindow(const QString &className, const QString &caption, Kind kind, QSize fixedSize = QSize());
    Kind kind() const { return m_kind; }
    // Shows the window as its kind wants (maximised, or centred on the screen).
    void showAsMain();

protected:
    virtual void FormShow() {}
    // Default: announces closed(). A window that stops something of its own first does so, then
    // calls this.
    virtual void FormClose();
    void showEvent(QShowEvent *) override;
    void closeEvent(QCloseEvent *) override;
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *) override;

Q_SIGNALS:
    // The user closed the window; it is still on screen until the window set moves on.
    void closed();

private:
    Kind m_kind;
};

// A modal dialog: created by its opener each time it opens, fixed size, no title-bar buttons (its
// own buttons close it), centred on the screen or on its owner.
class TDialog : public QDialog {
    Q_OBJECT
public:
    enum class Centre { Screen, Owner };
    TDialog(QWidget *owner, const QString &className, const QString &caption, QSize size,
            Centre centre = Centre::Screen);

protected:
    virtual void FormShow() {}
    void showEvent(QShowEvent *) override;
    void paintEvent(QPaintEvent *) override;
    // No title-bar close and no Escape: only the dialog's own buttons close it.
    void closeEvent(QCloseEvent *) override;
    void keyPressEvent(QKeyEvent *) override;

private:
    Centre m_centre;
};
