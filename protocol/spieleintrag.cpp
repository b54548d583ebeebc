#include "mainwindow.h"

#include <QButtonGroup>
#include <QToolButton>

#include "ui_mainwindow.h"

void MainWindow::erzeugeButtonGruppen()
{
    grpMitOhne = new QButtonGroup(this);
    grpMitOhne->setObjectName(QStringLiteral("grpMitOhne"));
    grpMitOhne->addButton(ui->tbMit, 20);
    grpMitOhne->addButton(ui->tbOhne, 21);
    grpMitOhne->setExclusive(true);

    grpMatadore = new QButtonGroup(this);
    grpMatadore->setObjectName(QStringLiteral("grpMatadore"));
    QToolButton* matadore[] = {ui->tb1, ui->tb2, ui->tb3, ui->tb4, ui->tb5, ui->tb6,
                               ui->tb7, ui->tb8, ui->tb9, ui->tb10, ui->tb11};
    for (int i = 0; i < 11; ++i)
        grpMatadore->addButton(matadore[i], i + 1);

    grpGewVerl = new QButtonGroup(this);
    grpGewVerl->setObjectName(QStringLiteral("grpGewVerl"));
    grpGewVerl->addButton(ui->tbGewonnen, 30);
    grpGewVerl->addButton(ui->tbVerloren, 31);

    grpSpieler = new QButtonGroup(this);
    grpSpieler->setObjectName(QStringLiteral("grpSpieler"));
    grpSpieler->addButton(ui->tbSpieler1, 40);
    grpSpieler->addButton(ui->tbSpieler2, 41);
    grpSpieler->addButton(ui->tbSpieler3, 42);
    grpSpieler->addButton(ui->tbSpieler4, 43);

    grpSpiel = new QButtonGroup(this);
    grpSpiel->setObjectName(QStringLiteral("grpSpiel"));
    grpSpiel->addButton(ui->tbKaro, 50);
    grpSpiel->addButton(ui->tbHerz, 51);
    grpSpiel->addButton(ui->tbPik, 52);
    grpSpiel->addButton(ui->tbKreuz, 53);
    grpSpiel->addButton(ui->tbGrang, 54);
    grpSpiel->addButton(ui->tbNull, 55);
    grpSpiel->addButton(ui->tbEingepasst, 56);
}

// Game value and interlocks are built with the game entry.
bool MainWindow::setzeOuvertAnsagen() { return true; }
QString MainWindow::berechneSpielwert(int, bool) { return QString(); }
void MainWindow::onFertig() {}
void MainWindow::onSchneider(bool) {}
void MainWindow::onSchwarz(bool) {}
void MainWindow::onGrang(bool) {}
void MainWindow::onNull(bool) {}
void MainWindow::onEingepasst(bool) {}
