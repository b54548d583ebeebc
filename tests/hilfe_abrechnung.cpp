/*
 * Puts a stand-alone summary block into the window's scene and reads its labels back, both
 * choosing the block by the number of players.
 */
#include "hilfe_abrechnung.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>

#include "mainwindow.h"

namespace TestHilfe {

void baueAbrechnungsBlock(MainWindow* w, int spieler)
{
    QVector<QVector<Zelle>>& block = spieler == 3 ? w->abrechnungZeilen3 : w->abrechnungZeilen4;
    // Only the cells are dropped; items of an earlier block remain in the scene, which owns them.
    block.clear();
    for (int zeile = 0; zeile < 8; ++zeile) {
        QVector<Zelle> zellen;
        for (int spalte = 0; spalte < 3; ++spalte) {
            Zelle z;
            z.rect = w->scene->addRect(spalte * 100, zeile * 30, 100, 30);
            // A cell that still shows "alt" has not been rewritten since.
            z.text = w->scene->addText(QStringLiteral("alt"));
            z.text->setPos(spalte * 100, zeile * 30);
            zellen << z;
        }
        block << zellen;
    }
}

QString abrechnungsLabel(MainWindow* w, int spieler, int zeile)
{
    const QVector<QVector<Zelle>>& block = spieler == 3 ? w->abrechnungZeilen3 : w->abrechnungZeilen4;
    // The row must exist: value() answers a missing one with a default cell, whose text is null.
    return block.value(zeile).value(0).text->toPlainText();
}

} // namespace TestHilfe
