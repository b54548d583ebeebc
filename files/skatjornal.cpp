#include "skatjornal.h"

#include <QCborValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtDebug>

#include "dateisicher.h"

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
    if (spiel.eingepasst) {
        json[QStringLiteral("eingepasst")] = true;
        json[QStringLiteral("geber")] = geberName;
        return;
    }
    json[QStringLiteral("spielnr")] = spielnr;
    json[QStringLiteral("spielwert")] = spiel.spiel;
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
    json[QStringLiteral("reizwert")] = spiel.reizung != 0 ? spiel.reizung : 18;
    json[QStringLiteral("spieler")] = ohneSteuerzeichen(spieler);
    json[QStringLiteral("geber")] = geberName;
}

SkatJornal::SkatJornal()
    : QObject(nullptr), datum(QDate::currentDate())
{
}

void SkatJornal::write(QJsonObject& json) const
{
    json[QStringLiteral("Datum")] = datum.toString(QStringLiteral("dd-MM-yyyy"));
    json[QStringLiteral("tischnr")] = tischnr;
    json[QStringLiteral("seriennr")] = seriennr;
    QJsonArray liste;
    for (const SkatSpiel& s : spiele) {
        QJsonObject o;
        s.write(o);
        liste.append(o);
    }
    json[QStringLiteral("spiele")] = liste;
}

bool SkatJornal::saveJornal(SaveFormat format) const
{
    // Without a name the file would land in the working folder.
    if (spiele.isEmpty() || name.isEmpty())
        return false;
    QJsonObject json;
    write(json);
    const bool alsJson = format == Json;
    const QByteArray inhalt = alsJson ? QJsonDocument(json).toJson(QJsonDocument::Indented)
                                      : QCborValue::fromJsonValue(json).toCbor();
    if (!schreibeDateiSicher(name + (alsJson ? QStringLiteral(".json") : QStringLiteral(".dat")),
                             inhalt, false)) {
        qWarning("Kann Jornaldatei nicht speichern.");
        return false;
    }
    return true;
}

void SkatJornal::setJornalName(const QString& neuerName)
{
    if (!name.isEmpty())
        saveJornal(Json);
    name = neuerName;
}
