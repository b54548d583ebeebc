#ifndef HILFE_NETZ_H
#define HILFE_NETZ_H

#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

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

// A raw peer at address n, greeted as "Kladdo@<address n>:1", that writes what `weiter` gives
// as fast as the link takes it, itself holding only a little of it at a time. With
// empfangsPuffer above 0 the system keeps that small a receive buffer for it.
class RoheGegenstelle : public QObject
{
public:
    RoheGegenstelle(int n, const QHostAddress& ziel, quint16 tcpPort, int empfangsPuffer = 0);
    ~RoheGegenstelle() override;

    QString nick;
    QTcpSocket* socket;
    // The next bytes to write; empty when there are no more.
    std::function<QByteArray()> weiter;

    // Greets and begins to write.
    void start();
    // Everything is written and handed to the system.
    bool fertig() const;
    bool getrennt() const;

private:
    void nachschieben();
    bool erschoepft = false;
};

// The memory of the test process: a field of /proc/self/status in KB (VmRSS, VmHWM), and a reset
// of VmHWM to the present VmRSS.
qint64 speicherKb(const char* feld);
void speicherSpitzeZuruecksetzen();
// The bytes the heap has handed out and not taken back, whatever the system keeps resident.
qint64 heapBelegt();

// Answers message boxes like a slow list keeper: a box whose text contains `halten` stays open
// for haltenMs and, when `bis` is set, until it holds (at most haltenMs + 20 s); every other box
// is answered at once, with Ok when offered, else Yes. It keeps answering a box until it is gone.
class LangsamerSchreiber : public QObject
{
public:
    LangsamerSchreiber(const QString& halten, int haltenMs);

    QString halten;
    int haltenMs;
    // The next new box is held, whatever its text.
    bool naechstenHalten = false;

    std::function<bool()> bis;
    // Once for each held box: when it is first seen, and just before it is answered.
    std::function<void()> beimOeffnen;
    std::function<void()> vorDemSchliessen;

    QStringList texte;        // every box seen, in order
    int gehaltenGeschlossen = 0; // held boxes answered
    bool offen() const { return gehalten != nullptr; }

private:
    void pruefe();

    QTimer timer;
    QPointer<QWidget> gehalten;
    QElapsedTimer seit;
};

} // namespace NetzHilfe

#endif
