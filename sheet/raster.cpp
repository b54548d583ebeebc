#include "mainwindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QComboBox>
#include <QFont>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPen>
#include <QSpinBox>

#include "listview.h"
#include "spalten.h"
#include "spielstand.h"
#include "ui_mainwindow.h"

// The game grid below the heading block, and the build of the whole list sheet.

namespace {

// The depth of the sheet's index: 2^10 parts of about 30 rows by one column each.
constexpr int bspTiefe = 10;

QFont rasterSchrift()
{
    QFont f = QApplication::font();
    f.setPixelSize(18);
    f.setStretch(75);
    return f;
}

} // namespace

QRectF MainWindow::zeichneSpielRaster3(const QRectF& kopf, QGraphicsScene* ziel)
{
    return zeichneSpielRaster(3, kopf, ziel);
}

QRectF MainWindow::zeichneSpielRaster4(const QRectF& kopf, QGraphicsScene* ziel)
{
    return zeichneSpielRaster(4, kopf, ziel);
}

QRectF MainWindow::zeichneSpielRaster(int spieler, const QRectF& kopf, QGraphicsScene* ziel)
{
    if (!ziel)
        ziel = scene;
    const qreal x0 = kopf.x();
    const qreal oben = kopf.y() + kopf.height();
    const qreal breite = kopf.width();
    const int n = ui->spbSpielAnzahl->value();
    const int letzteSpalte = Spalten::letzte(spieler);
    const bool vier = spieler == 4;
    const QRectF ergebnis(x0, oben, breite, (vier ? n : n + 1) * 30.0);

    QPen pen(Qt::black, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    ziel->addRect(ergebnis, pen);
    pen.setWidth(1);

    const QFont font = rasterSchrift();
    QVector<QVector<Zelle>>* raster = aktuellesRaster();
    const int ersteNeue = raster ? raster->size() : 0;
    for (int r = 0; r <= n; ++r) {
        const qreal y = oben + 30.0 * r;
        const bool summenZeile = r == n;
        QVector<Zelle> zeile;
        for (int c = summenZeile ? Spalten::ersteSpieler : 0; c <= letzteSpalte; ++c) {
            const Spalten::Bereich b = Spalten::bereich(c, spieler);
            auto* rect = new QGraphicsRectItem(QRectF(x0 + b.links, y, b.rechts - b.links, 30));
            rect->setPen(Qt::NoPen);
            rect->setBrush(QBrush(vier ? Qt::yellow : Qt::white, Qt::SolidPattern));
            // Every text above every background, also where a text item takes another row's
            // place after a deletion; lines and numbers above both.
            rect->setZValue(-2);
            auto* text = new QGraphicsTextItem;
            text->setPos(rect->rect().topLeft());
            text->setZValue(-1);
            ziel->addItem(rect);
            ziel->addItem(text);
            const int ausrichtung = (vier || summenZeile) ? Qt::AlignRight : Qt::AlignLeft;
            zeile.append(Zelle(rect, text, Qt::white, ausrichtung));
            zeile.last().setSchriftBeiBedarf(font);
        }
        if (raster)
            raster->append(zeile);
    }

    // The dealer of each game: seat (game - 1) mod players; a Bierlachs round's first game
    // is dealt by the seat announced at its start.
    if (raster) {
        for (int k = 0; k < n && ersteNeue + k < raster->size(); ++k) {
            QVector<Zelle>& zeile = (*raster)[ersteNeue + k];
            const int s = modus == 2 ? Spielstand::rundenGeber(k, ersterGeber, spieler) : k % spieler;
            if (s < 0 || s >= spieler)
                continue;
            for (int c = Spalten::summe(s + 1); c <= Spalten::verloren(s + 1); ++c)
                zeile[c].setColor(Qt::cyan);
        }
    }

    for (int g = 1; g <= n; ++g) {
        const qreal y = oben + 30.0 * (g - 1);
        pen.setWidth((g - 1) > 0 && (g - 1) % spieler == 0 ? 5 : 1);
        ziel->addLine(x0, y, x0 + breite, y, pen);
        ziel->addItem(createRotatedText(QStringLiteral("%1").arg(g), 0, x0, y, font));
    }

    pen.setWidth(5);
    const qreal yN = oben + 30.0 * n;
    ziel->addLine(x0, yN, x0 + breite, yN, pen);
    ziel->addItem(
        createRotatedText(QStringLiteral("Ergebnis Punkte und Spiele"), 0, x0 + 3, yN, font));
    ziel->addLine(x0, yN + 30, x0 + breite, yN + 30, pen);
    if (vier) {
        ziel->addLine(x0, yN, x0, yN + 30, pen);
        ziel->addLine(x0 + breite, yN, x0 + breite, yN + 30, pen);
    }

    const qreal unten = oben + 30.0 * (n + 1);
    auto senkrecht = [&](qreal x, qreal bis, int stift) {
        pen.setWidth(stift);
        ziel->addLine(x0 + x, oben, x0 + x, bis, pen);
    };
    for (qreal x : {30, 80, 110, 140, 170, 200, 230, 260, 290, 320, 360})
        senkrecht(x, vier ? yN : unten, 1);
    senkrecht(400, unten, 1);
    for (int k = 1; k <= spieler; ++k) {
        const qreal p = 400 + 90 * (k - 1);
        senkrecht(p + 50, unten, 1);
        senkrecht(p + 70, unten, 1);
        senkrecht(p + 90, unten, k == spieler ? 5 : 1);
    }
    const qreal e = 400 + 90 * spieler;
    senkrecht(e + 20, unten, 5);
    if (!vier)
        senkrecht(e + 60, unten, 5);
    return ergebnis;
}

void szeneLeeren(QGraphicsScene* szene)
{
    // Items added since the last pass of the event loop still wait to be polished, and the
    // scene would look each of them up in that list while it deletes them.
    QCoreApplication::sendPostedEvents(szene, QEvent::MetaCall);
    // Drawn anew as a whole: no item is looked at for what of it to draw again.
    szene->update();
    szene->clear();
}

QVector<QVector<Zelle>>* MainWindow::aktuellesRaster()
{
    blattFertigstellen();
    if (modus != 2)
        return &spielRaster;
    if (!cmbBierlachsRunde || cmbBierlachsRunde->currentIndex() < 0)
        return nullptr;
    const int serie = cmbBierlachsRunde->currentData(Qt::UserRole).toInt();
    auto it = bierlachsRunden.find(serie);
    if (it == bierlachsRunden.end())
        return nullptr;
    return &it->zeilen;
}

void MainWindow::zeichneListe3()
{
    zeichneListe(3);
}

void MainWindow::zeichneListe4()
{
    zeichneListe(4);
}

QStringList MainWindow::blattSchluessel(int spieler) const
{
    QStringList s = {QString::number(spieler), QString::number(modus),
                     QString::number(ui->spbSpielAnzahl->value()), QApplication::font().toString()};
    for (int k = 0; k < spieler; ++k)
        s << spielerName(k) << QString::number(spielerMgldNr(k));
    return s;
}

void MainWindow::zeichneListe(int spieler)
{
    // Built apart from the view, which shows the finished sheet.
    listView->setScene(nullptr);
    szeneLeeren(scene);
    blattGebautAus.clear();
    blattAusstehend = false;
    // Without an index while it is built: the bounds below need no sorting of the items,
    // and the view's index is made once, when it first draws the finished sheet.
    scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    spielRaster.clear();
    kopfZellen.clear();
    abrechnungZeilen3.clear();
    abrechnungZeilen4.clear();

    const QRectF kopf = zeichneTabellenkopf(spieler, QRectF(0, 0, spieler == 4 ? 780 : 690, 100),
                                            scene);
    const QRectF raster = zeichneSpielRaster(spieler, kopf, scene);
    if (modus == 0)
        zeichneAbrechnung(spieler, raster);
    const QRectF rahmen = scene->itemsBoundingRect().adjusted(-10, -10, 10, 10);
    // A new index learns the scene's rectangle only from a change of it; without one, every
    // item would share one part of the index. The view is given a rectangle before it asks
    // for one, which the scene would otherwise work out over all items.
    scene->setItemIndexMethod(QGraphicsScene::BspTreeIndex);
    // Lines as long as the sheet would go into every part of a fine index, which the first
    // drawing would have to make; a coarser one is made at a fraction of that.
    scene->setBspTreeDepth(bspTiefe);
    scene->setSceneRect(rahmen.adjusted(0, 0, 0, 1));
    listView->setScene(scene);
    scene->setSceneRect(rahmen);
    if (!spielRaster.isEmpty() && !spielRaster.last().isEmpty()) {
        blattGebautAus = blattSchluessel(spieler);
        blattMarke = spielRaster.last().first().text;
    }
}

void MainWindow::erstelleListe3()
{
    if (modus != 2)
        zeichneListe3();
}

void MainWindow::erstelleListe4()
{
    if (modus != 2)
        zeichneListe4();
}
