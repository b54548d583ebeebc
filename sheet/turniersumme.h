#ifndef TURNIERSUMME_H
#define TURNIERSUMME_H

#include <QString>
#include <QStringList>
#include <QVector>

#include "spieldaten.h"

// One player of a Turnier table as the totals see him, in seat order.
struct TurnierSpieler {
    QString name;
    int mgldNr = 0;
    bool mitglied = false;
    bool preisskat = false;
    SpielerBilanz bilanz;
};

// The amounts of a list. gegenspieler is the factor for the lost games of the
// other players at this table size (three or four players).
struct TurnierBetraege {
    int gewSpieleMinusVerlSpiele = 50;
    int gegenspieler = 40;
    double kartengeld = 1.0;
    double verlSpiel1Bis5 = 1.0;
    double verlSpielAb6 = 2.0;
    double preisskat = 10.0;
    double platz[4] = {0.0, 1.5, 2.5, 3.0};
};

// One player's figures, one for every row of the summary block.
struct TurnierSumme {
    int gewMinusVerl = 0;   // (won - lost) * factor
    int gegenspieler = 0;   // lost games of the others * factor
    int gesamt = 0;         // sum of the column plus both of the above
    double kartengeld = 0.0;
    double verlSpiele = 0.0;
    double platz = 0.0;
    double startgeld = 0.0;
    double summe = 0.0;     // card money + lost games + place + start money
    double kosten = 0.0;    // the same without the start money, as reported
};

// Seeger-Fabian points and money of all players of one table in series `serie`.
// Places are taken by the members only, ordered by total, the earlier seat first
// on equal totals; a table of n players pays places 1 to n.
QVector<TurnierSumme> berechneTurnierSummen(const QVector<TurnierSpieler>& spieler,
                                            const TurnierBetraege& betraege, int serie);

// The fee for `verloren` lost games: the first five at one rate, the others at the second.
double verlSpielKosten(int verloren, double bis5, double ab6);

// A money amount as the sheet, the report and the exports write it: two decimals, a point;
// more decimals when the amounts of the list have more.
QString betragText(double betrag);

// One player's results line "name|table|series|points|won|lost|money|-|member number".
QString spielstandzeile(const TurnierSpieler& spieler, const TurnierSumme& summe, int tischNr,
                        int serie);

// The zero line of a series start "name|table|series|0|0|0|0|-".
QString spielstandNullzeile(const QString& name, int tischNr, int serie);

#endif
