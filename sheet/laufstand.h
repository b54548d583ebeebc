#ifndef LAUFSTAND_H
#define LAUFSTAND_H

#include <QVector>

#include "spieldaten.h"

class QSqlDatabase;

// Where the database stands: the changes made through the connection, and the version that
// moves when another connection commits. Unknown without SQLite.
struct Datenstand {
    qint64 aenderungen = -1;
    quint32 version = 0;
    bool bekannt() const { return aenderungen >= 0; }
    bool operator==(const Datenstand& o) const
    {
        return aenderungen == o.aenderungen && version == o.version;
    }
};
Datenstand datenstand(const QSqlDatabase& db);

// The tallies of every stored game, read in one pass, for the rows of a sheet, the totals
// and the standings of one change of the list without asking the database again each time.
class Laufstand
{
public:
    explicit Laufstand(const QSqlDatabase& db);

    // Whether the stored games are still those that were read.
    bool aktuell(const QSqlDatabase& db) const;
    // The game that one statement has just stored as row zeile, a new row or the rows of that
    // number replaced; taken over only when nothing else changed the database in between.
    void gespeichert(const Datenstand& vorher, const Datenstand& nachher, int zeile, const SpielDaten& s,
                     bool neu);

    // Tally of player column spalte (12 to 15) over the games up to row zeile.
    SpielerBilanz bilanzBis(int spalte, int zeile) const;
    // The same over every stored game.
    SpielerBilanz bilanz(int spalte) const;
    int eingepassteBis(int zeile) const;
    // The highest row number (0 without games) and the number of games with a row number.
    int hoechsteZeile() const;
    int anzahlMitZeile() const;

private:
    struct Spiel {
        int zeile;
        bool mitZeile;
        int werte[4];
        bool eingepasst;
    };
    struct Summe {
        int zeile;
        SpielerBilanz spieler[4];
        int eingepasst;
    };
    void rechnen();
    const Summe* summeBis(int zeile) const;

    QVector<Spiel> spiele;  // in the order the table yields them
    QVector<Summe> summen;  // ascending by row, each the sum up to its row
    Summe alle{};
    Datenstand gelesen;
};

#endif
