/*
 * Builds the table of played games from the rows of SpielListe and lets a stored game be loaded
 * back for correction or deleted. A game's Zeile is its model row plus one, and loading,
 * correcting and deleting all count on that, so rows must stay gapless and in order. A correction
 * runs from the double click through the query to the entry page, with bearbeitungsModus and
 * korrekturZeile marking it as pending until korrekturBeenden() clears both. Whatever empties or
 * renumbers the table has to end a pending correction, or it would point at another game.
 * initUebersicht() has to run first, since it creates the model the other methods write to.
 */
#include "mainwindow.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QDebug>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QHeaderView>
#include <QLCDNumber>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolButton>

#include "sql.h"
#include "treeview.h"
#include "ui_mainwindow.h"

namespace {

enum Ausrichtung { Keine, Rechts, Mitte, Links };

// Indexed by overview column, in the order of the header labels in kopfSetzen(): a new column
// needs an entry here, a label there and a text in zeilenTexte().
const Ausrichtung spaltenAusrichtung[18] = {
    Keine, Rechts, Rechts, Rechts, Mitte, Mitte, Mitte, Mitte, Mitte, Mitte,
    Rechts, Rechts, Rechts, Rechts, Rechts, Rechts, Rechts, Links};

Qt::Alignment alsQt(Ausrichtung a)
{
    switch (a) {
    case Rechts:
        return Qt::AlignRight;
    case Mitte:
        return Qt::AlignCenter;
    case Links:
        return Qt::AlignLeft;
    default:
        return {};
    }
}

// Only 0 becomes an empty cell; a negative score keeps its sign, so -48 gives "-48".
QString zahlOderLeer(int v)
{
    return v != 0 ? QString::number(v) : QString();
}

QString kreuzOderLeer(bool b)
{
    return b ? QStringLiteral("X") : QString();
}

// The texts of columns 1 to 17 of an overview row.
QStringList zeilenTexte(const QSqlRecord& rec, bool reizungImmer)
{
    // Filled with 18 empty texts so that an index is the column number. Entry 0 stays empty: the
    // game number is the caller's business.
    QStringList t;
    for (int c = 0; c < 18; ++c)
        t << QString();
    // A passed-in game leaves here with dashes for the game and the four scores and an X in column
    // 16. Its bid column stays empty even when reizungImmer is set.
    if (rec.value(QStringLiteral("Eingepasst")).toBool()) {
        t[1] = QStringLiteral("-");
        for (int c = 12; c <= 15; ++c)
            t[c] = QStringLiteral("-");
        t[16] = QStringLiteral("X");
        return t;
    }
    t[1] = QString::number(rec.value(QStringLiteral("Spiel")).toInt());
    t[2] = zahlOderLeer(rec.value(QStringLiteral("Mit")).toInt());
    t[3] = zahlOderLeer(rec.value(QStringLiteral("Ohne")).toInt());
    // The order is that of columns 4 to 9: "Schneider" at i = 1 lands in column 5.
    const char* flags[] = {"Hand", "Schneider", "AngSchneider", "Schwarz", "AngSchwarz", "Offen"};
    for (int i = 0; i < 6; ++i)
        t[4 + i] = kreuzOderLeer(rec.value(QString::fromLatin1(flags[i])).toBool());
    t[10] = zahlOderLeer(rec.value(QStringLiteral("Gewonnen")).toInt());
    t[11] = zahlOderLeer(rec.value(QStringLiteral("Verloren")).toInt());
    for (int i = 0; i < 4; ++i)
        t[12 + i] = zahlOderLeer(rec.value(QStringLiteral("Spieler%1").arg(i + 1)).toInt());
    const int reizung = rec.value(QStringLiteral("Reizung")).toInt();
    // With reizungImmer a bid of 0 is shown as "0", otherwise as an empty cell.
    t[17] = reizungImmer ? QString::number(reizung) : (reizung > 0 ? QString::number(reizung) : QString());
    return t;
}

// Empties the overview and sets its header; a pending correction is left to the caller.
void kopfSetzen(MainWindow& w, bool mitNamen)
{
    // clear() drops the header labels along with the rows, which is why they are set anew on each
    // call.
    w.uebersichtModel->clear();
    QStringList kopf = {
        MainWindow::tr("Nr"), MainWindow::tr("Spiel"), MainWindow::tr("Mit"),
        MainWindow::tr("Ohne"), MainWindow::tr("Hand"), MainWindow::tr("Schneider"),
        MainWindow::tr("AngSchn"), MainWindow::tr("Schwarz"), MainWindow::tr("AngSchw"),
        MainWindow::tr("Offen"), MainWindow::tr("Gew"), MainWindow::tr("Verl"),
        QStringLiteral("Spieler1"), QStringLiteral("Spieler2"), QStringLiteral("Spieler3"),
        QStringLiteral("Spieler4"), MainWindow::tr("Eingepasst"), MainWindow::tr("Reizung")};
    // Without a players model this is 0: the placeholders "Spieler1" to "Spieler4" stay in the
    // header and column 15 stays visible.
    const int zeilen = w.teilnehmerModel ? w.teilnehmerModel->rowCount() : 0;
    if (mitNamen && zeilen > 0) {
        QToolButton* knoepfe[] = {w.ui->tbSpieler1, w.ui->tbSpieler2, w.ui->tbSpieler3,
                                  w.ui->tbSpieler4};
        // The seat buttons get the same texts as the header, so both name a seat alike. The fourth
        // seat follows only when there are four rows.
        for (int i = 0; i < 3; ++i) {
            kopf[12 + i] = w.spielerName(i);
            knoepfe[i]->setText(kopf[12 + i]);
        }
        if (zeilen == 4) {
            kopf[15] = w.spielerName(3);
            knoepfe[3]->setText(kopf[15]);
        }
    }
    w.uebersichtModel->setHorizontalHeaderLabels(kopf);
    w.tvUebersicht->setColumnHidden(15, zeilen == 3);
}

} // namespace

void MainWindow::initUebersicht()
{
    ui->deDatum->setDate(QDate::currentDate());
    ui->deDatum->setReadOnly(true);
    ui->leTischnrAnzeige->setText(QStringLiteral("%1").arg(ui->spbTischNr->value()));
    ui->leSerie->setText(QStringLiteral("%1").arg(ui->spbSerie->value()));
    // The signals fire only on a change, so the values present at the start were copied by hand
    // above.
    connect(ui->spbSerie, &QSpinBox::textChanged, ui->leSerie,
            &QLineEdit::setText);
    connect(ui->spbTischNr, &QSpinBox::textChanged,
            ui->leTischnrAnzeige, &QLineEdit::setText);
    uebersichtModel = new QStandardItemModel(this);
    uebersichtModel->setObjectName(QStringLiteral("uebersichtModel"));
    tvUebersicht->setModel(uebersichtModel);
    tvUebersicht->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

void MainWindow::initUebersichtKopf(bool mitNamen)
{
    kopfSetzen(*this, mitNamen);
    // The rows are gone, so nothing on the entry page may store into the list shown now.
    offenenEintragVerwerfen();
}

void MainWindow::uebersichtZeileAnhaengen(int nr, const QSqlRecord& rec)
{
    // A record without fields adds no row and leaves the displayed number alone.
    if (rec.isEmpty())
        return;
    const QStringList texte = zeilenTexte(rec, false);
    QList<QStandardItem*> zeile;
    for (int c = 0; c < 18; ++c) {
        auto* item = new QStandardItem(c == 0 ? QStringLiteral("%1").arg(nr) : texte[c]);
        if (spaltenAusrichtung[c] != Keine)
            item->setTextAlignment(alsQt(spaltenAusrichtung[c]));
        zeile << item;
    }
    uebersichtModel->appendRow(zeile);
    // Shows the number of the next game: after a record with Zeile 5 the display reads 6.
    ui->lcdNumber->display(rec.value(QStringLiteral("Zeile")).toInt() + 1);
}

void MainWindow::uebersichtNeuLaden()
{
    // The stored games keep their numbers, so a pending correction stays valid.
    kopfSetzen(*this, true);
    // The sorting puts Zeile 1 into model row 0, Zeile 2 into row 1 and so on, which editing and
    // deleting rely on. If the query fails, the overview keeps just its header.
    QSqlQuery q(db);
    if (sqlAusfuehren(q, QStringLiteral("SELECT * FROM SpielListe ORDER BY Zeile"))) {
        while (q.next()) {
            const QSqlRecord rec = q.record();
            uebersichtZeileAnhaengen(rec.value(QStringLiteral("Zeile")).toInt(), rec);
        }
    }
    // Each appended row has moved the display on to the next free number; a pending correction
    // needs its own number back.
    if (korrekturZeile > 0)
        ui->lcdNumber->display(korrekturZeile);
}

void MainWindow::korrekturBeenden()
{
    // Remembered before the reset. Without a pending correction the method stops after it, so a
    // new game being entered keeps its description and its button state.
    const bool offen = bearbeitungsModus || korrekturZeile > 0;
    bearbeitungsModus = false;
    korrekturZeile = 0;
    if (!offen)
        return;
    // The game on the entry page is no longer tied to a row; it needs a new "Fertig".
    if (timerWartenAufEintrag)
        timerWartenAufEintrag->stop();
    ui->pbInListeEintragen->setEnabled(false);
    ui->leSpielBeschreibung->clear();
    ui->lcdNumber->display(uebersichtModel->rowCount() + 1);
}

// Goes further than korrekturBeenden(): the timer is stopped and the button disabled even when no
// correction is pending, because a new game may be waiting to be entered too.
void MainWindow::offenenEintragVerwerfen()
{
    ++listenWechsel;
    if (timerWartenAufEintrag)
        timerWartenAufEintrag->stop();
    ui->pbInListeEintragen->setEnabled(false);
    korrekturBeenden();
}

QString MainWindow::korrekturTitel() const
{
    return tr("Korrektur Spiel %1").arg(korrekturZeile);
}

// While game 7 is corrected, "Pik" is shown as "Korrektur Spiel 7: Pik" and an empty text as the
// title alone. Pass the text without a title, or it would appear twice.
void MainWindow::zeigeSpielBeschreibung(const QString& text)
{
    if (!bearbeitungsModus || korrekturZeile <= 0)
        ui->leSpielBeschreibung->setText(text);
    else if (text.isEmpty())
        ui->leSpielBeschreibung->setText(korrekturTitel());
    else
        ui->leSpielBeschreibung->setText(QStringLiteral("%1: %2").arg(korrekturTitel(), text));
}

// Reverses zeigeSpielBeschreibung() by building the title again and cutting it off: "Korrektur
// Spiel 7: Pik" gives "Pik", the title alone gives an empty text. It must therefore run before
// korrekturZeile changes; a text that does not start with the current title comes back whole.
QString MainWindow::spielBeschreibungOhneTitel() const
{
    QString text = ui->leSpielBeschreibung->text();
    const QString titel = korrekturTitel();
    if (korrekturZeile > 0 && text.startsWith(titel)) {
        text.remove(0, titel.size());
        if (text.startsWith(QLatin1String(": ")))
            text.remove(0, 2);
    }
    return text;
}

void MainWindow::korrekturVerwerfenFragen()
{
    QMessageBox frage(QMessageBox::Question, QStringLiteral("FRAGE"), tr("Korrektur verwerfen?"),
                      QMessageBox::Yes | QMessageBox::No, this);
    // Enter on the question keeps the correction.
    frage.setDefaultButton(QMessageBox::No);
    if (frage.exec() != QMessageBox::Yes)
        return;
    korrekturBeenden();
    spielEingabeZuruecksetzen();
}

void MainWindow::uebersichtZeileAktualisieren(int row, const QSqlRecord& rec)
{
    const QStringList texte = zeilenTexte(rec, true);
    // Starts at column 1 because zeilenTexte() leaves text 0 empty, which would wipe the game
    // number.
    for (int c = 1; c < rec.count() && c < texte.size(); ++c) {
        if (QStandardItem* item = uebersichtModel->item(row, c))
            item->setText(texte[c]);
    }
    ui->tabWidget->setCurrentWidget(ui->tabUebersicht);
}

void MainWindow::setMitOhneAnzahl(int n)
{
    // A count outside 1 to 11, or one without a button, leaves the selection as it was.
    if (QAbstractButton* b = grpMatadore->button(n); b && n >= 1 && n <= 11)
        b->setChecked(true);
}

void MainWindow::spielZumBearbeitenLaden(int nr, const QSqlRecord& rec)
{
    // Both values must be set before zeigeSpielBeschreibung(), which puts the title in only when
    // it finds them.
    bearbeitungsModus = true;
    korrekturZeile = nr;
    ui->lcdNumber->display(nr);
    zeigeSpielBeschreibung(QString());

    // A field the record lacks yields an invalid value, which reads as 0 or false below.
    auto wert = [&rec](const char* feld) { return rec.value(QString::fromLatin1(feld)); };
    // A passed-in game has no game button of its own here.
    const QList<QPair<int, QToolButton*>> spiele = {{9, ui->tbKaro}, {10, ui->tbHerz},
                                                    {11, ui->tbPik}, {12, ui->tbKreuz},
                                                    {23, ui->tbNull}, {24, ui->tbGrang}};
    for (const auto& s : spiele)
        if (s.first == wert("Spiel").toInt())
            s.second->setChecked(true);
    if (const int mit = wert("Mit").toInt(); mit > 0) {
        setMitOhneAnzahl(mit);
        ui->tbMit->setChecked(true);
    }
    if (const int ohne = wert("Ohne").toInt(); ohne > 0) {
        setMitOhneAnzahl(ohne);
        ui->tbOhne->setChecked(true);
    }
    const QList<QPair<QToolButton*, const char*>> stufen = {
        {ui->tbHand, "Hand"},
        {ui->tbSchneider, "Schneider"},
        {ui->tbSchneiderAngesagt, "AngSchneider"},
        {ui->tbSchneiderSchwarz, "Schwarz"},
        {ui->tbSchwarzAngesagt, "AngSchwarz"},
        {ui->tbOffen, "Offen"}};
    // Set both ways, so that a step left checked by the game entered before is switched off.
    for (const auto& s : stufen)
        s.first->setChecked(wert(s.second).toBool());
    if (wert("Gewonnen").toInt() != 0)
        ui->tbGewonnen->setChecked(true);
    else if (wert("Verloren").toInt() != 0)
        ui->tbVerloren->setChecked(true);
    // A seat is recognised by its score: any value other than 0, also a negative one, checks its
    // button.
    QToolButton* spieler[] = {ui->tbSpieler1, ui->tbSpieler2, ui->tbSpieler3, ui->tbSpieler4};
    for (int i = 0; i < 4; ++i)
        if (rec.value(QStringLiteral("Spieler%1").arg(i + 1)).toInt() != 0)
            spieler[i]->setChecked(true);
    if (wert("Eingepasst").toBool())
        ui->tbEingepasst->setChecked(true);
    // A game without a bid must not take over the bid of the game entered before.
    if (const int reizung = wert("Reizung").toInt(); reizung > 0)
        leReizung->setText(QStringLiteral("%1").arg(reizung));
    else
        leReizung->clear();
    // Comes last, so that it works on the completely filled page.
    onFertig();
}

void MainWindow::onUebersichtDoubleClicked(const QModelIndex& index)
{
    const int r = index.row();
    // There is no item when the row does not exist, for instance in an emptied overview.
    if (r < 0 || !uebersichtModel->item(r, 0))
        return;
    if (QMessageBox::question(this, QStringLiteral("FRAGE"), tr("Spiel Nr %1 bearbeiten?").arg(r + 1),
                              QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // The stored game may belong to any of the four seats, so all their buttons are enabled,
    // whatever state they were in.
    if (anzahlSpieler == 4) {
        for (QToolButton* b : {ui->tbSpieler1, ui->tbSpieler2, ui->tbSpieler3, ui->tbSpieler4})
            b->setEnabled(true);
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT * FROM SpielListe WHERE Zeile=?"));
    q.addBindValue(r + 1);
    if (!sqlAusfuehren(q) || !q.first())
        return;
    spielRecord = q.record();
    if (spielRecord.value(QStringLiteral("Zeile")).toInt() != r + 1)
        return;
    spielZumBearbeitenLaden(r + 1, spielRecord);
    // Placed after the loading, which runs onFertig(): whatever that did to the button, it is
    // disabled when the page comes up.
    ui->pbInListeEintragen->setEnabled(false);
    ui->tabWidget->setCurrentWidget(ui->tabSpieleintrag);
}

void MainWindow::onSpielEintragBearbeiten()
{
    QItemSelectionModel* auswahl = tvUebersicht->selectionModel();
    if (!auswahl)
        return;
    const QModelIndex index = auswahl->currentIndex();
    if (index.isValid())
        onUebersichtDoubleClicked(index);
}

void MainWindow::onSpielEintragLoeschen()
{
    QItemSelectionModel* auswahl = tvUebersicht->selectionModel();
    if (!auswahl || !auswahl->currentIndex().isValid())
        return;
    const int r = auswahl->currentIndex().row();
    // The count before the deletion, and so the highest Zeile that has to move up.
    const int n = uebersichtModel->rowCount();
    if (QMessageBox::question(this, QStringLiteral("FRAGE"), tr("Zeile %1 wirklich entfernen?").arg(r + 1),
                              QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;

    // Delete and renumber as one step: on any failure the stored list stays as it was.
    const bool transaktion = db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM SpielListe WHERE Zeile=?"));
    q.addBindValue(r + 1);
    bool ok = sqlAusfuehren(q);
    int fehlerBei = 0;
    if (ok) {
        QSqlQuery u(db);
        u.prepare(QStringLiteral("UPDATE SpielListe SET Zeile=? WHERE Zeile=?"));
        // The order must be ascending, so that each number is free before it is given again. With
        // five games and Zeile 2 deleted, 3 becomes 2, 4 becomes 3 and 5 becomes 4; going
        // downwards, 5 would become 4 beside the old 4, and the next update would hit both.
        for (int k = r + 2; k <= n; ++k) {
            u.addBindValue(k - 1);
            u.addBindValue(k);
            if (!sqlAusfuehren(u)) {
                qDebug() << "Fehler Spiel entfernen" << k << k - 1;
                fehlerBei = k;
                ok = false;
                break;
            }
        }
    }
    // A failed commit counts as a failure like a failed statement and leads to the rollback below.
    if (transaktion)
        ok = ok && db.commit();
    // Without a transaction there is nothing to roll back and some statements may already have
    // taken effect, so the overview is read again to show what the table holds.
    if (!ok) {
        if (transaktion)
            db.rollback();
        else
            uebersichtNeuLaden();
        // fehlerBei is the old number of the game whose renumbering failed; 0 stands for a failed
        // delete or commit.
        const QString text = fehlerBei > 0
            ? tr("Spiel %1 konnte nicht auf Nr %2 umnummeriert werden.\nZeile %3 wurde nicht entfernt.")
                  .arg(fehlerBei).arg(fehlerBei - 1).arg(r + 1)
            : tr("Zeile %1 konnte nicht entfernt werden.").arg(r + 1);
        QMessageBox::warning(this, QStringLiteral("FEHLER"), text);
        return;
    }

    // The model is touched only once the database has accepted everything. Rows above r keep their
    // numbers; those from r on take their new position plus one.
    uebersichtModel->removeRow(r);
    for (int i = r; i < uebersichtModel->rowCount(); ++i)
        if (QStandardItem* item = uebersichtModel->item(i, 0))
            item->setText(QStringLiteral("%1").arg(i + 1));
    // The rows have moved, so a pending correction would hit another game.
    korrekturBeenden();

    spielstaendeAktualisieren();
    // The dealer first: the Bierlachs standings announce it themselves while games are left.
    geberIndex = uebersichtModel->rowCount() % (anzahlSpieler == 4 ? 4 : 3);
    // Works with the dealer just derived from the games left: seven games give index 3 with four
    // players (7 % 4) and index 1 with three (7 % 3).
    spielstandWieBeimStart();
    // With no game left the dealer is announced here in every mode, and the index is then 0.
    if (modus != 2 || uebersichtModel->rowCount() == 0)
        emit messageKartengeber(tr("Geber %1").arg(kurzName(spielerName(geberIndex))));
    // The number the next game will be stored under.
    ui->lcdNumber->display(uebersichtModel->rowCount() + 1);
}
