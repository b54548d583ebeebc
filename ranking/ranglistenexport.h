#ifndef RANGLISTENEXPORT_H
#define RANGLISTENEXPORT_H

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

// One row of the ranking as the exports write it.
struct RanglistenEintrag {
    QString name;
    int tischNr = 0;
    int serie = 0;
    int punkte = 0;
    int gewonnen = 0;
    int verloren = 0;
    double kosten = 0.0;
    QString tischPlatz;
};

// Reads the eight display texts of a ranking row; number texts that do not parse give 0.
RanglistenEintrag ranglistenEintrag(const QStringList& texte);

// "dd-MM-yy" of the list date, "Serie", the series and "_Text.txt" or "_Excel.txt".
QString ranglistenDateiName(const QDate& datum, int serie, bool textDatei);

// The fixed-width text file: header, a rule of dashes, one line per row.
QStringList ranglisteAlsText(const QVector<RanglistenEintrag>& eintraege);

// The comma-separated file: header, one line per row; a field holding a comma, a quote or a
// line break is quoted (inner quotes doubled).
QStringList ranglisteAlsCsv(const QVector<RanglistenEintrag>& eintraege);

#endif
