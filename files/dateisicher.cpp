/*
 * Replaces files whole and cleans text of control characters. istSteuerzeichen decides what counts
 * as one; ohneSteuerzeichen drops those characters, textAuszug puts a question mark in their
 * place.
 */
#include "dateisicher.h"

#include <QIODevice>
#include <QSaveFile>

bool schreibeDateiSicher(const QString& pfad, const QByteArray& inhalt, bool textModus)
{
    QSaveFile datei(pfad);
    QIODevice::OpenMode modus = QIODevice::WriteOnly;
    if (textModus)
        modus |= QIODevice::Text;
    if (!datei.open(modus))
        return false;
    if (datei.write(inhalt) != inhalt.size()) {
        // After cancelWriting, commit throws the temporary file away and leaves the old file as it
        // was.
        datei.cancelWriting();
        datei.commit();
        return false;
    }
    return datei.commit();
}

bool istSteuerzeichen(QChar c)
{
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

QString ohneSteuerzeichen(const QString& text)
{
    QString rein;
    rein.reserve(text.size());
    for (const QChar c : text)
        if (!istSteuerzeichen(c))
            rein.append(c);
    return rein;
}

QString textAuszug(const QString& text, int laenge)
{
    int n = qMin(text.size(), laenge);
    // No half of a surrogate pair at the cut.
    if (n < text.size() && n > 0 && text.at(n - 1).isHighSurrogate())
        --n;
    QString auszug = text.left(n);
    for (QChar& c : auszug)
        if (istSteuerzeichen(c))
            c = QLatin1Char('?');
    // n is compared with the uncut length, so a text of exactly laenge characters gets no dots.
    if (n < text.size())
        auszug += QStringLiteral("...");
    return auszug;
}
