#ifndef ABGLEICH_H
#define ABGLEICH_H

#include <QString>
#include <QStringList>

#include "spieldaten.h"

// The warning for the first field in which the own game of row zeile differs from the first
// list's entry (items of its game check: table, series, row, then the 17 values); empty when
// they agree. A bid is compared only when both sides have one.
QString ersteAbweichung(const SpielDaten& eigen, const QStringList& erstlisteEintrag, int zeile);

#endif
