/*
 * Gives network tests their loopback addresses, client settings and raw peers, answers message
 * boxes late, and measures the memory of the test process. adresse() and port() read the
 * environment and end the process with qFatal when it is unusable. RoheGegenstelle keeps its
 * stream going through the bytesWritten signal and LangsamerSchreiber works from a timer, so both
 * need a running event loop.
 */
#include "hilfe_netz.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QStringList>
#include <QTcpSocket>

#include <malloc.h>

#include "rahmen.h"

namespace NetzHilfe {

QHostAddress adresse(int n)
{
    QHostAddress basis(qEnvironmentVariable("KLADDO_NET_ADDR"));
    if (basis.protocol() != QAbstractSocket::IPv4Protocol || (basis.toIPv4Address() >> 24) != 127)
        qFatal("Netztest ohne Loopback-Adresse in KLADDO_NET_ADDR");
    return QHostAddress(basis.toIPv4Address() + quint32(n));
}

QString text(int n)
{
    return adresse(n).toString();
}

quint16 port()
{
    bool ok = false;
    const uint p = qEnvironmentVariable("KLADDO_NET_PORT").toUInt(&ok);
    // Checked before the cast, which would turn 70000 into 4464.
    if (!ok || p == 0 || p > 65535)
        qFatal("Netztest ohne KLADDO_NET_PORT");
    return quint16(p);
}

NetzEinstellung einstellung(int n, const QList<int>& peers, int zeitlimitMs)
{
    NetzEinstellung e;
    e.adresse = adresse(n);
    for (int p : peers)
        e.ziele << adresse(p);
    e.port = port();
    e.ankuendigungMs = 100;
    e.keepaliveMs = 100;
    e.zeitlimitMs = zeitlimitMs;
    return e;
}

// The caller owns the socket and gets it even when the connection failed, which only logs a
// warning.
QTcpSocket* roheVerbindung(int n, const QHostAddress& ziel, quint16 tcpPort)
{
    auto* s = new QTcpSocket;
    // Port 0 lets the system choose one; what counts is that the other side sees address n as the
    // sender.
    s->bind(adresse(n), 0);
    s->connectToHost(ziel, tcpPort);
    if (!s->waitForConnected(3000))
        qWarning("Rohe Verbindung: %s", qPrintable(s->errorString()));
    return s;
}

quint16 tcpPort(const QString& vollerNick)
{
    return quint16(vollerNick.section(QLatin1Char(':'), -1).toUInt());
}

RoheGegenstelle::RoheGegenstelle(int n, const QHostAddress& ziel, quint16 tcpPort, int empfangsPuffer)
    : nick(QStringLiteral("Kladdo@%1:1").arg(text(n))), socket(new QTcpSocket)
{
    socket->bind(adresse(n), 0);
    if (empfangsPuffer > 0) {
        // Before the connection, so that the window the peer is offered stays small.
        socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, empfangsPuffer);
        // Qt would otherwise go on reading into its own unlimited buffer and keep emptying the
        // small one of the system.
        socket->setReadBufferSize(empfangsPuffer);
    }
    socket->connectToHost(ziel, tcpPort);
    if (!socket->waitForConnected(3000))
        qWarning("Rohe Gegenstelle: %s", qPrintable(socket->errorString()));
    connect(socket, &QTcpSocket::bytesWritten, this, &RoheGegenstelle::nachschieben);
}

RoheGegenstelle::~RoheGegenstelle()
{
    socket->disconnect(this);
    socket->abort();
    delete socket;
}

// weiter has to be set before this call: without it the first nachschieben() marks the source as
// exhausted, and nothing clears that mark.
void RoheGegenstelle::start()
{
    static quint64 instanz = 1000;
    socket->write(Netz::rahmen(Netz::RahmenArt::Hallo, Netz::hallo(nick, ++instanz)));
    nachschieben();
}

void RoheGegenstelle::nachschieben()
{
    // Stops once 256 KiB wait in Qt's buffer and goes on with the next bytesWritten, so a slow
    // reader does not make the test hold the whole stream.
    while (!erschoepft && socket->state() == QAbstractSocket::ConnectedState
           && socket->bytesToWrite() < 256 * 1024) {
        const QByteArray b = weiter ? weiter() : QByteArray();
        if (b.isEmpty())
            erschoepft = true;
        else
            socket->write(b);
    }
}

// Stays false when the link breaks before weiter has run out, so a wait should ask getrennt() as
// well.
bool RoheGegenstelle::fertig() const
{
    return erschoepft && socket->bytesToWrite() == 0;
}

bool RoheGegenstelle::getrennt() const
{
    return socket->state() == QAbstractSocket::UnconnectedState;
}

qint64 speicherKb(const char* feld)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name = QByteArray(feld) + ':';
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith(name))
            return zeile.mid(name.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

void speicherSpitzeZuruecksetzen()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (!f.open(QIODevice::WriteOnly) || f.write("5") != 1)
        qWarning("Speicherspitze nicht zurueckgesetzt");
}

qint64 heapBelegt()
{
    const struct mallinfo2 m = mallinfo2();
    // Large blocks that malloc maps on their own are counted in hblkhd and not in uordblks.
    return qint64(m.uordblks) + qint64(m.hblkhd);
}

LangsamerSchreiber::LangsamerSchreiber(const QString& h, int ms) : halten(h), haltenMs(ms)
{
    timer.setInterval(20);
    connect(&timer, &QTimer::timeout, this, &LangsamerSchreiber::pruefe);
    timer.start();
}

void LangsamerSchreiber::pruefe()
{
    if (gehalten && !gehalten->isVisible())
        gehalten = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box || !box->isVisible())
            continue;
        if (!box->property("kladdoGesehen").toBool()) {
            box->setProperty("kladdoGesehen", true);
            texte << box->text();
            // An empty halten is ruled out first, as contains() is true for an empty text.
            const bool halte = naechstenHalten || (!halten.isEmpty() && box->text().contains(halten));
            naechstenHalten = false;
            if (halte) {
                gehalten = box;
                seit.start();
                if (beimOeffnen)
                    beimOeffnen();
            }
        }
        if (box == gehalten) {
            // With haltenMs = 3000 and a bis that stays false, the box is answered after about 23
            // s.
            const bool bedingung = !bis || bis() || seit.elapsed() > haltenMs + 20000;
            if (seit.elapsed() < haltenMs || !bedingung)
                continue;
            // The click is queued again on each tick until the box is gone; the property keeps the
            // count and the callback to one per box.
            if (box->property("kladdoSpaet").isNull()) {
                box->setProperty("kladdoSpaet", true);
                ++gehaltenGeschlossen;
                if (vorDemSchliessen)
                    vorDemSchliessen();
            }
        }
        QAbstractButton* b = box->button(QMessageBox::Ok);
        if (!b)
            b = box->button(QMessageBox::Yes);
        if (!b)
            b = box->buttons().value(0);
        // Queued, so the box closes only after this pass over the widgets.
        if (b)
            QMetaObject::invokeMethod(b, "click", Qt::QueuedConnection);
    }
}

} // namespace NetzHilfe
