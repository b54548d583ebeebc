#include "mainwindow.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

#include "ui_mainwindow.h"

void MainWindow::setEinstellungsModus(bool einstellen)
{
    if (!einstellen && ui->tblViewSpieler->selectionModel())
        ui->tblViewSpieler->selectionModel()->clearSelection();
    ui->pbUp->setEnabled(einstellen);
    ui->pbDown->setEnabled(einstellen);
    ui->spbSerie->setEnabled(einstellen);
    ui->spbTischNr->setEnabled(einstellen);
    for (int i = 1; i <= 3; ++i)
        ui->tabWidget->setTabEnabled(i, !einstellen);
    for (QWidget* seite : {ui->tabUebersicht, ui->tabSpieleintrag, ui->tabSpieleListe})
        seite->setEnabled(!einstellen);
    ui->spbSpielAnzahl->setEnabled(einstellen);
    ui->pbStartSpiel->setEnabled(einstellen);
    serieGestartet = !einstellen;
}

// Series start and time limit.
void MainWindow::starteZeitLimit(bool) {}
void MainWindow::onStartSpiel() {}
void MainWindow::onTischNr(int) {}
void MainWindow::onSerie(int) {}
void MainWindow::onZeigeRestZeitLimit() {}
