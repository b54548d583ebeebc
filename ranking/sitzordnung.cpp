#include "sitzordnung.h"

#include <QStandardItemModel>

#include <algorithm>

#include "mainwindow.h"
#include "rangliste.h"

QVector<int> tischPlan(int spieler)
{
    QVector<int> plan;
    if (spieler % 4 == 0) {
        plan.fill(4, spieler / 4);
        return plan;
    }
    // Take three-seat tables off until the rest fills four-seat tables (or nothing is left).
    int rest = spieler;
    int dreier = 0;
    // Each round raises the remainder by one, so at most three are needed. 10 goes to 7 and 4,
    // giving tables of 4, 3, 3. 5 goes to 2 and -1, giving 3, 3 with one seat left empty.
    while (rest % 4 > 0) {
        rest -= 3;
        ++dreier;
    }
    plan.fill(4, std::max(0, rest / 4));
    for (int i = 0; i < dreier; ++i)
        plan << 3;
    return plan;
}

// Points 50, 80, 50, 20, 70 rank as indexes 1, 4, 0, 2, 3, so the result is (1,3), (1,1), (2,1),
// (2,2), (1,2) in input order.
QVector<QPair<int, int>> sitzplaetze(const QVector<int>& punkte)
{
    QVector<int> reihenfolge(punkte.size());
    for (int i = 0; i < punkte.size(); ++i)
        reihenfolge[i] = i;
    std::stable_sort(reihenfolge.begin(), reihenfolge.end(),
                     [&punkte](int a, int b) { return punkte[a] > punkte[b]; });

    QVector<QPair<int, int>> plaetze(punkte.size(), qMakePair(0, 0));
    const QVector<int> plan = tischPlan(punkte.size());
    int naechster = 0;
    for (int tisch = 0; tisch < plan.size(); ++tisch)
        for (int sitz = 1; sitz <= plan[tisch] && naechster < reihenfolge.size(); ++sitz)
            plaetze[reihenfolge[naechster++]] = qMakePair(tisch + 1, sitz);
    return plaetze;
}

void MainWindow::onTischreihenfolgeAuswerten()
{
    // The table holds every results line that has come.
    if (auto* modell = qobject_cast<RanglistenModell*>(ranglisteModel))
        modell->alleAnwenden();
    // Rows in the model's own order, which breaks ties between equal points. Each seat goes
    // to the row it was computed for, so namesakes keep a seat each.
    QVector<int> zeilen;
    QVector<int> punkte;
    for (int row = 0; row < ranglisteModel->rowCount(); ++row) {
        const QStandardItem* name = ranglisteModel->item(row, Rangliste::Name);
        const QStandardItem* pkt = ranglisteModel->item(row, Rangliste::Punkte);
        if (!name || !pkt)
            continue;
        zeilen << row;
        punkte << pkt->text().toInt();
    }

    const QVector<QPair<int, int>> plaetze = sitzplaetze(punkte);
    for (int i = 0; i < zeilen.size(); ++i) {
        if (plaetze[i].first == 0)
            continue;
        const QString text = QStringLiteral("%1 - %2").arg(plaetze[i].first).arg(plaetze[i].second);
        const int row = zeilen[i];
        if (QStandardItem* platz = ranglisteModel->item(row, Rangliste::TischPlatz))
            platz->setText(text);
        else {
            auto* neu = new QStandardItem(text);
            neu->setTextAlignment(Qt::AlignCenter);
            ranglisteModel->setItem(row, Rangliste::TischPlatz, neu);
        }
    }
}
