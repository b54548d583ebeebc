#include "mainwindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTabWidget>

#include "client.h"
#include "ui_mainwindow.h"

void MainWindow::eigeneTischNrAktualisieren()
{
    if (ipTischNr.contains(eigeneIp))
        ipTischNr[eigeneIp] = ui->spbTischNr->value();
}

void MainWindow::setEinstellungenEnabled(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui->spbSpielAnzahl, ui->lePlKosten1, ui->lePlKosten2, ui->lePlKosten3,
             ui->lePlKosten4, ui->leKartengeld, ui->leVerlSpiele1Bis5, ui->leVerlSpieleAb6,
             ui->lePreisSkat, ui->leGewSpieleAbzglVerlSpiele, ui->leVerlSpieleDerGegenspieler3,
             ui->leVerlSpieleDerGegenspieler4, ui->cmbGruppenId})
        w->setEnabled(enabled);
}

void MainWindow::zeigeSpielstaendeUndGruppe()
{
    ui->tabWidget->setTabEnabled(4, true);
    ui->tabWidget->insertTab(4, ui->tabSpielstaende, tr("Spielstaende"));
    ui->tabWidget->setTabEnabled(4, true);
    menuZweitliste->setEnabled(true);
    ui->lblGruppenId->show();
    ui->cmbGruppenId->show();
    ui->tabWidget->setCurrentWidget(ui->tabEinstellungen);
}

void MainWindow::onChangeGruppenId(QString text)
{
    gruppe = text;
}

// The network link is built with the network layer.
void MainWindow::starteNetzwerk() {}
void MainWindow::nachrichtenEmpfangEin() {}
bool MainWindow::nachrichtenEmpfangAus() { return false; }
void MainWindow::protokollAnTurneroSenden() {}
void MainWindow::uebernehmeAuslosung(const QStringList&) {}
void MainWindow::uebernehmeEinstellungenVonTurnero(QStringList) {}
void MainWindow::spielAusNachrichtEintragen(QStringList) {}
void MainWindow::starteZweitListe(QString, QStringList) {}
void MainWindow::onWlanBenutzen(bool an) { wlanBenutzen = an; }
void MainWindow::onZweitListeFreigeben(bool) {}
void MainWindow::onClearProtokoll() {}
void MainWindow::startZweitProtokoll() {}
void MainWindow::spielerdatenAnfordern() {}
void MainWindow::onCommunication(QString) {}
void MainWindow::newParticipant(QString) {}
void MainWindow::rechnerAbmeldung(QString) {}
void MainWindow::appendMessage(QString, QString) {}
void MainWindow::CheckRecordGegenRecordVonErsterListe() {}
