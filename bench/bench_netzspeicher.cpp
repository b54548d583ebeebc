// What the network layer holds at its default bounds when many peers misbehave at once:
// - while delivery is held (a box open), 12 peers flood texts of 1 MB, each peer staying below
//   the bound of one peer (NetzEinstellung::maxWartendBytes);
// - 40 peers each send nearly all of a frame of 31 MB and then nothing;
// - 20 peers, one after another, each send one text of 32 MB and then idle.
// Targets: in the first two the process grows by at most twice the common bound
// (NetzEinstellung::maxGesamtBytes): the layer holds at most the bound, the peers of this process
// hold their output, and the allocator keeps part of what was given back for a while (under load
// the growth went up to 1.6 times the bound; without the bound 40 unfinished frames took 1377 MB);
// the 20 idle peers leave less than 16 MB held.
// Run inside a private network namespace: QT_QPA_PLATFORM=offscreen ./bench/bench_netzspeicher
// Without KLADDO_NET_ADDR it talks on 127.0.0.101 and the 40 addresses after it, port 47793.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QtEndian>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "client.h"
#include "hilfe_netz.h"
#include "messung.h"
#include "rahmen.h"
#include "testhilfe.h"

using NetzHilfe::RoheGegenstelle;

namespace {

constexpr qint64 mb = 1024 * 1024;
// Long enough that no peer is dropped for silence meanwhile.
constexpr int zeitlimit = 600000;

bool warteBis(const std::function<bool()>& bedingung, int ms = 120000)
{
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung() && uhr.elapsed() < ms)
        QTest::qWait(5);
    return bedingung();
}

using Flut = std::vector<std::unique_ptr<RoheGegenstelle>>;

int getrennte(const Flut& flut)
{
    int n = 0;
    for (const auto& f : flut)
        n += f->getrennt() ? 1 : 0;
    return n;
}

// Every peer has written all it had or was cut off.
bool alleDurch(const Flut& flut)
{
    for (const auto& f : flut)
        if (!f->fertig() && !f->getrennt())
            return false;
    return true;
}

// The growth of the process while peers at addresses 1 to anzahl write what `weiter` gives them,
// until `vorbei` holds.
double zuwachsMb(Client& a, int anzahl, const std::function<std::function<QByteArray()>()>& weiter,
                 const std::function<bool(const Flut&)>& vorbei, int& geblieben)
{
    NetzHilfe::speicherSpitzeZuruecksetzen();
    const qint64 basis = NetzHilfe::speicherKb("VmRSS");
    Flut flut;
    for (int i = 0; i < anzahl; ++i) {
        flut.push_back(std::make_unique<RoheGegenstelle>(1 + i, NetzHilfe::adresse(0),
                                                         NetzHilfe::tcpPort(a.vollerNick())));
        flut.back()->weiter = weiter();
        flut.back()->start();
    }
    if (!warteBis([&] { return vorbei(flut); }))
        std::printf("nicht fertig geworden\n");
    geblieben = anzahl - getrennte(flut);
    return (NetzHilfe::speicherKb("VmHWM") - basis) / 1024.0;
}

} // namespace

int main(int argc, char** argv)
{
    TestHilfe::frischeUmgebung();
    if (qEnvironmentVariableIsEmpty("KLADDO_NET_ADDR")) {
        qputenv("KLADDO_NET_ADDR", "127.0.0.101");
        qputenv("KLADDO_NET_PORT", "47793");
    }
    qunsetenv("KLADDO_NET_OFF");
    QApplication app(argc, argv);
    const NetzEinstellung e = NetzHilfe::einstellung(0, {}, zeitlimit);
    const double grenzeMb = double(e.maxGesamtBytes) / mb;
    bool ok = true;

    {
        // Texts of 1 MB, as many as one peer may have waiting.
        Client a(QStringLiteral("Kladdo"), e);
        a.zustellungAnhalten();
        const QByteArray text = Netz::rahmen(Netz::RahmenArt::Text, QByteArray(int(mb), 'x'));
        const int texteJe = int((e.maxWartendBytes - 4 * mb) / (2 * mb));
        const int anzahl = 12;
        int geblieben = 0;
        const double zuwachs = zuwachsMb(
            a, anzahl,
            [&] {
                auto n = std::make_shared<int>(0);
                return [=]() { return (*n)++ < texteJe ? text : QByteArray(); };
            },
            [&](const Flut& flut) {
                const int g = getrennte(flut);
                return alleDurch(flut)
                    && a.wartendeMeldungen() == anzahl + (anzahl - g) * texteJe + g;
            },
            geblieben);
        std::printf("12 Gegenstellen je %d MB Texte: %d geblieben, %.0f MB gehalten\n", 2 * texteJe,
                    geblieben, double(a.gehalteneBytes()) / mb);
        ok &= Messung::grenze("Zuwachs bei 12 flutenden Gegenstellen", zuwachs, 2 * grenzeMb, "MB");
    }
    {
        // The head of a frame of 31 MB and nearly all of it.
        Client a(QStringLiteral("Kladdo"), e);
        const qint64 teil = 31 * mb - 1024;
        const int anzahl = 40;
        int geblieben = 0;
        const double zuwachs = zuwachsMb(
            a, anzahl,
            [&] {
                auto geschrieben = std::make_shared<qint64>(0);
                return [=]() {
                    if (*geschrieben >= teil)
                        return QByteArray();
                    QByteArray stueck;
                    if (*geschrieben == 0) {
                        stueck = Netz::rahmen(Netz::RahmenArt::Text).left(5);
                        qToBigEndian<quint32>(quint32(31 * mb + 1), stueck.data());
                    }
                    const qint64 n = qMin<qint64>(mb, teil - *geschrieben);
                    *geschrieben += n;
                    return stueck + QByteArray(int(n), 'y');
                };
            },
            [&](const Flut& flut) {
                return alleDurch(flut) && a.gehalteneBytes() >= (anzahl - getrennte(flut)) * teil;
            },
            geblieben);
        std::printf("40 unfertige Rahmen je 31 MB: %d geblieben, %.0f MB gehalten\n", geblieben,
                    double(a.gehalteneBytes()) / mb);
        ok &= Messung::grenze("Zuwachs bei 40 unfertigen Rahmen", zuwachs, 2 * grenzeMb, "MB");
    }
    {
        // One after another, so that they never meet the common bound.
        Client a(QStringLiteral("Kladdo"), e);
        int erhalten = 0;
        QObject::connect(&a, &Client::newMessage, [&](const QString&, const QString&) { ++erhalten; });
        const int anzahl = 20;
        const qint64 vorher = NetzHilfe::heapBelegt();
        Flut peers;
        for (int i = 0; i < anzahl; ++i) {
            peers.push_back(std::make_unique<RoheGegenstelle>(1 + i, NetzHilfe::adresse(0),
                                                              NetzHilfe::tcpPort(a.vollerNick())));
            auto fertig = std::make_shared<bool>(false);
            peers.back()->weiter = [=]() {
                if (*fertig)
                    return QByteArray();
                *fertig = true;
                return Netz::rahmen(Netz::RahmenArt::Text, QByteArray(int(32 * mb - 1024), 'g'));
            };
            peers.back()->start();
            if (!warteBis([&] { return erhalten == i + 1; })) {
                std::printf("Text %d nicht angekommen\n", i + 1);
                return 1;
            }
        }
        const double gehalten = double(NetzHilfe::heapBelegt() - vorher) / mb;
        std::printf("20 Texte je 32 MB: %d angekommen, %d Teilnehmer\n", erhalten, a.anzahlTeilnehmer());
        ok &= Messung::grenze("Gehalten von 20 ruhenden Gegenstellen", gehalten, 16, "MB");
    }
    return ok ? 0 : 1;
}
