/*
 * Builds the combo box for one cell, selects the cell's text in it and writes the chosen text
 * back. No state is kept between calls; they work on the editor and index that the view hands
 * over.
 */
#include "combodelegate.h"

#include <QComboBox>

ComboDelegate::ComboDelegate(QObject* parent)
    : QItemDelegate(parent)
{
}

QWidget* ComboDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                     const QModelIndex& index) const
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("cmbJaNein"));
    box->addItem(tr("Ja"), 1);
    box->addItem(tr("Nein"), 0);
    const int daten = index.data(Qt::EditRole).toBool() ? 1 : 0;
    box->setCurrentIndex(box->findData(daten));
    return box;
}

void ComboDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // findText gives -1 for a cell text that is neither label, and the box then shows no
    // selection.
    if (auto* box = qobject_cast<QComboBox*>(editor))
        box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString(), Qt::MatchExactly));
}

void ComboDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                 const QModelIndex& index) const
{
    // Stores the label shown, not the 1 or 0 attached to the item.
    if (auto* box = qobject_cast<QComboBox*>(editor))
        model->setData(index, box->currentText(), Qt::EditRole);
}

void ComboDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                         const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}
