#ifndef SQL_H
#define SQL_H

#include <functional>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

// Runs a prepared statement; a failure is written to the debug log with the driver's error.
bool sqlAusfuehren(QSqlQuery& q);
// Prepares and runs a statement without values.
bool sqlAusfuehren(QSqlQuery& q, const QString& text);
// Runs the statements in order up to the first that fails; the driver's text of that one, or
// an empty text.
QString sqlAusfuehren(QSqlQuery& q, const QStringList& texte);
// Runs arbeit in one transaction of db: committed when arbeit gives an empty text, else rolled
// back. The driver's text of the failure (of arbeit, the begin or the commit), or an empty text.
QString inTransaktion(QSqlDatabase& db, const std::function<QString()>& arbeit);

#endif
