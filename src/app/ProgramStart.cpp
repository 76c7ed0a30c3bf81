#include "app/ProgramStart.h"

#include "app/Translations.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace {

// Runs a task once, right after the first window of the run has been painted.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QApplication &app, std::function<void()> task) : QObject(&app), m_task(std::move(task))
    {
        app.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->isWindow()) {
            qApp->removeEventFilter(this);
            // Queued: the painting this event starts, of the window and its controls, comes first.
            QTimer::singleShot(0, this, [this] {
                m_task();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> m_task;
};

} // namespace

namespace ProgramStart {

void beforeApplication()
{
    // Draw in software: the program must run the same on any graphics card or none.
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
}

void setUp(QApplication &app)
{
    app.setApplicationName(QStringLiteral("Tressaro"));
    app.setApplicationVersion(QStringLiteral("3.0"));
    app.setQuitOnLastWindowClosed(false);
    // The Italian texts of Qt's own dialogs are read once the first window is on screen: no dialog can
    // open before the user has seen it.
    new AfterFirstPaint(app, [&app] { Translations::install(app); });
}

} // namespace ProgramStart
