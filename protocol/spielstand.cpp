#include "mainwindow.h"

#include <QLineEdit>
#include <QSqlRecord>
#include <QSqlTableModel>

SpielerBilanz MainWindow::spielerBilanz(int) { return SpielerBilanz(); }
void MainWindow::aktualisiereSpielstand(bool) {}
void MainWindow::spielEingabeZuruecksetzen() {}

QString MainWindow::spielerSpalte(int buttonId)
{
    return QStringLiteral("Spieler%1").arg(buttonId - 39);
}

QString MainWindow::spielerName(int row) const
{
    if (!teilnehmerModel)
        return QString();
    return teilnehmerModel->record(row).value(QStringLiteral("Name")).toString();
}

int MainWindow::spielerMgldNr(int row) const
{
    if (!teilnehmerModel)
        return 0;
    return teilnehmerModel->record(row).value(QStringLiteral("MgldNr")).toInt();
}

QString MainWindow::kurzName(const QString& name) const
{
    return name;
}

void MainWindow::setPunkte1(QString text) { lePunkte1->setText(text); }
void MainWindow::setPunkte2(QString text) { lePunkte2->setText(text); }
void MainWindow::setPunkte3(QString text) { lePunkte3->setText(text); }
void MainWindow::setPunkte4(QString text) { lePunkte4->setText(text); }
void MainWindow::setPunkteHighlited(int) {}
void MainWindow::showKartengeber(QString) {}
