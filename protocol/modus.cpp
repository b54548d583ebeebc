#include "mainwindow.h"

// The list modes.
void MainWindow::onSetModusTurnier() {}
void MainWindow::onSetModusErgebnis() {}
void MainWindow::onSetModusBierlachs() {}
