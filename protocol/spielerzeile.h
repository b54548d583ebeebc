#ifndef SPIELERZEILE_H
#define SPIELERZEILE_H

#include <QString>

// One player as text: "MgldNr|Name|Mitglied|Preisskat", the flags as "Ja" or "Nein".
// The register from the tournament manager, the transfer to a second list and the
// new-protocol page all speak it.
struct Spielerzeile {
    int mgldNr = 0;
    QString name;
    QString mitglied;
    QString preisskat;
};

QString spielerzeileText(const Spielerzeile& s);
// Only a text of exactly four fields is a player line (with weitereFelder: at least four, the
// rest ignored); the number reads as 0 when it is none.
bool leseSpielerzeile(const QString& text, Spielerzeile* s, bool weitereFelder = false);

// The longest name a line edit takes (QLineEdit's maximum length), in the players table and
// on the new-protocol page alike.
constexpr int maxSpielerNameLaenge = 32767;

// The one rule for a player's name, wherever it comes in: at most maxSpielerNameLaenge
// characters, valid text (no half of a surrogate pair, no noncharacter such as U+FFFE,
// U+FDD0 or U+10FFFF: the database and the files would store another name), at least one
// character visible (blanks, format characters such as U+200B or U+FEFF and the other
// invisible ones do not count), no control character (line breaks and tabs included), and
// none of "|", "@", "$", which separate the fields of results lines, player lines and
// network messages.
enum class SpielerNamePruefung { Gut, Leer, ZuLang, Ungueltig, Steuerzeichen, Trennzeichen };
SpielerNamePruefung pruefeSpielerName(const QString& name);
bool istGueltigerSpielerName(const QString& name);
// The warning for a refused name, naming it; empty for a good one.
QString spielerNameMeldung(const QString& name);
// A name as a message shows it: cut to laenge characters, control characters and what is no
// valid text as "?".
QString spielerNameAuszug(const QString& name, int laenge = 40);

#endif
