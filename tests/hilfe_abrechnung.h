#ifndef HILFE_ABRECHNUNG_H
#define HILFE_ABRECHNUNG_H

#include <QString>

class MainWindow;

namespace TestHilfe {

// Builds an eight-row summary block of plain cells in the window's scene, as the sheet
// would: into abrechnungZeilen3 for three players, else into abrechnungZeilen4.
void baueAbrechnungsBlock(MainWindow* w, int spieler);

// The text shown by cell 0 of a row of the three- or four-player block.
QString abrechnungsLabel(MainWindow* w, int spieler, int zeile);

} // namespace TestHilfe

#endif
