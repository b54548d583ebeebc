#ifndef SKATJORNAL_H
#define SKATJORNAL_H

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include "spieldaten.h"

// The journal entry of one entered game.
class SkatSpiel : public QObject
{
public:
    SkatSpiel() = default;
    SkatSpiel(const SkatSpiel& o);
    SkatSpiel& operator=(const SkatSpiel& o);

    // The game object of the journal file.
    void write(QJsonObject& json) const;

    SpielDaten spiel;
    int spielnr = 0;
    int type = 0; // 0 normal; 1 changed and 2 deleted are never produced
    QString spieler;
    QString geber;
};

// Every game entered since the program started, written as a JSON file.
class SkatJornal : public QObject
{
public:
    enum SaveFormat { Json = 0, Cbor = 1 };

    SkatJornal();

    // Writes "<name>.json" (or "<name>.dat" as CBOR); false when there is no game or no name,
    // or the file could not be written.
    bool saveJornal(SaveFormat format) const;
    // Saves under the present name, then takes the new one.
    void setJornalName(const QString& neuerName);
    void write(QJsonObject& json) const;

    QString name;
    QList<SkatSpiel> spiele;
    QDate datum;
    int tischnr = 1;
    int seriennr = 1;
};

#endif
