/*
 * Turns a stored game into two row images, one for its own row and one for the sum row below the
 * games, and then writes them into the cells of the current grid. Building the images only reads
 * the grid's sizes, so a row that is turned down leaves the sheet as it was. The running figures
 * come from the current Laufstand if there is one, else from queries on SpielListe.
 */
#include "mainwindow.h"

#include <QGraphicsRectItem>
#include <QGraphicsTextItem>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTransform>

#include "laufstand.h"
#include "listview.h"
#include "spalten.h"
#include "sql.h"
#include "ui_mainwindow.h"

// One stored game written into its row of the grid, with the running figures up to it.

using Spalten::schreibe;

// Writes the set entries of an image into a row. An entry that is not set leaves its cell alone
// unless leeren is true; then the cell loses its text and, with wieNeu, its value and shift too.
void Spalten::schreibeBild(QVector<Zelle>& zeile, const Zeilenbild& bild, bool leeren, bool wieNeu)
{
    // As new: a cell keeps nothing of what it showed before, no value and no shift.
    const auto leer = [wieNeu](Zelle& z) {
        setzeText(z.text, QString());
        if (!wieNeu)
            return;
        if (z.text->data(0).isValid())
            z.text->setData(0, QVariant());
        if (!z.text->transform().isIdentity())
            z.text->setTransform(QTransform());
    };
    const int n = qMin(zeile.size(), bild.eintraege.size());
    for (int i = 0; i < n; ++i) {
        const Zeilenbild::Eintrag& e = bild.eintraege[i];
        if (e.gesetzt) {
            zeile[i].setText(e.text, e.wert, e.ausrichtung);
            // Zelle::setText stores valid values only, so an older value under key 0 would outlive
            // an entry that has none.
            if (wieNeu && !e.wert.isValid() && zeile[i].text && zeile[i].text->data(0).isValid())
                zeile[i].text->setData(0, QVariant());
        } else if (leeren && zeile[i].text) {
            leer(zeile[i]);
        }
    }
    // Cells past the end of the image have no entry and are treated like entries that are not set.
    for (int i = n; leeren && i < zeile.size(); ++i)
        if (zeile[i].text)
            leer(zeile[i]);
}

// Lays quelle over ziel: set entries replace those of ziel, the others leave it unchanged, and
// columns that one of the two lacks are skipped.
void Spalten::bildUebernehmen(Zeilenbild& ziel, const Zeilenbild& quelle)
{
    const int n = qMin(ziel.eintraege.size(), quelle.eintraege.size());
    for (int i = 0; i < n; ++i) {
        const Zeilenbild::Eintrag& e = quelle.eintraege[i];
        if (e.gesetzt)
            schreibe(ziel, i, e.text, e.wert, e.ausrichtung);
    }
}

void Spalten::spielSchreiben(Zeilenbild& spiel, const QSqlRecord& rec)
{
    // The record's columns are those of SpielListe: Zeile first, so grid column c is c + 1.
    const QVariant wert = rec.value(1);
    // A game value below 1 is shown as "--", but the entry still carries the stored value.
    schreibe(spiel, spielwert,
             wert.toInt() < 1 ? QStringLiteral("--") : QStringLiteral("%1").arg(wert.toInt()), wert,
             Qt::AlignRight);
    // A zero sets no entry, so the cell gets no "0".
    for (int c : {mit, ohne, gewonnenWert, verlorenWert}) {
        const int v = rec.value(c + 1).toInt();
        if (v != 0)
            schreibe(spiel, c, QStringLiteral("%1").arg(v), v, Qt::AlignRight);
    }
    // Needs the columns from hand to offen to follow each other without a gap, in the record's
    // order.
    for (int c = hand; c <= offen; ++c)
        if (rec.value(c + 1).toBool())
            schreibe(spiel, c, QStringLiteral("X"), true, Qt::AlignCenter);
}

void Spalten::eingepasstUndReizung(Zeilenbild& spiel, Zeilenbild& summen, int n,
                                   const QSqlRecord& rec, int eingepasstAnzahl)
{
    // Fields 16 and 17 of the record are the passed-in flag and the bid. Their grid columns depend
    // on the number of players n, and the sum row has a column numbering of its own.
    if (rec.value(16).toBool()) {
        // The value true marks the row as passed in.
        const QString anzahl = QStringLiteral("%1").arg(eingepasstAnzahl);
        schreibe(spiel, eingepasst(n), anzahl, true, Qt::AlignRight);
        schreibe(summen, inSummenZeile(eingepasst(n)), anzahl, QVariant(), Qt::AlignRight);
    }
    const int bieten = rec.value(17).toInt();
    if (bieten != 0)
        schreibe(spiel, reizung(n), QStringLiteral("%1").arg(bieten), QVariant(), Qt::AlignRight);
}

// Builds both images for game number zeile, counted from 1. On false the output parameters are
// untouched; on true the grid exists and has both rows, which spielZeileEintragen relies on.
bool MainWindow::spielZeileBild(int zeile, const QSqlRecord& rec, Spalten::Zeilenbild& spielBild,
                                Spalten::Zeilenbild& summenBild, QVector<int>& sichtbar)
{
    const int n = ui->spbSpielAnzahl->value();
    if (zeile > n || zeile < 1)
        return false;
    QVector<QVector<Zelle>>* raster = aktuellesRaster();
    // Game z sits at index z - 1 and the sum row at index n. With 36 games the sums are at index
    // 36, so the grid needs at least 37 rows.
    if (!raster || raster->size() <= n)
        return false;
    spielBild = Spalten::Zeilenbild((*raster)[zeile - 1].size());
    summenBild = Spalten::Zeilenbild((*raster)[n].size());
    sichtbar.clear();
    const int rechts = Qt::AlignRight;
    const int mitte = Qt::AlignCenter;

    Spalten::spielSchreiben(spielBild, rec);

    const int spieler = anzahlSpieler == 4 ? 4 : 3;
    for (int p = 1; p <= spieler; ++p) {
        // Players 1 to 4 have their points in fields 12 to 15. A player without points in this
        // game gets no entry, so his earlier sums stay in the sum row.
        const int v = rec.value(11 + p).toInt();
        if (v == 0)
            continue;
        int summe = 0, gewonnen = 0, verloren = 0;
        spielstandBisZeile(11 + p, summe, gewonnen, verloren, zeile);
        schreibe(spielBild, Spalten::summe(p), QStringLiteral("%1").arg(summe), v, rechts);
        // The count of won or lost games appears only in the row of a game that raised it. After
        // games of 24, -48 and 18, the third row shows the sum -6 and 2 won; each entry carries
        // the game's points 18 as its value.
        if (v > 0 && gewonnen > 0)
            schreibe(spielBild, Spalten::gewonnen(p), QStringLiteral("%1").arg(gewonnen), v, mitte);
        else if (v < 0 && verloren > 0)
            schreibe(spielBild, Spalten::verloren(p), QStringLiteral("%1").arg(verloren), v, mitte);
        Spalten::spielerSummen(summenBild, p, summe, gewonnen, verloren, true);
        // spielZeileEintragen uses these columns as indexes without a check of its own, so only
        // those inside the row are passed on.
        if (Spalten::summe(p) < (*raster)[zeile - 1].size())
            sichtbar << Spalten::summe(p);
    }

    if (anzahlSpieler == 3 || anzahlSpieler == 4) {
        // Counted from the stored games: marks left by deleted games must not count.
        const int eingepasst = rec.value(16).toBool() ? eingepassteBisZeile(zeile) : 0;
        Spalten::eingepasstUndReizung(spielBild, summenBild, anzahlSpieler, rec, eingepasst);
    }
    return true;
}

void MainWindow::spielZeileEintragen(int zeile, const QSqlRecord& rec)
{
    // A game stored while the list has no sheet (after "Neu", before "START") draws the
    // sheet with every stored game, as a restart does.
    const int anzahl = ui->spbSpielAnzahl->value();
    // The grid is too short to hold the sum row. The rebuild draws this game along with the
    // others, so nothing is left to write here. In modus 2 there is no rebuild, and spielZeileBild
    // turns the row down.
    if (modus != 2 && zeile >= 1 && zeile <= anzahl && aktuellesRaster()->size() <= anzahl) {
        listeNeuAufbauen();
        return;
    }
    Spalten::Zeilenbild spielBild, summenBild;
    QVector<int> sichtbar;
    if (!spielZeileBild(zeile, rec, spielBild, summenBild, sichtbar))
        return;
    QVector<QVector<Zelle>>& raster = *aktuellesRaster();
    const int n = ui->spbSpielAnzahl->value();
    QVector<Zelle>& spiel = raster[zeile - 1];
    // Both rows are written without clearing, so cells that this game has no entry for keep what
    // they show.
    Spalten::schreibeBild(spiel, spielBild, false);
    Spalten::schreibeBild(raster[n], summenBild, false);
    for (int c : sichtbar)
        sichtbarMachen(spiel[c]);
}

// Here zeile is an index from 0, not a game number. The returned cells are copies that share their
// items with the grid; an index out of range gives an empty row.
QVector<Zelle> MainWindow::zeilenZellen(int zeile)
{
    const QVector<QVector<Zelle>>* raster = aktuellesRaster();
    if (!raster || zeile < 0 || zeile >= raster->size())
        return QVector<Zelle>();
    return raster->at(zeile);
}

// Only the texts go; the values under key 0 and the shifts of the items stay.
void MainWindow::leereSpielZellen()
{
    blattFertigstellen();
    // A cell that is empty already keeps its item without a text document.
    for (QVector<Zelle>& zeile : spielRaster)
        for (Zelle& zelle : zeile)
            if (zelle.text)
                setzeText(zelle.text, QString());
}

void MainWindow::spielstandBisZeile(int spalte, int& summe, int& gewonnen, int& verloren,
                                    int zeile)
{
    // Zeroed first, so that a wrong column or a failed query gives zeros and not the caller's old
    // numbers.
    summe = gewonnen = verloren = 0;
    if (spalte < 12 || spalte > 15)
        return;
    if (Laufstand* l = aktuellerLaufstand()) {
        const SpielerBilanz b = l->bilanzBis(spalte, zeile);
        summe = b.summe;
        gewonnen = b.gewonnen;
        verloren = b.verloren;
        return;
    }
    // A placeholder cannot stand for a column name, so it is put into the statement. The range
    // check above limits it to Spieler1 to Spieler4.
    const QString s = QStringLiteral("Spieler%1").arg(spalte - 11);
    QSqlQuery q(db);
    // A comparison yields 1 or 0, so its sum counts games: 24, -48, 0 and 18 give the sum -6, 2
    // won and 1 lost. COALESCE turns the NULL of an empty selection into 0.
    q.prepare(QStringLiteral("SELECT COALESCE(SUM(%1), 0), COALESCE(SUM(%1 > 0), 0), "
                             "COALESCE(SUM(%1 < 0), 0) FROM SpielListe WHERE Zeile <= ?")
                  .arg(s));
    q.addBindValue(zeile);
    if (!sqlAusfuehren(q) || !q.next())
        return;
    summe = q.value(0).toInt();
    gewonnen = q.value(1).toInt();
    verloren = q.value(2).toInt();
}

int MainWindow::eingepassteBisZeile(int zeile)
{
    if (Laufstand* l = aktuellerLaufstand())
        return l->eingepassteBis(zeile);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM SpielListe WHERE Zeile <= ? AND Eingepasst"));
    q.addBindValue(zeile);
    // A failed query counts as no passed-in game.
    if (!sqlAusfuehren(q) || !q.next())
        return 0;
    return q.value(0).toInt();
}

void MainWindow::sichtbarMachen(const Zelle& zelle)
{
    // While all rows are drawn, only the last one is scrolled to, at the end.
    if (alleZeilenOffen > 0) {
        // Each call replaces the target, so the last cell wins.
        laufstandZiel = zelle;
        return;
    }
    // The rectangle is in item coordinates, while the view expects scene coordinates; 50 pixels of
    // margin are kept around it.
    if (zelle.rect && listView)
        listView->ensureVisible(zelle.rect->mapRectToScene(zelle.rect->rect()), 50, 50);
}
