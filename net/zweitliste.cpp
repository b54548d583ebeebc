/*
 * Both ends of a table pairing are served here, along with the comparison of their games. The
 * would-be second list asks for a table number and sends a request; the first list answers with
 * players and settings in one message and its stored games in one message each. starteZweitListe
 * replaces the own list by that data, after which game copies are appended and entries of the
 * first list are compared by a timer-driven check. A release ends the pairing and either clears
 * the list or keeps it as a copy.
 */
#include "mainwindow.h"

#include <QComboBox>
#include <QDockWidget>
#include <QLCDNumber>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "abgleich.h"
#include "client.h"
#include "kopplung.h"
#include "nachricht.h"
#include "sql.h"
#include "ui_mainwindow.h"

namespace {

// Only Yes counts as consent; No and closing the box both give false.
bool frage(QWidget* eltern, const QString& text)
{
    return QMessageBox::question(eltern, QStringLiteral("FRAGE"), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
        == QMessageBox::Yes;
}

} // namespace

// The request of a would-be second list.

void MainWindow::startZweitProtokoll()
{
    if (!kopplung().darfVerbinden()) {
        QMessageBox::information(this, QStringLiteral("INFO"), tr("Zweitliste ist schon gesetzt!"),
                                 QMessageBox::Ok);
        return;
    }
    if (!dockZweitliste) {
        dockZweitliste = erzeugeEingabeDock(
            QStringLiteral("dockZweitliste"), QStringLiteral("Tischnummer eingeben..."), 0, 1, 1000,
            QStringLiteral("leZweitlisteTischNr"), leZweitlisteTischNr,
            &MainWindow::onZweitListenTischNrOk, &MainWindow::onZweitListenTischNrAbbruch);
        leZweitlisteTischNr->clear();
        dockZweitliste->setTitleBarWidget(new QWidget(dockZweitliste));
        QPalette farbe = dockZweitliste->palette();
        farbe.setColor(QPalette::All, QPalette::Window, Qt::cyan);
        dockZweitliste->setPalette(farbe);
        dockZweitliste->setAutoFillBackground(true);
    }
    leZweitlisteTischNr->setFocus();
    dockZweitliste->show();
}

void MainWindow::schliesseZweitlisteDock()
{
    entferneDock(dockZweitliste);
    leZweitlisteTischNr = nullptr;
}

void MainWindow::onZweitListenTischNrOk()
{
    const int tisch = leZweitlisteTischNr ? nachrichtenZahl(leZweitlisteTischNr->text()) : 0;
    if (tisch == 0) {
        QMessageBox::warning(this, QStringLiteral("WARNUNG"),
                             tr("Es wurde keine Tischnummer eingegeben!"), QMessageBox::Ok);
        return;
    }
    // The header carries the own address. Tables find out by the number in the data whether they
    // are meant, and the one asked compares the address with the sender's.
    sendeNachricht(ZweitlisteAnmelden, eigeneIp, {QString::number(tisch)});
    Kopplung k = kopplung();
    // From here on an answer can be taken: the decision drops data and refusals unless the pairing
    // waits for one.
    k.anfragen(tisch);
    setzeKopplung(k);
    schliesseZweitlisteDock();
}

void MainWindow::onZweitListenTischNrAbbruch()
{
    schliesseZweitlisteDock();
}

// The first list's answer.

void MainWindow::spielerdatenAnZweitlisteSenden(const QString& ip)
{
    // The receiver depends on this order: table, series, one line per player, the end mark
    // SpielerEnde, then the settings. With three players the mark is item 5, counted from 0.
    QStringList daten;
    daten << QString::number(ui->spbTischNr->value()) << QString::number(ui->spbSerie->value());
    teilnehmerModel->submitAll();
    for (int r = 0; r < teilnehmerModel->rowCount(); ++r) {
        const QSqlRecord rec = teilnehmerModel->record(r);
        Spielerzeile s;
        s.mgldNr = rec.value(QStringLiteral("MgldNr")).toInt();
        s.name = rec.value(QStringLiteral("Name")).toString();
        s.mitglied = rec.value(QStringLiteral("Mitglied")).toString();
        s.preisskat = rec.value(QStringLiteral("Preisskat")).toString();
        daten << spielerzeileText(s);
    }
    daten << QStringLiteral("SpielerEnde");
    einstellungenAnhaengen(daten);
    sendeNachricht(ZweitlisteDaten, ip, daten);
}

void MainWindow::einstellungenAnhaengen(QStringList& liste)
{
    ListenEinstellungen e;
    e.anzahlSpiele = ui->spbSpielAnzahl->value();
    e.platz[0] = platz1;
    e.platz[1] = platz2;
    e.platz[2] = platz3;
    e.platz[3] = platz4;
    e.kartengeld = kartengeld;
    e.verlSpiel1Bis5 = verlSpiel1Bis5;
    e.verlSpielAb6 = verlSpielAb6;
    e.preisskat = preisskat;
    e.gewSpieleMinusVerlSpiele = gewSpieleMinusVerlSpiele;
    e.verlSpieleDerGegenSpieler3 = verlSpieleDerGegenSpieler3;
    e.verlSpieleDerGegenSpieler4 = verlSpieleDerGegenSpieler4;
    e.gruppe = gruppe;
    liste << einstellungsItems(e);
}

void MainWindow::alleSpieleAnZweitlisteSenden()
{
    if (uebersichtModel->rowCount() == 0)
        return;
    QSqlQuery q(db);
    // Games go out by ascending Zeile because the receiver numbers the copies in order of arrival,
    // not by a number in the message.
    if (!sqlAusfuehren(q, QStringLiteral("SELECT * FROM SpielListe ORDER BY Zeile")))
        return;
    while (q.next())
        sendeNachricht(SpielKopie, zweitlisteIp, Kladdo::mapFromSpiel(spielDatenAusRecord(q.record())));
}

// The start as second list.

void MainWindow::spielerInsRegister(const Spielerzeile& s)
{
    // A player counts as known only if number and name both match, so the same number under
    // another name leads to another insert. If the lookup fails nothing is inserted, which keeps a
    // database error from producing duplicates.
    QSqlQuery such(db);
    such.prepare(QStringLiteral("SELECT COUNT(*) FROM Spieler WHERE MgldNr = ? AND Name = ?"));
    such.addBindValue(s.mgldNr);
    such.addBindValue(s.name);
    if (!sqlAusfuehren(such) || !such.next() || such.value(0).toInt() > 0)
        return;
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "INSERT INTO Spieler (MgldNr, Name, Mitglied, Preisskat)VALUES (?, ?, ?, ?)"));
    q.addBindValue(s.mgldNr);
    q.addBindValue(s.name);
    q.addBindValue(s.mitglied == QLatin1String("Ja"));
    q.addBindValue(s.preisskat == QLatin1String("Ja"));
    sqlAusfuehren(q);
}

// Turns this window into the second list of the sender. Reading and checking come first; then
// follow clearing, pairing state, players, settings and at last the display.
void MainWindow::starteZweitListe(QString ip2Address, QStringList sl)
{
    ZweitlisteInhalt inhalt;
    if (!leseZweitlisteInhalt(sl, &inhalt))
        return;
    // A player whose name no list may have keeps this list as it is, as a refusal would; the
    // first list learns that no second list came of it.
    for (const Spielerzeile& s : qAsConst(inhalt.spieler)) {
        if (istGueltigerSpielerName(s.name))
            continue;
        sendeNachricht(ZweitlisteAbgemeldet, ip2Address);
        Kopplung k = kopplung();
        k.abgelehnt();
        setzeKopplung(k);
        menuZweitliste->setEnabled(true);
        zeigeNetzInfo(tr("Die Erstliste von Tisch %1 wurde nicht uebernommen:\n%2")
                          .arg(inhalt.tischNr)
                          .arg(spielerNameMeldung(s.name)));
        return;
    }

    ohneGeberMeldung = true;
    // From here the old list is given up, which is why the data has been read and the names
    // checked above.
    clearProtokoll(true);
    Kopplung k = kopplung();
    k.alsZweitliste(inhalt.tischNr, ip2Address, eigeneIp);
    setzeKopplung(k);
    // The minimum is lowered first, because a spin box clamps 0 to its minimum. With table 0 this
    // window takes no pairing request, as those need a number above 0 equal to its own.
    ui->spbTischNr->setMinimum(0);
    ui->spbTischNr->setValue(0);
    // Later entries for the cross-check are taken only if their series equals this value.
    ui->spbSerie->setValue(inhalt.serie);
    lblListe->setText(tr("Zweitliste Tisch %1").arg(inhalt.tischNr));
    settingsSpeichern();

    for (int r = 0; r < inhalt.spieler.size(); ++r) {
        const Spielerzeile& s = inhalt.spieler.at(r);
        // Existing rows are overwritten and missing ones inserted: with one row present and three
        // players, rows 1 and 2 are added.
        if (teilnehmerModel->rowCount() <= r)
            teilnehmerModel->insertRows(r, 1);
        const QVariant werte[4] = {s.mgldNr, s.name, s.mitglied, s.preisskat};
        for (int c = 0; c < 4; ++c) {
            const QModelIndex i = teilnehmerModel->index(r, c);
            if (i.isValid())
                teilnehmerModel->setData(i, werte[c]);
        }
        spielerInsRegister(s);
    }
    teilnehmerModel->submitAll();
    if (inhalt.spielerEnde)
        uebernehmeEinstellungenVonErstliste(inhalt.einstellungen);

    const int spieler = teilnehmerModel->rowCount();
    if (spieler == 3) {
        anzahlSpieler = 3;
        lePunkte4->hide();
        for (QToolButton* b : {ui->tbSpieler1, ui->tbSpieler2, ui->tbSpieler3})
            b->setEnabled(true);
        on3erListe(true);
    } else if (spieler == 4) {
        // The dealer of the first game sits in seat 1.
        ui->tbSpieler1->setEnabled(false);
        for (QToolButton* b : {ui->tbSpieler2, ui->tbSpieler3, ui->tbSpieler4})
            b->setEnabled(true);
        on4erListe(true);
    }
    // The list ends where the first list's ends, not at the default of the player count.
    if (inhalt.spielerEnde && !inhalt.einstellungen.isEmpty())
        ui->spbSpielAnzahl->setValue(nachrichtenZahl(inhalt.einstellungen.at(0)));

    emit messageSumme1(QString());
    emit messageSumme2(QString());
    emit messageSumme3(QString());
    emit messageSumme4(QString());
    initUebersichtKopf(true);
    setTeilnehmerUeberschriften();
    setEinstellungsModus(false);
    listeNeuAufbauen();
    geberIndex = 0;
    emit messageKartengeber(tr("Geber %1").arg(kurzName(spielerName(0))));
    ui->tabWidget->setCurrentWidget(ui->tabSpieleintrag);
    starteZeitLimit(true);
}

void MainWindow::uebernehmeEinstellungenVonErstliste(const QStringList& daten)
{
    struct Betrag {
        QLineEdit* feld;
        double* wert;
    };
    const Betrag betraege[] = {{ui->lePlKosten1, &platz1},          {ui->lePlKosten2, &platz2},
                               {ui->lePlKosten3, &platz3},          {ui->lePlKosten4, &platz4},
                               {ui->leKartengeld, &kartengeld},     {ui->leVerlSpiele1Bis5, &verlSpiel1Bis5},
                               {ui->leVerlSpieleAb6, &verlSpielAb6}, {ui->lePreisSkat, &preisskat}};
    struct Punkte {
        QLineEdit* feld;
        int* wert;
    };
    const Punkte punkte[] = {{ui->leGewSpieleAbzglVerlSpiele, &gewSpieleMinusVerlSpiele},
                             {ui->leVerlSpieleDerGegenspieler3, &verlSpieleDerGegenSpieler3},
                             {ui->leVerlSpieleDerGegenspieler4, &verlSpieleDerGegenSpieler4}};

    // Items are taken by position: 0 is the number of games, 1 to 8 are amounts, 9 to 11 points,
    // 12 the group. Item 5 therefore goes to betraege[4], the kartengeld, and item 9 to punkte[0].
    // A shorter list changes just the leading values, and items past 12 are ignored.
    for (int p = 0; p < qMin(daten.size(), 13); ++p) {
        const QString& text = daten.at(p);
        if (p == 0) {
            ui->spbSpielAnzahl->setValue(nachrichtenZahl(text));
        } else if (p <= 8) {
            // The field's handler stores the value; the member then takes the item itself.
            betraege[p - 1].feld->setText(text);
            *betraege[p - 1].wert = betragAusText(text);
        } else if (p <= 11) {
            punkte[p - 9].feld->setText(text);
            *punkte[p - 9].wert = nachrichtenZahl(text);
        } else {
            // The box is emptied so that the first list's group is its sole entry; gruppe is set
            // last, after the signals of the box, whose handlers may write it.
            ui->cmbGruppenId->clear();
            ui->cmbGruppenId->addItem(text);
            ui->cmbGruppenId->setCurrentIndex(0);
            gruppe = text;
        }
    }
    // The first list rules the settings from now on; onZweitListeFreigeben unlocks them.
    setEinstellungenEnabled(false);
}

void MainWindow::spielAusNachrichtEintragen(QStringList daten)
{
    // Fewer or more values would not fit the record's fields, so such a copy is dropped whole.
    if (daten.size() != 17)
        return;
    spielRecord = db.record(QStringLiteral("SpielListe"));
    // The row number comes from the local list, not from the message, so the copies have to arrive
    // in order and without gaps to match the first list's rows.
    const int n = uebersichtModel->rowCount();
    const int zeile = n + 1;
    // The record holds Zeile first, then the game values in the order they travel.
    for (int i = 0; i < 17; ++i)
        spielRecord.setValue(i + 1, nachrichtenZahl(daten.at(i)));
    // Only a stored copy is shown: the cross-check and a restart read the table.
    QString fehler;
    spielInDatenbankEinfuegen(zeile, spielRecord, &fehler);
    if (!fehler.isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("FEHLER"),
                              tr("Spiel %1 wurde nicht gespeichert:\n%2").arg(zeile).arg(fehler));
        return;
    }
    uebersichtZeileAnhaengen(zeile, spielRecord);
    if (modus != 2)
        spielZeileEintragen(zeile, spielRecord);
    // n was read before the append: with 4 games present, row 5 is stored and the display shows 6,
    // the next game.
    ui->lcdNumber->display(n + 2);
    // Here the appended row counts. After 5 games with four players 5 % 4 = 1 makes seat 2 the
    // dealer; with three players 5 % 3 = 2 gives seat 3.
    geberIndex = uebersichtModel->rowCount() % (anzahlSpieler == 4 ? 4 : 3);
    const QString geber = tr("Geber %1").arg(kurzName(spielerName(geberIndex)));
    // The reset that follows every copy announces the dealer again; at the end of the list it
    // alone asks the list-end question, so that the question comes once.
    if (modus != 2 && uebersichtModel->rowCount() == ui->spbSpielAnzahl->value())
        statusLeiste->showMessage(geber);
    else
        emit messageKartengeber(geber);
}

// The cross-check.

void MainWindow::CheckRecordGegenRecordVonErsterListe()
{
    if (erstlisteEintrag.size() < 3) {
        timerCheckRecord->stop();
        return;
    }
    const int zeile = nachrichtenZahl(erstlisteEintrag.at(2));
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT * FROM SpielListe WHERE Zeile = ?"));
    q.addBindValue(zeile);
    // A row not found yet is no difference: nothing is reported and the timer is not stopped,
    // which leaves the comparison to a later tick.
    if (sqlAusfuehren(q) && q.isActive() && q.first()
        && q.value(QStringLiteral("Zeile")).toInt() == zeile)
        vergleicheMitErstliste(q.record(), zeile);
}

void MainWindow::vergleicheMitErstliste(const QSqlRecord& rec, int zeile)
{
    // Stopped before the warning, whose event loop would otherwise let the timer fire again and
    // open further boxes.
    timerCheckRecord->stop();
    const QString text = ersteAbweichung(spielDatenAusRecord(rec), erstlisteEintrag, zeile);
    if (!text.isEmpty())
        QMessageBox::warning(this, QStringLiteral("FEHLER"), text, QMessageBox::Ok);
}

// Release and clearing.

void MainWindow::onZweitListeFreigeben(bool frageStellen)
{
    // With frageStellen false no question is asked and the fate of the games is left to the
    // caller: onClearProtokoll empties them, erstlisteGegangen keeps them.
    if (zweitListeTischNr < 1)
        return;
    if (frageStellen && !frage(this, tr("Zweitliste %1 wieder freigeben?").arg(zweitlisteIp)))
        return;
    // The pairing may have ended while the question was open (the first list went).
    if (zweitListeTischNr < 1)
        return;
    // Sent before trennen changes the pairing, since the address is read from it.
    sendeNachricht(ZweitlisteAbgemeldet, erstlisteIp);
    Kopplung k = kopplung();
    k.trennen();
    setzeKopplung(k);
    if (frageStellen) {
        if (!frage(this, tr("Soll Protokoll geleert werden?")))
            zweitlisteAlsKopieBehalten();
        else
            clearProtokoll(true);
    }
    setEinstellungenEnabled(true);
    timerCheckRecord->stop();
}

void MainWindow::zweitlisteAlsKopieBehalten()
{
    // The number is read before alsKopieBehalten changes the pairing.
    ui->spbTischNr->setValue(zweitListeTischNr);
    lblListe->setText(tr("Kopie von Tisch %1").arg(zweitListeTischNr));
    Kopplung k = kopplung();
    k.alsKopieBehalten();
    setzeKopplung(k);
    // At once, so that a restart after a crash finds the copy and its games.
    QString fehler;
    if (!settingsSpeichern(&fehler))
        QMessageBox::critical(this, QStringLiteral("FEHLER"),
                              tr("Die Kopie wurde nicht gespeichert:\n%1").arg(fehler));
}

void MainWindow::erstlisteGegangen()
{
    // Remembered first, because the calls below change the pairing and the warning names the
    // table.
    const int tisch = zweitListeTischNr;
    // As "Trennen" keeping the list. The release still goes out: should the first list hear
    // it after all, it ends its side as well.
    onZweitListeFreigeben(false);
    zweitlisteAlsKopieBehalten();
    zeigeNetzWarnung(tr("Die Erstliste von Tisch %1 antwortet nicht mehr; die Kopplung ist aufgehoben.\n"
                        "Diese Liste bleibt als Kopie von Tisch %1 erhalten. Mit \"Verbinden\" wird sie "
                        "wieder Zweitliste.")
                         .arg(tisch));
}

void MainWindow::onClearProtokoll()
{
    // A second list is released before it is emptied, so that the release goes out while the first
    // list's address is still held. A No leaves pairing and games as they are.
    if (zweitListeTischNr > 0) {
        if (frage(this, tr("Zweitliste Leeren?"))) {
            onZweitListeFreigeben(false);
            clearProtokoll(true);
        }
    } else if (listenGekoppelt) {
        if (frage(this, tr("Trennung von Zweitliste?"))) {
            Kopplung k = kopplung();
            k.trennen();
            setzeKopplung(k);
        }
    }
}
