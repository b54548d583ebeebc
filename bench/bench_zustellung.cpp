// A copy on loopback sends 20,000 results lines of new players, one message each, in bursts;
// a timer in the window's event loop measures the longest pause until every line is in the
// ranking. Target: no pause above 0.5 s.
// Run: QT_QPA_PLATFORM=offscreen ./bench/bench_zustellung (KLADDO_BENCH_ZEILEN for another count).
// Without KLADDO_NET_ADDR it talks on 127.0.0.81 and 127.0.0.82, port 47791.
#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>

#include <cstdio>

#include "client.h"
#include "hilfe_netz.h"
#include "mainwindow.h"
#include "messung.h"
#include "nachricht.h"
#include "testhilfe.h"

int main(int argc, char** argv)
{
    TestHilfe::frischeUmgebung();
    if (qEnvironmentVariableIsEmpty("KLADDO_NET_ADDR")) {
        qputenv("KLADDO_NET_ADDR", "127.0.0.81");
        qputenv("KLADDO_NET_PEERS", "127.0.0.82");
        qputenv("KLADDO_NET_PORT", "47791");
    }
    qunsetenv("KLADDO_NET_OFF");
    const int anzahl = qEnvironmentVariableIntValue("KLADDO_BENCH_ZEILEN") > 0
        ? qEnvironmentVariableIntValue("KLADDO_BENCH_ZEILEN")
        : 20000;
    QApplication app(argc, argv);
    Messung::Antworter antworter;
    app.installEventFilter(&antworter);

    MainWindow w;
    w.show();
    Client kopie(QStringLiteral("Kladdo"), NetzHilfe::einstellung(1, {0}));
    QSignalSpy weg(w.client, &Client::participantLeft);
    QElapsedTimer uhr;
    uhr.start();
    while ((w.client->anzahlTeilnehmer() < 1 || kopie.anzahlTeilnehmer() < 1) && uhr.elapsed() < 20000)
        QTest::qWait(10);
    if (kopie.anzahlTeilnehmer() < 1) {
        std::printf("keine Verbindung\n");
        return 1;
    }

    // The longest time between two ticks of a 5 ms timer.
    QElapsedTimer seitTick;
    qint64 laengste = 0;
    QTimer takt;
    takt.setTimerType(Qt::PreciseTimer);
    QObject::connect(&takt, &QTimer::timeout, [&] {
        laengste = qMax(laengste, seitTick.restart());
    });

    // 200 lines per millisecond, as a copy sends them.
    const QString ip = NetzHilfe::text(1);
    int gesendet = 0;
    QTimer sender;
    QObject::connect(&sender, &QTimer::timeout, [&] {
        for (int i = 0; i < 200 && gesendet < anzahl; ++i) {
            ++gesendet;
            Nachricht n;
            n.typ = Spielstand;
            n.ipAdresse = ip;
            n.gruppenId = QStringLiteral("AA");
            n.daten = QStringList(QStringLiteral("Spieler %1|3|1|%2|2|1|0.00|-|%1").arg(gesendet).arg(gesendet % 97));
            kopie.sendMessage(messageToString(n));
        }
        if (gesendet >= anzahl)
            sender.stop();
    });

    uhr.restart();
    seitTick.start();
    takt.start(5);
    sender.start(1);
    while (w.ranglisteModel->rowCount() < anzahl && uhr.elapsed() < 600000)
        QTest::qWait(20);
    const qint64 gesamt = uhr.elapsed();
    takt.stop();

    const bool alle = w.ranglisteModel->rowCount() == anzahl;
    std::printf("%d Spielstandzeilen: %d angekommen nach %.1f s, %d Teilnehmer gegangen\n", anzahl,
                w.ranglisteModel->rowCount(), gesamt / 1000.0, weg.count());
    const QByteArray was = QByteArray::number(anzahl) + " Spielstandzeilen: laengste Pause";
    const bool kurz = Messung::grenze(was.constData(), laengste / 1000.0, 0.5, "s");
    return kurz && alle && weg.isEmpty() ? 0 : 1;
}
