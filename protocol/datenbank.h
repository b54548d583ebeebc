#ifndef DATENBANK_H
#define DATENBANK_H

// The statement texts of the protocol database that several places share.
namespace Datenbank {
extern const char* const createSpielListe;
extern const char* const createTeilnehmer;
extern const char* const createSettings;
extern const char* const createSpieler;
extern const char* const insertSpielKopf;
}

#endif
