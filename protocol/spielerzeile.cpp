/*
 * Holds the text form of a player and the rule for names. The text form has no escaping, so it
 * depends on the rule that keeps "|" out of names; the reader does not check the name itself, its
 * callers do.
 */
#include "spielerzeile.h"

#include <QCoreApplication>
#include <QStringList>

#include "dateisicher.h"

QString spielerzeileText(const Spielerzeile& s)
{
    // The arg() with several strings fills all places in one pass, so a "%3" inside a name stays
    // as it is.
    return QStringLiteral("%1|%2|%3|%4").arg(QString::number(s.mgldNr), s.name, s.mitglied,
                                             s.preisskat);
}

bool leseSpielerzeile(const QString& text, Spielerzeile* s, bool weitereFelder)
{
    // Empty parts count: "5||Ja|Nein" has four fields and is read with an empty name. On false *s
    // is untouched.
    const QStringList felder = text.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    if (felder.size() < 4 || (felder.size() > 4 && !weitereFelder))
        return false;
    bool ok = false;
    const int nr = felder.at(0).toInt(&ok, 10);
    s->mgldNr = ok ? nr : 0;
    s->name = felder.at(1);
    s->mitglied = felder.at(2);
    s->preisskat = felder.at(3);
    return true;
}

SpielerNamePruefung pruefeSpielerName(const QString& name)
{
    // Blank is tested first, so a name of tabs alone is reported as Leer, not as Steuerzeichen.
    if (name.trimmed().isEmpty())
        return SpielerNamePruefung::Leer;
    for (const QChar c : name)
        if (istSteuerzeichen(c))
            return SpielerNamePruefung::Steuerzeichen;
    for (const char t : {'|', '@', '$'})
        if (name.contains(QLatin1Char(t)))
            return SpielerNamePruefung::Trennzeichen;
    return SpielerNamePruefung::Gut;
}

bool istGueltigerSpielerName(const QString& name)
{
    return pruefeSpielerName(name) == SpielerNamePruefung::Gut;
}

QString spielerNameMeldung(const QString& name)
{
    const QString gezeigt = textAuszug(name);
    switch (pruefeSpielerName(name)) {
    case SpielerNamePruefung::Gut:
        break;
    case SpielerNamePruefung::Leer:
        // These functions belong to no class, so the context is named by hand for the lookup of
        // the translation.
        return QCoreApplication::translate("MainWindow", "Der Spielername \"%1\" ist leer.\n"
                                                         "Ein Name braucht mindestens ein Zeichen!")
            .arg(gezeigt);
    case SpielerNamePruefung::Steuerzeichen:
        return QCoreApplication::translate("MainWindow",
                                           "Der Spielername \"%1\" enthaelt ein Steuerzeichen "
                                           "(Tabulator, Zeilenumbruch).\n"
                                           "Solche Zeichen sind in Namen nicht erlaubt!")
            .arg(gezeigt);
    case SpielerNamePruefung::Trennzeichen:
        return QCoreApplication::translate("MainWindow",
                                           "Der Spielername \"%1\" enthaelt eines der Zeichen | @ $.\n"
                                           "Diese Zeichen sind in Namen nicht erlaubt!")
            .arg(gezeigt);
    }
    return QString();
}
