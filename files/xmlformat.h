#ifndef XMLFORMAT_H
#define XMLFORMAT_H

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include "spieldaten.h"

class QIODevice;
class QXmlStreamWriter;

// The protocol file of a list: root "Kladdo" with the settings, one "spielerN" per seat,
// then "spiele" with one "spiel" per stored game.

// The settings of a list, as the root element carries them.
struct XmlListe {
    QDate datum;
    int tischnr = 0;
    int serie = 0;
    int modus = 0; // 0 Turnier; every other mode is written as "Ergebnis"
    int spielanzahl = 0;
    double kartengeld = 0.0;
    double verlSpiel1Bis5 = 0.0;
    double verlSpielAb6 = 0.0;
    double preisskat = 0.0;
    int gewSpieleMinusVerlSpiele = 0;
    int verlSpieleDerGegenSpieler4 = 0;
    int verlSpieleDerGegenSpieler3 = 0;
    double platz[4] = {0.0, 0.0, 0.0, 0.0};
    QString verein;
    QString gruppe;
};

// One participant as written: the stored flag texts go out unchanged.
struct XmlTeilnehmer {
    int mgldnr = 0;
    QString name;
    QString mitglied;
    QString preisskat;
};

// One player as read back.
struct XmlSpieler {
    int mgldnr = 0;
    bool preisskat = false;
    bool mitglied = false;
    QString name;
};

struct XmlSpiel {
    int nr = 0;
    SpielDaten spiel;
};

// The pieces of the document, for a writer set up on a text.
void beginneXmlProtokoll(QXmlStreamWriter& w, const XmlListe& liste,
                         const QList<XmlTeilnehmer>& teilnehmer);
void schreibeXmlSpiel(QXmlStreamWriter& w, int nr, const SpielDaten& s);
void beendeXmlProtokoll(QXmlStreamWriter& w);

// The whole document as text, ending with one line break.
QString xmlProtokollText(const XmlListe& liste, const QList<XmlTeilnehmer>& teilnehmer,
                         const QList<XmlSpiel>& spiele);

// Limits of a list that a protocol file must keep.
namespace XmlGrenzen {
constexpr int maxSpiele = 1000;
constexpr int minTischNr = 0;
constexpr int maxTischNr = 99;
constexpr int minSerie = 1;
constexpr int maxSerie = 99;
// Above every value a game can reach (the highest lost game counts 528).
constexpr int maxPunkte = 1000;
// The point factors as their fields take them; an emptied field counts 0.
constexpr int maxFaktor = 200;
// The money amounts as their fields take them: the fields' highest value, and 0 for an
// emptied field (a field takes a number below its lowest while it is being typed).
constexpr double minBetrag = 0.0;
constexpr double maxBetrag = 100.0;
// A protocol of 1000 games is well under 1 MB.
constexpr qint64 maxDateiGroesse = 8 * 1024 * 1024;
// The root and "spiel" carry 18 attributes, a player 4.
constexpr int attributeKopf = 18;
constexpr int attributeSpieler = 4;
constexpr int attributeSpiel = 18;
}

// An amount as text, read as the amount fields read theirs: a point or a comma as decimal
// separator whatever the locale, blanks around it ignored. *ok is false for no number.
double liesBetrag(const QString& text, bool* ok);

// An amount as the program writes it: fixed point with a point, at least mindestStellen
// decimals and as many more as the amount has (up to nine), so that nothing of what came is
// rounded away; 0.25 with one decimal is "0.25", 1.5 with two "1.50".
QString betragAlsText(double wert, int mindestStellen);

// An amount or a point factor as text that a protocol file may hold: a number within
// XmlGrenzen::minBetrag .. maxBetrag, read as liesBetrag reads it, or a whole number within
// 0 .. XmlGrenzen::maxFaktor.
bool istLadbarerBetrag(const QString& text);
bool istLadbarerFaktor(const QString& text);

// A protocol file as read and checked.
struct XmlGelesen {
    XmlListe liste;
    // The root's attribute texts as written; the amount fields take them unchanged.
    QHash<QString, QString> kopfTexte;
    bool mitGruppe = false;
    QList<XmlSpieler> spieler; // seat order = order in the file
    QMap<int, SpielDaten> spiele;
};

// Reads the whole document and checks it. On a fault returns false and leaves a German
// description in fehler; nothing of the document is to be used then. A device larger than
// XmlGrenzen::maxDateiGroesse is refused without being read.
bool liesXmlProtokoll(QIODevice* geraet, XmlGelesen& ergebnis, QString& fehler);

#endif
