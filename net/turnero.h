#ifndef TURNERO_H
#define TURNERO_H

#include <QByteArray>
#include <QString>
#include <QStringList>

// The manager's draw for one table: the player names as far as sent (at most four).
struct Auslosung {
    int tischNr = 0;
    int serie = 0;
    QStringList namen;
};

// Takes the draw only with at least two items and for the given table and series.
bool leseAuslosung(const QStringList& daten, int tischNr, int serie, Auslosung* a);

// The twelve values of the manager's settings for the given table and series; empty when the
// message has not exactly three items, is meant for another table or series, or holds fewer
// than twelve values.
QStringList leseTurnierEinstellungen(const QStringList& daten, int tischNr, int serie);

// The XML text as it travels in a message: "@" and "$" as character references, so that
// neither can cut the message; an XML reader reads the same document. Inside a CDATA section
// the section is closed around the reference.
QString xmlFuerNachricht(const QString& xml);

// The PDF as it travels in a message: compressed with qCompress, then Base64.
QString pdfFuerNachricht(const QByteArray& pdf);

#endif
