/*
 * Builds the nicks and message texts that the tests feed in, and reads recorded messages back.
 * text() and gesendet() are counterparts: one turns a Nachricht into its text, the other parses
 * such texts from the spy's first argument.
 */
#include "hilfe_zweitliste.h"

#include "client.h"

namespace ZweitlisteHilfe {

QString nick(const QString& name, const QString& adresse)
{
    return QStringLiteral("%1@%2:40001").arg(name, adresse);
}

QString text(unsigned typ, const QString& ip, const QString& gruppe, const QStringList& daten)
{
    Nachricht n;
    n.typ = typ;
    n.ipAdresse = ip;
    n.gruppenId = gruppe;
    n.daten = daten;
    return messageToString(n);
}

QList<Nachricht> gesendet(const QSignalSpy& spy, unsigned typ)
{
    QList<Nachricht> l;
    for (const QList<QVariant>& args : spy) {
        const Nachricht n = parseMessage(args.at(0).toString());
        if (typ == 0 || n.typ == typ)
            l << n;
    }
    return l;
}

QStringList werte(const SpielDaten& s)
{
    return Kladdo::mapFromSpiel(s);
}

QStringList zweitlisteDaten(int tisch, int serie, const QStringList& spieler, const QStringList& einstellungen)
{
    // The mark ends the player lines, whose number varies: with three players they are items 2 to
    // 4, the mark is item 5 and the settings start at item 6.
    return QStringList({QString::number(tisch), QString::number(serie)}) + spieler
        + QStringList({QStringLiteral("SpielerEnde")}) + einstellungen;
}

QStringList einstellungen(int anzahlSpiele, const QString& platz1, const QString& gruppe)
{
    return {QString::number(anzahlSpiele), platz1, "1.5", "2.5", "3.0", "1.0", "0.5", "2.0", "10.0", "50",
            "40", "30", gruppe};
}

} // namespace ZweitlisteHilfe
