#include "mainwindow.h"

// Bierlachs rounds.
void MainWindow::berechneBierlachsStand() {}
