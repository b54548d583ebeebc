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
        datei.cancelWriting();
        datei.commit();
        return false;
    }
    return datei.commit();
}

QString ohneSteuerzeichen(const QString& text)
{
    QString rein;
    rein.reserve(text.size());
    for (const QChar c : text)
        if (c.category() != QChar::Other_Control)
            rein.append(c);
    return rein;
}
