#ifndef DATEISICHER_H
#define DATEISICHER_H

#include <QByteArray>
#include <QString>

// Writes the bytes through a temporary file that replaces the old file only once it is
// complete, so a crash or a full disk mid-write keeps the old file whole. With textModus
// the line breaks take the platform's form. Returns false when nothing was replaced.
bool schreibeDateiSicher(const QString& pfad, const QByteArray& inhalt, bool textModus);

// The text without control characters (line breaks and tabs included), for texts that go
// into a file.
QString ohneSteuerzeichen(const QString& text);

#endif
