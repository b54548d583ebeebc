#ifndef HILFE_NAMEN_H
#define HILFE_NAMEN_H

#include <QList>
#include <QString>

namespace NamenHilfe {

// What is wrong with a name that no player may have.
enum class Fehler { Leer, ZuLang, Steuerzeichen, Trennzeichen };

struct SchlechterName {
    const char* fall;   // the row's name
    QString name;
    QString gezeigt;    // as a message shows it: control characters as "?"
    Fehler fehler;
};

// The names that every way into the list must refuse: blanks only, nothing visible (format
// characters such as U+FEFF and U+200B, fillers, with or without blanks), control characters
// (tab, line breaks, DEL, the line separator) and the field separators "|", "@" and "$".
// With zuLange also names longer than a line edit takes (one character more, and 5 MB): only
// the ways in without a field see those, a field cuts them to its length.
QList<SchlechterName> schlechteNamen(bool zuLange = false);

// The warning that "Neu" shows for such a name.
QString neuMeldung(const SchlechterName& n);

// The name as XML attribute text (control characters as character references).
QString alsXmlAttribut(const QString& name);

} // namespace NamenHilfe

#endif
