#include "mainwindow.h"

#include <QLCDNumber>
#include <QMessageBox>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QToolButton>

#include "nachdemzeigen.h"
#include "spielstand.h"
#include "sql.h"
#include "ui_mainwindow.h"

// Bierlachs rounds: points per seat, the end of a round past the maximum, the next round.

int MainWindow::bierlachsSitze() const
{
    return anzahlSpieler == 4 ? 4 : 3;
}

void MainWindow::bierlachsSpielAnzahlSpeichern()
{
    // The number of games that the list has grown to, or that the sheet of a round has set, is
    // the one a start reads back. A failure leaves it to the next Settings row.
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE Settings SET AnzahlSpiele = ?"));
    q.addBindValue(ui->spbSpielAnzahl->value());
    sqlAusfuehren(q);
}

void MainWindow::berechneBierlachsStand()
{
    const int zeilen = teilnehmerModel ? teilnehmerModel->rowCount() : 0;
    for (int i = 0; i < zeilen; ++i)
        bierlachsSummen[i].summe = 0;

    QSqlQuery q(db);
    if (!sqlAusfuehren(q, QStringLiteral("SELECT * FROM SpielListe")) || !q.first()) {
        // An empty list begins a round: nothing of an earlier one is open any more.
        bierlachsRundenGutschrift.clear();
        return;
    }

    const int sitze = bierlachsSitze();
    int spiele = 0;
    do {
        ++spiele;
        const QSqlRecord rec = q.record();
        int s[4];
        for (int j = 0; j < 4; ++j)
            s[j] = rec.value(QStringLiteral("Spieler%1").arg(j + 1)).toInt();
        if (sitze != 4)
            s[3] = 0;
        for (int j = 0; j < 4; ++j) {
            const int v = s[j];
            if (v < 0) {
                bierlachsSummen[j].summe += -v;
            } else if (v > 0) {
                for (int k = 0; k < sitze; ++k)
                    if (k != j)
                        bierlachsSummen[k].summe += v;
            }
        }
    } while (q.next());
    // Once the round has games, the dealer follows their number, also after a restart.
    geberIndex = Spielstand::geber(spiele, anzahlSpieler);

    const bool rundenende = pruefeBierlachsRundenende();

    const QString format = QStringLiteral("%1: %2 G%3 V%4");
    auto text = [&](int i) {
        const SpielerBilanz& b = bierlachsSummen[i];
        return format.arg(kurzName(spielerName(i)), QString::number(b.summe),
                          QString::number(b.gewonnen), QString::number(b.verloren));
    };
    emit messageSumme1(text(0));
    emit messageSumme2(text(1));
    emit messageSumme3(text(2));
    if (sitze == 4)
        emit messageSumme4(text(3));

    if (!rundenende) {
        emit messageKartengeber(tr("Geber %1").arg(kurzName(spielerName(geberIndex))));
        return;
    }

    neueBierlachsRunde();

    if (!isVisible()) {
        // During the restore at start: the question waits until the window shows.
        if (!bierlachsFrageWartet) {
            bierlachsFrageWartet = true;
            new NachDemZeigen(this, [this] {
                bierlachsFrageWartet = false;
                frageNeueBierlachsRunde();
            });
        }
        return;
    }
    frageNeueBierlachsRunde();
}

bool MainWindow::pruefeBierlachsRundenende()
{
    // A round is counted once: what it credited before is taken back and counted anew.
    for (auto it = bierlachsRundenGutschrift.cbegin(); it != bierlachsRundenGutschrift.cend(); ++it) {
        SpielerBilanz& b = bierlachsSummen[it.key()];
        b.gewonnen = qMax(0, b.gewonnen - it.value().gewonnen);
        b.verloren = qMax(0, b.verloren - it.value().verloren);
    }
    bierlachsRundenGutschrift.clear();

    const int sitze = bierlachsSitze();
    bool vorbei = false;
    int minimum = 0;
    int maximum = 0;
    for (int i = 0; i < sitze; ++i) {
        const int summe = bierlachsSummen[i].summe;
        vorbei = vorbei || summe > blPunkte;
        minimum = i == 0 ? summe : qMin(minimum, summe);
        maximum = i == 0 ? summe : qMax(maximum, summe);
    }
    if (!vorbei)
        return false;

    int verlierer = 0;
    for (int i = 0; i < sitze; ++i)
        if (bierlachsSummen[i].summe == maximum)
            ++verlierer;

    // Each winner of the round is credited with one won round per loser.
    for (int i = 0; i < sitze; ++i) {
        SpielerBilanz& b = bierlachsSummen[i];
        SpielerBilanz gutschrift;
        if (b.summe == minimum)
            gutschrift.gewonnen = verlierer;
        if (b.summe == maximum)
            gutschrift.verloren = 1;
        b.gewonnen += gutschrift.gewonnen;
        b.verloren += gutschrift.verloren;
        bierlachsRundenGutschrift[i] = gutschrift;
    }
    return true;
}

void MainWindow::frageNeueBierlachsRunde()
{
    if (bierlachsRundenGutschrift.isEmpty())
        return;
    if (QMessageBox::question(this, QStringLiteral("FRAGE"), tr("Rundenende! Neue Runde?"),
                              QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    beginneNeueBierlachsRunde();
}

void MainWindow::beginneNeueBierlachsRunde()
{
    // The finished round's games go first: while they are stored the round stays, as after
    // a No, and the next standings update asks again.
    QSqlQuery q(db);
    if (!sqlAusfuehren(q, QStringLiteral("DELETE FROM SpielListe"))) {
        QMessageBox::critical(this, QStringLiteral("FEHLER"),
                              tr("Die neue Runde wurde nicht begonnen:\n%1").arg(q.lastError().text()));
        return;
    }

    // The player with the fewest points of the finished round deals first; ties go to
    // the earlier seat.
    const int zeilen = teilnehmerModel ? qMin(teilnehmerModel->rowCount(), 4) : 0;
    int minimum = 100000;
    geberIndex = 0;
    for (int i = 0; i < zeilen; ++i) {
        const int v = bierlachsSummen.value(i).summe;
        if (v < minimum) {
            minimum = v;
            geberIndex = i;
        }
    }
    // The counts of the finished round are final now.
    bierlachsRundenGutschrift.clear();
    // A game waiting on the entry page belonged to the finished round.
    offenenEintragVerwerfen();

    uebersichtModel->removeRows(0, uebersichtModel->rowCount());
    ui->lcdNumber->display(1);
    ui->spbSerie->setValue(ui->spbSerie->value() + 1);

    // Announced on the emptied list, so that it names the dealer and not the list end.
    emit messageKartengeber(tr("Geber %1").arg(kurzName(spielerName(geberIndex))));
    if (anzahlSpieler == 4) {
        QToolButton* knoepfe[] = {ui->tbSpieler1, ui->tbSpieler2, ui->tbSpieler3, ui->tbSpieler4};
        for (QToolButton* b : knoepfe)
            b->setEnabled(true);
        knoepfe[geberIndex]->setEnabled(false);
    }
}
