// The reference of the start-up benchmark: a bare Qt program that shows a main window of
// Kladdo's size and opens an SQLite file in the data folder. Once the window is on the screen
// it writes the time of the monotonic clock in nanoseconds to standard output and ends.
#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QWindow>

#include "startzeit.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString ordner = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
        + QStringLiteral("/Kladdo");
    QDir().mkpath(ordner);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        db.setDatabaseName(ordner + QStringLiteral("/leer.db"));
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("PRAGMA user_version"));
        }
    }
    QMainWindow w;
    w.resize(1003, 741);
    StartzeitMelder melder;
    w.winId();
    w.windowHandle()->installEventFilter(&melder);
    w.show();
    return app.exec();
}
