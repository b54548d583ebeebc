#ifndef DATENBANK_H
#define DATENBANK_H

#include <QDate>
#include <QString>

class QSqlDatabase;
class QSqlQuery;

// The statement texts and writers of the protocol database that several places share.
namespace Datenbank {
extern const char* const createSpielListe;
extern const char* const createTeilnehmer;
extern const char* const createSettings;
extern const char* const createSpieler;
extern const char* const insertSpielKopf;

// The one row of table Settings.
struct SettingsZeile {
    int tischNr = 0;
    int serie = 0;
    int anzahlSpiele = 0;
    int modus = 0;
    int blPunkte = 0;
    QDate datum;
    QString gruppe;
    int kopieVon = 0; // the table of which the list is a kept copy; 0 for none
};

// Replaces the Settings row by z, inside the caller's transaction if one is open. False, with
// the driver's text in fehler, when the row was not written. A copy's table goes into the
// column KopieVon, which is added to an older table when first needed.
bool settingsSchreiben(QSqlDatabase& db, const SettingsZeile& z, QString* fehler);

// Why a statement that stores one row stored nothing: the driver's text, or the row that a
// trigger dropped without an error. Empty when the row was stored.
QString speicherFehler(const QSqlQuery& q, bool lief);
}

#endif
