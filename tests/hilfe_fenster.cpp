/*
 * Works a MainWindow through its own buttons and reads back what it shows as lines of text. A test
 * can take anzeige before and after neuStarten and compare the two lists to see whether a restart
 * restores the same state.
 */
#include "hilfe_fenster.h"

#include <QLabel>
#include <QLCDNumber>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>

#include "mainwindow.h"
#include "ui_mainwindow.h"

namespace FensterHilfe {

QStringList anzeige(MainWindow* w, bool mitSpielNr)
{
    const int sitze = w->anzahlSpieler == 4 ? 4 : 3;
    QLineEdit* felder[] = {w->lePunkte1, w->lePunkte2, w->lePunkte3, w->lePunkte4};
    QToolButton* knoepfe[] = {w->ui->tbSpieler1, w->ui->tbSpieler2, w->ui->tbSpieler3,
                              w->ui->tbSpieler4};
    QStringList a;
    QString frei;
    for (int i = 0; i < sitze; ++i) {
        a << QStringLiteral("Stand %1: %2").arg(i + 1).arg(felder[i]->text());
        // One digit per seat: "101" means that the second seat's button is disabled.
        frei += knoepfe[i]->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    }
    a << QStringLiteral("Statusleiste: %1").arg(w->statusLeiste->currentMessage())
      << QStringLiteral("Geber: %1").arg(w->geberIndex)
      << QStringLiteral("Spielerknoepfe: %1").arg(frei)
      << QStringLiteral("Liste: %1").arg(w->lblListe->text())
      << QStringLiteral("Fenster: %1").arg(w->windowTitle());
    if (mitSpielNr)
        a << QStringLiteral("Spiel: %1").arg(w->ui->lcdNumber->intValue());
    return a;
}

void neuStarten(std::unique_ptr<MainWindow>& w)
{
    // The old window must be gone first. Assigning alone would build the new one while the old one
    // still lives, with both on the same database.
    w.reset();
    w = std::make_unique<MainWindow>();
}

void spielen(MainWindow* w, TestHilfe::MeldungsHelfer& meldungen, int sitz, bool gewonnen)
{
    QToolButton* knoepfe[] = {w->ui->tbSpieler1, w->ui->tbSpieler2, w->ui->tbSpieler3,
                              w->ui->tbSpieler4};
    w->ui->tbKreuz->click();
    w->ui->tb1->click();
    w->ui->tbMit->click();
    knoepfe[sitz]->click();
    (gewonnen ? w->ui->tbGewonnen : w->ui->tbVerloren)->click();
    w->ui->pbFertig->click();
    // On failure QVERIFY leaves this function only; the calling test runs on.
    QVERIFY(w->ui->pbInListeEintragen->isEnabled());
    // The answer is set before the click that brings up the question.
    meldungen.antworte(QMessageBox::Yes);
    w->ui->pbInListeEintragen->click();
}

} // namespace FensterHilfe
