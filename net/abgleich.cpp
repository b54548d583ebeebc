/*
 * Compares an own game with the first list's entry field by field and words the first difference
 * as a translated warning. A table pairs each own value with its message, and the position in that
 * table also selects the item of the entry, so both must keep the same order. Agreement gives an
 * empty text.
 */
#include "abgleich.h"

#include <QCoreApplication>

#include "kopplung.h"

namespace {

struct Feld {
    int eigen;
    const char* text;
};

// The context must match the QT_TRANSLATE_NOOP marks below: those only mark the literals, and the
// lookup happens here at run time.
QString tr(const char* text)
{
    return QCoreApplication::translate("MainWindow", text);
}

} // namespace

QString ersteAbweichung(const SpielDaten& s, const QStringList& eintrag, int zeile)
{
    // The last value is read at index 3 + 16 = 19, so 20 items are needed; a shorter entry gives
    // the same empty text as agreement.
    if (eintrag.size() < 20)
        return QString();
    const Feld felder[] = {
        {s.spiel, QT_TRANSLATE_NOOP("MainWindow", "Eintrag bei Spiel %3 Spielwert %1 <> Spielwert %2.")},
        {s.mit, QT_TRANSLATE_NOOP("MainWindow", "Eintrag bei Spiel %3 Mit %1 <> Mit %2.")},
        {s.ohne, QT_TRANSLATE_NOOP("MainWindow", "Eintrag bei Spiel %3 Ohne %1 <> Ohne %2.")},
        {s.hand, QT_TRANSLATE_NOOP("MainWindow", "Eintrag bei Spiel %3 Hand %1 <> Hand %2.")},
        {s.schneider, QT_TRANSLATE_NOOP("MainWindow", "Eintrag bei Spiel %3 Schneider %1 <> Schneider %2.")},
        {s.angSchneider,
         QT_TRANSLATE_NOOP("MainWindow", "Eintrag bei Spiel %3 AngSchneider %1 <> AngSchneider %2.")},
        {s.schwarz, QT_TRANSLATE_NOOP("MainWindow", "Eintrag bei Spiel %3 Schwarz %1 <> Schwarz %2.")},
        {s.angSchwarz, QT_TRANSLATE_NOOP("MainWindow", "Eintrag bei Spiel %3 AngSchwarz %1 <> AngSchwarz %2.")},
        {s.offen, QT_TRANSLATE_NOOP("MainWindow", "Eintrag bei Spiel %3 Offen %1 <> Offen %2.")},
        {s.gewonnen, QT_TRANSLATE_NOOP("MainWindow", "Eintrag bei Spiel %3 Gewonnen %1 <> Gewonnen %2.")},
        {s.verloren, QT_TRANSLATE_NOOP("MainWindow", "Eintrag bei Spiel %3 Verloren %1 <> Verloren %2.")},
        {s.spieler1, QT_TRANSLATE_NOOP("MainWindow", "Eintrag bei Spiel %3 Spieler1 %1 <> Spieler1 %2.")},
        {s.spieler2, QT_TRANSLATE_NOOP("MainWindow", "Eintrag bei Spiel %3 Spieler2 %1 <> Spieler2 %2.")},
        {s.spieler3, QT_TRANSLATE_NOOP("MainWindow", "Eintrag bei Spiel %3 Spieler3 %1 <> Spieler3 %2.")},
        {s.spieler4, QT_TRANSLATE_NOOP("MainWindow", "Eintrag bei Spiel %3 Spieler4 %1 <> Spieler4 %2")},
        {s.eingepasst, QT_TRANSLATE_NOOP("MainWindow", "Eintrag bei Spiel %3 Eingepasst %1 <> Eingepasst %2.")},
        {s.reizung, QT_TRANSLATE_NOOP("MainWindow", "Eintrag bei Spiel %3 Reizung %1 <> Reizung %2.")},
    };
    // The loop recognises the bid only as the last row, so it must stay last.
    const int anzahl = int(sizeof(felder) / sizeof(felder[0]));
    for (int i = 0; i < anzahl; ++i) {
        const int eigen = felder[i].eigen;
        const int erst = nachrichtenZahl(eintrag.at(3 + i));
        // Without a bid on one side there is nothing to compare.
        if (i == anzahl - 1 && (eigen <= 0 || erst <= 0))
            continue;
        // Each arg fills the lowest marker left: 24 against 48 in game 7 gives "Eintrag bei Spiel
        // 7 Spielwert 24 <> Spielwert 48."
        if (eigen != erst)
            return tr(felder[i].text).arg(eigen).arg(erst).arg(zeile);
    }
    return QString();
}
