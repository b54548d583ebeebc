/*
 * Keeps the pairing state of two lists at one table and converts the items they exchange. The role
 * is not stored but follows from gekoppelt and zweitListeTischNr together, so each transition must
 * leave both consistent. The free functions write the settings as texts and split a received data
 * message into header, players and settings.
 */
#include "kopplung.h"

#include "xmlformat.h"

void Kopplung::anfragen(int tisch)
{
    zweitListeTischNr = tisch;
    anfrageOffen = true;
}

void Kopplung::alsZweitliste(int tisch, const QString& erstIp, const QString& eigeneIp)
{
    zweitListeTischNr = tisch;
    gekoppelt = true;
    erstlisteIp = erstIp;
    zweitlisteIp = eigeneIp;
    anfrageOffen = false;
}

void Kopplung::alsErstliste(const QString& eigeneIp, const QString& zweitIp)
{
    gekoppelt = true;
    erstlisteIp = eigeneIp;
    zweitlisteIp = zweitIp;
}

void Kopplung::abgelehnt()
{
    trennen();
    // trennen() keeps the table number; darfVerbinden() needs it below 1 before another request
    // can go out.
    zweitListeTischNr = 0;
}

void Kopplung::trennen()
{
    gekoppelt = false;
    erstlisteIp.clear();
    zweitlisteIp.clear();
    anfrageOffen = false;
}

void Kopplung::alsKopieBehalten()
{
    kopieVonTischNr = zweitListeTischNr;
    zweitListeTischNr = 0;
}

bool enthaeltSpielerzeile(const QStringList& texte)
{
    Spielerzeile s;
    for (const QString& t : texte)
        if (leseSpielerzeile(t, &s))
            return true;
    return false;
}

QStringList einstellungsItems(const ListenEinstellungen& e)
{
    const auto betrag = [](double v) { return betragAlsText(v, 1); };
    QStringList l;
    // Positions are fixed: 0 the game count, 1 to 4 platz, 5 to 8 amounts, 9 to 11 points, 12
    // gruppe.
    l << QString::number(e.anzahlSpiele);
    for (double p : e.platz)
        l << betrag(p);
    l << betrag(e.kartengeld) << betrag(e.verlSpiel1Bis5) << betrag(e.verlSpielAb6)
      << betrag(e.preisskat);
    l << QString::number(e.gewSpieleMinusVerlSpiele) << QString::number(e.verlSpieleDerGegenSpieler3)
      << QString::number(e.verlSpieleDerGegenSpieler4);
    l << e.gruppe;
    return l;
}

bool leseZweitlisteInhalt(const QStringList& items, ZweitlisteInhalt* inhalt)
{
    if (items.size() < 2)
        return false;
    *inhalt = ZweitlisteInhalt();
    inhalt->tischNr = nachrichtenZahl(items.at(0));
    inhalt->serie = nachrichtenZahl(items.at(1));
    int i = 2;
    for (; i < items.size(); ++i) {
        if (items.at(i) == QLatin1String("SpielerEnde")) {
            inhalt->spielerEnde = true;
            ++i;
            break;
        }
        // After four players the loop still runs on, since the marker must be found. With the
        // marker at index 5, i ends at 6, where the settings start.
        Spielerzeile s;
        // A table has four seats at most.
        if (leseSpielerzeile(items.at(i), &s) && inhalt->spieler.size() < 4)
            inhalt->spieler << s;
    }
    if (inhalt->spielerEnde)
        inhalt->einstellungen = items.mid(i);
    return true;
}

int nachrichtenZahl(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok, 10);
    // Text such as "12a" or a number beyond int gives 0, indistinguishable from a sent "0".
    return ok ? n : 0;
}
