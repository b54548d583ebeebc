/*
 * Takes an entered game into the list: it asks for confirmation, stores the game, and then brings
 * overview, sheet, totals, journal and network up to date. spielInListeEintragen drives this for
 * new games and corrections alike, and onWartenAufEintrag starts the same path. The database write
 * divides the method: before it each exit leaves the game unstored, and after it the displays
 * follow what was stored. The remaining functions supply the row number, the check for empty seats
 * and the messages to other programs.
 */
#include "mainwindow.h"

#include <QButtonGroup>
#include <QGraphicsScene>
#include <QLCDNumber>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlError>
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
    // The receiver gets these by position: game 12 of series 2 at table 3 becomes "3", "2", "12",
    // followed by the game. The targets get the same content, and only ipAdresse differs.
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

// Takes the highest row number from the running state if there is one, otherwise from the table.
// After a failed query it still returns 1 and reports a first game, so a caller has to check
// fehler before believing either.
int MainWindow::naechsteZeile(bool* erstesSpiel, QString* fehler)
{
    int hoechste = 0;
    if (Laufstand* l = aktuellerLaufstand()) {
        hoechste = l->hoechsteZeile();
    } else {
        QSqlQuery q(db);
        // On an empty table MAX yields one row holding NULL, which toInt turns into 0; the result
        // is then row 1 and a first game.
        if (sqlAusfuehren(q, QStringLiteral("SELECT MAX(Zeile) FROM SpielListe")) && q.next())
            hoechste = q.value(0).toInt();
        else if (fehler)
            *fehler = q.lastError().text();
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

QString MainWindow::fehlendeSpieler() const
{
    // Any value other than 4 is treated as three seats, so the fourth name is not asked for in a
    // list of three.
    const int sitze = anzahlSpieler == 4 ? 4 : 3;
    int leer = 0;
    int ersterLeerer = 0;
    for (int i = 0; i < sitze; ++i) {
        if (!spielerName(i).isEmpty())
            continue;
        // Only the first gap is noted, counted from 1 for the reader: with names at indexes 0, 1
        // and 3 the message says seat 3.
        if (leer++ == 0)
            ersterLeerer = i + 1;
    }
    if (leer == sitze)
        return tr("Die Liste hat noch keine Spieler.\nBitte zuerst die Spieler eintragen.");
    if (leer > 0)
        return tr("Platz %1 der Liste hat noch keinen Spieler.\nBitte zuerst alle Spieler eintragen.")
            .arg(ersterLeerer);
    return QString();
}

// True means that a seat is empty and the user has been told; the caller then has to stop.
bool MainWindow::fehlendeSpielerMelden()
{
    const QString text = fehlendeSpieler();
    if (text.isEmpty())
        return false;
    QMessageBox::warning(this, QStringLiteral("WARNUNG"), text);
    return true;
}

void MainWindow::spielInListeEintragen()
{
    // The message boxes below run an event loop, so timers and clicks are still handled. Stopping
    // the timer and disabling the button keeps a second entry of the same game from starting
    // meanwhile.
    timerWartenAufEintrag->stop();
    ui->pbInListeEintragen->setEnabled(false);
    // Without its players the list cannot store a game.
    if (fehlendeSpielerMelden())
        return;

    // 0 stands for a new game; a positive value is the row being corrected. The rest of the method
    // branches on this copy, even after the members are reset.
    const int korrektur = bearbeitungsModus ? korrekturZeile : 0;
    const QString frage = korrektur > 0
        ? tr("Korrektur Spiel %1:\n%2\nErgebnis korrekt?").arg(korrektur).arg(spielBeschreibungOhneTitel())
        : QStringLiteral("%1\n%2").arg(ui->leSpielBeschreibung->text(), tr("Ergebnis korrekt?"));
    // Remembered before the question opens, so that a list replaced while it is open can be told
    // from the one the game was played in.
    const int wechsel = listenWechsel;
    const bool ja = QMessageBox::question(this, QStringLiteral("FRAGE"), frage,
                                          QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
    // Cleared or replaced while the question was open: the game belonged to the old list.
    if (wechsel != listenWechsel)
        return;
    if (!ja) {
        if (korrektur > 0)
            korrekturVerwerfenFragen();
        return;
    }

    ohneGeberMeldung = false;
    // Row number, sheet row, totals and standings from one read of the list.
    EinmalGelesen einmal(this);

    QString fehler;
    bool erstesSpiel = false;
    const int zeile = naechsteZeile(&erstesSpiel, &fehler);

    // A full list: a Turnier list ends, the others grow by ten once the game is stored.
    const int n = ui->spbSpielAnzahl->value();
    // With 48 games planned and 48 stored, zeile is 49 and the list is full; with 47 stored, zeile
    // is 48 and the game still fits. A correction adds no row and so never extends the list.
    const bool erweitern = korrektur == 0 && fehler.isEmpty() && n < zeile;
    if (erweitern && modus == 0) {
        QMessageBox::information(this, QStringLiteral("INFORMATION"),
                                 tr("Anzahl von %1 Spielen erreicht.").arg(n));
        ui->leSpielBeschreibung->setText(tr("%1 Spiele gespielt. ListenEnde.").arg(n));
        return;
    }

    // Stored first: only a stored game reaches the overview, the sheet, the journal, the
    // standings and the network.
    if (korrektur > 0) {
        // An empty field leaves the bid that the record already carries.
        if (!leReizung->text().isEmpty())
            spielRecord.setValue(QStringLiteral("Reizung"), leReizung->text().toInt());
    } else {
        spielRecord.setValue(QStringLiteral("Zeile"), zeile);
    }
    // The first game stores the Settings row and the players table, one row per seat, in one
    // transaction.
    if (fehler.isEmpty() && erstesSpiel) {
        // The result of settingsSpeichern can be ignored here because a failure always leaves a
        // text, and that text is what the callback returns.
        fehler = teilnehmerSpeichern([this] {
            QString text;
            settingsSpeichern(&text);
            return text;
        });
    }
    SpielDaten gespeichert;
    if (fehler.isEmpty()) {
        gespeichert = korrektur > 0 ? spielInDatenbankAendern(korrektur, spielRecord, &fehler)
                                    : spielInDatenbankEinfuegen(zeile, spielRecord, &fehler);
    }
    if (!fehler.isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("FEHLER"),
                              tr("Spiel %1 wurde nicht gespeichert:\n%2")
                                  .arg(korrektur > 0 ? korrektur : zeile)
                                  .arg(fehler));
        // The page keeps the game, so that it can be taken over again.
        ui->pbInListeEintragen->setEnabled(true);
        // bearbeitungsModus and korrekturZeile are still set, so another attempt at a correction
        // remains a correction.
        return;
    }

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
    }

    if (korrektur > 0) {
        // Overview rows count from 0 and games from 1: game 12 is in row 11.
        uebersichtZeileAktualisieren(korrektur - 1, spielRecord);
        if (modus == 0)
            spielPruefenSenden(korrektur, gespeichert);
        if (modus != 2)
            spielstaendeAktualisieren();
        const QString beschreibung = spielBeschreibungOhneTitel();
        bearbeitungsModus = false;
        korrekturZeile = 0;
        ui->leSpielBeschreibung->setText(beschreibung);
    } else {
        bool neuAufgebaut = false;
        if (erweitern) {
            ui->spbSpielAnzahl->setValue(n + 10);
            // The spin box limits the value to its range. If 48 became 58 the new number is
            // stored; if it stayed at n there is nothing to save.
            if (modus == 2 && ui->spbSpielAnzahl->value() != n)
                bierlachsSpielAnzahlSpeichern();
            // At the top of the range the number stays, and so does the sheet. The rebuilt
            // sheet holds the new game already.
            if (modus == 1 && ui->spbSpielAnzahl->value() != n) {
                listeNeuAufbauen();
                neuAufgebaut = true;
            }
        }
        uebersichtZeileAnhaengen(zeile, spielRecord);
        spielInJornalEintragen(zeile, gespeichert, 0);
        if (modus == 0)
            spielPruefenSenden(zeile, gespeichert);
        // A sheet rebuilt above was read from the database after the insert, so entering the row
        // here would show the game twice.
        if (modus != 2 && !neuAufgebaut)
            spielZeileEintragen(zeile, spielRecord);
    }

    if (anzahlSpieler == 4)
        berechneAbrechnung4();
    else
        berechneAbrechnung3();
    setPunkteHighlited(grpSpieler->checkedId() - 40);
    spielEingabeZuruecksetzen();
    ui->lcdNumber->display(zeile);
    // clearValues sets the values to null but keeps the fields, which setValue needs in order to
    // find "Zeile" by name.
    spielRecord.clearValues();
    spielRecord.setValue(QStringLiteral("Zeile"), zeile);
    // From the first stored game on the number of games is no longer editable, matching what
    // settingsLaden does after a restart.
    if (zeile == 1)
        ui->spbSpielAnzahl->setEnabled(false);
    leReizung->clear();
}

void MainWindow::onWartenAufEintrag()
{
    spielInListeEintragen();
}
