/*
 * Draws the summary block of a sheet: a frame, a label column and one value column per player,
 * eight rows deep. The cells are first collected in abrechnungZeilen3 or abrechnungZeilen4, then
 * placed, labelled and added to the scene. Value cells get no text here; berechneAbrechnung fills
 * them by row and seat.
 */
#include "mainwindow.h"

#include <QApplication>
#include <QFont>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLineEdit>
#include <QPen>

#include "ui_mainwindow.h"
#include "xmlformat.h"

// The eight labelled rows under a Turnier sheet's totals row; the totals fill the value cells.

void MainWindow::zeichneAbrechnung3(const QRectF& raster)
{
    zeichneAbrechnung(3, raster);
}

void MainWindow::zeichneAbrechnung4(const QRectF& raster)
{
    zeichneAbrechnung(4, raster);
}

// The list index is the row number: entry r labels the amounts that berechneAbrechnung writes into
// row r, so the order must change in both places together.
QStringList MainWindow::abrechnungsTexte(int spieler) const
{
    // Amounts from their values, as a restart shows them, however they were typed; one
    // decimal (two for the places), more when an amount came with more.
    const auto betrag = [](double wert) { return betragAlsText(wert, 1); };
    const auto platz = [](double wert) { return betragAlsText(wert, 2); };
    return {
        QStringLiteral("Punkte gew Spiele abzgl verl. Spiele * %1")
            .arg(ui->leGewSpieleAbzglVerlSpiele->text()),
        QStringLiteral("Punkte verl. Spiele der Gegenspieler * %1")
            .arg(spieler == 4 ? ui->leVerlSpieleDerGegenspieler4->text()
                              : ui->leVerlSpieleDerGegenspieler3->text()),
        QStringLiteral("Gesamtpunkte = Endergebnis"),
        QStringLiteral("Kartengeld %1 Euro").arg(betrag(kartengeld)),
        QStringLiteral("Verlorene Spiele 1-5 %1 ab 6 %2 Euro")
            .arg(betrag(verlSpiel1Bis5), betrag(verlSpielAb6)),
        QStringLiteral("Platz: 1=%1, 2=%2, 3=%3, 4=%4 Euro")
            .arg(platz(platz1), platz(platz2), platz(platz3), platz(platz4)),
        QStringLiteral("Startgeld %1 Euro 1. Serie").arg(betrag(preisskat)),
        QStringLiteral("Summe")};
}

// berechneAbrechnung fills a block only if it has exactly eight rows of spieler + 1 cells, so the
// list must be empty on entry.
void MainWindow::zeichneAbrechnung(int spieler, const QRectF& raster)
{
    QVector<QVector<Zelle>>& zeilen = spieler == 4 ? abrechnungZeilen4 : abrechnungZeilen3;
    const qreal x0 = raster.x();
    const qreal breite = raster.width();
    // The lower edge of the totals row: the four-player grid reports its rectangle without it.
    const qreal e = raster.y() + raster.height() + (spieler == 4 ? 30 : 0);
    // With a grid reported as ending at y = 1000, the frame runs from 1000 to 1270 for four
    // players, taking in the totals row, and from 1000 to 1240 for three.
    const qreal rahmenOben = raster.y() + raster.height();

    QPen pen(Qt::black, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    QFont font = QApplication::font();
    font.setPixelSize(13);

    scene->addRect(QRectF(x0, rahmenOben, breite, e + 240 - rahmenOben), pen);

    const int ersteZeile = zeilen.size();
    for (int r = 0; r < 8; ++r) {
        pen.setWidth(r == 0 || r == 7 ? 5 : 1);
        scene->addLine(x0, e + 30 * r, x0 + breite, e + 30 * r, pen);
        QVector<Zelle> zeile;
        for (int k = 0; k <= spieler; ++k) {
            auto* rect = new QGraphicsRectItem;
            rect->setBrush(QBrush(Qt::lightGray, Qt::SolidPattern));
            // Backgrounds at -2 and texts at -1 stay beneath the grid lines, which keep the
            // default 0.
            rect->setZValue(-2);
            zeile.append(Zelle(rect, new QGraphicsTextItem, Qt::lightGray, Qt::AlignLeft));
        }
        zeilen.append(zeile);
    }

    const QStringList labels = abrechnungsTexte(spieler);

    pen.setWidth(1);
    for (int k = 0; k <= spieler; ++k) {
        // With x0 = 50 the label cell spans 50 to 450 and player 2's column 540 to 630.
        const qreal links = k == 0 ? x0 : x0 + 400 + 90 * (k - 1);
        const qreal rechts = x0 + 400 + 90 * k;
        pen.setWidth(k == spieler ? 5 : 1);
        scene->addLine(rechts, e, rechts, e + 240, pen);
        for (int r = 0; r < 8; ++r) {
            Zelle& zelle = zeilen[ersteZeile + r][k];
            zelle.rect->setRect(QRectF(links, e + 30 * r, rechts - links, 30));
            zelle.text->setPos(links, e + 30 * r);
            zelle.text->setZValue(-1);
            zelle.text->setFont(font);
            if (k == 0) {
                zelle.setText(labels[r], QVariant(), Qt::AlignLeft);
                if (r == 2)
                    zelle.setColor(Qt::cyan);
                else if (r == 7)
                    zelle.setColor(Qt::red);
            }
            // The scene owns both items from here on; the cell's pointers are valid only while
            // those items exist.
            scene->addItem(zelle.text);
            scene->addItem(zelle.rect);
        }
    }
}
