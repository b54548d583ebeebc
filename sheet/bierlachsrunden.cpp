/*
 * Gives a finished round a scene of its own, draws title, header and grid on it and replays the
 * stored games from SpielListe into the grid. bierlachsRunden ties a series number to its scene,
 * and the chooser carries the same number as item data, so a selection finds its sheet again. The
 * game count in spbSpielAnzahl fixes where the totals row lies, so it is set before the grid is
 * drawn.
 */
#include "mainwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStandardItemModel>

#include "listview.h"
#include "spalten.h"
#include "sql.h"
#include "ui_mainwindow.h"

// One sheet per finished Bierlachs round, kept by series number and chosen in the round chooser.

void MainWindow::neueBierlachsRunde()
{
    // Owned by the window, so that every round sheet goes at the latest with it.
    auto* runde = new QGraphicsScene(this);
    const int serie = ui->spbSerie->value();
    QGraphicsScene* alt = bierlachsRunden.value(serie).scene;
    bierlachsRunden.insert(serie, BierlachsRunde{runde, {}});
    // The view moves to the new sheet before the old one is deleted, so that it is not left with a
    // destroyed scene.
    listView->setScene(runde);
    // A round drawn again under the same series replaces the old sheet, which nothing reaches now.
    if (alt && alt != runde && alt != scene)
        delete alt;

    cmbBierlachsRunde->insertItem(cmbBierlachsRunde->count(),
                                  QStringLiteral("Runde %1").arg(serie), serie);
    cmbBierlachsRunde->setCurrentIndex(cmbBierlachsRunde->count() - 1);
    zeichneBierlachsRunde(rundenTitelY, runde);
    runde->setSceneRect(runde->itemsBoundingRect().adjusted(-10, -10, 10, 10));
}

void MainWindow::zeichneBierlachsRunde(int y, QGraphicsScene* szene)
{
    QFont font = QApplication::font();
    font.setPixelSize(18);
    auto* titel = new QGraphicsTextItem(QStringLiteral("Runde %1").arg(ui->spbSerie->value()));
    titel->setFont(font);
    titel->setPos(50, y);
    szene->addItem(titel);

    const int spielAnzahl = ui->spbSpielAnzahl->value();
    // One grid row per game; the spin box limits the value to its range, so the comparison below
    // reads back what it really holds.
    ui->spbSpielAnzahl->setValue(uebersichtModel->rowCount());
    if (ui->spbSpielAnzahl->value() != spielAnzahl)
        bierlachsSpielAnzahlSpeichern();

    const bool vier = anzahlSpieler != 3;
    const QRectF bereich(50, y + 30, vier ? 780 : 690, 1200);
    const QRectF kopf = vier ? zeichneTabellenkopf4(bereich, szene)
                             : zeichneTabellenkopf3(bereich, szene);
    if (vier)
        zeichneSpielRaster4(kopf, szene);
    else
        zeichneSpielRaster3(kopf, szene);

    // Each record names its row in column 0, so the query needs no sorting; if it fails, no games
    // are entered.
    QSqlQuery q(db);
    if (sqlAusfuehren(q, QStringLiteral("SELECT * FROM SpielListe")))
        while (q.next())
            bierlachsZeileEintragen(q.value(0).toInt(), q.record());
}

void MainWindow::bierlachsZeileEintragen(int zeile, const QSqlRecord& rec)
{
    spielZeileEintragen(zeile, rec);

    QVector<QVector<Zelle>>* raster = aktuellesRaster();
    // Rows count from 1 and the totals row sits at index n: with n = 36, game 36 is at index 35
    // and the grid needs at least 37 rows.
    const int n = ui->spbSpielAnzahl->value();
    if (!raster || zeile < 1 || zeile > n || raster->size() <= n)
        return;
    QVector<Zelle>& spiel = (*raster)[zeile - 1];
    QVector<Zelle>& summen = (*raster)[n];
    const int spieler = anzahlSpieler == 4 ? 4 : 3;

    for (int c = Spalten::summe(1); c <= Spalten::verloren(spieler) && c < spiel.size(); ++c)
        spiel[c].clear();
    for (int k = 0; k < 3 * spieler && k < summen.size(); ++k)
        summen[k].clear();

    // Bierlachs points count against a player: a won game charges the others, a lost one
    // the declarer.
    for (int p = 1; p <= spieler; ++p) {
        // Players 1 to 4 have their game values in columns 12 to 15. With three players, 48 in
        // column 13 puts 48 under players 1 and 3 and an X in player 2's won column; -96 there
        // shows 96 under player 2 and an X in the lost column.
        const int v = rec.value(11 + p).toInt();
        if (v == 0)
            continue;
        if (v > 0) {
            Spalten::schreibe(spiel, Spalten::gewonnen(p), QStringLiteral("X"), 0, Qt::AlignCenter);
            for (int q = 1; q <= spieler; ++q)
                if (q != p)
                    Spalten::schreibe(spiel, Spalten::summe(q), QStringLiteral("%1").arg(v), v,
                                      Qt::AlignRight);
        } else {
            Spalten::schreibe(spiel, Spalten::summe(p), QStringLiteral("%1").arg(-v), v,
                              Qt::AlignRight);
            Spalten::schreibe(spiel, Spalten::verloren(p), QStringLiteral("X"), 0, Qt::AlignCenter);
        }
        if (Spalten::summe(p) < spiel.size())
            sichtbarMachen(spiel[Spalten::summe(p)]);
    }

    // The totals come from bierlachsSummen, not from this row, so that map must be current before
    // a row is entered; its keys count players from 0, the columns from 1.
    for (auto it = bierlachsSummen.cbegin(); it != bierlachsSummen.cend(); ++it) {
        const int k = it.key();
        if (k < 0 || k > 3)
            continue;
        const SpielerBilanz& b = it.value();
        Spalten::spielerSummen(summen, k + 1, b.summe, b.gewonnen, b.verloren, true);
    }
}

void MainWindow::bierlachsIndexChanged(int)
{
    if (!cmbBierlachsRunde || cmbBierlachsRunde->currentIndex() < 0)
        return;
    // The series comes from the item's data, not its position, since the two can differ; a series
    // without a sheet leaves the view unchanged.
    const int serie = cmbBierlachsRunde->currentData(Qt::UserRole).toInt();
    const auto it = bierlachsRunden.constFind(serie);
    if (it != bierlachsRunden.constEnd() && it->scene)
        listView->setScene(it->scene);
}
