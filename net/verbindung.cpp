/*
 * Runs one TCP connection from its first byte to its deletion. Received bytes go to the frame
 * reader; a greeting is handed out as a signal, and once the owner has set angemeldet, texts are
 * handed out too. A timer sends pings and ends a connection that has been silent too long. Each
 * way to end sets zu first, and a count of running handlers puts off the deletion until no method
 * of the object is left on the stack.
 */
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
      zeitlimitMs(qMax(20, e.zeitlimitMs)), ausgehend(aus)
{
    socket->setParent(this);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    socket->setReadBufferSize(grussLesepuffer);
    // The clocks start before the connection stands, so the time limit also covers a connect that
    // gets no reply.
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
    // The tick is at most a quarter of the time limit. A keepalive of 5000 ms with a limit of
    // 12000 ms gives a tick of 3000 ms, so the ping goes out at about 6000 ms, the first tick past
    // 5000.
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
    // A frame for a connection that is not yet or no longer up is dropped, not queued.
    if (zu || socket->state() != QAbstractSocket::ConnectedState)
        return;
    socket->write(fertigerRahmen);
    seitSenden.restart();
}

void Verbindung::schliessen(bool leise)
{
    if (zu)
        return;
    // The flag comes first and the signals are cut before abort, because abort itself emits
    // disconnected and would lead back here.
    zu = true;
    takt->stop();
    socket->disconnect(this);
    socket->abort();
    if (!leise) {
        // The slots of beendet may run freely: this handler holds the object until the signal has
        // returned, and its end starts the deletion.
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
    // This blocks the calling thread, at most until about the deadline. The wait is at least 1 ms,
    // as the remaining time can fall to 0 after the check.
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
        int offen = 0;
        while (::ioctl(int(fd), SIOCOUTQ, &offen) == 0 && offen > 0 && !frist.hasExpired())
            QThread::msleep(2);
    }
#else
    socket->disconnectFromHost();
    if (socket->state() != QAbstractSocket::UnconnectedState)
        socket->waitForDisconnected(int(qMax<qint64>(1, frist.remainingTime())));
#endif
    // Closing with unread input can make the system send a reset, so the input is read and thrown
    // away first.
    socket->readAll();
    socket->abort();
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
    // Slots called from the loop may close the connection; the handler keeps the object alive, so
    // that zu can still be read afterwards.
    Handler h(this);
    leser.anhaengen(socket->readAll());
    RahmenArt art;
    QByteArray inhalt;
    // One read can bring several frames or a piece of one. An unfinished rest stays in the reader
    // until more bytes arrive.
    for (;;) {
        const RahmenLeser::Ergebnis r = leser.naechster(art, inhalt);
        if (r == RahmenLeser::Unvollstaendig)
            return;
        if (r == RahmenLeser::Fehler) {
            schliessen();
            return;
        }
        // Complete frames count as a sign of life, the bytes of an unfinished one do not.
        seitEmpfang.restart();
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
            // A ping has done its work with the restart above.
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
    // Silent too long, or no greeting in time: the peer is gone.
    if (seitEmpfang.elapsed() > zeitlimitMs || (!angemeldet && seitBeginn.elapsed() > zeitlimitMs)) {
        schliessen();
        return;
    }
    if (angemeldet && seitSenden.elapsed() >= keepaliveMs)
        sende(RahmenArt::Ping, QByteArray());
}

} // namespace Netz
