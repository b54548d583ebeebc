/*
 * Holds a table of names that must be refused, and derives from each entry the warning to expect
 * and the form it takes in an XML file. The kind of fault stored with a name selects the warning's
 * wording, so a new entry needs the right Fehler as well as its displayed form.
 */
#include "hilfe_namen.h"

namespace NamenHilfe {

QList<SchlechterName> schlechteNamen()
{
    // gezeigt differs from name only for control characters; blanks and separators are displayed
    // unchanged.
    return {
        {"nur Blanks", QStringLiteral("   "), QStringLiteral("   "), Fehler::Leer},
        {"Tabulator", QStringLiteral("Anna\tBerg"), QStringLiteral("Anna?Berg"), Fehler::Steuerzeichen},
        {"Zeilenumbruch", QStringLiteral("Anna\nBerg"), QStringLiteral("Anna?Berg"), Fehler::Steuerzeichen},
        {"Wagenruecklauf", QStringLiteral("Anna\rBerg"), QStringLiteral("Anna?Berg"), Fehler::Steuerzeichen},
        {"DEL", QStringLiteral("Anna\x7f"), QStringLiteral("Anna?"), Fehler::Steuerzeichen},
        {"Zeilentrenner", QStringLiteral("Anna\u2028Berg"), QStringLiteral("Anna?Berg"),
         Fehler::Steuerzeichen},
        {"Strich", QStringLiteral("Anna|7@x"), QStringLiteral("Anna|7@x"), Fehler::Trennzeichen},
        {"At", QStringLiteral("x@y"), QStringLiteral("x@y"), Fehler::Trennzeichen},
        {"Dollar", QStringLiteral("Geld$"), QStringLiteral("Geld$"), Fehler::Trennzeichen},
    };
}

QString neuMeldung(const SchlechterName& n)
{
    switch (n.fehler) {
    case Fehler::Leer:
        return QStringLiteral("Der Spielername \"%1\" ist leer.\n"
                              "Ein Name braucht mindestens ein Zeichen!")
            .arg(n.gezeigt);
    case Fehler::Steuerzeichen:
        return QStringLiteral("Der Spielername \"%1\" enthaelt ein Steuerzeichen "
                              "(Tabulator, Zeilenumbruch).\n"
                              "Solche Zeichen sind in Namen nicht erlaubt!")
            .arg(n.gezeigt);
    // Leaves the switch for the return below, so that every path ends in a return.
    case Fehler::Trennzeichen:
        break;
    }
    return QStringLiteral("Der Spielername \"%1\" enthaelt eines der Zeichen | @ $.\n"
                          "Diese Zeichen sind in Namen nicht erlaubt!")
        .arg(n.gezeigt);
}

// XML parsers turn a raw tab or line break in an attribute into a blank, so these characters
// travel as decimal references: a tab becomes &#9; and the line separator &#8232;. Others pass
// unchanged, so the name must contain no ampersand, less-than sign or double quote.
QString alsXmlAttribut(const QString& name)
{
    QString text;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.unicode() == 0x2028)
            text += QStringLiteral("&#%1;").arg(c.unicode());
        else
            text += c;
    }
    return text;
}

} // namespace NamenHilfe
