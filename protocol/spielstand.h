#ifndef SPIELSTAND_H
#define SPIELSTAND_H

#include <QString>
#include <QStringList>

#include "spieldaten.h"

// The rules of the running standings and the players' display names, without any widget.
namespace Spielstand {

// Counts one player column value into the tally: negative a lost, positive a won game.
void zaehle(SpielerBilanz& bilanz, int wert);

// Points of seat i (0 to 3) among the four tallies (a missing fourth player is a zero tally);
// with Seeger-Fabian: the sum plus g per won game less lost game, plus p per game lost by
// each of the other players.
int punkte(const SpielerBilanz bilanz[4], int i, bool seegerFabian, int g, int p);

// The standings text "name: points-Gwon-Vlost".
QString text(const QString& name, int punkte, const SpielerBilanz& bilanz);

// The seat that deals after n games at a table of the given size (4, else 3).
int geber(int spiele, int spieler);
// The seat that deals after n games of a Bierlachs round whose first game ersterGeber dealt
// (the low scorer of the round before): from the second game on, as geber.
int rundenGeber(int spiele, int ersterGeber, int spieler);

// The display name of a player among the names of the list in seat order: the first word,
// extended from the full name while the first other player whose name begins with it still
// begins with it.
QString kurzName(const QString& name, const QStringList& namen);

} // namespace Spielstand

#endif
