#ifndef TREEVIEW_H
#define TREEVIEW_H

#include <QTreeView>

// Read-only list view with kinetic scrolling and cyan alternate rows
// (overview, known players, ranking).
class TreeView : public QTreeView
{
public:
    explicit TreeView(QWidget* parent = nullptr);
};

#endif
