#ifndef SPIELDATEN_H
#define SPIELDATEN_H

#include <QSqlRecord>

// One game as stored in table SpielListe, without its row number.
struct SpielDaten {
    int spiel = 0;
    int mit = 0;
    int ohne = 0;
    bool hand = false;
    bool schneider = false;
    bool angSchneider = false;
    bool schwarz = false;
    bool angSchwarz = false;
    bool offen = false;
    int gewonnen = 0;
    int verloren = 0;
    int spieler1 = 0;
    int spieler2 = 0;
    int spieler3 = 0;
    int spieler4 = 0;
    bool eingepasst = false;
    int reizung = 0;

    bool operator==(const SpielDaten& o) const;
    bool operator!=(const SpielDaten& o) const { return !(*this == o); }
};

// Reads the 17 game values of a SpielListe record by column name.
SpielDaten spielDatenAusRecord(const QSqlRecord& rec);

// Tally over one player column of the list: games lost and won as declarer, sum of points.
struct SpielerBilanz {
    int verloren = 0;
    int gewonnen = 0;
    int summe = 0;
};

#endif
