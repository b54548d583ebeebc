#include "hilfe_netz.h"

#include <QStringList>
#include <QTcpSocket>

namespace NetzHilfe {

QHostAddress adresse(int n)
{
    QHostAddress basis(qEnvironmentVariable("KLADDO_NET_ADDR"));
    if (basis.protocol() != QAbstractSocket::IPv4Protocol || (basis.toIPv4Address() >> 24) != 127)
        qFatal("Netztest ohne Loopback-Adresse in KLADDO_NET_ADDR");
    return QHostAddress(basis.toIPv4Address() + quint32(n));
}

QString text(int n)
{
    return adresse(n).toString();
}

quint16 port()
{
    bool ok = false;
    const uint p = qEnvironmentVariable("KLADDO_NET_PORT").toUInt(&ok);
    if (!ok || p == 0 || p > 65535)
        qFatal("Netztest ohne KLADDO_NET_PORT");
    return quint16(p);
}

NetzEinstellung einstellung(int n, const QList<int>& peers, int zeitlimitMs)
{
    NetzEinstellung e;
    e.adresse = adresse(n);
    for (int p : peers)
        e.ziele << adresse(p);
    e.port = port();
    e.ankuendigungMs = 100;
    e.keepaliveMs = 100;
    e.zeitlimitMs = zeitlimitMs;
    return e;
}

QTcpSocket* roheVerbindung(int n, const QHostAddress& ziel, quint16 tcpPort)
{
    auto* s = new QTcpSocket;
    s->bind(adresse(n), 0);
    s->connectToHost(ziel, tcpPort);
    if (!s->waitForConnected(3000))
        qWarning("Rohe Verbindung: %s", qPrintable(s->errorString()));
    return s;
}

quint16 tcpPort(const QString& vollerNick)
{
    return quint16(vollerNick.section(QLatin1Char(':'), -1).toUInt());
}

} // namespace NetzHilfe
