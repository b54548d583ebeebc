// Two program processes on their own loopback addresses see each other join and leave.
#include <QtTest>

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

#include "client.h"
#include "hilfe_netz.h"
#include "testhilfe.h"

namespace {

// Starts two copies of the program as child processes and joins them from the test process as a
// third participant, a Client. Each Programm has a temporary home and gathers its child's standard
// error; neu() and weg() build the log text that anzahl() counts there, while nicksVon() counts
// the watcher's signals by address. The test then stops and restarts the second copy and finally
// ends both. Log text and spies are never reset, so each expected number is a running total and
// depends on the order of the steps.
constexpr int warten = 30000;

QString programm()
{
    const QString p = qEnvironmentVariable("KLADDO_PROGRAMM");
    return p.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../kladdo") : p;
}

// One running copy of the program with a home of its own.
class Programm
{
public:
    Programm(const QString& adresse, const QStringList& peers) : adresse(adresse), peers(peers)
    {
        for (const char* d : {"/.config", "/.local/share", "/.cache", "/run", "/Documents"})
            QDir().mkpath(heim.path() + QLatin1String(d));
        // Qt expects a runtime directory that only its owner can enter (mode 0700).
        QFile::setPermissions(heim.path() + QStringLiteral("/run"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Runs before the members are destroyed, so the process is stopped before heim deletes its
    // directory.
    ~Programm() { beenden(); }

    // May be called again after beenden(): a new QProcess replaces the old one, while home
    // directory and gathered log text stay.
    void starten()
    {
        prozess = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString h = heim.path();
        env.insert(QStringLiteral("HOME"), h);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), h + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), h + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), h + QStringLiteral("/.cache"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), h + QStringLiteral("/run"));
        env.remove(QStringLiteral("XDG_DOCUMENTS_DIR"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Lets debug messages without a category reach standard error, the text that anzahl()
        // searches.
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("default.debug=true"));
        env.remove(QStringLiteral("KLADDO_NET_OFF"));
        env.insert(QStringLiteral("KLADDO_NET_ADDR"), adresse);
        env.insert(QStringLiteral("KLADDO_NET_PEERS"), peers.join(QLatin1Char(',')));
        env.insert(QStringLiteral("KLADDO_NET_PORT"), QString::number(NetzHilfe::port()));
        prozess->setProcessEnvironment(env);
        prozess->setProcessChannelMode(QProcess::SeparateChannels);
        // The text grows only while Qt handles the process's events, which the QTRY_ macros do as
        // they wait.
        QObject::connect(prozess.get(), &QProcess::readyReadStandardError,
                         [this] { fehlerAusgabe += QString::fromLocal8Bit(prozess->readAllStandardError()); });
        // Output is read and dropped so that it does not pile up in QProcess's buffer.
        QObject::connect(prozess.get(), &QProcess::readyReadStandardOutput,
                         [this] { prozess->readAllStandardOutput(); });
        prozess->start(programm(), QStringList());
    }

    // Ends the process the hard way: nothing of its own closing runs, the system closes its sockets.
    void beenden()
    {
        // Covers an object that was never started and a process that has already ended, so the
        // destructor can call this after the test did.
        if (!prozess || prozess->state() == QProcess::NotRunning)
            return;
        prozess->terminate();
        if (!prozess->waitForFinished(5000)) {
            prozess->kill();
            prozess->waitForFinished(5000);
        }
    }

    int anzahl(const QString& zeile) const { return fehlerAusgabe.count(zeile); }

    const QString adresse;
    const QStringList peers;
    QTemporaryDir heim;
    std::unique_ptr<QProcess> prozess;
    QString fehlerAusgabe;
};

QString neu(const QString& adresse)
{
    return QStringLiteral("Neuer Participant \"Kladdo\" \"%1\"").arg(adresse);
}

QString weg(const QString& adresse)
{
    return QStringLiteral("Participant abgemeldet \"%1\"").arg(adresse);
}

int nicksVon(const QSignalSpy& spy, const QString& adresse)
{
    int n = 0;
    for (const QList<QVariant>& args : spy)
        if (args.at(0).toString().startsWith(QStringLiteral("Kladdo@%1:").arg(adresse)))
            ++n;
    return n;
}

} // namespace

class TestNetzProzesse : public QObject
{
    Q_OBJECT

private slots:
    void zweiProgrammeKommenUndGehen();
};

void TestNetzProzesse::zweiProgrammeKommenUndGehen()
{
    // The caller's environment must name exactly two addresses; an unset variable splits into one
    // empty string and fails the size check.
    const QStringList programme = qEnvironmentVariable("KLADDO_NET_PEERS").split(QLatin1Char(','));
    QCOMPARE(programme.size(), 2);
    QVERIFY2(QFile::exists(programm()), qPrintable(programm()));
    const QString a = programme.at(0), b = programme.at(1), selbst = NetzHilfe::text(0);
    for (const QString& adr : {a, b, selbst})
        QVERIFY2(adr.startsWith(QStringLiteral("127.")), qPrintable(adr));

    Programm erstes(a, {b, selbst});
    Programm zweites(b, {a, selbst});
    erstes.starten();
    zweites.starten();
    QVERIFY(erstes.prozess->waitForStarted(10000));
    QVERIFY(zweites.prozess->waitForStarted(10000));

    // This test watches as a third participant. The programs ping every 2 s; the watcher
    // waits far longer before it counts one as gone, so that a slow machine shows no leave
    // that did not happen (a program that ends closes its connections at once).
    NetzEinstellung e = NetzHilfe::einstellung(0, {}, 20000);
    e.ziele = {QHostAddress(a), QHostAddress(b)};
    Client beobachter(QStringLiteral("Kladdo"), e);
    // Attached before the event loop runs again, so joins reported from there are counted.
    QSignalSpy gekommen(&beobachter, &Client::newParticipant), gegangen(&beobachter, &Client::participantLeft);

    QTRY_COMPARE_WITH_TIMEOUT(gekommen.count(), 2, warten);
    QCOMPARE(nicksVon(gekommen, a), 1);
    QCOMPARE(nicksVon(gekommen, b), 1);
    QTRY_COMPARE_WITH_TIMEOUT(erstes.anzahl(neu(b)), 1, warten);
    QTRY_COMPARE_WITH_TIMEOUT(zweites.anzahl(neu(a)), 1, warten);
    QTRY_COMPARE_WITH_TIMEOUT(erstes.anzahl(neu(selbst)), 1, warten);

    // The second program ends: the first one and the watcher see it leave, once.
    zweites.beenden();
    QTRY_COMPARE_WITH_TIMEOUT(erstes.anzahl(weg(b)), 1, warten);
    QTRY_COMPARE_WITH_TIMEOUT(gegangen.count(), 1, warten);
    QCOMPARE(nicksVon(gegangen, b), 1);

    // It starts again and is found again.
    zweites.starten();
    QVERIFY(zweites.prozess->waitForStarted(10000));
    // Two, because the log still holds the line from the first start.
    QTRY_COMPARE_WITH_TIMEOUT(erstes.anzahl(neu(b)), 2, warten);
    QTRY_COMPARE_WITH_TIMEOUT(nicksVon(gekommen, b), 2, warten);

    erstes.beenden();
    QTRY_COMPARE_WITH_TIMEOUT(nicksVon(gegangen, a), 1, warten);
    zweites.beenden();
    // The second departure of this address; the first was counted before the restart.
    QTRY_COMPARE_WITH_TIMEOUT(nicksVon(gegangen, b), 2, warten);
    QCOMPARE(erstes.anzahl(weg(a)), 0);
}

KLADDO_TEST_MAIN(TestNetzProzesse)
#include "tst_netzprozesse.moc"
