// The frame reader and the pending connections under load: 4 MB and 8 MB of 5-byte frames must
// be read in time linear in their size (8 MB well under a second), and 64 peers that never greet,
// each sending the start of a 31 MB frame, must not make the program grow by more than 50 MB.
// Run: QT_QPA_PLATFORM=offscreen ./bench/bench_rahmen
// With KLADDO_NET_ADDR=127.0.0.x and KLADDO_NET_PORT set (inside a private network namespace)
// the second part runs too.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTextStream>
#include <QtEndian>

#include <atomic>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "client.h"
#include "hilfe_netz.h"
#include "rahmen.h"
#include "testhilfe.h"

using Netz::RahmenArt;
using Netz::RahmenLeser;

namespace {

// Reads the frames of mb megabytes of pings, fed in pieces of stueck bytes; the time in ms.
qint64 lesen(int mb, int stueck, bool* ok)
{
    const QByteArray strom = Netz::rahmen(RahmenArt::Ping).repeated(mb * 1024 * 1024 / 5);
    RahmenLeser leser(32 * 1024 * 1024);
    RahmenArt art;
    QByteArray inhalt;
    qint64 anzahl = 0;
    QElapsedTimer uhr;
    uhr.start();
    for (int pos = 0; pos < strom.size(); pos += stueck) {
        leser.anhaengen(strom.mid(pos, stueck));
        while (leser.naechster(art, inhalt) == RahmenLeser::Fertig)
            ++anzahl;
    }
    *ok = *ok && anzahl == strom.size() / 5;
    return uhr.elapsed();
}

// A peer that connects from address von and sends the start of a 31 MB frame, then as much of
// it as the program takes. Plain sockets in a thread of its own, so that its buffers are not
// counted against the program.
void fremder(quint32 von, quint32 nach, quint16 port, std::atomic<int>* fertig)
{
    static const QByteArray stueck(1 << 20, 'r');
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(von);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    a.sin_addr.s_addr = htonl(nach);
    a.sin_port = htons(port);
    if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
        QByteArray kopf(5, Qt::Uninitialized);
        qToBigEndian<quint32>(31u << 20, kopf.data());
        kopf[4] = char(RahmenArt::Hallo);
        bool gut = ::send(s, kopf.constData(), size_t(kopf.size()), MSG_NOSIGNAL) == kopf.size();
        for (int mb = 0; gut && mb < 30; ++mb)
            gut = ::send(s, stueck.constData(), size_t(stueck.size()), MSG_NOSIGNAL) == stueck.size();
    }
    ::close(s);
    ++*fertig;
}

qint64 speicherKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith("VmRSS:"))
            return zeile.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    TestHilfe::frischeUmgebung();
    QApplication app(argc, argv);
    QTextStream aus(stdout);
    bool ok = true;

    const qint64 vier = lesen(4, 4 * 1024 * 1024, &ok);
    const qint64 acht = lesen(8, 8 * 1024 * 1024, &ok);
    const qint64 stuecke = lesen(8, 64 * 1024, &ok);
    aus << "4 MB Rahmen in einem Stueck: " << vier << " ms\n"
        << "8 MB Rahmen in einem Stueck: " << acht << " ms\n"
        << "8 MB Rahmen in Stuecken von 64 KB: " << stuecke << " ms\n";
    const bool linear = acht < 1000 && stuecke < 1000 && acht <= 3 * vier + 50;
    if (!linear)
        aus << "zu langsam: Ziel ist linear in der Groesse und 8 MB deutlich unter einer Sekunde\n";

    bool klein = true;
    if (!qEnvironmentVariableIsEmpty("KLADDO_NET_ADDR") && !qEnvironmentVariableIsEmpty("KLADDO_NET_PORT")) {
        Client a(QStringLiteral("Kladdo"), NetzHilfe::einstellung(0, {}, 60000));
        const quint16 port = NetzHilfe::tcpPort(a.vollerNick());
        const qint64 vorher = speicherKb();
        qint64 hoechstens = vorher;
        std::atomic<int> fertig {0};
        std::vector<std::thread> fremde;
        for (int i = 0; i < 64; ++i)
            fremde.emplace_back(fremder, NetzHilfe::adresse(1 + i % 8).toIPv4Address(),
                                NetzHilfe::adresse(0).toIPv4Address(), port, &fertig);
        QElapsedTimer uhr;
        uhr.start();
        while (fertig < 64 && uhr.elapsed() < 120000) {
            QTest::qWait(20);
            hoechstens = qMax(hoechstens, speicherKb());
        }
        const bool alle = fertig == 64;
        for (std::thread& t : fremde)
            if (alle)
                t.join();
            else
                t.detach();
        const qint64 zuwachs = (hoechstens - vorher) / 1024;
        aus << "64 Verbindungen ohne Gruss, je der Anfang eines 31-MB-Rahmens: "
            << (alle ? "alle beendet" : "nicht alle beendet") << " nach " << uhr.elapsed()
            << " ms, hoechster Zuwachs " << zuwachs << " MB\n";
        klein = alle && zuwachs < 50;
        if (!klein)
            aus << "zu viel: Ziel ist weniger als 50 MB\n";
    }
    return ok && linear && klein ? 0 : 1;
}
