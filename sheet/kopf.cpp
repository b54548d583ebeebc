/*
 * Draws the heading of a score sheet: a frame 100 high with rotated column titles and one block
 * per player, whose rectangle is returned so that the grid can start at its lower edge. With modus
 * 0 a band of four text cells is placed above it. Those cells are kept in kopfZellen, so
 * aktualisiereKopfzeile can change their text later without a new drawing.
 */
#include "mainwindow.h"

#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QFont>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPen>
#include <QSpinBox>

#include "ui_mainwindow.h"

// The heading block above the game grid and, in Turnier mode, the header band above it.

namespace {

QFont kopfzeilenSchrift()
{
    QFont f = QApplication::font();
    f.setPixelSize(18);
    f.setStretch(75);
    return f;
}

void linie(QGraphicsScene* ziel, const QPen& pen, qreal x1, qreal y1, qreal x2, qreal y2)
{
    ziel->addLine(x1, y1, x2, y2, pen);
}

void text(QGraphicsScene* ziel, const QFont& font, const QString& s, int winkel, qreal x, qreal y)
{
    ziel->addItem(createRotatedText(s, winkel, x, y, font));
}

} // namespace

QRectF MainWindow::zeichneTabellenkopf3(const QRectF& bereich, QGraphicsScene* ziel)
{
    return zeichneTabellenkopf(3, bereich, ziel);
}

QRectF MainWindow::zeichneTabellenkopf4(const QRectF& bereich, QGraphicsScene* ziel)
{
    return zeichneTabellenkopf(4, bereich, ziel);
}

// The returned width is that of bereich plus 40 for the last column: 780 becomes 820 at four
// players, which is 400 + 4 * 90 + 20 + 40. The height of bereich is ignored, and a null ziel
// stands for the window's own scene.
QRectF MainWindow::zeichneTabellenkopf(int spieler, const QRectF& bereich, QGraphicsScene* ziel)
{
    const qreal x0 = bereich.x();
    const qreal y0 = bereich.y();
    const QRectF ergebnis(x0, y0, bereich.width() + 40, 100);
    if (!ziel)
        ziel = scene;

    QPen pen(Qt::black, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    QFont f = QApplication::font();
    f.setPixelSize(18);

    // This band goes to the member scene whatever ziel is, and draws nothing unless modus is 0.
    zeichneKopfzeile(QPointF(x0, y0));

    ziel->addRect(ergebnis, pen);
    pen.setWidth(3);
    auto senkrecht = [&](qreal x) { linie(ziel, pen, x, y0, x, y0 + 100); };

    // Game number, game value and the eight flag columns, headed upwards.
    senkrecht(x0 + 30);
    text(ziel, f, QStringLiteral("Spiel-Nr."), 270, x0 + 3, y0 + 100);
    senkrecht(x0 + 80);
    text(ziel, f, QStringLiteral("Spielwert"), 270, x0 + 40, y0 + 100);
    const QStringList stufen = {QStringLiteral("Mit"),        QStringLiteral("Ohne"),
                                QStringLiteral("Handspiel"),  QStringLiteral("Schneider"),
                                QStringLiteral("Schneider anges."), QStringLiteral("Schwarz"),
                                QStringLiteral("Schwarz anges."),   QStringLiteral("Offen")};
    for (int i = 0; i < stufen.size(); ++i) {
        senkrecht(x0 + 110 + 30 * i);
        // The two longest titles are squeezed to fit the height of 100; the stretch is put back
        // for the titles after them.
        const bool schmal = i == 4 || i == 6;
        if (schmal)
            f.setStretch(62);
        text(ziel, f, stufen[i], 270, x0 + 80 + 30 * i, y0 + 100);
        if (schmal)
            f.setStretch(100);
    }

    f.setPixelSize(20);
    text(ziel, f, QStringLiteral("+"), 0, x0 + 330, y0 + 50);
    senkrecht(x0 + 360);
    text(ziel, f, QStringLiteral("-"), 0, x0 + 370, y0 + 50);
    senkrecht(x0 + 400);

    // The player font: narrow; at three players also back to 18 pixels.
    if (spieler == 3)
        f.setPixelSize(18);
    f.setStretch(62);

    for (int k = 1; k <= spieler; ++k) {
        const qreal p = x0 + 400 + 90 * (k - 1);
        QString name = spielerName(k - 1);
        // One word per line, because a player's block is only 90 wide.
        name.replace(QLatin1Char(' '), QLatin1Char('\n'));
        text(ziel, f, name, 0, p, y0);
        text(ziel, f, QStringLiteral("StartNr: %1").arg(spielerMgldNr(k - 1)), 0, p, y0 + 50);
        text(ziel, f, QStringLiteral("Platz%1").arg(k), 0, p, y0 + 72);
        text(ziel, f, QStringLiteral("g"), 0, p + 50, y0 + 72);
        text(ziel, f, QStringLiteral("v"), 0, p + 70, y0 + 72);
        // These two lines run across all player blocks, so the first pass draws them for everyone.
        if (k == 1) {
            linie(ziel, pen, p, y0 + 55, p + 90 * spieler, y0 + 55);
            linie(ziel, pen, p, y0 + 80, p + 90 * spieler, y0 + 80);
        }
        // Each block splits into 50 for the sum and 20 each for won and lost, the same columns as
        // in the grid.
        linie(ziel, pen, p + 50, y0 + 80, p + 50, y0 + 100);
        linie(ziel, pen, p + 70, y0 + 80, p + 70, y0 + 100);
        senkrecht(p + 90);
    }

    const qreal e = x0 + 400 + 90 * spieler;
    text(ziel, f, QStringLiteral("Eingepasst"), 270, e - 8, y0 + 100);
    text(ziel, f, QStringLiteral("Reizung"), 270, e + 30, y0 + 100);
    senkrecht(e + 20);
    return ergebnis;
}

void MainWindow::zeichneKopfzeile(const QPointF& ecke)
{
    if (modus != 0)
        return;
    const QFont font = kopfzeilenSchrift();
    const QStringList texte = kopfzeilenTexte();
    const qreal breiten[4] = {300, 180, 100, 100};
    qreal x = ecke.x();
    for (int i = 0; i < 4; ++i) {
        // The band sits above the corner, so at y = 0 it covers -30 to 0 and the sheet's bounds
        // reach into negative values.
        auto* rect = new QGraphicsRectItem(QRectF(x, ecke.y() - 30, breiten[i], 30));
        rect->setZValue(-2);
        rect->setPen(Qt::NoPen);
        rect->setBrush(Qt::NoBrush);
        auto* item = new QGraphicsTextItem;
        item->setZValue(-1);
        item->setFont(font);
        item->setPos(rect->rect().topLeft());
        Zelle zelle(rect, item, Qt::white, Qt::AlignLeft);
        zelle.setText(texte[i], QVariant(), Qt::AlignLeft);
        scene->addItem(item);
        scene->addItem(rect);
        // The order of appending is the order of kopfzeilenTexte, by which aktualisiereKopfzeile
        // matches text to cell.
        kopfZellen.append(zelle);
        x += breiten[i];
    }
}

QStringList MainWindow::kopfzeilenTexte() const
{
    return {vereinsname,
            QStringLiteral("Datum: %1").arg(ui->deDatum->date().toString(QStringLiteral("dd.MM.yyyy"))),
            QStringLiteral("Serie: %1").arg(ui->spbSerie->value()),
            QStringLiteral("Tisch-Nr: %1").arg(ui->spbTischNr->value())};
}

void MainWindow::aktualisiereKopfzeile()
{
    blattFertigstellen();
    // With fewer than four cells no band has been drawn, and the indices 0 to 3 would run past the
    // end.
    if (modus != 0 || kopfZellen.size() < 4)
        return;
    const QStringList texte = kopfzeilenTexte();
    for (int i = 0; i < 4; ++i)
        kopfZellen[i].setText(texte[i], QVariant(), Qt::AlignLeft);
}
