#include "mainwindow.h"

// The bid dock is built with the game entry.
void MainWindow::onDockReizung() {}
void MainWindow::onSelectedReizWert(int) {}
