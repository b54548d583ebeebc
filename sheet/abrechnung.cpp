#include "mainwindow.h"

// Turnier totals, money and results report.
void MainWindow::berechneAbrechnung3() {}
void MainWindow::berechneAbrechnung4() {}
