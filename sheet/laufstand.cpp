#include "laufstand.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

#include "sql.h"

Laufstand::Laufstand(const QSqlDatabase& db)
{
    struct Spiel {
        int zeile;
        int werte[4];
        bool eingepasst;
    };
    QVector<Spiel> spiele;
    QSqlQuery q(db);
    if (sqlAusfuehren(q, QStringLiteral("SELECT Zeile, Spieler1, Spieler2, Spieler3, Spieler4, "
                                        "Eingepasst FROM SpielListe")))
        while (q.next())
            spiele.append({q.value(0).toInt(),
                           {q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                            q.value(4).toInt()},
                           q.value(5).toBool()});
    std::stable_sort(spiele.begin(), spiele.end(),
                     [](const Spiel& a, const Spiel& b) { return a.zeile < b.zeile; });
    Stand laufend{};
    for (const Spiel& s : spiele) {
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
        if (!staende.isEmpty() && staende.last().zeile == s.zeile)
            staende.last() = laufend;
        else
            staende.append(laufend);
    }
}

const Laufstand::Stand* Laufstand::standBis(int zeile) const
{
    auto it = std::upper_bound(staende.cbegin(), staende.cend(), zeile,
                               [](int z, const Stand& s) { return z < s.zeile; });
    return it == staende.cbegin() ? nullptr : &*(it - 1);
}

SpielerBilanz Laufstand::bilanzBis(int spalte, int zeile) const
{
    const Stand* s = standBis(zeile);
    if (!s || spalte < 12 || spalte > 15)
        return SpielerBilanz();
    return s->spieler[spalte - 12];
}

int Laufstand::eingepassteBis(int zeile) const
{
    const Stand* s = standBis(zeile);
    return s ? s->eingepasst : 0;
}
