#include "mainwindow.h"

// The message dispatcher, the second-list pairing, the cross-check and the tournament manager
// link are built with the dispatcher; until then these operations do nothing.
void MainWindow::appendMessage(QString, QString) {}
void MainWindow::protokollAnTurneroSenden() {}
void MainWindow::uebernehmeAuslosung(const QStringList&) {}
void MainWindow::uebernehmeEinstellungenVonTurnero(QStringList) {}
void MainWindow::spielAusNachrichtEintragen(QStringList) {}
void MainWindow::starteZweitListe(QString, QStringList) {}
void MainWindow::onZweitListeFreigeben(bool) {}
void MainWindow::onClearProtokoll() {}
void MainWindow::startZweitProtokoll() {}
void MainWindow::spielerdatenAnfordern() {}
void MainWindow::CheckRecordGegenRecordVonErsterListe() {}
