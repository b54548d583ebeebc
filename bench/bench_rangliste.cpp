// Results lines of 20,000 players not yet in the ranking, four to a message as a table sends
// them and all in one message, into the shown ranking page: against a bare ranking of the same kind built in the same
// run, which only appends the same rows to a plain model behind the ranking's proxy and view,
// in the same messages and with the same returns to the event loop.
//
// Run: build/bench/bench_rangliste (offscreen, off the network, in a temporary HOME).
// Exit code 1 when a target is missed.
#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>

#include <memory>

#include "messung.h"
#include "rangliste.h"
#include "treeview.h"
#include "ui_mainwindow.h"

using namespace Messung;

namespace {

// Messages handled between two returns to the event loop.
constexpr int nachrichtenJeStueck = 100;

// The messages of n players, je lines to a message, at 97 tables so that new rows land all over
// the model's table order.
QVector<QStringList> nachrichten(int n, int je, int lauf)
{
    constexpr int zeilenJeNachricht = 4;
    QVector<QStringList> liste;
    for (int i = 0; i < n; i += je) {
        QStringList zeilen;
        for (int k = i; k < qMin(n, i + je); ++k)
            zeilen << QStringLiteral("Spieler %1-%2|%3|1|%4|%5|%6|%7.50|-|%8")
                          .arg(lauf)
                          .arg(k)
                          .arg(1 + (k / zeilenJeNachricht) * 37 % 97)
                          .arg(k % 300 - 100)
                          .arg(k % 9)
                          .arg(k % 5)
                          .arg(k % 13)
                          .arg(1000 + k);
        liste << zeilen;
    }
    return liste;
}

// Until fertig holds, the event loop runs: the ranking applies a long list in slices.
template <typename F, typename G>
double liefern(const QVector<QStringList>& liste, F anwenden, G fertig)
{
    return ms([&] {
        for (int i = 0; i < liste.size(); ++i) {
            anwenden(liste[i]);
            if ((i + 1) % nachrichtenJeStueck == 0)
                QCoreApplication::processEvents();
        }
        do
            QCoreApplication::processEvents();
        while (!fertig());
    });
}

// The bare ranking: eight items per line appended to a plain model behind the ranking's sort
// rule, shown in a view of the ranking's kind and size.
double referenz(const QVector<QStringList>& liste, const QSize& groesse)
{
    QStandardItemModel modell;
    modell.setColumnCount(8);
    MySortFilterProxyModel proxy(nullptr);
    proxy.setSourceModel(&modell);
    TreeView view;
    view.setModel(&proxy);
    view.setSortingEnabled(true);
    view.header()->setSectionResizeMode(QHeaderView::Stretch);
    view.resize(groesse);
    view.show();
    QCoreApplication::processEvents();
    const double zeit = liefern(
        liste,
        [&](const QStringList& zeilen) {
            for (const QString& zeile : zeilen) {
                QList<QStandardItem*> items;
                for (const QString& feld : zeile.split(QLatin1Char('|')).mid(0, 8))
                    items << new QStandardItem(feld);
                modell.appendRow(items);
            }
        },
        [] { return true; });
    return modell.rowCount() == 20000 ? zeit : -1;
}

} // namespace

int main(int argc, char** argv)
{
    TestHilfe::frischeUmgebung();
    QApplication app(argc, argv);
    // "--mal N" repeats the measurement N times (3 by default; 1 for a profile).
    const int mal = app.arguments().indexOf(QStringLiteral("--mal"));
    const int wiederholungen = mal > 0 ? qMax(1, app.arguments().value(mal + 1).toInt()) : 3;
    Antworter antworter;
    app.installEventFilter(&antworter);

    constexpr int spieler = 20000;
    // Four lines to a message as a table sends them, and all in one message.
    const int jeNachricht[] = {4, spieler};
    std::vector<double> ranglisten[2], referenzen[2];
    bool vollstaendig = true;
    for (int lauf = 0; lauf < wiederholungen; ++lauf) {
        for (int art = 0; art < 2; ++art) {
            const QVector<QStringList> liste = nachrichten(spieler, jeNachricht[art], lauf);
            auto w = std::make_unique<MainWindow>();
            w->zeigeSpielstaendeUndGruppe();
            w->show();
            w->ui->tabWidget->setCurrentWidget(w->ui->tabSpielstaende);
            QCoreApplication::processEvents();
            auto* modell = static_cast<RanglistenModell*>(w->ranglisteModel);
            ranglisten[art].push_back(
                liefern(liste, [&](const QStringList& zeilen) { w->zeigeSpielstaende(zeilen); },
                        [&] { return modell->wartendeZeilen() == 0; }));
            vollstaendig = vollstaendig && w->ranglisteModel->rowCount() == spieler
                && w->ranglisteProxy->rowCount() == spieler;
            referenzen[art].push_back(referenz(liste, w->tvRangliste->size()));
            vollstaendig = vollstaendig && referenzen[art].back() >= 0;
        }
    }
    if (!vollstaendig)
        std::printf("Nicht jeder Spieler hat eine Zeile der Rangliste\n");

    bool ok = vollstaendig;
    // New rows go in at their table's place in the model's own order, which shifts the rows
    // after them in the model and the proxy; the reference only appends.
    ok &= zeile("20000 neue Spieler, 4 je Nachricht", median(ranglisten[0]), median(referenzen[0]),
                "ms", 3.0);
    ok &= zeile("20000 neue Spieler in einer Nachricht", median(ranglisten[1]),
                median(referenzen[1]), "ms", 3.0);
    return ok ? 0 : 1;
}
