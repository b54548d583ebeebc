#include "mainwindow.h"

// Stands in for the ranking page's handler until that lands.
void MainWindow::zeigeSpielstaende(const QStringList&) {}
