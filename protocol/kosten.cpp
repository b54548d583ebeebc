#include "mainwindow.h"

// Money, tournament points and list name.
void MainWindow::initKostenfelder() {}
void MainWindow::onKostenPlatz1(QString) {}
void MainWindow::onKostenPlatz2(QString) {}
void MainWindow::onKostenPlatz3(QString) {}
void MainWindow::onKostenPlatz4(QString) {}
void MainWindow::onKartenGeld() {}
void MainWindow::onVerlSpiel1Bis5() {}
void MainWindow::onVerlSpielAb6() {}
void MainWindow::onPreisSkat() {}
void MainWindow::onPunkteGewSpiele(QString) {}
void MainWindow::onPunkteVerlSpieleGegenSpieler4(QString) {}
void MainWindow::onPunkteVerlSpieleGegenSpieler3(QString) {}
void MainWindow::onListenName(QString) {}
