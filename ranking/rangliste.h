#ifndef RANGLISTE_H
#define RANGLISTE_H

#include <QHash>
#include <QPair>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QVector>

// Sort rule of the ranking view: names and seats in reverse text order, the number columns
// and the money numerically.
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
// Data of a row's name cell: the member number of its results lines; none while the row
// only has the zero line of a series start.
constexpr int MgldNrRolle = Qt::UserRole + 1;
}

// The ranking: one row per player, found by name and member number through an index that
// follows every insert, removal and reset of the model. The model keeps its rows in the
// text order of their table numbers.
class RanglistenModell : public QStandardItemModel
{
    Q_OBJECT
public:
    explicit RanglistenModell(QObject* parent = nullptr);

    // Applies results lines "name|table|series|points|won|lost|money|-|member number".
    // A line with a member number updates the row of that name and number; a row of that
    // name at that table without a number takes it over, and is dropped when the player has
    // his row already. A line without one (the zero line) updates the row of that name at its
    // table, else the only row of that name. Any other line makes a new row. Lines of fewer
    // than eight fields are passed over.
    void zeilenAnwenden(const QStringList& zeilen);

private:
    using Schluessel = QPair<QString, QString>;

    struct Lauf;
    QStandardItem* zeileOhneNummer(const QString& name, const QString& tisch,
                                   const Lauf& lauf) const;
    QStandardItem* vertreter(const QString& name, const QString& tisch, const Lauf& lauf) const;
    QStandardItem* zelle(QStandardItem* name, int spalte, const Lauf& lauf) const;
    QString text(QStandardItem* name, int spalte, const Lauf& lauf) const;
    void nummerGeben(QStandardItem* name, const QString& nummer);
    void entfernen(QStandardItem* name, Lauf& lauf);
    void aufnehmen(QStandardItem* name);
    void vergessen(QStandardItem* name);
    int einfuegePlatz(const QString& tisch) const;
    bool ordnungHaeltNach(int row) const;

    // Name cells of the rows: by name, oldest first; by name and member number; and the
    // rows without a member number by name.
    QHash<QString, QVector<QStandardItem*>> nachName;
    QHash<Schluessel, QStandardItem*> nachNummer;
    QHash<QString, QVector<QStandardItem*>> ohneNummer;
};

#endif
