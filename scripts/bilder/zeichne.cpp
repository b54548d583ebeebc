// Draws the program's own images (suits, games, arrows) into resources/images.
// Build and run: scripts/bilder/zeichne.sh
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QFont>
#include <functional>

// Side of the square grid that the shapes are drawn on. Their coordinates are fixed numbers with
// 48 as the middle, so changing S alone would shift and resize them within the image.
static const int S = 96;

static void speichere(const QString& dir, const QString& name, int groesse,
                      const std::function<void(QPainter&)>& malen)
{
    QImage img(groesse, groesse, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it must be cleared before painting.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the grid to the image size: at 48 pixels the factor is 0.5 and the point (48, 48) lands
    // on (24, 24).
    p.scale(groesse / double(S), groesse / double(S));
    malen(p);
    p.end();
    img.save(dir + "/" + name + ".png");
}

// Runs from the bottom tip up the left side to the notch at (48, 32), then down the right with the
// same points mirrored at x = 48.
static QPainterPath herz()
{
    QPainterPath h;
    h.moveTo(48, 84);
    h.cubicTo(10, 56, 8, 30, 26, 20);
    h.cubicTo(38, 14, 46, 22, 48, 32);
    h.cubicTo(50, 22, 58, 14, 70, 20);
    h.cubicTo(88, 30, 86, 56, 48, 84);
    return h;
}

// The right half comes first, then the foot of the stem at y = 86, then the left half mirrored at
// x = 48.
static QPainterPath pik()
{
    QPainterPath h;
    h.moveTo(48, 10);
    h.cubicTo(86, 40, 88, 62, 70, 68);
    h.cubicTo(60, 71, 52, 66, 50, 60);
    h.lineTo(56, 86);
    h.lineTo(40, 86);
    h.lineTo(46, 60);
    h.cubicTo(44, 66, 36, 71, 26, 68);
    h.cubicTo(8, 62, 10, 40, 48, 10);
    return h;
}

static QPainterPath kreuz()
{
    QPainterPath h;
    h.addEllipse(QPointF(48, 28), 16, 16);
    h.addEllipse(QPointF(29, 54), 16, 16);
    h.addEllipse(QPointF(67, 54), 16, 16);
    QPainterPath stiel;
    stiel.moveTo(44, 50);
    stiel.lineTo(52, 50);
    stiel.lineTo(58, 86);
    stiel.lineTo(38, 86);
    stiel.closeSubpath();
    h.addPath(stiel);
    // The stem overlaps the two lower circles. Winding fill keeps those areas filled, and
    // simplified() applies this rule while merging the parts, so the rule must be set first.
    // Without the merge the pen would also draw the inner edges.
    h.setFillRule(Qt::WindingFill);
    return h.simplified();
}

static QPainterPath karo()
{
    // The control points lie slightly inside the straight edges, which makes the sides curve
    // inwards.
    QPainterPath h;
    h.moveTo(48, 8);
    h.quadTo(62, 34, 82, 48);
    h.quadTo(62, 62, 48, 88);
    h.quadTo(34, 62, 14, 48);
    h.quadTo(34, 34, 48, 8);
    return h;
}

static void schrift(QPainter& p, const QString& text, int px, const QColor& farbe)
{
    QFont f("DejaVu Sans");
    f.setPixelSize(px);
    f.setBold(true);
    p.setFont(f);
    p.setPen(farbe);
    p.drawText(QRect(0, 0, S, S), Qt::AlignCenter, text);
}

static void pfeil(QPainter& p, double winkel, const QColor& farbe)
{
    // Moving the origin to the middle before rotating lets the arrow turn about its own centre.
    // The path points up; positive angles turn clockwise, so -90 points left.
    p.translate(48, 48);
    p.rotate(winkel);
    QPainterPath h;
    h.moveTo(0, -38);
    h.lineTo(34, 0);
    h.lineTo(14, 0);
    h.lineTo(14, 38);
    h.lineTo(-14, 38);
    h.lineTo(-14, 0);
    h.lineTo(-34, 0);
    h.closeSubpath();
    p.setPen(QPen(farbe.darker(150), 3));
    p.setBrush(farbe);
    p.drawPath(h);
}

int main(int argc, char** argv)
{
    // Drawing text with QPainter needs the font system, which exists only once the application
    // object does.
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QColor rot(200, 20, 30), schwarz(20, 20, 20);
    auto farbig = [](const QPainterPath& path, const QColor& c) {
        // Path and colour are captured by copy, because the parameters are gone when the returned
        // function is called.
        return [path, c](QPainter& p) {
            p.setPen(QPen(c.darker(140), 2));
            p.setBrush(c);
            p.drawPath(path);
        };
    };
    speichere(dir, "Kreuz", S, farbig(kreuz(), schwarz));
    speichere(dir, "Pik", S, farbig(pik(), schwarz));
    speichere(dir, "Herz", S, farbig(herz(), rot));
    speichere(dir, "Karo", S, farbig(karo(), rot));
    speichere(dir, "Grand", S, [&](QPainter& p) {
        p.setPen(QPen(QColor(120, 90, 20), 4));
        p.setBrush(QColor(240, 200, 60));
        p.drawEllipse(QRectF(8, 8, 80, 80));
        schrift(p, "G", 54, schwarz);
    });
    speichere(dir, "Null", S, [&](QPainter& p) {
        p.setPen(QPen(QColor(30, 60, 140), 12));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(22, 12, 52, 72));
    });
    speichere(dir, "Eingepasst", S, [&](QPainter& p) {
        p.setPen(QPen(QColor(90, 90, 90), 4));
        p.setBrush(QColor(230, 230, 230));
        p.drawRoundedRect(QRectF(14, 20, 40, 58), 6, 6);
        // Drawn second, so it covers the first rectangle where they overlap; the cross then goes
        // over both.
        p.drawRoundedRect(QRectF(42, 18, 40, 58), 6, 6);
        QPen x(rot, 8);
        x.setCapStyle(Qt::RoundCap);
        p.setPen(x);
        p.drawLine(24, 30, 72, 70);
        p.drawLine(72, 30, 24, 70);
    });
    speichere(dir, "Up", 48, [&](QPainter& p) { pfeil(p, 0, QColor(40, 140, 60)); });
    speichere(dir, "Down", 48, [&](QPainter& p) { pfeil(p, 180, QColor(40, 140, 60)); });
    speichere(dir, "Left", 48, [&](QPainter& p) { pfeil(p, -90, QColor(40, 100, 180)); });
    speichere(dir, "Yes", 48, [&](QPainter& p) {
        QPen pen(QColor(30, 150, 40), 14);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        p.drawPolyline(QPolygonF({QPointF(16, 50), QPointF(38, 74), QPointF(80, 22)}));
    });
    speichere(dir, "Home", 48, [&](QPainter& p) {
        p.setPen(QPen(QColor(110, 60, 20), 4));
        p.setBrush(QColor(200, 60, 40));
        p.drawPolygon(QPolygonF({QPointF(48, 10), QPointF(88, 46), QPointF(8, 46)}));
        p.setBrush(QColor(240, 220, 170));
        p.drawRect(QRectF(20, 46, 56, 40));
        // The door has to follow the wall, which would otherwise paint over it.
        p.setBrush(QColor(110, 60, 20));
        p.drawRect(QRectF(42, 60, 14, 26));
    });
    return 0;
}
