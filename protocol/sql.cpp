/*
 * Sends both ways of running a statement through one check that logs a failure and returns the
 * result unchanged.
 */
#include "sql.h"

#include <QDebug>
#include <QSqlError>

static bool meldeFehler(QSqlQuery& q, bool ok)
{
    if (!ok)
        qWarning().noquote() << "SQL-Fehler:" << q.lastError().text() << "in" << q.lastQuery();
    return ok;
}

bool sqlAusfuehren(QSqlQuery& q)
{
    return meldeFehler(q, q.exec());
}

bool sqlAusfuehren(QSqlQuery& q, const QString& text)
{
    return meldeFehler(q, q.exec(text));
}
