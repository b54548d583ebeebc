/*
 * Compares stored games and builds them from database records, so that the rest of the program can
 * handle a game as a plain value instead of a QSqlRecord.
 */
#include "spieldaten.h"

#include <QVariant>

bool SpielDaten::operator==(const SpielDaten& o) const
{
    // Compares all 17 fields; a field added to the struct must be added here too, or two games
    // differing only in it count as equal.
    return spiel == o.spiel && mit == o.mit && ohne == o.ohne && hand == o.hand
        && schneider == o.schneider && angSchneider == o.angSchneider && schwarz == o.schwarz
        && angSchwarz == o.angSchwarz && offen == o.offen && gewonnen == o.gewonnen
        && verloren == o.verloren && spieler1 == o.spieler1 && spieler2 == o.spieler2
        && spieler3 == o.spieler3 && spieler4 == o.spieler4 && eingepasst == o.eingepasst
        && reizung == o.reizung;
}

SpielDaten spielDatenAusRecord(const QSqlRecord& rec)
{
    SpielDaten s;
    // QSqlRecord::value() gives an invalid QVariant for an unknown column, so a missing or NULL
    // column reads as 0 or false.
    s.spiel = rec.value("Spiel").toInt();
    s.mit = rec.value("Mit").toInt();
    s.ohne = rec.value("Ohne").toInt();
    s.hand = rec.value("Hand").toBool();
    s.schneider = rec.value("Schneider").toBool();
    s.angSchneider = rec.value("AngSchneider").toBool();
    s.schwarz = rec.value("Schwarz").toBool();
    s.angSchwarz = rec.value("AngSchwarz").toBool();
    s.offen = rec.value("Offen").toBool();
    s.gewonnen = rec.value("Gewonnen").toInt();
    s.verloren = rec.value("Verloren").toInt();
    s.spieler1 = rec.value("Spieler1").toInt();
    s.spieler2 = rec.value("Spieler2").toInt();
    s.spieler3 = rec.value("Spieler3").toInt();
    s.spieler4 = rec.value("Spieler4").toInt();
    s.eingepasst = rec.value("Eingepasst").toBool();
    s.reizung = rec.value("Reizung").toInt();
    return s;
}
