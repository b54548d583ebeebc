#ifndef RANGLISTE_H
#define RANGLISTE_H

#include <QElapsedTimer>
#include <QHash>
#include <QQueue>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QVector>

class QTimer;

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
    ~RanglistenModell() override;

    // Applies results lines "name|table|series|points|won|lost|money|-|member number".
    // A line with a member number updates the row of that name and number; a row of that
    // name at that table without a number takes it over, and is dropped when the player has
    // his row already. A line without one (the zero line) updates the row of that name at its
    // table, else the only row of that name. Any other line makes a new row. Lines of fewer
    // than eight fields are passed over.
    //
    // The lines apply after all lines handed over before. A short list applies at once; a
    // long one in slices, with the event loop running between them, so that the window goes
    // on while it arrives; each slice puts its rows in table order as a list of its own does.
    // Emptying the model drops the lines that still wait.
    void zeilenAnwenden(const QStringList& zeilen);
    // Applies every line that still waits, at once.
    void alleAnwenden();
    int wartendeZeilen() const { return wartend; }

private:
    // A player's key: name and member number.
    struct Schluessel {
        QString name;
        QString nummer;
        friend bool operator==(const Schluessel& a, const Schluessel& b)
        {
            return a.name == b.name && a.nummer == b.nummer;
        }
        // Name and number often share their digits: both hashes are mixed by a multiplication,
        // so that such keys spread over the table.
        friend uint qHash(const Schluessel& s, uint seed = 0)
        {
            const quint64 h = (quint64(::qHash(s.name, seed)) << 32 | ::qHash(s.nummer, seed))
                * Q_UINT64_C(0x9E3779B97F4A7C15);
            return uint(h >> 32) ^ uint(h);
        }
    };

    struct Lauf;
    void anwenden(bool ganz);
    void zeileAnwenden(const QString& zeile, Lauf& lauf);
    void einordnen(Lauf& lauf);
    void zeilenEinfuegen(int platz, const QVector<QList<QStandardItem*>>& zeilen, bool leise);
    QList<QStandardItem*> neueZeile(const QStringList& felder, const QString& nummer) const;
    QStandardItem* zeileOhneNummer(const QString& name, const QString& tisch,
                                   const Lauf& lauf) const;
    QStandardItem* vertreter(const QString& name, const QString& tisch, const Lauf& lauf) const;
    QStandardItem* zelle(QStandardItem* name, int spalte, const Lauf& lauf) const;
    QString text(QStandardItem* name, int spalte, const Lauf& lauf) const;
    void nummerGeben(QStandardItem* name, const QString& nummer);
    void entfernen(QStandardItem* name, Lauf& lauf);
    void aufnehmen(QStandardItem* name);
    void vergessen(QStandardItem* name);
    QString tischText(int row) const;
    // The first row whose table text is greater than tisch (oben) or not less (unten).
    int tischGrenze(const QString& tisch, bool oben) const;
    bool ordnungHaeltNach(int row) const;

    // Name cells of the rows: by name, oldest first; by name and member number; and the
    // rows without a member number by name.
    QHash<QString, QVector<QStandardItem*>> nachName;
    QHash<Schluessel, QStandardItem*> nachNummer;
    QHash<QString, QVector<QStandardItem*>> ohneNummer;

    // Lists not yet applied, the first from line naechste on; wartend lines in all.
    QQueue<QStringList> warteschlange;
    int naechste = 0;
    int wartend = 0;
    QTimer* takt = nullptr;
    // Since the last slice ended, and what it spent putting rows in place.
    QElapsedTimer seitScheibe;
    qint64 ordnenMs = 0;
    bool wendetAn = false;
    // The model was emptied while lines were being applied.
    bool geleert = false;
    // Rows taken out to be put back at their place keep their entries in the index.
    bool verschiebt = false;
    // The cells a new row is copied from: name, number columns and seat, by the parity of the
    // table number.
    QStandardItem* vorlage[2][3] = {};
};

#endif
