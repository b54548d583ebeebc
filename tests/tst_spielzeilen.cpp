// The game rows of the score sheet, the running standings after corrections and deletions,
// the rebuild, and the sheets of Bierlachs rounds.
#include <QtTest>

#include <QComboBox>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPointer>
#include <QSpinBox>
#include <QStandardItemModel>

#include <memory>

#include "hilfe_blatt.h"
#include "listview.h"
#include "mainwindow.h"
#include "ui_mainwindow.h"

using namespace TestHilfe;
using namespace BlattHilfe;

namespace {

// The texts of one grid row at the given columns.
QStringList zeilenTexte(const QVector<Zelle>& zeile, const QList<int>& spalten)
{
    QStringList l;
    for (int c : spalten)
        l << text(zeile.value(c));
    return l;
}

const QList<int> spielerSpalten3 = {11, 12, 13, 14, 15, 16, 17, 18, 19};
const QStringList leer9 = {"", "", "", "", "", "", "", "", ""};

} // namespace

class TestSpielzeilen : public QObject
{
    Q_OBJECT

private slots:
    void init() { allesLoeschen(); }

    void zeilenBeimWiederherstellen();
    void viererZeilen();
    void neuesSpielSchreibtNurSeineZeile();
    void zeilenAusserhalbDesRasters();
    void loeschenInDerMitte();
    void korrekturUndLeereListe();
    void eingepasstZaehltGespeicherteSpiele();
    void nullzeileBeimSerienstart();
    void neuAufbauenJeModus();
    void bierlachsRunde();
    void bierlachsRundeVierSpieler();
};

void TestSpielzeilen::zeilenBeimWiederherstellen()
{
    DatenbankFixture f = liste(3, 0, 36);
    SpielDaten grand;
    grand.spiel = 24;
    grand.ohne = 2;
    grand.hand = grand.schneider = grand.angSchneider = true;
    grand.schwarz = grand.angSchwarz = grand.offen = true;
    grand.gewonnen = grand.spieler3 = 264;
    f.spiele << kreuz(1, 1, 24, 18) << kreuz(2, 2, -48, 20) << eingepasst(3) << zeile(4, grand)
             << eingepasst(5) << kreuz(6, 1, -48, 30);
    f.schreiben();
    auto w = std::make_unique<MainWindow>();
    const auto& r = w->spielRaster;

    // Game value, matadors, levels, won and lost value.
    QCOMPARE(zeilenTexte(r[0], {0, 1, 2, 3, 9, 10, 20, 21}),
             QStringList({"12", "1", "", "", "24", "", "", "18"}));
    QCOMPARE(zeilenTexte(r[1], {0, 9, 10, 21}), QStringList({"12", "", "48", "20"}));
    QCOMPARE(zeilenTexte(r[2], {0, 1, 9, 10, 20, 21}), QStringList({"--", "", "", "", "1", ""}));
    QCOMPARE(zeilenTexte(r[3], {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 21}),
             QStringList({"24", "", "2", "X", "X", "X", "X", "X", "X", "264", ""}));
    QCOMPARE(text(r[4][20]), QStringLiteral("2"));

    // Running sums: only the declarer's cells, and only its won or its lost count.
    QCOMPARE(zeilenTexte(r[0], spielerSpalten3),
             QStringList({"24", "1", "", "", "", "", "", "", ""}));
    QCOMPARE(zeilenTexte(r[1], spielerSpalten3),
             QStringList({"", "", "", "-48", "", "1", "", "", ""}));
    QCOMPARE(zeilenTexte(r[2], spielerSpalten3), leer9);
    QCOMPARE(zeilenTexte(r[3], spielerSpalten3),
             QStringList({"", "", "", "", "", "", "264", "1", ""}));
    QCOMPARE(zeilenTexte(r[5], spielerSpalten3),
             QStringList({"-24", "", "1", "", "", "", "", "", ""}));
    QVERIFY(w->spielRaster[6].first().text->toPlainText().isEmpty());

    // The totals row: every player's tally, the passed-in count, nothing under the bid.
    QCOMPARE(zeilenTexte(r[36], {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
             QStringList({"-24", "1", "1", "-48", "0", "1", "264", "1", "0", "2", ""}));

    // Item data: the score on the row's cells, the tally in the totals row, the marks.
    QCOMPARE(r[0][0].text->data(0).toInt(), 12);
    QCOMPARE(r[2][0].text->data(0).toInt(), 0);
    QCOMPARE(r[5][11].text->data(0).toInt(), -48);
    QCOMPARE(r[5][13].text->data(0).toInt(), -48);
    QCOMPARE(r[36][0].text->data(0).toInt(), -24);
    QCOMPARE(r[3][3].text->data(0), QVariant(true));
    QCOMPARE(r[2][20].text->data(0), QVariant(true));
    QVERIFY(!r[0][21].text->data(0).isValid());

    // Alignment: sums right, counts centred, levels centred.
    const Zelle& summe = r[0][11];
    QCOMPARE(summe.text->transform().dx(), 50 - summe.text->boundingRect().width());
    const Zelle& zaehler = r[0][12];
    QCOMPARE(zaehler.text->transform().dx(), 0.5 * (20 - zaehler.text->boundingRect().width()));
    QCOMPARE(r[3][5].alignment, int(Qt::AlignCenter));
}

void TestSpielzeilen::viererZeilen()
{
    // Player 2 wins 48 as game 5, after a won 20 and a lost -40.
    DatenbankFixture f = liste(4, 0, 48);
    f.spiele << kreuz(1, 2, 20) << kreuz(2, 1, 24) << kreuz(3, 2, -40) << kreuz(4, 4, -24, 0)
             << kreuz(5, 2, 48, 23) << eingepasst(6);
    f.schreiben();
    auto w = std::make_unique<MainWindow>();
    const auto& r = w->spielRaster;
    QCOMPARE(zeilenTexte(r[4], {14, 15, 16, 24}), QStringList({"28", "2", "", "23"}));
    QCOMPARE(zeilenTexte(r[3], {20, 21, 22, 24}), QStringList({"-24", "", "1", ""}));
    QCOMPARE(text(r[5][23]), QStringLiteral("1"));
    QCOMPARE(zeilenTexte(r[48], {0, 1, 2, 3, 4, 5, 9, 10, 11, 12, 13}),
             QStringList({"24", "1", "0", "28", "2", "1", "-24", "0", "1", "1", ""}));
    QCOMPARE(zeilenTexte(r[48], {6, 7, 8}), QStringList({"", "", ""})); // player 3 never played
}

void TestSpielzeilen::neuesSpielSchreibtNurSeineZeile()
{
    DatenbankFixture f = liste(3, 0, 36);
    f.spiele << kreuz(1, 1, 24) << kreuz(2, 2, 36) << kreuz(3, 3, -48);
    f.schreiben();
    auto w = std::make_unique<MainWindow>();
    const QStringList vorher = texte(w->spielRaster);
    QGraphicsRectItem* ersteZelle = w->spielRaster[0][0].rect;
    const int items = w->scene->items().size();

    einfuegen(kreuz(4, 1, 60));
    w->spielZeileEintragen(4, gespeichert(w->db, 4));

    // Same items, the other rows untouched; only row 3 and the totals row changed.
    QCOMPARE(w->spielRaster[0][0].rect, ersteZelle);
    QCOMPARE(w->scene->items().size(), items);
    QStringList nachher = texte(w->spielRaster);
    QStringList neu;
    for (const QString& t : nachher)
        if (!vorher.contains(t))
            neu << t;
    QCOMPARE(neu, QStringList({"3:0=12", "3:1=1", "3:9=60", "3:11=84", "3:12=2", "3:21=18",
                               "36:0=84", "36:1=2"}));
    QCOMPARE(vorher.size() + 6, nachher.size());
}

void TestSpielzeilen::zeilenAusserhalbDesRasters()
{
    DatenbankFixture f = liste(3, 0, 10);
    f.spiele << kreuz(1, 1, 24);
    f.schreiben();
    auto w = std::make_unique<MainWindow>();
    const QStringList vorher = texte(w->spielRaster);
    QCOMPARE(vorher.size(), 9);
    const QSqlRecord rec = gespeichert(w->db, 1);
    for (int zeile : {0, -1, 11, 1000})
        w->spielZeileEintragen(zeile, rec);
    QCOMPARE(texte(w->spielRaster), vorher);

    // A grid shorter than the number of games: the totals row alone writes nothing; a game
    // draws the sheet anew with every stored game, as a restart does.
    w->ui->spbSpielAnzahl->setValue(20);
    SpielerBilanz null;
    w->spielstandEintragen(0, rec, null, null, null, null, 0, true);
    QCOMPARE(texte(w->spielRaster), vorher);
    w->spielZeileEintragen(15, rec);
    QCOMPARE(w->spielRaster.size(), 21);
    const QStringList neu = texte(w->spielRaster);
    QVERIFY(neu.contains(QStringLiteral("0:11=24")));
    QVERIFY(neu.contains(QStringLiteral("20:0=24")));

    // A cleared list has no grid at all; only a game entered into it draws one.
    w->clearProtokoll(false);
    w->spielstandEintragen(0, rec, null, null, null, null, 0, true);
    w->spielstandEintragen(0, rec, null, null, null, null, 0, false);
    w->spielstaendeAktualisieren();
    QVERIFY(w->spielRaster.isEmpty());
    QVERIFY(w->zeilenZellen(0).isEmpty());
    w->spielZeileEintragen(1, rec);
    QCOMPARE(texte(w->spielRaster), neu);
}

void TestSpielzeilen::loeschenInDerMitte()
{
    DatenbankFixture f = liste(3, 0, 36);
    f.spiele << kreuz(1, 1, 24) << kreuz(2, 2, 30) << kreuz(3, 1, -48) << kreuz(4, 3, 36)
             << kreuz(5, 1, 60);
    f.schreiben();
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(text(w->spielRaster[4][11]), QStringLiteral("36"));

    abfrage(QStringLiteral("DELETE FROM SpielListe WHERE Zeile = 3"));
    abfrage(QStringLiteral("UPDATE SpielListe SET Zeile = Zeile - 1 WHERE Zeile > 3"));
    w->spielstaendeAktualisieren();

    const auto& r = w->spielRaster;
    QCOMPARE(zeilenTexte(r[0], spielerSpalten3),
             QStringList({"24", "1", "", "", "", "", "", "", ""}));
    QCOMPARE(zeilenTexte(r[1], spielerSpalten3),
             QStringList({"", "", "", "30", "1", "", "", "", ""}));
    QCOMPARE(zeilenTexte(r[2], spielerSpalten3),
             QStringList({"", "", "", "", "", "", "36", "1", ""}));
    QCOMPARE(zeilenTexte(r[3], spielerSpalten3),
             QStringList({"84", "2", "", "", "", "", "", "", ""}));
    QCOMPARE(zeilenTexte(r[2], {0, 9, 10}), QStringList({"12", "36", ""}));
    for (const Zelle& z : r[4])
        QCOMPARE(text(z), QString());
    QCOMPARE(zeilenTexte(r[36], {0, 1, 2, 3, 4, 5, 6, 7, 8}),
             QStringList({"84", "2", "0", "30", "1", "0", "36", "1", "0"}));
}

void TestSpielzeilen::korrekturUndLeereListe()
{
    DatenbankFixture f = liste(3, 0, 36);
    f.spiele << kreuz(1, 1, 24) << kreuz(2, 1, 36) << kreuz(3, 2, 24);
    f.schreiben();
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(text(w->spielRaster[1][11]), QStringLiteral("60"));

    // Game 1 turns from won into lost: from its row on player 1 drops by 24 + 48.
    abfrage(QStringLiteral(
        "UPDATE SpielListe SET Gewonnen = 0, Verloren = 48, Spieler1 = -48 WHERE Zeile = 1"));
    w->spielstaendeAktualisieren();
    const auto& r = w->spielRaster;
    QCOMPARE(zeilenTexte(r[0], {9, 10, 11, 12, 13}), QStringList({"", "48", "-48", "", "1"}));
    QCOMPARE(zeilenTexte(r[1], {11, 12, 13}), QStringList({"-12", "1", ""}));
    QCOMPARE(zeilenTexte(r[36], {0, 1, 2}), QStringList({"-12", "1", "1"}));

    // A game with a score but neither won nor lost value shows zeros for its declarer.
    abfrage(QStringLiteral("UPDATE SpielListe SET Gewonnen = 0, Verloren = 0 WHERE Zeile = 3"));
    w->spielstaendeAktualisieren();
    QCOMPARE(zeilenTexte(r[2], {14, 15, 16}), QStringList({"0", "0", "0"}));

    // The last games deleted: nothing of them stays on the sheet.
    abfrage(QStringLiteral("DELETE FROM SpielListe"));
    w->spielstaendeAktualisieren();
    QCOMPARE(texte(w->spielRaster), QStringList());
    QCOMPARE(w->spielRaster.size(), 37);
}

void TestSpielzeilen::eingepasstZaehltGespeicherteSpiele()
{
    DatenbankFixture f = liste(3, 0, 36);
    f.spiele << eingepasst(1) << kreuz(2, 1, 24) << kreuz(3, 2, 24);
    f.schreiben();
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(text(w->spielRaster[0][20]), QStringLiteral("1"));

    // The passed-in game is deleted; its mark stays on row 0, which now holds a won game.
    abfrage(QStringLiteral("DELETE FROM SpielListe WHERE Zeile = 1"));
    abfrage(QStringLiteral("UPDATE SpielListe SET Zeile = Zeile - 1 WHERE Zeile > 1"));
    w->spielstaendeAktualisieren();
    QCOMPARE(text(w->spielRaster[0][20]), QString());
    QCOMPARE(text(w->spielRaster[36][9]), QString());

    einfuegen(eingepasst(3));
    w->spielZeileEintragen(3, gespeichert(w->db, 3));
    QCOMPARE(text(w->spielRaster[2][20]), QStringLiteral("1"));
    QCOMPARE(text(w->spielRaster[36][9]), QStringLiteral("1"));
    QCOMPARE(text(w->spielRaster[2][0]), QStringLiteral("--"));

    // A second passed-in game counts both.
    einfuegen(eingepasst(4));
    w->spielZeileEintragen(4, gespeichert(w->db, 4));
    QCOMPARE(text(w->spielRaster[3][20]), QStringLiteral("2"));
    QCOMPARE(text(w->spielRaster[36][9]), QStringLiteral("2"));
}

void TestSpielzeilen::nullzeileBeimSerienstart()
{
    for (int spieler : {3, 4}) {
        allesLoeschen();
        liste(spieler, 0, spieler == 3 ? 36 : 48).schreiben();
        auto w = std::make_unique<MainWindow>();
        const QSqlRecord rec = w->db.record(QStringLiteral("SpielListe"));
        const SpielerBilanz null;
        for (int k = 0; k < spieler; ++k)
            w->spielstandEintragen(k, rec, null, null, null, null, 0, true);
        const QVector<Zelle>& summen = w->spielRaster.last();
        QStringList erwartet;
        for (int i = 0; i < 3 * spieler; ++i)
            erwartet << QStringLiteral("%1:%2=0").arg(w->spielRaster.size() - 1).arg(i);
        QCOMPARE(texte(w->spielRaster), erwartet);
        QCOMPARE(summen[1].alignment, int(Qt::AlignCenter));
        QCOMPARE(summen[0].alignment, int(Qt::AlignRight));

        // The refresh empties the zero row of a player without games.
        einfuegen(kreuz(1, 1, 24));
        w->spielstaendeAktualisieren();
        QCOMPARE(text(summen[0]), QStringLiteral("24"));
        QCOMPARE(text(summen[3]), QString());
    }
}

void TestSpielzeilen::neuAufbauenJeModus()
{
    DatenbankFixture f = liste(3, 0, 36);
    f.spiele << kreuz(1, 1, 24) << eingepasst(2) << kreuz(3, 3, -48);
    f.schreiben();
    auto w = std::make_unique<MainWindow>();
    const QStringList vorher = texte(w->spielRaster);
    const QPointer<QGraphicsTextItem> altText = w->spielRaster[0][0].text;

    // A rebuild from the same list writes over the items it has.
    w->listeNeuAufbauen();
    QVERIFY(altText);
    QCOMPARE(w->spielRaster[0][0].text, altText.data());
    QCOMPARE(texte(w->spielRaster), vorher);
    QCOMPARE(w->abrechnungZeilen3.size(), 8);
    QCOMPARE(w->kopfZellen.size(), 4);

    // Ergebnis: heading and grid only, built anew, the games written all the same.
    w->modus = 1;
    w->listeNeuAufbauen();
    QVERIFY(!altText);
    QCOMPARE(texte(w->spielRaster), vorher);
    QVERIFY(w->abrechnungZeilen3.isEmpty());
    QVERIFY(w->kopfZellen.isEmpty());

    // Bierlachs: nothing changes.
    QGraphicsRectItem* alt = w->spielRaster[0][0].rect;
    w->modus = 2;
    w->listeNeuAufbauen();
    w->erstelleListe3();
    w->erstelleListe4();
    QCOMPARE(w->spielRaster[0][0].rect, alt);
    QCOMPARE(w->spielRaster.size(), 37);
    // Nor does a refresh write the list's games into the sheets of finished rounds.
    w->spielstaendeAktualisieren();
    QCOMPARE(texte(w->spielRaster), vorher);
}

void TestSpielzeilen::bierlachsRunde()
{
    DatenbankFixture f = liste(3, 2, 20);
    f.spiele << kreuz(1, 2, 36) << kreuz(2, 3, -72) << eingepasst(3) << kreuz(4, 1, 48)
             << kreuz(5, 2, -24) << eingepasst(6) << kreuz(7, 3, 60);
    f.schreiben();
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(w->modus, 2);
    QCOMPARE(w->uebersichtModel->rowCount(), 7);
    QVERIFY(w->spielRaster.isEmpty()); // no sheet while a round is played
    QCOMPARE(w->cmbBierlachsRunde->count(), 0);
    QVERIFY(w->zeilenZellen(0).isEmpty());

    w->bierlachsSummen[0] = {1, 0, 132};
    w->bierlachsSummen[1] = {0, 1, 24};
    w->bierlachsSummen[2] = {0, 0, 216};
    w->neueBierlachsRunde();

    const int serie = w->ui->spbSerie->value();
    QCOMPARE(w->cmbBierlachsRunde->count(), 1);
    QCOMPARE(w->cmbBierlachsRunde->itemText(0), QStringLiteral("Runde %1").arg(serie));
    QCOMPARE(w->cmbBierlachsRunde->itemData(0).toInt(), serie);
    QVERIFY(w->bierlachsRunden.contains(serie));
    QPointer<QGraphicsScene> erste = w->bierlachsRunden[serie].scene;
    QVERIFY(erste && erste != w->scene);
    QCOMPARE(w->listView->scene(), erste.data());
    QCOMPARE(w->ui->spbSpielAnzahl->value(), 7);
    QVERIFY(w->kopfZellen.isEmpty());

    const auto& r = w->bierlachsRunden[serie].zeilen;
    QCOMPARE(r.size(), 8);
    QCOMPARE(w->zeilenZellen(0).first().text, r[0][0].text);
    QCOMPARE(rechteck(r[0][0]), QRectF(80, 180, 50, 30)); // heading at (50, 80)
    // Player 2 wins 36: the others are charged.
    QCOMPARE(zeilenTexte(r[0], spielerSpalten3),
             QStringList({"36", "", "", "", "X", "", "36", "", ""}));
    QCOMPARE(r[0][11].text->data(0).toInt(), 36);
    QCOMPARE(r[0][15].text->data(0).toInt(), 0);
    // Player 3 loses 72: charged to itself.
    QCOMPARE(zeilenTexte(r[1], spielerSpalten3),
             QStringList({"", "", "", "", "", "", "72", "", "X"}));
    QCOMPARE(r[1][17].text->data(0).toInt(), -72);
    QCOMPARE(zeilenTexte(r[2], spielerSpalten3), leer9);
    QCOMPARE(zeilenTexte(r[2], {0, 20}), QStringList({"--", "1"}));
    QCOMPARE(zeilenTexte(r[5], {0, 20}), QStringList({"--", "2"}));
    QCOMPARE(zeilenTexte(r[7], {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
             QStringList({"132", "0", "1", "24", "1", "0", "216", "0", "0", "2"}));
    for (int p = 0; p < 3; ++p)
        QCOMPARE(r[7][3 * p].text->data(0).toInt(), w->bierlachsSummen[p].summe);

    // Title, headings without header band, and the scene rectangle.
    bool titel = false;
    for (QGraphicsItem* i : erste->items())
        if (auto* t = qgraphicsitem_cast<QGraphicsTextItem*>(i))
            if (t->toPlainText() == QStringLiteral("Runde %1").arg(serie)) {
                titel = true;
                QCOMPARE(t->pos(), QPointF(50, 50));
                QCOMPARE(t->font().pixelSize(), 18);
            }
    QVERIFY(titel);
    QCOMPARE(erste->sceneRect(), erste->itemsBoundingRect().adjusted(-10, -10, 10, 10));
    const QImage img = bild(erste);
    QCOMPARE(farbe(img, erste, QPointF(530, 195)), QColor(Qt::cyan)); // dealer of game 1
    QCOMPARE(farbe(img, erste, QPointF(530, 225)), QColor(Qt::white));

    // A deletion in the next round does not touch the finished round's sheet.
    const QStringList rundeVorher = texte(r);
    abfrage(QStringLiteral("DELETE FROM SpielListe WHERE Zeile = 1"));
    w->spielstaendeAktualisieren();
    QCOMPARE(texte(r), rundeVorher);
    einfuegen(kreuz(1, 2, 36));

    // The same round end again: a second chooser item, the old sheet replaced and freed.
    w->neueBierlachsRunde();
    QCOMPARE(w->cmbBierlachsRunde->count(), 2);
    QCOMPARE(w->cmbBierlachsRunde->itemData(1).toInt(), serie);
    QVERIFY(erste.isNull());
    QPointer<QGraphicsScene> zweite = w->bierlachsRunden[serie].scene;
    QCOMPARE(w->listView->scene(), zweite.data());

    // The next round; choosing the earlier one shows its sheet as it was.
    w->ui->spbSerie->setValue(serie + 1);
    w->bierlachsSummen[0].summe = 0;
    w->neueBierlachsRunde();
    QCOMPARE(w->cmbBierlachsRunde->currentText(), QStringLiteral("Runde %1").arg(serie + 1));
    QVERIFY(w->listView->scene() != zweite.data());
    w->cmbBierlachsRunde->setCurrentIndex(0);
    QCOMPARE(w->listView->scene(), zweite.data());
    QCOMPARE(text(w->bierlachsRunden[serie].zeilen[7][0]), QStringLiteral("132"));
    QCOMPARE(text(w->bierlachsRunden[serie + 1].zeilen[7][0]), QStringLiteral("0"));

    // A chooser item without a stored round changes nothing.
    w->cmbBierlachsRunde->addItem(QStringLiteral("Runde 99"), 99);
    w->cmbBierlachsRunde->setCurrentIndex(w->cmbBierlachsRunde->count() - 1);
    QCOMPARE(w->listView->scene(), zweite.data());
    w->bierlachsZeileEintragen(1, gespeichert(w->db, 1));
    QVERIFY(w->zeilenZellen(0).isEmpty());
}

void TestSpielzeilen::bierlachsRundeVierSpieler()
{
    DatenbankFixture f = liste(4, 2, 10);
    f.spiele << kreuz(1, 1, 24) << kreuz(2, 3, -48);
    f.schreiben();
    auto w = std::make_unique<MainWindow>();
    w->bierlachsSummen = {{0, {0, 0, 48}}, {1, {0, 1, 24}}, {2, {1, 0, 72}}, {3, {0, 1, 24}}};
    w->neueBierlachsRunde();
    const auto& r = w->bierlachsRunden[w->ui->spbSerie->value()].zeilen;
    QCOMPARE(r.size(), 3);
    QCOMPARE(r[0].size(), 26);
    QCOMPARE(zeilenTexte(r[0], {11, 12, 14, 17, 20}), QStringList({"", "X", "24", "24", "24"}));
    QCOMPARE(zeilenTexte(r[1], {17, 19, 20}), QStringList({"48", "X", ""}));
    // Player 4 never declared; the totals row shows its round figures all the same.
    QCOMPARE(zeilenTexte(r[2], {9, 10, 11}), QStringList({"24", "1", "0"}));
    QCOMPARE(r[2][9].text->data(0).toInt(), 24);
}

KLADDO_TEST_MAIN(TestSpielzeilen)
#include "tst_spielzeilen.moc"
