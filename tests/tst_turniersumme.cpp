// Seeger-Fabian points, money and results lines of one Turnier table, without a window.
#include <QtTest>

#include "testhilfe.h"
#include "turniersumme.h"

namespace {

// A game as the player columns Spieler1..Spieler4 of the list hold it: the declarer's
// signed score, 0 for the others.
using Spiel = QVector<int>;

struct Platz {
    QString name;
    bool mitglied;
    bool preisskat;
};

// The players of a table with their tallies over the given games.
QVector<TurnierSpieler> tisch(const QVector<Platz>& plaetze, const QVector<Spiel>& spiele)
{
    QVector<TurnierSpieler> spieler;
    for (int i = 0; i < plaetze.size(); ++i) {
        TurnierSpieler s;
        s.name = plaetze[i].name;
        s.mgldNr = 101 + i;
        s.mitglied = plaetze[i].mitglied;
        s.preisskat = plaetze[i].preisskat;
        for (const Spiel& spiel : spiele) {
            const int wert = spiel.value(i);
            if (wert > 0)
                ++s.bilanz.gewonnen;
            else if (wert < 0)
                ++s.bilanz.verloren;
            s.bilanz.summe += wert;
        }
        spieler << s;
    }
    return spieler;
}

TurnierBetraege standardBetraege(int spieler)
{
    TurnierBetraege b;
    b.gegenspieler = spieler == 3 ? 40 : 30;
    return b;
}

// Anna (member, Preisskat), Bernd (no member, Preisskat), Carla (member).
const QVector<Platz> dreiPlaetze = {{QStringLiteral("Anna"), true, true},
                                    {QStringLiteral("Bernd"), false, true},
                                    {QStringLiteral("Carla"), true, false}};
const QVector<Spiel> dreiSpiele = {{24, 0, 0}, {0, -40, 0}, {0, 0, 46},
                                   {36, 0, 0}, {0, 23, 0},  {-48, 0, 0}};

// Dora (member, Preisskat), Emil (member, seven lost games), Fritz (no member), Gerd (member).
const QVector<Platz> vierPlaetze = {{QStringLiteral("Dora"), true, true},
                                    {QStringLiteral("Emil"), true, false},
                                    {QStringLiteral("Fritz"), false, false},
                                    {QStringLiteral("Gerd"), true, false}};
QVector<Spiel> vierSpiele()
{
    QVector<Spiel> s = {{60, 0, 0, 0},  {48, 0, 0, 0},  {72, 0, 0, 0}, {-36, 0, 0, 0},
                        {0, 100, 0, 0}, {0, 0, 50, 0},  {0, 0, 50, 0}, {0, 0, 0, 30},
                        {0, 0, 0, -20}, {0, 0, 0, -20}, {0, 0, 0, 0}};
    for (int i = 0; i < 7; ++i)
        s << Spiel{0, -24, 0, 0};
    return s;
}

// The figures of one player as the sheet shows them: three point rows, five money rows.
QStringList zeilen(const TurnierSumme& t)
{
    return {QString::number(t.gewMinusVerl), QString::number(t.gegenspieler),
            QString::number(t.gesamt),       betragText(t.kartengeld),
            betragText(t.verlSpiele),        betragText(t.platz),
            betragText(t.startgeld),         betragText(t.summe)};
}

} // namespace

Q_DECLARE_METATYPE(Platz)

class TestTurnierSumme : public QObject
{
    Q_OBJECT

private slots:
    void beispiele_data();
    void beispiele();
    void plaetze_data();
    void plaetze();
    void verloreneSpiele_data();
    void verloreneSpiele();
    void spielstandzeilen();
    void betraege_data();
    void betraege();
};

void TestTurnierSumme::beispiele_data()
{
    QTest::addColumn<QVector<Platz>>("plaetze");
    QTest::addColumn<QVector<Spiel>>("spiele");
    QTest::addColumn<int>("serie");
    QTest::addColumn<QList<QStringList>>("erwartet");
    QTest::addColumn<QStringList>("kosten");

    // Anna W2 L1 S12, Bernd W1 L1 S-17, Carla W1 L0 S46; two lost games in all.
    QTest::newRow("drei Spieler, Serie 1")
        << dreiPlaetze << dreiSpiele << 1
        << QList<QStringList>{{"50", "40", "102", "1.00", "1.00", "1.50", "10.00", "13.50"},
                              {"0", "40", "23", "1.00", "1.00", "0.00", "10.00", "12.00"},
                              {"50", "80", "176", "1.00", "0.00", "0.00", "0.00", "1.00"}}
        << QStringList{"3.50", "2.00", "1.00"};
    QTest::newRow("drei Spieler, Serie 2")
        << dreiPlaetze << dreiSpiele << 2
        << QList<QStringList>{{"50", "40", "102", "0.00", "1.00", "1.50", "0.00", "2.50"},
                              {"0", "40", "23", "0.00", "1.00", "0.00", "0.00", "1.00"},
                              {"50", "80", "176", "0.00", "0.00", "0.00", "0.00", "0.00"}}
        << QStringList{"2.50", "1.00", "0.00"};

    // Dora W3 L1 S144, Emil W1 L7 S-68, Fritz W2 L0 S100, Gerd W1 L2 S-10; ten lost games.
    QTest::newRow("vier Spieler, Serie 1")
        << vierPlaetze << vierSpiele() << 1
        << QList<QStringList>{{"100", "270", "514", "1.00", "1.00", "0.00", "10.00", "12.00"},
                              {"-300", "90", "-278", "1.00", "9.00", "2.50", "0.00", "12.50"},
                              {"100", "300", "500", "1.00", "0.00", "0.00", "0.00", "1.00"},
                              {"-50", "240", "180", "1.00", "2.00", "1.50", "0.00", "4.50"}}
        << QStringList{"2.00", "12.50", "1.00", "4.50"};
    QTest::newRow("vier Spieler, Serie 3")
        << vierPlaetze << vierSpiele() << 3
        << QList<QStringList>{{"100", "270", "514", "0.00", "1.00", "0.00", "0.00", "1.00"},
                              {"-300", "90", "-278", "0.00", "9.00", "2.50", "0.00", "11.50"},
                              {"100", "300", "500", "0.00", "0.00", "0.00", "0.00", "0.00"},
                              {"-50", "240", "180", "0.00", "2.00", "1.50", "0.00", "3.50"}}
        << QStringList{"1.00", "11.50", "0.00", "3.50"};

    QTest::newRow("drei Spieler ohne Spiele")
        << dreiPlaetze << QVector<Spiel>() << 1
        << QList<QStringList>{{"0", "0", "0", "1.00", "0.00", "0.00", "10.00", "11.00"},
                              {"0", "0", "0", "1.00", "0.00", "0.00", "10.00", "11.00"},
                              {"0", "0", "0", "1.00", "0.00", "1.50", "0.00", "2.50"}}
        << QStringList{"1.00", "1.00", "2.50"};
}

void TestTurnierSumme::beispiele()
{
    QFETCH(QVector<Platz>, plaetze);
    QFETCH(QVector<Spiel>, spiele);
    QFETCH(int, serie);
    QFETCH(QList<QStringList>, erwartet);
    QFETCH(QStringList, kosten);

    const QVector<TurnierSumme> summen =
        berechneTurnierSummen(tisch(plaetze, spiele), standardBetraege(plaetze.size()), serie);
    QCOMPARE(summen.size(), plaetze.size());
    for (int i = 0; i < summen.size(); ++i) {
        QCOMPARE(zeilen(summen[i]), erwartet[i]);
        QCOMPARE(betragText(summen[i].kosten), kosten[i]);
    }
}

void TestTurnierSumme::plaetze_data()
{
    QTest::addColumn<QVector<Platz>>("plaetze");
    QTest::addColumn<QVector<Spiel>>("spiele");
    QTest::addColumn<QStringList>("zahlungen");

    const QVector<Platz> vierMitglieder = {{"A", true, false}, {"B", true, false},
                                           {"C", true, false}, {"D", true, false}};
    // Without games all totals are 0: the seats decide.
    QTest::newRow("ohne Spiele nach Sitz") << vierMitglieder << QVector<Spiel>()
                                           << QStringList{"0.00", "1.50", "2.50", "3.00"};
    // B and D are level on 20 + 50 + 0: the earlier seat takes the better place, C the next.
    QTest::newRow("Gleichstand") << vierMitglieder
                                 << QVector<Spiel>{{0, 20, 0, 0}, {0, 0, 0, 20}, {0, 0, 10, 0}}
                                 << QStringList{"3.00", "0.00", "2.50", "1.50"};
    // A non-member takes no place; the members behind him move up, place 4 is paid by nobody.
    QTest::newRow("Nichtmitglied vorn")
        << QVector<Platz>{{"A", true, false}, {"B", false, false}, {"C", true, false},
                          {"D", true, false}}
        << QVector<Spiel>{{0, 90, 0, 0}, {0, 0, 0, 40}, {10, 0, 0, 0}}
        << QStringList{"1.50", "0.00", "2.50", "0.00"};
    // Negative totals rank below zero.
    QTest::newRow("negativ") << QVector<Platz>{{"A", true, false}, {"B", true, false},
                                               {"C", true, false}}
                             << QVector<Spiel>{{-60, 0, 0}, {0, 0, 0}}
                             << QStringList{"2.50", "0.00", "1.50"};
    QTest::newRow("keine Mitglieder") << QVector<Platz>{{"A", false, true}, {"B", false, true},
                                                        {"C", false, true}}
                                      << QVector<Spiel>{{30, 0, 0}}
                                      << QStringList{"0.00", "0.00", "0.00"};
}

void TestTurnierSumme::plaetze()
{
    QFETCH(QVector<Platz>, plaetze);
    QFETCH(QVector<Spiel>, spiele);
    QFETCH(QStringList, zahlungen);

    const QVector<TurnierSumme> summen =
        berechneTurnierSummen(tisch(plaetze, spiele), standardBetraege(plaetze.size()), 2);
    QStringList ist;
    for (const TurnierSumme& t : summen)
        ist << betragText(t.platz);
    QCOMPARE(ist, zahlungen);
}

void TestTurnierSumme::verloreneSpiele_data()
{
    QTest::addColumn<int>("verloren");
    QTest::addColumn<QString>("kosten");
    QTest::newRow("0") << 0 << "0.00";
    QTest::newRow("5") << 5 << "5.00";
    QTest::newRow("6") << 6 << "7.00";
    QTest::newRow("9") << 9 << "13.00";
}

void TestTurnierSumme::verloreneSpiele()
{
    QFETCH(int, verloren);
    QFETCH(QString, kosten);
    QCOMPARE(betragText(verlSpielKosten(verloren, 1.0, 2.0)), kosten);

    // The same through the totals: only the lost-game fee, the others' points count.
    QVector<Spiel> spiele(verloren, Spiel{-10, 0, 0});
    const QVector<TurnierSumme> summen =
        berechneTurnierSummen(tisch(dreiPlaetze, spiele), standardBetraege(3), 2);
    QCOMPARE(betragText(summen[0].verlSpiele), kosten);
    QCOMPARE(summen[1].gegenspieler, verloren * 40);
    QCOMPARE(summen[0].gewMinusVerl, -verloren * 50);
}

void TestTurnierSumme::spielstandzeilen()
{
    const QVector<TurnierSpieler> spieler = tisch(vierPlaetze, vierSpiele());
    const QVector<TurnierSumme> summen = berechneTurnierSummen(spieler, standardBetraege(4), 1);
    QStringList ist;
    for (int i = 0; i < spieler.size(); ++i)
        ist << spielstandzeile(spieler[i], summen[i], 12, 1);
    // The money is without the start money; a negative total keeps its sign.
    QCOMPARE(ist, QStringList({"Dora|12|1|514|3|1|2.00|-|101", "Emil|12|1|-278|1|7|12.50|-|102",
                               "Fritz|12|1|500|2|0|1.00|-|103", "Gerd|12|1|180|1|2|4.50|-|104"}));

    // A name with a percent sign stays as it is and takes no other field's place.
    TurnierSpieler s = spieler[0];
    s.name = QStringLiteral("Max %2 Moritz %1");
    QCOMPARE(spielstandzeile(s, summen[0], 3, 2), QStringLiteral("Max %2 Moritz %1|3|2|514|3|1|2.00|-|101"));

    QCOMPARE(spielstandNullzeile(QStringLiteral("Anna Berg"), 7, 2),
             QStringLiteral("Anna Berg|7|2|0|0|0|0|-"));
    QCOMPARE(spielstandNullzeile(QStringLiteral("x%1"), 1, 1), QStringLiteral("x%1|1|1|0|0|0|0|-"));
}

void TestTurnierSumme::betraege_data()
{
    QTest::addColumn<double>("betrag");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0.0 << "0.00";
    QTest::newRow("1.5") << 1.5 << "1.50";
    QTest::newRow("12") << 12.0 << "12.00";
    QTest::newRow("112.5") << 112.5 << "112.50";
    QTest::newRow("1234.5") << 1234.5 << "1234.50";
}

void TestTurnierSumme::betraege()
{
    QFETCH(double, betrag);
    QFETCH(QString, text);
    // Always a point and no grouping, whatever the locale.
    QLocale::setDefault(QLocale(QLocale::German));
    QCOMPARE(betragText(betrag), text);
    QLocale::setDefault(QLocale::c());
}

KLADDO_TEST_MAIN(TestTurnierSumme)
#include "tst_turniersumme.moc"
