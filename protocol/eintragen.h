#ifndef EINTRAGEN_H
#define EINTRAGEN_H

#include <QString>
#include <QVector>

#include "nachricht.h"
#include "spieldaten.h"

// Where a stored game is reported: a paired second list and the tournament manager.
struct SpielPruefenZiele {
    bool listenGekoppelt = false;
    QString zweitlisteIp;
    QString turneroIp;
    QString gruppe;
};

// The messages of type 13 for one stored game, in sending order: first to the paired
// second list, then to the tournament manager; none when neither is there.
QVector<Nachricht> spielPruefenNachrichten(const SpielPruefenZiele& ziele, int tischNr, int serie,
                                           int zeile, const SpielDaten& spiel);

#endif
