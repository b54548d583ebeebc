#ifndef CLIENT_H
#define CLIENT_H

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QQueue>
#include <QString>
#include <QStringList>

#include "netzeinstellung.h"
#include "spieldaten.h"

class QHostAddress;
class QTcpServer;
class QTcpSocket;
class QTimer;
class QUdpSocket;

namespace Netz {
class Verbindung;
struct Ankuendigung;
}

// The network client. Peers find each other by UDP announcements on a fixed port and carry
// texts over TCP. Every sent text reaches every other participant once, unchanged and in order,
// and never comes back to its sender. A participant is named "<nick>@<IPv4>:<port>".
//
// Joins, texts and leaves are reported in the order they happened, each from the event loop
// after the socket has been read, never from inside the reading. A handler that runs a nested
// event loop (a message box) is not called again until it has returned: what comes meanwhile
// waits and follows in order. Reading, keepalives and timeouts go on all the while. A long
// backlog is handed over in slices, with the event loop running between them.
//
// What one peer has waiting is bounded (NetzEinstellung::maxWartendBytes): a peer past it is
// disconnected, its texts not yet reported are dropped, and it is reported as gone. So are the
// output a peer has not taken (maxAusgabeBytes) and what all peers hold together
// (maxGesamtBytes: waiting texts, also of peers gone, unfinished frames, output): at that bound
// the peer holding most is cut off first, until the rest fits.
class Client : public QObject
{
    Q_OBJECT
public:
    // Takes its settings from the environment (NetzEinstellung::ausUmgebung).
    explicit Client(QString nick);
    Client(QString nick, const NetzEinstellung& einstellung);
    ~Client() override;

    void sendMessage(const QString& message);

    // While held, nothing is reported; what comes meanwhile waits. Releasing reports it, in
    // order, from the event loop.
    void zustellungAnhalten();
    void zustellungFreigeben();
    // Reports that wait to be delivered, and what the texts among them hold.
    int wartendeMeldungen() const { return warteschlange.size(); }
    qint64 wartendeBytes() const { return gesamtWartend; }
    // What all peers hold together, as it counts against NetzEinstellung::maxGesamtBytes.
    qint64 gehalteneBytes() const;

    // The name under which the peers know this client; empty while it has no network.
    QString vollerNick() const { return m_vollerNick; }
    int anzahlTeilnehmer() const { return peers.size(); }

signals:
    void newMessage(QString from, QString message);
    void newParticipant(QString nick);
    void participantLeft(QString nick);
    // Every text handed to sendMessage, also without network.
    void gesendet(QString message);

private:
    void starten();
    void bindeUdp();
    void ankuendigen();
    void udpLesen();
    void beiAnkuendigung(const Netz::Ankuendigung& a);
    void verbinde(const Netz::Ankuendigung& a);
    void neueVerbindungen();
    Netz::Verbindung* aufnehmen(QTcpSocket* s, const QHostAddress& ziel, bool ausgehend);
    void beiHallo(Netz::Verbindung* v, const QString& nick, quint64 instanz);
    void beiText(Netz::Verbindung* v, const QString& text);
    void beiEnde(Netz::Verbindung* v);

    struct Meldung {
        enum Art { Neu, Text, Weg } art;
        QString nick;
        QString text;
        quint64 von = 0;   // number of the connection a text came by
        qint64 kosten = 0; // what it counts against that connection's bound
    };
    void melden(Meldung m);
    void verwerfen(quint64 von);
    bool begrenzen(Netz::Verbindung* v, qint64 dazu);
    int offeneVerbindungen(bool ausgehend) const;
    void zustellungPlanen();
    void zustellen();

    QString m_nick;
    QString m_vollerNick;
    NetzEinstellung e;
    quint64 instanz = 0;
    bool endet = false;
    bool udpGewarnt = false;
    QUdpSocket* udp = nullptr;
    QTcpServer* server = nullptr;
    QTimer* takt = nullptr;
    QHash<quint32, Netz::Verbindung*> peers;   // greeted connections by IPv4 address
    QList<Netz::Verbindung*> offen;            // connections still in their greeting
    QElapsedTimer uhr;
    QHash<quint32, qint64> letzteAntwort;       // when an announcement was last answered
    QQueue<Meldung> warteschlange;
    QHash<quint64, qint64> wartend;   // bytes waiting, by connection number
    qint64 gesamtWartend = 0;         // their sum
    quint64 letzteNummer = 0;
    QTimer* zustellTakt = nullptr;    // zero timer of the next slice of the delivery
    bool stellZu = false;     // a report is being delivered; its handler may still run
    bool angehalten = false;
};

namespace Kladdo {
// The 17 values of a game in record order as decimal texts, booleans as "0" and "1".
QStringList mapFromSpiel(const SpielDaten& spiel);
}

#endif
