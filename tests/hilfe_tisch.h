#ifndef HILFE_TISCH_H
#define HILFE_TISCH_H

#include "testhilfe.h"

namespace TestHilfe {

// A stored list of table 3, series 2, with Anna, Bernd, Carla (and Dieter at four players)
// in the register and at the table, in the given mode.
DatenbankFixture tischListe(int spieler, int modus, int blPunkte = 500);

// A game row whose player columns hold the given scores (a Kreuz game, won by a positive
// score and lost by a negative one; all zero is a passed-in game).
SpielZeile spielMit(int zeile, int s1, int s2, int s3, int s4 = 0);

} // namespace TestHilfe

#endif
