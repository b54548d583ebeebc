/*
 * Keeps the measured width of each top-level cell, so that sizing a column to its contents need
 * not ask the delegate for every row again. The model's signals keep the table of widths in step:
 * inserted and changed cells become -1, removed rows drop out, and other changes empty it.
 * sizeHintForColumn() fills the gaps through textBreite(), which shares one width among equal
 * texts. Where the kept widths cannot match the base class, QTreeView measures by itself.
 */
#include "treeview.h"

#include <QEvent>
#include <QHeaderView>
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

void TreeView::setModel(QAbstractItemModel* m)
{
    // Without this a model set earlier would go on changing the widths of the new one.
    for (const QMetaObject::Connection& v : verbindungen)
        disconnect(v);
    verbindungen.clear();
    // Connected before the view itself, so that the widths follow every change first.
    if (m) {
        verbindungen << connect(m, &QAbstractItemModel::rowsInserted, this,
                                &TreeView::zeilenEingefuegt)
                     << connect(m, &QAbstractItemModel::rowsRemoved, this,
                                &TreeView::zeilenEntfernt)
                     << connect(m, &QAbstractItemModel::dataChanged, this,
                                &TreeView::datenGeaendert);
        // These changes move rows or columns about, so no kept width can be matched to its cell
        // any more.
        const auto vergessen = [this] { alleVergessen(); };
        verbindungen << connect(m, &QAbstractItemModel::modelReset, this, vergessen)
                     << connect(m, &QAbstractItemModel::layoutChanged, this, vergessen)
                     << connect(m, &QAbstractItemModel::rowsMoved, this, vergessen)
                     << connect(m, &QAbstractItemModel::columnsInserted, this, vergessen)
                     << connect(m, &QAbstractItemModel::columnsRemoved, this, vergessen)
                     << connect(m, &QAbstractItemModel::columnsMoved, this, vergessen);
    }
    QTreeView::setModel(m);
    alleVergessen();
}

void TreeView::changeEvent(QEvent* event)
{
    // A new font or style changes the width of every text, so both stores go before the base class
    // reacts.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        alleVergessen();
    QTreeView::changeEvent(event);
}

void TreeView::alleVergessen()
{
    breiten.clear();
    textBreiten.clear();
}

void TreeView::zeilenEingefuegt(const QModelIndex& parent, int erste, int letzte)
{
    // Rows below another item are not kept. A first row past the end of the table means that it is
    // not filled or out of step; it is then emptied and built anew at the next measurement.
    if (parent != rootIndex() || erste > breiten.size()) {
        if (parent == rootIndex())
            alleVergessen();
        return;
    }
    const int spalten = model()->columnCount(rootIndex());
    // The later rows move down with their widths; inserting rows 2 to 3 puts two unmeasured rows
    // before the old row 2.
    breiten.insert(erste, letzte - erste + 1, QVector<int>(spalten, -1));
}

void TreeView::zeilenEntfernt(const QModelIndex& parent, int erste, int letzte)
{
    if (parent != rootIndex())
        return;
    if (letzte >= breiten.size())
        alleVergessen();
    else
        breiten.remove(erste, letzte - erste + 1);
}

void TreeView::datenGeaendert(const QModelIndex& oben, const QModelIndex& unten)
{
    if (oben.parent() != rootIndex())
        return;
    // The bounds also cover a table that is still empty. The widths by text stay, as a new text
    // has its own key.
    for (int r = qMax(0, oben.row()); r <= unten.row() && r < breiten.size(); ++r)
        for (int c = qMax(0, oben.column()); c <= unten.column() && c < breiten[r].size(); ++c)
            breiten[r][c] = -1;
}

bool TreeView::breitenGelten() const
{
    // With precision 0 the view measures only the rows it shows.
    const int genauigkeit = header()->resizeContentsPrecision();
    if (genauigkeit == 0)
        return false;
    const int zeilen = model()->rowCount(rootIndex());
    // A negative precision counts all rows. With 1000, a list of 1000 rows can use the kept widths
    // and one of 1001 cannot.
    return genauigkeit < 0 || zeilen <= genauigkeit;
}

int TreeView::textBreite(const QModelIndex& index, const QStyleOptionViewItem& option) const
{
    QAbstractItemDelegate* delegat = itemDelegate(index);
    // Only a cell that shows nothing but its text has the width of every other such cell.
    for (int rolle : {Qt::SizeHintRole, Qt::FontRole, Qt::DecorationRole, Qt::CheckStateRole})
        if (index.data(rolle).isValid())
            return delegat->sizeHint(option, index).width();
    const QVariant text = index.data(Qt::DisplayRole);
    // A value that is not a string is formatted by the delegate, so its plain text would be no
    // reliable key.
    if (text.isValid() && text.type() != QVariant::String)
        return delegat->sizeHint(option, index).width();
    // The delegate is part of the key, because two delegates may give the same text different
    // widths.
    const QPair<QAbstractItemDelegate*, QString> schluessel(delegat, text.toString());
    auto it = textBreiten.constFind(schluessel);
    if (it == textBreiten.constEnd())
        it = textBreiten.insert(schluessel, delegat->sizeHint(option, index).width());
    return it.value();
}

int TreeView::sizeHintForColumn(int column) const
{
    QAbstractItemModel* m = model();
    if (!m || !breitenGelten())
        return QTreeView::sizeHintForColumn(column);
    const QModelIndex wurzel = rootIndex();
    const int zeilen = m->rowCount(wurzel);
    const int spalten = m->columnCount(wurzel);
    if (column < 0 || column >= spalten)
        return QTreeView::sizeHintForColumn(column);
    // Checking the first row is enough, since every row is created with the same number of
    // columns.
    if (breiten.size() != zeilen || (zeilen > 0 && breiten.first().size() != spalten))
        breiten = QVector<QVector<int>>(zeilen, QVector<int>(spalten, -1));

    // The final font and style must be in place before the options are taken from the view.
    ensurePolished();
    const QStyleOptionViewItem option = viewOptions();
    // The column of the tree lines also holds the indentation of the top level.
    const int baumSpalte = treePosition() < 0 ? header()->logicalIndex(0) : treePosition();
    // The indentation is added to the result and not to the kept width, so it may change without a
    // new measurement.
    const int einzug = column == baumSpalte && rootIsDecorated() ? indentation() : 0;
    int breite = 0;
    bool sichtbar = false;
    for (int r = 0; r < zeilen; ++r) {
        if (isRowHidden(r, wurzel))
            continue;
        sichtbar = true;
        const QModelIndex zeile = m->index(r, 0, wurzel);
        // Open children are rows of the view too: then QTreeView counts them itself.
        if (m->hasChildren(zeile) && isExpanded(zeile))
            return QTreeView::sizeHintForColumn(column);
        // A spanned row does not lie in a single column, so it must not widen one.
        if (isFirstColumnSpanned(r, wurzel))
            continue;
        int& b = breiten[r][column];
        if (b < 0)
            b = textBreite(m->index(r, column, wurzel), option);
        breite = qMax(breite, b + einzug);
    }
    // With no visible row there is no hint, which is -1 and not a width of 0.
    return sichtbar ? breite : -1;
}
