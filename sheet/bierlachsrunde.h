#ifndef BIERLACHSRUNDE_H
#define BIERLACHSRUNDE_H

#include <QVector>

#include "zelle.h"

class QGraphicsScene;

// One finished Bierlachs round: its own sheet and its grid rows (the last is the totals row).
struct BierlachsRunde {
    QGraphicsScene* scene = nullptr;
    QVector<QVector<Zelle>> zeilen;
};

#endif
