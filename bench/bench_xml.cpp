// Loading the XML protocol of a 1,000-game list (read, check, store, overview, sheet) into a
// window that shows a list of 48 games, and into one that shows the same list already, each
// against a bare scene of the sheet's kind built in the same run; the peak memory that a
// correction in the loaded list adds to what the load reached; writing the protocol; and a
// player name of megabytes, refused or taken by every way into the list within 3 s.
//
// Run: build/bench/bench_xml (offscreen, off the network, in a temporary HOME).
// Exit code 1 when a target is missed.
#include <QApplication>
#include <QDir>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTabWidget>

#include <memory>

#include "messung.h"
#include "ui_mainwindow.h"

using namespace Messung;

namespace {

constexpr int spiele = 1000;
constexpr int wiederholungen = 5;

// The protocol file of a stored list, written by a window of its own.
QString protokoll(const TestHilfe::DatenbankFixture& f, const QString& name, double* ms = nullptr)
{
    f.schreiben();
    MainWindow w;
    w.xmlDatei = TestHilfe::datenOrdner() + QLatin1Char('/') + name;
    const double zeit = Messung::ms([&] { w.saveXmlProtokoll(); });
    if (ms)
        *ms = zeit;
    return w.xmlDatei;
}

double laden(MainWindow& w, const QString& datei)
{
    return ms([&] {
        w.xmlLadeDatei = datei;
        w.loadXmlProtokoll();
        QCoreApplication::processEvents();
    });
}

// The protocol at pfad with the first player's name replaced; written next to it as ziel.
QString mitName(const QString& pfad, const QString& name, const QString& ziel)
{
    QFile quelle(pfad);
    quelle.open(QIODevice::ReadOnly);
    QByteArray text = quelle.readAll();
    text.replace("name=\"Anna Berger\"", "name=\"" + name.toUtf8() + '"');
    const QString datei = TestHilfe::datenOrdner() + QLatin1Char('/') + ziel;
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        std::printf("%s nicht geschrieben\n", qPrintable(datei));
    return datei;
}

// Names of 5 and 7.5 MB, refused, and the longest name a field takes, kept, by "Laden", the
// register text file and the manager's player list.
bool langeNamen(const QString& klein)
{
    constexpr int grenzeMs = 3000;
    const QString wort = QStringLiteral("Anna Berger ");
    const auto langerName = [&wort](int bytes) { return wort.repeated(bytes / wort.size()); };
    const QString fuenf = langerName(5 * 1000 * 1000);
    const QString siebenhalb = langerName(7500 * 1000);
    const QString laengster = langerName(32767).leftJustified(32767, QLatin1Char('x'));

    auto w = std::make_unique<MainWindow>();
    w->show();
    QCoreApplication::processEvents();
    laden(*w, klein);
    const double normal = laden(*w, klein);

    bool ok = true;
    const QList<QPair<const char*, QString>> dateien = {
        {"Laden, Name 5 MB (abgelehnt)", fuenf},
        {"Laden, Name 7,5 MB (abgelehnt)", siebenhalb},
        {"Laden, Name 7,5 MB unsichtbar (abgelehnt)", QString(2500 * 1000, QChar(0x200B))},
        {"Laden, Name 32767 Zeichen (angenommen)", laengster}};
    for (const auto& d : dateien) {
        const QString datei = mitName(klein, d.second, QStringLiteral("lang.xml"));
        const double zeit = laden(*w, datei);
        const bool angenommen = w->spielerName(0) == d.second;
        if (angenommen != (d.second.size() <= 32767)) {
            std::printf("%s: falsch %s\n", d.first, angenommen ? "angenommen" : "abgelehnt");
            ok = false;
        }
        ok &= grenze(d.first, zeit, grenzeMs, "ms");
        laden(*w, klein);
    }

    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(dokumente);
    QFile datei(dokumente + QStringLiteral("/KladdoSpieler.txt"));
    if (datei.open(QIODevice::WriteOnly))
        datei.write("Eva\n" + siebenhalb.toUtf8() + '\n');
    datei.close();
    ok &= grenze("Spieler-Textdatei, Zeile 7,5 MB (abgelehnt)",
                 ms([&] { w->spielerAusTextDateiLaden(); }), grenzeMs, "ms");
    ok &= grenze("Spielerliste, Zeile 7,5 MB (abgelehnt)",
                 ms([&] {
                     w->ladeSpielerListe({QStringLiteral("1|%1|Ja|Ja").arg(siebenhalb),
                                          QStringLiteral("2|Eva|Ja|Ja")});
                 }),
                 grenzeMs, "ms");
    std::printf("%-46s %9.1f ms (kein Ziel)\n", "Laden von 48 Spielen", normal);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    TestHilfe::frischeUmgebung();
    QApplication app(argc, argv);
    Antworter antworter;
    app.installEventFilter(&antworter);

    double schreiben = 0;
    const QString gross = protokoll(gemischteListe(4, spiele, spiele), QStringLiteral("gross.xml"),
                                    &schreiben);
    const QString klein = protokoll(gemischteListe(4, 48, 48), QStringLiteral("klein.xml"));

    // The window shows the 48-game list; each load of the long list starts from it. A first
    // load tells the size of the long list's sheet, for the reference built in the same rounds
    // as the loads, under the same conditions of the process.
    auto w = std::make_unique<MainWindow>();
    w->show();
    QCoreApplication::processEvents();
    const BlattUmfang u = [&] {
        laden(*w, gross);
        return umfang(*w);
    }();
    laden(*w, klein);
    std::printf("Blatt mit %d Spielen: %d Zellen, %d Texte\n", spiele, u.zellen, u.gefuellt);

    std::vector<double> neu, gleich, referenz;
    long speicherGeladen = 0, speicherKorrigiert = 0;
    for (int i = 0; i < wiederholungen; ++i) {
        referenz.push_back(referenzBau(u));
        neu.push_back(laden(*w, gross));
        if (w->uebersichtModel->rowCount() != spiele) {
            std::printf("Liste nicht vollstaendig geladen: %d Spiele\n",
                        w->uebersichtModel->rowCount());
            return 1;
        }
        if (i == 0) {
            speicherGeladen = spitzenSpeicherKb();
            korrigieren(*w, spiele / 2);
            speicherKorrigiert = spitzenSpeicherKb();
        }
        gleich.push_back(laden(*w, gross));
        laden(*w, klein);
    }
    const double ref = median(referenz);

    bool ok = true;
    ok &= zeile("Laden von 1000 Spielen (48 gezeigt)", median(neu), ref, "ms", 1.5);
    ok &= zeile("Laden von 1000 Spielen (dieselben gezeigt)", median(gleich), ref, "ms", 1.5);
    ok &= grenze("Spitzenspeicher Korrektur ueber Laden",
                 (speicherKorrigiert - speicherGeladen) / 1024.0, 20, "MB");
    std::printf("%-46s %9.1f ms (kein Ziel)\n", "XML schreiben, 1000 Spiele", schreiben);
    w.reset();
    ok &= langeNamen(klein);
    return ok ? 0 : 1;
}
