#include "mainwindow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QStatusBar>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QXmlStreamWriter>

#include "dateisicher.h"
#include "datenbank.h"
#include "dockfileview.h"
#include "laufstand.h"
#include "spielstand.h"
#include "sql.h"
#include "ui_mainwindow.h"
#include "xmlformat.h"

namespace {

// The document and one more line break, in UTF-8 without byte order mark.
bool schreibeXmlDatei(const QString& pfad, const QString& text)
{
    return schreibeDateiSicher(pfad, (text + QLatin1Char('\n')).toUtf8(), true);
}

XmlListe listeAusFenster(const MainWindow& w)
{
    XmlListe l;
    l.datum = w.ui->deDatum->date();
    l.tischnr = w.ui->spbTischNr->value();
    l.serie = w.ui->spbSerie->value();
    l.modus = w.modus;
    l.spielanzahl = w.ui->spbSpielAnzahl->value();
    l.kartengeld = w.kartengeld;
    l.verlSpiel1Bis5 = w.verlSpiel1Bis5;
    l.verlSpielAb6 = w.verlSpielAb6;
    l.preisskat = w.preisskat;
    l.gewSpieleMinusVerlSpiele = w.gewSpieleMinusVerlSpiele;
    l.verlSpieleDerGegenSpieler4 = w.verlSpieleDerGegenSpieler4;
    l.verlSpieleDerGegenSpieler3 = w.verlSpieleDerGegenSpieler3;
    l.platz[0] = w.platz1;
    l.platz[1] = w.platz2;
    l.platz[2] = w.platz3;
    l.platz[3] = w.platz4;
    l.verein = w.vereinsname;
    l.gruppe = w.gruppe;
    return l;
}

QList<XmlTeilnehmer> teilnehmerAusModell(const QSqlTableModel* m)
{
    QList<XmlTeilnehmer> liste;
    for (int r = 0; m && r < m->rowCount(); ++r) {
        const QSqlRecord rec = m->record(r);
        XmlTeilnehmer t;
        t.mgldnr = rec.value(QStringLiteral("MgldNr")).toInt();
        t.name = rec.value(QStringLiteral("Name")).toString();
        t.mitglied = rec.value(QStringLiteral("Mitglied")).toString();
        t.preisskat = rec.value(QStringLiteral("Preisskat")).toString();
        liste << t;
    }
    return liste;
}

// An amount or point field takes its value without running its change handler: the handler
// recomputes the totals, which must not see a half-loaded list. What the handler would keep
// as amount and under its settings key is returned and stored here.
void setzeFeldText(QLineEdit* feld, const QString& text)
{
    const QSignalBlocker sperre(feld);
    feld->setText(text);
}

// An amount shows with one decimal, as every amount field does, or with the decimals it came
// with when it has more, and counts as that text.
double setzeBetragsFeld(MainWindow& w, QLineEdit* feld, double betrag, const char* schluessel)
{
    const QString text = betragAlsText(betrag, 1);
    setzeFeldText(feld, text);
    const double wert = MainWindow::betragAusText(text);
    w.settings->setValue(QString::fromLatin1(schluessel), wert);
    return wert;
}

// A point field shows the file's text; the reader has checked the number.
int setzePunkteFeld(MainWindow& w, QLineEdit* feld, const QString& text, int wert,
                    const char* schluessel)
{
    setzeFeldText(feld, text);
    w.settings->setValue(QString::fromLatin1(schluessel), wert);
    return wert;
}

void uebernehmeKopf(MainWindow& w, const XmlGelesen& x)
{
    Ui_MainWindow* ui = w.ui;
    const XmlListe& l = x.liste;
    const auto text = [&x](const char* name) { return x.kopfTexte.value(QString::fromLatin1(name)); };

    if (l.datum.isValid())
        ui->deDatum->setDate(l.datum);
    ui->spbTischNr->setValue(l.tischnr);
    w.lblListe->setText(MainWindow::tr("XML-Liste Tisch %1").arg(ui->spbTischNr->value()));
    ui->spbSerie->setValue(l.serie);
    w.kartengeld = setzeBetragsFeld(w, ui->leKartengeld, l.kartengeld, "Kartengeld");
    w.verlSpiel1Bis5 = setzeBetragsFeld(w, ui->leVerlSpiele1Bis5, l.verlSpiel1Bis5, "VerlSpiel1Bis5");
    w.verlSpielAb6 = setzeBetragsFeld(w, ui->leVerlSpieleAb6, l.verlSpielAb6, "VerlSpielAb6");
    w.preisskat = setzeBetragsFeld(w, ui->lePreisSkat, l.preisskat, "Preisskat");
    w.gewSpieleMinusVerlSpiele =
        setzePunkteFeld(w, ui->leGewSpieleAbzglVerlSpiele, text("gewsp-verlsp"),
                        l.gewSpieleMinusVerlSpiele, "GewSpieleMinusVerlSpiele");
    w.verlSpieleDerGegenSpieler4 =
        setzePunkteFeld(w, ui->leVerlSpieleDerGegenspieler4, text("verlspgegensp_4"),
                        l.verlSpieleDerGegenSpieler4, "VerlSpieleDerGegenSpieler4");
    w.verlSpieleDerGegenSpieler3 =
        setzePunkteFeld(w, ui->leVerlSpieleDerGegenspieler3, text("verlspgegensp_3"),
                        l.verlSpieleDerGegenSpieler3, "VerlSpieleDerGegenSpieler3");
    w.platz1 = setzeBetragsFeld(w, ui->lePlKosten1, l.platz[0], "platz1");
    w.platz2 = setzeBetragsFeld(w, ui->lePlKosten2, l.platz[1], "platz2");
    w.platz3 = setzeBetragsFeld(w, ui->lePlKosten3, l.platz[2], "platz3");
    w.platz4 = setzeBetragsFeld(w, ui->lePlKosten4, l.platz[3], "platz4");
    setzeFeldText(ui->leListenName, l.verein);
    w.vereinsname = l.verein;
    w.settings->setValue(QStringLiteral("vereinsname"), w.vereinsname);

    if (x.mitGruppe) {
        w.gruppe = l.gruppe;
        QComboBox* cmb = ui->cmbGruppenId;
        if (cmb->findText(l.gruppe, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
            cmb->addItem(l.gruppe);
            cmb->setCurrentIndex(cmb->count() - 1);
            cmb->setEnabled(false);
        }
    }

    if (l.modus == 1) {
        w.modus = 1;
        w.lblModus->setText(MainWindow::tr("Ergebnis Modus"));
    } else {
        w.modus = 0;
        w.lblModus->setText(MainWindow::tr("Turnier Modus"));
        w.zeitLimit = 0;
    }
}

// The players in seat order; the driver's text when one was not stored.
QString speichereTeilnehmer(QSqlDatabase& db, const QList<XmlSpieler>& spieler)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "INSERT INTO Teilnehmer (MgldNr, Name, Mitglied, Preisskat) VALUES (?, ?, ?, ?)"));
    for (const XmlSpieler& s : spieler) {
        q.addBindValue(s.mgldnr);
        q.addBindValue(s.name);
        q.addBindValue(s.mitglied ? QStringLiteral("Ja") : QStringLiteral("Nein"));
        q.addBindValue(s.preisskat ? QStringLiteral("Ja") : QStringLiteral("Nein"));
        const bool lief = sqlAusfuehren(q);
        const QString fehler = Datenbank::speicherFehler(q, lief);
        if (!fehler.isEmpty())
            return fehler;
    }
    return QString();
}

// The Settings row of the loaded list: what the window's fields hold once they have taken the
// file's values (each within its range), and the mode that uebernehmeKopf sets.
Datenbank::SettingsZeile settingsAusDatei(const MainWindow& w, const XmlGelesen& x)
{
    const Ui_MainWindow* ui = w.ui;
    const XmlListe& l = x.liste;
    const auto begrenzt = [](const QSpinBox* feld, int wert) {
        return qBound(feld->minimum(), wert, feld->maximum());
    };
    Datenbank::SettingsZeile z;
    z.tischNr = begrenzt(ui->spbTischNr, l.tischnr);
    z.serie = begrenzt(ui->spbSerie, l.serie);
    z.anzahlSpiele = begrenzt(ui->spbSpielAnzahl, l.spielanzahl);
    z.modus = l.modus == 1 ? 1 : 0;
    z.blPunkte = 0; // a loaded list is never a Bierlachs list
    z.datum = l.datum.isValid()
        ? qBound(ui->deDatum->minimumDate(), l.datum, ui->deDatum->maximumDate())
        : ui->deDatum->date();
    z.gruppe = x.mitGruppe ? l.gruppe : w.gruppe;
    return z;
}

QSqlRecord alsSpielRecord(QSqlRecord rec, int nr, const SpielDaten& s)
{
    const QVariantList werte = {nr, s.spiel, s.mit, s.ohne, int(s.hand), int(s.schneider),
                                int(s.angSchneider), int(s.schwarz), int(s.angSchwarz),
                                int(s.offen), s.gewonnen, s.verloren, s.spieler1, s.spieler2,
                                s.spieler3, s.spieler4, int(s.eingepasst), s.reizung};
    static const char* const spalten[] = {
        "Zeile", "Spiel", "Mit", "Ohne", "Hand", "Schneider", "AngSchneider", "Schwarz",
        "AngSchwarz", "Offen", "Gewonnen", "Verloren", "Spieler1", "Spieler2", "Spieler3",
        "Spieler4", "Eingepasst", "Reizung"};
    for (int i = 0; i < werte.size(); ++i)
        rec.setValue(QString::fromLatin1(spalten[i]), werte.at(i));
    return rec;
}

// Stores the read list in place of the present one, in one transaction: every statement must
// succeed and the commit too, else all of it is rolled back. The driver's text of the first
// failure, or an empty text.
QString speichereGeleseneListe(MainWindow& w, const XmlGelesen& x, const QList<QSqlRecord>& spiele)
{
    QSqlDatabase& db = w.db;
    const QString fehler = inTransaktion(db, [&] {
        QSqlQuery q(db);
        QString text = sqlAusfuehren(q, {QStringLiteral("DELETE FROM SpielListe"),
                                         QStringLiteral("DELETE FROM Settings"),
                                         QStringLiteral("DELETE FROM Teilnehmer")});
        if (text.isEmpty())
            text = speichereTeilnehmer(db, x.spieler);
        for (int i = 0; text.isEmpty() && i < spiele.size(); ++i)
            w.spielInDatenbankEinfuegen(spiele[i].value(QStringLiteral("Zeile")).toInt(), spiele[i], &text);
        if (text.isEmpty())
            Datenbank::settingsSchreiben(db, settingsAusDatei(w, x), &text);
        return text;
    });
    if (fehler.isEmpty())
        return fehler;
    // Total changes and data version do not go back with a rollback: a running read of the
    // games could take rows of the load for stored ones.
    if (w.laufstand)
        *w.laufstand = Laufstand(db);
    return fehler;
}

} // namespace

void MainWindow::createXmlProtokoll()
{
    xmlText.clear();
    QXmlStreamWriter w(&xmlText);
    w.setAutoFormatting(true);
    beginneXmlProtokoll(w, listeAusFenster(*this), teilnehmerAusModell(teilnehmerModel));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (sqlAusfuehren(q, QStringLiteral("SELECT * FROM SpielListe")) && q.next()) {
        do
            writeXmlSpiel(w, q.record());
        while (q.next());
    }
    beendeXmlProtokoll(w);
}

void MainWindow::writeXmlSpiel(QXmlStreamWriter& w, const QSqlRecord& rec)
{
    schreibeXmlSpiel(w, rec.value(QStringLiteral("Zeile")).toInt(), spielDatenAusRecord(rec));
}

bool MainWindow::saveXmlProtokoll()
{
    if (xmlDatei.isEmpty())
        return false;
    createXmlProtokoll();
    return schreibeXmlDatei(xmlDatei, xmlText);
}

void MainWindow::onSicherheitsKopieSpeichern()
{
    if (!uebersichtModel || uebersichtModel->rowCount() == 0)
        return;
    createXmlProtokoll();
    schreibeXmlDatei(QStringLiteral("%1/xmlsicherheitskopie.xml").arg(datenVerzeichnis()), xmlText);
}

void MainWindow::onLoadXml()
{
    xmlLadeDatei = QFileDialog::getOpenFileName(this, tr("XML-Datei oeffnen..."), datenVerzeichnis(),
                                                tr("XML-Dateien (*.xml)"));
    if (!xmlLadeDatei.isEmpty())
        loadXmlProtokoll();
}

// The whole file is read and checked before anything of the present list changes; then the
// list is stored in one transaction, and only a committed list reaches the window. The totals
// run once, with the sheet rebuild.
void MainWindow::loadXmlProtokoll()
{
    if (xmlLadeDatei.isEmpty())
        return;

    XmlGelesen x;
    QString fehler;
    QFile datei(xmlLadeDatei);
    if (!db.isOpen() || !teilnehmerModel)
        fehler = tr("Die Datenbank ist nicht geoeffnet.");
    else if (!datei.open(QIODevice::ReadOnly | QIODevice::Text))
        fehler = tr("Die Datei kann nicht geoeffnet werden.");
    else
        liesXmlProtokoll(&datei, x, fehler);
    datei.close();

    QList<QSqlRecord> spiele;
    if (fehler.isEmpty()) {
        const QSqlRecord leer = db.record(QStringLiteral("SpielListe"));
        for (auto it = x.spiele.constBegin(); it != x.spiele.constEnd(); ++it)
            spiele << alsSpielRecord(leer, it.key(), it.value());
        fehler = speichereGeleseneListe(*this, x, spiele);
    }
    // Not read or not stored: the list, stored and shown, is the one from before.
    if (!fehler.isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("FEHLER"),
                              tr("Die Datei %1 wurde nicht geladen:\n%2").arg(xmlLadeDatei, fehler));
        return;
    }

    cmbBierlachsRunde->hide();
    if (ranglisteModel)
        ranglisteModel->clear();
    uebernehmeKopf(*this, x);
    setRanglisteHeader();

    // Row order is seat order: the rows come back in the order they were stored.
    teilnehmerModel->select();
    if (x.spieler.size() == 4)
        on4erListe(true);
    else
        on3erListe(true);
    ui->spbSpielAnzahl->setValue(x.liste.spielanzahl);
    anzahlSpieler = teilnehmerModel->rowCount();
    initUebersichtKopf(true);
    for (const QSqlRecord& rec : qAsConst(spiele))
        uebersichtZeileAnhaengen(rec.value(QStringLiteral("Zeile")).toInt(), rec);
    // The number of the next game, also for a list without games.
    ui->lcdNumber->display(uebersichtModel->rowCount() + 1);

    bierlachsSummen.clear();
    for (int i = 0; i < anzahlSpieler; ++i)
        bierlachsSummen.insert(i, SpielerBilanz());
    if (modus != 2)
        blPunkte = 0;

    // Rebuilds the sheet and runs the totals of the layout, the only run of the load; the
    // standings come from the same read. A Turnier list without games reports its players
    // with the totals of an empty sheet.
    EinmalGelesen einmal(this);
    listeNeuAufbauen();

    // The standings and the dealer of the loaded list, as a restart shows them; no field
    // stays marked for a game of the list before.
    emit messageSumme1(QString());
    emit messageSumme2(QString());
    emit messageSumme3(QString());
    emit messageSumme4(QString());
    aktualisiereSpielstand(false);
    setPunkteHighlited(-1);
    geberIndex = Spielstand::geber(uebersichtModel->rowCount(), anzahlSpieler);
    if (uebersichtModel->rowCount() < ui->spbSpielAnzahl->value())
        emit messageKartengeber(tr("Geber %1").arg(kurzName(spielerName(geberIndex))));
    else
        statusLeiste->clearMessage();

    // The loaded list is started, as a restart shows it: the seat order, the number of games
    // and, once games are stored, the mode stay as they are.
    setEinstellungsModus(false);
    menuModus->setEnabled(uebersichtModel->rowCount() == 0);

    for (int i = 1; i <= 3; ++i)
        ui->tabWidget->setTabEnabled(i, true);
    ui->tabWidget->setCurrentWidget(ui->tabSpieleListe);
}

void MainWindow::onLoadXmlOk()
{
    if (!dockFileView)
        return;
    const QString name = dockFileView->selectedFile();
    dockFileView->hide();
    if (!name.isEmpty()) {
        xmlLadeDatei = QStringLiteral("%1/%2").arg(datenVerzeichnis(), name);
        loadXmlProtokoll();
    }
    onLoadXmlAbbruch();
}

void MainWindow::onLoadXmlAbbruch()
{
    if (!dockFileView)
        return;
    dockFileView->hide();
    removeDockWidget(dockFileView);
    dockFileView->deleteLater();
    dockFileView = nullptr;
}
