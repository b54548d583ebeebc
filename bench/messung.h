#ifndef MESSUNG_H
#define MESSUNG_H

// What the speed checks share: boxes answered at once, medians, the reference scene of the
// sheet's kind and one line per figure with its reference and the verdict.

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <QStandardItemModel>
#include <QToolButton>

#include "mainwindow.h"
#include "testhilfe.h"
#include "ui_mainwindow.h"
#include "zelle.h"

namespace Messung {

// Game z of such a list.
inline TestHilfe::SpielZeile spielNr(int z, int spieler)
{
    QVariantList w;
    if (z % 10 == 3)
        return {z, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}};
    const bool gewonnen = z % 4 != 1;
    const bool null = z % 10 == 7;
    const int grund = null ? 23 : QList<int>{9, 10, 11, 12, 24}.value(z % 5);
    const int mit = null ? 0 : 1 + z % 4;
    const bool ohne = !null && z % 9 == 0;
    const bool hand = !null && z % 6 == 0;
    const bool schneider = !null && z % 8 == 0;
    const int wert = null ? 23 : grund * (mit + 1 + int(hand) + int(schneider));
    int punkte[4] = {0, 0, 0, 0};
    punkte[z % spieler] = gewonnen ? wert : -2 * wert;
    const int reizung = z % 7 == 0 ? 0 : 18 + 2 * (z % 5);
    return {z,
            {grund, ohne ? 0 : mit, ohne ? mit : 0, int(hand), int(schneider), 0, 0, 0, 0,
             gewonnen ? wert : 0, gewonnen ? 0 : 2 * wert, punkte[0], punkte[1], punkte[2],
             punkte[3], 0, reizung}};
}

// Answers every question with Yes and every other box with its first button, at once.
class Antworter : public QObject
{
public:
    int boxen = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(o)) {
                ++boxen;
                QAbstractButton* b = box->button(QMessageBox::Yes);
                if (!b)
                    b = box->buttons().value(0);
                QTimer::singleShot(0, b, &QAbstractButton::click);
            }
        return false;
    }
};

inline double median(std::vector<double> werte)
{
    if (werte.empty())
        return 0.0;
    std::sort(werte.begin(), werte.end());
    const size_t m = werte.size() / 2;
    return werte.size() % 2 ? werte[m] : 0.5 * (werte[m - 1] + werte[m]);
}

// Milliseconds of one run of schritt.
template <typename F>
double ms(F schritt)
{
    QElapsedTimer uhr;
    uhr.start();
    schritt();
    return uhr.nsecsElapsed() / 1e6;
}

// The peak resident size of this process so far, in kB.
inline long spitzenSpeicherKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith("VmHWM:"))
            return zeile.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// A stored Turnier list of the given players with a mix of games as a club evening has them:
// suit, Grand and Null games won and lost, with matadors and levels, bids and passed-in games.
inline TestHilfe::DatenbankFixture gemischteListe(int spieler, int gespeichert, int anzahlSpiele)
{
    TestHilfe::DatenbankFixture f;
    const QStringList namen = {QStringLiteral("Anna Berger"), QStringLiteral("Bernd Krause"),
                               QStringLiteral("Carla Dorn"), QStringLiteral("Dieter Ehm")};
    for (int i = 0; i < spieler; ++i) {
        f.register_ << TestHilfe::Spieler{i + 1, namen[i]};
        f.teilnehmer << TestHilfe::Spieler{i + 1, namen[i]};
    }
    f.tischNr = 3;
    f.serie = 1;
    f.anzahlSpiele = anzahlSpiele;
    f.modus = 0;
    for (int z = 1; z <= gespeichert; ++z)
        f.spiele << spielNr(z, spieler);
    return f;
}

// The cells and the texts of the sheet that a reference scene must match.
struct BlattUmfang {
    int zellen = 0;
    int gefuellt = 0;
};

inline BlattUmfang umfang(const MainWindow& w)
{
    BlattUmfang u;
    auto zaehle = [&u](const QVector<Zelle>& zeile) { u.zellen += zeile.size(); };
    for (const QVector<Zelle>& z : w.spielRaster)
        zaehle(z);
    for (const QVector<Zelle>& z : w.abrechnungZeilen3)
        zaehle(z);
    for (const QVector<Zelle>& z : w.abrechnungZeilen4)
        zaehle(z);
    zaehle(w.kopfZellen);
    // Every text the sheet shows, in its cells and its free texts (headings, game numbers).
    for (QGraphicsItem* i : w.scene->items())
        if (auto* t = qgraphicsitem_cast<QGraphicsTextItem*>(i))
            if (!t->toPlainText().isEmpty())
                ++u.gefuellt;
    return u;
}

// Milliseconds to build a bare scene of the sheet's kind: as many rectangles, each with a
// text item, as the sheet has cells, and as many of those texts holding a number as the
// sheet shows texts, spread evenly over the cells.
inline double referenzBau(const BlattUmfang& u)
{
    QGraphicsScene* s = nullptr;
    const double zeit = ms([&] {
        s = new QGraphicsScene;
        const int spalten = 26;
        long gefuellt = 0;
        for (int i = 0; i < u.zellen; ++i) {
            const QRectF r(30.0 * (i % spalten), 100.0 + 30.0 * (i / spalten), 30, 30);
            auto* rect = new QGraphicsRectItem(r);
            rect->setPen(Qt::NoPen);
            rect->setBrush(QBrush(Qt::white, Qt::SolidPattern));
            auto* text = new QGraphicsTextItem;
            text->setPos(r.topLeft());
            s->addItem(rect);
            s->addItem(text);
            // The i-th cell holds a number when that raises the count to its share.
            if ((long(i) + 1) * u.gefuellt / u.zellen > gefuellt) {
                text->setPlainText(QString::number(i % 1000));
                ++gefuellt;
            }
        }
    });
    delete s;
    return zeit;
}

// A game of the list turned round (won to lost, lost to won), loaded as a double click in the
// overview loads it; the milliseconds from "Fertig" to everything redrawn.
inline double korrigieren(MainWindow& w, int zeile)
{
    w.onUebersichtDoubleClicked(w.uebersichtModel->index(zeile - 1, 0));
    QCoreApplication::processEvents();
    (w.ui->tbGewonnen->isChecked() ? w.ui->tbVerloren : w.ui->tbGewonnen)->setChecked(true);
    return ms([&] {
        w.onFertig();
        w.spielInListeEintragen();
        QCoreApplication::processEvents();
    });
}

inline bool zeile(const char* was, double wert, double referenz, const char* einheit,
                  double zielVerhaeltnis, const char* zielText = nullptr)
{
    const double verhaeltnis = referenz > 0 ? wert / referenz : 0.0;
    const bool erreicht = verhaeltnis <= zielVerhaeltnis;
    std::printf("%-46s %9.1f %-3s Referenz %9.1f %-3s Verhaeltnis %5.2f (Ziel <= %s) %s\n", was,
                wert, einheit, referenz, einheit, verhaeltnis,
                zielText ? zielText : QByteArray::number(zielVerhaeltnis, 'f', 2).constData(),
                erreicht ? "erreicht" : "verfehlt");
    std::fflush(stdout);
    return erreicht;
}

// A figure against a fixed bound, such as reads or flushes per game.
inline bool grenze(const char* was, double wert, double hoechstens, const char* einheit)
{
    const bool erreicht = wert <= hoechstens;
    std::printf("%-46s %9.2f %-3s (Ziel <= %g) %s\n", was, wert, einheit, hoechstens,
                erreicht ? "erreicht" : "verfehlt");
    std::fflush(stdout);
    return erreicht;
}

} // namespace Messung

#endif
