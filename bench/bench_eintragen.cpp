// Entering a game must cost the same at the start and near the end of a long list:
// one overview row and one database row, no re-reading of the stored games.
//
// Run: build/bench/bench_eintragen (offscreen, off the network, in a temporary HOME).
// Exit code 1 when the list's own steps at 1000 stored games take more than three times
// as long as at 10 stored games.
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <cstdio>
#include <memory>

#include "hilfe_liste.h"
#include "mainwindow.h"
#include "testhilfe.h"
#include "ui_mainwindow.h"

namespace {

// Answers every question with Yes and every other box with its first button, at once.
class Antworter : public QObject
{
protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(o)) {
                QAbstractButton* b = box->button(QMessageBox::Yes);
                if (!b)
                    b = box->buttons().value(0);
                QTimer::singleShot(0, b, &QAbstractButton::click);
            }
        return false;
    }
};

constexpr int runden = 100;

// Microseconds per game for the list's own steps: row number, overview row, database row.
double eigeneSchritte(MainWindow* w, int ab)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < runden; ++i) {
        QSqlRecord rec = ListenHilfe::kreuzRecord(w, i % 3);
        const int zeile = w->naechsteZeile();
        rec.setValue(QStringLiteral("Zeile"), zeile);
        w->uebersichtZeileAnhaengen(zeile, rec);
        w->spielInDatenbankEinfuegen(zeile, rec);
        if (zeile != ab + i)
            std::printf("unerwartete Zeile %d\n", zeile);
    }
    return t.nsecsElapsed() / 1000.0 / runden;
}

// Microseconds per game for the whole road through "Übernehmen".
double ganzerWeg(MainWindow* w)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < runden; ++i) {
        ListenHilfe::spielBereitstellen(w, ListenHilfe::kreuzRecord(w, i % 3), QStringLiteral("Mit 1"));
        w->spielInListeEintragen();
    }
    return t.nsecsElapsed() / 1000.0 / runden;
}

struct Messung {
    double eigene;
    double ganz;
};

Messung messen(int gespeichert)
{
    TestHilfe::allesLoeschen();
    TestHilfe::DatenbankFixture f = ListenHilfe::liste(3, 1, 1000);
    f.schreiben();
    ListenHilfe::eingepassteSpieleAnhaengen(1, gespeichert);
    auto w = std::make_unique<MainWindow>();
    // An Ergebnis list starts with as many games as it holds; room for all measured ones,
    // so that no growth by ten rebuilds the sheet while measuring.
    w->ui->spbSpielAnzahl->setValue(1000);
    w->listeNeuAufbauen();
    Messung m;
    m.eigene = eigeneSchritte(w.get(), gespeichert + 1);
    m.ganz = ganzerWeg(w.get());
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    TestHilfe::frischeUmgebung();
    QApplication app(argc, argv);
    Antworter antworter;
    app.installEventFilter(&antworter);

    const Messung kurz = messen(10);
    const Messung lang = messen(1000);
    std::printf("Liste mit   10 Spielen: eigene Schritte %8.1f us, ganzer Weg %8.1f us je Spiel\n",
                kurz.eigene, kurz.ganz);
    std::printf("Liste mit 1000 Spielen: eigene Schritte %8.1f us, ganzer Weg %8.1f us je Spiel\n",
                lang.eigene, lang.ganz);
    const double faktor = lang.eigene / kurz.eigene;
    std::printf("Faktor eigene Schritte: %.2f (Ziel hoechstens 3)\n", faktor);
    return faktor <= 3.0 ? 0 : 1;
}
