// The floor for the program's start-up: a dialog of the login window's size
// and nothing else, in a process that loads what the program loads (Qt
// Widgets, Qt Sql with an SQLite file opened, Qt SerialPort and, unless
// built without it, Qwt). Each library is used once, trivially, so the
// linker keeps it and the loader really maps it.
//
// Usage: bare_dialog --data-dir DIR. With MULTIPROBE_QUIT_WHEN_SHOWN=1 it exits
// once the dialog has been painted, as the program does.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QScreen>
#include <QSerialPort>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#ifdef BARE_WITH_QWT
#include <qwt_text.h>
#endif

#include <cstdio>
#include <cstdlib>

namespace {
// The program's hook, alike: out at once after the first paint, no teardown.
struct QuitWhenPainted : QObject {
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, [] { std::fflush(nullptr); std::_Exit(0); });
        return false;
    }
};
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int at = args.indexOf(QStringLiteral("--data-dir"));
    const QString dir = at > 0 ? args.value(at + 1) : QDir::tempPath();

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(QDir(dir).absoluteFilePath(QStringLiteral("bare.dat")));
    if (!db.open()) {
        std::fprintf(stderr, "bare_dialog: cannot open the SQLite file in %s\n", qPrintable(dir));
        return 1;
    }
    QSqlQuery query(db);
    query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS t (v TEXT)"));
    query.exec(QStringLiteral("SELECT v FROM t"));

    QSerialPort port;
    port.setPortName(QStringLiteral("ttyS0"));
#ifdef BARE_WITH_QWT
    const QwtText text(QStringLiteral("bare"));
    if (text.isEmpty())
        return 1;
#endif

    // The login window's design size, scaled to the desktop as every window is.
    const QSize desktop = QGuiApplication::primaryScreen()->geometry().size();
    QDialog dialog;
    dialog.resize(int(1349 * desktop.width() / 1920.0), int(796 * desktop.height() / 1080.0));
    QuitWhenPainted quitWhenPainted;
    if (qEnvironmentVariableIntValue("MULTIPROBE_QUIT_WHEN_SHOWN") == 1)
        dialog.installEventFilter(&quitWhenPainted);
    dialog.show();
    return app.exec();
}
