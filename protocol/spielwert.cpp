/*
 * Values one game from an Eingabe and returns everything about it in an Ergebnis; no state is kept
 * between calls. berechne() picks the path by game id, and each path stores the bid first, then
 * the game fields, the signed score and the description. An overbid game returns early with only
 * meldung as its text, while werte may already hold fields of the game. A caller must therefore
 * look at angenommen before it uses werte or punkte.
 */
#include "spielwert.h"

#include <QCoreApplication>
#include <QtGlobal>

namespace Spielwert {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("Spielwert", text);
}

struct NullVariante {
    int wert;
    const char* gewonnen;    // description of the won game, %1 the declarer
    const char* verloren;    // description of the lost game, %1 the declarer
    const char* ueberreizt;  // the overbid box, %1 the bid
};

// Indexed by 2 for open plus 1 for Hand, so the order of the rows matters: open and Hand give row
// 3, worth 59. The texts spell out the value and its double, so they must change together with
// wert.
const NullVariante nullVarianten[4] = {
    {23, "Null 23 Punkte Spieler %1", "Null verloren -46 Punkte Spieler %1",
     "Null ueberreizt!\nGereizt %1 Spiel 23"},
    {35, "Null Hand 35 Punkte Spieler %1", "Null Hand verloren -70 Punkte Spieler %1",
     "Null Hand ueberreizt!\nGereizt %1 Spiel 35"},
    {46, "Nullovert 46 Punkte Spieler %1", "Nullovert verloren -92 Punkte Spieler %1",
     "Nullovert ueberreizt!\nGereizt %1 Spiel 46"},
    {59, "Nullovert Hand 59 Punkte Spieler %1", "Nullovert Hand Verloren -118 Punkte Spieler %1",
     "Nullovert Hand ueberreizt!\nGereizt %1 Spiel 59"},
};

// Without a bid the field is left out altogether; a bid of 0 is stored as 0.
void setzeReizung(const Eingabe& e, Ergebnis& r)
{
    if (e.reizung)
        r.werte.insert(QStringLiteral("Reizung"), *e.reizung);
}

Ergebnis eingepasst(const Eingabe& e)
{
    Ergebnis r;
    setzeReizung(e, r);
    r.werte.insert(QStringLiteral("Eingepasst"), true);
    r.angenommen = true;
    r.beschreibung = tr("Eingepasst.");
    return r;
}

Ergebnis nullSpiel(const Eingabe& e)
{
    Ergebnis r;
    setzeReizung(e, r);
    const NullVariante& v = nullVarianten[(e.offen ? 2 : 0) + (e.hand ? 1 : 0)];
    // All four variants store 23 here; the Hand and Offen fields tell them apart, and the
    // variant's own value goes into Gewonnen or Verloren.
    r.werte.insert(QStringLiteral("Spiel"), 23);
    if (e.hand)
        r.werte.insert(QStringLiteral("Hand"), true);
    if (e.offen)
        r.werte.insert(QStringLiteral("Offen"), true);
    r.wert = v.wert;
    const QString spalte = spielerSpalte(e.spielerId);
    if (e.gewonnen) {
        // A lost Null game is never refused.
        if (e.reizung.value_or(0) > v.wert) {
            // A bid is present here, since a missing one counts as 0 and cannot exceed the value.
            r.meldung = tr(v.ueberreizt).arg(*e.reizung);
            return r;
        }
        r.punkte = v.wert;
        r.werte.insert(QStringLiteral("Gewonnen"), v.wert);
        r.beschreibung = tr(v.gewonnen).arg(e.spielerName);
    } else {
        r.punkte = -2 * v.wert;
        r.werte.insert(QStringLiteral("Verloren"), 2 * v.wert);
        r.beschreibung = tr(v.verloren).arg(e.spielerName);
    }
    // With no declarer chosen the score is still returned, but no player column is written.
    if (!spalte.isEmpty())
        r.werte.insert(spalte, r.punkte);
    r.angenommen = true;
    return r;
}

Ergebnis farbOderGrand(const Eingabe& eingabe)
{
    Eingabe e = eingabe;
    if (e.spielId == Grand) {
        // Grand ouvert is always played Hand with Schneider and Schwarz announced.
        if (e.offen)
            e.hand = e.schneider = e.angSchneider = e.schwarz = e.angSchwarz = true;
        // The cap comes before the factor is formed: 6 matadors in Grand count as 4, so the factor
        // starts at 5.
        e.matadore = qMin(e.matadore, maxGrandMatadore);
    }

    Ergebnis r;
    setzeReizung(e, r);
    const int m = e.matadore;
    int k = m + 1;
    QString text;
    if (e.mitOhneId == MitId) {
        r.werte.insert(QStringLiteral("Mit"), m);
        text = QStringLiteral("Mit %1 Spiel %2 ").arg(m).arg(k);
    } else {
        r.werte.insert(QStringLiteral("Ohne"), m);
        text = QStringLiteral("Ohne %1 Spiel %2 ").arg(m).arg(k);
    }

    // The order of the entries is the order in the description, where each one shows the factor
    // reached so far.
    const struct {
        bool an;
        const char* feld;
        const char* text;
    } stufen[] = {
        {e.hand, "Hand", " Hand %1 "},
        {e.offen, "Offen", " Offen %1 "},
        {e.schneider, "Schneider", " Schneider %1"},
        {e.angSchneider, "AngSchneider", " Angesagt %1"},
        {e.schwarz, "Schwarz", " Schwarz %1"},
        {e.angSchwarz, "AngSchwarz", " Angesagt %1"},
    };
    for (const auto& s : stufen) {
        if (!s.an)
            continue;
        // Each level raises the factor by one. Kreuz with 2 matadors starts at 3, Hand makes it 4
        // and Schneider 5, so the game is worth 5 x 12 = 60, or -120 when lost.
        ++k;
        r.werte.insert(QString::fromLatin1(s.feld), true);
        text += QString::fromLatin1(s.text).arg(k);
    }

    const int b = grundwert(e.spielId);
    r.werte.insert(QStringLiteral("Spiel"), b);
    r.wert = k * b;
    text += QStringLiteral(" x %1 = %2").arg(b).arg(r.wert);
    if (e.gewonnen) {
        r.werte.insert(QStringLiteral("Gewonnen"), r.wert);
        r.punkte = r.wert;
    } else {
        // The field Verloren holds the doubled value as a positive number; only punkte and the
        // player column carry the minus sign.
        r.werte.insert(QStringLiteral("Verloren"), 2 * r.wert);
        text += QStringLiteral(" Verloren -%1").arg(2 * r.wert);
        r.punkte = -2 * r.wert;
    }

    // A lost game passes while the bid is at most twice its value.
    const int reiz = e.reizung.value_or(0);
    // punkte is already doubled for a lost game. Karo with 1 is worth 18: at a bid of 20 it is
    // refused when won, but passes when lost, as 20 is below 36.
    if (reiz != 0 && reiz > qAbs(r.punkte)) {
        r.meldung = tr("Spiel ueberreizt!\nGereizt %1 Spiel %2").arg(reiz).arg(r.punkte);
        return r;
    }

    r.angenommen = true;
    const QString spalte = spielerSpalte(e.spielerId);
    if (!spalte.isEmpty()) {
        r.werte.insert(spalte, r.punkte);
        text += QStringLiteral(" Spieler %1").arg(e.spielerName);
    }
    r.beschreibung = text;
    return r;
}

} // namespace

int grundwert(int spielId)
{
    // In the order of the ids from Karo to Grand, which must stay consecutive; Null gives index 5
    // and so 0.
    static const int werte[] = {9, 10, 11, 12, 24};
    const int i = spielId - Karo;
    return i >= 0 && i < 5 ? werte[i] : 0;
}

QString spielerSpalte(int spielerId)
{
    if (spielerId < ErsterSpieler || spielerId > LetzterSpieler)
        return QString();
    return QStringLiteral("Spieler%1").arg(spielerId - ErsterSpieler + 1);
}

Ergebnis berechne(const Eingabe& e)
{
    switch (e.spielId) {
    case Eingepasst:
        return eingepasst(e);
    case Null:
        return nullSpiel(e);
    // An unknown id also ends here; its base value is 0, so any bid other than 0 refuses it.
    default:
        return farbOderGrand(e);
    }
}

} // namespace Spielwert
