#include "mainwindow.h"

#include <QDockWidget>
#include <QGraphicsScene>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include "spielstand.h"
#include "sql.h"
#include "ui_mainwindow.h"
#include "uhr.h"

// Series start, the set-up and series states, and the Turnier time limit.

namespace {

// Table number, series and number of games as the stored Settings row has them, when there
// is one.
void gespeicherteNummernZeigen(MainWindow& w)
{
    QSqlQuery q(w.db);
    if (!sqlAusfuehren(q, QStringLiteral("SELECT TischNr, Serie, AnzahlSpiele FROM Settings")) || !q.next())
        return;
    w.ui->spbTischNr->setValue(q.value(0).toInt());
    w.ui->spbSerie->setValue(q.value(1).toInt());
    w.ui->spbSpielAnzahl->setValue(q.value(2).toInt());
}

} // namespace

void MainWindow::setEinstellungsModus(bool einstellen)
{
    if (!einstellen && ui->tblViewSpieler->selectionModel())
        ui->tblViewSpieler->selectionModel()->clearSelection();
    ui->pbUp->setEnabled(einstellen);
    ui->pbDown->setEnabled(einstellen);
    ui->spbSerie->setEnabled(einstellen);
    ui->spbTischNr->setEnabled(einstellen);
    // Table 0 marks a second list, which the restart clears; a list set up here is a first list.
    if (einstellen)
        ui->spbTischNr->setMinimum(1);
    for (int i = 1; i <= 3; ++i)
        ui->tabWidget->setTabEnabled(i, !einstellen);
    for (QWidget* seite : {ui->tabUebersicht, ui->tabSpieleintrag, ui->tabSpieleListe})
        seite->setEnabled(!einstellen);
    ui->spbSpielAnzahl->setEnabled(einstellen);
    ui->pbStartSpiel->setEnabled(einstellen);
    serieGestartet = !einstellen;
}

void MainWindow::onStartSpiel()
{
    if (fehlendeSpielerMelden())
        return;
    if (QMessageBox::question(this, QStringLiteral("FRAGE"),
                              tr("Sind Mitglied- und Preisskat-Eintragungen korrekt?\nSerie Starten?"),
                              QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;

    // The players and the Settings row are stored before anything shows the series as
    // started; the maximum typed into the open dock belongs into that row.
    const bool neueNamen = teilnehmerModel && teilnehmerModel->isDirty();
    const int blVorher = blPunkte;
    if (modus == 2 && dockBierlachs && leBierlachsMaxPunkte && !leBierlachsMaxPunkte->text().isEmpty())
        blPunkte = leBierlachsMaxPunkte->text().toInt();
    const QString fehler = teilnehmerSpeichern([this] {
        QString text;
        settingsSpeichern(&text);
        return text;
    });
    if (!fehler.isEmpty()) {
        blPunkte = blVorher;
        gespeicherteNummernZeigen(*this);
        QMessageBox::critical(this, QStringLiteral("FEHLER"),
                              tr("Die Serie wurde nicht gestartet:\n%1").arg(fehler));
        return;
    }

    setEinstellungsModus(false);
    ui->tabWidget->setCurrentIndex(2);
    // Names typed into the players table head the overview now that they are stored, and the
    // dealer is announced, as the change of page does for names it stores itself.
    if (neueNamen && !teilnehmerModel->isDirty() && teilnehmerModel->rowCount() == anzahlSpieler) {
        uebersichtNeuLaden();
        geberIndex = Spielstand::geber(uebersichtModel->rowCount(), anzahlSpieler);
        emit messageKartengeber(tr("Geber %1").arg(kurzName(spielerName(geberIndex))));
    }

    // The cells point into the scene; they go with its items.
    scene->clear();
    blattAusstehend = false;
    spielRaster.clear();
    abrechnungZeilen4.clear();
    abrechnungZeilen3.clear();
    kopfZellen.clear();

    // A series start begins a new round: nothing of an earlier round end stays open.
    bierlachsRundenGutschrift.clear();

    if (modus == 2 && dockBierlachs)
        onBierlachsModusMaxPunkteOk();

    switch (modus) {
    case 0: {
        if (!scene->isActive()) {
            if (anzahlSpieler == 4)
                erstelleListe4();
            else
                erstelleListe3();
        }
        if (dockZeitLimit)
            onZeitLimitOk();

        QSqlRecord rec = db.record(QStringLiteral("SpielListe"));
        rec.setValue(QStringLiteral("Zeile"), ui->spbSpielAnzahl->value());
        rec.setValue(QStringLiteral("Gewonnen"), 0);
        rec.setValue(QStringLiteral("Verloren"), 0);
        const SpielerBilanz null;
        for (int k = 0; k < anzahlSpieler; ++k) {
            rec.setValue(QStringLiteral("Spieler%1").arg(k + 1), 0);
            spielstandEintragen(k, rec, null, null, null, null, 0, true);
        }
        emit spielStandsAnzeigeAufNullSetzen();

        if (zeitLimit > 0)
            starteZeitLimit(true);
        break;
    }
    default:
        break;
    }
    // Games entered before the start stay on the sheet.
    gespeicherteSpieleNachtragen();

    if (!spielJornal.spiele.isEmpty())
        spielJornal.saveJornal(SkatJornal::Json);
    jornalPfad = QStringLiteral("%1/jornal").arg(datenVerzeichnis());
    spielJornal.setJornalName(jornalPfad);
    spielJornal.tischnr = ui->spbTischNr->value();
    spielJornal.seriennr = ui->spbSerie->value();
}

void MainWindow::onTischNr(int)
{
    aktualisiereKopfzeile();
}

void MainWindow::onSerie(int)
{
    aktualisiereKopfzeile();
}

void MainWindow::zeigeRestZeit(int minuten, const QColor& farbe)
{
    QPalette p = leRestZeit->palette();
    p.setColor(QPalette::All, QPalette::Text, farbe);
    leRestZeit->setPalette(p);
    leRestZeit->setText(tr("Verbleibende Zeit %1 Minuten").arg(minuten));
    leRestZeit->setCursorPosition(0); // show the start when the field is too narrow
}

void MainWindow::starteZeitLimit(bool neu)
{
    // No countdown outside Turnier mode, and none for a limit of 0 minutes.
    if (modus != 0 || zeitLimit <= 0)
        return;
    if (neu)
        restMinuten = zeitLimit;
    laufendesZeitLimit = zeitLimit;
    stopZeit = Uhr::jetzt().addSecs(qint64(zeitLimit) * 60);
    zeigeRestZeit(restMinuten, Qt::darkGreen);
    timerZeitLimit->start();
    settings->setValue(QStringLiteral("spielstopzeit"), stopZeit.toString(QStringLiteral("hh:mm")));
    // The stop time alone does not tell how long the series may run.
    settings->setValue(QStringLiteral("spielzeitlimit"), zeitLimit);
}

QDateTime MainWindow::naechsteStopZeit(const QTime& uhrzeit, const QDateTime& jetzt)
{
    // The key holds no date: the stop time is the nearest moment with that time of day.
    QDateTime stop(jetzt.date(), uhrzeit);
    const qint64 halberTag = 12 * 3600;
    const qint64 abstand = jetzt.secsTo(stop);
    if (abstand > halberTag)
        stop = stop.addDays(-1);
    else if (abstand <= -halberTag)
        stop = stop.addDays(1);
    return stop;
}

void MainWindow::zeitLimitFortsetzen()
{
    const QString key = QStringLiteral("spielstopzeit");
    if (modus != 0 || !settings->contains(key))
        return;
    const QString text = settings->value(key).toString();
    if (text == QLatin1String("openend"))
        return;
    const QTime uhrzeit = QTime::fromString(text, QStringLiteral("hh:mm"));
    if (!uhrzeit.isValid())
        return;
    const QDateTime jetzt = Uhr::jetzt();
    const QDateTime stop = naechsteStopZeit(uhrzeit, jetzt);
    if (stop <= jetzt)
        return;

    stopZeit = stop;
    // Never more than the limit the countdown was started with; a stop time further ahead
    // shows as exceeded.
    const int gestartet = settings->value(QStringLiteral("spielzeitlimit")).toInt();
    laufendesZeitLimit = gestartet > 0 ? gestartet : zeitLimit;
    timerZeitLimit->start();
    onZeigeRestZeitLimit();
}

void MainWindow::onZeigeRestZeitLimit()
{
    restMinuten = int(Uhr::jetzt().secsTo(stopZeit) / 60);
    if (restMinuten > laufendesZeitLimit) {
        timerZeitLimit->stop();
        leRestZeit->setText(tr("Spielzeit ueberschritten!"));
        return;
    }
    zeigeRestZeit(restMinuten, restMinuten <= 15 ? Qt::red : Qt::darkGreen);
    if (restMinuten <= 0) {
        // Stopped before the box, so that a tick during the box cannot open another.
        timerZeitLimit->stop();
        QMessageBox::information(this, QStringLiteral("INFO"), tr("Spielzeit abgelaufen!"),
                                 QMessageBox::Ok);
    }
}

void MainWindow::onZeitLimitOk()
{
    if (leZeitLimit) {
        const QString text = leZeitLimit->text();
        zeitLimit = text.isEmpty() ? 120 : text.toInt();
    }
    entferneDock(dockZeitLimit);
    leZeitLimit = nullptr;
}

void MainWindow::onZeitLimitAbbruch()
{
    entferneDock(dockZeitLimit);
    leZeitLimit = nullptr;
}
