// Saving and loading a list of 1,000 games: each must take well under a second.
// Run: QT_QPA_PLATFORM=offscreen ./bench/bench_xml
#include <QApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTextStream>

#include "hilfe_xml.h"
#include "mainwindow.h"
#include "testhilfe.h"

namespace {

template <typename F>
qint64 miss(F schritt)
{
    QElapsedTimer uhr;
    uhr.start();
    schritt();
    QCoreApplication::processEvents();
    return uhr.elapsed();
}

} // namespace

int main(int argc, char** argv)
{
    TestHilfe::frischeUmgebung();
    QApplication app(argc, argv);
    TestHilfe::MeldungsHelfer meldungen;

    constexpr int anzahl = 1000;
    XmlHilfe::grosseListe(anzahl).schreiben();
    MainWindow w;
    w.show();
    QCoreApplication::processEvents();

    const qint64 xml = miss([&] {
        w.xmlDatei = TestHilfe::datenOrdner() + QStringLiteral("/gross.xml");
        w.saveXmlProtokoll();
    });
    const qint64 pdf = miss([&] { w.onSaveListe(false); }) - xml;
    const qint64 laden = miss([&] {
        w.xmlLadeDatei = w.xmlDatei;
        w.loadXmlProtokoll();
    });
    // The sheet rebuild that ends the load, on its own.
    const qint64 blatt = miss([&] { w.listeNeuAufbauen(); });

    QTextStream aus(stdout);
    const bool ok = w.uebersichtModel->rowCount() == anzahl && meldungen.meldungen.isEmpty();
    aus << anzahl << " Spiele\n"
        << "XML schreiben: " << xml << " ms\n"
        << "PDF des Blatts: " << pdf << " ms\n"
        << "Laden: " << laden << " ms, davon Blatt neu aufbauen etwa " << blatt << " ms"
        << (ok ? "" : " (Liste nicht vollstaendig geladen)") << "\n";
    const bool schnell = xml < 1000 && laden < 1000;
    if (!schnell)
        aus << "zu langsam: Ziel ist deutlich unter einer Sekunde fuer Speichern und Laden\n";
    return ok && schnell ? 0 : 1;
}
