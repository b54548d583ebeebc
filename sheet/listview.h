#ifndef LISTVIEW_H
#define LISTVIEW_H

#include <QGraphicsView>

// The view of the score sheet, scrolled by dragging with the left mouse button.
class ListView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);
};

#endif
