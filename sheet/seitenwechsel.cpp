#include "mainwindow.h"

#include <algorithm>

#include <QMessageBox>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QTabWidget>

#include "sql.h"
#include "ui_mainwindow.h"

namespace {

// The players table shows what table Teilnehmer holds: the stored seats, which come first,
// lose their edits; a seat that was never stored keeps what was typed into it.
void gespeicherteSitzeZeigen(QSqlTableModel* m, const QSqlDatabase& db)
{
    QSqlQuery q(db);
    if (!sqlAusfuehren(q, QStringLiteral("SELECT COUNT(*) FROM Teilnehmer")) || !q.next())
        return;
    for (int r = std::min(q.value(0).toInt(), m->rowCount()) - 1; r >= 0; --r)
        m->revertRow(r);
}

} // namespace

void MainWindow::onTabChanged(int)
{
    const int n = anzahlSpieler;
    if ((n != 3 && n != 4) || !teilnehmerModel || teilnehmerModel->rowCount() != n)
        return;
    if (teilnehmerModel->isDirty()) {
        // The whole table, one row per seat: two seats with equal rows stay two seats.
        const QString fehler = teilnehmerSpeichern();
        if (!fehler.isEmpty()) {
            gespeicherteSitzeZeigen(teilnehmerModel, db);
            QMessageBox::critical(this, QStringLiteral("FEHLER"),
                                  tr("Die Spieler wurden nicht gespeichert:\n%1").arg(fehler));
        } else {
            // The new names head the overview; the games stored so far stay listed under
            // them, and the dealer follows their number (seat 1 for a list without games).
            uebersichtNeuLaden();
            geberIndex = uebersichtModel->rowCount() % n;
            emit messageKartengeber(tr("Geber %1").arg(kurzName(spielerName(geberIndex))));
        }
    }
    for (int i = 0; i < n; ++i)
        if (spielerName(i).isEmpty())
            return;
    for (int i = 1; i <= 3; ++i)
        if (QWidget* seite = ui->tabWidget->widget(i))
            seite->setEnabled(true);
}
