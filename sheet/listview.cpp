/*
 * Registers the view with QScroller, which turns left-button drags into kinetic scrolling.
 */
#include "listview.h"

#include <QScroller>

ListView::ListView(QWidget* parent)
    : QGraphicsView(parent)
{
    QScroller::grabGesture(this, QScroller::LeftMouseButtonGesture);
}
