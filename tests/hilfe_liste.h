#ifndef HILFE_LISTE_H
#define HILFE_LISTE_H

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include "testhilfe.h"

class MainWindow;
class QAbstractItemModel;

namespace ListenHilfe {

// A stored list of three (Anna, Bernd, Carla) or four (and Dora) players in the given mode,
// with the number of games in its Settings row and the given games.
TestHilfe::DatenbankFixture liste(int spieler, int modus = 0, int anzahlSpiele = 36);

// A stored game row: suit game "Kreuz mit 1" (value 24) won or lost by the seat (0 to 3).
TestHilfe::SpielZeile kreuz(int zeile, int sitz, bool gewonnen = true);
// A stored passed-in game.
TestHilfe::SpielZeile eingepasst(int zeile);

// Appends n passed-in games after the fixture has been written, in one transaction.
void eingepassteSpieleAnhaengen(int ab, int anzahl);

// What "Fertig" leaves for a suit game: the empty SpielListe record of the window's
// connection with the game's values, the description and an enabled "Übernehmen".
QSqlRecord kreuzRecord(MainWindow* w, int sitz, bool gewonnen = true, int reizung = 0);
QSqlRecord eingepasstRecord(MainWindow* w);
void spielBereitstellen(MainWindow* w, const QSqlRecord& rec, const QString& beschreibung);

// "Neu" with the players Otto, Paul, Rita (and Sina at four players), its question answered
// with Yes; the new list waits for START.
void neueListe(MainWindow* w, TestHilfe::MeldungsHelfer& meldungen, int spieler);

// Enters the prepared game, answering the question with Yes.
void eintragen(MainWindow* w, TestHilfe::MeldungsHelfer& meldungen, const QSqlRecord& rec,
               const QString& beschreibung = QStringLiteral("Mit 1 Spiel 2  x 12 = 24"));

// The stored Zeile numbers, in table order.
QList<int> zeilen();
// Whether row `row` of the sheet's game grid shows any text.
bool blattZeileGefuellt(MainWindow* w, int row);

// The texts of one column of a model, row by row.
QStringList spalte(const QAbstractItemModel* model, int column = 0);
// The texts of one overview row, columns 0 to 17.
QStringList uebersichtZeile(MainWindow* w, int row);

} // namespace ListenHilfe

#endif
