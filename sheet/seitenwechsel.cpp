#include "mainwindow.h"

// The page change of the tab widget.
void MainWindow::onTabChanged(int) {}
