#ifndef KOPPLUNG_H
#define KOPPLUNG_H

#include <QList>
#include <QString>
#include <QStringList>

#include "spielerzeile.h"

// The pairing of a first and a second list at one table, as one value. The main window keeps
// these fields as its own members; kopplung() and setzeKopplung() carry them over.
struct Kopplung {
    int zweitListeTischNr = 0; // table whose second list this program is or wants to be
    int kopieVonTischNr = 0;   // table of which this list is a copy after a release
    bool gekoppelt = false;
    QString erstlisteIp;       // at a first list its own address
    QString zweitlisteIp;      // at a second list its own address
    bool anfrageOffen = false; // a request has gone out and waits for its answer

    bool istZweitliste() const { return gekoppelt && zweitListeTischNr > 0; }
    bool istErstliste() const { return gekoppelt && zweitListeTischNr == 0; }
    bool wartetAufAntwort() const { return anfrageOffen && zweitListeTischNr > 0 && !gekoppelt; }
    bool darfVerbinden() const { return zweitListeTischNr < 1 && !gekoppelt; }

    // The request for table tisch has gone out.
    void anfragen(int tisch);
    // The first list at erstIp has sent its data: this program is its second list.
    void alsZweitliste(int tisch, const QString& erstIp, const QString& eigeneIp);
    // A request from zweitIp has been accepted: this program is the first list.
    void alsErstliste(const QString& eigeneIp, const QString& zweitIp);
    // The request has been refused.
    void abgelehnt();
    // The link ends on this side; the table numbers stay.
    void trennen();
    // After a release the list stays as a copy of the first list's table.
    void alsKopieBehalten();
};

// True when at least one of the texts is a player line.
bool enthaeltSpielerzeile(const QStringList& texte);

// The list parameters that a first list hands to its second list.
struct ListenEinstellungen {
    int anzahlSpiele = 0;
    double platz[4] = {0, 0, 0, 0};
    double kartengeld = 0;
    double verlSpiel1Bis5 = 0;
    double verlSpielAb6 = 0;
    double preisskat = 0;
    int gewSpieleMinusVerlSpiele = 0;
    int verlSpieleDerGegenSpieler3 = 0;
    int verlSpieleDerGegenSpieler4 = 0;
    QString gruppe;
};

// The thirteen settings items: amounts with one decimal and a point (more when an amount has
// more, so that the second list counts with the same money), points as integers.
QStringList einstellungsItems(const ListenEinstellungen& e);

// The items of a first list's data message, read.
struct ZweitlisteInhalt {
    int tischNr = 0;
    int serie = 0;
    QList<Spielerzeile> spieler;   // the player lines before "SpielerEnde", at most four
    bool spielerEnde = false;      // the marker was found
    QStringList einstellungen;     // the items after the marker
};

// Needs the table number and the series; false with fewer than two items. Items before the
// marker that are no player line are passed over.
bool leseZweitlisteInhalt(const QStringList& items, ZweitlisteInhalt* inhalt);

// "Item N as a number": a decimal integer, 0 when the text is none.
int nachrichtenZahl(const QString& text);

#endif
