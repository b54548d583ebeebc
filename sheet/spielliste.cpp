/*
 * The MainWindow methods here for building, filling and zooming the score sheet have empty bodies:
 * a call returns at once, reads none of its arguments and leaves the sheet, the standings and the
 * stored games as they were.
 */
#include "mainwindow.h"

#include <QTransform>

#include "listview.h"

// The score sheet is drawn by the sheet builders.
void MainWindow::aktualisiereKopfzeile() {}
void MainWindow::erstelleListe3() {}
void MainWindow::erstelleListe4() {}
void MainWindow::listeNeuAufbauen() {}
void MainWindow::neueBierlachsRunde() {}
void MainWindow::spielstaendeAktualisieren() {}
void MainWindow::spielstandEintragen(int, const QSqlRecord&, const SpielerBilanz&,
                                     const SpielerBilanz&, const SpielerBilanz&,
                                     const SpielerBilanz&, int, bool)
{
}
void MainWindow::spielZeileEintragen(int, const QSqlRecord&) {}
void MainWindow::bierlachsIndexChanged(int) {}

void MainWindow::onZoomIn() {}
void MainWindow::onZoomOut() {}
