#ifndef CLIENT_H
#define CLIENT_H

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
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
class Client : public QObject
{
    Q_OBJECT
public:
    // Takes its settings from the environment (NetzEinstellung::ausUmgebung).
    explicit Client(QString nick);
    Client(QString nick, const NetzEinstellung& einstellung);
    ~Client() override;

    void sendMessage(const QString& message);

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
};

namespace Kladdo {
// The 17 values of a game in record order as decimal texts, booleans as "0" and "1".
QStringList mapFromSpiel(const SpielDaten& spiel);
}

#endif
