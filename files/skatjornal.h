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
    // That object as the indented JSON text of the file at nesting level 0.
    QByteArray jsonText() const;

    SpielDaten spiel;
    int spielnr = 0;
    int type = 0; // 0 normal; 1 changed and 2 deleted are never produced
    QString spieler;
    QString geber;

private:
    // The text last made, with the fields it was made from: a journal of many games writes
    // only the new game's object, and a changed field makes its object again.
    struct Text {
        SpielDaten spiel;
        int spielnr = 0;
        int type = 0;
        QString spieler;
        QString geber;
        QByteArray json;
    };
    mutable Text text;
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
    // The whole file as write() and the toolkit's indented writer make it, put together from
    // the games' own texts.
    QByteArray jsonText() const;

    QString name;
    QList<SkatSpiel> spiele;
    QDate datum;
    int tischnr = 1;
    int seriennr = 1;

private:
    // Everything of the file but the games.
    void kopfSchreiben(QJsonObject& json) const;
};

#endif
