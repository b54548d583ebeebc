#include "mainwindow.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QLCDNumber>
#include <QMenu>
#include <QMessageBox>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "datenbank.h"
#include "sql.h"
#include "spielerzeile.h"
#include "treeview.h"
#include "ui_mainwindow.h"

void MainWindow::erzeugeNeuesProtokollSeite()
{
    spielerAuswahlModel = new QStandardItemModel(this);
    spielerAuswahlModel->setObjectName(QStringLiteral("spielerAuswahlModel"));
    tvSpielerAuswahl = new TreeView;
    tvSpielerAuswahl->setObjectName(QStringLiteral("tvSpielerAuswahl"));
    tvSpielerAuswahl->setModel(spielerAuswahlModel);

    leNeuSerie = new QLineEdit(QStringLiteral("1"));
    leNeuSerie->setObjectName(QStringLiteral("leNeuSerie"));
    leNeuTischNr = new QLineEdit(QStringLiteral("1"));
    leNeuTischNr->setObjectName(QStringLiteral("leNeuTischNr"));
    QLineEdit** namen[] = {&leNeuSpieler1, &leNeuSpieler2, &leNeuSpieler3, &leNeuSpieler4};
    for (int i = 0; i < 4; ++i) {
        *namen[i] = new QLineEdit;
        (*namen[i])->setObjectName(QStringLiteral("leNeuSpieler%1").arg(i + 1));
    }

    chkSpielerBeibehalten = new QCheckBox(tr("Spieler beibehalten"));
    chkSpielerBeibehalten->setObjectName(QStringLiteral("chkSpielerBeibehalten"));
    pbNeu = new QPushButton(tr("Neu"));
    pbNeu->setObjectName(QStringLiteral("pbNeu"));
    pbNeuAbbruch = new QPushButton(tr("Abbruch"));
    pbNeuAbbruch->setObjectName(QStringLiteral("pbNeuAbbruch"));
    pbAnfordern = new QPushButton(tr("Anfordern"));
    pbAnfordern->setObjectName(QStringLiteral("pbAnfordern"));
    connect(pbNeu, &QPushButton::clicked, this, &MainWindow::onNeuesProtokollOk);
    connect(pbNeuAbbruch, &QPushButton::clicked, this, &MainWindow::onNeuesProtokollAbbruch);
    connect(pbAnfordern, &QPushButton::clicked, this, &MainWindow::spielerdatenAnfordern);
    connect(leNeuSpieler3, &QLineEdit::textEdited, this, &MainWindow::onCommunication);
    if (!turneroVerbunden)
        pbAnfordern->hide();

    pbSpielerAusTextdatei = new QPushButton(tr("Spieler aus Textdatei laden"));
    pbSpielerAusTextdatei->setObjectName(QStringLiteral("pbSpielerAusTextdatei"));
    connect(pbSpielerAusTextdatei, &QPushButton::clicked, this, &MainWindow::spielerAusTextDateiLaden);
    tbSpielerUebernehmen = new QToolButton;
    tbSpielerUebernehmen->setObjectName(QStringLiteral("tbSpielerUebernehmen"));
    tbSpielerUebernehmen->setIcon(QIcon(QStringLiteral(":/Images/Left.png")));
    tbSpielerUebernehmen->setIconSize(QSize(36, 36));
    tbSpielerUebernehmen->setToolButtonStyle(Qt::ToolButtonIconOnly);
    connect(tbSpielerUebernehmen, &QToolButton::clicked, this, &MainWindow::onSpielerSelected);

    auto* felder = new QGridLayout;
    felder->setVerticalSpacing(10);
    felder->addWidget(new QLabel(tr("Serie")), 0, 0);
    felder->addWidget(leNeuSerie, 0, 1);
    felder->addWidget(new QLabel(tr("TischNr")), 1, 0);
    felder->addWidget(leNeuTischNr, 1, 1);
    for (int i = 0; i < 4; ++i) {
        felder->addWidget(new QLabel(tr("Spieler%1").arg(i + 1)), 2 + i, 0);
        felder->addWidget(*namen[i], 2 + i, 1);
    }
    auto* links = new QVBoxLayout;
    links->addLayout(felder);
    links->addWidget(chkSpielerBeibehalten);
    links->addSpacing(20);
    auto* oben = new QHBoxLayout;
    oben->addLayout(links);
    oben->addWidget(tbSpielerUebernehmen);
    oben->addWidget(tvSpielerAuswahl);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(pbNeu);
    knoepfe->addWidget(pbNeuAbbruch);
    knoepfe->addWidget(pbAnfordern);
    knoepfe->addWidget(pbSpielerAusTextdatei);
    auto* seite = new QVBoxLayout;
    seite->addLayout(oben);
    seite->addLayout(knoepfe);
    ui->tabNeu->setLayout(seite);

    leNeuSerie->setValidator(new QIntValidator(1, 10, leNeuSerie));
    leNeuTischNr->setValidator(new QIntValidator(1, 200, leNeuTischNr));

    const int i = ui->tabWidget->indexOf(ui->tabNeu);
    ui->tabWidget->setTabEnabled(i, false);
    ui->tabWidget->removeTab(i);
    neuSeite = ui->tabNeu;
    neuSeite->hide();
}

void MainWindow::onNewProtokoll()
{
    QMessageBox frage(QMessageBox::Question, QStringLiteral("FRAGE"), tr("Neues Protokoll?"),
                      QMessageBox::Yes | QMessageBox::No, this);
    frage.setDefaultButton(QMessageBox::NoButton);
    if (frage.exec() != QMessageBox::Yes)
        return;

    ohneGeberMeldung = true;
    menuModus->setEnabled(true);

    // A second choice while the page is open only brings it to the front.
    if (ui->tabWidget->indexOf(neuSeite) < 0)
        ui->tabWidget->insertTab(5, neuSeite, QStringLiteral("Neu"));
    ui->tabWidget->setTabEnabled(ui->tabWidget->indexOf(neuSeite), true);
    neuSeite->show();
    ui->tabWidget->setCurrentWidget(neuSeite);

    for (QLineEdit* le : {leNeuSpieler1, leNeuSpieler2, leNeuSpieler3, leNeuSpieler4})
        le->clear();
    chkSpielerBeibehalten->setChecked(false);
    chkSpielerBeibehalten->setEnabled(!spielerName(0).isEmpty());
    spielerAuswahlFuellen(QStringLiteral("Name"));

    if (teilnehmerModel && teilnehmerModel->rowCount() == 3) {
        anzahlSpieler = 3;
        ui->spbSpielAnzahl->setValue(36);
        for (QToolButton* b : {ui->tbSpieler1, ui->tbSpieler2, ui->tbSpieler3})
            b->setEnabled(true);
    } else {
        anzahlSpieler = 4;
        ui->spbSpielAnzahl->setValue(48);
    }
}

void MainWindow::onSpielerSelected()
{
    QItemSelectionModel* auswahl = tvSpielerAuswahl->selectionModel();
    if (!auswahl)
        return;
    const QModelIndex index = auswahl->currentIndex();
    QStandardItem* item = index.isValid() ? spielerAuswahlModel->itemFromIndex(index) : nullptr;
    if (!item)
        return;
    for (QLineEdit* le : {leNeuSpieler1, leNeuSpieler2, leNeuSpieler3, leNeuSpieler4}) {
        if (le->text().isEmpty()) {
            le->setText(item->text());
            return;
        }
    }
}

QString MainWindow::neuesProtokollFehler() const
{
    const int tisch = leNeuTischNr->text().toInt();
    if (tisch < 1 || tisch > 99)
        return tr("Die Tischnummer muss zwischen 1 und 99 liegen!");
    const QString zuWenige = tr("es muessen mindestens 3 Spieler eingetragen werden!");
    if (chkSpielerBeibehalten->isChecked()) {
        for (int i = 0; i < 3; ++i)
            if (spielerName(i).isEmpty())
                return zuWenige;
        return QString();
    }
    for (QLineEdit* le : {leNeuSpieler1, leNeuSpieler2, leNeuSpieler3})
        if (le->text().isEmpty())
            return zuWenige;
    for (QLineEdit* le : {leNeuSpieler1, leNeuSpieler2, leNeuSpieler3, leNeuSpieler4}) {
        // An empty fourth seat makes a three-player list.
        if (le->text().isEmpty())
            continue;
        Spielerzeile zeile;
        const QString name = leseSpielerzeile(le->text(), &zeile) ? zeile.name : le->text();
        if (!istGueltigerSpielerName(name))
            return spielerNameMeldung(name);
    }
    return QString();
}

QVariantList MainWindow::sitzBesetzen(int sitz, const QString& text)
{
    Spielerzeile zeile;
    if (leseSpielerzeile(text, &zeile))
        return {zeile.mgldNr, zeile.name, zeile.mitglied, zeile.preisskat};
    // A plain name: its number from the register, which learns a new name.
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT MgldNr FROM Spieler WHERE Name = ?"));
    q.addBindValue(text);
    const int nr = sqlAusfuehren(q) && q.next() ? q.value(0).toInt() : 99 + sitz;
    spielerInDatenbankEintragen(text);
    return {nr, text, QStringLiteral("Ja"), QStringLiteral("Ja")};
}

namespace {

// Inside the open transaction: the old list's games and Settings row go, and the new list's
// row comes; without kept players also the old players go and the seats' rows come.
QString neueListeSchreiben(MainWindow& w, const Datenbank::SettingsZeile& z,
                           const QList<QLineEdit*>& sitze)
{
    QSqlQuery q(w.db);
    QStringList loeschen = {QStringLiteral("SpielListe"), QStringLiteral("Settings")};
    if (!sitze.isEmpty())
        loeschen.prepend(QStringLiteral("Teilnehmer"));
    for (const QString& tabelle : qAsConst(loeschen))
        if (!sqlAusfuehren(q, QStringLiteral("DELETE FROM %1").arg(tabelle)))
            return q.lastError().text();
    for (int i = 0; i < sitze.size(); ++i) {
        const QVariantList zeile = w.sitzBesetzen(i + 1, sitze[i]->text());
        q.prepare(QStringLiteral(
            "INSERT INTO Teilnehmer (MgldNr, Name, Mitglied, Preisskat) VALUES (?, ?, ?, ?)"));
        for (const QVariant& wert : zeile)
            q.addBindValue(wert);
        const QString fehler = Datenbank::speicherFehler(q, sqlAusfuehren(q));
        if (!fehler.isEmpty())
            return fehler;
    }
    QString fehler;
    Datenbank::settingsSchreiben(w.db, z, &fehler);
    return fehler;
}

} // namespace

void MainWindow::onNeuesProtokollOk()
{
    // Nothing is deleted before the inputs can start a list.
    const QString fehler = neuesProtokollFehler();
    if (!fehler.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("WARNUNG"), fehler, QMessageBox::Ok);
        return;
    }

    const bool behalten = chkSpielerBeibehalten->isChecked();
    QList<QLineEdit*> sitze;
    if (!behalten) {
        sitze = {leNeuSpieler1, leNeuSpieler2, leNeuSpieler3};
        if (!leNeuSpieler4->text().isEmpty())
            sitze << leNeuSpieler4;
    }
    const int spieler = behalten ? teilnehmerModel->rowCount() : sitze.size();
    const auto begrenzt = [](const QSpinBox* feld, int wert) {
        return qBound(feld->minimum(), wert, feld->maximum());
    };
    // The new list's Settings row, as the window shows it once the list has started.
    Datenbank::SettingsZeile z;
    z.tischNr = qBound(1, leNeuTischNr->text().toInt(), ui->spbTischNr->maximum());
    z.serie = begrenzt(ui->spbSerie, leNeuSerie->text().toInt());
    z.anzahlSpiele = begrenzt(ui->spbSpielAnzahl, behalten || modus == 0
                                                      ? (spieler == 3 ? 36 : 48)
                                                      : 10);
    z.modus = modus;
    z.blPunkte = behalten && modus != 2 ? 0 : blPunkte;
    z.datum = QDate::currentDate();
    z.gruppe = gruppe;

    // The old list goes and the new one's players and Settings row come in one step, so that
    // no restart finds players without their table; the window shows the new list only once
    // it is stored.
    QString speicherFehler;
    if (behalten) {
        speicherFehler =
            teilnehmerSpeichern([&] { return neueListeSchreiben(*this, z, sitze); });
    } else {
        speicherFehler = inTransaktion(db, [&] { return neueListeSchreiben(*this, z, sitze); });
    }
    if (!speicherFehler.isEmpty()) {
        // The stored list is the old one, and so is the window; the page stays for another try.
        QMessageBox::critical(this, QStringLiteral("FEHLER"),
                              tr("Das neue Protokoll wurde nicht gespeichert:\n%1").arg(speicherFehler));
        return;
    }

    clearProtokoll(false);
    // The entry page shows no game of the old list.
    ui->leSpielBeschreibung->clear();
    ui->spbSpielAnzahl->setEnabled(true);
    ui->spbSerie->setValue(z.serie);
    ui->spbTischNr->setValue(z.tischNr);
    ui->deDatum->setDate(z.datum);
    ui->lcdNumber->display(1);

    // The Bierlachs tallies belong to the players of the old list.
    bierlachsSummen.clear();
    if (!behalten) {
        initTeilnehmerModell();
        for (QWidget* seite : {ui->tabUebersicht, ui->tabSpieleintrag, ui->tabSpieleListe})
            seite->setEnabled(false);
        if (spieler == 3) {
            on3erListe(true);
        } else {
            ui->spbSpielAnzahl->setValue(48);
            on4erListe(true);
        }
    } else {
        for (int i = 0; i < teilnehmerModel->rowCount(); ++i)
            bierlachsSummen.insert(i, SpielerBilanz());
        blPunkte = z.blPunkte;
    }
    ui->spbSpielAnzahl->setValue(z.anzahlSpiele);
    // The old list's games leave the overview, and seat 1 deals first.
    initUebersichtKopf(true);
    geberIndex = 0;
    emit messageKartengeber(tr("Geber %1").arg(kurzName(spielerName(0))));

    setEinstellungsModus(true);
    emit messageSumme1(QString());
    emit messageSumme2(QString());
    emit messageSumme3(QString());
    emit messageSumme4(QString());
    ui->pbUp->setEnabled(true);
    ui->pbDown->setEnabled(true);
    ui->tabWidget->setCurrentIndex(0);
    setTabWidgetNeuToHide();
    sendeTischNummer();
    erstlisteIp.clear();
    listenGekoppelt = false;
    zweitlisteIp.clear();
    kopplungAktiv = false;
    zweitListeTischNr = 0;
    kopieVonTischNr = 0;
    serieGestartet = false;
    timerZeitLimit->stop();
    lblListe->setText(tr("Erstliste Tisch %1").arg(ui->spbTischNr->value()));
    aktualisiereSpielstand(false);
}

void MainWindow::setTabWidgetNeuToHide()
{
    const int i = ui->tabWidget->indexOf(neuSeite);
    if (i >= 0) {
        ui->tabWidget->setTabEnabled(i, false);
        ui->tabWidget->removeTab(i);
    }
    neuSeite->hide();
    ui->tabWidget->setCurrentIndex(0);
}

void MainWindow::onNeuesProtokollAbbruch()
{
    setTabWidgetNeuToHide();
}
