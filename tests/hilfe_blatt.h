#ifndef HILFE_BLATT_H
#define HILFE_BLATT_H

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QTransform>
#include <QStringList>
#include <QVector>

#include "spieldaten.h"
#include "testhilfe.h"
#include "zelle.h"

class QGraphicsItem;
class QGraphicsScene;
class QGraphicsView;

namespace BlattHilfe {

// A game of table SpielListe in row nr.
TestHilfe::SpielZeile zeile(int nr, const SpielDaten& s);
// A passed-in game in row nr.
TestHilfe::SpielZeile eingepasst(int nr);
// A Kreuz game mit 1 of the declarer, won (punkte > 0) or lost.
TestHilfe::SpielZeile kreuz(int nr, int spieler, int punkte, int reizung = 18);

// A stored list of three or four players; the first has a name of three words.
TestHilfe::DatenbankFixture liste(int spieler, int modus, int anzahlSpiele);

// Stores a game through a connection of the test's own.
void einfuegen(const TestHilfe::SpielZeile& z);
// The stored record of row number zeile, read through the window's connection.
QSqlRecord gespeichert(const QSqlDatabase& db, int zeile);

QString text(const Zelle& z);
// Every non-empty text of a grid as "row:column=text", for comparing whole grids.
QStringList texte(const QVector<QVector<Zelle>>& raster);
QRectF rechteck(const Zelle& z);

// The scene rendered at scale 1, its scene rectangle's top-left corner at pixel (0, 0).
QImage bild(QGraphicsScene* szene);
// Where an item's own drawing leaves ink, in scene coordinates (drawn alone, at four times
// the scale); an empty rectangle when it draws nothing.
QRectF tinte(QGraphicsItem* item);
// The colour of the image at a scene point.
QColor farbe(const QImage& bild, QGraphicsScene* szene, const QPointF& punkt);

// One word of a PDF page as pdftotext finds it: its text (ligatures spelled out) and its box
// in points from the page's top-left corner.
struct PdfWort {
    QString text;
    QRectF rahmen;
};
// The words of the first page; empty when pdftotext does not run.
QList<PdfWort> pdfWoerter(const QString& pfad);
// Where a point of the scene that the view shows lands on the page of the sheet's PDF, in
// points: the scene rectangle as the view sees it, scaled to fit an A4 page.
QTransform aufPdfSeite(QGraphicsView* view);

} // namespace BlattHilfe

#endif
