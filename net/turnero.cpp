/*
 * Reads the draw and the settings sent for a table and prepares XML and PDF contents as message
 * items. Both readers accept only data for the given table and series. The writers keep "@" and
 * "$" out of the content, because these separate the parts of a message.
 */
#include "turnero.h"

#include "kopplung.h"

bool leseAuslosung(const QStringList& daten, int tischNr, int serie, Auslosung* a)
{
    if (daten.size() < 2)
        return false;
    a->tischNr = nachrichtenZahl(daten.at(0));
    a->serie = nachrichtenZahl(daten.at(1));
    if (a->tischNr != tischNr || a->serie != serie)
        return false;
    // Up to four names are taken; a shorter message gives fewer. On a mismatch above, the numbers
    // are already written but the names are not.
    a->namen = daten.mid(2, 4);
    return true;
}

QStringList leseTurnierEinstellungen(const QStringList& daten, int tischNr, int serie)
{
    if (daten.size() != 3 || nachrichtenZahl(daten.at(0)) != tischNr
        || nachrichtenZahl(daten.at(1)) != serie)
        return QStringList();
    const QStringList werte = daten.at(2).split(QLatin1Char('|'), Qt::KeepEmptyParts);
    if (werte.size() < 12)
        return QStringList();
    // Further values after the twelfth are ignored, so a caller gets either twelve or none.
    return werte.mid(0, 12);
}

namespace {

QString referenzen(const QString& text)
{
    QString t = text;
    // Neither replacement text contains "@" or "$", so the order of the two does not matter.
    t.replace(QLatin1Char('@'), QLatin1String("&#64;"));
    t.replace(QLatin1Char('$'), QLatin1String("&#36;"));
    return t;
}

} // namespace

QString xmlFuerNachricht(const QString& xml)
{
    static const QString cdataAnfang = QStringLiteral("<![CDATA[");
    static const QString cdataEnde = QStringLiteral("]]>");
    QString aus;
    aus.reserve(xml.size());
    int pos = 0;
    while (pos < xml.size()) {
        const int anfang = xml.indexOf(cdataAnfang, pos);
        if (anfang < 0) {
            aus += referenzen(xml.mid(pos));
            break;
        }
        aus += referenzen(xml.mid(pos, anfang - pos));
        const int innen = anfang + cdataAnfang.size();
        int ende = xml.indexOf(cdataEnde, innen);
        if (ende < 0)
            ende = xml.size();
        // In a CDATA section no reference counts: close it around each one.
        QString abschnitt = xml.mid(innen, ende - innen);
        // A section holding "a@b" becomes one holding "a", the reference, and another holding "b";
        // a parser reads the same text from it.
        abschnitt.replace(QLatin1Char('@'), cdataEnde + QLatin1String("&#64;") + cdataAnfang);
        abschnitt.replace(QLatin1Char('$'), cdataEnde + QLatin1String("&#36;") + cdataAnfang);
        aus += cdataAnfang + abschnitt;
        // An unterminated section stays unterminated, and the new position then lies past the end
        // and stops the loop.
        if (ende < xml.size())
            aus += cdataEnde;
        pos = ende + cdataEnde.size();
    }
    return aus;
}

QString pdfFuerNachricht(const QByteArray& pdf)
{
    // Base64 uses neither "@" nor "$". qCompress() puts the uncompressed length before the data,
    // so the receiver must allow for these four bytes.
    return QString::fromLatin1(qCompress(pdf).toBase64());
}
