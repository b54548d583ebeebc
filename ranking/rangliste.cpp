#include "mainwindow.h"

// The ranking page.
void MainWindow::initRanglisteTab() {}
void MainWindow::setRanglisteHeader() {}
void MainWindow::onSpielStandsAnzeigeAufNullSetzen() {}
