#ifndef SPIELERQUELLEN_H
#define SPIELERQUELLEN_H

#include <QByteArray>
#include <QString>
#include <QStringList>

// One player of the register.
struct RegisterSpieler {
    int mgldNr = 0;
    QString name;
    bool mitglied = false;
    bool preisskat = false;
};

// The names of the player text file: every non-empty line (LF or CR LF), decoded as
// UTF-8 and cut at a NUL, sorted by character codes. A line without a visible character
// counts as empty; a line that is no UTF-8 and the other names that no player may have go
// to *abgelehnt (when given) instead, each bad byte shown as U+FFFD.
QStringList namenAusSpielerDatei(const QByteArray& inhalt, QStringList* abgelehnt = nullptr);

// Reads a register line "MgldNr|Name|Mitglied|Preisskat" as the tournament manager sends it;
// a flag is set exactly when its field is "Ja". False for a line with fewer than four fields
// or a name that no player may have.
bool leseRegisterZeile(const QString& zeile, RegisterSpieler* spieler);

#endif
