#include "mainwindow.h"

// The XML protocol file, its backup and the PDF.
void MainWindow::loadXmlProtokoll() {}
void MainWindow::onLoadXml() {}
void MainWindow::onSaveListe(bool) {}
void MainWindow::onSicherheitsKopieSpeichern() {}
