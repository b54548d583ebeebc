#include "mainwindow.h"

#include <QButtonGroup>
#include <QGraphicsScene>
#include <QLCDNumber>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTimer>

#include "client.h"
#include "eintragen.h"
#include "laufstand.h"
#include "sql.h"
#include "ui_mainwindow.h"

QVector<Nachricht> spielPruefenNachrichten(const SpielPruefenZiele& ziele, int tischNr, int serie,
                                           int zeile, const SpielDaten& spiel)
{
    Nachricht n;
    n.typ = SpielPruefen;
    n.gruppenId = ziele.gruppe;
    n.daten << QString::number(tischNr) << QString::number(serie) << QString::number(zeile)
            << Kladdo::mapFromSpiel(spiel);
    QVector<Nachricht> liste;
    if (ziele.listenGekoppelt) {
        n.ipAdresse = ziele.zweitlisteIp;
        liste << n;
    }
    if (!ziele.turneroIp.isEmpty()) {
        n.ipAdresse = ziele.turneroIp;
        liste << n;
    }
    return liste;
}

int MainWindow::naechsteZeile(bool* erstesSpiel)
{
    int hoechste = 0;
    if (Laufstand* l = aktuellerLaufstand()) {
        hoechste = l->hoechsteZeile();
    } else {
        QSqlQuery q(db);
        if (sqlAusfuehren(q, QStringLiteral("SELECT MAX(Zeile) FROM SpielListe")) && q.next())
            hoechste = q.value(0).toInt();
    }
    if (erstesSpiel)
        *erstesSpiel = hoechste <= 0;
    return hoechste > 0 ? hoechste + 1 : 1;
}

void MainWindow::spielPruefenSenden(int zeile, const SpielDaten& spiel)
{
    SpielPruefenZiele ziele;
    ziele.listenGekoppelt = listenGekoppelt;
    ziele.zweitlisteIp = zweitlisteIp;
    ziele.turneroIp = turneroIp;
    ziele.gruppe = gruppe;
    const auto nachrichten = spielPruefenNachrichten(ziele, ui->spbTischNr->value(),
                                                     ui->spbSerie->value(), zeile, spiel);
    if (!client)
        return;
    for (const Nachricht& n : nachrichten)
        client->sendMessage(messageToString(n));
}

void MainWindow::spielInListeEintragen()
{
    timerWartenAufEintrag->stop();
    ui->pbInListeEintragen->setEnabled(false);

    const QString frage =
        QStringLiteral("%1\n%2").arg(ui->leSpielBeschreibung->text(), tr("Ergebnis korrekt?"));
    if (QMessageBox::question(this, QStringLiteral("FRAGE"), frage,
                              QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;

    ohneGeberMeldung = false;
    // Row number, sheet row, totals and standings from one read of the list.
    EinmalGelesen einmal(this);

    bool erstesSpiel = false;
    const int zeile = naechsteZeile(&erstesSpiel);
    if (erstesSpiel) {
        const int spieler = teilnehmerModel ? teilnehmerModel->rowCount() : 0;
        if (modus == 2) {
            for (int i = 0; i < spieler; ++i)
                bierlachsSummen[i].summe = 0;
        }
        menuModus->setEnabled(false);
        if (modus == 1 && !scene->isActive()) {
            if (anzahlSpieler == 3)
                erstelleListe3();
            else
                erstelleListe4();
        }
        ui->pbUp->setEnabled(false);
        ui->pbDown->setEnabled(false);
        settingsSpeichern();
        if (teilnehmerModel)
            teilnehmerModel->submitAll();
    }

    if (bearbeitungsModus && korrekturZeile > 0) {
        if (!leReizung->text().isEmpty())
            spielRecord.setValue(QStringLiteral("Reizung"), leReizung->text().toInt());
        const int c = korrekturZeile;
        uebersichtZeileAktualisieren(c - 1, spielRecord);
        const SpielDaten gespeichert = spielInDatenbankAendern(c, spielRecord);
        if (modus == 0)
            spielPruefenSenden(c, gespeichert);
        if (modus != 2)
            spielstaendeAktualisieren();
        bearbeitungsModus = false;
        korrekturZeile = 0;
    } else {
        const int n = ui->spbSpielAnzahl->value();
        if (n < zeile) {
            if (modus == 0) {
                QMessageBox::information(this, QStringLiteral("INFORMATION"),
                                         tr("Anzahl von %1 Spielen erreicht.").arg(n));
                ui->leSpielBeschreibung->setText(tr("%1 Spiele gespielt. ListenEnde.").arg(n));
                return;
            }
            ui->spbSpielAnzahl->setValue(n + 10);
            // At the top of the range the number stays, and so does the sheet.
            if (modus == 1 && ui->spbSpielAnzahl->value() != n)
                listeNeuAufbauen();
        }
        spielRecord.setValue(QStringLiteral("Zeile"), zeile);
        uebersichtZeileAnhaengen(zeile, spielRecord);
        const SpielDaten gespeichert = spielInDatenbankEinfuegen(zeile, spielRecord);
        spielInJornalEintragen(zeile, gespeichert, 0);
        if (modus == 0)
            spielPruefenSenden(zeile, gespeichert);
        if (modus != 2)
            spielZeileEintragen(zeile, spielRecord);
    }

    if (anzahlSpieler == 4)
        berechneAbrechnung4();
    else
        berechneAbrechnung3();
    setPunkteHighlited(grpSpieler->checkedId() - 40);
    spielEingabeZuruecksetzen();
    ui->lcdNumber->display(zeile);
    spielRecord.clearValues();
    spielRecord.setValue(QStringLiteral("Zeile"), zeile);
    if (zeile == 1)
        ui->spbSpielAnzahl->setEnabled(false);
    leReizung->clear();
}

void MainWindow::onWartenAufEintrag()
{
    spielInListeEintragen();
}
