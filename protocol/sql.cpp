/*
 * Runs SQL statements, logs a failure together with its statement and passes the outcome on to the
 * caller.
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

QString sqlAusfuehren(QSqlQuery& q, const QStringList& texte)
{
    // Stops at the first failure, so later statements do not run.
    for (const QString& text : texte)
        if (!sqlAusfuehren(q, text))
            return q.lastError().text();
    return QString();
}

QString inTransaktion(QSqlDatabase& db, const std::function<QString()>& arbeit)
{
    if (!db.transaction())
        return db.lastError().text();
    // An empty text means success. An error from the work or from the commit leads to the
    // rollback, and its text is returned.
    QString fehler = arbeit();
    if (fehler.isEmpty() && !db.commit())
        fehler = db.lastError().text();
    if (!fehler.isEmpty())
        db.rollback();
    return fehler;
}
