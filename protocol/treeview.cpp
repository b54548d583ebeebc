#include "treeview.h"

#include <QScroller>

TreeView::TreeView(QWidget* parent)
    : QTreeView(parent)
{
    QScroller::grabGesture(this, QScroller::LeftMouseButtonGesture);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPalette p = palette();
    p.setBrush(QPalette::All, QPalette::AlternateBase, QBrush(Qt::cyan));
    setPalette(p);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    setAllColumnsShowFocus(true);
}
