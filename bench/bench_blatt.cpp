// The sheet of a 1,000-game list: a full rebuild, a correction and a deletion in the middle,
// each against a bare scene of the sheet's kind built in the same run.
//
// Run: build/bench/bench_blatt (offscreen, off the network, in a temporary HOME).
// Exit code 1 when a target is missed.
#include <QApplication>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QStandardItemModel>

#include <memory>

#include "messung.h"
#include "treeview.h"
#include "ui_mainwindow.h"

using namespace Messung;

namespace {

constexpr int spiele = 1000;

double loeschen(MainWindow& w, int row)
{
    w.tvUebersicht->selectionModel()->setCurrentIndex(w.uebersichtModel->index(row, 0),
                                                      QItemSelectionModel::ClearAndSelect);
    return ms([&] {
        w.onSpielEintragLoeschen();
        QCoreApplication::processEvents();
    });
}

} // namespace

int main(int argc, char** argv)
{
    TestHilfe::frischeUmgebung();
    QApplication app(argc, argv);
    // "--mal N" repeats each step N times (5 by default; 1 for a profile).
    const int mal = app.arguments().indexOf(QStringLiteral("--mal"));
    const int wiederholungen = mal > 0 ? qMax(1, app.arguments().value(mal + 1).toInt()) : 5;
    Antworter antworter;
    app.installEventFilter(&antworter);

    gemischteListe(4, spiele, spiele).schreiben();
    auto w = std::make_unique<MainWindow>();
    w->show();
    QCoreApplication::processEvents();

    const BlattUmfang u = umfang(*w);
    std::printf("Blatt mit %d Spielen: %d Zellen, %d Texte\n", spiele, u.zellen, u.gefuellt);

    std::vector<double> referenz, neuaufbau, korrekturen, loeschungen;
    for (int i = 0; i < wiederholungen; ++i) {
        referenz.push_back(referenzBau(u));
        neuaufbau.push_back(ms([&] {
            w->listeNeuAufbauen();
            QCoreApplication::processEvents();
        }));
        korrekturen.push_back(korrigieren(*w, spiele / 2));
    }
    // The correction left the overview page on top; a deletion starts from it.
    for (int i = 0; i < wiederholungen; ++i)
        loeschungen.push_back(loeschen(*w, spiele / 2 - 1));
    if (w->uebersichtModel->rowCount() != spiele - wiederholungen)
        std::printf("Loeschen hat nicht jedes Mal ein Spiel entfernt\n");

    const double ref = median(referenz);
    bool ok = true;
    ok &= zeile("Neuaufbau des Blatts", median(neuaufbau), ref, "ms", 1.0);
    ok &= zeile("Korrektur in der Mitte", median(korrekturen), ref, "ms", 0.3);
    ok &= zeile("Loeschen in der Mitte", median(loeschungen), ref, "ms", 0.5);
    return ok ? 0 : 1;
}
