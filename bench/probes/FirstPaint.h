#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

// Watches every event of the application: once the window named `windowName` has received its first
// paint event, and the painting and flushing that event starts are over, prints "painted" and ends
// the process at once (what follows is no part of the start-up being timed).
class FirstPaint : public QObject {
public:
    explicit FirstPaint(const char *windowName) : m_name(QString::fromLatin1(windowName)) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->isWindow() && watched->objectName() == m_name) {
            m_seen = true;
            QMetaObject::invokeMethod(
                this,
                [] {
                    std::puts("painted");
                    std::fflush(stdout);
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QString m_name;
    bool m_seen = false;
};
