#ifndef RAHMEN_H
#define RAHMEN_H

#include <QByteArray>
#include <QHostAddress>

// What the network layer puts on the wire.
//
// TCP frame: a four-byte big-endian length of what follows, one byte kind, the payload.
// UDP announcement: "KLADDO-NETZ 1 <IPv4> <TCP port> <instance in hex>".
namespace Netz {

enum class RahmenArt : quint8 { Hallo = 1, Text = 2, Ping = 3 };

QByteArray rahmen(RahmenArt art, const QByteArray& inhalt = QByteArray());

// Cuts a byte stream into frames. A length of zero or above the cap is an error, found as soon
// as the four length bytes are in, so the buffer never grows beyond one capped frame.
class RahmenLeser
{
public:
    enum Ergebnis { Fertig, Unvollstaendig, Fehler };

    explicit RahmenLeser(qint64 maxInhalt) : max(maxInhalt) {}
    void anhaengen(const QByteArray& bytes) { puffer += bytes; }
    // Takes the next whole frame out of the buffer. Frames of unknown kind are skipped.
    Ergebnis naechster(RahmenArt& art, QByteArray& inhalt);

private:
    QByteArray puffer;
    qint64 max;
    bool kaputt = false;
};

struct Ankuendigung {
    QHostAddress adresse;
    quint16 tcpPort = 0;
    quint64 instanz = 0;
};

QByteArray ankuendigung(const Ankuendigung& a);
bool leseAnkuendigung(const QByteArray& daten, Ankuendigung& a);

// The greeting that opens every connection: the full nick and the instance of its sender.
QByteArray hallo(const QString& nick, quint64 instanz);
bool leseHallo(const QByteArray& daten, QString& nick, quint64& instanz);

} // namespace Netz

#endif
