#include "skatjornal.h"

SkatSpiel::SkatSpiel(const SkatSpiel& o)
    : QObject(nullptr), spiel(o.spiel), spielnr(o.spielnr), type(o.type), spieler(o.spieler),
      geber(o.geber)
{
}

SkatSpiel& SkatSpiel::operator=(const SkatSpiel& o)
{
    spiel = o.spiel;
    spielnr = o.spielnr;
    type = o.type;
    spieler = o.spieler;
    geber = o.geber;
    return *this;
}

SkatJornal::SkatJornal()
    : QObject(nullptr), datum(QDate::currentDate())
{
}

// Written with the journal file format.
bool SkatJornal::saveJornal(SaveFormat)
{
    return false;
}

void SkatJornal::setJornalName(const QString& n)
{
    name = n;
}
