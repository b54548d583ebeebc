#include "verbindung.h"

#include <QTcpSocket>
#include <QTimer>

namespace Netz {

Verbindung::Verbindung(QTcpSocket* s, const QHostAddress& z, const NetzEinstellung& e, bool aus,
                       QObject* parent)
    : QObject(parent), socket(s), ziel(z), takt(new QTimer(this)), leser(e.maxTextBytes),
      keepaliveMs(qMax(10, e.keepaliveMs)), zeitlimitMs(qMax(20, e.zeitlimitMs)), ausgehend(aus)
{
    socket->setParent(this);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    seitEmpfang.start();
    seitSenden.start();
    seitBeginn.start();
    connect(socket, &QTcpSocket::connected, this, [this] { emit verbunden(this); });
    connect(socket, &QTcpSocket::readyRead, this, &Verbindung::lesen);
    connect(socket, &QTcpSocket::disconnected, this, [this] { schliessen(); });
    connect(socket, &QAbstractSocket::errorOccurred, this, [this] { schliessen(); });
    connect(takt, &QTimer::timeout, this, &Verbindung::pruefen);
    takt->start(qMax(10, qMin(keepaliveMs, zeitlimitMs / 4)));
}

Verbindung::~Verbindung()
{
    if (socket)
        socket->disconnect(this);
}

void Verbindung::sende(const QByteArray& fertigerRahmen)
{
    if (zu || socket->state() != QAbstractSocket::ConnectedState)
        return;
    socket->write(fertigerRahmen);
    seitSenden.restart();
}

void Verbindung::schliessen(bool leise)
{
    if (zu)
        return;
    zu = true;
    takt->stop();
    socket->disconnect(this);
    socket->abort();
    if (!leise)
        emit beendet(this);
    deleteLater();
}

void Verbindung::lesen()
{
    if (zu)
        return;
    leser.anhaengen(socket->readAll());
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
        seitEmpfang.restart();
        switch (art) {
        case RahmenArt::Hallo:
            if (halloErhalten) {
                schliessen();
                return;
            }
            halloErhalten = true;
            {
                QString n;
                quint64 i = 0;
                if (!leseHallo(inhalt, n, i)) {
                    schliessen();
                    return;
                }
                emit hallo(this, n, i);
            }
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
    // Silent too long, or no greeting in time: the peer is gone.
    if (seitEmpfang.elapsed() > zeitlimitMs || (!angemeldet && seitBeginn.elapsed() > zeitlimitMs)) {
        schliessen();
        return;
    }
    if (angemeldet && seitSenden.elapsed() >= keepaliveMs)
        sende(RahmenArt::Ping, QByteArray());
}

} // namespace Netz
