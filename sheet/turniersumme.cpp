/*
 * Works out the points and the money of one table in three passes: each player's own figures, then
 * the place money, which needs all totals, and last the sums, which need the place money. Results
 * keep the seat order of the input, so summen[i] belongs to spieler[i]. The text functions turn
 * finished figures into lines whose fields are split by "|".
 */
#include "turniersumme.h"

#include <algorithm>

#include "xmlformat.h"

double verlSpielKosten(int verloren, double bis5, double ab6)
{
    // With rates 1.0 and 2.0, five lost games cost 5.0 and seven cost 5 * 1.0 + 2 * 2.0 = 9.0.
    if (verloren <= 5)
        return verloren * bis5;
    return 5 * bis5 + (verloren - 5) * ab6;
}

QVector<TurnierSumme> berechneTurnierSummen(const QVector<TurnierSpieler>& spieler,
                                            const TurnierBetraege& betraege, int serie)
{
    const int n = spieler.size();
    QVector<TurnierSumme> summen(n);

    // The table's lost games are added up once; the others' share is this sum less the player's
    // own. With 2, 3 and 1 lost, the first player gets (6 - 2) * 40 = 160.
    int alleVerloren = 0;
    for (const TurnierSpieler& s : spieler)
        alleVerloren += s.bilanz.verloren;

    for (int i = 0; i < n; ++i) {
        const SpielerBilanz& b = spieler[i].bilanz;
        TurnierSumme& t = summen[i];
        t.gewMinusVerl = (b.gewonnen - b.verloren) * betraege.gewSpieleMinusVerlSpiele;
        t.gegenspieler = (alleVerloren - b.verloren) * betraege.gegenspieler;
        t.gesamt = b.summe + t.gewMinusVerl + t.gegenspieler;
        t.kartengeld = serie == 1 ? betraege.kartengeld : 0.0;
        t.verlSpiele = verlSpielKosten(b.verloren, betraege.verlSpiel1Bis5, betraege.verlSpielAb6);
        t.startgeld = serie == 1 && spieler[i].preisskat ? betraege.preisskat : 0.0;
    }

    // Places among the members: higher total first, the earlier seat on a tie.
    QVector<int> mitglieder;
    for (int i = 0; i < n; ++i)
        if (spieler[i].mitglied)
            mitglieder << i;
    std::stable_sort(mitglieder.begin(), mitglieder.end(),
                     [&summen](int a, int b) { return summen[a].gesamt > summen[b].gesamt; });
    // The bound 4 is the length of betraege.platz. Players who are not members keep 0.0.
    const int plaetze = std::min(n, 4);
    for (int k = 0; k < mitglieder.size() && k < plaetze; ++k)
        summen[mitglieder[k]].platz = betraege.platz[k];

    for (TurnierSumme& t : summen) {
        double geld = 0.0;
        geld += t.kartengeld;
        geld += t.verlSpiele;
        geld += t.platz;
        // Taken before the start money is added: 1.0 + 9.0 + 1.5 gives kosten 11.5, and a start
        // money of 10.0 makes summe 21.5.
        t.kosten = geld;
        geld += t.startgeld;
        t.summe = geld;
    }
    return summen;
}

QString betragText(double betrag)
{
    return betragAlsText(betrag, 2);
}

QString spielstandzeile(const TurnierSpieler& spieler, const TurnierSumme& summe, int tischNr,
                        int serie)
{
    // One arg() call for all fields, so that a name with "%" cannot take the others' places.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|-|%8")
        .arg(spieler.name, QString::number(tischNr), QString::number(serie),
             QString::number(summe.gesamt), QString::number(spieler.bilanz.gewonnen),
             QString::number(spieler.bilanz.verloren), betragText(summe.kosten),
             QString::number(spieler.mgldNr));
}

QString spielstandNullzeile(const QString& name, int tischNr, int serie)
{
    return QStringLiteral("%1|%2|%3|0|0|0|0|-")
        .arg(name, QString::number(tischNr), QString::number(serie));
}
