// Start-up to the shown window, as whole processes on a display server (the one of DISPLAY, or
// an Xvfb of this run's own), each with a fresh home folder and off the network: Kladdo on an empty home, with a restored list of 48 games (of 60) and of 990 games
// (of 1000; a finished list would ask its end-of-list question at start), against
// a bare Qt program that shows a window and opens an SQLite file (bench_leerstart). Each
// program writes the monotonic clock when its window is exposed; the time counts from just
// before the process is started.
//
// Run: build/bench/bench_start. Exit code 1 when a target is missed.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <vector>

#include "messung.h"

using namespace Messung;

namespace {

constexpr int starts = 7;

qint64 jetztNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<qint64>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

enum class Art { Leerprogramm, LeeresHeim, Liste48, Liste990 };

// A fresh home folder as the tests use it, with the stored list the start is to restore.
QProcessEnvironment heimVorbereiten(const QString& heim, Art art)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* ordner : {"/.config", "/.local/share", "/.cache", "/run", "/Documents"})
        QDir().mkpath(heim + QLatin1String(ordner));
    QFile::setPermissions(heim + QStringLiteral("/run"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(QStringLiteral("HOME"), heim);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), heim + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), heim + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), heim + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), heim + QStringLiteral("/run"));
    env.remove(QStringLiteral("XDG_DOCUMENTS_DIR"));
    if (env.contains(QStringLiteral("DISPLAY")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    else
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KLADDO_NET_OFF"), QStringLiteral("1"));
    env.insert(QStringLiteral("KLADDO_STARTZEIT_MELDEN"), QStringLiteral("1"));
    if (art == Art::Liste48 || art == Art::Liste990) {
        // The fixture writes into the home folder of this process.
        const QByteArray altesHeim = qgetenv("HOME");
        qputenv("HOME", heim.toLocal8Bit());
        if (art == Art::Liste48)
            gemischteListe(4, 48, 60).schreiben();
        else
            gemischteListe(4, 990, 1000).schreiben();
        // As the program leaves its database after the first start: in write-ahead mode.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                        QStringLiteral("heim"));
            db.setDatabaseName(TestHilfe::datenbankDatei());
            if (db.open())
                QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("heim"));
        qputenv("HOME", altesHeim);
    }
    return env;
}

// Milliseconds from the start of the process to its shown window; -1 when it did not report.
double start(const QString& programm, Art art)
{
    QTemporaryDir heim;
    if (!heim.isValid())
        return -1;
    QProcess p;
    p.setProcessEnvironment(heimVorbereiten(heim.path(), art));
    p.setProcessChannelMode(QProcess::SeparateChannels);
    const qint64 vorher = jetztNs();
    p.start(programm, QStringList());
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return -1;
    bool ok = false;
    const qint64 gezeigt = p.readAllStandardOutput().trimmed().split('\n').last().toLongLong(&ok);
    return ok ? (gezeigt - vorher) / 1e6 : -1;
}

} // namespace

// A display server of this run's own, so that the programs start as on a desktop: Xvfb picks
// a free display and names it on its standard output.
bool bildschirmStarten(QProcess& xvfb)
{
    if (qEnvironmentVariableIsSet("DISPLAY"))
        return true;
    xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                        QStringLiteral("-screen"), QStringLiteral("0"),
                                        QStringLiteral("1280x1024x24"),
                                        QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!xvfb.waitForStarted(5000))
        return false;
    QByteArray nummer;
    while (!nummer.contains('\n') && xvfb.waitForReadyRead(5000))
        nummer += xvfb.readAllStandardOutput();
    if (nummer.trimmed().isEmpty())
        return false;
    qputenv("DISPLAY", ":" + nummer.trimmed());
    return true;
}

int main(int argc, char** argv)
{
    TestHilfe::frischeUmgebung();
    QCoreApplication app(argc, argv);
    // "--heim FOLDER 48|990": only prepare such a home folder, for a profile of one start.
    const int heimArg = app.arguments().indexOf(QStringLiteral("--heim"));
    if (heimArg > 0) {
        const QString n = app.arguments().value(heimArg + 2);
        heimVorbereiten(app.arguments().value(heimArg + 1),
                        n == QLatin1String("990") ? Art::Liste990
                        : n == QLatin1String("48") ? Art::Liste48 : Art::LeeresHeim);
        return 0;
    }
    QProcess xvfb;
    if (!bildschirmStarten(xvfb))
        std::printf("ohne Xvfb: Start ohne Bildschirm (offscreen)\n");
    std::printf("Bildschirm %s\n", qgetenv("DISPLAY").isEmpty() ? "offscreen" : qgetenv("DISPLAY").constData());
    const QString ordner = QCoreApplication::applicationDirPath();
    const QString kladdo = QFileInfo(ordner + QStringLiteral("/../kladdo")).absoluteFilePath();
    const QString leer = ordner + QStringLiteral("/bench_leerstart");

    std::vector<double> zeiten[4];
    const Art arten[] = {Art::Leerprogramm, Art::LeeresHeim, Art::Liste48, Art::Liste990};
    // In turn, so that a change of the machine's load meets every kind alike.
    for (int i = 0; i < starts; ++i)
        for (Art art : arten) {
            const double ms = start(art == Art::Leerprogramm ? leer : kladdo, art);
            if (ms < 0) {
                std::printf("Start %d ohne gezeigtes Fenster\n", int(art));
                return 1;
            }
            zeiten[int(art)].push_back(ms);
        }

    if (xvfb.state() != QProcess::NotRunning) {
        xvfb.terminate();
        xvfb.waitForFinished(5000);
    }
    const double ref = median(zeiten[0]);
    bool ok = true;
    ok &= zeile("Start auf leerem Heim", median(zeiten[1]), ref, "ms", 2.0);
    ok &= zeile("Start mit 48 gespeicherten Spielen", median(zeiten[2]), ref, "ms", 2.0);
    ok &= zeile("Start mit 990 gespeicherten Spielen", median(zeiten[3]), ref, "ms", 4.0);
    return ok ? 0 : 1;
}
