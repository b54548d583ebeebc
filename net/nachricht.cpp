#include "nachricht.h"

QString messageToString(const Nachricht& n)
{
    // One pass over the pattern, so that a "%" in the address cannot pick up the group.
    return QStringLiteral("%1:%2:%3$").arg(QString::number(n.typ), n.ipAdresse, n.gruppenId)
        + n.daten.join(QLatin1Char('@'));
}

Nachricht parseMessage(const QString& text)
{
    Nachricht n;
    const QStringList teile = text.split(QLatin1Char('$'), Qt::KeepEmptyParts);
    if (teile.size() != 2)
        return n;
    const QStringList kopf = teile.at(0).split(QLatin1Char(':'), Qt::KeepEmptyParts);
    if (kopf.size() != 3)
        return n;

    bool ok = false;
    const unsigned typ = kopf.at(0).toUInt(&ok, 10);
    n.typ = ok ? typ : 0;
    n.ipAdresse = kopf.at(1);
    n.gruppenId = kopf.at(2);

    const QString& rumpf = teile.at(1);
    if (n.typ == ProtokollPdf) {
        // The Base64 body stays whole: only the first "@" separates the file name.
        const int at = rumpf.indexOf(QLatin1Char('@'));
        if (at < 0)
            n.daten << rumpf << rumpf;
        else
            n.daten << rumpf.left(at) << rumpf.mid(at + 1);
    } else {
        n.daten = rumpf.split(QLatin1Char('@'), Qt::KeepEmptyParts);
    }
    return n;
}
