#ifndef VERBINDUNG_H
#define VERBINDUNG_H

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QString>

#include "netzeinstellung.h"
#include "rahmen.h"

class QTcpSocket;
class QTimer;

namespace Netz {

// One TCP connection to a peer: frames, greeting, keepalive and timeout. It reports its end
// exactly once and then deletes itself, never while one of its own handlers is running.
//
// A peer counts as alive while its bytes arrive, also in the middle of a long frame, and while
// it takes the bytes sent to it: on a slow link neither side's keepalive can pass a long frame.
// Output the peer has not taken beyond NetzEinstellung::maxAusgabeBytes cuts it off.
class Verbindung : public QObject
{
    Q_OBJECT
public:
    // A greeting is a nick and an instance: a few hundred bytes. Until it has come, the
    // connection reads no more than this at a time and takes no other frame.
    static constexpr qint64 maxGruss = 4096;

    // ziel: the address connected to; for an accepted socket its peer address.
    Verbindung(QTcpSocket* socket, const QHostAddress& ziel, const NetzEinstellung& einstellung,
               bool ausgehend, QObject* parent);
    ~Verbindung() override;

    void sende(const QByteArray& fertigerRahmen);
    void sende(RahmenArt art, const QByteArray& inhalt) { sende(rahmen(art, inhalt)); }
    // Ends the connection; reports it unless leise.
    void schliessen(bool leise = false);
    // Ends the connection without a report once what was sent has reached the peer, or at the
    // deadline: the sending side is closed, so that the peer reads everything before the end.
    void ausklingen(const QDeadlineTimer& frist);

    // What the connection holds in memory: the frame being read and the output not yet taken.
    qint64 belegt() const;

    QHostAddress gegenstelle() const { return ziel; }
    bool istAusgehend() const { return ausgehend; }
    bool istOffen() const { return !zu; }

    // Given by the client: unique among its connections.
    quint64 nummer = 0;
    // Filled by the client once the greeting has been checked.
    QString nick;
    quint64 instanz = 0;
    bool angemeldet = false;

signals:
    void verbunden(Netz::Verbindung* v);
    void hallo(Netz::Verbindung* v, const QString& nick, quint64 instanz);
    void text(Netz::Verbindung* v, const QString& text);
    void beendet(Netz::Verbindung* v);
    // Bytes have come in or are to go out, and are held; the connection may be closed from the
    // handler.
    void gewachsen(Netz::Verbindung* v);

private:
    // Marks a handler of this connection as running; the last one to end deletes a closed one.
    class Handler;
    void lesen();
    void pruefen();
    void halloGelesen(const QByteArray& inhalt);
    qint64 ausstehend() const;

    QTcpSocket* socket;
    QHostAddress ziel;
    QTimer* takt;
    RahmenLeser leser;
    QElapsedTimer seitEmpfang;
    QElapsedTimer seitSenden;
    QElapsedTimer seitBeginn;
    int keepaliveMs;
    int zeitlimitMs;
    qint64 maxAusgabe;
    qint64 geschrieben = 0;     // bytes handed to the socket in all
    qint64 zuletztGenommen = 0; // of them taken by the peer at the last check
    bool warAusstehend = false; // output was outstanding at the last check
    bool ausgehend;
    bool halloErhalten = false;
    bool zu = false;
    int laufendeHandler = 0;
    bool geloescht = false;
};

} // namespace Netz

#endif
