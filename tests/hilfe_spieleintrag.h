#ifndef HILFE_SPIELEINTRAG_H
#define HILFE_SPIELEINTRAG_H

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "testhilfe.h"

namespace EintragHilfe {

// A stored list of the given players (also in the register), without games.
TestHilfe::DatenbankFixture tisch(const QStringList& namen, int modus = 0, int anzahlSpiele = 36);

// The set values as "Feld=Wert" sorted by field name, blank-separated; bools as "true".
QString felder(const QVariantMap& werte);
// The same for the fields of a record that hold a value.
QString felder(const QSqlRecord& rec);

} // namespace EintragHilfe

#endif
