#ifndef SQL_H
#define SQL_H

#include <QSqlQuery>
#include <QString>

// Runs a prepared statement; a failure is written to the debug log with the driver's error.
bool sqlAusfuehren(QSqlQuery& q);
// Prepares and runs a statement without values.
bool sqlAusfuehren(QSqlQuery& q, const QString& text);

#endif
