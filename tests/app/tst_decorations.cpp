#include "ui/Messages.h"
#include "ui/WindowBase.h"
#include "ui/WindowDecorations.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <cstring>
#include <iostream>

// The windows described without title-bar buttons, shown on a real X display under a real window
// manager: what the window manager is told, that it draws no title bar of its own (where its buttons
// would be) while the window shows its caption, and that a fixed window comes back from being
// minimised.
// Needs Xvfb, openbox and xprop (xdotool for the minimising); without them the test is skipped.
class TestDecorations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void noButtonsAsked_data();
    void noButtonsAsked();
    void noTitleBarDrawn_data();
    void noTitleBarDrawn();
    void fixedWindowIsNotLeftMinimised();

private:
    QString xprop(const QString &window, const QString &property);
    QProcess m_server, m_manager, m_windows;
    QString m_display;
    QMap<QString, QString> m_ids;      // window name -> X window id
    QMap<QString, QString> m_captions; // window name -> the caption its own title bar shows
};

namespace {

bool haveTool(const char *name) { return !QStandardPaths::findExecutable(QLatin1String(name)).isEmpty(); }

// The windows of the child process: a fixed main window, a dialog and a message box.
int showWindows(int argc, char **argv)
{
    QApplication app(argc, argv);
    TMainWindow fixed(QStringLiteral("TfrmFisso"), QStringLiteral(" Finestra fissa"),
                      TMainWindow::Kind::FixedCentred, QSize(300, 200));
    TDialog dialog(nullptr, QStringLiteral("TfrmDialogo"), QStringLiteral(" Finestra di dialogo"),
                   QSize(300, 200));
    auto box = Messages::box(nullptr, Messages::Kind::Warning, QStringLiteral("Attenzione: prova."));
    fixed.showAsMain();
    dialog.show();
    box->show();
    QTest::qWait(300);
    // Each window, its X id and what its own caption bar shows (nothing when it has none on screen).
    auto caption = [](QWidget *w) {
        auto *bar = w->findChild<QWidget *>(QStringLiteral("captionBar"));
        const bool shown = bar && bar->isVisible() && bar->y() == 0 && bar->width() == w->width();
        return shown ? w->windowTitle().trimmed().replace(QLatin1Char(' '), QLatin1Char('_')).toStdString()
                     : std::string("-");
    };
    std::cout << "fixed " << fixed.winId() << ' ' << caption(&fixed) << "\ndialog " << dialog.winId() << ' '
              << caption(&dialog) << "\nbox " << box->winId() << ' ' << caption(box.get()) << "\nready"
              << std::endl;
    QTimer::singleShot(30000, &app, &QApplication::quit);
    return app.exec();
}

} // namespace

void TestDecorations::initTestCase()
{
    if (!haveTool("Xvfb") || !haveTool("openbox") || !haveTool("xprop"))
        QSKIP("Xvfb, openbox or xprop is missing: no real window manager to ask");
    int n = 70;
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) ||
           QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
        ++n;
    m_display = QStringLiteral(":%1").arg(n);
    m_server.start(QStringLiteral("Xvfb"),
                   {m_display, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1366x768x24"),
                    QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)), 10000);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    m_manager.setProcessEnvironment(env);
    m_manager.start(QStringLiteral("openbox"), {});
    QTest::qWait(1000);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    m_windows.setProcessEnvironment(env);
    m_windows.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--show-windows")});
    QTRY_VERIFY_WITH_TIMEOUT(m_windows.canReadLine() && m_windows.peek(4096).contains("ready"), 20000);
    while (m_windows.canReadLine()) {
        const QList<QByteArray> parts = m_windows.readLine().trimmed().split(' ');
        if (parts.size() == 3) {
            m_ids.insert(QString::fromLatin1(parts.at(0)), QString::fromLatin1(parts.at(1)));
            m_captions.insert(QString::fromLatin1(parts.at(0)), QString::fromUtf8(parts.at(2)));
        }
    }
    QCOMPARE(m_ids.size(), 3);
}

void TestDecorations::cleanupTestCase()
{
    for (QProcess *p : {&m_windows, &m_manager, &m_server}) {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
}

QString TestDecorations::xprop(const QString &window, const QString &property)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xprop"), {QStringLiteral("-id"), window, property});
    p.waitForFinished(10000);
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
}

void TestDecorations::noButtonsAsked_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("fixed main window") << "fixed";
    QTest::newRow("dialog") << "dialog";
    QTest::newRow("message box") << "box";
}

// The Motif hints the window manager reads: decorations given, and among them a border only (no title
// bar of the window manager's, no menu, minimise or maximise button); among the functions no close,
// minimise or maximise.
void TestDecorations::noButtonsAsked()
{
    QFETCH(QString, window);
    const QString line = xprop(m_ids.value(window), QStringLiteral("_MOTIF_WM_HINTS"));
    const int equals = int(line.indexOf(QLatin1Char('=')));
    QVERIFY2(equals > 0, qPrintable(line));
    QList<unsigned> values;
    for (const QString &v : line.mid(equals + 1).split(QLatin1Char(','))) {
        bool ok = false;
        values << v.trimmed().toUInt(&ok, 0);
        QVERIFY2(ok, qPrintable(line));
    }
    QCOMPARE(values.size(), 5);
    const unsigned flags = values.at(0), functions = values.at(1), decorations = values.at(2);
    QVERIFY2(flags & 0x2, "decorations are given");
    QVERIFY2(flags & 0x1, "functions are given");
    QVERIFY2(decorations & 0x2, "a border");
    QCOMPARE(decorations & (0x1 | 0x8 | 0x10 | 0x20 | 0x40), 0u); // all, title, menu, minimise, maximise
    QCOMPARE(functions & (0x1 | 0x8 | 0x10 | 0x20), 0u);    // all, minimise, maximise, close
}

void TestDecorations::noTitleBarDrawn_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::newRow("fixed main window") << "fixed"
                                       << "Finestra_fissa";
    QTest::newRow("dialog") << "dialog"
                            << "Finestra_di_dialogo";
    QTest::newRow("message box") << "box"
                                 << "Attenzione";
}

// What the window manager really drew around each window: a frame as thick at the top as at the
// bottom has no title bar, so none of its buttons; the caption is on the window's own bar.
void TestDecorations::noTitleBarDrawn()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QString line;
    QTRY_VERIFY_WITH_TIMEOUT(
        (line = xprop(m_ids.value(window), QStringLiteral("_NET_FRAME_EXTENTS"))).contains(QLatin1Char('=')),
        5000);
    const QStringList extents = line.mid(line.indexOf(QLatin1Char('=')) + 1).split(QLatin1Char(','));
    QCOMPARE(extents.size(), 4); // left, right, top, bottom
    QVERIFY2(extents.at(2).trimmed().toInt() == extents.at(3).trimmed().toInt(), qPrintable(line));
    QCOMPARE(m_captions.value(window), caption);
}

void TestDecorations::fixedWindowIsNotLeftMinimised()
{
    if (!haveTool("xdotool"))
        QSKIP("xdotool is missing: nothing to minimise the window with");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    p.setProcessEnvironment(env);
    const QString id = QString::number(m_ids.value(QStringLiteral("fixed")).toULongLong());
    p.start(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), id});
    QVERIFY(p.waitForFinished(10000));
    // The window manager minimises it; the window takes itself back.
    QTRY_VERIFY_WITH_TIMEOUT(xprop(m_ids.value(QStringLiteral("fixed")), QStringLiteral("WM_STATE"))
                                 .contains(QStringLiteral("Normal")),
                             5000);
    QTest::qWait(500);
    QVERIFY(xprop(m_ids.value(QStringLiteral("fixed")), QStringLiteral("WM_STATE"))
                .contains(QStringLiteral("Normal")));
}

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--show-windows") == 0)
            return showWindows(argc, argv);
    QCoreApplication app(argc, argv);
    TestDecorations test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_decorations.moc"
