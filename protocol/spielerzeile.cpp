#include "spielerzeile.h"

#include <QStringList>

QString spielerzeileText(const Spielerzeile& s)
{
    return QStringLiteral("%1|%2|%3|%4").arg(QString::number(s.mgldNr), s.name, s.mitglied,
                                             s.preisskat);
}

bool leseSpielerzeile(const QString& text, Spielerzeile* s, bool weitereFelder)
{
    const QStringList felder = text.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    if (felder.size() < 4 || (felder.size() > 4 && !weitereFelder))
        return false;
    bool ok = false;
    const int nr = felder.at(0).toInt(&ok, 10);
    s->mgldNr = ok ? nr : 0;
    s->name = felder.at(1);
    s->mitglied = felder.at(2);
    s->preisskat = felder.at(3);
    return true;
}
