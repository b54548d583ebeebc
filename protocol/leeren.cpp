#include "mainwindow.h"

#include <QGraphicsScene>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QStatusBar>

#include "sql.h"
#include "ui_mainwindow.h"

void MainWindow::clearProtokoll(bool auchSpieler)
{
    lblListe->setText(tr("Leere Liste"));
    leReizung->clear();
    if (auchSpieler) {
        QSqlQuery q(db);
        sqlAusfuehren(q, QStringLiteral("DELETE FROM SpielListe"));
        if (teilnehmerModel) {
            teilnehmerModel->removeRows(0, teilnehmerModel->rowCount());
            teilnehmerModel->submitAll();
        }
        // The overview mirrors the stored games, which are gone now.
        initUebersichtKopf(true);
    }
    // Nothing waiting on the entry page may store into a list that has been cleared.
    offenenEintragVerwerfen();
    scene->clear();
    blattAusstehend = false;
    spielRaster.clear();
    abrechnungZeilen4.clear();
    abrechnungZeilen3.clear();
    kopfZellen.clear();
    if (turneroVerbunden) {
        if (ranglisteModel) {
            ranglisteModel->clear();
            setRanglisteHeader();
        }
        erstlisteIp.clear();
        zweitListeTischNr = 0;
        kopieVonTischNr = 0;
        listenGekoppelt = false;
        zweitlisteIp.clear();
        kopplungAktiv = false;
        menuZweitliste->setEnabled(true);
    }
    setTeilnehmerUeberschriften();
    setEinstellungsModus(true);
    ui->pbStartSpiel->setEnabled(false);
    ui->pbUp->setEnabled(false);
    ui->pbDown->setEnabled(false);
    statusLeiste->clearMessage();
    for (QLineEdit* le : {lePunkte1, lePunkte2, lePunkte3, lePunkte4, leRestZeit})
        le->clear();
    // No field stays marked for a game of the list before.
    setPunkteHighlited(-1);
    serieGestartet = false;
}
