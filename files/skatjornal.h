#ifndef SKATJORNAL_H
#define SKATJORNAL_H

#include <QDate>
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

    SpielDaten spiel;
    int spielnr = 0;
    int type = 0;
    QString spieler;
    QString geber;
};

// Every game entered since the program started, written as a JSON file.
class SkatJornal : public QObject
{
public:
    enum SaveFormat { Json = 0, Cbor = 1 };

    SkatJornal();

    bool saveJornal(SaveFormat format);
    void setJornalName(const QString& name);

    QString name;
    QList<SkatSpiel> spiele;
    QDate datum;
    int tischnr = 1;
    int seriennr = 1;
};

#endif
