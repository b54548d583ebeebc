#include "mainwindow.h"

void MainWindow::setzeJornalPfad()
{
    jornalPfad = QStringLiteral("%1/skatjornal.json").arg(datenVerzeichnis());
}

// Writing entered games into the journal.
void MainWindow::spielInJornalEintragen(int, const SpielDaten&, int) {}
