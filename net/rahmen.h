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

// Cuts a byte stream into frames, in time linear in the bytes. A length of zero or above the cap
// is an error, found as soon as the four length bytes are in, so the buffer never grows beyond
// one capped frame and what came with it.
class RahmenLeser
{
public:
    enum Ergebnis { Fertig, Unvollstaendig, Fehler };

    // With maxGruss not negative the first frame must be a greeting of at most that many bytes;
    // any other first frame is an error.
    explicit RahmenLeser(qint64 maxInhalt, qint64 maxGruss = -1)
        : max(maxInhalt), maxGruss(maxGruss), grussFehlt(maxGruss >= 0) {}
    void anhaengen(const QByteArray& bytes);
    // Takes the next whole frame out of the buffer. Frames of unknown kind are skipped.
    Ergebnis naechster(RahmenArt& art, QByteArray& inhalt);
    // The bytes held, read or not.
    qint64 gepuffert() const { return puffer.size(); }
    // What the buffer takes in memory.
    qint64 belegt() const { return puffer.capacity(); }
    // Drops everything held; nothing is read any more.
    void leeren();

private:
    Ergebnis fehler();
    void verdichten();

    QByteArray puffer;
    qint64 lesePos = 0; // the frames before it are taken, but still in the buffer
    qint64 max;
    qint64 maxGruss;
    bool grussFehlt;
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
