/*
 * Helpers for tests of the sheet: they build games and a stored list, read records and cell texts
 * back, and measure what is drawn. farbe works on an image made by bild, as it takes pixel (0, 0)
 * for the corner of the scene rectangle. pdfWoerter and aufPdfSeite both give points on the page,
 * so a word's box can be compared with a mapped scene position.
 */
#include "hilfe_blatt.h"

#include <QBuffer>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QXmlStreamReader>
#include <QStyleOptionGraphicsItem>
#include <QSqlQuery>

namespace BlattHilfe {

// The order must be that of the columns of SpielListe after Zeile, because einfuegen inserts by
// position and names no columns.
TestHilfe::SpielZeile zeile(int nr, const SpielDaten& s)
{
    return {nr,
            {s.spiel, s.mit, s.ohne, s.hand, s.schneider, s.angSchneider, s.schwarz, s.angSchwarz,
             s.offen, s.gewonnen, s.verloren, s.spieler1, s.spieler2, s.spieler3, s.spieler4,
             s.eingepasst, s.reizung}};
}

TestHilfe::SpielZeile eingepasst(int nr)
{
    SpielDaten s;
    s.eingepasst = true;
    return zeile(nr, s);
}

// spieler runs from 1 to 4 and is used as an index unchecked. The sign of punkte picks the field:
// kreuz(3, 2, -48) sets verloren to 48, gewonnen to 0 and spieler2 to -48.
TestHilfe::SpielZeile kreuz(int nr, int spieler, int punkte, int reizung)
{
    SpielDaten s;
    s.spiel = 12;
    s.mit = 1;
    s.gewonnen = punkte > 0 ? punkte : 0;
    s.verloren = punkte < 0 ? -punkte : 0;
    int* spalten[4] = {&s.spieler1, &s.spieler2, &s.spieler3, &s.spieler4};
    *spalten[spieler - 1] = punkte;
    s.reizung = reizung;
    return zeile(nr, s);
}

TestHilfe::DatenbankFixture liste(int spieler, int modus, int anzahlSpiele)
{
    TestHilfe::DatenbankFixture f;
    f.register_ = {{11, QStringLiteral("Anna Maria Berger")}, {12, QStringLiteral("Bernd")},
                   {13, QStringLiteral("Carla")}, {14, QStringLiteral("Dieter")}};
    // The register keeps four people even for a table of three; the fourth is then registered but
    // does not play.
    f.teilnehmer = f.register_.mid(0, spieler);
    f.tischNr = 7;
    f.serie = 2;
    f.modus = modus;
    f.anzahlSpiele = anzahlSpiele;
    return f;
}

void einfuegen(const TestHilfe::SpielZeile& z)
{
    QStringList werte{QString::number(z.zeile)};
    // Each value is written as an integer, a flag as 1 or 0, so the statement needs no quotes.
    for (const QVariant& v : z.werte)
        werte << QString::number(v.toInt());
    TestHilfe::abfrage(QStringLiteral("INSERT INTO SpielListe VALUES (%1)").arg(werte.join(QLatin1Char(','))));
}

QSqlRecord gespeichert(const QSqlDatabase& db, int zeile)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT * FROM SpielListe WHERE Zeile = ?"));
    q.addBindValue(zeile);
    // A failed query and a missing row both give an empty record.
    if (!q.exec() || !q.next())
        return QSqlRecord();
    return q.record();
}

QStringList texte(const QVector<QVector<Zelle>>& raster)
{
    QStringList l;
    // Rows and columns count from 0. A cell without a text item is listed too, since text()
    // returns a marker for it and not an empty string.
    for (int r = 0; r < raster.size(); ++r)
        for (int c = 0; c < raster[r].size(); ++c)
            if (!text(raster[r][c]).isEmpty())
                l << QStringLiteral("%1:%2=%3").arg(r).arg(c).arg(text(raster[r][c]));
    return l;
}

QString text(const Zelle& z)
{
    return z.text ? z.text->toPlainText() : QStringLiteral("<kein Text>");
}

QRectF rechteck(const Zelle& z)
{
    return z.rect ? z.rect->mapRectToScene(z.rect->rect()) : QRectF();
}

QImage bild(QGraphicsScene* szene)
{
    const QRectF r = szene->sceneRect();
    QImage img(r.size().toSize(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is filled before anything is drawn.
    img.fill(Qt::white);
    QPainter p(&img);
    szene->render(&p, QRectF(QPointF(0, 0), r.size()), r);
    p.end();
    return img;
}

QRectF tinte(QGraphicsItem* item)
{
    const qreal massstab = 4;
    // The margin of 2 also catches ink slightly outside the item's bounds.
    const QRectF r = item->sceneBoundingRect().adjusted(-2, -2, 2, 2);
    QImage img((r.size() * massstab).toSize(), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The last transform set acts first: item to scene, then the corner of r to the origin, then
    // four times the size.
    p.scale(massstab, massstab);
    p.translate(-r.topLeft());
    p.setTransform(item->sceneTransform(), true);
    QStyleOptionGraphicsItem option;
    option.exposedRect = item->boundingRect();
    item->paint(&p, &option, nullptr);
    p.end();
    // The bounds start the wrong way round, so the first pixel found sets all four, and rechts
    // stays -1 when there is none.
    int links = img.width(), rechts = -1, oben = img.height(), unten = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 64) {
                links = qMin(links, x);
                rechts = qMax(rechts, x);
                oben = qMin(oben, y);
                unten = qMax(unten, y);
            }
    if (rechts < 0)
        return QRectF();
    // Both end pixels belong to the ink, hence the + 1: columns 8 to 11 are 4 pixels, which is 1
    // unit wide and starts 2 units right of r.
    return QRectF(r.x() + links / massstab, r.y() + oben / massstab,
                  (rechts - links + 1) / massstab, (unten - oben + 1) / massstab);
}

// The image must be at scale 1 and the point inside the scene rectangle. With the corner at (-10,
// -10), the point (5, 5) reads pixel (15, 15).
QColor farbe(const QImage& bild, QGraphicsScene* szene, const QPointF& punkt)
{
    const QPointF d = punkt - szene->sceneRect().topLeft();
    return bild.pixelColor(int(d.x()), int(d.y()));
}

QList<PdfWort> pdfWoerter(const QString& pfad)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                          QStringLiteral("-l"), QStringLiteral("1"), pfad, QStringLiteral("-")});
    // Also false when the program cannot be started or takes more than 30 seconds.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    QList<PdfWort> woerter;
    QXmlStreamReader r(p.readAllStandardOutput());
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement || r.name() != QLatin1String("word"))
            continue;
        const QXmlStreamAttributes a = r.attributes();
        auto zahl = [&a](const char* name) { return a.value(QLatin1String(name)).toDouble(); };
        const QRectF rahmen(QPointF(zahl("xMin"), zahl("yMin")), QPointF(zahl("xMax"), zahl("yMax")));
        // The box is read before the text, because readElementText moves the reader on to the end
        // of the element. Form KC splits a ligature such as "ﬁ" into its letters.
        woerter << PdfWort{r.readElementText().normalized(QString::NormalizationForm_KC), rahmen};
    }
    return woerter;
}

QTransform aufPdfSeite(QGraphicsView* view)
{
    // The page as the save makes it: A4 portrait without margins at the view's resolution.
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    // Nothing is painted; the writer only supplies the page size in its own pixels.
    QPdfWriter pdf(&puffer);
    pdf.setResolution(view->logicalDpiX());
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(QPageLayout::Portrait);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    const QRect quelle = view->mapFromScene(view->scene()->sceneRect()).boundingRect();
    // The smaller ratio makes both width and height fit on the page.
    const qreal massstab = qMin(pdf.width() / qreal(quelle.width()), pdf.height() / qreal(quelle.height()));
    const qreal punkte = 72.0 / pdf.resolution();
    // Applied from left to right: scene to viewport, the sheet's corner to the origin, then scaled
    // to points. At 96 dpi one page pixel is 0.75 points.
    return view->viewportTransform() * QTransform::fromTranslate(-quelle.left(), -quelle.top())
        * QTransform::fromScale(massstab * punkte, massstab * punkte);
}

} // namespace BlattHilfe
