#ifndef HILFE_NAMEN_H
#define HILFE_NAMEN_H

#include <QByteArray>
#include <QList>
#include <QString>

namespace NamenHilfe {

// What is wrong with a name that no player may have.
enum class Fehler { Leer, ZuLang, Ungueltig, Steuerzeichen, Trennzeichen };

struct SchlechterName {
    const char* fall;   // the row's name
    QString name;
    QString gezeigt;    // as a message shows it: control characters and what is no text as "?"
    Fehler fehler;
};

// The names that every way into the list must refuse: blanks only, nothing visible (format
// characters such as U+FEFF and U+200B, fillers, with or without blanks), what is no valid
// text (a half of a surrogate pair, reversed halves, noncharacters of every kind), control
// characters (tab, line breaks, DEL, the line separator) and the field separators "|", "@"
// and "$".
// With zuLange also names longer than a line edit takes (one character more, and 5 MB): only
// the ways in without a field see those, a field cuts them to its length.
QList<SchlechterName> schlechteNamen(bool zuLange = false);

// The warning that "Neu" shows for such a name.
QString neuMeldung(const SchlechterName& n);

// The name as XML attribute text (control characters as character references).
QString alsXmlAttribut(const QString& name);

// The name's code points as UTF-8 writes them, a half of a surrogate pair included (three
// bytes that no decoder takes), as a file could hold them.
QByteArray alsUtf8Bytes(const QString& name);
// Whether an XML document can hold the name: U+FFFE and U+FFFF are no XML characters.
bool inXml(const QString& name);
// A document as a file holds it: UTF-8, or UTF-16 with a byte order mark when it has a half
// of a surrogate pair, which only UTF-16 can carry.
QByteArray xmlDatei(const QString& dokument);

} // namespace NamenHilfe

#endif
