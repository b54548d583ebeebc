#ifndef NETZEINSTELLUNG_H
#define NETZEINSTELLUNG_H

#include <QHostAddress>
#include <QList>
#include <QString>

// How the network layer reaches its peers. Read from the environment by default:
//   KLADDO_NET_OFF=1      no sockets at all
//   KLADDO_NET_ADDR       the own IPv4 address (else the last non-loopback one of the machine)
//   KLADDO_NET_PEERS      comma list of addresses announced to by unicast instead of broadcast
//   KLADDO_NET_PORT       the UDP port of the announcements
//   KLADDO_NET_ZEITLIMIT  ms after which a silent connection counts as gone (at least 1000)
// With a loopback own address nothing outside 127.0.0.0/8 is ever addressed and nothing is
// broadcast.
struct NetzEinstellung {
    static constexpr quint16 standardPort = 47615;

    bool aus = false;
    QHostAddress adresse;            // own IPv4 address; null: the layer stays silent
    QList<QHostAddress> ziele;       // unicast announcement targets; empty: broadcast
    quint16 port = standardPort;     // announcement port
    int ankuendigungMs = 2000;       // interval of the announcements
    int keepaliveMs = 2000;          // an idle connection sends a ping this often
    int zeitlimitMs = 10000;         // a connection silent this long counts as gone
    int maxTextBytes = 32 * 1024 * 1024; // size cap of one frame
    // Cap of what the texts of one peer may hold while they wait to be reported: about two
    // frames of full size, held as QStrings. A peer past it is cut off.
    qint64 maxWartendBytes = 128 * 1024 * 1024;
    // Cap of the output one peer has not taken yet: two frames of full size. A peer past it is
    // cut off.
    qint64 maxAusgabeBytes = 64 * 1024 * 1024;
    // Cap of what all peers hold together: texts waiting, unfinished frames and output not yet
    // taken (a text sent to several peers counts once for each). When it is reached, the peer
    // holding most is cut off first, so that the others keep their messages. The largest
    // messages of an evening (a long list's protocol, a PDF, the manager's register) stay well
    // below a megabyte.
    qint64 maxGesamtBytes = 256 * 1024 * 1024;

    static NetzEinstellung ausUmgebung();

    bool nurLoopback() const;
    // May the layer send to this address at all?
    bool erlaubt(const QHostAddress& ziel) const;
    // Where the announcements go: the unicast targets, else every interface's broadcast
    // address (never with a loopback own address); only allowed targets.
    QList<QHostAddress> ankuendigungsZiele() const;
};

// The last IPv4 address of the list that is not a loopback address, in dotted form; "" if none.
QString letzteIPv4(const QList<QHostAddress>& adressen);

// The program's own IPv4 address: KLADDO_NET_ADDR when set (empty if that is no IPv4
// address), else the last non-loopback IPv4 address of the machine; "" when there is none.
QString eigeneAdresse();

#endif
