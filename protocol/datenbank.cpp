/*
 * Opens the SQLite database of a list, creates its tables or brings a stored list back into the
 * window, and writes games, settings and player names to it. oeffneDatenbank leads: it decides by
 * what the tables hold, then reads players, settings and games in that order, because later steps
 * use values set by earlier ones, such as modus. All queries run on the one connection in the
 * member db. The writers of games and settings report a failure as a text that is empty on
 * success. A reset drops the tables, closes the connection and runs the opening again.
 */
#include "mainwindow.h"

#include <QComboBox>
#include <QDate>
#include <QGraphicsScene>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QTime>
#include <QTimer>
#include <QVariant>

#include "client.h"
#include "datenbank.h"
#include "helpwidget.h"
#include "laufstand.h"
#include "nachricht.h"
#include "sql.h"
#include "ui_mainwindow.h"

// No column is declared unique, so the table itself accepts the same Zeile twice. A new game gets
// its number from naechsteZeile, the highest stored one plus one.
const char* const Datenbank::createSpielListe =
    "create table SpielListe (Zeile int, Spiel int, Mit int, Ohne int, Hand boolean, "
    "Schneider boolean,AngSchneider boolean, Schwarz boolean, AngSchwarz boolean, Offen boolean, "
    "Gewonnen int, Verloren int, Spieler1 int, Spieler2 int,Spieler3 int, Spieler4 int, "
    "Eingepasst boolean, Reizung int)";
const char* const Datenbank::createTeilnehmer =
    "CREATE TABLE Teilnehmer (MgldNr int NOT NULL, Name varchar(40) NOT NULL, Mitglied boolean, "
    "Preisskat boolean)";
// KopieVon is not among these columns. settingsSchreiben adds it when a copy is first stored, so a
// reader has to ask the record whether the column exists.
const char* const Datenbank::createSettings =
    "CREATE TABLE Settings (Zeile int, TischNr int, Serie int, AnzahlSpiele int, Modus int, "
    "BlPunkte int, Datum DATE, Gruppe varchar(20))";
const char* const Datenbank::createSpieler =
    "CREATE TABLE Spieler (MgldNr int NOT NULL, Name varchar(40) NOT NULL, Mitglied boolean, "
    "Preisskat boolean)";
// Ends before the values, which the caller appends: 18 placeholders, Zeile first and then the 17
// that bindeSpiel fills.
const char* const Datenbank::insertSpielKopf =
    "insert into SpielListe (Zeile, Spiel, Mit, Ohne, Hand, Schneider, AngSchneider, Schwarz, "
    "AngSchwarz, Offen, Gewonnen, Verloren, Spieler1, Spieler2, Spieler3, Spieler4, Eingepasst, "
    "Reizung) ";

namespace {

// Binds 17 values by position, from Spiel to Reizung, in the column order that both the insert and
// the update use. A column added or moved has to change here and in both statements together.
// Zeile is left to the caller, since the insert needs it first and the update last.
void bindeSpiel(QSqlQuery& q, const SpielDaten& s)
{
    q.addBindValue(s.spiel);
    q.addBindValue(s.mit);
    q.addBindValue(s.ohne);
    q.addBindValue(int(s.hand));
    q.addBindValue(int(s.schneider));
    q.addBindValue(int(s.angSchneider));
    q.addBindValue(int(s.schwarz));
    q.addBindValue(int(s.angSchwarz));
    q.addBindValue(int(s.offen));
    q.addBindValue(s.gewonnen);
    q.addBindValue(s.verloren);
    q.addBindValue(s.spieler1);
    q.addBindValue(s.spieler2);
    q.addBindValue(s.spieler3);
    q.addBindValue(s.spieler4);
    q.addBindValue(int(s.eingepasst));
    q.addBindValue(s.reizung);
}

} // namespace

// Expects q straight after its execution, with lief as the result of that execution; the error and
// the row count belong to the last statement run.
QString Datenbank::speicherFehler(const QSqlQuery& q, bool lief)
{
    if (!lief)
        return q.lastError().text();
    // A statement can succeed and still store nothing: an UPDATE whose Zeile matches no row
    // affects 0 rows and raises no error. Two rows with the same Zeile would give 2 and are
    // reported as well.
    if (q.numRowsAffected() != 1)
        return MainWindow::tr("Die Datenbank hat die Zeile nicht gespeichert.");
    return QString();
}

// Deletes the old row before inserting the new one, so without a surrounding transaction a failed
// insert leaves the table empty. settingsSpeichern provides that transaction.
bool Datenbank::settingsSchreiben(QSqlDatabase& db, const SettingsZeile& z, QString* fehler)
{
    QString text;
    QSqlQuery q(db);
    // Only a copy needs the column: every other row reads in older programs as before.
    const bool kopie = z.kopieVon > 0;
    // The order of the tests matters: with kopieVon 0 neither the columns are looked up nor the
    // table altered. With kopieVon 5 the ALTER TABLE runs only if the column is absent, as SQLite
    // rejects adding a column that exists.
    bool ok = !kopie || db.record(QStringLiteral("Settings")).contains(QStringLiteral("KopieVon"))
        || sqlAusfuehren(q, QStringLiteral("ALTER TABLE Settings ADD COLUMN KopieVon int"));
    if (ok)
        ok = sqlAusfuehren(q, QStringLiteral("DELETE FROM Settings"));
    if (!ok) {
        // ok became false at the last statement q ran, be it the ALTER or the DELETE, so lastError
        // belongs to that one.
        text = q.lastError().text();
    } else {
        q.prepare(kopie ? QStringLiteral("INSERT INTO Settings (Zeile, TischNr, Serie, AnzahlSpiele, Modus, "
                                         "BlPunkte, Datum, Gruppe, KopieVon) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                        : QStringLiteral("INSERT INTO Settings (Zeile, TischNr, Serie, AnzahlSpiele, Modus, "
                                         "BlPunkte, Datum, Gruppe) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        q.addBindValue(1);
        q.addBindValue(z.tischNr);
        q.addBindValue(z.serie);
        q.addBindValue(z.anzahlSpiele);
        q.addBindValue(z.modus);
        q.addBindValue(z.blPunkte);
        // Stored as text in the same format that settingsLaden parses; both have to change
        // together.
        q.addBindValue(z.datum.toString(QStringLiteral("yyyy-MM-dd")));
        q.addBindValue(z.gruppe);
        if (kopie)
            q.addBindValue(z.kopieVon);
        const bool lief = sqlAusfuehren(q);
        text = speicherFehler(q, lief);
        ok = text.isEmpty();
    }
    // Guarantees that a false result comes with a text. Callers may therefore go by the text
    // alone, as spielInListeEintragen does when it saves the settings with the first game.
    if (!ok && text.isEmpty())
        text = MainWindow::tr("Die Einstellungen der Liste wurden nicht gespeichert.");
    if (fehler)
        *fehler = text;
    return ok;
}

// Expects that no open connection uses connectionName; onDeleteDatabase releases the old one
// through schliesseDatenbank before it comes back here. There are three ways out besides failure
// to open: new tables, a database without players, and a restored list.
void MainWindow::oeffneDatenbank()
{
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(QStringLiteral("%1/%2.db").arg(databasePath, databaseName));
    if (!db.isValid() || !db.open()) {
        QMessageBox::warning(this, QStringLiteral("WARNUNG"),
                             tr("Die Datenbank %1 kann nicht geoeffnet werden:\n%2")
                                 .arg(db.databaseName(), db.lastError().text()));
        return;
    }

    auto kurzanleitungZeigen = [this] {
        ui->tabWidget->setCurrentWidget(ui->tabBeschreibung);
        helpWidget->helpBrowser->showHelpForKeyword(QStringLiteral("Kurzanleitung"));
        for (QWidget* seite : {ui->tabUebersicht, ui->tabSpieleintrag, ui->tabSpieleListe})
            seite->setEnabled(false);
    };

    {
        // Each commit goes into the log and is flushed once, before the statement returns:
        // a confirmed game survives a killed program and a power cut alike.
        QSqlQuery q(db);
        sqlAusfuehren(q, QStringLiteral("PRAGMA journal_mode=WAL"));
        sqlAusfuehren(q, QStringLiteral("PRAGMA synchronous=FULL"));
    }

    // An empty record means that the table does not exist: a new file, or one whose tables
    // onDeleteDatabase has just dropped.
    if (db.record(QStringLiteral("SpielListe")).isEmpty()) {
        // The four tables of a new database in one commit.
        const bool transaktion = db.transaction();
        QSqlQuery q(db);
        for (const char* text : {Datenbank::createSpielListe, Datenbank::createTeilnehmer,
                                 Datenbank::createSettings, Datenbank::createSpieler})
            sqlAusfuehren(q, QString::fromLatin1(text));
        // If no transaction could be started, each CREATE has already been committed on its own
        // and nothing is left to commit.
        if (transaktion)
            db.commit();
        initTeilnehmerModell();
        geberIndex = 0;
        initUebersichtKopf(true);
        kurzanleitungZeigen();
        return;
    }

    initTeilnehmerModell();
    QSqlQuery spieler(db);
    const bool lief = sqlAusfuehren(spieler, QStringLiteral("SELECT * FROM Spieler"));
    // A list whose players are stored comes back also without a register: a first start that
    // loaded a file, or whose names were typed into the players table.
    QSqlQuery teilnehmer(db);
    // A failed count is taken as 0, which is neither 3 nor 4 and so does not speak for a stored
    // list.
    const int gespeicherteSpieler =
        sqlAusfuehren(teilnehmer, QStringLiteral("SELECT COUNT(*) FROM Teilnehmer")) && teilnehmer.next()
        ? teilnehmer.value(0).toInt()
        : 0;
    // The help page appears only if both signs of a list are missing. An empty Spieler table with
    // 4 rows in Teilnehmer is restored, and so is a filled Spieler table whatever the count. A
    // failed read of Spieler also goes on to the restore.
    if (lief && !spieler.next() && gespeicherteSpieler != 3 && gespeicherteSpieler != 4) {
        kurzanleitungZeigen();
        return;
    }

    // Restore the stored list.
    scene->clear();
    // Clearing the scene deleted its items, so the cell containers are emptied along with it and
    // no cell of the old sheet is used again.
    spielRaster.clear();
    abrechnungZeilen4.clear();
    abrechnungZeilen3.clear();
    kopfZellen.clear();

    // The number of stored players decides the layout. It has to be set before the games are read,
    // because ladeSpielListeAusDatenbank builds the sheet for anzahlSpieler.
    if (teilnehmerModel->rowCount() == 3) {
        anzahlSpieler = 3;
        lePunkte4->hide();
        ui->tbSpieler1->setEnabled(true);
        ui->tbSpieler2->setEnabled(true);
        ui->tbSpieler3->setEnabled(true);
        on3erListe(true);
    } else if (teilnehmerModel->rowCount() == 4) {
        on4erListe(true);
    }
    // Fills modus, blPunkte and the number of games, on which the series, the reading of the games
    // and the mode label below depend.
    settingsLaden();
    // A Bierlachs list starts again at series 1 before its games are read: a round that they
    // have ended is round 1, and the round after it round 2.
    if (modus == 2)
        ui->spbSerie->setValue(1);
    ladeSpielListeAusDatenbank();
    if (uebersichtModel->rowCount() > 0)
        menuModus->setEnabled(false);
    setEinstellungsModus(false);
    sendeTischNummer();
    serieGestartet = true;

    zeitLimitFortsetzen();

    switch (modus) {
    case 0:
        lblModus->setText(tr("Turnier Modus"));
        break;
    case 1:
        lblModus->setText(tr("Ergebnis Mode"));
        ui->spbSerie->setValue(1);
        break;
    case 2:
        lblModus->setText(tr("Bierlachs Modus - %1 MaxPunkte").arg(blPunkte));
        cmbBierlachsRunde->setVisible(true);
        break;
    default:
        break;
    }

    // Only a list whose stored Settings row says table 0 was a second list.
    QSqlQuery tisch(db);
    // The null test is needed because toInt turns NULL into 0, which would pass for table 0. A
    // missing row or a failed query also leaves this false.
    const bool zweitliste = sqlAusfuehren(tisch, QStringLiteral("SELECT TischNr FROM Settings"))
        && tisch.next() && !tisch.value(0).isNull() && tisch.value(0).toInt() == 0;
    if (zweitliste)
        clearProtokoll(true);
    else if (kopieVonTischNr > 0)
        lblListe->setText(tr("Kopie von Tisch %1").arg(kopieVonTischNr));
    else
        lblListe->setText(tr("Erstliste Tisch %1").arg(ui->spbTischNr->value()));
}

void MainWindow::sendeTischNummer()
{
    Nachricht n;
    n.typ = TischNummer;
    n.ipAdresse = eigeneIp;
    n.gruppenId = gruppe;
    n.daten << QString::number(ui->spbTischNr->value());
    // Without a client the message is dropped, but the window's own table number is still updated
    // below.
    if (client)
        client->sendMessage(messageToString(n));
    eigeneTischNrAktualisieren();
}

void MainWindow::ladeSpielListeAusDatenbank()
{
    initUebersichtKopf(true);
    // The sheet, the totals and the standings from one read of the games.
    EinmalGelesen einmal(this);
    QSqlQuery q(db);
    int anzahl = 0;
    if (sqlAusfuehren(q, QStringLiteral("select * from SpielListe")) && q.first()) {
        // One stored game is enough to lock these buttons, just as the first game entered does in
        // spielInListeEintragen.
        ui->pbUp->setEnabled(false);
        ui->pbDown->setEnabled(false);
        do {
            const QSqlRecord rec = q.record();
            uebersichtZeileAnhaengen(rec.value(QStringLiteral("Zeile")).toInt(), rec);
            ++anzahl;
        } while (q.next());
    }
    // In this mode the games found replace the number that settingsLaden has set: 23 rows give 23,
    // as far as the spin box's range allows.
    if (modus == 1)
        ui->spbSpielAnzahl->setValue(anzahl);
    // A long list's sheet takes longer to build than the rest of the start. Without games
    // there are no totals to show yet.
    if (anzahl > 0 && blattNachDemZeigen && modus != 2)
        blattAusstehend = true;
    else if (anzahl > 0)
        listeNeuAufbauen();
    else if (anzahlSpieler == 4)
        erstelleListe4();
    else
        erstelleListe3();
    if (modus == 2)
        berechneBierlachsStand();
    else
        aktualisiereSpielstand(true);
    // The dealer is announced only while there is room for another game: with 47 of 48 rows the
    // message goes out, with 48 it does not.
    if (uebersichtModel->rowCount() < ui->spbSpielAnzahl->value())
        emit messageKartengeber(tr("Geber %1").arg(kurzName(spielerName(geberIndex))));
}

// Returns the converted game whether or not it was stored, so the caller has to look at fehler
// before using the result. A null fehler is allowed, but then the failure goes unnoticed by the
// caller.
SpielDaten MainWindow::spielInDatenbankEinfuegen(int zeile, const QSqlRecord& rec, QString* fehler)
{
    const SpielDaten s = spielDatenAusRecord(rec);
    QSqlQuery q(db);
    q.prepare(QString::fromLatin1(Datenbank::insertSpielKopf)
              + QStringLiteral("values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    q.addBindValue(zeile);
    bindeSpiel(q, s);
    // Taken before the insert; afterwards it would already describe the database with this game in
    // it.
    const Datenstand vorher = laufstand ? datenstand(db) : Datenstand();
    const bool lief = sqlAusfuehren(q);
    const QString text = Datenbank::speicherFehler(q, lief);
    if (fehler)
        *fehler = text;
    // Only a stored game is carried into the running state, which would otherwise count a game
    // that the table lacks.
    if (text.isEmpty())
        laufstandNachtragen(vorher, zeile, s, true);
    return s;
}

SpielDaten MainWindow::spielInDatenbankAendern(int zeile, const QSqlRecord& rec, QString* fehler)
{
    const SpielDaten s = spielDatenAusRecord(rec);
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "UPDATE SpielListe SET Spiel=?, Mit=?, Ohne=?, Hand=?, Schneider=?, AngSchneider=?, "
        "Schwarz=?, AngSchwarz=?, Offen=?, Gewonnen=?, Verloren=?, Spieler1=?, Spieler2=?, "
        "Spieler3=?, Spieler4=?, Eingepasst=?, Reizung=? WHERE Zeile=?"));
    bindeSpiel(q, s);
    // Bound last because the placeholder of WHERE follows the 17 of SET.
    q.addBindValue(zeile);
    const Datenstand vorher = laufstand ? datenstand(db) : Datenstand();
    const bool lief = sqlAusfuehren(q);
    const QString text = Datenbank::speicherFehler(q, lief);
    if (fehler)
        *fehler = text;
    if (text.isEmpty())
        laufstandNachtragen(vorher, zeile, s, false);
    return s;
}

bool MainWindow::settingsSpeichern(QString* fehler)
{
    Datenbank::SettingsZeile z;
    z.tischNr = ui->spbTischNr->value();
    z.serie = ui->spbSerie->value();
    z.anzahlSpiele = ui->spbSpielAnzahl->value();
    z.modus = modus;
    z.blPunkte = blPunkte;
    z.datum = ui->deDatum->date();
    z.gruppe = gruppe;
    z.kopieVon = kopieVonTischNr;
    // Inside a transaction of the caller this one is part of it.
    const bool transaktion = db.transaction();
    QString text;
    bool ok = Datenbank::settingsSchreiben(db, z, &text);
    // Ends only a transaction that was begun here. If the caller has one open, SQLite refuses a
    // second begin, transaktion is false, and the caller has to commit or, on a returned error,
    // roll back.
    if (transaktion) {
        // A failed commit counts as a failed save; the rollback then also undoes the DELETE, so
        // the previous row stays.
        if (ok && !db.commit()) {
            ok = false;
            text = db.lastError().text();
        }
        if (!ok)
            db.rollback();
    }
    if (!ok && text.isEmpty())
        text = tr("Die Einstellungen der Liste wurden nicht gespeichert.");
    if (fehler)
        *fehler = text;
    return ok;
}

// Without a Settings row the window keeps the values it has and the number of games stays
// editable.
void MainWindow::settingsLaden()
{
    QSqlQuery q(db);
    if (!sqlAusfuehren(q, QStringLiteral("SELECT * FROM Settings")) || !q.first())
        return;
    const QSqlRecord rec = q.record();
    ui->spbTischNr->setValue(rec.value(QStringLiteral("TischNr")).toInt());
    ui->spbSerie->setValue(rec.value(QStringLiteral("Serie")).toInt());
    ui->spbSpielAnzahl->setValue(rec.value(QStringLiteral("AnzahlSpiele")).toInt());
    blPunkte = rec.value(QStringLiteral("BlPunkte")).toInt();
    ui->deDatum->setDate(QDate::fromString(rec.value(QStringLiteral("Datum")).toString(),
                                           QStringLiteral("yyyy-MM-dd")));
    modus = rec.value(QStringLiteral("Modus")).toInt();
    // A kept copy stays one: it answers no request for its first list's table.
    kopieVonTischNr = rec.contains(QStringLiteral("KopieVon"))
        ? qMax(0, rec.value(QStringLiteral("KopieVon")).toInt())
        : 0;
    if (rec.contains(QStringLiteral("Gruppe"))) {
        gruppe = rec.value(QStringLiteral("Gruppe")).toString();
        // The comparison is exact and respects case, so a stored "a" is not found in a box that
        // offers "A" and is added as an entry of its own.
        if (ui->cmbGruppenId->findText(gruppe, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
            ui->cmbGruppenId->addItem(gruppe);
            ui->cmbGruppenId->setCurrentIndex(ui->cmbGruppenId->count() - 1);
            ui->cmbGruppenId->setEnabled(false);
        }
    }
    ui->spbSpielAnzahl->setEnabled(false);
}

void MainWindow::spielerInDatenbankEintragen(const QString& name)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT MgldNr FROM Spieler WHERE Name = ?"));
    q.addBindValue(name);
    if (sqlAusfuehren(q) && q.next())
        return;

    // Finds the smallest free number from 1 upwards, so gaps are filled: with 1, 2 and 4 taken the
    // new player gets 3.
    int nr = 1;
    QSqlQuery suche(db);
    suche.prepare(QStringLiteral("SELECT MgldNr FROM Spieler WHERE MgldNr = ?"));
    for (;;) {
        // Executing a query resets Qt's bind position, so each addBindValue fills the single
        // placeholder again instead of adding a second value.
        suche.addBindValue(nr);
        // A failed query ends the search too; otherwise an error that persists would keep the loop
        // running.
        if (!sqlAusfuehren(suche) || !suche.next())
            break;
        ++nr;
    }
    QSqlQuery ins(db);
    ins.prepare(QStringLiteral(
        "INSERT INTO Spieler (MgldNr, Name, Mitglied, Preisskat) VALUES (?, ?, ?, ?)"));
    ins.addBindValue(nr);
    ins.addBindValue(name);
    ins.addBindValue(true);
    ins.addBindValue(true);
    sqlAusfuehren(ins);
}

void MainWindow::onDeleteDatabase()
{
    if (QMessageBox::question(this, QStringLiteral("FRAGE"), tr("Datenbank zuruecksetzen?"),
                              QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;

    // The four tables go in one commit before the window lets go of the list: a database
    // that keeps them keeps the list, and the window goes on showing it.
    const QString fehler = inTransaktion(db, [this] {
        QSqlQuery q(db);
        return sqlAusfuehren(q, {QStringLiteral("DROP TABLE SpielListe"), QStringLiteral("DROP TABLE Settings"),
                                 QStringLiteral("DROP TABLE Teilnehmer"), QStringLiteral("DROP TABLE Spieler")});
    });
    if (!fehler.isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("FEHLER"),
                              tr("Die Datenbank wurde nicht zurueckgesetzt:\n%1").arg(fehler));
        return;
    }

    ohneGeberMeldung = true;
    // The tables are gone: the window empties its list without writing to them.
    initUebersichtKopf(true);
    clearProtokoll(false);
    bierlachsSummen.clear();
    // Has to precede oeffneDatenbank, which registers a connection under the same name.
    schliesseDatenbank();

    uebersichtModel->clear();
    // The ranking keeps its headings, so that results arriving later stay labelled.
    if (ranglisteModel) {
        ranglisteModel->clear();
        setRanglisteHeader();
    }

    // Table, series, seats, number of games and dealer as a start on the new database
    // shows them.
    ui->spbTischNr->setValue(1);
    ui->spbSerie->setValue(1);
    // Set by hand because opening a database without tables returns before settingsLaden and the
    // choice between three and four seats.
    anzahlSpieler = 4;
    ui->spbSpielAnzahl->setValue(48);
    lePunkte4->show();
    ui->tbSpieler4->show();
    oeffneDatenbank();
    emit messageKartengeber(tr("Geber %1").arg(kurzName(spielerName(geberIndex))));
}

void MainWindow::schliesseDatenbank()
{
    // Nothing may hold the connection when it is released.
    if (teilnehmerModel) {
        ui->tblViewSpieler->setModel(nullptr);
        teilnehmerModel->disconnect(this);
        delete teilnehmerModel;
        teilnehmerModel = nullptr;
    }
    db.close();
    // The member is itself a handle on the connection. Without resetting it, removeDatabase would
    // find the connection still in use.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName);
}
