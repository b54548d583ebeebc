// Results lines from a copy on loopback into the window, while a timer in the window's event
// loop measures the longest pause:
// - one message of 200,000 lines of new players, with the ranking page shown: the longest
//   pause (target: 0.5 s), the time to the last line and the peak memory, both against a bare
//   ranking of the same rows built in the same run;
// - a single row's update with 100,000 rows held, against the same update with 100 rows held;
// - 20,000 lines of new players, one message each, in bursts: the longest pause (0.5 s).
// Run: QT_QPA_PLATFORM=offscreen ./bench/bench_zustellung (KLADDO_BENCH_ZEILEN for another count
// of the single messages). Without KLADDO_NET_ADDR it talks on 127.0.0.81 and 127.0.0.82, port
// 47791.
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <memory>

#include "client.h"
#include "hilfe_netz.h"
#include "mainwindow.h"
#include "messung.h"
#include "nachricht.h"
#include "rangliste.h"
#include "testhilfe.h"
#include "treeview.h"
#include "ui_mainwindow.h"

namespace {

// The resident size of this process now, in kB.
long speicherKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith("VmRSS:"))
            return zeile.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

QString spielstandZeile(int n)
{
    return QStringLiteral("Spieler %1|3|1|%2|2|1|0.00|-|%1").arg(n).arg(n % 97);
}

// The longest time between two ticks of a 5 ms timer of the event loop.
struct Pausenuhr {
    QElapsedTimer seitTick;
    qint64 laengste = 0;
    QTimer takt;
    Pausenuhr()
    {
        takt.setTimerType(Qt::PreciseTimer);
        QObject::connect(&takt, &QTimer::timeout, [this] { laengste = qMax(laengste, seitTick.restart()); });
        seitTick.start();
        takt.start(5);
    }
};

// A window and a copy that know each other.
struct Paar {
    std::unique_ptr<MainWindow> w;
    std::unique_ptr<Client> kopie;
    std::unique_ptr<QSignalSpy> weg;
    std::unique_ptr<QSignalSpy> wegKopie;
    bool verbunden = false;

    explicit Paar(bool rangliste)
    {
        w = std::make_unique<MainWindow>();
        if (rangliste) {
            w->zeigeSpielstaendeUndGruppe();
            w->ui->tabWidget->setCurrentWidget(w->ui->tabSpielstaende);
        }
        w->show();
        kopie = std::make_unique<Client>(QStringLiteral("Kladdo"), NetzHilfe::einstellung(1, {0}));
        weg = std::make_unique<QSignalSpy>(w->client, &Client::participantLeft);
        wegKopie = std::make_unique<QSignalSpy>(kopie.get(), &Client::participantLeft);
        QElapsedTimer uhr;
        uhr.start();
        while ((w->client->anzahlTeilnehmer() < 1 || kopie->anzahlTeilnehmer() < 1) && uhr.elapsed() < 20000)
            QTest::qWait(10);
        verbunden = kopie->anzahlTeilnehmer() > 0;
    }
    ~Paar()
    {
        kopie.reset();
        w.reset();
    }
    QString text(const QStringList& zeilen) const
    {
        Nachricht n;
        n.typ = Spielstand;
        n.ipAdresse = NetzHilfe::text(1);
        n.gruppenId = QStringLiteral("AA");
        n.daten = zeilen;
        return messageToString(n);
    }
    bool niemandGegangen() const { return weg->isEmpty() && wegKopie->isEmpty(); }
};

// The rows of the lines as a bare ranking holds them: eight cells with their texts, the
// background and the alignment, in a plain model built in one go and then shown through the
// ranking's sort rule in a view of its kind; the milliseconds, and the kB it took.
double bareRangliste(const QStringList& zeilen, const QSize& groesse, long* kb)
{
    const long vorher = speicherKb();
    auto* modell = new QStandardItemModel;
    modell->setColumnCount(8);
    auto* proxy = new MySortFilterProxyModel(nullptr);
    auto* view = new TreeView;
    const double zeit = Messung::ms([&] {
        const QBrush farbe(QColor(0, 255, 255));
        QList<QStandardItem*> namen;
        QVector<QList<QStandardItem*>> reihen;
        namen.reserve(zeilen.size());
        reihen.reserve(zeilen.size());
        for (const QString& zeile : zeilen) {
            const QStringList felder = zeile.split(QLatin1Char('|'));
            QList<QStandardItem*> items;
            for (int spalte = 0; spalte < 8; ++spalte) {
                auto* z = new QStandardItem(felder[spalte]);
                if (spalte < 7)
                    z->setBackground(farbe);
                if (spalte > 0)
                    z->setTextAlignment(spalte == 7 ? Qt::AlignCenter : Qt::AlignRight);
                items << z;
            }
            namen << items.first();
            reihen << items;
        }
        modell->invisibleRootItem()->insertRows(0, namen);
        for (int r = 0; r < reihen.size(); ++r)
            for (int spalte = 1; spalte < 8; ++spalte)
                modell->setItem(r, spalte, reihen[r][spalte]);
        proxy->setSourceModel(modell);
        view->setModel(proxy);
        view->setUniformRowHeights(true);
        view->header()->setSectionResizeMode(QHeaderView::Stretch);
        view->resize(groesse);
        view->show();
        QCoreApplication::processEvents();
    });
    *kb = speicherKb() - vorher;
    // Model, proxy and view stay to the end: their rows are what the figure is measured against.
    return modell->rowCount() == zeilen.size() && proxy->rowCount() == zeilen.size() ? zeit : -1;
}

} // namespace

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
    bool ok = true;

    // One message of 200,000 lines.
    constexpr int grosseNachricht = 200000;
    QStringList zeilen;
    for (int i = 1; i <= grosseNachricht; ++i)
        zeilen << spielstandZeile(i);
    double bisZurLetzten = 0;
    qint64 pauseGross = 0;
    long speicherGross = 0;
    QSize groesse;
    {
        Paar p(true);
        if (!p.verbunden) {
            std::printf("keine Verbindung\n");
            return 1;
        }
        groesse = p.w->tvRangliste->size();
        const long vorher = speicherKb();
        const QString text = p.text(zeilen);
        QElapsedTimer uhr;
        uhr.start();
        Pausenuhr pausen;
        p.kopie->sendMessage(text);
        while (p.w->ranglisteModel->rowCount() < grosseNachricht && uhr.elapsed() < 600000)
            QTest::qWait(5);
        bisZurLetzten = uhr.nsecsElapsed() / 1e6;
        pauseGross = pausen.laengste;
        speicherGross = Messung::spitzenSpeicherKb() - vorher;
        const bool alle = p.w->ranglisteModel->rowCount() == grosseNachricht;
        std::printf("1 Nachricht mit %d Zeilen: %d angekommen nach %.1f s, %s\n", grosseNachricht,
                    p.w->ranglisteModel->rowCount(), bisZurLetzten / 1000.0,
                    p.niemandGegangen() ? "niemand gegangen" : "ein Teilnehmer gegangen");
        ok &= alle && p.niemandGegangen();
        // The window goes; its ranking, which lives as long as the program, stays in memory
        // while the reference is built beside it.
    }
    long speicherBar = 0;
    const double bar = bareRangliste(zeilen, groesse, &speicherBar);
    ok &= bar > 0;
    ok &= Messung::grenze("200000 Zeilen in 1 Nachricht: laengste Pause", pauseGross / 1000.0, 0.5, "s");
    ok &= Messung::zeile("200000 Zeilen in 1 Nachricht: bis zur letzten", bisZurLetzten, bar, "ms", 3.0);
    ok &= Messung::zeile("200000 Zeilen in 1 Nachricht: Speicherspitze", speicherGross / 1024.0,
                         speicherBar / 1024.0, "MB", 1.5);
    zeilen.clear();

    // A single row's update with 100,000 rows held, and with 100.
    double einzeln[2] = {0, 0};
    const int gehalten[2] = {100000, 100};
    for (int art = 0; art < 2; ++art) {
        auto w = std::make_unique<MainWindow>();
        w->zeigeSpielstaendeUndGruppe();
        w->ui->tabWidget->setCurrentWidget(w->ui->tabSpielstaende);
        w->show();
        QStringList liste;
        for (int i = 1; i <= gehalten[art]; ++i)
            liste << spielstandZeile(i);
        w->zeigeSpielstaende(liste);
        static_cast<RanglistenModell*>(w->ranglisteModel)->alleAnwenden();
        QCoreApplication::processEvents();
        std::vector<double> zeiten;
        for (int k = 1; k <= 31; ++k) {
            // Rows all over the table, the last one included; points and games change.
            const int n = 1 + (k * 7919) % gehalten[art];
            const QString zeile = QStringLiteral("Spieler %1|3|1|%2|%3|1|0.00|-|%1").arg(n).arg(1000 + k).arg(k);
            zeiten.push_back(Messung::ms([&] {
                w->zeigeSpielstaende({zeile});
                QCoreApplication::processEvents();
            }));
        }
        einzeln[art] = Messung::median(zeiten);
        ok &= w->ranglisteModel->rowCount() == gehalten[art];
    }
    ok &= Messung::zeile("Eine Zeile bei 100000 Zeilen, gegen 100", einzeln[0], einzeln[1], "ms", 2.0);

    // Single messages in bursts.
    Paar p(false);
    if (!p.verbunden) {
        std::printf("keine Verbindung\n");
        return 1;
    }
    QElapsedTimer uhr;
    // 200 lines per millisecond, as a copy sends them.
    int gesendet = 0;
    QTimer sender;
    QObject::connect(&sender, &QTimer::timeout, [&] {
        for (int i = 0; i < 200 && gesendet < anzahl; ++i) {
            ++gesendet;
            p.kopie->sendMessage(p.text({spielstandZeile(gesendet)}));
        }
        if (gesendet >= anzahl)
            sender.stop();
    });
    uhr.start();
    Pausenuhr pausen;
    sender.start(1);
    while (p.w->ranglisteModel->rowCount() < anzahl && uhr.elapsed() < 600000)
        QTest::qWait(20);
    const qint64 gesamt = uhr.elapsed();
    pausen.takt.stop();

    const bool alle = p.w->ranglisteModel->rowCount() == anzahl;
    std::printf("%d Spielstandzeilen: %d angekommen nach %.1f s, %d Teilnehmer gegangen\n", anzahl,
                p.w->ranglisteModel->rowCount(), gesamt / 1000.0, p.weg->count());
    const QByteArray was = QByteArray::number(anzahl) + " Spielstandzeilen: laengste Pause";
    ok &= Messung::grenze(was.constData(), pausen.laengste / 1000.0, 0.5, "s");
    ok &= alle && p.weg->isEmpty();
    std::fflush(stdout);
    // The windows of the large tables are left to the end of the process.
    std::_Exit(ok ? 0 : 1);
}
