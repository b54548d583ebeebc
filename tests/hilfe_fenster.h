#ifndef HILFE_FENSTER_H
#define HILFE_FENSTER_H

#include <QStringList>

#include <memory>

#include "testhilfe.h"

class MainWindow;

namespace FensterHilfe {

// What the window shows of the list beside the sheet, one line each: the standings field of
// every seat, the dealer (status bar, seat and the declarer buttons), the list title and the
// window title; with mitSpielNr also the game number display.
QStringList anzeige(MainWindow* w, bool mitSpielNr = true);

// Closes the window and builds it again on the same database, as a restart does.
void neuStarten(std::unique_ptr<MainWindow>& w);

// Plays a game on the entry page as the list keeper does: Kreuz with 1, the declarer's seat
// (0 to 3), won or lost, "Fertig", then "Übernehmen" answered with Yes.
void spielen(MainWindow* w, TestHilfe::MeldungsHelfer& meldungen, int sitz, bool gewonnen = true);

} // namespace FensterHilfe

#endif
