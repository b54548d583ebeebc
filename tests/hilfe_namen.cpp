#include "hilfe_namen.h"

namespace NamenHilfe {

QList<SchlechterName> schlechteNamen(bool zuLange)
{
    const QString bom(QChar(0xFEFF));
    const QString unsichtbar = QStringLiteral("\u200B \u2060\u00AD \u180E\u200D");
    const QString fueller = QStringLiteral("\u3164\uFE0F \uFFA0");
    QList<SchlechterName> namen = {
        {"nur Blanks", QStringLiteral("   "), QStringLiteral("   "), Fehler::Leer},
        {"nur U+FEFF", bom, bom, Fehler::Leer},
        {"nur U+200B", QStringLiteral("\u200B"), QStringLiteral("\u200B"), Fehler::Leer},
        {"Formatzeichen und Blanks", unsichtbar, unsichtbar, Fehler::Leer},
        {"Fuellzeichen", fueller, fueller, Fehler::Leer},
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
    if (zuLange) {
        const QString einMehr = QString(32767, QLatin1Char('x')) + QLatin1Char('y');
        const QString mb5 = QStringLiteral("Anna Berger ").repeated(5 * 1000 * 1000 / 12);
        namen.append({"32768 Zeichen", einMehr, QString(40, QLatin1Char('x')) + QStringLiteral("..."),
                      Fehler::ZuLang});
        namen.append({"5 MB", mb5, mb5.left(40) + QStringLiteral("..."), Fehler::ZuLang});
    }
    return namen;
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
    case Fehler::ZuLang:
        return QStringLiteral("Der Spielername \"%1\" ist laenger als 32767 Zeichen.\n"
                              "So lange Namen sind nicht erlaubt!")
            .arg(n.gezeigt);
    case Fehler::Trennzeichen:
        break;
    }
    return QStringLiteral("Der Spielername \"%1\" enthaelt eines der Zeichen | @ $.\n"
                          "Diese Zeichen sind in Namen nicht erlaubt!")
        .arg(n.gezeigt);
}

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
