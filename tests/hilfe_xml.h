#ifndef HILFE_XML_H
#define HILFE_XML_H

#include <QString>

#include "testhilfe.h"

namespace XmlHilfe {

// Table 7, series 2, 36 games, group "AB", list date 2026-12-18; three players, one with an
// ampersand, a quotation mark and an umlaut in the name; four games: a won Grand, a lost
// Kreuz game, a passed-in game and a won Null game.
TestHilfe::DatenbankFixture dreierListe();

// The protocol document of that list (without the file's extra line break), with the amounts
// 1.0, 1.5, 2.0, 10.0, the factors 50, 30, 40, the places 0.0, 1.5, 2.5, 3.0 and the list name
// "Skatclub <Herz>".
QString erwartetesXml();
// Puts those amounts and the list name into the settings store, before a window is built.
void setzeBetraege();

// A game row: Kreuz (12) with 1 matador, won or lost by the one player with a score.
TestHilfe::SpielZeile spiel(int zeile, int wert, int s1, int s2, int s3, int s4 = 0);

// A four-player Turnier list with as many games as asked for.
TestHilfe::DatenbankFixture grosseListe(int spiele);

// Writes text as a file (UTF-8) and returns its path.
QString schreibeDatei(const QString& pfad, const QByteArray& inhalt);
QByteArray liesDatei(const QString& pfad);

} // namespace XmlHilfe

#endif
