#include "mainwindow.h"

// The base name is known from the start, so a game entered before the first series start
// lands in the data folder too, never in the working folder.
void MainWindow::setzeJornalPfad()
{
    jornalPfad = QStringLiteral("%1/jornal").arg(datenVerzeichnis());
}

void MainWindow::spielInJornalEintragen(int zeile, const SpielDaten& spiel, int type)
{
    SkatSpiel s;
    s.spiel = spiel;
    s.spielnr = zeile;
    s.type = type;
    const int spalten[] = {spiel.spieler1, spiel.spieler2, spiel.spieler3, spiel.spieler4};
    for (int i = 0; i < 4; ++i) {
        if (spalten[i] != 0) {
            s.spieler = spielerName(i);
            break;
        }
    }
    s.geber = spielerName(geberIndex);
    spielJornal.spiele.append(s);
    if (spielJornal.name.isEmpty())
        spielJornal.setJornalName(jornalPfad);
    spielJornal.saveJornal(SkatJornal::Json);
}
