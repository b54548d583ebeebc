/*
 * Runs the program's window in a second process, so that a test can couple two real windows over
 * the network. Kind belongs to the test: starten() launches the test binary again with an
 * environment that makes it a child, and befehl() sends it one line and waits for the answer. In
 * the child, kindLaufen() owns the window, reads commands from standard input and answers each
 * with a "@@ " line of JSON. starten() has to come first, and the child's first answer, "bereit",
 * comes without a command.
 */
#include "hilfe_paarung.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSocketNotifier>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QDockWidget>
#include <QMenu>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <sys/types.h>
#include <unistd.h>

#include "client.h"
#include "hilfe_blatt.h"
#include "hilfe_netz.h"
#include "mainwindow.h"
#include "testhilfe.h"
#include "ui_mainwindow.h"

namespace PaarungHilfe {

bool istKind()
{
    return qEnvironmentVariableIsSet("KLADDO_KIND");
}

namespace {

// The order in which the command "spiel" takes its values. "spiel 12 1 0 0 0 0 0 0 0 24 0 24" sets
// Spiel to 12, Mit to 1, Gewonnen and Spieler1 to 24; the columns after Spieler1 stay as in the
// empty record.
const char* const spalten[17] = {"Spiel", "Mit", "Ohne", "Hand", "Schneider", "AngSchneider", "Schwarz",
                                 "AngSchwarz", "Offen", "Gewonnen", "Verloren", "Spieler1", "Spieler2",
                                 "Spieler3", "Spieler4", "Eingepasst", "Reizung"};

QJsonObject zustandVon(MainWindow* w, const QStringList& meldungen)
{
    QJsonObject o;
    o[QStringLiteral("zweitListeTischNr")] = w->zweitListeTischNr;
    o[QStringLiteral("kopieVonTischNr")] = w->kopieVonTischNr;
    o[QStringLiteral("gekoppelt")] = w->listenGekoppelt;
    o[QStringLiteral("erstlisteIp")] = w->erstlisteIp;
    o[QStringLiteral("zweitlisteIp")] = w->zweitlisteIp;
    o[QStringLiteral("titel")] = w->lblListe->text();
    o[QStringLiteral("tischNr")] = w->ui->spbTischNr->value();
    o[QStringLiteral("teilnehmer")] = w->ipTischNr.size();
    o[QStringLiteral("eintrag")] = QJsonArray::fromStringList(w->erstlisteEintrag);
    QJsonArray spiele;
    QSqlQuery q(w->db);
    if (q.exec(QStringLiteral("SELECT * FROM SpielListe ORDER BY Zeile")))
        while (q.next()) {
            QStringList zeile;
            for (int i = 0; i < q.record().count(); ++i)
                zeile << q.value(i).toString();
            spiele.append(zeile.join(QLatin1Char(',')));
        }
    o[QStringLiteral("spiele")] = spiele;
    QJsonArray spieler;
    for (int r = 0; r < 4; ++r)
        if (!w->spielerName(r).isEmpty())
            spieler.append(w->spielerName(r));
    o[QStringLiteral("spieler")] = spieler;
    o[QStringLiteral("meldungen")] = QJsonArray::fromStringList(meldungen);
    o[QStringLiteral("status")] = w->leNetzStatus->text();
    o[QStringLiteral("menuZweitliste")] = w->menuZweitliste->isEnabled();
    o[QStringLiteral("turneroVerbunden")] = w->turneroVerbunden;
    o[QStringLiteral("listenName")] = w->ui->leListenName->text();
    o[QStringLiteral("tischAnzeige")] = w->ui->leTischnrAnzeige->text();
    o[QStringLiteral("serieAnzeige")] = w->ui->leSerie->text();
    o[QStringLiteral("gruppe")] = w->gruppe;
    o[QStringLiteral("rangliste")] = w->ranglisteModel ? w->ranglisteModel->rowCount() : 0;
    return o;
}

void antworten(const QJsonObject& o)
{
    // Compact JSON has no line break, so an answer is one line; the prefix tells it from what the
    // test framework prints to the same stream.
    const QByteArray zeile = "@@ " + QJsonDocument(o).toJson(QJsonDocument::Compact) + "\n";
    fwrite(zeile.constData(), 1, size_t(zeile.size()), stdout);
    // Standard output is a pipe here and buffered in blocks; without the flush the answer could
    // wait until the child ends.
    fflush(stdout);
}

} // namespace

void kindLaufen()
{
    const QString rolle = qEnvironmentVariable("KLADDO_KIND");
    const bool langsam = qEnvironmentVariableIsSet("KLADDO_KIND_LANGSAM");
    if (rolle == QLatin1String("erstliste")) {
        TestHilfe::DatenbankFixture f = BlattHilfe::liste(3, 0, 36);
        f.spiele = {BlattHilfe::kreuz(1, 1, 24), BlattHilfe::kreuz(2, 2, -48, 20)};
        // The stored list has to be in place before MainWindow is built below.
        f.schreiben();
    }
    std::unique_ptr<TestHilfe::MeldungsHelfer> meldungen;
    std::unique_ptr<NetzHilfe::LangsamerSchreiber> schreiber;
    if (langsam)
        schreiber = std::make_unique<NetzHilfe::LangsamerSchreiber>(QString(), 0);
    else
        meldungen = std::make_unique<TestHilfe::MeldungsHelfer>();
    const auto texte = [&] { return langsam ? schreiber->texte : meldungen->texte(); };
    // A LangsamerSchreiber takes no queued answers and picks the button by itself, so knopf has an
    // effect only with a MeldungsHelfer.
    const auto antworte = [&](QMessageBox::StandardButton knopf) {
        if (meldungen)
            meldungen->antworte(knopf);
    };
    auto w = std::make_unique<MainWindow>();
    int gegangen = 0;
    QObject::connect(w->client, &Client::participantLeft, [&] { ++gegangen; });
    QEventLoop schleife;
    QByteArray puffer;

    // An unknown word runs nothing and just returns the state. The answer goes out when the
    // command has finished, so one whose slot waits for a message box answers only after that box
    // has closed.
    const auto ausfuehren = [&](const QString& zeile) {
        const QStringList teile = zeile.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString befehl = teile.value(0);
        QJsonObject antwort;
        if (befehl == QLatin1String("verbinden")) {
            w->startZweitProtokoll();
            if (w->leZweitlisteTischNr) {
                w->leZweitlisteTischNr->setText(teile.value(1));
                w->onZweitListenTischNrOk();
            }
        } else if (befehl == QLatin1String("spiel")) {
            // A game as the entry page hands it over, confirmed with Yes.
            w->spielRecord = w->db.record(QStringLiteral("SpielListe"));
            const QStringList werte = teile.mid(1);
            for (int i = 0; i < 17 && i < werte.size(); ++i)
                w->spielRecord.setValue(QString::fromLatin1(spalten[i]), werte.at(i).toInt());
            antworte(QMessageBox::Yes);
            w->spielInListeEintragen();
        } else if (befehl == QLatin1String("intervall")) {
            w->timerCheckRecord->setInterval(teile.value(1).toInt());
        } else if (befehl == QLatin1String("trennen")) {
            // Two answers are queued in the order of the questions; only "trennen leeren" says Yes
            // to the second.
            antworte(QMessageBox::Yes);
            antworte(teile.value(1) == QLatin1String("leeren") ? QMessageBox::Yes : QMessageBox::No);
            w->onZweitListeFreigeben();
        } else if (befehl == QLatin1String("halten") && schreiber) {
            schreiber->haltenMs = teile.value(1).toInt();
            schreiber->naechstenHalten = true;
        } else if (befehl == QLatin1String("schliessen")) {
            // The list keeper closes the window and the program ends with it.
            antworte(QMessageBox::Yes);
            w->close();
            w.reset();
            // No state here: zustandVon() would read the window that has just been deleted.
            antworten(QJsonObject{{QStringLiteral("befehl"), befehl}});
            schleife.quit();
            return;
        } else if (befehl == QLatin1String("ende")) {
            schleife.quit();
        }
        antwort = zustandVon(w.get(), texte());
        antwort[QStringLiteral("befehl")] = befehl;
        antwort[QStringLiteral("gegangen")] = gegangen;
        antwort[QStringLiteral("kastenOffen")] = schreiber && schreiber->offen();
        antworten(antwort);
    };

    QSocketNotifier eingabe(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&eingabe, &QSocketNotifier::activated, [&] {
        char block[4096];
        const ssize_t n = ::read(STDIN_FILENO, block, sizeof(block));
        if (n <= 0) {
            // The test has gone: end too.
            eingabe.setEnabled(false);
            schleife.quit();
            return;
        }
        puffer.append(block, int(n));
        int ende;
        // w is checked again for each line, as "schliessen" may have deleted the window.
        while (w && (ende = puffer.indexOf('\n')) >= 0) {
            const QString zeile = QString::fromUtf8(puffer.left(ende)).trimmed();
            // Removed before it runs: a message box has its own event loop, in which this handler
            // can be entered again and must not find the same line.
            puffer.remove(0, ende + 1);
            if (!zeile.isEmpty())
                ausfuehren(zeile);
        }
    });
    // Never longer than a test may run.
    QTimer::singleShot(langsam ? 3000000 : 200000, &schleife, &QEventLoop::quit);
    // starten() waits for this line; it is sent when the window and the input handler are in
    // place.
    antworten(QJsonObject{{QStringLiteral("befehl"), QStringLiteral("bereit")},
                          {QStringLiteral("heim"), QDir::homePath()}});
    schleife.exec();
}

Kind::Kind(const QString& r, const QString& a, const QStringList& p, const QString& f, bool l)
    : rolle(r), adresse(a), peers(p), funktion(f), langsam(l)
{
}

Kind::~Kind()
{
    if (!prozess || prozess->state() == QProcess::NotRunning)
        return;
    // A stopped child would not read "ende" and would only run into the time-out.
    fortsetzen();
    prozess->write("ende\n");
    if (!prozess->waitForFinished(5000)) {
        prozess->kill();
        prozess->waitForFinished(5000);
    }
}

bool Kind::laeuft() const
{
    return prozess && prozess->state() != QProcess::NotRunning;
}

void Kind::toeten()
{
    if (!laeuft())
        return;
    fortsetzen();
    prozess->kill();
    prozess->waitForFinished(5000);
    // A killed child cannot tidy up, so its home is removed here, but only one under the temporary
    // directory. An empty heim, left by a failed start, does not pass the path check, and a
    // festesHeim is kept for the next start.
    if (festesHeim.isEmpty() && heim.startsWith(QDir::tempPath()))
        QDir(heim).removeRecursively();
}

bool Kind::anhalten()
{
    if (!laeuft() || angehalten)
        return false;
    // SIGSTOP keeps the process and its sockets; it merely stops answering, which looks to the
    // other participants like a hung program.
    angehalten = ::kill(pid_t(prozess->processId()), SIGSTOP) == 0;
    return angehalten;
}

bool Kind::fortsetzen()
{
    if (!laeuft() || !angehalten)
        return false;
    angehalten = ::kill(pid_t(prozess->processId()), SIGCONT) != 0;
    return !angehalten;
}

bool Kind::starten()
{
    // Leftovers of an earlier run could pass for the first answer of this one.
    puffer.clear();
    angehalten = false;
    prozess = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KLADDO_KIND"), rolle);
    env.remove(QStringLiteral("KLADDO_NET_OFF"));
    env.insert(QStringLiteral("KLADDO_NET_ADDR"), adresse);
    env.insert(QStringLiteral("KLADDO_NET_PEERS"), peers.join(QLatin1Char(',')));
    env.insert(QStringLiteral("KLADDO_NET_PORT"), QString::number(NetzHilfe::port()));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("default.debug=false"));
    if (langsam)
        env.insert(QStringLiteral("KLADDO_KIND_LANGSAM"), QStringLiteral("1"));
    if (!festesHeim.isEmpty())
        env.insert(QStringLiteral("KLADDO_KIND_HEIM"), festesHeim);
    // Inserted last, so these win over the values set above.
    for (auto it = extraUmgebung.cbegin(); it != extraUmgebung.cend(); ++it)
        env.insert(it.key(), it.value());
    prozess->setProcessEnvironment(env);
    QObject::connect(prozess.get(), &QProcess::readyReadStandardError,
                     [this] { fehler += QString::fromLocal8Bit(prozess->readAllStandardError()); });
    QObject::connect(prozess.get(), &QProcess::readyReadStandardOutput,
                     [this] { puffer += prozess->readAllStandardOutput(); });
    // The same test binary runs just this function, which has to lead to kindLaufen() in the
    // child.
    prozess->start(QCoreApplication::applicationFilePath(), {funktion, QStringLiteral("-silent")});
    if (!prozess->waitForStarted(10000))
        return false;
    // An empty line sends nothing and only waits for "bereit"; a child that ended early gives an
    // empty object and so false.
    const QJsonObject bereit = befehl(QString());
    heim = bereit.value(QStringLiteral("heim")).toString();
    return bereit.value(QStringLiteral("befehl")).toString() == QLatin1String("bereit");
}

// An answer that came too late for one call stays in puffer and is returned by the next, so after
// a time-out compare its "befehl" field with the command sent.
QJsonObject Kind::befehl(const QString& zeile, int wartenMs)
{
    if (!zeile.isEmpty()) {
        prozess->write(zeile.toUtf8() + "\n");
        prozess->waitForBytesWritten(1000);
    }
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < wartenMs) {
        int ende;
        while ((ende = puffer.indexOf('\n')) >= 0) {
            const QByteArray l = puffer.left(ende);
            puffer.remove(0, ende + 1);
            if (l.startsWith("@@ "))
                return QJsonDocument::fromJson(l.mid(3)).object();
        }
        // The last output may still be unread when the process has ended: it is fetched here, and
        // the loop goes on until no whole line remains.
        if (prozess->state() == QProcess::NotRunning) {
            puffer += prozess->readAllStandardOutput();
            if (!puffer.contains('\n'))
                break;
            continue;
        }
        // The test's own participants keep running meanwhile.
        QTest::qWait(10);
    }
    return QJsonObject();
}

} // namespace PaarungHilfe
