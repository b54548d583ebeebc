#ifndef ZELLE_H
#define ZELLE_H

#include <QColor>
#include <QFont>
#include <QString>
#include <QVariant>

#include <optional>

class QGraphicsRectItem;
class QGraphicsScene;
class QGraphicsTextItem;

// One cell of the score sheet: a background rectangle with a text laid over it.
// Copies share the two items, which belong to their scene.
struct Zelle {
    QGraphicsRectItem* rect = nullptr;
    QGraphicsTextItem* text = nullptr;
    QColor color = Qt::white;
    int alignment = Qt::AlignLeft;
    // The font the text item takes with its first text (setSchriftBeiBedarf).
    std::optional<QFont> schriftBeiBedarf;

    Zelle() = default;
    Zelle(QGraphicsRectItem* r, QGraphicsTextItem* t, const QColor& c, int a);

    // A grid cell may get its font only when its first text is written: a text item with a
    // font costs its own text document, and a long list has many empty cells.
    void setSchriftBeiBedarf(const QFont& f);
    QFont schrift() const;

    void setAlignment(int a);
    void setText(const QString& s, const QVariant& value, int a);
    void setColor(const QColor& c);
    void clear();
};

// A free text item rotated by angle degrees about its origin, placed at (x, y); it belongs
// to no scene until the caller adds it.
QGraphicsTextItem* createRotatedText(const QString& s, int angle, double x, double y);
// The same with its font, set before the text so that the text is laid out once.
QGraphicsTextItem* createRotatedText(const QString& s, int angle, double x, double y,
                                     const QFont& font);

// Removes and deletes every item of the scene.
void szeneLeeren(QGraphicsScene* szene);

// Sets the plain text of an item; an unchanged text is not written again, and an empty text
// gives an item without a document none.
void setzeText(QGraphicsTextItem* text, const QString& s);

#endif
