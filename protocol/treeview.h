#ifndef TREEVIEW_H
#define TREEVIEW_H

#include <QHash>
#include <QPair>
#include <QTreeView>
#include <QVector>

// Read-only list view with kinetic scrolling and cyan alternate rows
// (overview, known players, ranking).
class TreeView : public QTreeView
{
public:
    explicit TreeView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;

    // The widest cell of the column, as QTreeView works it out, from widths kept per cell:
    // a column sized to its contents measures only the cells that changed since the last
    // time, not every row again.
    int sizeHintForColumn(int column) const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void alleVergessen();
    void zeilenEingefuegt(const QModelIndex& parent, int erste, int letzte);
    void zeilenEntfernt(const QModelIndex& parent, int erste, int letzte);
    void datenGeaendert(const QModelIndex& oben, const QModelIndex& unten);
    // Whether the kept widths give what QTreeView would: a flat list, every row counted.
    bool breitenGelten() const;

    // The width a delegate gives a cell that shows only a text.
    int textBreite(const QModelIndex& index, const QStyleOptionViewItem& option) const;

    // Width per row and column; -1 while the cell is not measured.
    mutable QVector<QVector<int>> breiten;
    // Widths of plain texts: a list repeats most of its texts many times.
    mutable QHash<QPair<QAbstractItemDelegate*, QString>, int> textBreiten;
    QVector<QMetaObject::Connection> verbindungen;
};

#endif
