#ifndef SPALTEN_H
#define SPALTEN_H

#include <QString>
#include <QVariant>
#include <QVector>

#include "zelle.h"

class QSqlRecord;

// The columns of the game grid. A game row has one cell per column 0 .. letzte(n); the
// totals row has cells from the first player column on, its index k being column 11 + k.
namespace Spalten {

constexpr int spielwert = 0;
constexpr int mit = 1;
constexpr int ohne = 2;
constexpr int hand = 3; // then Schneider, announced, Schwarz, announced
constexpr int offen = 8;
constexpr int gewonnenWert = 9;
constexpr int verlorenWert = 10;
constexpr int ersteSpieler = 11;

// Player p counted from 1.
constexpr int summe(int p) { return ersteSpieler + 3 * (p - 1); }
constexpr int gewonnen(int p) { return summe(p) + 1; }
constexpr int verloren(int p) { return summe(p) + 2; }

// After the players of an n-player table.
constexpr int eingepasst(int n) { return ersteSpieler + 3 * n; }
constexpr int reizung(int n) { return eingepasst(n) + 1; }
constexpr int letzte(int n) { return eingepasst(n) + 2; }

// The index of a column's cell in the totals row.
constexpr int inSummenZeile(int spalte) { return spalte - ersteSpieler; }

struct Bereich {
    int links;
    int rechts;
};

// The x range of a column, measured from the sheet's left edge.
constexpr Bereich bereich(int c, int n)
{
    if (c == spielwert)
        return {30, 80};
    if (c <= offen)
        return {80 + 30 * (c - 1), 110 + 30 * (c - 1)};
    if (c == gewonnenWert)
        return {320, 360};
    if (c == verlorenWert)
        return {360, 400};
    if (c < eingepasst(n)) {
        const int p = 400 + 90 * ((c - ersteSpieler) / 3);
        switch ((c - ersteSpieler) % 3) {
        case 0:
            return {p, p + 50};
        case 1:
            return {p + 50, p + 70};
        default:
            return {p + 70, p + 90};
        }
    }
    const int e = 400 + 90 * n;
    if (c == eingepasst(n))
        return {e, e + 20};
    if (c == reizung(n))
        return {e + 20, e + 60};
    return {e + 60, e + 60};
}

// Writes into cell i of a grid row; an index the row does not have writes nothing.
inline void schreibe(QVector<Zelle>& zeile, int i, const QString& text, const QVariant& wert,
                     int ausrichtung)
{
    if (i >= 0 && i < zeile.size())
        zeile[i].setText(text, wert, ausrichtung);
}

// What the writers leave in the cells of one grid row, worked out before the row itself is
// written: per cell the last text with its alignment and the last valid value. Written in
// one go, a text that stays as it is costs nothing.
struct Zeilenbild {
    struct Eintrag {
        bool gesetzt = false;
        QString text;
        QVariant wert;
        int ausrichtung = Qt::AlignLeft;
    };
    explicit Zeilenbild(int zellen = 0) : eintraege(zellen) {}
    QVector<Eintrag> eintraege;
};

inline void schreibe(Zeilenbild& zeile, int i, const QString& text, const QVariant& wert,
                     int ausrichtung)
{
    if (i < 0 || i >= zeile.eintraege.size())
        return;
    Zeilenbild::Eintrag& e = zeile.eintraege[i];
    e.gesetzt = true;
    e.text = text;
    if (wert.isValid())
        e.wert = wert;
    e.ausrichtung = ausrichtung;
}

// Writes the image into the row as the writes it records would have; with leeren every
// other cell is emptied, as if the whole row had been emptied first. With wieNeu the row
// also keeps no value or shift from before, as a row of new items written so would.
void schreibeBild(QVector<Zelle>& zeile, const Zeilenbild& bild, bool leeren,
                  bool wieNeu = false);
// Adds the writes of quelle after those of ziel, as if both were written in turn.
void bildUebernehmen(Zeilenbild& ziel, const Zeilenbild& quelle);

// The game's own columns 0 to 10 of a row: value, matadors, levels, won and lost value.
void spielSchreiben(Zeilenbild& spiel, const QSqlRecord& rec);

// Player p's sum (right-aligned), won and lost count (centred) in the totals row; with
// mitWert also as the cells' values.
template <typename Zeile>
void spielerSummen(Zeile& summen, int p, int summe, int gewonnen, int verloren, bool mitWert)
{
    const int s = inSummenZeile(Spalten::summe(p));
    auto wert = [mitWert](int v) { return mitWert ? QVariant(v) : QVariant(); };
    schreibe(summen, s, QStringLiteral("%1").arg(summe), wert(summe), Qt::AlignRight);
    schreibe(summen, s + 1, QStringLiteral("%1").arg(gewonnen), wert(gewonnen), Qt::AlignCenter);
    schreibe(summen, s + 2, QStringLiteral("%1").arg(verloren), wert(verloren), Qt::AlignCenter);
}

// The passed-in count (only for a passed-in game, also into the totals row) and the bid.
void eingepasstUndReizung(Zeilenbild& spiel, Zeilenbild& summen, int n, const QSqlRecord& rec,
                          int eingepasstAnzahl);

} // namespace Spalten

#endif
