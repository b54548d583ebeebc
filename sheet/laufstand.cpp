/*
 * Reads the stored games once and keeps running tallies per row, so that later questions about a
 * player's points, wins and losses are answered from memory. The constructor notes the state of
 * the database and loads the games, and rechnen turns them into sums. aktuell tells whether those
 * sums still hold, and gespeichert takes in one stored game without a new read.
 */
#include "laufstand.h"

#include <QDebug>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

#include <sqlite3.h>

#include "sql.h"

namespace {

// The SQLite connection under the driver; null for any other driver.
sqlite3* sqliteVerbindung(const QSqlDatabase& db)
{
    // The type name is checked first, because the cast below would misread the handle of another
    // driver.
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(h.constData());
}

} // namespace

Datenstand datenstand(const QSqlDatabase& db)
{
    Datenstand s;
    sqlite3* verbindung = sqliteVerbindung(db);
    if (!verbindung)
        return s;
    // The pragma opens a read of its own, and so sees what other connections committed.
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(verbindung, "PRAGMA data_version", -1, &q, nullptr) == SQLITE_OK
        && sqlite3_step(q) == SQLITE_ROW) {
        s.version = quint32(sqlite3_column_int64(q, 0));
        s.aenderungen = sqlite3_total_changes(verbindung);
    }
    sqlite3_finalize(q);
    return s;
}

// The state is taken before the games are read, so a change in between makes aktuell answer false
// rather than pass unnoticed.
Laufstand::Laufstand(const QSqlDatabase& db)
    : gelesen(datenstand(db))
{
    static const char* const abfrage =
        "SELECT Zeile, Spieler1, Spieler2, Spieler3, Spieler4, Eingepasst FROM SpielListe";
    // Straight from SQLite: six numbers a game, without a QVariant for each of them.
    if (sqlite3* verbindung = sqliteVerbindung(db)) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(verbindung, abfrage, -1, &q, nullptr) == SQLITE_OK) {
            // A null row number reads as 0, so mitZeile records separately whether there was one.
            while (sqlite3_step(q) == SQLITE_ROW)
                spiele.append({sqlite3_column_int(q, 0),
                               sqlite3_column_type(q, 0) != SQLITE_NULL,
                               {sqlite3_column_int(q, 1), sqlite3_column_int(q, 2),
                                sqlite3_column_int(q, 3), sqlite3_column_int(q, 4)},
                               sqlite3_column_int(q, 5) != 0});
        } else {
            qWarning().noquote() << "SQL-Fehler:" << sqlite3_errmsg(verbindung) << "in"
                                 << abfrage;
        }
        sqlite3_finalize(q);
    } else {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (sqlAusfuehren(q, QString::fromLatin1(abfrage)))
            while (q.next())
                spiele.append({q.value(0).toInt(),
                               !q.value(0).isNull(),
                               {q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                                q.value(4).toInt()},
                               q.value(5).toBool()});
    }
    rechnen();
}

bool Laufstand::aktuell(const QSqlDatabase& db) const
{
    // Two unknown states compare equal, so equality alone would not be enough.
    return gelesen.bekannt() && datenstand(db) == gelesen;
}

void Laufstand::gespeichert(const Datenstand& vorher, const Datenstand& nachher, int zeile,
                            const SpielDaten& s, bool neu)
{
    // If something else changed the database, the state is set to unknown: from then on aktuell
    // answers false and the kept sums count as outdated.
    if (!(vorher == gelesen) || !nachher.bekannt()) {
        gelesen = Datenstand();
        return;
    }
    const Spiel spiel{zeile, true, {s.spieler1, s.spieler2, s.spieler3, s.spieler4}, s.eingepasst};
    if (neu) {
        spiele.append(spiel);
    } else {
        for (Spiel& alt : spiele)
            if (alt.mitZeile && alt.zeile == zeile)
                alt = spiel;
    }
    gelesen = nachher;
    rechnen();
}

void Laufstand::rechnen()
{
    QVector<Spiel> geordnet = spiele;
    std::stable_sort(geordnet.begin(), geordnet.end(),
                     [](const Spiel& a, const Spiel& b) { return a.zeile < b.zeile; });
    summen.clear();
    Summe laufend{};
    for (const Spiel& s : geordnet) {
        for (int p = 0; p < 4; ++p) {
            const int v = s.werte[p];
            laufend.spieler[p].summe += v;
            if (v > 0)
                ++laufend.spieler[p].gewonnen;
            else if (v < 0)
                ++laufend.spieler[p].verloren;
        }
        if (s.eingepasst)
            ++laufend.eingepasst;
        laufend.zeile = s.zeile;
        // Games that share a row give one entry holding the total after the last of them: rows 1,
        // 1, 2 leave two entries.
        if (!summen.isEmpty() && summen.last().zeile == s.zeile)
            summen.last() = laufend;
        else
            summen.append(laufend);
    }
    alle = laufend;
}

const Laufstand::Summe* Laufstand::summeBis(int zeile) const
{
    // Finds the first entry beyond zeile and steps back one: with rows 1, 2 and 5, asking for 4
    // gives the entry of row 2, and asking for 0 gives null.
    auto it = std::upper_bound(summen.cbegin(), summen.cend(), zeile,
                               [](int z, const Summe& s) { return z < s.zeile; });
    return it == summen.cbegin() ? nullptr : &*(it - 1);
}

SpielerBilanz Laufstand::bilanzBis(int spalte, int zeile) const
{
    const Summe* s = summeBis(zeile);
    // Columns 12 to 15 map to the indices 0 to 3; another column, or no game up to zeile, gives a
    // default tally.
    if (!s || spalte < 12 || spalte > 15)
        return SpielerBilanz();
    return s->spieler[spalte - 12];
}

SpielerBilanz Laufstand::bilanz(int spalte) const
{
    if (spalte < 12 || spalte > 15)
        return SpielerBilanz();
    return alle.spieler[spalte - 12];
}

int Laufstand::eingepassteBis(int zeile) const
{
    const Summe* s = summeBis(zeile);
    return s ? s->eingepasst : 0;
}

int Laufstand::hoechsteZeile() const
{
    int h = 0;
    for (const Spiel& s : spiele)
        if (s.mitZeile)
            h = qMax(h, s.zeile);
    return h;
}

// Counts games, not distinct rows: rows 1, 1, 2 give 3, while hoechsteZeile gives 2.
int Laufstand::anzahlMitZeile() const
{
    return int(std::count_if(spiele.cbegin(), spiele.cend(),
                             [](const Spiel& s) { return s.mitZeile; }));
}
