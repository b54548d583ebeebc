/*
 * Edits a yes/no cell through a two-entry combo box. The view calls createEditor, then
 * setEditorData, and on commit setModelData, so it is the label text that travels between model
 * and editor.
 */
#ifndef COMBODELEGATE_H
#define COMBODELEGATE_H

#include <QItemDelegate>

// "Ja"/"Nein" editor of the two flag columns of the players table.
class ComboDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit ComboDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
};

#endif
