/*
 * Builds the network settings from environment variables and decides which IPv4 addresses may be
 * addressed. ausUmgebung() starts from the defaults and replaces a value only when its variable
 * holds a usable one. erlaubt() is the one rule for targets, and ankuendigungsZiele() passes
 * unicast and broadcast addresses alike through it.
 */
#include "netzeinstellung.h"

#include <QNetworkInterface>

namespace {

QHostAddress alsIPv4(const QString& text)
{
    QHostAddress a;
    if (!a.setAddress(text.trimmed()) || a.protocol() != QAbstractSocket::IPv4Protocol)
        return QHostAddress();
    return a;
}

bool inLoopbackNetz(const QHostAddress& a)
{
    return a.protocol() == QAbstractSocket::IPv4Protocol && (a.toIPv4Address() >> 24) == 127;
}

} // namespace

QString letzteIPv4(const QList<QHostAddress>& adressen)
{
    QString letzte;
    for (const QHostAddress& a : adressen)
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            letzte = a.toString();
    return letzte;
}

QString eigeneAdresse()
{
    // A variable that is set but holds no IPv4 address gives an empty result; the search through
    // the machine's interfaces is not used as a fallback.
    if (qEnvironmentVariableIsSet("KLADDO_NET_ADDR")) {
        const QHostAddress a = alsIPv4(qEnvironmentVariable("KLADDO_NET_ADDR"));
        return a.isNull() ? QString() : a.toString();
    }
    if (QNetworkInterface::allInterfaces().isEmpty())
        return QString();
    return letzteIPv4(QNetworkInterface::allAddresses());
}

NetzEinstellung NetzEinstellung::ausUmgebung()
{
    NetzEinstellung e;
    e.aus = qEnvironmentVariable("KLADDO_NET_OFF") == QLatin1String("1");
    const QString eigene = eigeneAdresse();
    if (!eigene.isEmpty())
        e.adresse = QHostAddress(eigene);
    const QStringList peers = qEnvironmentVariable("KLADDO_NET_PEERS")
                                  .split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& p : peers) {
        const QHostAddress a = alsIPv4(p);
        if (!a.isNull())
            e.ziele << a;
    }
    bool ok = false;
    const uint port = qEnvironmentVariable("KLADDO_NET_PORT").toUInt(&ok);
    // An unset variable reads as an empty text, which does not convert, so the standard port
    // stays.
    if (ok && port > 0 && port < 65536)
        e.port = quint16(port);
    const int zeitlimit = qEnvironmentVariable("KLADDO_NET_ZEITLIMIT").toInt(&ok);
    if (ok && zeitlimit >= 1000) {
        e.zeitlimitMs = zeitlimit;
        // At least four pings must fit into the time limit, or an idle but living connection would
        // count as gone. A limit of 4000 gives min(2000, 1000) = 1000 ms; one of 10000 leaves
        // 2000.
        e.keepaliveMs = qMin(e.keepaliveMs, zeitlimit / 4);
    }
    return e;
}

bool NetzEinstellung::nurLoopback() const
{
    return inLoopbackNetz(adresse);
}

bool NetzEinstellung::erlaubt(const QHostAddress& ziel) const
{
    if (ziel.protocol() != QAbstractSocket::IPv4Protocol || ziel.isNull())
        return false;
    const quint32 z = ziel.toIPv4Address();
    if (z == 0 || z == adresse.toIPv4Address())
        return false;
    if (nurLoopback())
        // Unicast inside 127.0.0.0/8 only; its broadcast address is no peer.
        return inLoopbackNetz(ziel) && z != 0x7fffffffu;
    return true;
}

QList<QHostAddress> NetzEinstellung::ankuendigungsZiele() const
{
    QList<QHostAddress> liste;
    // Configured targets replace broadcasting altogether: even if erlaubt() refuses every one of
    // them, the interfaces are not asked.
    if (!ziele.isEmpty()) {
        for (const QHostAddress& z : ziele)
            if (erlaubt(z) && !liste.contains(z))
                liste << z;
        return liste;
    }
    if (nurLoopback())
        return liste;
    const auto schnittstellen = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& s : schnittstellen) {
        const auto f = s.flags();
        if (!(f & QNetworkInterface::IsUp) || !(f & QNetworkInterface::IsRunning)
            || !(f & QNetworkInterface::CanBroadcast) || (f & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& e : s.addressEntries()) {
            // An entry without a broadcast address gives a null one and is passed over.
            const QHostAddress b = e.broadcast();
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol && !b.isNull()
                && erlaubt(b) && !liste.contains(b))
                liste << b;
        }
    }
    return liste;
}
