// Two copies of the program in processes of their own pair as first and second list: the
// first list's games reach the second, a game entered differently there is reported, and
// "Trennen" releases both sides.
#include <QtTest>

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>

#include <functional>

#include "hilfe_paarung.h"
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

} // namespace

class TestPaarung : public QObject
{
    Q_OBJECT

private slots:
    void zweiProgrammePaaren();
    void zweitlisteGehtUndKommtWieder();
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
        const QJsonObject z = warteBis(erste, [](const QJsonObject& z) { return !z.value("gekoppelt").toBool(); });
        QVERIFY(!z.value("gekoppelt").toBool());
        QCOMPARE(z.value("status").toString(), abgemeldet);
        QVERIFY(z.value("menuZweitliste").toBool());
        QVERIFY(z.value("zweitlisteIp").toString().isEmpty());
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
        QCOMPARE(texte(z.value("meldungen")), QStringList({abgemeldet}));
    }

    // And once more.
    Kind zweite(QStringLiteral("zweitliste"), b, {a}, funktion);
    gepaart(zweite);
    QCOMPARE(erste.zustand().value("spiele").toArray().size(), 2);
}

KLADDO_TEST_MAIN(TestPaarung)
#include "tst_paarung.moc"
