#ifndef NACHRICHT_H
#define NACHRICHT_H

#include <QString>
#include <QStringList>

// Message types exchanged with the other copies and the tournament manager.
enum NachrichtenTyp : unsigned {
    Unbekannt = 0,
    TischNummer = 12,
    SpielPruefen = 13,
    SpielKopie = 14
};

// One network message: "%1:%2:%3$" (type, address, group) followed by the items joined by "@".
struct Nachricht {
    unsigned typ = 0;
    QString ipAdresse;
    QString gruppenId;
    QStringList daten;
};

QString messageToString(const Nachricht& n);
Nachricht parseMessage(const QString& text);

#endif
