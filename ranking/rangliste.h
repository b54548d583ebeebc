#ifndef RANGLISTE_H
#define RANGLISTE_H

#include <QSortFilterProxyModel>

// Sort rule of the ranking view: names, money and seats in reverse text order,
// the number columns numerically.
class MySortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit MySortFilterProxyModel(QObject* parent);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

// Columns of the ranking table.
namespace Rangliste {
enum Spalte { Name = 0, TischNr, Serie, Punkte, Gewonnen, Verloren, Kosten, TischPlatz, Spalten };
}

#endif
