#ifndef SITZORDNUNG_H
#define SITZORDNUNG_H

#include <QPair>
#include <QVector>

// Seats per table for n players, table 1 first: four-seat tables, then the
// three-seat tables with the highest numbers.
QVector<int> tischPlan(int spieler);

// Table and seat (both from 1) for each of the given points, best first; equal points keep
// their order. A player without a seat gets (0, 0), which the plan never leaves.
QVector<QPair<int, int>> sitzplaetze(const QVector<int>& punkte);

#endif
