#include "verbindung.h"

#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#ifdef Q_OS_LINUX
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#endif

namespace Netz {

namespace {

// Qt reads at most this much of an ungreeted peer at a time.
constexpr qint64 grussLesepuffer = 2 * Verbindung::maxGruss;

// Bytes the system holds for the peer: not yet sent or not yet acknowledged. Without a way to
// ask, none.
qint64 imSystem(const QTcpSocket* s)
{
#ifdef Q_OS_LINUX
    const qintptr fd = s->socketDescriptor();
    int offen = 0;
    if (s->state() == QAbstractSocket::ConnectedState && fd >= 0
        && ::ioctl(int(fd), SIOCOUTQ, &offen) == 0 && offen > 0)
        return offen;
#else
    Q_UNUSED(s)
#endif
    return 0;
}

} // namespace

// Handlers nest. When lesen meets a broken frame, the count is 1, schliessen raises it to 2 for
// its signal and drops it to 1 again; the object is released when lesen returns and the count
// reaches 0.
class Verbindung::Handler
{
public:
    explicit Handler(Verbindung* v) : v(v) { ++v->laufendeHandler; }
    ~Handler()
    {
        // geloescht keeps deleteLater to a single call, whichever path gets there first.
        if (--v->laufendeHandler == 0 && v->zu && !v->geloescht) {
            v->geloescht = true;
            v->deleteLater();
        }
    }
    // A copy would count down at its end without having counted up.
    Handler(const Handler&) = delete;
    Handler& operator=(const Handler&) = delete;

private:
    Verbindung* v;
};

Verbindung::Verbindung(QTcpSocket* s, const QHostAddress& z, const NetzEinstellung& e, bool aus,
                       QObject* parent)
    : QObject(parent), socket(s), ziel(z), takt(new QTimer(this)),
      leser(e.maxTextBytes, maxGruss), keepaliveMs(qMax(10, e.keepaliveMs)),
      zeitlimitMs(qMax(20, e.zeitlimitMs)), maxAusgabe(e.maxAusgabeBytes), ausgehend(aus)
{
    socket->setParent(this);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    socket->setReadBufferSize(grussLesepuffer);
    seitEmpfang.start();
    seitSenden.start();
    seitBeginn.start();
    connect(socket, &QTcpSocket::connected, this, [this] {
        Handler h(this);
        emit verbunden(this);
    });
    connect(socket, &QTcpSocket::readyRead, this, &Verbindung::lesen);
    connect(socket, &QTcpSocket::disconnected, this, [this] {
        Handler h(this);
        schliessen();
    });
    connect(socket, &QAbstractSocket::errorOccurred, this, [this] {
        Handler h(this);
        schliessen();
    });
    connect(takt, &QTimer::timeout, this, &Verbindung::pruefen);
    takt->start(qMax(10, qMin(keepaliveMs, zeitlimitMs / 4)));
}

Verbindung::~Verbindung()
{
    // The socket is a child and outlives this destructor body; its last signals must not reach the
    // half-destroyed object.
    if (socket)
        socket->disconnect(this);
}

void Verbindung::sende(const QByteArray& fertigerRahmen)
{
    if (zu || socket->state() != QAbstractSocket::ConnectedState)
        return;
    const qint64 n = socket->write(fertigerRahmen);
    if (n > 0)
        geschrieben += n;
    seitSenden.restart();
    // A peer that does not take what it is sent is cut off before its output grows without end.
    if (socket->bytesToWrite() > maxAusgabe)
        schliessen();
    else
        emit gewachsen(this);
}

qint64 Verbindung::belegt() const
{
    qint64 b = leser.belegt();
    if (!zu)
        b += socket->bytesAvailable() + socket->bytesToWrite();
    return b;
}

qint64 Verbindung::ausstehend() const
{
    return socket->bytesToWrite() + imSystem(socket);
}

void Verbindung::schliessen(bool leise)
{
    if (zu)
        return;
    zu = true;
    takt->stop();
    socket->disconnect(this);
    socket->abort();
    leser.leeren();
    if (!leise) {
        Handler h(this);
        emit beendet(this);
    } else if (laufendeHandler == 0 && !geloescht) {
        geloescht = true;
        deleteLater();
    }
}

void Verbindung::ausklingen(const QDeadlineTimer& frist)
{
    if (zu)
        return;
    zu = true;
    takt->stop();
    socket->disconnect(this);
    while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() > 0
           && !frist.hasExpired())
        if (!socket->waitForBytesWritten(int(qMax<qint64>(1, frist.remainingTime()))))
            break;
#ifdef Q_OS_LINUX
    // The peer's system has taken every byte once nothing is left unacknowledged; then even a
    // reset of the closing socket loses nothing.
    const qintptr fd = socket->socketDescriptor();
    if (socket->state() == QAbstractSocket::ConnectedState && fd >= 0) {
        ::shutdown(int(fd), SHUT_WR);
        while (imSystem(socket) > 0 && !frist.hasExpired())
            QThread::msleep(2);
    }
#else
    socket->disconnectFromHost();
    if (socket->state() != QAbstractSocket::UnconnectedState)
        socket->waitForDisconnected(int(qMax<qint64>(1, frist.remainingTime())));
#endif
    socket->readAll();
    socket->abort();
    leser.leeren();
    if (laufendeHandler == 0 && !geloescht) {
        geloescht = true;
        deleteLater();
    }
}

void Verbindung::halloGelesen(const QByteArray& inhalt)
{
    // A connection is greeted once; a second greeting ends it.
    if (halloErhalten) {
        schliessen();
        return;
    }
    halloErhalten = true;
    QString n;
    quint64 i = 0;
    if (!leseHallo(inhalt, n, i)) {
        schliessen();
        return;
    }
    // The slot has to set angemeldet before it returns, as the read limit is lifted right after
    // it. It may also close the connection, hence the check of zu.
    emit hallo(this, n, i);
    // A greeted peer may send frames up to the full size.
    if (!zu && angemeldet)
        socket->setReadBufferSize(0);
}

void Verbindung::lesen()
{
    if (zu)
        return;
    Handler h(this);
    const QByteArray neu = socket->readAll();
    if (neu.isEmpty())
        return;
    // Bytes show that the peer is alive, whether or not they finish a frame.
    seitEmpfang.restart();
    leser.anhaengen(neu);
    emit gewachsen(this);
    if (zu)
        return;
    RahmenArt art;
    QByteArray inhalt;
    for (;;) {
        const RahmenLeser::Ergebnis r = leser.naechster(art, inhalt);
        if (r == RahmenLeser::Unvollstaendig)
            return;
        if (r == RahmenLeser::Fehler) {
            schliessen();
            return;
        }
        switch (art) {
        case RahmenArt::Hallo:
            halloGelesen(inhalt);
            break;
        case RahmenArt::Text:
            if (!angemeldet) {
                schliessen();
                return;
            }
            emit text(this, QString::fromUtf8(inhalt));
            break;
        case RahmenArt::Ping:
            break;
        }
        if (zu)
            return;
    }
}

void Verbindung::pruefen()
{
    if (zu)
        return;
    Handler h(this);
    // The peer takes what is sent to it while output stays outstanding from one check to the
    // next and less of it is left: on a slow link that shows it alive as its bytes would. A
    // keepalive taken between two checks proves nothing: a hanging program's system takes it.
    const qint64 offen = ausstehend();
    const qint64 genommen = geschrieben - offen;
    if (offen > 0 && warAusstehend && genommen > zuletztGenommen)
        seitEmpfang.restart();
    warAusstehend = offen > 0;
    zuletztGenommen = genommen;
    // Silent too long, or no greeting in time: the peer is gone.
    if (seitEmpfang.elapsed() > zeitlimitMs || (!angemeldet && seitBeginn.elapsed() > zeitlimitMs)) {
        schliessen();
        return;
    }
    if (angemeldet && seitSenden.elapsed() >= keepaliveMs)
        sende(RahmenArt::Ping, QByteArray());
}

} // namespace Netz
