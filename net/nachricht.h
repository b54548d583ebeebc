#ifndef NACHRICHT_H
#define NACHRICHT_H

#include <QString>
#include <QStringList>

// Message types exchanged with the other copies and the tournament manager.
enum NachrichtenTyp : unsigned {
    Unbekannt = 0,
    TischVergeben = 3,
    Spielerliste = 4,
    SpielerdatenAnfordern = 5,
    Gruppenzuordnung = 6,
    Spielstand = 7,
    ZweitlisteAnmelden = 8,
    ZweitlisteDaten = 9,
    ZweitlisteAbgelehnt = 10,
    ZweitlisteAbgemeldet = 11,
    TischNummer = 12,
    SpielPruefen = 13,
    SpielKopie = 14,
    TurnierEinstellungen = 15,
    ProtokollXml = 16,
    ProtokollPdf = 17
};

// One network message: "%1:%2:%3$" (type, address, group) followed by the items joined by "@".
// Nothing is escaped: a header field must hold neither ":" nor "$", an item no "$" and,
// except for the last item of type 17, no "@".
struct Nachricht {
    unsigned typ = 0;
    QString ipAdresse;
    QString gruppenId;
    QStringList daten;
};

QString messageToString(const Nachricht& n);
// A text that does not split into a header of three fields and a body reads as type 0.
Nachricht parseMessage(const QString& text);

#endif
