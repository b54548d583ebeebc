#ifndef VERTEILUNG_H
#define VERTEILUNG_H

#include <QString>
#include <QStringList>

#include "kopplung.h"
#include "nachricht.h"

// What the dispatcher does with a received message.
enum class Handlung {
    Keine,          // not taken
    TischVergeben,  // 3: the manager says the table is taken
    Spielerliste,   // 4: the player register
    Auslosung,      // 6: the draw
    Einstellungen,  // 15: the manager's money settings
    Spielstand,     // 7: results lines of another table
    Anfrage,        // 8: a pairing request for the own table
    Daten,          // 9: the first list's data
    Ablehnung,      // 10: the request was refused
    Abmeldung,      // 11: the second list has released itself
    TischNummer,    // 12: a peer's table number
    SpielPruefen,   // 13: the first list's entry of a game, for the cross-check
    SpielKopie      // 14: a stored game of the first list
};

// What the dispatcher reads of the window to decide.
struct VerteilerLage {
    QString eigeneIp;
    QString gruppe;
    int tischNr = 0;              // the table number spin box
    int serie = 0;                // the series spin box
    bool spielerListeGeladen = false;
    bool turneroAbsender = false; // the sender is the connected manager
    Kopplung kopplung;
    QStringList bekannteAdressen; // the directory of participants
};

struct Entscheidung {
    Handlung handlung = Handlung::Keine;
    Nachricht nachricht;
    QString absenderAdresse;      // the address in the sender's name
};

// Reads a message and decides whether and how it is taken.
Entscheidung entscheideNachricht(const QString& from, const QString& text, const VerteilerLage& lage);

// The first list's answer to an accepted request.
enum class PaarungsAntwort { SchonZweitliste, Annehmen, NichtGestartet };
PaarungsAntwort paarungsAntwort(bool gekoppelt, bool serieGestartet);

#endif
