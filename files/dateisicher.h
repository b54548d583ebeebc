#ifndef DATEISICHER_H
#define DATEISICHER_H

#include <QByteArray>
#include <QChar>
#include <QString>

// Writes the bytes through a temporary file that replaces the old file only once it is
// complete, so a crash or a full disk mid-write keeps the old file whole. With textModus
// the line breaks take the platform's form. Returns false when nothing was replaced.
bool schreibeDateiSicher(const QString& pfad, const QByteArray& inhalt, bool textModus);

// Control characters (line breaks and tabs included) and the line and paragraph separators.
bool istSteuerzeichen(QChar c);

// The text without control characters, for texts that go into a file.
QString ohneSteuerzeichen(const QString& text);

// The start of a text for a message: at most laenge characters, then "...", every control
// character shown as "?". A long value from a file must not blow up a message box.
QString textAuszug(const QString& text, int laenge = 40);

#endif
