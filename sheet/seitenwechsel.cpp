#include "mainwindow.h"

#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QTabWidget>

#include "ui_mainwindow.h"

void MainWindow::onTabChanged(int)
{
    const int n = anzahlSpieler;
    if ((n != 3 && n != 4) || !teilnehmerModel || teilnehmerModel->rowCount() != n)
        return;
    if (teilnehmerModel->isDirty()) {
        teilnehmerModel->submitAll();
        // The new names head the overview; the games stored so far stay listed under them,
        // and the dealer follows their number (seat 1 for a list without games).
        uebersichtNeuLaden();
        geberIndex = uebersichtModel->rowCount() % n;
        emit messageKartengeber(tr("Geber %1").arg(kurzName(spielerName(geberIndex))));
    }
    for (int i = 0; i < n; ++i)
        if (spielerName(i).isEmpty())
            return;
    for (int i = 1; i <= 3; ++i)
        if (QWidget* seite = ui->tabWidget->widget(i))
            seite->setEnabled(true);
}
