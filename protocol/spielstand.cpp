/*
 * Computes the running standings and the dealer, and shows them in the main window. The rules are
 * plain functions in namespace Spielstand; the MainWindow methods feed them with tallies from the
 * current Laufstand or, when there is none, from table SpielListe. aktualisiereSpielstand leads
 * from tallies to points to text and emits one signal per seat, then stores geberIndex and
 * announces the dealer. showKartengeber works from geberIndex rather than from the text it is
 * given, so the index has to be set before the announcement.
 */
#include "mainwindow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

#include "laufstand.h"
#include "nachdemzeigen.h"
#include "spielstand.h"
#include "spielwert.h"
#include "sql.h"
#include "ui_mainwindow.h"

namespace Spielstand {

void zaehle(SpielerBilanz& bilanz, int wert)
{
    // A 0 is neither won nor lost and leaves the tally unchanged.
    if (wert < 0)
        ++bilanz.verloren;
    else if (wert > 0)
        ++bilanz.gewonnen;
    bilanz.summe += wert;
}

int punkte(const SpielerBilanz bilanz[4], int i, bool seegerFabian, int g, int p)
{
    const SpielerBilanz& b = bilanz[i];
    if (!seegerFabian)
        return b.summe;
    // Reads all four tallies whatever the table size, so an unused seat must be zero. Example with
    // g = 50 and p = 40: sum 100, 3 won, 1 lost, 2 games lost by the others give 100 + 50 * 2 + 40
    // * 2 = 280.
    int verloreneDerAnderen = 0;
    for (int j = 0; j < 4; ++j)
        if (j != i)
            verloreneDerAnderen += bilanz[j].verloren;
    return b.summe + g * (b.gewonnen - b.verloren) + p * verloreneDerAnderen;
}

QString text(const QString& name, int punkte, const SpielerBilanz& bilanz)
{
    // One pass, so that a "%" in the name takes no other field's place.
    return QStringLiteral("%1: %2-G%3-V%4")
        .arg(name, QString::number(punkte), QString::number(bilanz.gewonnen),
             QString::number(bilanz.verloren));
}

int geber(int spiele, int spieler)
{
    // After 7 games seat 1 deals at a table of three (7 % 3) and seat 3 at a table of four (7 %
    // 4). Any size other than 4 counts as 3, so a size of 0 cannot divide by zero.
    return spiele % (spieler == 4 ? 4 : 3);
}

int rundenGeber(int spiele, int ersterGeber, int spieler)
{
    // With ersterGeber 2 at a table of three, seat 2 deals the first game and seat 1 the second,
    // since 1 % 3 = 1.
    return spiele == 0 ? ersterGeber : geber(spiele, spieler);
}

QString kurzName(const QString& name, const QStringList& namen)
{
    if (name.isEmpty())
        return name;
    const int blank = name.indexOf(QLatin1Char(' '));
    QString kurz = blank < 0 ? name : name.left(blank);
    for (const QString& rivale : namen) {
        // The list holds the player himself too, so his own full name is no rival. Two players of
        // the same full name therefore do not lengthen each other's.
        if (!rivale.startsWith(kurz) || rivale == name)
            continue;
        // "Hans Meier" beside "Hans Maier" grows from "Hans" to "Hans Me", the first beginning the
        // rival does not share. The size test ends the loop for a plain "Hans" beside "Hans
        // Maier", where no letters are left to add.
        while (rivale.startsWith(kurz) && kurz.size() < name.size())
            kurz += name.at(kurz.size());
        break;
    }
    return kurz;
}

} // namespace Spielstand

// spalte counts the columns of SpielListe from 0, with 12 to 15 for the four players. The query
// below takes all columns in table order, so the number depends on that order.
SpielerBilanz MainWindow::spielerBilanz(int spalte)
{
    if (Laufstand* l = aktuellerLaufstand())
        return l->bilanz(spalte);
    SpielerBilanz b;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!sqlAusfuehren(q, QStringLiteral("SELECT * FROM SpielListe")))
        return b;
    while (q.next())
        Spielstand::zaehle(b, q.value(spalte).toInt());
    return b;
}

QVector<SpielerBilanz> MainWindow::spielerBilanzen(int n)
{
    // Clamped to the four player columns: 7 gives four tallies, a negative n none. After a failed
    // query the tallies come back as zeros, but in the same number.
    QVector<SpielerBilanz> b(qBound(0, n, 4));
    if (Laufstand* l = aktuellerLaufstand()) {
        for (int i = 0; i < b.size(); ++i)
            b[i] = l->bilanz(12 + i);
        return b;
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The columns are named here, so result column i is seat i, without the offset of 12 used for
    // the Laufstand.
    if (!sqlAusfuehren(q, QStringLiteral("SELECT Spieler1, Spieler2, Spieler3, Spieler4 "
                                         "FROM SpielListe")))
        return b;
    while (q.next())
        for (int i = 0; i < b.size(); ++i)
            Spielstand::zaehle(b[i], q.value(i).toInt());
    return b;
}

void MainWindow::aktualisiereSpielstand(bool mitGeber)
{
    // A Bierlachs round has its own calculation; mitGeber has no effect on this path.
    if (modus == 2) {
        berechneBierlachsStand();
        return;
    }
    const int spieler = anzahlSpieler == 4 ? 4 : 3;
    // Four zeroed entries even at a table of three, because Spielstand::punkte goes through all
    // four.
    SpielerBilanz b[4];
    const QVector<SpielerBilanz> bilanzen = spielerBilanzen(spieler);
    std::copy(bilanzen.cbegin(), bilanzen.cend(), b);
    const int p = spieler == 4 ? verlSpieleDerGegenSpieler4 : verlSpieleDerGegenSpieler3;
    const bool seegerFabian =
        modus == 0 && settings
        && settings->value(QStringLiteral("spielstandmitfabianpunkten"), false).toBool();

    for (int i = 0; i < spieler; ++i) {
        const int t = Spielstand::punkte(b, i, seegerFabian, gewSpieleMinusVerlSpiele, p);
        sendeSpielstand(i, Spielstand::text(kurzName(spielerName(i)), t, b[i]));
    }

    if (!mitGeber)
        return;
    const int zeilen = teilnehmerModel ? teilnehmerModel->rowCount() : 0;
    // Stored before the signal goes out, so that a slot reading geberIndex finds the new dealer.
    geberIndex = Spielstand::geber(uebersichtModel->rowCount(), zeilen);
    emit messageKartengeber(tr("Geber %1").arg(kurzName(spielerName(geberIndex))));
}

void MainWindow::spielstandWieBeimStart()
{
    aktualisiereSpielstand(false);
    if (modus == 2 && uebersichtModel->rowCount() == 0) {
        // A Bierlachs round without games has no standings yet, as after a restart.
        for (QLineEdit* le : {lePunkte1, lePunkte2, lePunkte3, lePunkte4})
            le->clear();
    }
}

void MainWindow::sendeSpielstand(int sitz, const QString& text)
{
    switch (sitz) {
    case 0:
        emit messageSumme1(text);
        break;
    case 1:
        emit messageSumme2(text);
        break;
    case 2:
        emit messageSumme3(text);
        break;
    case 3:
        emit messageSumme4(text);
        break;
    default:
        break;
    }
}

void MainWindow::spielEingabeZuruecksetzen()
{
    ui->tbKreuz->setChecked(true);
    ui->tbMit->setChecked(true);
    ui->tb1->setChecked(true);
    for (QToolButton* b : {ui->tbHand, ui->tbSchneider, ui->tbSchneiderSchwarz,
                           ui->tbSchneiderAngesagt, ui->tbSchwarzAngesagt, ui->tbOffen})
        b->setChecked(false);
    ui->tbGewonnen->setChecked(true);

    int n = 0;
    if (Laufstand* l = aktuellerLaufstand()) {
        n = l->anzahlMitZeile();
    } else {
        QSqlQuery q(db);
        if (sqlAusfuehren(q, QStringLiteral("SELECT COUNT(Zeile) FROM SpielListe")) && q.next())
            n = q.value(0).toInt();
    }
    // Without games geberIndex keeps its value here, which matters for Bierlachs: in the other
    // modes aktualisiereSpielstand(true) below sets it again.
    if (n > 0)
        geberIndex = Spielstand::geber(n, anzahlSpieler);

    // An exclusive group does not let its checked button be unchecked, so the rule is lifted for a
    // moment to leave no declarer selected.
    if (QAbstractButton* b = grpSpieler->checkedButton()) {
        grpSpieler->setExclusive(false);
        b->setChecked(false);
        grpSpieler->setExclusive(true);
    }

    aktualisiereSpielstand(true);
    // "Übernehmen" and its automatic click go together.
    timerWartenAufEintrag->stop();
    ui->pbInListeEintragen->setEnabled(false);
}

QString MainWindow::spielerSpalte(int buttonId)
{
    return Spielwert::spielerSpalte(buttonId);
}

QString MainWindow::spielerName(int row) const
{
    // A seat without a row, such as the fourth at a table of three, gets an empty name, which
    // kurzName hands back unchanged.
    if (!teilnehmerModel || row < 0 || row >= teilnehmerModel->rowCount())
        return QString();
    return teilnehmerModel->record(row).value(QStringLiteral("Name")).toString();
}

int MainWindow::spielerMgldNr(int row) const
{
    if (!teilnehmerModel || row < 0 || row >= teilnehmerModel->rowCount())
        return 0;
    return teilnehmerModel->record(row).value(QStringLiteral("MgldNr")).toInt();
}

QString MainWindow::kurzName(const QString& name) const
{
    QStringList namen;
    const int zeilen = teilnehmerModel ? teilnehmerModel->rowCount() : 0;
    for (int i = 0; i < zeilen; ++i)
        namen << spielerName(i);
    return Spielstand::kurzName(name, namen);
}

void MainWindow::setPunkte1(QString text) { lePunkte1->setText(text); }
void MainWindow::setPunkte2(QString text) { lePunkte2->setText(text); }
void MainWindow::setPunkte3(QString text) { lePunkte3->setText(text); }
void MainWindow::setPunkte4(QString text) { lePunkte4->setText(text); }

void MainWindow::setPunkteHighlited(int index)
{
    // The score fields are disabled, so they show the disabled colours.
    QPalette p;
    p.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    p.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    QLineEdit* felder[] = {lePunkte1, lePunkte2, lePunkte3, lePunkte4};
    // Every field is reset first, so the last highlight goes away; an index outside 0 to 3, such
    // as -1, just clears it.
    for (QLineEdit* le : felder) {
        le->setPalette(p);
        le->deselect();
    }
    if (index < 0 || index > 3)
        return;
    p.setColor(QPalette::Disabled, QPalette::Base, Qt::green);
    felder[index]->setPalette(p);
}

void MainWindow::showKartengeber(QString name)
{
    // Announced for a list without games: the dealer of its first game.
    if (uebersichtModel && uebersichtModel->rowCount() == 0)
        ersterGeber = geberIndex;
    QToolButton* knoepfe[] = {ui->tbSpieler1, ui->tbSpieler2, ui->tbSpieler3, ui->tbSpieler4};
    if (anzahlSpieler == 4) {
        // All four first, so that the dealer of the game before can be chosen again.
        for (QToolButton* b : knoepfe)
            b->setEnabled(true);
        // The dealer of a four-player table sits the game out.
        if (geberIndex >= 0 && geberIndex < 4)
            knoepfe[geberIndex]->setEnabled(false);
    } else {
        for (int i = 0; i < 3; ++i)
            knoepfe[i]->setEnabled(true);
    }

    if (!listenEndeErreicht()) {
        statusLeiste->showMessage(name);
        if (!ohneGeberMeldung) {
            QMessageBox box(QMessageBox::Information, QStringLiteral("INFO"), name,
                            QMessageBox::Ok, this);
            box.exec();
        }
        return;
    }

    if (!fensterAufgebaut) {
        // The restore at start: the end of the list is told once the window shows.
        if (!listenEndeWartet) {
            listenEndeWartet = true;
            // Several announcements may come before the window shows; listenEndeWartet lets only
            // the first of them queue a message. The end is tested again when it runs, as the list
            // may have changed by then.
            new NachDemZeigen(this, [this] {
                listenEndeWartet = false;
                if (listenEndeErreicht())
                    listenEndeMelden();
            });
        }
        return;
    }
    listenEndeMelden();
}

bool MainWindow::listenEndeErreicht() const
{
    // A Bierlachs round ends past the maximum, not at a number of games: its game count only
    // sizes the sheet of the round.
    return modus != 2 && ui->spbSpielAnzahl->value() == uebersichtModel->rowCount();
}

void MainWindow::listenEndeMelden()
{
    if (protokollFuerTurnero()) {
        if (QMessageBox::question(this, QStringLiteral("INFORMATION"),
                                  tr("Rundenende erreicht!\nDaten nach Turnero kopieren?"),
                                  QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes)
            protokollAnTurneroSenden();
    } else {
        QMessageBox::information(this, QStringLiteral("INFORMATION"), tr("Rundenende erreicht!"));
    }
}
