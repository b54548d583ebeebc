#ifndef LAUFSTAND_H
#define LAUFSTAND_H

#include <QVector>

#include "spieldaten.h"

class QSqlDatabase;

// The running tallies of every stored game, read in one pass, for drawing all rows of a
// sheet without asking the database again for each row.
class Laufstand
{
public:
    explicit Laufstand(const QSqlDatabase& db);

    // Tally of player column spalte (12 to 15) over the games up to row zeile.
    SpielerBilanz bilanzBis(int spalte, int zeile) const;
    int eingepassteBis(int zeile) const;

private:
    struct Stand {
        int zeile;
        SpielerBilanz spieler[4];
        int eingepasst;
    };
    const Stand* standBis(int zeile) const;
    QVector<Stand> staende; // ascending by row, each the sum up to its row
};

#endif
