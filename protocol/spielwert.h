#ifndef SPIELWERT_H
#define SPIELWERT_H

#include <QString>
#include <QVariantMap>

#include <optional>

// The game value by the program's Skat rules, without any widget: the entry page gathers its
// buttons into an Eingabe, and the Ergebnis says what goes into the game record and the
// description field.
namespace Spielwert {

// Ids of the entry page's button groups.
enum : int {
    Karo = 50,
    Herz = 51,
    Pik = 52,
    Kreuz = 53,
    Grand = 54,
    Null = 55,
    Eingepasst = 56,
    MitId = 20,
    OhneId = 21,
    ErsterSpieler = 40,
    LetzterSpieler = 43,
};

// Grand counts at most this many matadors (there are only four jacks).
constexpr int maxGrandMatadore = 4;

struct Eingabe {
    int spielId = Kreuz;      // checked id of the game group
    int mitOhneId = MitId;    // checked id of the Mit/Ohne group; anything but 20 is "Ohne"
    int matadore = 1;         // checked id of the matador group
    bool hand = false;
    bool offen = false;
    bool schneider = false;
    bool angSchneider = false;
    bool schwarz = false;
    bool angSchwarz = false;
    bool gewonnen = true;     // tbGewonnen checked
    int spielerId = -1;       // checked declarer id, 40 to 43; -1 for none
    QString spielerName;      // the declarer as the description names him
    std::optional<int> reizung; // the bid; none when the bid field is empty
};

struct Ergebnis {
    bool angenommen = false;  // false: refused as overbid
    QString beschreibung;     // the description; empty when refused
    QString meldung;          // the text of the overbid box; empty when accepted
    QVariantMap werte;        // the SpielListe fields the game sets, by column name
    int wert = 0;             // the game value (Null: the variant's value)
    int punkte = 0;           // the declarer's signed score
};

// Base value of a suit or Grand game by game id: 9, 10, 11, 12, 24; 0 for any other id.
int grundwert(int spielId);

// The SpielListe column of a declarer id: "Spieler1" to "Spieler4", empty for other ids.
QString spielerSpalte(int spielerId);

// Values the game described by the input.
Ergebnis berechne(const Eingabe& e);

} // namespace Spielwert

#endif
