#include "mainwindow.h"

// Entering a game into the list.
void MainWindow::spielInListeEintragen() {}
void MainWindow::onWartenAufEintrag() {}
