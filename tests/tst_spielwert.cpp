// The game value and the overbid check, without a window.
#include <QtTest>

#include "hilfe_spieleintrag.h"
#include "spielwert.h"
#include "testhilfe.h"

using Spielwert::Eingabe;

namespace {

// Levels as letters: H Hand, O Offen, S Schneider, A Schneider angesagt, Z Schwarz,
// W Schwarz angesagt.
Eingabe eingabe(int spiel, int mitOhne, int matadore, const QString& stufen, bool gewonnen,
                int spieler, int reizung)
{
    // Each letter is looked up on its own and case matters, so "A" alone sets angSchneider but not
    // schneider. That is why the rows spell out "SA" or "SZ" when both levels are meant. An empty
    // string leaves all six levels false.
    Eingabe e;
    e.spielId = spiel;
    e.mitOhneId = mitOhne;
    e.matadore = matadore;
    e.hand = stufen.contains(QLatin1Char('H'));
    e.offen = stufen.contains(QLatin1Char('O'));
    e.schneider = stufen.contains(QLatin1Char('S'));
    e.angSchneider = stufen.contains(QLatin1Char('A'));
    e.schwarz = stufen.contains(QLatin1Char('Z'));
    e.angSchwarz = stufen.contains(QLatin1Char('W'));
    e.gewonnen = gewonnen;
    e.spielerId = spieler;
    // Only ids from 40 up get a name. With -1 it stays empty, and the expected description then
    // ends after the value, without a "Spieler" part.
    e.spielerName = spieler >= 40 ? QStringLiteral("Anna") : QString();
    // A negative bid leaves the field as Eingabe initialises it, which stands for no bid at all. A
    // bid of 0 would be set like any other number.
    if (reizung >= 0)
        e.reizung = reizung;
    return e;
}

} // namespace

// Runs the game value calculation against a table of inputs with their complete expected results,
// and checks the lookups for base value and player column directly. Qt Test calls tabelle_data()
// once to fill the table, then tabelle() once per row, so a failing row does not stop the others.
// The rows share no state; each builds its own input through eingabe().
class TestSpielwert : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the data function by the "_data" suffix, so the two names have to change
    // together.
    void tabelle_data();
    void tabelle();
    void grundwerteUndSpalten();
};

void TestSpielwert::tabelle_data()
{
    // The order of the columns is the order of the << values in each row, and their types must
    // match. The first seven columns are the arguments of eingabe().
    QTest::addColumn<int>("spiel");
    QTest::addColumn<int>("mitOhne");
    QTest::addColumn<int>("matadore");
    QTest::addColumn<QString>("stufen");
    QTest::addColumn<bool>("gewonnen");
    QTest::addColumn<int>("spieler");
    QTest::addColumn<int>("reizung"); // -1: empty bid field
    // From here on the columns hold the expected result. tabelle() asks for them by name, so a
    // renamed column has to be renamed there too.
    QTest::addColumn<bool>("angenommen");
    QTest::addColumn<int>("punkte");
    QTest::addColumn<QString>("beschreibung");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QString>("werte");

    const bool gew = true;
    const bool verl = false;
    const QString leer;

    // Suit games: base values, Mit and Ohne, the levels one by one.
    QTest::newRow("Kreuz mit 1")
        << 53 << 20 << 1 << "" << gew << 40 << -1 << true << 24
        << "Mit 1 Spiel 2  x 12 = 24 Spieler Anna" << leer
        << "Gewonnen=24 Mit=1 Spiel=12 Spieler1=24";
    // The factor starts at matadors plus one and grows by one per level: 2 + 1 = 3, Hand makes 4,
    // 4 x 12 = 48. The bid equals the value and is still accepted.
    QTest::newRow("Kreuz mit 2 Hand")
        << 53 << 20 << 2 << "H" << gew << 40 << 48 << true << 48
        << "Mit 2 Spiel 3  Hand 4  x 12 = 48 Spieler Anna" << leer
        << "Gewonnen=48 Hand=true Mit=2 Reizung=48 Spiel=12 Spieler1=48";
    // A lost game counts double. The description keeps the single value 48 before "Verloren -96";
    // the player column gets -96, while Verloren holds the positive 96.
    QTest::newRow("Kreuz mit 2 Hand verloren")
        << 53 << 20 << 2 << "H" << verl << 40 << -1 << true << -96
        << "Mit 2 Spiel 3  Hand 4  x 12 = 48 Verloren -96 Spieler Anna" << leer
        << "Hand=true Mit=2 Spiel=12 Spieler1=-96 Verloren=96";
    // Schneider and its announcement are separate steps: 3 + 1 + 2 = 6, 6 x 11 = 66. Player 41
    // lands in Spieler2.
    QTest::newRow("Pik ohne 3 Schneider angesagt")
        << 52 << 21 << 3 << "SA" << gew << 41 << -1 << true << 66
        << "Ohne 3 Spiel 4  Schneider 5 Angesagt 6 x 11 = 66 Spieler Anna" << leer
        << "AngSchneider=true Gewonnen=66 Ohne=3 Schneider=true Spiel=11 Spieler2=66";
    // In a suit game Offen adds just its own step and brings in no other level, unlike the Grand
    // below.
    QTest::newRow("Herz Offen ist eine Stufe")
        << 51 << 20 << 1 << "O" << gew << 42 << -1 << true << 30
        << "Mit 1 Spiel 2  Offen 3  x 10 = 30 Spieler Anna" << leer
        << "Gewonnen=30 Mit=1 Offen=true Spiel=10 Spieler3=30";
    QTest::newRow("Karo Schwarz")
        << 50 << 20 << 1 << "SZ" << gew << 43 << -1 << true << 36
        << "Mit 1 Spiel 2  Schneider 3 Schwarz 4 x 9 = 36 Spieler Anna" << leer
        << "Gewonnen=36 Mit=1 Schneider=true Schwarz=true Spiel=9 Spieler4=36";
    // Highest suit factor in the table: 11 + 1 + 6 levels = 18, 18 x 12 = 216.
    QTest::newRow("Kreuz mit 11 alle Stufen")
        << 53 << 20 << 11 << "HOSAZW" << gew << 40 << 216 << true << 216
        << "Mit 11 Spiel 12  Hand 13  Offen 14  Schneider 15 Angesagt 16 Schwarz 17 Angesagt 18"
           " x 12 = 216 Spieler Anna"
        << leer
        << "AngSchneider=true AngSchwarz=true Gewonnen=216 Hand=true Mit=11 Offen=true "
           "Reizung=216 Schneider=true Schwarz=true Spiel=12 Spieler1=216";
    QTest::newRow("Karo ohne 11 verloren")
        << 50 << 21 << 11 << "" << verl << 40 << -1 << true << -216
        << "Ohne 11 Spiel 12  x 9 = 108 Verloren -216 Spieler Anna" << leer
        << "Ohne=11 Spiel=9 Spieler1=-216 Verloren=216";

    // Grand: at most four matadors, Grand ouvert with all announcements.
    QTest::newRow("Grand mit 4")
        << 54 << 20 << 4 << "" << gew << 40 << -1 << true << 120
        << "Mit 4 Spiel 5  x 24 = 120 Spieler Anna" << leer
        << "Gewonnen=120 Mit=4 Spiel=24 Spieler1=120";
    QTest::newRow("Grand ohne 4 Hand")
        << 54 << 21 << 4 << "H" << gew << 40 << -1 << true << 144
        << "Ohne 4 Spiel 5  Hand 6  x 24 = 144 Spieler Anna" << leer
        << "Gewonnen=144 Hand=true Ohne=4 Spiel=24 Spieler1=144";
    // The matadors are capped before the value is formed: 4 + 1 = 5 gives 120, where 7 would give
    // 8 x 24 = 192. The description and the Mit field show the capped number as well.
    QTest::newRow("Grand mit 7 zaehlt 4")
        << 54 << 20 << 7 << "" << gew << 40 << -1 << true << 120
        << "Mit 4 Spiel 5  x 24 = 120 Spieler Anna" << leer
        << "Gewonnen=120 Mit=4 Spiel=24 Spieler1=120";
    QTest::newRow("Grand ohne 11 zaehlt 4")
        << 54 << 21 << 11 << "" << verl << 40 << -1 << true << -240
        << "Ohne 4 Spiel 5  x 24 = 120 Verloren -240 Spieler Anna" << leer
        << "Ohne=4 Spiel=24 Spieler1=-240 Verloren=240";
    QTest::newRow("Grand ouvert")
        << 54 << 20 << 1 << "HOSAZW" << gew << 40 << -1 << true << 192
        << "Mit 1 Spiel 2  Hand 3  Offen 4  Schneider 5 Angesagt 6 Schwarz 7 Angesagt 8"
           " x 24 = 192 Spieler Anna"
        << leer
        << "AngSchneider=true AngSchwarz=true Gewonnen=192 Hand=true Mit=1 Offen=true "
           "Schneider=true Schwarz=true Spiel=24 Spieler1=192";
    // Offen alone must give the same result as the row above: the other five levels are added, so
    // 1 + 1 + 6 = 8 and 8 x 24 = 192.
    QTest::newRow("Grand ouvert ergaenzt die Ansagen")
        << 54 << 20 << 1 << "O" << gew << 40 << -1 << true << 192
        << "Mit 1 Spiel 2  Hand 3  Offen 4  Schneider 5 Angesagt 6 Schwarz 7 Angesagt 8"
           " x 24 = 192 Spieler Anna"
        << leer
        << "AngSchneider=true AngSchwarz=true Gewonnen=192 Hand=true Mit=1 Offen=true "
           "Schneider=true Schwarz=true Spiel=24 Spieler1=192";
    QTest::newRow("Grand ouvert verloren, 264 gereizt")
        << 54 << 21 << 4 << "HOSAZW" << verl << 40 << 264 << true << -528
        << "Ohne 4 Spiel 5  Hand 6  Offen 7  Schneider 8 Angesagt 9 Schwarz 10 Angesagt 11"
           " x 24 = 264 Verloren -528 Spieler Anna"
        << leer
        << "AngSchneider=true AngSchwarz=true Hand=true Offen=true Ohne=4 Reizung=264 "
           "Schneider=true Schwarz=true Spiel=24 Spieler1=-528 Verloren=528";

    // The overbid boundaries: won at the value, lost at twice the value.
    QTest::newRow("gewonnen, Reizung = Wert")
        << 51 << 20 << 1 << "" << gew << 40 << 20 << true << 20
        << "Mit 1 Spiel 2  x 10 = 20 Spieler Anna" << leer
        << "Gewonnen=20 Mit=1 Reizung=20 Spiel=10 Spieler1=20";
    // A rejected game still reports its points and Gewonnen, but the player column is absent and
    // the description is empty; the message takes its place.
    QTest::newRow("gewonnen, Reizung ueber Wert")
        << 51 << 20 << 1 << "" << gew << 40 << 22 << false << 20 << leer
        << "Spiel ueberreizt!\nGereizt 22 Spiel 20"
        << "Gewonnen=20 Mit=1 Reizung=22 Spiel=10";
    // For a lost game the bid is measured against the doubled value: 2 x 18 = 36 just covers a bid
    // of 36.
    QTest::newRow("verloren, Reizung = doppelter Wert")
        << 50 << 20 << 1 << "" << verl << 40 << 36 << true << -36
        << "Mit 1 Spiel 2  x 9 = 18 Verloren -36 Spieler Anna" << leer
        << "Mit=1 Reizung=36 Spiel=9 Spieler1=-36 Verloren=36";
    // The bid of 40 exceeds 36, the amount without its sign, yet the message prints the signed
    // -36.
    QTest::newRow("verloren, Reizung ueber doppeltem Wert")
        << 50 << 20 << 1 << "" << verl << 40 << 40 << false << -36 << leer
        << "Spiel ueberreizt!\nGereizt 40 Spiel -36"
        << "Mit=1 Reizung=40 Spiel=9 Verloren=36";
    QTest::newRow("Grand gewonnen ueberreizt")
        << 54 << 20 << 1 << "" << gew << 40 << 50 << false << 48 << leer
        << "Spiel ueberreizt!\nGereizt 50 Spiel 48"
        << "Gewonnen=48 Mit=1 Reizung=50 Spiel=24";
    QTest::newRow("ohne Spieler")
        << 53 << 20 << 1 << "" << gew << -1 << -1 << true << 24
        << "Mit 1 Spiel 2  x 12 = 24" << leer << "Gewonnen=24 Mit=1 Spiel=12";

    // The four Null games, won and lost; a lost Null game is never overbid.
    QTest::newRow("Null")
        << 55 << 20 << 1 << "" << gew << 40 << 23 << true << 23 << "Null 23 Punkte Spieler Anna"
        << leer << "Gewonnen=23 Reizung=23 Spiel=23 Spieler1=23";
    // An overbid Null game differs from an overbid suit game or Grand: the points are 0 and no
    // Gewonnen is reported.
    QTest::newRow("Null ueberreizt")
        << 55 << 20 << 1 << "" << gew << 40 << 24 << false << 0 << leer
        << "Null ueberreizt!\nGereizt 24 Spiel 23" << "Reizung=24 Spiel=23";
    QTest::newRow("Null verloren, 264 gereizt")
        << 55 << 20 << 1 << "" << verl << 40 << 264 << true << -46
        << "Null verloren -46 Punkte Spieler Anna" << leer
        << "Reizung=264 Spiel=23 Spieler1=-46 Verloren=46";
    // Null values are fixed per variant: 23, Hand 35, Offen 46, both 59. The Spiel field stays at
    // 23 for all four.
    QTest::newRow("Null Hand")
        << 55 << 20 << 1 << "H" << gew << 41 << 35 << true << 35
        << "Null Hand 35 Punkte Spieler Anna" << leer
        << "Gewonnen=35 Hand=true Reizung=35 Spiel=23 Spieler2=35";
    QTest::newRow("Null Hand ueberreizt")
        << 55 << 20 << 1 << "H" << gew << 41 << 36 << false << 0 << leer
        << "Null Hand ueberreizt!\nGereizt 36 Spiel 35" << "Hand=true Reizung=36 Spiel=23";
    QTest::newRow("Null Hand verloren")
        << 55 << 20 << 1 << "H" << verl << 41 << -1 << true << -70
        << "Null Hand verloren -70 Punkte Spieler Anna" << leer
        << "Hand=true Spiel=23 Spieler2=-70 Verloren=70";
    QTest::newRow("Nullovert")
        << 55 << 20 << 1 << "O" << gew << 42 << -1 << true << 46
        << "Nullovert 46 Punkte Spieler Anna" << leer
        << "Gewonnen=46 Offen=true Spiel=23 Spieler3=46";
    QTest::newRow("Nullovert ueberreizt")
        << 55 << 20 << 1 << "O" << gew << 42 << 48 << false << 0 << leer
        << "Nullovert ueberreizt!\nGereizt 48 Spiel 46" << "Offen=true Reizung=48 Spiel=23";
    QTest::newRow("Nullovert verloren")
        << 55 << 20 << 1 << "O" << verl << 42 << -1 << true << -92
        << "Nullovert verloren -92 Punkte Spieler Anna" << leer
        << "Offen=true Spiel=23 Spieler3=-92 Verloren=92";
    // Matadors and Schneider are passed in on purpose here: a Null game ignores them, so neither
    // Ohne nor Schneider appears among the values.
    QTest::newRow("Nullovert Hand")
        << 55 << 21 << 5 << "HOS" << gew << 43 << 59 << true << 59
        << "Nullovert Hand 59 Punkte Spieler Anna" << leer
        << "Gewonnen=59 Hand=true Offen=true Reizung=59 Spiel=23 Spieler4=59";
    QTest::newRow("Nullovert Hand ueberreizt")
        << 55 << 20 << 1 << "HO" << gew << 43 << 60 << false << 0 << leer
        << "Nullovert Hand ueberreizt!\nGereizt 60 Spiel 59"
        << "Hand=true Offen=true Reizung=60 Spiel=23";
    QTest::newRow("Nullovert Hand verloren")
        << 55 << 20 << 1 << "HO" << verl << 43 << -1 << true << -118
        << "Nullovert Hand Verloren -118 Punkte Spieler Anna" << leer
        << "Hand=true Offen=true Spiel=23 Spieler4=-118 Verloren=118";

    // A passed-in game keeps only its bid.
    QTest::newRow("Eingepasst")
        << 56 << 20 << 3 << "HS" << verl << -1 << -1 << true << 0 << "Eingepasst." << leer
        << "Eingepasst=true";
    // Neither the won flag nor player 41 leaves a trace: no points, no Gewonnen, no player column.
    QTest::newRow("Eingepasst mit Reizung")
        << 56 << 20 << 1 << "" << gew << 41 << 18 << true << 0 << "Eingepasst." << leer
        << "Eingepasst=true Reizung=18";
}

void TestSpielwert::tabelle()
{
    QFETCH(int, spiel);
    QFETCH(int, mitOhne);
    QFETCH(int, matadore);
    QFETCH(QString, stufen);
    QFETCH(bool, gewonnen);
    QFETCH(int, spieler);
    QFETCH(int, reizung);

    const Spielwert::Ergebnis r = Spielwert::berechne(
        eingabe(spiel, mitOhne, matadore, stufen, gewonnen, spieler, reizung));
    // QTEST compares with the named column of the current row and leaves the function at the first
    // mismatch, so the later checks of that row are then not reported.
    QTEST(r.angenommen, "angenommen");
    QTEST(r.punkte, "punkte");
    QTEST(r.beschreibung, "beschreibung");
    QTEST(r.meldung, "meldung");
    // All fields are compared as one string of name=value pairs in alphabetical order, so a
    // surplus field fails the row just as a missing one does.
    QTEST(EintragHilfe::felder(r.werte), "werte");
}

void TestSpielwert::grundwerteUndSpalten()
{
    // Base values run from id 50 to 54. Both ends are checked with their outer neighbours, and 55,
    // the Null game, gives 0 here although its rows show Spiel=23.
    QCOMPARE(Spielwert::grundwert(50), 9);
    QCOMPARE(Spielwert::grundwert(54), 24);
    QCOMPARE(Spielwert::grundwert(49), 0);
    QCOMPARE(Spielwert::grundwert(55), 0);
    // Ids 40 to 43 map to Spieler1 to Spieler4. Ids just outside, and the -1 for no player, must
    // give an empty name.
    QCOMPARE(Spielwert::spielerSpalte(40), QStringLiteral("Spieler1"));
    QCOMPARE(Spielwert::spielerSpalte(43), QStringLiteral("Spieler4"));
    QVERIFY(Spielwert::spielerSpalte(39).isEmpty());
    QVERIFY(Spielwert::spielerSpalte(44).isEmpty());
    QVERIFY(Spielwert::spielerSpalte(-1).isEmpty());

    // An unknown game has base 0 and a value of 0.
    const Spielwert::Ergebnis r = Spielwert::berechne(eingabe(-1, 20, 1, {}, true, 40, 18));
    // With a value of 0 the bid of 18 is too high, so the unknown game is turned down by the
    // ordinary overbid check.
    QVERIFY(!r.angenommen);
    QCOMPARE(r.meldung, QStringLiteral("Spiel ueberreizt!\nGereizt 18 Spiel 0"));
}

KLADDO_TEST_MAIN(TestSpielwert)
#include "tst_spielwert.moc"
