#ifndef HILFE_ZWEITLISTE_H
#define HILFE_ZWEITLISTE_H

#include <QList>
#include <QSignalSpy>
#include <QString>
#include <QStringList>

#include "nachricht.h"
#include "spieldaten.h"

// Helpers of the second-list and manager tests.
namespace ZweitlisteHilfe {

// A participant as the network client names it: "<name>@<address>:40001".
QString nick(const QString& name, const QString& adresse);

QString text(unsigned typ, const QString& ip, const QString& gruppe, const QStringList& daten);

// The messages a spy on Client::gesendet has recorded, read; only those of the given type
// when typ is not 0.
QList<Nachricht> gesendet(const QSignalSpy& spy, unsigned typ = 0);

// The 17 values of a game as they travel.
QStringList werte(const SpielDaten& s);

// The data message of a first list of table tisch, series serie: the players as lines, the
// thirteen settings items (number of games first, group last).
QStringList zweitlisteDaten(int tisch, int serie, const QStringList& spieler, const QStringList& einstellungen);
QStringList einstellungen(int anzahlSpiele, const QString& platz1, const QString& gruppe);

} // namespace ZweitlisteHilfe

#endif
