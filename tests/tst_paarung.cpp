// Two copies of the program in processes of their own pair as first and second list: the
// first list's games reach the second, a game entered differently there is reported, and
// "Trennen" releases both sides.
#include <QtTest>

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "hilfe_netz.h"
#include "hilfe_paarung.h"
#include "hilfe_turnero.h"
#include "testhilfe.h"

using PaarungHilfe::Kind;

namespace {

constexpr int warten = 30000;

// Asks for the state until it satisfies the test, for at most warten ms; the last state.
QJsonObject warteBis(Kind& k, const std::function<bool(const QJsonObject&)>& bedingung)
{
    QElapsedTimer uhr;
    uhr.start();
    QJsonObject z = k.zustand();
    while (!bedingung(z) && uhr.elapsed() < warten) {
        QTest::qWait(200);
        z = k.zustand();
    }
    return z;
}

QStringList texte(const QJsonValue& v)
{
    QStringList l;
    for (const QJsonValue& e : v.toArray())
        l << e.toString();
    return l;
}

// What each keeper is told when the other list no longer answers.
QString zweitlisteWeg(const QString& adresse)
{
    return QStringLiteral("Die Zweitliste %1 antwortet nicht mehr; die Kopplung ist aufgehoben.").arg(adresse);
}

QString erstlisteWeg(int tisch)
{
    return QStringLiteral("Die Erstliste von Tisch %1 antwortet nicht mehr; die Kopplung ist aufgehoben.\n"
                          "Diese Liste bleibt als Kopie von Tisch %1 erhalten. Mit \"Verbinden\" wird sie "
                          "wieder Zweitliste.")
        .arg(tisch);
}

// The time limit of the pause tests, short so that they take seconds;
// KLADDO_PAUSE_ZEITLIMIT=10000 runs them at the program's own limit.
int pausenZeitlimit()
{
    bool ok = false;
    const int ms = qEnvironmentVariable("KLADDO_PAUSE_ZEITLIMIT").toInt(&ok);
    return ok && ms >= 1000 ? ms : 5000;
}

QString spielText(int zeile)
{
    QStringList werte = {"12", "1", "0", "0", "0", "0", "0", "0", "0", "24", "0", "0", "0", "0", "0", "0", "18"};
    werte[11 + zeile % 3] = QStringLiteral("24");
    return QStringLiteral("spiel ") + werte.join(QLatin1Char(' '));
}

// Both programs know each other (and the manager, when there is one: teilnehmer 3); the second
// one asks for table 7 and receives the first list's games (spiele of them).
void paaren(Kind& erste, Kind& zweite, const QString& zweiteAdresse, int spiele, int teilnehmer = 2)
{
    const auto kennen = [&](const QJsonObject& z) { return z.value("teilnehmer").toInt() == teilnehmer; };
    QVERIFY(kennen(warteBis(erste, kennen)));
    QVERIFY(kennen(warteBis(zweite, kennen)));
    zweite.befehl(QStringLiteral("verbinden 7"));
    const QJsonObject z = warteBis(zweite, [&](const QJsonObject& z) {
        return z.value("gekoppelt").toBool() && z.value("spiele").toArray().size() == spiele;
    });
    QCOMPARE(z.value("titel").toString(), QStringLiteral("Zweitliste Tisch 7"));
    QCOMPARE(z.value("zweitListeTischNr").toInt(), 7);
    QVERIFY(z.value("gekoppelt").toBool());
    QVERIFY(!texte(z.value("meldungen")).contains(QStringLiteral("Zweitliste ist schon gesetzt!")));
    const QJsonObject e = erste.zustand();
    QCOMPARE(texte(z.value("spiele")), texte(e.value("spiele")));
    QCOMPARE(texte(z.value("spiele")).size(), spiele);
    QVERIFY(e.value("gekoppelt").toBool());
    QCOMPARE(e.value("zweitlisteIp").toString(), zweiteAdresse);
}

// The two pause tests: a first and a second list on loopback with a short time limit, and a
// scripted manager at the test's own address when asked for.
struct PausenPaar {
    QString a, b, m;
    int zeitlimit = pausenZeitlimit();
    int teilnehmer = 2;
    std::unique_ptr<SkriptTurnero> manager;
    std::unique_ptr<Kind> erste, zweite;

    // The children run this one row of the test function only.
    PausenPaar(const char* testFunktion, bool mitTurnero)
    {
        const QString funktion = QStringLiteral("%1:%2").arg(QLatin1String(testFunktion),
                                                              QLatin1String(QTest::currentDataTag()));
        const QStringList adressen = qEnvironmentVariable("KLADDO_NET_PEERS").split(QLatin1Char(','));
        a = adressen.value(0);
        b = adressen.value(1);
        m = NetzHilfe::text(0);
        QStringList peersA = {b}, peersB = {a};
        if (mitTurnero) {
            manager = std::make_unique<SkriptTurnero>(QStringLiteral("Turnero"), QHostAddress(m),
                                                      QList<QHostAddress>{QHostAddress(a), QHostAddress(b)},
                                                      NetzHilfe::port());
            peersA << m;
            peersB << m;
            teilnehmer = 3;
        }
        erste = std::make_unique<Kind>(QStringLiteral("erstliste"), a, peersA, funktion);
        zweite = std::make_unique<Kind>(QStringLiteral("zweitliste"), b, peersB, funktion);
        for (Kind* k : {erste.get(), zweite.get()})
            k->umgebung(QStringLiteral("KLADDO_NET_ZEITLIMIT"), QString::number(zeitlimit));
    }

    // The rows of the games that the first list has sent the manager for checking.
    QStringList anManager() const
    {
        QStringList zeilen;
        for (int i = 0; manager && i < manager->texte.size(); ++i) {
            const Nachricht n = parseMessage(manager->texte.at(i));
            if (n.typ == SpielPruefen && n.ipAdresse == m
                && manager->absender.at(i).contains(QLatin1Char('@') + a + QLatin1Char(':')))
                zeilen << n.daten.value(2);
        }
        return zeilen;
    }
};

} // namespace

class TestPaarung : public QObject
{
    Q_OBJECT

private slots:
    void zweiProgrammePaaren();
    void zweitlisteGehtUndKommtWieder();
    void gefaelschteAnfrage();
    void kopieNachNeustart_data();
    void kopieNachNeustart();
    void pauseLaengerAlsZeitlimit_data();
    void pauseLaengerAlsZeitlimit();
    void pauseKuerzerAlsZeitlimit_data();
    void pauseKuerzerAlsZeitlimit();
    void ganzerAbend();
};

void TestPaarung::zweiProgrammePaaren()
{
    if (PaarungHilfe::istKind()) {
        PaarungHilfe::kindLaufen();
        return;
    }
    const QStringList adressen = qEnvironmentVariable("KLADDO_NET_PEERS").split(QLatin1Char(','));
    QCOMPARE(adressen.size(), 2);
    const QString a = adressen.at(0), b = adressen.at(1);
    QVERIFY(a.startsWith(QLatin1String("127.")) && b.startsWith(QLatin1String("127.")));

    Kind erste(QStringLiteral("erstliste"), a, {b}, QStringLiteral("zweiProgrammePaaren"));
    Kind zweite(QStringLiteral("zweitliste"), b, {a}, QStringLiteral("zweiProgrammePaaren"));
    QVERIFY2(erste.starten(), qPrintable(erste.fehlerAusgabe()));
    QVERIFY2(zweite.starten(), qPrintable(zweite.fehlerAusgabe()));
    QCOMPARE(erste.zustand().value("tischNr").toInt(), 7);

    // They find each other.
    QCOMPARE(warteBis(erste, [](const QJsonObject& z) { return z.value("teilnehmer").toInt() == 2; })
                 .value("teilnehmer").toInt(), 2);
    QCOMPARE(warteBis(zweite, [](const QJsonObject& z) { return z.value("teilnehmer").toInt() == 2; })
                 .value("teilnehmer").toInt(), 2);

    // The second copy asks for table 7 and receives the players and both stored games.
    zweite.befehl(QStringLiteral("verbinden 7"));
    QJsonObject z = warteBis(zweite, [](const QJsonObject& z) { return z.value("spiele").toArray().size() == 2; });
    QCOMPARE(z.value("titel").toString(), QStringLiteral("Zweitliste Tisch 7"));
    QCOMPARE(z.value("zweitListeTischNr").toInt(), 7);
    QCOMPARE(z.value("tischNr").toInt(), 0);
    QVERIFY(z.value("gekoppelt").toBool());
    QCOMPARE(z.value("erstlisteIp").toString(), a);
    QCOMPARE(texte(z.value("spieler")), QStringList({"Anna Maria Berger", "Bernd", "Carla"}));
    QCOMPARE(texte(z.value("spiele")), texte(erste.zustand().value("spiele")));
    QVERIFY(texte(z.value("meldungen")).isEmpty());
    z = erste.zustand();
    QVERIFY(z.value("gekoppelt").toBool());
    QCOMPARE(z.value("zweitlisteIp").toString(), b);

    // The first list enters game 3; the second list keeps its check and waits for its own entry.
    zweite.befehl(QStringLiteral("intervall 200"));
    erste.befehl(QStringLiteral("spiel 12 1 0 0 0 0 0 0 0 24 0 0 0 24 0 0 18"));
    z = warteBis(zweite, [](const QJsonObject& z) { return z.value("eintrag").toArray().size() == 20; });
    QCOMPARE(texte(z.value("eintrag")).mid(0, 3), QStringList({"7", "2", "3"}));
    QCOMPARE(z.value("spiele").toArray().size(), 2);

    // The second keeper enters it with two matadors: the difference is shown.
    zweite.befehl(QStringLiteral("spiel 12 2 0 0 0 0 0 0 0 36 0 0 0 36 0 0 18"));
    const QString warnung = QStringLiteral("Eintrag bei Spiel 3 Mit 2 <> Mit 1.");
    z = warteBis(zweite, [&](const QJsonObject& z) { return texte(z.value("meldungen")).contains(warnung); });
    QVERIFY2(texte(z.value("meldungen")).contains(warnung),
             qPrintable(texte(z.value("meldungen")).join(" | ")));
    QCOMPARE(z.value("spiele").toArray().size(), 3);

    // "Trennen", keeping the list: both sides are free, the second list is a copy of table 7.
    z = zweite.befehl(QStringLiteral("trennen behalten"));
    QCOMPARE(z.value("titel").toString(), QStringLiteral("Kopie von Tisch 7"));
    QCOMPARE(z.value("kopieVonTischNr").toInt(), 7);
    QCOMPARE(z.value("tischNr").toInt(), 7);
    QVERIFY(!z.value("gekoppelt").toBool());
    const QString abgemeldet = QStringLiteral("ZweitListe hat sich abgemeldet.");
    z = warteBis(erste, [&](const QJsonObject& z) {
        return !z.value("gekoppelt").toBool() && texte(z.value("meldungen")).contains(abgemeldet);
    });
    QVERIFY(!z.value("gekoppelt").toBool());
    QVERIFY(z.value("zweitlisteIp").toString().isEmpty());
    QVERIFY(texte(z.value("meldungen")).contains(abgemeldet));
    QCOMPARE(z.value("spiele").toArray().size(), 3);
}

void TestPaarung::zweitlisteGehtUndKommtWieder()
{
    if (PaarungHilfe::istKind()) {
        PaarungHilfe::kindLaufen();
        return;
    }
    const QStringList adressen = qEnvironmentVariable("KLADDO_NET_PEERS").split(QLatin1Char(','));
    QCOMPARE(adressen.size(), 2);
    const QString a = adressen.at(0), b = adressen.at(1);
    const QString funktion = QStringLiteral("zweitlisteGehtUndKommtWieder");
    const QString abgemeldet = QStringLiteral("ZweitListe hat sich abgemeldet.");

    Kind erste(QStringLiteral("erstliste"), a, {b}, funktion);
    QVERIFY2(erste.starten(), qPrintable(erste.fehlerAusgabe()));
    const auto gepaart = [&](Kind& zweite) {
        QVERIFY2(zweite.starten(), qPrintable(zweite.fehlerAusgabe()));
        const auto kennen = [](const QJsonObject& z) { return z.value("teilnehmer").toInt() == 2; };
        QVERIFY(kennen(warteBis(erste, kennen)));
        QVERIFY(kennen(warteBis(zweite, kennen)));
        zweite.befehl(QStringLiteral("verbinden 7"));
        const QJsonObject z =
            warteBis(zweite, [](const QJsonObject& z) { return z.value("spiele").toArray().size() == 2; });
        QCOMPARE(z.value("titel").toString(), QStringLiteral("Zweitliste Tisch 7"));
        QVERIFY(texte(z.value("meldungen")).isEmpty());
        QVERIFY(erste.zustand().value("gekoppelt").toBool());
    };

    // Killed: the first list is free again once the network reports the second list gone.
    {
        Kind zweite(QStringLiteral("zweitliste"), b, {a}, funktion);
        gepaart(zweite);
        if (QTest::currentTestFailed())
            return;
        zweite.toeten();
        const QJsonObject z = warteBis(erste, [&](const QJsonObject& z) {
            return !z.value("gekoppelt").toBool() && texte(z.value("meldungen")).contains(zweitlisteWeg(b));
        });
        QVERIFY(!z.value("gekoppelt").toBool());
        QCOMPARE(z.value("status").toString(), abgemeldet);
        QVERIFY(z.value("menuZweitliste").toBool());
        QVERIFY(z.value("zweitlisteIp").toString().isEmpty());
        QCOMPARE(texte(z.value("meldungen")), QStringList({zweitlisteWeg(b)}));
    }

    // It comes back and pairs again; then its window is closed: the release reaches the first
    // list before the program is gone.
    {
        Kind zweite(QStringLiteral("zweitliste"), b, {a}, funktion);
        gepaart(zweite);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(zweite.befehl(QStringLiteral("schliessen")).value("befehl").toString(), QStringLiteral("schliessen"));
        const QJsonObject z = warteBis(erste, [&](const QJsonObject& z) {
            return !z.value("gekoppelt").toBool() && texte(z.value("meldungen")).contains(abgemeldet);
        });
        QVERIFY(!z.value("gekoppelt").toBool());
        QCOMPARE(texte(z.value("meldungen")), QStringList({zweitlisteWeg(b), abgemeldet}));
    }

    // And once more.
    Kind zweite(QStringLiteral("zweitliste"), b, {a}, funktion);
    gepaart(zweite);
    QCOMPARE(erste.zustand().value("spiele").toArray().size(), 2);
}

// A peer on loopback whose requests name other addresses than its own: the first list pairs
// with nobody, and a real second list then pairs as ever.
void TestPaarung::gefaelschteAnfrage()
{
    if (PaarungHilfe::istKind()) {
        PaarungHilfe::kindLaufen();
        return;
    }
    const QStringList adressen = qEnvironmentVariable("KLADDO_NET_PEERS").split(QLatin1Char(','));
    const QString a = adressen.at(0), b = adressen.at(1), m = NetzHilfe::text(0);
    const QString funktion = QStringLiteral("gefaelschteAnfrage");
    Kind erste(QStringLiteral("erstliste"), a, {b, m}, funktion);
    QVERIFY2(erste.starten(), qPrintable(erste.fehlerAusgabe()));
    SkriptTurnero faelscher(QStringLiteral("Kladdo"), QHostAddress(m), {QHostAddress(a)}, NetzHilfe::port());
    QTRY_COMPARE_WITH_TIMEOUT(faelscher.teilnehmer(), 1, warten);
    const bool menu = erste.zustand().value("menuZweitliste").toBool();

    // Each names an address that is not the sender's: one made up, one broken, the real
    // second list's own, none.
    for (const QString& kopf : {QStringLiteral("1.2.3.4"), QStringLiteral("12740.3.?"), b, QString()})
        faelscher.sende(ZweitlisteAnmelden, kopf, QStringLiteral("AA"), {QStringLiteral("7")});
    faelscher.sende(TischNummer, b, QStringLiteral("AA"), {QStringLiteral("9")});
    // A results line behind them shows when they have been handled.
    faelscher.sende(Spielstand, m, QStringLiteral("AA"), {QStringLiteral("Probe|3|1|0|0|0|0|-|1")});
    QJsonObject z = warteBis(erste, [](const QJsonObject& z) { return z.value("rangliste").toInt() > 0; });
    QVERIFY(z.value("rangliste").toInt() > 0);
    QVERIFY(!z.value("gekoppelt").toBool());
    QVERIFY(z.value("zweitlisteIp").toString().isEmpty());
    QCOMPARE(z.value("menuZweitliste").toBool(), menu);
    QVERIFY(texte(z.value("meldungen")).isEmpty());
    QCOMPARE(faelscher.empfangen(ZweitlisteDaten).size(), 0);
    QCOMPARE(faelscher.empfangen(ZweitlisteAbgelehnt).size(), 0);

    // The real second list pairs, and the data go to its own address.
    Kind zweite(QStringLiteral("zweitliste"), b, {a}, funktion);
    QVERIFY2(zweite.starten(), qPrintable(zweite.fehlerAusgabe()));
    const auto kennt = [&](const QJsonObject& z) { return z.value("teilnehmer").toInt() >= 2; };
    QVERIFY(kennt(warteBis(zweite, kennt)));
    zweite.befehl(QStringLiteral("verbinden 7"));
    z = warteBis(zweite, [](const QJsonObject& z) { return z.value("spiele").toArray().size() == 2; });
    QCOMPARE(z.value("titel").toString(), QStringLiteral("Zweitliste Tisch 7"));
    QCOMPARE(z.value("erstlisteIp").toString(), a);
    QVERIFY(texte(z.value("meldungen")).isEmpty());
    z = erste.zustand();
    QVERIFY(z.value("gekoppelt").toBool());
    QCOMPARE(z.value("zweitlisteIp").toString(), b);
    QTRY_COMPARE_WITH_TIMEOUT(faelscher.empfangen(ZweitlisteDaten).size(), 1, warten);
    QCOMPARE(faelscher.empfangen(ZweitlisteDaten).at(0).ipAdresse, b);
}

void TestPaarung::kopieNachNeustart_data()
{
    QTest::addColumn<bool>("getoetet");
    QTest::newRow("geschlossen") << false;
    QTest::newRow("getoetet") << true;
}

// A second list released and kept as a copy is closed or killed and started again: it is the
// copy with its games, and a request for its first list's table is not its to answer.
void TestPaarung::kopieNachNeustart()
{
    if (PaarungHilfe::istKind()) {
        PaarungHilfe::kindLaufen();
        return;
    }
    QFETCH(bool, getoetet);
    const QStringList adressen = qEnvironmentVariable("KLADDO_NET_PEERS").split(QLatin1Char(','));
    const QString a = adressen.at(0), b = adressen.at(1), m = NetzHilfe::text(0);
    const QString funktion = QStringLiteral("kopieNachNeustart");
    QTemporaryDir heim;
    QVERIFY(heim.isValid());
    Kind erste(QStringLiteral("erstliste"), a, {b, m}, funktion);
    QVERIFY2(erste.starten(), qPrintable(erste.fehlerAusgabe()));
    const auto kennt = [](const QJsonObject& z) { return z.value("teilnehmer").toInt() >= 2; };
    QStringList kopie;
    {
        Kind zweite(QStringLiteral("zweitliste"), b, {a, m}, funktion);
        zweite.heimIn(heim.path());
        QVERIFY2(zweite.starten(), qPrintable(zweite.fehlerAusgabe()));
        QVERIFY(kennt(warteBis(zweite, kennt)));
        zweite.befehl(QStringLiteral("verbinden 7"));
        QCOMPARE(warteBis(zweite, [](const QJsonObject& z) { return z.value("spiele").toArray().size() == 2; })
                     .value("spiele").toArray().size(), 2);
        const QJsonObject z = zweite.befehl(QStringLiteral("trennen behalten"));
        QCOMPARE(z.value("titel").toString(), QStringLiteral("Kopie von Tisch 7"));
        kopie = texte(z.value("spiele"));
        if (getoetet)
            zweite.toeten();
        else
            QCOMPARE(zweite.befehl(QStringLiteral("schliessen")).value("befehl").toString(),
                     QStringLiteral("schliessen"));
        QVERIFY(!zweite.laeuft() || !getoetet);
    }
    QCOMPARE(kopie.size(), 2);

    Kind wieder(QStringLiteral("zweitliste"), b, {a, m}, funktion);
    wieder.heimIn(heim.path());
    QVERIFY2(wieder.starten(), qPrintable(wieder.fehlerAusgabe()));
    QJsonObject z = wieder.zustand();
    QCOMPARE(z.value("titel").toString(), QStringLiteral("Kopie von Tisch 7"));
    QCOMPARE(z.value("kopieVonTischNr").toInt(), 7);
    QCOMPARE(z.value("zweitListeTischNr").toInt(), 0);
    QCOMPARE(z.value("tischNr").toInt(), 7);
    QCOMPARE(texte(z.value("spiele")), kopie);
    QVERIFY(texte(z.value("meldungen")).isEmpty());

    // A would-be second list asks for table 7: only the first list answers.
    SkriptTurnero anfrager(QStringLiteral("Kladdo"), QHostAddress(m), {QHostAddress(a), QHostAddress(b)},
                           NetzHilfe::port());
    QTRY_COMPARE_WITH_TIMEOUT(anfrager.teilnehmer(), 2, warten);
    anfrager.sende(ZweitlisteAnmelden, m, QStringLiteral("AA"), {QStringLiteral("7")});
    anfrager.sende(Spielstand, m, QStringLiteral("AA"), {QStringLiteral("Probe|3|1|0|0|0|0|-|1")});
    z = warteBis(wieder, [](const QJsonObject& z) { return z.value("rangliste").toInt() > 0; });
    QVERIFY(z.value("rangliste").toInt() > 0);
    QVERIFY(!z.value("gekoppelt").toBool());
    QVERIFY(z.value("zweitlisteIp").toString().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(anfrager.empfangen(ZweitlisteDaten).size(), 1, warten);
    QVERIFY(erste.zustand().value("gekoppelt").toBool());
    for (int i = 0; i < anfrager.texte.size(); ++i) {
        const unsigned typ = parseMessage(anfrager.texte.at(i)).typ;
        if (typ == ZweitlisteDaten || typ == ZweitlisteAbgelehnt || typ == SpielKopie)
            QVERIFY2(anfrager.absender.at(i).contains(QLatin1Char('@') + a + QLatin1Char(':')),
                     qPrintable(anfrager.absender.at(i) + QLatin1Char(' ') + anfrager.texte.at(i)));
    }
    QCOMPARE(texte(wieder.zustand().value("spiele")), kopie);
}

void TestPaarung::pauseLaengerAlsZeitlimit_data()
{
    QTest::addColumn<bool>("zweitlisteAngehalten");
    QTest::addColumn<bool>("mitTurnero");
    QTest::newRow("zweitliste angehalten") << true << false;
    QTest::newRow("erstliste angehalten") << false << false;
    QTest::newRow("zweitliste angehalten, mit turnero") << true << true;
}

// One program stops answering for longer than the time limit (a closed lid, a lost link) and
// runs on: both lists are unpaired, each keeper is told, the second list keeps its games as a
// copy, and "Verbinden" pairs again with the games the first list entered meanwhile.
void TestPaarung::pauseLaengerAlsZeitlimit()
{
    if (PaarungHilfe::istKind()) {
        PaarungHilfe::kindLaufen();
        return;
    }
    QFETCH(bool, zweitlisteAngehalten);
    QFETCH(bool, mitTurnero);
    PausenPaar p("pauseLaengerAlsZeitlimit", mitTurnero);
    Kind& erste = *p.erste;
    Kind& zweite = *p.zweite;
    QVERIFY2(erste.starten(), qPrintable(erste.fehlerAusgabe()));
    QVERIFY2(zweite.starten(), qPrintable(zweite.fehlerAusgabe()));
    paaren(erste, zweite, p.b, 2, p.teilnehmer);
    if (QTest::currentTestFailed())
        return;

    Kind& still = zweitlisteAngehalten ? zweite : erste;
    Kind& wach = zweitlisteAngehalten ? erste : zweite;
    QElapsedTimer pause;
    pause.start();
    QVERIFY(still.anhalten());
    // Stopped until the side that runs on has taken it for gone, and longer than the limit.
    const QJsonObject w = warteBis(wach, [](const QJsonObject& z) { return z.value("gegangen").toInt() > 0; });
    QVERIFY(w.value("gegangen").toInt() > 0);
    const qint64 mindestens = p.zeitlimit * 6 / 5;
    if (pause.elapsed() < mindestens)
        QTest::qWait(int(mindestens - pause.elapsed()));
    // The first list's keeper goes on entering games.
    if (zweitlisteAngehalten)
        erste.befehl(spielText(3));
    QVERIFY(still.fortsetzen());

    // Both come to one state once they find each other again: unpaired, the second list a
    // copy of table 7.
    const int teilnehmer = p.teilnehmer;
    QJsonObject z2 = warteBis(zweite, [&](const QJsonObject& z) {
        return z.value("zweitListeTischNr").toInt() == 0 && z.value("teilnehmer").toInt() == teilnehmer
            && texte(z.value("meldungen")).contains(erstlisteWeg(7));
    });
    QCOMPARE(z2.value("titel").toString(), QStringLiteral("Kopie von Tisch 7"));
    QCOMPARE(z2.value("zweitListeTischNr").toInt(), 0);
    QCOMPARE(z2.value("kopieVonTischNr").toInt(), 7);
    QCOMPARE(z2.value("tischNr").toInt(), 7);
    QVERIFY(!z2.value("gekoppelt").toBool());
    QVERIFY(z2.value("erstlisteIp").toString().isEmpty());
    QCOMPARE(z2.value("spiele").toArray().size(), 2);
    QCOMPARE(texte(z2.value("meldungen")).filter(QStringLiteral("antwortet nicht mehr")),
             QStringList({erstlisteWeg(7)}));
    const QJsonObject z1 = warteBis(erste, [&](const QJsonObject& z) {
        return !z.value("gekoppelt").toBool() && z.value("teilnehmer").toInt() == teilnehmer
            && texte(z.value("meldungen")).contains(zweitlisteWeg(p.b));
    });
    QVERIFY(!z1.value("gekoppelt").toBool());
    QVERIFY(z1.value("zweitlisteIp").toString().isEmpty());
    QVERIFY(z1.value("menuZweitliste").toBool());
    QCOMPARE(texte(z1.value("meldungen")).filter(QStringLiteral("antwortet nicht mehr")),
             QStringList({zweitlisteWeg(p.b)}));
    // A first list that was stopped itself goes on once its keeper has read the warning.
    if (!zweitlisteAngehalten)
        erste.befehl(spielText(3));
    QCOMPARE(erste.zustand().value("spiele").toArray().size(), 3);

    // "Verbinden" pairs again; game 3 arrives with the copies, and the next game is checked.
    paaren(erste, zweite, p.b, 3, p.teilnehmer);
    if (QTest::currentTestFailed())
        return;
    erste.befehl(spielText(4));
    z2 = warteBis(zweite, [](const QJsonObject& z) { return texte(z.value("eintrag")).value(2) == "4"; });
    QCOMPARE(texte(z2.value("eintrag")).value(2), QStringLiteral("4"));
    QVERIFY(z2.value("gekoppelt").toBool());
    // The manager has had every game of the first list once, the one of the pause included.
    if (p.manager)
        QTRY_COMPARE_WITH_TIMEOUT(p.anManager(), QStringList({"3", "4"}), warten);
}

void TestPaarung::pauseKuerzerAlsZeitlimit_data()
{
    QTest::addColumn<bool>("zweitlisteAngehalten");
    QTest::newRow("zweitliste angehalten") << true;
    QTest::newRow("erstliste angehalten") << false;
}

// A pause well below the time limit is survived: the lists stay paired and nobody is told
// anything.
void TestPaarung::pauseKuerzerAlsZeitlimit()
{
    if (PaarungHilfe::istKind()) {
        PaarungHilfe::kindLaufen();
        return;
    }
    QFETCH(bool, zweitlisteAngehalten);
    PausenPaar p("pauseKuerzerAlsZeitlimit", false);
    Kind& erste = *p.erste;
    Kind& zweite = *p.zweite;
    QVERIFY2(erste.starten(), qPrintable(erste.fehlerAusgabe()));
    QVERIFY2(zweite.starten(), qPrintable(zweite.fehlerAusgabe()));
    paaren(erste, zweite, p.b, 2);
    if (QTest::currentTestFailed())
        return;

    Kind& still = zweitlisteAngehalten ? zweite : erste;
    QVERIFY(still.anhalten());
    // The pause itself is the fault here.
    QTest::qWait(p.zeitlimit * 7 / 10);
    QVERIFY(still.fortsetzen());

    erste.befehl(spielText(3));
    const QJsonObject z2 =
        warteBis(zweite, [](const QJsonObject& z) { return texte(z.value("eintrag")).value(2) == "3"; });
    QCOMPARE(texte(z2.value("eintrag")).value(2), QStringLiteral("3"));
    QVERIFY(z2.value("gekoppelt").toBool());
    QCOMPARE(z2.value("titel").toString(), QStringLiteral("Zweitliste Tisch 7"));
    QCOMPARE(z2.value("gegangen").toInt(), 0);
    QCOMPARE(texte(z2.value("meldungen")), QStringList());
    const QJsonObject z1 = erste.zustand();
    QVERIFY(z1.value("gekoppelt").toBool());
    QCOMPARE(z1.value("zweitlisteIp").toString(), p.b);
    QCOMPARE(z1.value("gegangen").toInt(), 0);
    QCOMPARE(texte(z1.value("meldungen")).filter(QStringLiteral("antwortet nicht mehr")), QStringList());
}

// A whole list of 36 games at two programs and a scripted manager, with boxes left open for
// 15 s at random points. Takes some minutes: it runs only with KLADDO_ABEND set (its value, when
// a number, seeds the random points).
void TestPaarung::ganzerAbend()
{
    if (PaarungHilfe::istKind()) {
        PaarungHilfe::kindLaufen();
        return;
    }
    if (qEnvironmentVariableIsEmpty("KLADDO_ABEND"))
        QSKIP("Nur mit KLADDO_ABEND");
    bool zahl = false;
    quint32 saat = qEnvironmentVariable("KLADDO_ABEND").toUInt(&zahl);
    if (!zahl)
        saat = QRandomGenerator::global()->generate();
    qInfo("Abend mit Saat %u", saat);
    QRandomGenerator zufall(saat);
    constexpr int kastenMs = 15000;

    const QStringList adressen = qEnvironmentVariable("KLADDO_NET_PEERS").split(QLatin1Char(','));
    const QString a = adressen.at(0), b = adressen.at(1), m = NetzHilfe::text(0);
    const QString funktion = QStringLiteral("ganzerAbend");
    SkriptTurnero manager(QStringLiteral("Turnero"), QHostAddress(m), {QHostAddress(a), QHostAddress(b)},
                          NetzHilfe::port());
    Kind erste(QStringLiteral("erstliste"), a, {b, m}, funktion, true);
    Kind zweite(QStringLiteral("zweitliste"), b, {a, m}, funktion, true);
    QVERIFY2(erste.starten(), qPrintable(erste.fehlerAusgabe()));
    QVERIFY2(zweite.starten(), qPrintable(zweite.fehlerAusgabe()));
    const auto alleDa = [](const QJsonObject& z) {
        return z.value("teilnehmer").toInt() == 3 && z.value("turneroVerbunden").toBool();
    };
    QVERIFY(alleDa(warteBis(erste, alleDa)));
    QVERIFY(alleDa(warteBis(zweite, alleDa)));
    QTRY_COMPARE_WITH_TIMEOUT(manager.teilnehmer(), 2, warten);
    zweite.befehl(QStringLiteral("verbinden 7"));
    QCOMPARE(warteBis(zweite, [](const QJsonObject& z) { return z.value("spiele").toArray().size() == 2; })
                 .value("spiele").toArray().size(), 2);
    zweite.befehl(QStringLiteral("intervall 200"));

    Kind* kinder[2] = {&erste, &zweite};
    const QString kinderAdresse[2] = {a, b};
    int vergeben[2] = {0, 0};
    QString listenName[2];
    int namen = 0;
    // The manager's settings for one program, with a list name of their own.
    const auto einstellungenSenden = [&](int k) {
        const QJsonObject z = kinder[k]->zustand();
        listenName[k] = QStringLiteral("Abend%1").arg(++namen);
        manager.einstellungen(kinderAdresse[k], z.value("gruppe").toString(),
                              z.value("tischAnzeige").toString().toInt(), z.value("serieAnzeige").toString().toInt(),
                              {"0.0", "1.5", "2.5", "3.0", "1.0", "1.0", "2.0", "10.0", "50", "40", "30",
                               listenName[k]});
    };
    const auto kastenZu = [](const QJsonObject& z) { return !z.value("kastenOffen").toBool(); };

    for (int spiel = 3; spiel <= 36; ++spiel) {
        QStringList werte = {"12", "1", "0", "0", "0", "0", "0", "0", "0", "24", "0", "0", "0", "0", "0", "0", "18"};
        werte[11 + spiel % 3] = QStringLiteral("24");
        const QString eintrag = QStringLiteral("spiel ") + werte.join(QLatin1Char(' '));
        const int fall = zufall.bounded(7);
        const int k = zufall.bounded(2);
        if (fall == 0) {
            // The manager's box stays open; its settings and the other list's game come meanwhile.
            qInfo("Spiel %d: Kasten des Managers bei %s", spiel, qPrintable(kinderAdresse[k]));
            kinder[k]->befehl(QStringLiteral("halten %1").arg(kastenMs));
            manager.tischVergeben(kinderAdresse[k], 3);
            ++vergeben[k];
            QVERIFY(warteBis(*kinder[k], [](const QJsonObject& z) { return z.value("kastenOffen").toBool(); })
                        .value("kastenOffen").toBool());
            einstellungenSenden(k);
            kinder[1 - k]->befehl(eintrag);
            QVERIFY(kastenZu(warteBis(*kinder[k], kastenZu)));
            kinder[k]->befehl(eintrag);
        } else if (fall == 1) {
            // The keeper leaves "Ergebnis korrekt?" open; the manager sends meanwhile.
            qInfo("Spiel %d: Frage offen bei %s", spiel, qPrintable(kinderAdresse[k]));
            kinder[k]->befehl(QStringLiteral("halten %1").arg(kastenMs));
            QTimer::singleShot(kastenMs / 3, [&, k] { einstellungenSenden(1 - k); });
            erste.befehl(eintrag, 3 * kastenMs);
            zweite.befehl(eintrag, 3 * kastenMs);
        } else {
            erste.befehl(eintrag);
            zweite.befehl(eintrag);
        }
        QVERIFY2(erste.laeuft() && zweite.laeuft(), qPrintable(erste.fehlerAusgabe() + zweite.fehlerAusgabe()));
    }

    // The end of the list: the first list sends its protocol, the second list asks once.
    QTRY_COMPARE_WITH_TIMEOUT(manager.empfangen(ProtokollPdf).size(), 1, warten);
    const QJsonObject z1 = warteBis(erste, kastenZu);
    const QJsonObject z2 = warteBis(zweite, [](const QJsonObject& z) {
        return texte(z.value("meldungen")).contains(QStringLiteral("Rundenende erreicht!"));
    });
    QVERIFY(erste.laeuft() && zweite.laeuft());
    QCOMPARE(texte(z1.value("spiele")).size(), 36);
    QCOMPARE(texte(z2.value("spiele")), texte(z1.value("spiele")));
    const QStringList m1 = texte(z1.value("meldungen")), m2 = texte(z2.value("meldungen"));
    QCOMPARE(m1.count(QStringLiteral("Tisch 3 ist schon vergeben!")), vergeben[0]);
    QCOMPARE(m2.count(QStringLiteral("Tisch 3 ist schon vergeben!")), vergeben[1]);
    QCOMPARE(m1.filter(QStringLiteral("Rundenende")),
             QStringList({QStringLiteral("Rundenende erreicht!\nDaten nach Turnero kopieren?")}));
    QCOMPARE(m2.filter(QStringLiteral("Rundenende")), QStringList({QStringLiteral("Rundenende erreicht!")}));
    QCOMPARE(m2.filter(QStringLiteral("Eintrag bei Spiel")), QStringList());
    for (int k = 0; k < 2; ++k)
        if (!listenName[k].isEmpty())
            QCOMPARE(kinder[k]->zustand().value("listenName").toString(), listenName[k]);

    // Nobody was taken for gone, and every game reached the manager once, in order.
    QCOMPARE(manager.gegangen, QStringList());
    QCOMPARE(z1.value("gegangen").toInt(), 0);
    QCOMPARE(z2.value("gegangen").toInt(), 0);
    QStringList zeilen;
    for (int i = 0; i < manager.texte.size(); ++i) {
        const Nachricht n = parseMessage(manager.texte.at(i));
        const bool vonErster = manager.absender.at(i).contains(QLatin1Char('@') + a + QLatin1Char(':'));
        // What is meant for the manager; the second list reports its own entries too, as table 0.
        if (n.typ == SpielPruefen && vonErster && n.ipAdresse == m)
            zeilen << n.daten.value(2);
        if (n.typ == ProtokollXml || n.typ == ProtokollPdf)
            QVERIFY(vonErster);
    }
    QStringList erwartet;
    for (int spiel = 3; spiel <= 36; ++spiel)
        erwartet << QString::number(spiel);
    QCOMPARE(zeilen, erwartet);
    QCOMPARE(manager.empfangen(ProtokollXml).size(), 1);
}

KLADDO_TEST_MAIN(TestPaarung)
#include "tst_paarung.moc"
