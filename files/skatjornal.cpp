/*
 * Turns entered games into JSON and writes the whole journal again on each save. SkatSpiel::write
 * is the one source of a game's keys: the CBOR route collects its objects through
 * SkatJornal::write, while the JSON route joins the texts that each SkatSpiel keeps from its last
 * call. Both routes end in saveJornal, which needs a name and at least one game.
 */
#include "skatjornal.h"

#include <QCborValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtDebug>

#include "dateisicher.h"

// A QObject cannot be copied, so the copy starts as a new one without a parent. The kept text is
// copied too and stays usable in the list. A new field has to be added here, in the assignment, in
// Text and in the comparison in jsonText.
SkatSpiel::SkatSpiel(const SkatSpiel& o)
    : QObject(nullptr), spiel(o.spiel), spielnr(o.spielnr), type(o.type), spieler(o.spieler),
      geber(o.geber), text(o.text)
{
}

SkatSpiel& SkatSpiel::operator=(const SkatSpiel& o)
{
    spiel = o.spiel;
    spielnr = o.spielnr;
    type = o.type;
    spieler = o.spieler;
    geber = o.geber;
    text = o.text;
    return *this;
}

QByteArray SkatSpiel::jsonText() const
{
    // A field left out of this comparison could change without the old text being thrown away.
    const bool gleich = !text.json.isEmpty() && text.spiel == spiel && text.spielnr == spielnr
        && text.type == type && text.spieler == spieler && text.geber == geber;
    if (!gleich) {
        QJsonObject o;
        write(o);
        text = {spiel, spielnr, type, spieler, geber,
                QJsonDocument(o).toJson(QJsonDocument::Indented)};
    }
    return text.json;
}

void SkatSpiel::write(QJsonObject& json) const
{
    switch (type) {
    case 0:
        json[QStringLiteral("type")] = QStringLiteral("normal");
        break;
    case 1:
        json[QStringLiteral("type")] = QStringLiteral("geändert");
        break;
    case 2:
        json[QStringLiteral("type")] = QStringLiteral("gelöscht");
        break;
    default:
        break;
    }
    const QString geberName = ohneSteuerzeichen(geber);
    // A passed-in game ends here with its type, the flag and the dealer; it gets no number, value
    // or player.
    if (spiel.eingepasst) {
        json[QStringLiteral("eingepasst")] = true;
        json[QStringLiteral("geber")] = geberName;
        return;
    }
    json[QStringLiteral("spielnr")] = spielnr;
    json[QStringLiteral("spielwert")] = spiel.spiel;
    // Zero counts and unset flags leave no key, so a missing key means 0 or false.
    if (spiel.mit != 0)
        json[QStringLiteral("mit")] = spiel.mit;
    if (spiel.ohne != 0)
        json[QStringLiteral("ohne")] = spiel.ohne;
    const QPair<const char*, bool> stufen[] = {
        {"hand", spiel.hand},       {"schneider", spiel.schneider},
        {"schneiderangesagt", spiel.angSchneider}, {"schwarz", spiel.schwarz},
        {"schwarzangesagt", spiel.angSchwarz},     {"offen", spiel.offen}};
    for (const auto& stufe : stufen)
        if (stufe.second)
            json[QString::fromLatin1(stufe.first)] = true;
    if (spiel.gewonnen != 0)
        json[QStringLiteral("gewonnen")] = spiel.gewonnen;
    if (spiel.verloren != 0)
        json[QStringLiteral("verloren")] = spiel.verloren;
    // A bid of 0 is written as 18, the lowest bid in skat; a bid of 23 stays 23.
    json[QStringLiteral("reizwert")] = spiel.reizung != 0 ? spiel.reizung : 18;
    json[QStringLiteral("spieler")] = ohneSteuerzeichen(spieler);
    json[QStringLiteral("geber")] = geberName;
}

SkatJornal::SkatJornal()
    : QObject(nullptr), datum(QDate::currentDate())
{
}

void SkatJornal::kopfSchreiben(QJsonObject& json) const
{
    json[QStringLiteral("Datum")] = datum.toString(QStringLiteral("dd-MM-yyyy"));
    json[QStringLiteral("tischnr")] = tischnr;
    json[QStringLiteral("seriennr")] = seriennr;
}

void SkatJornal::write(QJsonObject& json) const
{
    kopfSchreiben(json);
    QJsonArray liste;
    for (const SkatSpiel& s : spiele) {
        QJsonObject o;
        s.write(o);
        liste.append(o);
    }
    json[QStringLiteral("spiele")] = liste;
}

QByteArray SkatJornal::jsonText() const
{
    // The head and the tail come from the toolkit's writer, with a marker standing in for the
    // games, so that the layout is the writer's own.
    const QByteArray marke = QByteArrayLiteral("kladdo-spiele");
    QJsonObject json;
    kopfSchreiben(json);
    // As the sole element of the list the marker gets a line of its own, indented as a game would
    // be.
    json[QStringLiteral("spiele")] = QJsonArray{QString::fromLatin1(marke)};
    const QByteArray rahmen = QJsonDocument(json).toJson(QJsonDocument::Indented);
    // The head holds just a date and two numbers, so the quoted marker cannot be found earlier.
    const int stelle = rahmen.indexOf('"' + marke + '"');
    const int zeilenAnfang = rahmen.lastIndexOf('\n', stelle) + 1;
    const QByteArray einzug = rahmen.mid(zeilenAnfang, stelle - zeilenAnfang);

    QByteArray text = rahmen.left(zeilenAnfang);
    text.reserve(rahmen.size() + spiele.size() * 400);
    for (int i = 0; i < spiele.size(); ++i) {
        if (i > 0)
            text += ",\n";
        // Each line of the object one level deeper, as an element of the list.
        const QByteArray objekt = spiele[i].jsonText();
        int von = 0;
        // The line break goes before each line but the first. The text of an object ends with a
        // break, which is thus dropped, and the comma of the next game follows directly on the
        // closing brace.
        for (int bis = objekt.indexOf('\n'); bis >= 0; bis = objekt.indexOf('\n', von)) {
            if (von > 0)
                text += '\n';
            text += einzug;
            text += objekt.mid(von, bis - von);
            von = bis + 1;
        }
    }
    // The 2 stands for the quotes around the marker; what follows closes the list and the object.
    text += rahmen.mid(stelle + marke.size() + 2);
    return text;
}

bool SkatJornal::saveJornal(SaveFormat format) const
{
    // Without a name the file would land in the working folder.
    if (spiele.isEmpty() || name.isEmpty())
        return false;
    const bool alsJson = format == Json;
    QByteArray inhalt;
    if (alsJson) {
        inhalt = jsonText();
    } else {
        QJsonObject json;
        write(json);
        inhalt = QCborValue::fromJsonValue(json).toCbor();
    }
    // The bytes go out unchanged: a converted line break would damage CBOR.
    if (!schreibeDateiSicher(name + (alsJson ? QStringLiteral(".json") : QStringLiteral(".dat")),
                             inhalt, false)) {
        qWarning("Kann Jornaldatei nicht speichern.");
        return false;
    }
    return true;
}

void SkatJornal::setJornalName(const QString& neuerName)
{
    // The games stay in the list, so the next save under the new name writes the earlier ones
    // again.
    if (!name.isEmpty())
        saveJornal(Json);
    name = neuerName;
}
