/*
 * Builds a stored list from bare names and turns field values into one comparable line of text.
 */
#include "hilfe_spieleintrag.h"

#include <QSqlField>

namespace EintragHilfe {

TestHilfe::DatenbankFixture tisch(const QStringList& namen, int modus, int anzahlSpiele)
{
    TestHilfe::DatenbankFixture f;
    for (int i = 0; i < namen.size(); ++i) {
        // Numbers start at 1 and are the same in both lists.
        f.register_ << TestHilfe::Spieler{i + 1, namen[i]};
        f.teilnehmer << TestHilfe::Spieler{i + 1, namen[i]};
    }
    f.modus = modus;
    f.anzahlSpiele = anzahlSpiele;
    return f;
}

QString felder(const QVariantMap& werte)
{
    // QVariantMap iterates by key, so insertion order has no effect: Spiel 12 and Mit 1 give
    // "Mit=1 Spiel=12".
    QStringList t;
    for (auto it = werte.cbegin(); it != werte.cend(); ++it)
        t << it.key() + QLatin1Char('=') + it.value().toString();
    return t.join(QLatin1Char(' '));
}

QString felder(const QSqlRecord& rec)
{
    QVariantMap werte;
    for (int i = 0; i < rec.count(); ++i)
        if (!rec.isNull(i))
            werte.insert(rec.fieldName(i), rec.value(i));
    return felder(werte);
}

} // namespace EintragHilfe
