// The score sheet: cells, view and zoom, heading block, header band, grid and summary block.
#include <QtTest>

#include <QApplication>
#include <QDateEdit>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>

#include <memory>

#include "hilfe_blatt.h"
#include "listview.h"
#include "mainwindow.h"
#include "ui_mainwindow.h"

using namespace TestHilfe;
using namespace BlattHilfe;

namespace {

// The free text items of a scene with this text.
QList<QGraphicsTextItem*> textItems(QGraphicsScene* szene, const QString& s)
{
    QList<QGraphicsTextItem*> l;
    // The cast yields null for lines and rectangles, so those are skipped. The texts of grid cells
    // are text items too and would be found as well, so a count of 1 also shows that no cell holds
    // the same text. The comparison is on the whole plain text, with line breaks as \n.
    for (QGraphicsItem* i : szene->items(Qt::AscendingOrder))
        if (auto* t = qgraphicsitem_cast<QGraphicsTextItem*>(i))
            if (t->toPlainText() == s)
                l << t;
    return l;
}

// Reads the alignment shift from the item's transform. The item's position stays at the left edge
// of the cell, so pos() would not show how the text is aligned.
qreal verschiebung(const Zelle& z)
{
    return z.text->transform().dx();
}

// A text of the heading block or the header band, the cell whose lines' centres its box (as a
// PDF gives it) stays in, and where its ink stays.
struct KopfText {
    QGraphicsTextItem* item;
    QRectF zelle;
    QRectF innen; // within the pens of the lines
    QString voll; // what the text says before it is fitted
};

// Per player the name above the line at 55 and the start number between that line and the
// one at 80, then the four cells of the header band.
QList<KopfText> kopfTexte(MainWindow* w, int spieler)
{
    QList<KopfText> l;
    for (QGraphicsItem* i : w->scene->items(Qt::AscendingOrder)) {
        auto* t = qgraphicsitem_cast<QGraphicsTextItem*>(i);
        if (!t || t->transform() != QTransform() || t->pos().y() < 0 || t->pos().y() > 60)
            continue;
        const int k = qRound((t->pos().x() - 400) / 90);
        if (t->pos().x() != 400 + 90 * k || k < 0 || k >= spieler)
            continue;
        const qreal p = 400 + 90 * k;
        if (t->pos().y() == 0)
            l << KopfText{t, QRectF(p, 0, 90, 55), QRectF(p + 1.5, 2.5, 87, 51), w->spielerName(k)};
        else if (t->toPlainText().startsWith(QLatin1String("StartNr: ")))
            // Its box begins at its place above the line, its letters below.
            l << KopfText{t, QRectF(p, 50, 90, 30), QRectF(p + 1.5, 56.5, 87, 22),
                          QStringLiteral("StartNr: %1").arg(w->spielerMgldNr(k))};
    }
    // The band's cells have no lines; below them lies the frame.
    const QStringList band = w->kopfzeilenTexte();
    for (int i = 0; i < w->kopfZellen.size(); ++i) {
        const QRectF zelle = rechteck(w->kopfZellen[i]);
        l << KopfText{w->kopfZellen[i].text, zelle, zelle.adjusted(0, 0, 0, -2.5), band.value(i)};
    }
    return l;
}

// The text as the sheet shows it says all of it, or its beginning cut with "…".
bool ganzOderGekuerzt(const QString& gezeigt, const QString& voll)
{
    const QString g = gezeigt.simplified();
    const QString v = voll.simplified();
    auto ohneBlanks = [](QString t) { return t.remove(QLatin1Char(' ')); };
    if (ohneBlanks(g) == ohneBlanks(v))
        return true;
    return g.endsWith(QChar(0x2026)) && ohneBlanks(v).startsWith(ohneBlanks(g.chopped(1)));
}

} // namespace

class TestBlatt : public QObject
{
    Q_OBJECT

private slots:
    void init() { allesLoeschen(); }

    void zelleAusrichtung();
    void ansichtUndZoom();
    void raster_data();
    void raster();
    void tabellenkopf_data();
    void tabellenkopf();
    void kopfTexteInIhrenLinien_data();
    void kopfTexteInIhrenLinien();
    void kopfzeileWirdNeuGeschrieben();
    void langeNamenInIhrenZellen_data();
    void langeNamenInIhrenZellen();
    void langeNamenImPdf_data() { langeNamenInIhrenZellen_data(); }
    void langeNamenImPdf();
    void abrechnungsblock_data();
    void abrechnungsblock();
    void ergebnisListeOhneBandUndBlock();
    void bildPunkte_data();
    void bildPunkte();
};

// Tests Zelle on its own, without a window: one cell 50 wide at x = 100, with the text item placed
// at the cell's top left corner.
void TestBlatt::zelleAusrichtung()
{
    QGraphicsScene szene;
    auto* rect = szene.addRect(QRectF(100, 40, 50, 30));
    auto* text = new QGraphicsTextItem;
    text->setPos(100, 40);
    szene.addItem(text);
    Zelle z(rect, text, Qt::white, Qt::AlignLeft);
    QVERIFY(!text->data(0).isValid());
    QCOMPARE(rect->brush().style(), Qt::NoBrush); // the constructor paints nothing

    // Right: a narrow text ends at the right edge, also when written twice.
    z.setText(QStringLiteral("7"), 7, Qt::AlignRight);
    // The width is measured after the text is set, since it depends on text and font. A text 18
    // wide would have to be shifted by 50 - 18 = 32.
    const qreal breit = text->boundingRect().width();
    QCOMPARE(verschiebung(z), 50 - breit);
    // The shift has to be computed afresh on each write. Were it added to the previous one, the
    // second write would give twice 50 - breit.
    z.setText(QStringLiteral("7"), QVariant(), Qt::AlignRight);
    QCOMPARE(verschiebung(z), 50 - breit);
    QCOMPARE(text->data(0), QVariant(7)); // an invalid value keeps the stored one
    QCOMPARE(text->pos(), QPointF(100, 40)); // shifted by its transform, never moved

    // A text wider than the cell is not shifted to the right, but centred it sticks out.
    z.setText(QStringLiteral("1234567890123"), QVariant(), Qt::AlignRight);
    // Guards the next checks, which mean something only if the text really is wider than the cell.
    // At a width of 120, right alignment would give -70 but stays at 0, while centring gives half
    // of -70, that is -35.
    QVERIFY(text->boundingRect().width() > 50);
    QCOMPARE(verschiebung(z), 0.0);
    z.setText(QStringLiteral("1234567890123"), QVariant(), Qt::AlignCenter);
    QCOMPARE(verschiebung(z), 0.5 * (50 - text->boundingRect().width()));
    QVERIFY(verschiebung(z) < 0);
    QCOMPARE(z.alignment, int(Qt::AlignCenter));
    // Changing the alignment alone moves the existing text at once; no new setText is needed.
    z.setAlignment(Qt::AlignLeft);
    QCOMPARE(verschiebung(z), 0.0);

    // Unlike the constructor, setColor both records the colour and paints the rectangle with it.
    z.setColor(Qt::cyan);
    QCOMPARE(z.color, QColor(Qt::cyan));
    QCOMPARE(rect->brush(), QBrush(Qt::cyan, Qt::SolidPattern));

    // Clearing stores an explicit 0. An invalid value would not do, as it leaves the old number in
    // data(0).
    z.clear();
    QCOMPARE(text->toPlainText(), QString());
    QCOMPARE(text->data(0), QVariant(0));

    // A cell without a text item only records the alignment.
    Zelle leer;
    QCOMPARE(leer.color, QColor(Qt::white));
    QCOMPARE(leer.alignment, int(Qt::AlignLeft));
    leer.setText(QStringLiteral("x"), 1, Qt::AlignRight);
    QCOMPARE(leer.alignment, int(Qt::AlignRight));

    // The free heading texts.
    QGraphicsTextItem* t = createRotatedText(QStringLiteral("Mit"), 270, 80, 100);
    // The new item belongs to no scene yet, so the caller owns it; that is why it is deleted by
    // hand below. A scene would take over ownership when the item is added.
    QCOMPARE(t->scene(), nullptr);
    QCOMPARE(t->pos(), QPointF(80, 100));
    QCOMPARE(t->transform(), QTransform().rotate(270));
    delete t;
}

void TestBlatt::ansichtUndZoom()
{
    auto w = std::make_unique<MainWindow>();
    w->ui->tabSpieleListe->setEnabled(true); // a first start disables the page
    QCOMPARE(w->zoomFaktor, 1.0);
    // One click adds 0.2, so nineteen clicks lead from 1.0 to 1.0 + 19 * 0.2 = 4.8. The fuzzy
    // comparison allows for the rounding that builds up over the repeated additions.
    for (int i = 0; i < 19; ++i)
        w->pbVergroessern->click();
    QVERIFY(qFuzzyCompare(w->listView->transform().m11(), 4.8));
    QCOMPARE(w->listView->transform(), QTransform().scale(w->zoomFaktor, w->zoomFaktor));
    // The twentieth step brings the factor to its upper limit of 5.0, but the view keeps the scale
    // 4.8. Factor and view therefore differ at the limit, and a further step changes neither.
    w->pbVergroessern->click();
    QCOMPARE(w->zoomFaktor, 5.0);
    QVERIFY(qFuzzyCompare(w->listView->transform().m22(), 4.8));
    w->onZoomIn();
    QCOMPARE(w->zoomFaktor, 5.0);

    w->zoomFaktor = 1.0;
    // Assigning the factor does not touch the view; applyZoom() carries it over.
    w->applyZoom();
    w->pbVerkleinern->click();
    w->pbVerkleinern->click();
    QVERIFY(qFuzzyCompare(w->listView->transform().m11(), 0.6));
    // Two clicks gave 0.8 and 0.6. The third would give 0.4, so the factor stops at the lower
    // limit of 0.5 while the view stays at 0.6.
    w->pbVerkleinern->click();
    QCOMPARE(w->zoomFaktor, 0.5);
    QVERIFY(qFuzzyCompare(w->listView->transform().m11(), 0.6));
    // The next step starts from the factor and not from what the view shows: 0.5 + 0.2 = 0.7,
    // where the visible 0.6 would have led to 0.8.
    w->onZoomIn();
    QVERIFY(qFuzzyCompare(w->listView->transform().m11(), 0.7));

    // The zoom survives a rebuild of the sheet.
    liste(3, 0, 36).schreiben();
    // Destroys the old window first. A plain assignment would construct the second window while
    // the first one still exists.
    w.reset();
    w = std::make_unique<MainWindow>();
    w->onZoomIn();
    // The rebuild must leave the view's scale of 1.0 + 0.2 alone, and the view must show the scene
    // that w->scene points to afterwards.
    w->listeNeuAufbauen();
    QVERIFY(qFuzzyCompare(w->listView->transform().m11(), 1.2));
    QCOMPARE(w->listView->scene(), w->scene);

    // Dragging with the left button scrolls the sheet.
    w->resize(1000, 700);
    w->show();
    w->ui->tabWidget->setCurrentWidget(w->ui->tabSpieleListe);
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QScrollBar* leiste = w->listView->verticalScrollBar();
    leiste->setValue(0);
    QWidget* flaeche = w->listView->viewport();
    const int x = flaeche->width() / 2;
    QTest::mousePress(flaeche, Qt::LeftButton, {}, QPoint(x, flaeche->height() - 20));
    for (int y = flaeche->height() - 30; y > 20; y -= 10) {
        // A move event has no button of its own, hence NoButton; the held left button goes into
        // the button state, which is what makes the move a drag. The pointer travels upwards in
        // steps of 10, so the scroll bar's value rises from 0.
        QMouseEvent zug(QEvent::MouseMove, QPoint(x, y), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(flaeche, &zug);
        QTest::qWait(5);
    }
    QTest::mouseRelease(flaeche, Qt::LeftButton, {}, QPoint(x, 20));
    QTRY_VERIFY_WITH_TIMEOUT(leiste->value() > 200, 3000);
}

void TestBlatt::raster_data()
{
    QTest::addColumn<int>("spieler");
    QTest::addColumn<int>("zellen");
    QTest::addColumn<int>("summenZellen");
    QTest::addColumn<QColor>("grund");
    QTest::addColumn<qreal>("z");
    // column, x, width in a game row
    QTest::addColumn<QList<QVector<int>>>("spalten");
    QTest::newRow("drei") << 3 << 23 << 12 << QColor(Qt::white) << -2.0
                          << QList<QVector<int>>{{0, 30, 50}, {1, 80, 30}, {8, 290, 30},
                                                 {9, 320, 40}, {10, 360, 40}, {11, 400, 50},
                                                 {13, 470, 20}, {17, 580, 50}, {20, 670, 20},
                                                 {21, 690, 40}, {22, 730, 0}};
    QTest::newRow("vier") << 4 << 26 << 15 << QColor(Qt::yellow) << -2.0
                          << QList<QVector<int>>{{0, 30, 50}, {19, 650, 20}, {20, 670, 50},
                                                 {21, 720, 20}, {22, 740, 20}, {23, 760, 20},
                                                 {24, 780, 40}, {25, 820, 0}};
}

void TestBlatt::raster()
{
    QFETCH(int, spieler);
    QFETCH(int, zellen);
    QFETCH(int, summenZellen);
    QFETCH(QColor, grund);
    QFETCH(qreal, z);
    QFETCH(QList<QVector<int>>, spalten);
    const int n = spieler == 3 ? 36 : 48;
    liste(spieler, 0, n).schreiben();
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(w->anzahlSpieler, spieler);
    QCOMPARE(w->listView->scene(), w->scene);

    QCOMPARE(w->spielRaster.size(), n + 1);
    for (int r = 0; r < n; ++r)
        QCOMPARE(w->spielRaster[r].size(), zellen);
    QCOMPARE(w->spielRaster[n].size(), summenZellen);

    for (const QVector<int>& s : spalten) {
        const Zelle& zelle = w->spielRaster[4][s[0]];
        QCOMPARE(rechteck(zelle), QRectF(s[1], 220, s[2], 30));
        QCOMPARE(zelle.text->pos(), QPointF(s[1], 220));
    }
    // The totals row starts under player 1's sum; its last cell closes the row.
    const QVector<Zelle>& summen = w->spielRaster[n];
    QCOMPARE(rechteck(summen[0]), QRectF(400, 100 + 30 * n, 50, 30));
    QCOMPARE(rechteck(summen[3 * spieler]), QRectF(400 + 90 * spieler, 100 + 30 * n, 20, 30));
    QCOMPARE(rechteck(summen.last()).width(), 0.0);

    const Zelle& zelle = w->spielRaster[1][0];
    QCOMPARE(zelle.rect->brush(), QBrush(grund, Qt::SolidPattern));
    QCOMPARE(zelle.rect->pen().style(), Qt::NoPen);
    QCOMPARE(zelle.rect->zValue(), z);
    QCOMPARE(zelle.text->zValue(), -1.0);
    QCOMPARE(zelle.schrift().pixelSize(), 18);
    QCOMPARE(zelle.schrift().stretch(), 75);
    Zelle kopie = zelle;
    kopie.setText(QStringLiteral("7"), QVariant(), Qt::AlignRight);
    QCOMPARE(zelle.text->font().pixelSize(), 18);
    QCOMPARE(zelle.text->font().stretch(), 75);
    QCOMPARE(zelle.color, QColor(Qt::white));
    QCOMPARE(zelle.alignment, spieler == 3 ? int(Qt::AlignLeft) : int(Qt::AlignRight));
    QCOMPARE(summen[0].alignment, int(Qt::AlignRight));

    // The dealer tint: game k is dealt by seat k mod players.
    for (int r = 0; r < n; ++r)
        for (int c = 11; c < 11 + 3 * spieler; ++c) {
            const bool geber = (c - 11) / 3 == r % spieler;
            QCOMPARE(w->spielRaster[r][c].color, geber ? QColor(Qt::cyan) : QColor(Qt::white));
        }

    // Game numbers and the heavy line after every round of dealers.
    QCOMPARE(textItems(w->scene, QStringLiteral("%1").arg(n)).size(), 1);
    QCOMPARE(textItems(w->scene, QStringLiteral("%1").arg(n)).first()->pos(),
             QPointF(0, 100 + 30 * (n - 1)));
    QCOMPARE(textItems(w->scene, QStringLiteral("Ergebnis Punkte und Spiele")).first()->pos(),
             QPointF(3, 100 + 30 * n));
    QList<qreal> schwer;
    for (QGraphicsItem* i : w->scene->items())
        if (auto* l = qgraphicsitem_cast<QGraphicsLineItem*>(i))
            if (l->line().dy() == 0 && l->line().x1() == 0 && l->pen().width() == 5
                && l->line().y1() <= 100 + 30 * n)
                schwer << l->line().y1();
    std::sort(schwer.begin(), schwer.end());
    QList<qreal> erwartet;
    for (int g = spieler + 1; g <= n; g += spieler)
        erwartet << 100 + 30 * (g - 1);
    erwartet << 100 + 30 * n;
    QCOMPARE(schwer, erwartet);

    // The scene rectangle: every item with a margin of 10, the header band on top.
    QCOMPARE(w->scene->sceneRect(), w->scene->itemsBoundingRect().adjusted(-10, -10, 10, 10));
    QCOMPARE(w->scene->sceneRect().top(), -40.0);
}

void TestBlatt::tabellenkopf_data()
{
    QTest::addColumn<int>("spieler");
    QTest::addColumn<int>("spielerSchrift");
    QTest::newRow("drei") << 3 << 18;
    QTest::newRow("vier") << 4 << 20;
}

void TestBlatt::tabellenkopf()
{
    QFETCH(int, spieler);
    QFETCH(int, spielerSchrift);
    liste(spieler, 0, 12).schreiben();
    auto w = std::make_unique<MainWindow>();
    QGraphicsScene* s = w->scene;
    const int eigene = QApplication::font().stretch();

    struct Kopf {
        const char* text;
        int winkel;
        QPointF pos;
        int pixel;
        int stretch;
        // Narrowed or moved down only as far as it needs to stay inside its lines.
        bool passend = false;
    };
    const int e = 400 + 90 * spieler;
    const QList<Kopf> koepfe = {
        {"Spiel-Nr.", 270, {3, 100}, 18, eigene},
        {"Spielwert", 270, {40, 100}, 18, eigene},
        {"Mit", 270, {80, 100}, 18, eigene},
        {"Schneider", 270, {170, 100}, 18, eigene},
        {"Schneider anges.", 270, {200, 100}, 18, 62, true},
        {"Schwarz", 270, {230, 100}, 18, 100},
        {"Schwarz anges.", 270, {260, 100}, 18, 62},
        {"Offen", 270, {290, 100}, 18, 100},
        {"+", 0, {330, 50}, 20, 100},
        {"-", 0, {370, 50}, 20, 100},
        {"Anna Maria\nBerger", 0, {400, 0}, spielerSchrift, 62},
        {"StartNr: 12", 0, {490, 50}, spielerSchrift, 62},
        {"Platz3", 0, {580, 72}, spielerSchrift, 62, true},
        {"Eingepasst", 270, {e - 8.0, 100}, spielerSchrift, 62},
        {"Reizung", 270, {e + 30.0, 100}, spielerSchrift, 62},
    };
    for (const Kopf& k : koepfe) {
        const auto items = textItems(s, QString::fromUtf8(k.text));
        QVERIFY2(items.size() == 1, k.text);
        QGraphicsTextItem* t = items.first();
        QCOMPARE(t->pos().x(), k.pos.x());
        if (k.passend)
            QVERIFY2(t->pos().y() >= k.pos.y() && t->pos().y() < k.pos.y() + 6, k.text);
        else
            QCOMPARE(t->pos().y(), k.pos.y());
        QCOMPARE(t->transform(), QTransform().rotate(k.winkel));
        QCOMPARE(t->font().pixelSize(), k.pixel);
        if (k.passend)
            QVERIFY2(t->font().stretch() <= k.stretch && t->font().stretch() >= 50, k.text);
        else
            QCOMPARE(t->font().stretch(), k.stretch);
    }
    QCOMPARE(textItems(s, QStringLiteral("g")).size(), spieler);
    QCOMPARE(textItems(s, QStringLiteral("Platz%1").arg(spieler)).size(), 1);
    QCOMPARE(textItems(s, QStringLiteral("Platz%1").arg(spieler + 1)).size(), 0);

    // The frame of the heading block is as wide as the grid.
    bool rahmen = false;
    for (QGraphicsItem* i : s->items())
        if (auto* r = qgraphicsitem_cast<QGraphicsRectItem*>(i))
            if (r->rect() == QRectF(0, 0, spieler == 3 ? 730 : 820, 100)) {
                rahmen = true;
                QCOMPARE(r->pen().width(), 5);
                QCOMPARE(r->brush().style(), Qt::NoBrush);
            }
    QVERIFY(rahmen);
}

// No heading is cut off or crossed: those read upwards end below the frame, the place labels
// and "g" and "v" lie between the line under the start numbers and the frame.
void TestBlatt::kopfTexteInIhrenLinien_data()
{
    QTest::addColumn<int>("spieler");
    QTest::addColumn<int>("modus");
    QTest::newRow("drei Turnier") << 3 << 0;
    QTest::newRow("vier Turnier") << 4 << 0;
    QTest::newRow("drei Ergebnis") << 3 << 1;
    QTest::newRow("vier Ergebnis") << 4 << 1;
}

void TestBlatt::kopfTexteInIhrenLinien()
{
    QFETCH(int, spieler);
    QFETCH(int, modus);
    liste(spieler, modus, 12).schreiben();
    auto w = std::make_unique<MainWindow>();
    // The frame is 5 wide, the line under the start numbers 3.
    const qreal rahmenInnen = 2.5, linieUnten = 81.5, rahmenUnten = 97.5;
    int hoch = 0, unten = 0;
    QStringList abgeschnitten;
    for (QGraphicsItem* i : w->scene->items(Qt::AscendingOrder)) {
        auto* t = qgraphicsitem_cast<QGraphicsTextItem*>(i);
        if (!t || t->pos().y() < 0 || t->pos().y() > 100)
            continue;
        const QString s = t->toPlainText();
        const QRectF ink = tinte(t);
        qreal von = 0;
        if (t->transform() == QTransform().rotate(270) && t->pos().y() == 100) {
            ++hoch;
            von = rahmenInnen;
        } else if (s.startsWith(QLatin1String("Platz")) || s == QLatin1String("g")
                   || s == QLatin1String("v")) {
            ++unten;
            von = linieUnten;
        } else {
            continue;
        }
        if (ink.top() < von || ink.bottom() > rahmenUnten)
            abgeschnitten << QStringLiteral("%1: %2 bis %3").arg(s).arg(ink.top()).arg(ink.bottom());
    }
    QVERIFY2(abgeschnitten.isEmpty(), qPrintable(abgeschnitten.join(QStringLiteral("; "))));
    QCOMPARE(hoch, 12);
    QCOMPARE(unten, 3 * spieler);
}

// Long names and list names, as the rule lets them through: each stays in its cell, narrowed
// or on fewer lines, at three and four players. The lines around a cell are 3 wide, the
// frame 5.
namespace {

// A window on a stored list of these players (seat 2 with the member number mgldNr) and list name.
std::unique_ptr<MainWindow> fensterMitNamen(int spieler, const QStringList& namen, int mgldNr,
                                            const QString& verein)
{
    DatenbankFixture f = liste(spieler, 0, 12);
    for (int i = 0; i < spieler; ++i)
        f.teilnehmer[i].name = namen[i];
    f.teilnehmer[1].nr = mgldNr;
    f.schreiben();
    setzeEinstellung(QStringLiteral("vereinsname"), verein);
    return std::make_unique<MainWindow>();
}

} // namespace

void TestBlatt::langeNamenInIhrenZellen_data()
{
    QTest::addColumn<int>("spieler");
    QTest::addColumn<QStringList>("namen");
    QTest::addColumn<int>("mgldNr");
    QTest::addColumn<QString>("verein");
    // How the names are set, where that is settled: one word a line where it fits, else fewer
    // lines in the same font.
    QTest::addColumn<QStringList>("gesetzt");
    const QString verein = QStringLiteral("Skatfreunde Kreuz-Bube 1970 e.V. Musterstadt");
    const QString verein60 = QStringLiteral("Skat- und Kartenspielverein Kreuz-Bube 1970 e.V. Musterstadt");
    const QString verein100 = QStringLiteral("Erster Skat- und Kartenspielverein Kreuz-Bube und Herz-Dame "
                                             "von 1970 e.V. Musterstadt an der Oberen Elbe");
    const QString wort42 = QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitän");
    const QString wort60 = QStringLiteral("Abcdefghijklmnopqrstuvwxyz").repeated(3).left(60);
    const QString namen60 = QStringLiteral("Maximilian Alexander Friedrich von Hohenberg-Sternwald-Bergen");
    QTest::newRow("drei, drei Woerter")
        << 3 << QStringList({"Karl Heinz Schmidt", "Bernd Ott", "Carla"}) << 12 << verein
        << QStringList({"Karl Heinz\nSchmidt", "Bernd\nOtt", "Carla"});
    QTest::newRow("vier, drei Woerter")
        << 4 << QStringList({"Karl Heinz Schmidt", "Bernd Ott", "Carla", "Dieter"}) << 12 << verein
        << QStringList({"Karl Heinz\nSchmidt", "Bernd\nOtt", "Carla", "Dieter"});
    QTest::newRow("drei, 40 Zeichen")
        << 3 << QStringList({"Maximilian Alexander von Hohenberg-Stein", "Hans-Joachim Meyer-Lüdenscheid", "Ida"})
        << 123456 << verein60 << QStringList();
    QTest::newRow("vier, 40 Zeichen")
        << 4 << QStringList({"Maximilian Alexander von Hohenberg-Stein", "Hans-Joachim Meyer-Lüdenscheid", "Ida", wort42})
        << 123456 << verein60 << QStringList();
    QTest::newRow("drei, 60 Zeichen") << 3 << QStringList({namen60, wort60, wort42}) << 2147483647
                                      << verein100 << QStringList();
    QTest::newRow("vier, 60 Zeichen") << 4 << QStringList({namen60, wort60, wort42, "Ida Ott"})
                                      << -2147483647 - 1 << verein100 << QStringList();
    QTest::newRow("vier, 300 Zeichen")
        << 4 << QStringList({QStringLiteral("Anna Berg ").repeated(30).trimmed(), QString(300, QLatin1Char('W')),
                             "Carla", "Dieter"})
        << 12 << QStringLiteral("Skatfreunde ").repeated(25) << QStringList();
    // The longest the rule takes.
    QTest::newRow("drei, 32767 Zeichen")
        << 3 << QStringList({QStringLiteral("Anna Berger ").repeated(2731).left(32767), QString(32767, QLatin1Char('i')), "Carla"})
        << 12 << QString(32767, QLatin1Char('x')) << QStringList();
}

void TestBlatt::langeNamenInIhrenZellen()
{
    QFETCH(int, spieler);
    QFETCH(QStringList, namen);
    QFETCH(int, mgldNr);
    QFETCH(QString, verein);
    QFETCH(QStringList, gesetzt);
    auto w = fensterMitNamen(spieler, namen, mgldNr, verein);
    QCOMPARE(w->vereinsname, verein);

    const QList<KopfText> texte = kopfTexte(w.get(), spieler);
    QCOMPARE(texte.size(), 2 * spieler + 4);
    QStringList daneben;
    for (const KopfText& k : texte) {
        const QRectF ink = tinte(k.item);
        if (!k.innen.contains(ink))
            daneben << QStringLiteral("%1: %2,%3 bis %4,%5")
                           .arg(k.item->toPlainText().left(20))
                           .arg(ink.left()).arg(ink.top()).arg(ink.right()).arg(ink.bottom());
        QVERIFY2(ganzOderGekuerzt(k.item->toPlainText(), k.voll), qPrintable(k.item->toPlainText()));
    }
    QVERIFY2(daneben.isEmpty(), qPrintable(daneben.join(QStringLiteral("; "))));

    // Names up to 60 characters are shown whole, the list name up to 100.
    for (const KopfText& k : texte)
        if (k.voll.size() <= 60 || (k.voll == verein && verein.size() <= 100))
            QVERIFY2(!k.item->toPlainText().contains(QChar(0x2026)), qPrintable(k.voll));
    for (int i = 0; i < gesetzt.size(); ++i) {
        QCOMPARE(texte[2 * i].item->toPlainText(), gesetzt[i]);
        QCOMPARE(texte[2 * i].item->font().stretch(), 62);
        QCOMPARE(texte[2 * i].item->font().pixelSize(), spieler == 3 ? 18 : 20);
    }

    // The band keeps the cells' texts in their places when it is written again.
    w->ui->spbTischNr->setValue(9);
    QCOMPARE(w->kopfZellen[3].text->toPlainText(), QStringLiteral("Tisch-Nr: 9"));
    QVERIFY(texte[2 * spieler].innen.contains(tinte(w->kopfZellen[0].text)));
}

// The PDF shows the same: every word of those texts inside its cell on the page.
void TestBlatt::langeNamenImPdf()
{
    QFETCH(int, spieler);
    QFETCH(QStringList, namen);
    QFETCH(int, mgldNr);
    QFETCH(QString, verein);
    auto w = fensterMitNamen(spieler, namen, mgldNr, verein);
    w->onSaveListe(false);
    const QList<PdfWort> woerter = pdfWoerter(w->pdfDatei);
    QVERIFY2(!woerter.isEmpty(), "pdftotext liest das PDF nicht");
    const QTransform seite = aufPdfSeite(w->listView);

    QStringList daneben;
    for (const KopfText& k : kopfTexte(w.get(), spieler)) {
        const QRectF zelle = seite.mapRect(k.zelle).adjusted(-0.5, -0.5, 0.5, 0.5);
        const QString gezeigt = k.item->toPlainText().normalized(QString::NormalizationForm_KC);
        for (const QString& wort : gezeigt.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            // The word nearest to the cell: a number or "StartNr:" stands elsewhere too.
            const PdfWort* naechstes = nullptr;
            qreal abstand = 0;
            for (const PdfWort& p : woerter) {
                const QPointF d = p.rahmen.center() - zelle.center();
                if (p.text == wort && (!naechstes || d.manhattanLength() < abstand)) {
                    naechstes = &p;
                    abstand = d.manhattanLength();
                }
            }
            if (!naechstes)
                daneben << QStringLiteral("%1 fehlt").arg(wort.left(20));
            else if (!zelle.contains(naechstes->rahmen))
                daneben << QStringLiteral("%1: %2,%3 bis %4,%5 nicht in %6,%7 bis %8,%9")
                               .arg(wort.left(20))
                               .arg(naechstes->rahmen.left()).arg(naechstes->rahmen.top())
                               .arg(naechstes->rahmen.right()).arg(naechstes->rahmen.bottom())
                               .arg(zelle.left()).arg(zelle.top()).arg(zelle.right()).arg(zelle.bottom());
        }
    }
    QVERIFY2(daneben.isEmpty(), qPrintable(daneben.join(QStringLiteral("; "))));
}

void TestBlatt::kopfzeileWirdNeuGeschrieben()
{
    liste(4, 0, 48).schreiben();
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(w->kopfZellen.size(), 4);
    // The four cells adjoin one another and lie above y = 0, so the band does not push the heading
    // block or the grid down.
    const QList<QRectF> rechtecke = {{0, -30, 300, 30}, {300, -30, 180, 30}, {480, -30, 100, 30},
                                     {580, -30, 100, 30}};
    const QStringList texte = {"MeinVerein", "Datum: 18.12.2026", "Serie: 2", "Tisch-Nr: 7"};
    for (int i = 0; i < 4; ++i) {
        const Zelle& z = w->kopfZellen[i];
        QCOMPARE(rechteck(z), rechtecke[i]);
        QCOMPARE(text(z), texte[i]);
        QCOMPARE(z.rect->pen().style(), Qt::NoPen);
        QCOMPARE(z.rect->brush().style(), Qt::NoBrush);
        QCOMPARE(z.text->font().pixelSize(), 18);
        QCOMPARE(z.text->font().stretch(), 75);
        QCOMPARE(z.text->zValue(), -1.0);
    }

    // A new table number rewrites the band only; the sheet is not rebuilt.
    QGraphicsRectItem* alt = w->spielRaster[0][0].rect;
    const int items = w->scene->items().size();
    w->ui->spbTischNr->setValue(9);
    w->vereinsname = QStringLiteral("Skatfreunde");
    // The club name is a plain member, and assigning it notifies nobody, so the band has to be
    // refreshed by this call.
    w->aktualisiereKopfzeile();
    QCOMPARE(text(w->kopfZellen[3]), QStringLiteral("Tisch-Nr: 9"));
    QCOMPARE(text(w->kopfZellen[0]), QStringLiteral("Skatfreunde"));
    QCOMPARE(w->spielRaster[0][0].rect, alt);
    QCOMPARE(w->scene->items().size(), items);

    // Rebuilding keeps exactly the four cells of the new band.
    w->listeNeuAufbauen();
    // The second rebuild would show cells left over from the first as a list longer than four. The
    // last check makes sure that the cells belong to the current scene and not to a replaced one.
    w->listeNeuAufbauen();
    QCOMPARE(w->kopfZellen.size(), 4);
    QCOMPARE(text(w->kopfZellen[3]), QStringLiteral("Tisch-Nr: 9"));
    QVERIFY(w->scene->items().contains(w->kopfZellen[3].text));
}

void TestBlatt::abrechnungsblock_data()
{
    QTest::addColumn<int>("spieler");
    QTest::addColumn<qreal>("e");      // lower edge of the totals row
    QTest::addColumn<qreal>("rahmen"); // upper edge of the frame
    QTest::newRow("drei") << 3 << 100.0 + 37 * 30 << 100.0 + 37 * 30;
    // The totals row of 48 games runs from 1540 to 1570. The block starts below it, but the frame
    // starts one row higher, at its upper edge.
    QTest::newRow("vier") << 4 << 100.0 + 49 * 30 << 100.0 + 48 * 30;
}

void TestBlatt::abrechnungsblock()
{
    QFETCH(int, spieler);
    QFETCH(qreal, e);
    QFETCH(qreal, rahmen);
    liste(spieler, 0, spieler == 3 ? 36 : 48).schreiben();
    auto w = std::make_unique<MainWindow>();
    w->ui->leGewSpieleAbzglVerlSpiele->setText(QStringLiteral("50"));
    w->ui->leVerlSpieleDerGegenspieler3->setText(QStringLiteral("40"));
    w->ui->leVerlSpieleDerGegenspieler4->setText(QStringLiteral("30"));
    w->ui->leKartengeld->setText(QStringLiteral("1,5"));
    w->ui->leVerlSpiele1Bis5->setText(QStringLiteral("1.0"));
    w->ui->leVerlSpieleAb6->setText(QStringLiteral("2.0"));
    w->ui->lePreisSkat->setText(QStringLiteral("10.0"));
    w->listeNeuAufbauen();

    const auto& block = spieler == 3 ? w->abrechnungZeilen3 : w->abrechnungZeilen4;
    QVERIFY((spieler == 3 ? w->abrechnungZeilen4 : w->abrechnungZeilen3).isEmpty());
    QCOMPARE(block.size(), 8);
    const QStringList labels = {
        "Punkte gew Spiele abzgl verl. Spiele * 50",
        QStringLiteral("Punkte verl. Spiele der Gegenspieler * %1").arg(spieler == 3 ? 40 : 30),
        "Gesamtpunkte = Endergebnis",
        "Kartengeld 1.5 Euro",
        "Verlorene Spiele 1-5 1.0 ab 6 2.0 Euro",
        "Platz: 1=0.00, 2=1.50, 3=2.50, 4=3.00 Euro",
        "Startgeld 10.0 Euro 1. Serie",
        "Summe"};
    for (int r = 0; r < 8; ++r) {
        QCOMPARE(block[r].size(), spieler + 1);
        QCOMPARE(text(block[r][0]), labels[r]);
        QCOMPARE(rechteck(block[r][0]), QRectF(0, e + 30 * r, 400, 30));
        const QColor label = r == 2 ? QColor(Qt::cyan) : r == 7 ? QColor(Qt::red)
                                                                 : QColor(Qt::lightGray);
        QCOMPARE(block[r][0].color, label);
        QCOMPARE(block[r][0].rect->brush().color(), label);
        for (int k = 1; k <= spieler; ++k) {
            const Zelle& z = block[r][k];
            QCOMPARE(rechteck(z), QRectF(400 + 90 * (k - 1), e + 30 * r, 90, 30));
            // The rebuild ends with the totals, which fill the value cells.
            const QColor wert = r == 2 ? QColor(Qt::cyan) : r == 7 ? QColor(Qt::red)
                                                                    : QColor(Qt::lightGray);
            QVERIFY(!text(z).isEmpty());
            QCOMPARE(z.color, wert);
            QCOMPARE(z.rect->brush(), QBrush(wert, Qt::SolidPattern));
            QCOMPARE(z.rect->zValue(), -2.0);
            QCOMPARE(z.text->zValue(), -1.0);
            QCOMPARE(z.text->font().pixelSize(), 13);
            QCOMPARE(z.text->pos(), QPointF(400 + 90 * (k - 1), e + 30 * r));
        }
    }

    // The frame, as wide as the grid, down to the last row; at four players it also
    // encloses the totals row.
    const QRectF erwartet(0, rahmen, spieler == 3 ? 730 : 820, e + 240 - rahmen);
    bool gefunden = false;
    for (QGraphicsItem* i : w->scene->items())
        if (auto* r = qgraphicsitem_cast<QGraphicsRectItem*>(i))
            if (r->rect() == erwartet && r->pen().width() == 5)
                gefunden = true;
    QVERIFY(gefunden);
}

void TestBlatt::ergebnisListeOhneBandUndBlock()
{
    // A restored Ergebnis list has as many rows as stored games.
    DatenbankFixture f = liste(3, 1, 10);
    f.spiele << kreuz(1, 1, 24) << kreuz(2, 2, 24) << kreuz(3, 3, -48);
    f.schreiben();
    MeldungsHelfer meldungen; // a full list announces "Rundenende erreicht!"
    auto w = std::make_unique<MainWindow>();
    QVERIFY(w->kopfZellen.isEmpty());
    QVERIFY(w->abrechnungZeilen3.isEmpty());
    // Three games plus the totals row make 4 rows; the 10 passed to liste() does not set the size
    // here.
    QCOMPARE(w->spielRaster.size(), 4);
    // Column 17 is 11 + 3 * 2, the first cell of player 3, and row 2 is the third game.
    QCOMPARE(text(w->spielRaster[2][17]), QStringLiteral("-48"));
    // Without a band this call must do nothing; writing to the four cells would index an empty
    // list.
    w->aktualisiereKopfzeile();
    QVERIFY(w->kopfZellen.isEmpty());
    QVERIFY(textItems(w->scene, QStringLiteral("Spielwert")).size() == 1);
    QVERIFY(w->scene->sceneRect().top() > -30);
}

void TestBlatt::bildPunkte_data()
{
    QTest::addColumn<int>("spieler");
    QTest::addColumn<QColor>("grund");
    QTest::newRow("drei") << 3 << QColor(Qt::white);
    QTest::newRow("vier") << 4 << QColor(Qt::yellow);
}

// Samples the painted picture instead of item properties, so it also notices when one item covers
// another. The points are scene coordinates, chosen inside a cell or directly on a line.
void TestBlatt::bildPunkte()
{
    QFETCH(int, spieler);
    QFETCH(QColor, grund);
    const int n = spieler == 3 ? 36 : 48;
    DatenbankFixture f = liste(spieler, 0, n);
    f.spiele << kreuz(1, 1, 24);
    f.schreiben();
    auto w = std::make_unique<MainWindow>();
    QGraphicsScene* s = w->scene;
    const QImage img = bild(s);
    auto bei = [&](qreal x, qreal y) { return farbe(img, s, QPointF(x, y)); };

    // The dealer's cells: player 1 in row 0 and row "players", player 2 in row 1.
    QCOMPARE(bei(480, 115), QColor(Qt::cyan));
    // Row 3 at three players or row 4 at four: the deal has gone round once and is back at player
    // 1.
    QCOMPARE(bei(460, 100 + 30 * spieler + 15), QColor(Qt::cyan));
    QCOMPARE(bei(550, 145), QColor(Qt::cyan));
    QCOMPARE(bei(460, 145), grund);
    QCOMPARE(bei(95, 175), grund);
    if (spieler == 4)
        QCOMPARE(bei(730, 100 + 30 * 3 + 15), QColor(Qt::cyan));
    // Row lines: the heavy one above the first game of the second round.
    QCOMPARE(bei(215, 100 + 30 * spieler), QColor(Qt::black));
    // A pen 5 wide reaches 2.5 to either side of its line, so the point 2 below is still black.
    // The same distance below a light line already shows the background. At x = 215 the points lie
    // in the middle of a cell, away from the vertical lines.
    QCOMPARE(bei(215, 100 + 30 * spieler + 2), QColor(Qt::black));
    QCOMPARE(bei(215, 100 + 30 * (spieler + 1) + 3), grund);
    QCOMPARE(bei(215, 100 + 30 * (spieler - 1) + 2), grund); // a light line

    // The summary block: labels of rows 2 and 7, value cells grey but for the totals' colours
    // in rows 2 and 7, the empty strip right of it.
    const qreal e = 100 + 30 * (n + 1);
    QCOMPARE(bei(350, e + 75), QColor(Qt::cyan));
    QCOMPARE(bei(350, e + 225), QColor(Qt::red));
    QCOMPARE(bei(350, e + 105), QColor(Qt::lightGray));
    QCOMPARE(bei(445, e + 105), QColor(Qt::lightGray));
    QCOMPARE(bei(445, e + 225), QColor(Qt::red));
    QCOMPARE(bei(400 + 90 * spieler + 30, e + 100), QColor(Qt::white));
    // The point lies on the vertical line that closes the last player's column; the point before
    // it is 30 further right, in the strip between that line and the frame.
    QCOMPARE(bei(400 + 90 * spieler, e + 100), QColor(Qt::black));
}

// The Q_OBJECT class lives in this .cpp file, so its moc output has to be included after the
// class; without it the meta-object code would be missing at link time.
KLADDO_TEST_MAIN(TestBlatt)
#include "tst_blatt.moc"
