/*
 * Supplies names no player may have, each with the text a message shows for it and the kind of
 * error, and turns names into the forms a test needs to bring them in from outside.
 * schlechteNamen() is the table, and neuMeldung() builds the expected warning from one of its
 * rows. The remaining functions prepare a name or a whole document for a file. They take care that
 * a lone half of a surrogate pair arrives there as it is, where an ordinary UTF-8 conversion would
 * replace it.
 */
#include "hilfe_namen.h"

namespace NamenHilfe {

QList<SchlechterName> schlechteNamen(bool zuLange)
{
    const QString bom(QChar(0xFEFF));
    // The blanks stand between format characters, so trimming the ends does not empty this name;
    // the fillers below work the same way.
    const QString unsichtbar = QStringLiteral("\u200B \u2060\u00AD \u180E\u200D");
    const QString fueller = QStringLiteral("\u3164\uFE0F \uFFA0");
    QList<SchlechterName> namen = {
        {"nur Blanks", QStringLiteral("   "), QStringLiteral("   "), Fehler::Leer},
        {"nur U+FEFF", bom, bom, Fehler::Leer},
        {"nur U+200B", QStringLiteral("\u200B"), QStringLiteral("\u200B"), Fehler::Leer},
        {"Formatzeichen und Blanks", unsichtbar, unsichtbar, Fehler::Leer},
        {"Fuellzeichen", fueller, fueller, Fehler::Leer},
        // Each of these the database or a file would store as another name.
        {"hohes Surrogat am Ende", QStringLiteral("A") + QChar(0xD800), QStringLiteral("A?"),
         Fehler::Ungueltig},
        {"hohes Surrogat in der Mitte", QStringLiteral("A") + QChar(0xDBFF) + QStringLiteral("B"),
         QStringLiteral("A?B"), Fehler::Ungueltig},
        {"nur hohes Surrogat", QString(QChar(0xD800)), QStringLiteral("?"), Fehler::Ungueltig},
        {"tiefes Surrogat am Anfang", QString(QChar(0xDC00)) + QStringLiteral("AB"),
         QStringLiteral("?AB"), Fehler::Ungueltig},
        {"tiefes Surrogat in der Mitte", QStringLiteral("A") + QChar(0xDC00) + QStringLiteral("B"),
         QStringLiteral("A?B"), Fehler::Ungueltig},
        {"tiefes Surrogat am Ende", QStringLiteral("AB") + QChar(0xDFFF), QStringLiteral("AB?"),
         Fehler::Ungueltig},
        {"vertauschtes Paar", QStringLiteral("A") + QChar(0xDC00) + QChar(0xD800) + QStringLiteral("B"),
         QStringLiteral("A??B"), Fehler::Ungueltig},
        {"U+FFFE", QStringLiteral("A\uFFFE"), QStringLiteral("A?"), Fehler::Ungueltig},
        {"U+FFFF", QStringLiteral("\uFFFFAnna"), QStringLiteral("?Anna"), Fehler::Ungueltig},
        {"U+FDD0", QStringLiteral("Anna \uFDD0"), QStringLiteral("Anna ?"), Fehler::Ungueltig},
        {"U+FDEF", QStringLiteral("An\uFDEFna"), QStringLiteral("An?na"), Fehler::Ungueltig},
        {"U+1FFFE", QStringLiteral("A") + QString::fromUcs4(U"\U0001FFFE"), QStringLiteral("A?"),
         Fehler::Ungueltig},
        {"U+10FFFF", QString::fromUcs4(U"\U0010FFFF") + QStringLiteral("Berg"), QStringLiteral("?Berg"),
         Fehler::Ungueltig},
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
        // 32767 characters plus one, the shortest length that is too long.
        const QString einMehr = QString(32767, QLatin1Char('x')) + QLatin1Char('y');
        // 5000000 / 12 is 416666 in whole numbers, which gives 4999992 characters. Both long names
        // are shown as their first 40 characters and three dots.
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
    case Fehler::Ungueltig:
        return QStringLiteral("Der Spielername \"%1\" enthaelt ein ungueltiges Zeichen (ein "
                              "halbes Zeichenpaar oder ein Nichtzeichen wie U+FFFE).\n"
                              "Solche Zeichen sind in Namen nicht erlaubt!")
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
    // The warning for separators is the return after the switch, which also gives the function a
    // value on every path.
    case Fehler::Trennzeichen:
        break;
    }
    return QStringLiteral("Der Spielername \"%1\" enthaelt eines der Zeichen | @ $.\n"
                          "Diese Zeichen sind in Namen nicht erlaubt!")
        .arg(n.gezeigt);
}

// An XML parser turns a literal tab or line break in an attribute into a blank, so the name would
// come back changed; as a reference it survives. A tab becomes "&#9;" and U+2028 becomes
// "&#8232;". Quotes, "&" and "<" are not escaped, so the name must not have any.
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

QByteArray alsUtf8Bytes(const QString& name)
{
    QByteArray bytes;
    for (int i = 0; i < name.size(); ++i) {
        uint c = name.at(i).unicode();
        // Only a high half with a low half right after it is joined into one code point. A lone
        // half keeps its own value and ends up in the three-byte branch: U+D800 gives ED A0 80.
        if (name.at(i).isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(name.at(i), name.at(i + 1));
            ++i;
        }
        if (c < 0x80) {
            bytes += char(c);
        } else if (c < 0x800) {
            bytes += char(0xC0 | (c >> 6));
            bytes += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes += char(0xE0 | (c >> 12));
            bytes += char(0x80 | ((c >> 6) & 0x3F));
            bytes += char(0x80 | (c & 0x3F));
        } else {
            // U+1FFFE comes out as F0 9F BF BE.
            bytes += char(0xF0 | (c >> 18));
            bytes += char(0x80 | ((c >> 12) & 0x3F));
            bytes += char(0x80 | ((c >> 6) & 0x3F));
            bytes += char(0x80 | (c & 0x3F));
        }
    }
    return bytes;
}

bool inXml(const QString& name)
{
    // U+1FFFE passes here, as its two QChars are D83F and DFFE.
    return !name.contains(QChar(0xFFFE)) && !name.contains(QChar(0xFFFF));
}

QByteArray xmlDatei(const QString& dokument)
{
    bool paare = true;
    for (int i = 0; i < dokument.size(); ++i) {
        const QChar c = dokument.at(i);
        if (c.isHighSurrogate() && i + 1 < dokument.size() && dokument.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            paare = false;
    }
    if (paare)
        return dokument.toUtf8();
    // The mark FF FE announces little endian, so each unit follows low byte first: "A" as 41 00, a
    // lone U+D800 as 00 D8.
    QByteArray bytes("\xff\xfe");
    for (const QChar c : dokument) {
        bytes += char(c.unicode() & 0xFF);
        bytes += char(c.unicode() >> 8);
    }
    return bytes;
}

} // namespace NamenHilfe
