#include "mainwindow.h"

// The player register from a text file or from the tournament manager.
void MainWindow::spielerAusTextDateiLaden() {}
void MainWindow::ladeSpielerListe(const QStringList&) {}
