#include "absender.h"

#include <QHostAddress>
#include <QStringList>

namespace {

// A dotted IPv4 address exactly as it is written; a bare number such as a port is none.
bool istAdresse(const QString& text)
{
    QHostAddress a;
    return a.setAddress(text) && a.protocol() == QAbstractSocket::IPv4Protocol
        && a.toString() == text;
}

} // namespace

Absender absenderAus(const QString& text)
{
    Absender a;
    const QStringList teile = text.split(QLatin1Char('@'));
    if (teile.size() != 2)
        return a;
    a.name = teile.at(0);
    for (const QString& stueck : teile.at(1).split(QLatin1Char(':')))
        if (istAdresse(stueck)) {
            a.adresse = stueck;
            break;
        }
    return a;
}
