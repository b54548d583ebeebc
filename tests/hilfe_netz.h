#ifndef HILFE_NETZ_H
#define HILFE_NETZ_H

#include <QHostAddress>
#include <QList>
#include <QString>

#include "netzeinstellung.h"

class QTcpSocket;

// Loopback addresses and port of one network test, from the environment that
// tests/CMakeLists.txt gives it (KLADDO_NET_ADDR is address 0, the next ones follow).
namespace NetzHilfe {

QHostAddress adresse(int n);
QString text(int n);
quint16 port();

// A client at address n that announces to the addresses peers, with short intervals. Its
// time-out lies well above the keepalive of a program's own client (2 s), so that a slow
// machine does not make a window look gone.
NetzEinstellung einstellung(int n, const QList<int>& peers, int zeitlimitMs = 10000);

// A raw TCP connection from address n to a client, for peers that misbehave.
QTcpSocket* roheVerbindung(int n, const QHostAddress& ziel, quint16 tcpPort);
// The TCP port a client listens on, from its full nick "<name>@<IPv4>:<port>".
quint16 tcpPort(const QString& vollerNick);

} // namespace NetzHilfe

#endif
