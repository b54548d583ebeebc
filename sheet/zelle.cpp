#include "zelle.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QBrush>
#include <QTextCursor>
#include <QTextDocument>
#include <QTransform>

Zelle::Zelle(QGraphicsRectItem* r, QGraphicsTextItem* t, const QColor& c, int a)
    : rect(r), text(t), color(c), alignment(a)
{
}

namespace {

// The scene draws itself anew as a whole the next time: a sheet has thousands of items, and
// the scene would go through all of them to find the few that changed.
void szeneNeuZeichnen(QGraphicsItem* item)
{
    if (QGraphicsScene* s = item->scene())
        s->update();
}

// One edit of the item's document: setPlainText would build the document anew first. In an
// edit block the cursor skips working out where it stands after each step.
void ersetzeText(QGraphicsTextItem* text, const QString& s)
{
    szeneNeuZeichnen(text);
    QTextDocument* d = text->document();
    d->setUndoRedoEnabled(false);
    QTextCursor c(d);
    c.beginEditBlock();
    c.select(QTextCursor::Document);
    c.insertText(s);
    c.endEditBlock();
}

} // namespace

void setzeText(QGraphicsTextItem* text, const QString& s)
{
    // Reading the text of an item without a document creates none.
    if (text->toPlainText() != s)
        ersetzeText(text, s);
}

void Zelle::setSchriftBeiBedarf(const QFont& f)
{
    schriftBeiBedarf = f;
}

QFont Zelle::schrift() const
{
    if (!text)
        return QFont();
    // An item that never showed a text has no document, and so no bounds.
    if (schriftBeiBedarf && text->boundingRect().isNull())
        return *schriftBeiBedarf;
    return text->font();
}

void Zelle::setAlignment(int a)
{
    alignment = a;
    if (!text)
        return;
    // The shift replaces the one before, so that shifts never add up; an unchanged shift
    // leaves the item alone.
    const QRectF r = rect ? rect->rect() : QRectF();
    const QRectF b = text->boundingRect();
    szeneNeuZeichnen(text);
    QTransform t;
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
    if (text->toPlainText() != s) {
        // The font goes first, so that the first text is laid out once.
        if (schriftBeiBedarf && !s.isEmpty() && text->font() != *schriftBeiBedarf)
            text->setFont(*schriftBeiBedarf);
        ersetzeText(text, s);
    }
    setAlignment(a);
}

void Zelle::setColor(const QColor& c)
{
    color = c;
    if (!rect)
        return;
    szeneNeuZeichnen(rect);
    rect->setBrush(QBrush(c, Qt::SolidPattern));
}

void Zelle::clear()
{
    if (!text)
        return;
    setzeText(text, QString());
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

QGraphicsTextItem* createRotatedText(const QString& s, int angle, double x, double y,
                                     const QFont& font)
{
    QGraphicsTextItem* item = createRotatedText(QString(), angle, x, y);
    item->setFont(font);
    setzeText(item, s);
    return item;
}
