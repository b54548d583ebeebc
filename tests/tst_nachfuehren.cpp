// The sheet after a correction or deletion is kept up to date row by row and cell by cell:
// it must show what a sheet built anew from the stored games shows. Also the one read of the
// game table that serves a whole change, and the overview's kept column widths.
#include <QtTest>

#include <QAbstractGraphicsShapeItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QToolButton>

#include <memory>

#include "hilfe_blatt.h"
#include "hilfe_liste.h"
#include "laufstand.h"
#include "spalten.h"
#include "mainwindow.h"
#include "treeview.h"
#include "ui_mainwindow.h"

using namespace TestHilfe;

namespace {

// A list of n stored games of many kinds: suit, Grand and Null games won and lost by every
// seat, with matadors with and without, Hand, Schneider, bids and passed-in games.
DatenbankFixture gemischt(int spieler, int n)
{
    DatenbankFixture f = BlattHilfe::liste(spieler, 0, n + 4);
    for (int z = 1; z <= n; ++z) {
        if (z % 7 == 3) {
            f.spiele << BlattHilfe::eingepasst(z);
            continue;
        }
        SpielDaten s;
        const bool null = z % 9 == 5;
        s.spiel = null ? 23 : QList<int>{9, 10, 11, 12, 24}.value(z % 5);
        (z % 4 == 0 ? s.ohne : s.mit) = null ? 0 : 1 + z % 3;
        s.hand = !null && z % 6 == 1;
        s.schneider = !null && z % 8 == 2;
        const int wert = null ? 23 : s.spiel * (s.mit + s.ohne + 1 + s.hand + s.schneider);
        const bool gewonnen = z % 3 != 0;
        s.gewonnen = gewonnen ? wert : 0;
        s.verloren = gewonnen ? 0 : 2 * wert;
        int* punkte[4] = {&s.spieler1, &s.spieler2, &s.spieler3, &s.spieler4};
        *punkte[z % spieler] = gewonnen ? wert : -2 * wert;
        s.reizung = z % 5 == 0 ? 0 : 18 + z % 4;
        f.spiele << BlattHilfe::zeile(z, s);
    }
    return f;
}

// What the sheet shows of a cell: its text, where the text stands, its font and background,
// and the value the row writers give it in the game's own columns.
QString zellenBild(const Zelle& z, int spalte, bool mitWert)
{
    const QString t = z.text ? z.text->toPlainText() : QStringLiteral("<kein Text>");
    QString bild = QStringLiteral("%1|%2").arg(t, z.rect ? z.rect->brush().color().name()
                                                          : QStringLiteral("-"));
    if (!t.isEmpty() && z.text) {
        const QPointF ecke = z.text->mapToScene(QPointF(0, 0));
        bild += QStringLiteral("|%1,%2|%3").arg(ecke.x()).arg(ecke.y()).arg(z.text->font().toString());
        if (mitWert && spalte <= Spalten::verlorenWert)
            bild += QStringLiteral("|%1").arg(z.text->data(0).toString());
    }
    return bild;
}

QStringList blattBild(const MainWindow& w)
{
    QStringList l;
    for (int r = 0; r < w.spielRaster.size(); ++r) {
        const bool summen = r == w.spielRaster.size() - 1;
        for (int c = 0; c < w.spielRaster[r].size(); ++c)
            l << QStringLiteral("%1:%2=%3").arg(r).arg(c).arg(
                zellenBild(w.spielRaster[r][c], summen ? c + Spalten::ersteSpieler : c, !summen));
    }
    for (const auto* block : {&w.abrechnungZeilen3, &w.abrechnungZeilen4})
        for (int r = 0; r < block->size(); ++r)
            for (int c = 0; c < (*block)[r].size(); ++c)
                l << QStringLiteral("B%1:%2=%3").arg(r).arg(c).arg(zellenBild((*block)[r][c], 99, false));
    return l;
}

// Every item of the scene as what it shows: kind, place, stacking value, pen and brush, and
// for a text its text, its value and, with a text, its font. Sorted, as a moved item keeps
// its place in the stacking order among items that do not overlap.
QStringList szenenBild(QGraphicsScene* szene)
{
    QStringList l;
    for (QGraphicsItem* i : szene->items()) {
        const QRectF r = i->sceneBoundingRect();
        QString b = QStringLiteral("%1 %2,%3 %4x%5 z%6").arg(i->type()).arg(r.x()).arg(r.y())
                        .arg(r.width()).arg(r.height()).arg(i->zValue());
        if (auto* f = dynamic_cast<QAbstractGraphicsShapeItem*>(i))
            b += QStringLiteral(" %1 %2 %3").arg(f->pen().color().name()).arg(f->pen().widthF())
                     .arg(f->brush().style() == Qt::NoBrush ? QStringLiteral("-")
                                                              : f->brush().color().name());
        if (auto* t = qgraphicsitem_cast<QGraphicsTextItem*>(i)) {
            const QPointF ecke = t->mapToScene(QPointF(0, 0));
            b = QStringLiteral("text %1,%2 z%3 \"%4\" %5").arg(ecke.x()).arg(ecke.y())
                    .arg(t->zValue()).arg(t->toPlainText(), t->data(0).toString());
            if (!t->toPlainText().isEmpty())
                b += QLatin1Char(' ') + t->font().toString() + QLatin1Char(' ')
                     + QString::number(r.width());
        }
        l << b;
    }
    l.sort();
    return l;
}

// The sheet built anew, from new items.
void neuGebaut(MainWindow* w)
{
    w->blattGebautAus.clear();
    w->listeNeuAufbauen();
}

void korrigieren(MainWindow* w, MeldungsHelfer& meldungen, int zeile, int art)
{
    meldungen.antworte(QMessageBox::Yes);
    w->onUebersichtDoubleClicked(w->uebersichtModel->index(zeile - 1, 0));
    Ui_MainWindow* ui = w->ui;
    QToolButton* spieler[] = {ui->tbSpieler1, ui->tbSpieler2, ui->tbSpieler3, ui->tbSpieler4};
    switch (art) {
    case 0: // won turns lost, or lost won
        (ui->tbGewonnen->isChecked() ? ui->tbVerloren : ui->tbGewonnen)->setChecked(true);
        break;
    case 1: // another declarer
        for (int i = 0; i < w->anzahlSpieler; ++i)
            if (spieler[i]->isChecked()) {
                spieler[(i + 1) % w->anzahlSpieler]->setChecked(true);
                break;
            }
        break;
    default: // passed in
        ui->tbEingepasst->setChecked(true);
        break;
    }
    w->leReizung->clear();
    w->onFertig();
    QVERIFY(ui->pbInListeEintragen->isEnabled());
    meldungen.antworte(QMessageBox::Yes);
    w->spielInListeEintragen();
}

// The overview's view, also asked for what QTreeView measures itself.
class MessAnsicht : public TreeView
{
public:
    int gemessen(int spalte) const { return QTreeView::sizeHintForColumn(spalte); }
};

void loeschen(MainWindow* w, MeldungsHelfer& meldungen, int zeile)
{
    w->tvUebersicht->selectionModel()->setCurrentIndex(w->uebersichtModel->index(zeile - 1, 0),
                                                       QItemSelectionModel::ClearAndSelect);
    meldungen.antworte(QMessageBox::Yes);
    w->onSpielEintragLoeschen();
}

// One step of a data row: positive, the correction of that game (kind in the hundreds);
// negative, the deletion of that game; from 1000 on, a new game won by seat (step - 1000).
void ausfuehren(MainWindow* w, MeldungsHelfer& meldungen, int schritt)
{
    if (schritt < 0)
        loeschen(w, meldungen, -schritt);
    else if (schritt >= 1000)
        ListenHilfe::eintragen(w, meldungen, ListenHilfe::kreuzRecord(w, schritt - 1000));
    else
        korrigieren(w, meldungen, schritt % 100, schritt / 100);
}

} // namespace

class TestNachfuehren : public QObject
{
    Q_OBJECT

private slots:
    void init() { allesLoeschen(); }

    void wieNeuAufgebaut_data();
    void wieNeuAufgebaut();
    void weitergespieltWieNeuGebaut_data();
    void weitergespieltWieNeuGebaut();
    void geloeschtWieNachNeustart_data();
    void geloeschtWieNachNeustart();
    void neuSchreibenWieNeuGebaut_data();
    void neuSchreibenWieNeuGebaut();
    void blattNachDemZeigen_data();
    void blattNachDemZeigen();
    void einLesenBleibtAktuell();
    void bestaetigtesSpielIstGeschrieben();
    void spaltenbreitenWieGemessen();
};

void TestNachfuehren::wieNeuAufgebaut_data()
{
    QTest::addColumn<int>("spieler");
    QTest::addColumn<QList<int>>("schritte"); // as ausfuehren() takes them
    for (int spieler : {3, 4}) {
        const QByteArray s = QByteArray::number(spieler);
        QTest::newRow(s + " Korrektur gewonnen/verloren") << spieler << QList<int>{20};
        QTest::newRow(s + " Korrektur anderer Spieler") << spieler << QList<int>{117};
        QTest::newRow(s + " Korrektur zu eingepasst") << spieler << QList<int>{208};
        QTest::newRow(s + " Korrektur des ersten Spiels") << spieler << QList<int>{1};
        QTest::newRow(s + " Loeschen in der Mitte") << spieler << QList<int>{-20};
        QTest::newRow(s + " Loeschen des ersten") << spieler << QList<int>{-1};
        QTest::newRow(s + " Loeschen des letzten") << spieler << QList<int>{-40};
        QTest::newRow(s + " Loeschen eines eingepassten") << spieler << QList<int>{-17};
        QTest::newRow(s + " mehrmals") << spieler << QList<int>{-5, 12, -5, -30, 207, -2, 1001};
    }
}

void TestNachfuehren::wieNeuAufgebaut()
{
    QFETCH(int, spieler);
    QFETCH(QList<int>, schritte);
    gemischt(spieler, 40).schreiben();
    auto w = std::make_unique<MainWindow>();
    MeldungsHelfer meldungen;
    for (int schritt : schritte) {
        ausfuehren(w.get(), meldungen, schritt);
        if (QTest::currentTestFailed())
            return;
        const QStringList nachgefuehrt = blattBild(*w);
        // A rebuild writes over the items it has; it must leave what new items would show.
        w->listeNeuAufbauen();
        const QStringList neuGeschrieben = blattBild(*w);
        const QStringList szene = szenenBild(w->scene);
        const QImage bild = BlattHilfe::bild(w->scene);
        neuGebaut(w.get());
        QCOMPARE(nachgefuehrt, blattBild(*w));
        QCOMPARE(neuGeschrieben, blattBild(*w));
        QCOMPARE(szene, szenenBild(w->scene));
        QVERIFY(bild == BlattHilfe::bild(w->scene));
    }
}

// Games entered after a deletion go into the items that the deletion moved between rows;
// the sheet must show them as a sheet built anew and the sheet of a restart do.
void TestNachfuehren::weitergespieltWieNeuGebaut_data()
{
    QTest::addColumn<int>("spieler");
    QTest::addColumn<int>("spiele");
    QTest::addColumn<QList<int>>("schritte"); // as ausfuehren() takes them
    for (int spieler : {3, 4}) {
        const QByteArray s = QByteArray::number(spieler);
        QTest::newRow(s + " Spiel 8 von 13 geloescht, dann Spiel 13")
            << spieler << 13 << QList<int>{-8, 1001};
        QTest::newRow(s + " Loeschen in der Mitte, dann drei Spiele")
            << spieler << 40 << QList<int>{-20, 1001, 1002, 1000};
        QTest::newRow(s + " Loeschen des ersten, dann ein Spiel")
            << spieler << 40 << QList<int>{-1, 1000};
        QTest::newRow(s + " gemischt") << spieler << 40
                                       << QList<int>{-20, 1001, -3, 117, 1002, -37, 1000, 1001};
    }
}

void TestNachfuehren::weitergespieltWieNeuGebaut()
{
    QFETCH(int, spieler);
    QFETCH(int, spiele);
    QFETCH(QList<int>, schritte);
    gemischt(spieler, spiele).schreiben();
    auto w = std::make_unique<MainWindow>();
    {
        MeldungsHelfer meldungen;
        for (int schritt : schritte) {
            ausfuehren(w.get(), meldungen, schritt);
            if (QTest::currentTestFailed())
                return;
        }
    }
    const QStringList blatt = blattBild(*w);
    const QImage bild = BlattHilfe::bild(w->scene);
    // Values and shifts left in empty items are not seen; what is drawn is.
    neuGebaut(w.get());
    QCOMPARE(blatt, blattBild(*w));
    QVERIFY(bild == BlattHilfe::bild(w->scene));
    w.reset();
    w = std::make_unique<MainWindow>();
    QVERIFY(bild == BlattHilfe::bild(w->scene));
}

// Deleting games until a player has none, or the list none at all, leaves the sheet a restart
// shows: empty totals cells for a player without games, no totals in the summary block of a
// list without games. Also after a series start with its zero row.
void TestNachfuehren::geloeschtWieNachNeustart_data()
{
    QTest::addColumn<int>("spieler");
    QTest::addColumn<bool>("start");
    QTest::addColumn<QList<int>>("loeschen");
    for (int spieler : {3, 4}) {
        const QByteArray s = QByteArray::number(spieler);
        QTest::newRow(s + " ein Spieler ohne Spiel") << spieler << false << QList<int>{2};
        QTest::newRow(s + " alle Spiele") << spieler << false << QList<int>{2, 1};
        QTest::newRow(s + " nach START ein Spieler ohne Spiel") << spieler << true << QList<int>{1};
        QTest::newRow(s + " nach START alle Spiele") << spieler << true << QList<int>{1, 1};
    }
}

void TestNachfuehren::geloeschtWieNachNeustart()
{
    QFETCH(int, spieler);
    QFETCH(bool, start);
    QFETCH(QList<int>, loeschen);
    DatenbankFixture f = BlattHilfe::liste(spieler, 0, 36);
    if (!start)
        f.spiele << BlattHilfe::kreuz(1, 1, 24) << BlattHilfe::kreuz(2, 2, -48);
    f.schreiben();
    auto w = std::make_unique<MainWindow>();
    {
        MeldungsHelfer meldungen;
        if (start) {
            w->setEinstellungsModus(true);
            meldungen.antworte(QMessageBox::Yes);
            w->onStartSpiel();
            ListenHilfe::eintragen(w.get(), meldungen, ListenHilfe::kreuzRecord(w.get(), 0));
            ListenHilfe::eintragen(w.get(), meldungen, ListenHilfe::kreuzRecord(w.get(), 1, false));
        }
        for (int zeile : loeschen)
            ::loeschen(w.get(), meldungen, zeile);
    }
    const QStringList blatt = blattBild(*w);
    const QImage bild = BlattHilfe::bild(w->scene);
    w.reset();
    w = std::make_unique<MainWindow>();
    QCOMPARE(blatt, blattBild(*w));
    QVERIFY(bild == BlattHilfe::bild(w->scene));
}

// What a rebuild over the kept items must take from the window: the list's games, the amounts
// in the summary labels, the header line; a change of players or length builds anew.
void TestNachfuehren::neuSchreibenWieNeuGebaut_data()
{
    QTest::addColumn<int>("spieler");
    QTest::addColumn<int>("aenderung");
    for (int spieler : {3, 4}) {
        const QByteArray s = QByteArray::number(spieler);
        QTest::newRow(s + " Spiele anders") << spieler << 0;
        QTest::newRow(s + " weniger Spiele") << spieler << 1;
        QTest::newRow(s + " Betraege und Kopfzeile") << spieler << 2;
        QTest::newRow(s + " anderer Spielername") << spieler << 3;
        QTest::newRow(s + " laengere Liste") << spieler << 4;
    }
}

void TestNachfuehren::neuSchreibenWieNeuGebaut()
{
    QFETCH(int, spieler);
    QFETCH(int, aenderung);
    gemischt(spieler, 40).schreiben();
    auto w = std::make_unique<MainWindow>();
    QSqlQuery q(w->db);
    switch (aenderung) {
    case 0:
        QVERIFY(q.exec(QStringLiteral("UPDATE SpielListe SET Spieler1 = -Spieler1, "
                                      "Spieler2 = Spieler3, Spieler3 = 0, Reizung = 0 "
                                      "WHERE Zeile BETWEEN 10 AND 25")));
        break;
    case 1:
        QVERIFY(q.exec(QStringLiteral("DELETE FROM SpielListe WHERE Zeile > 12")));
        break;
    case 2:
        w->ui->leKartengeld->setText(QStringLiteral("2.5"));
        w->ui->spbSerie->setValue(w->ui->spbSerie->value() + 1);
        break;
    case 3:
        w->teilnehmerModel->setData(w->teilnehmerModel->index(1, 1), QStringLiteral("Zora"));
        QVERIFY(w->teilnehmerModel->submitAll());
        break;
    default:
        w->ui->spbSpielAnzahl->setValue(w->ui->spbSpielAnzahl->value() + 10);
        break;
    }
    w->listeNeuAufbauen();
    const QStringList geschrieben = blattBild(*w);
    const QStringList szene = szenenBild(w->scene);
    const QImage bild = BlattHilfe::bild(w->scene);
    neuGebaut(w.get());
    QCOMPARE(geschrieben, blattBild(*w));
    QCOMPARE(szene, szenenBild(w->scene));
    QVERIFY(bild == BlattHilfe::bild(w->scene));
    if (aenderung == 2)
        QVERIFY(szene.join(QLatin1Char('\n')).contains(QStringLiteral("Kartengeld 2.5 Euro")));
    if (aenderung == 3)
        QVERIFY(szene.join(QLatin1Char('\n')).contains(QStringLiteral("\"Zora\"")));
}

// The program shows a restored list's window first and builds the sheet right after; what
// needs the sheet before that builds it at once. Either way it is the sheet of a plain start.
void TestNachfuehren::blattNachDemZeigen_data()
{
    QTest::addColumn<bool>("zeigen");
    QTest::newRow("Fenster gezeigt") << true;
    QTest::newRow("Spiel vor dem Zeigen") << false;
}

void TestNachfuehren::blattNachDemZeigen()
{
    QFETCH(bool, zeigen);
    gemischt(4, 30).schreiben();
    struct Zuruecksetzen {
        ~Zuruecksetzen() { MainWindow::blattNachDemZeigen = false; }
    } zuruecksetzen;
    MeldungsHelfer meldungen;
    QStringList erwartet, erwarteteSzene;
    {
        // The sheet of a plain start, with the game the second case enters.
        auto w = std::make_unique<MainWindow>();
        if (!zeigen)
            ListenHilfe::eintragen(w.get(), meldungen, ListenHilfe::kreuzRecord(w.get(), 2));
        erwartet = blattBild(*w);
        erwarteteSzene = szenenBild(w->scene);
        if (!zeigen)
            abfrage(QStringLiteral("DELETE FROM SpielListe WHERE Zeile = 31"));
    }
    QCOMPARE(abfrage(QStringLiteral("SELECT COUNT(*) FROM SpielListe")), QList<QVariantList>({{30}}));

    MainWindow::blattNachDemZeigen = true;
    auto w = std::make_unique<MainWindow>();
    QVERIFY(w->spielRaster.isEmpty());
    QCOMPARE(w->uebersichtModel->rowCount(), 30);
    if (zeigen) {
        w->show();
        QTRY_VERIFY_WITH_TIMEOUT(!w->spielRaster.isEmpty(), 10000);
    } else {
        ListenHilfe::eintragen(w.get(), meldungen, ListenHilfe::kreuzRecord(w.get(), 2));
    }
    QCOMPARE(blattBild(*w), erwartet);
    QCOMPARE(szenenBild(w->scene), erwarteteSzene);
}

void TestNachfuehren::einLesenBleibtAktuell()
{
    BlattHilfe::liste(3, 0, 36).schreiben();
    BlattHilfe::einfuegen(BlattHilfe::kreuz(1, 1, 24));
    auto w = std::make_unique<MainWindow>();
    MainWindow::EinmalGelesen einmal(w.get());
    QCOMPARE(w->spielerBilanz(12).summe, 24);

    // The window's own insert is taken over without a second read ...
    const SpielDaten zwei = {12, 1, 0, false, false, false, false, false, false, 0, 48,
                             -48, 0, 0, 0, false, 18};
    QSqlRecord rec = w->db.record(QStringLiteral("SpielListe"));
    rec.setValue(QStringLiteral("Zeile"), 2);
    const QVariantList werte = BlattHilfe::zeile(2, zwei).werte;
    for (int i = 0; i < werte.size(); ++i)
        rec.setValue(i + 1, werte[i]);
    w->spielInDatenbankEinfuegen(2, rec);
    QCOMPARE(w->naechsteZeile(), 3);
    QCOMPARE(w->spielerBilanz(12).summe, -24);
    QCOMPARE(w->spielerBilanz(12).verloren, 1);

    // ... any other change through the window's connection or another one is read again.
    QSqlQuery q(w->db);
    QVERIFY(q.exec(QStringLiteral("UPDATE SpielListe SET Spieler1 = 100 WHERE Zeile = 1")));
    QCOMPARE(w->spielerBilanz(12).summe, 52);
    abfrage(QStringLiteral("DELETE FROM SpielListe WHERE Zeile = 2"));
    QCOMPARE(w->spielerBilanz(12).summe, 100);
    QCOMPARE(w->naechsteZeile(), 2);
    int summe = 0, gewonnen = 0, verloren = 0;
    w->spielstandBisZeile(12, summe, gewonnen, verloren, 5);
    QCOMPARE(summe, 100);
}

// A confirmed game is in the file when the entry returns: the log is flushed with each commit
// (full synchronisation), so neither a killed program nor a power cut takes it back.
void TestNachfuehren::bestaetigtesSpielIstGeschrieben()
{
    ListenHilfe::liste(3).schreiben();
    auto w = std::make_unique<MainWindow>();
    QSqlQuery q(w->db);
    QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("wal"));
    QVERIFY(q.exec(QStringLiteral("PRAGMA synchronous")) && q.next());
    QCOMPARE(q.value(0).toInt(), 2);
    MeldungsHelfer meldungen;
    ListenHilfe::eintragen(w.get(), meldungen, ListenHilfe::kreuzRecord(w.get(), 1));
    QCOMPARE(abfrage(QStringLiteral("SELECT Zeile, Spieler2 FROM SpielListe")),
             QList<QVariantList>({{1, 24}}));
}

// The overview measures only what changed; its columns must be as wide as QTreeView would
// work them out over all rows.
void TestNachfuehren::spaltenbreitenWieGemessen()
{
    MessAnsicht v;
    QStandardItemModel m;
    v.setModel(&m);
    v.header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto vergleichen = [&v, &m] {
        for (int c = 0; c < m.columnCount(); ++c)
            QCOMPARE(v.sizeHintForColumn(c), v.gemessen(c));
    };
    m.setHorizontalHeaderLabels({QStringLiteral("Nr"), QStringLiteral("Spiel"),
                                 QStringLiteral("Spieler")});
    vergleichen();
    for (int r = 0; r < 30; ++r)
        m.appendRow({new QStandardItem(QString::number(r + 1)),
                     new QStandardItem(QString::number(9 + r % 16)),
                     new QStandardItem(r % 4 ? QString() : QString::number(-48 * r))});
    vergleichen();
    m.item(3, 2)->setText(QStringLiteral("-123456"));
    vergleichen();
    m.removeRow(3);
    vergleichen();
    m.insertRow(0, {new QStandardItem(QStringLiteral("ein langer Eintrag")),
                    new QStandardItem, new QStandardItem});
    vergleichen();
    v.setRowHidden(0, QModelIndex(), true);
    vergleichen();
    QFont f = v.font();
    f.setPixelSize(30);
    v.setFont(f);
    vergleichen();
    m.clear();
    vergleichen();
}

KLADDO_TEST_MAIN(TestNachfuehren)
#include "tst_nachfuehren.moc"
