/*
 * Builds list fixtures with fixed names and game rows derived from the players' scores.
 */
#include "hilfe_tisch.h"

namespace TestHilfe {

DatenbankFixture tischListe(int spieler, int modus, int blPunkte)
{
    DatenbankFixture f;
    f.register_ = {{1, QStringLiteral("Anna")}, {2, QStringLiteral("Bernd")},
                   {3, QStringLiteral("Carla")}, {4, QStringLiteral("Dieter")}};
    f.teilnehmer = f.register_.mid(0, spieler);
    f.tischNr = 3;
    f.serie = 2;
    f.anzahlSpiele = spieler == 3 ? 36 : 48;
    f.modus = modus;
    f.blPunkte = blPunkte;
    return f;
}

SpielZeile spielMit(int zeile, int s1, int s2, int s3, int s4)
{
    // A score of -48 gives Verloren 48, stored without sign. Scores that cancel out, such as 24
    // and -24, leave both columns 0 without counting as passed in.
    const int punkte = s1 + s2 + s3 + s4;
    const bool eingepasst = s1 == 0 && s2 == 0 && s3 == 0 && s4 == 0;
    return {zeile, {eingepasst ? 0 : 12, eingepasst ? 0 : 1, 0, 0, 0, 0, 0, 0, 0,
                    punkte > 0 ? punkte : 0, punkte < 0 ? -punkte : 0, s1, s2, s3, s4,
                    eingepasst ? 1 : 0, 0}};
}

} // namespace TestHilfe
