#include "zelle.h"

#include <QGraphicsRectItem>
#include <QGraphicsTextItem>
#include <QBrush>
#include <QTransform>

Zelle::Zelle(QGraphicsRectItem* r, QGraphicsTextItem* t, const QColor& c, int a)
    : rect(r), text(t), color(c), alignment(a)
{
}

namespace {
const int schriftSchluessel = 1;

void wartendeSchriftSetzen(QGraphicsTextItem* text)
{
    const QVariant f = text->data(schriftSchluessel);
    if (f.isValid()) {
        text->setFont(f.value<QFont>());
        text->setData(schriftSchluessel, QVariant());
    }
}
} // namespace

void Zelle::setSchriftBeiBedarf(const QFont& f)
{
    if (text)
        text->setData(schriftSchluessel, f);
}

QFont Zelle::schrift() const
{
    if (!text)
        return QFont();
    const QVariant f = text->data(schriftSchluessel);
    return f.isValid() ? f.value<QFont>() : text->font();
}

void Zelle::setAlignment(int a)
{
    alignment = a;
    if (!text)
        return;
    // Start from the layout position, so that shifts never add up.
    text->resetTransform();
    const QRectF r = rect ? rect->rect() : QRectF();
    const QRectF b = text->boundingRect();
    QTransform t = text->transform();
    if (a == Qt::AlignRight) {
        const qreal dx = r.width() - b.width();
        if (dx > 0)
            t.translate(dx, 0);
    } else if (a == Qt::AlignCenter) {
        t.translate(0.5 * (r.width() - b.width()), 0);
    }
    text->setTransform(t);
}

void Zelle::setText(const QString& s, const QVariant& value, int a)
{
    alignment = a;
    if (!text)
        return;
    if (value.isValid())
        text->setData(0, value);
    if (!s.isEmpty())
        wartendeSchriftSetzen(text);
    text->setPlainText(s);
    setAlignment(a);
}

void Zelle::setColor(const QColor& c)
{
    color = c;
    if (rect)
        rect->setBrush(QBrush(c, Qt::SolidPattern));
}

void Zelle::clear()
{
    if (!text)
        return;
    text->setPlainText(QString());
    text->setData(0, QVariant(int(0)));
}

QGraphicsTextItem* createRotatedText(const QString& s, int angle, double x, double y)
{
    auto* item = new QGraphicsTextItem(s);
    QTransform t = item->transform();
    t.rotate(angle, Qt::ZAxis);
    item->setTransform(t);
    item->setPos(x, y);
    return item;
}
