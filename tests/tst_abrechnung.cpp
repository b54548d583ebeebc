// The Turnier totals of the window: summary block cells and the results report.
#include <QtTest>

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSqlTableModel>
#include <QStandardItemModel>

#include <memory>

#include "client.h"
#include "mainwindow.h"
#include "testhilfe.h"
#include "ui_mainwindow.h"

using namespace TestHilfe;

namespace {

// A summary block of eight rows: a label and n value cells, laid out as on the sheet.
QVector<QVector<Zelle>> baueBlock(QGraphicsScene* scene, int n, double oben = 1200)
{
    // The scene owns both items of a cell. Labels are 400 wide and values 90, so cell 2 of row 7
    // starts at x 490 and, with the default top, at y 1410.
    QVector<QVector<Zelle>> block;
    for (int r = 0; r < 8; ++r) {
        QVector<Zelle> zeile;
        for (int k = 0; k <= n; ++k) {
            const QRectF rect = k == 0 ? QRectF(0, oben + 30 * r, 400, 30)
                                       : QRectF(400 + 90 * (k - 1), oben + 30 * r, 90, 30);
            auto* r_ = new QGraphicsRectItem(rect);
            r_->setBrush(QBrush(Qt::lightGray));
            auto* t = new QGraphicsTextItem;
            t->setPos(rect.topLeft());
            scene->addItem(r_);
            scene->addItem(t);
            zeile << Zelle(r_, t, Qt::lightGray, Qt::AlignLeft);
        }
        zeile[0].setText(QStringLiteral("Zeile %1").arg(r), QVariant(), Qt::AlignLeft);
        block << zeile;
    }
    return block;
}

// The value texts of every block row, cells joined by " ".
QStringList werte(const QVector<QVector<Zelle>>& block)
{
    // Cell 0, the label, is left out. Three empty cells give two blanks, the text andererModus()
    // expects.
    QStringList zeilen;
    for (const QVector<Zelle>& zeile : block) {
        QStringList texte;
        for (int k = 1; k < zeile.size(); ++k)
            texte << zeile[k].text->toPlainText();
        zeilen << texte.join(QLatin1Char(' '));
    }
    return zeilen;
}

// Joins the cells of a row with "|", the form the results message uses too. Every cell needs an
// item, since item() gives null for an unset one.
QStringList rangliste(const QStandardItemModel* m)
{
    QStringList zeilen;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList felder;
        for (int c = 0; c < m->columnCount(); ++c)
            felder << m->item(r, c)->text();
        zeilen << felder.join(QLatin1Char('|'));
    }
    return zeilen;
}

// The flags differ between the seats, so that a mixed-up flag shows in the totals: Anna has both,
// Bernd only preisskat, Carla and Dieter only mitglied. All four stand in the register, but only
// the first three or four sit at the table. The number of games gives 12 rounds either way (36 /
// 3, 48 / 4).
DatenbankFixture tisch(int spieler)
{
    DatenbankFixture f;
    f.register_ = {{1, QStringLiteral("Anna"), true, true},
                   {2, QStringLiteral("Bernd"), false, true},
                   {3, QStringLiteral("Carla"), true, false},
                   {4, QStringLiteral("Dieter"), true, false}};
    f.teilnehmer = f.register_.mid(0, spieler);
    f.tischNr = 5;
    f.serie = 1;
    f.anzahlSpiele = spieler == 3 ? 36 : 48;
    return f;
}

// A game row of the list: the declarer's signed score in his column, a Kreuz game value.
SpielZeile spiel(int zeile, const QVector<int>& spalten)
{
    // Only one column is non-zero, so the sum is the declarer's score. A lost game of -72 gives 0
    // and 72 in the two fields before the player columns, and -72 in the column itself. The list
    // has to keep its 17 values.
    int punkte = 0;
    for (int p : spalten)
        punkte += p;
    return {zeile, {12, 1, 0, 0, 0, 0, 0, 0, 0, punkte > 0 ? punkte : 0, punkte < 0 ? -punkte : 0,
                    spalten.value(0), spalten.value(1), spalten.value(2), spalten.value(3), 0, 0}};
}

// A finished list: the declarer goes round the table; scores[p] is the list of player p's
// signed scores, taken in turn.
QList<SpielZeile> fertigeSpiele(const QVector<QVector<int>>& punkte)
{
    // The inner lists need the length of the first, and there can be at most four of them, one per
    // score column. A round of 24, 36 and 48 gives rows 1 to 3; row 4 is the first player's again.
    QList<SpielZeile> spiele;
    const int n = punkte.size();
    for (int runde = 0; runde < punkte[0].size(); ++runde)
        for (int p = 0; p < n; ++p) {
            QVector<int> spalten(4, 0);
            spalten[p] = punkte[p][runde];
            spiele << spiel(spiele.size() + 1, spalten);
        }
    return spiele;
}

void setzeBetraege(MainWindow* w)
{
    w->kartengeld = 1.5;
    w->verlSpiel1Bis5 = 1.0;
    w->verlSpielAb6 = 2.0;
    w->preisskat = 10.0;
    w->platz1 = 4.0;
    w->platz2 = 2.5;
    w->platz3 = 1.0;
    w->platz4 = 0.5;
}

} // namespace

// Each test stores a list and builds a window on it. fertigeListe() checks the block that the
// window draws itself; the other tests of the totals put in one from baueBlock() and call the
// calculation directly.
class TestAbrechnung : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, so a window starts with the default
    // amounts and without a list left by an earlier test.
    void init() { allesLoeschen(); }

    void flags_data();
    void flags();
    void dreiSpieler();
    void vierSpielerSerie2();
    void andererModus();
    void ohneBlock_data();
    void ohneBlock();
    void zweitliste_data();
    void zweitliste();
    void fertigeListe_data();
    void fertigeListe();
};

void TestAbrechnung::flags_data()
{
    QTest::addColumn<QString>("mitglied");
    QTest::addColumn<QString>("preisskat");
    QTest::addColumn<bool>("istMitglied");
    QTest::addColumn<bool>("istPreisskat");
    QTest::newRow("Ja Nein") << "Ja" << "Nein" << true << false;
    QTest::newRow("Nein Ja") << "Nein" << "Ja" << false << true;
    // Only the exact word Ja counts: another case, an empty text or a leading blank means no.
    QTest::newRow("klein") << "ja" << "JA" << false << false;
    QTest::newRow("leer") << "" << " Ja" << false << false;
}

void TestAbrechnung::flags()
{
    QFETCH(QString, mitglied);
    QFETCH(QString, preisskat);
    QFETCH(bool, istMitglied);
    QFETCH(bool, istPreisskat);
    tisch(3).schreiben();
    // Member number 2 is Bernd, seat index 1. The table is changed afterwards because the fixture
    // itself can only store Ja or Nein.
    abfrage(QStringLiteral("UPDATE Teilnehmer SET Mitglied = '%1', Preisskat = '%2' WHERE MgldNr = 2")
                .arg(mitglied, preisskat));
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(w->istMitglied(1), istMitglied);
    QCOMPARE(w->istPreisskat(1), istPreisskat);
    QVERIFY(w->istMitglied(0) && w->istPreisskat(0));
    // Seats count from 0: index 3 is empty at three players and -1 is no seat, and both have to
    // give false.
    QVERIFY(!w->istMitglied(3) && !w->istPreisskat(3));
    QVERIFY(!w->istMitglied(-1) && !w->istPreisskat(-1));
}

void TestAbrechnung::dreiSpieler()
{
    tisch(3).schreiben();
    auto w = std::make_unique<MainWindow>();
    setzeBetraege(w.get());
    w->gruppe = QStringLiteral("AC");
    w->abrechnungZeilen3 = baueBlock(w->scene, 3);
    QSignalSpy gesendet(w->client, &Client::gesendet);
    // The last row adds the four amounts above it. Anna: 1.50 + 0.00 + 4.00 + 10.00 = 15.50.
    // Bernd: 1.50 + 10.00 = 11.50, with no place amount as he is no member. Carla: 1.50 + 2.50 =
    // 4.00, without start money.
    w->berechneAbrechnung3();

    // No games: every total is 0, so the members Anna and Carla take places 1 and 2 by seat.
    QCOMPARE(werte(w->abrechnungZeilen3),
             QStringList({"0 0 0", "0 0 0", "0 0 0", "1.50 1.50 1.50", "0.00 0.00 0.00",
                          "4.00 0.00 2.50", "10.00 10.00 0.00", "15.50 11.50 4.00"}));
    const Zelle& gesamt = w->abrechnungZeilen3[2][1];
    const Zelle& summe = w->abrechnungZeilen3[7][3];
    // The number behind the text is kept as item data under key 0, points as a whole number and
    // money as a double.
    QCOMPARE(gesamt.text->data(0), QVariant(0));
    QCOMPARE(summe.text->data(0).toDouble(), 4.0);
    QCOMPARE(summe.text->data(0).userType(), int(QMetaType::Double));
    QCOMPARE(gesamt.rect->brush().color(), QColor(Qt::cyan));
    QCOMPARE(summe.rect->brush().color(), QColor(Qt::red));
    QCOMPARE(w->abrechnungZeilen3[3][1].rect->brush().color(), QColor(Qt::lightGray));
    // Right-aligned values end at the cell's right edge; the labels stay as they were.
    const Zelle& geld = w->abrechnungZeilen3[6][2];
    QCOMPARE(geld.alignment, int(Qt::AlignRight));
    QCOMPARE(geld.text->transform().dx(), 90 - geld.text->boundingRect().width());
    QCOMPARE(w->abrechnungZeilen3[0][0].text->toPlainText(), QStringLiteral("Zeile 0"));
    QCOMPARE(w->abrechnungZeilen3[7][0].rect->brush().color(), QColor(Qt::lightGray));

    // The report leaves the start money out: Anna has 1.50 + 4.00 = 5.50 here, against 15.50 in
    // the last row of the block.
    QCOMPARE(rangliste(w->ranglisteModel),
             QStringList({"Anna|5|1|0|0|0|5.50|-", "Bernd|5|1|0|0|0|1.50|-", "Carla|5|1|0|0|0|4.00|-"}));
    // One message to all with every player's line, the member number last.
    QCOMPARE(gesendet.count(), 1);
    QCOMPARE(gesendet.at(0).at(0).toString(),
             QStringLiteral("7:%1:AC$Anna|5|1|0|0|0|5.50|-|1@Bernd|5|1|0|0|0|1.50|-|2@"
                            "Carla|5|1|0|0|0|4.00|-|3").arg(w->eigeneIp));

    // A second run writes the same cells again, not shifted twice, and updates the rows.
    w->kartengeld = 2.0;
    w->berechneAbrechnung3();
    QCOMPARE(gesendet.count(), 2);
    QCOMPARE(werte(w->abrechnungZeilen3)[3], QStringLiteral("2.00 2.00 2.00"));
    QCOMPARE(geld.text->transform().dx(), 90 - geld.text->boundingRect().width());
    QCOMPARE(w->ranglisteModel->rowCount(), 3);
    QCOMPARE(w->ranglisteModel->item(0, 6)->text(), QStringLiteral("6.00"));
}

void TestAbrechnung::vierSpielerSerie2()
{
    tisch(4).schreiben();
    auto w = std::make_unique<MainWindow>();
    setzeBetraege(w.get());
    // Series 2 and table 8 differ from the stored 1 and 5; the report has to show the values of
    // the boxes.
    w->ui->spbSerie->setValue(2);
    w->ui->spbTischNr->setValue(8);
    w->abrechnungZeilen4 = baueBlock(w->scene, 4);
    w->berechneAbrechnung4();

    // Series 2: no card money and no start money; Anna, Carla and Dieter take places 1 to 3.
    QCOMPARE(werte(w->abrechnungZeilen4),
             QStringList({"0 0 0 0", "0 0 0 0", "0 0 0 0", "0.00 0.00 0.00 0.00",
                          "0.00 0.00 0.00 0.00", "4.00 0.00 2.50 1.00", "0.00 0.00 0.00 0.00",
                          "4.00 0.00 2.50 1.00"}));
    QCOMPARE(rangliste(w->ranglisteModel),
             QStringList({"Anna|8|2|0|0|0|4.00|-", "Bernd|8|2|0|0|0|0.00|-",
                          "Carla|8|2|0|0|0|2.50|-", "Dieter|8|2|0|0|0|1.00|-"}));
    // The three-player block of this window stays untouched.
    QVERIFY(w->abrechnungZeilen3.isEmpty());
}

void TestAbrechnung::andererModus()
{
    tisch(3).schreiben();
    auto w = std::make_unique<MainWindow>();
    w->abrechnungZeilen3 = baueBlock(w->scene, 3);
    QSignalSpy gesendet(w->client, &Client::gesendet);
    for (int modus : {1, 2}) {
        // The fixture stores mode 0, in which the other tests get their totals. Modes 1 and 2 have
        // to leave the cells, their colour, the report and the network alone.
        w->modus = modus;
        w->berechneAbrechnung3();
        QCOMPARE(werte(w->abrechnungZeilen3), QVector<QString>(8, QStringLiteral("  ")).toList());
        QCOMPARE(w->abrechnungZeilen3[2][1].rect->brush().color(), QColor(Qt::lightGray));
        QCOMPARE(w->ranglisteModel->rowCount(), 0);
    }
    QCOMPARE(gesendet.count(), 0);
}

void TestAbrechnung::ohneBlock_data()
{
    QTest::addColumn<int>("zeilen");
    QTest::addColumn<int>("zellen");
    // The three-player totals need eight rows of four cells, the label and three values. Each data
    // row misses this in one way: no rows, seven rows, five cells or three cells.
    QTest::newRow("kein Block") << 0 << 0;
    QTest::newRow("sieben Zeilen") << 7 << 4;
    QTest::newRow("Block von vier Spielern") << 8 << 5;
    QTest::newRow("zu schmal") << 8 << 3;
}

void TestAbrechnung::ohneBlock()
{
    QFETCH(int, zeilen);
    QFETCH(int, zellen);
    tisch(3).schreiben();
    auto w = std::make_unique<MainWindow>();
    QVector<QVector<Zelle>> block = baueBlock(w->scene, 4).mid(0, zeilen);
    // Shortens the vectors only; the items stay in the scene, which is why they are counted after
    // this.
    for (QVector<Zelle>& z : block)
        z.resize(zellen);
    w->abrechnungZeilen3 = block;
    const int items = w->scene->items().size();

    // Nothing is written past the cells there are, and nothing is reported.
    QSignalSpy gesendet(w->client, &Client::gesendet);
    w->berechneAbrechnung3();
    QCOMPARE(gesendet.count(), 0);
    for (const QVector<Zelle>& z : w->abrechnungZeilen3)
        for (int k = 1; k < z.size(); ++k)
            QVERIFY(z[k].text->toPlainText().isEmpty());
    QCOMPARE(w->scene->items().size(), items);
    QCOMPARE(w->ranglisteModel->rowCount(), 0);
}

void TestAbrechnung::zweitliste_data()
{
    QTest::addColumn<int>("spieler");
    QTest::addColumn<int>("zweitListeTischNr");
    QTest::addColumn<int>("kopieVonTischNr");
    QTest::addColumn<int>("ranglistenZeilen");
    // Either number alone is enough to keep the list from sending. At three players the report
    // stays empty as well, while at four it still gets its four rows.
    QTest::newRow("drei, Zweitliste") << 3 << 5 << 0 << 0;
    QTest::newRow("drei, Kopie") << 3 << 0 << 5 << 0;
    QTest::newRow("vier, Zweitliste") << 4 << 5 << 0 << 4;
    QTest::newRow("vier, Kopie") << 4 << 0 << 5 << 4;
}

void TestAbrechnung::zweitliste()
{
    QFETCH(int, spieler);
    QFETCH(int, zweitListeTischNr);
    QFETCH(int, kopieVonTischNr);
    QFETCH(int, ranglistenZeilen);
    tisch(spieler).schreiben();
    auto w = std::make_unique<MainWindow>();
    w->zweitListeTischNr = zweitListeTischNr;
    w->kopieVonTischNr = kopieVonTischNr;
    // A reference, so that the block lands in the window's own member, where the calculation looks
    // for it.
    QVector<QVector<Zelle>>& block = spieler == 3 ? w->abrechnungZeilen3 : w->abrechnungZeilen4;
    block = baueBlock(w->scene, spieler);
    QSignalSpy gesendet(w->client, &Client::gesendet);
    spieler == 3 ? w->berechneAbrechnung3() : w->berechneAbrechnung4();
    // A second list, now or before, sends nothing.
    QCOMPARE(gesendet.count(), 0);

    // The block is filled as at a first list.
    QCOMPARE(block[3][1].text->toPlainText(), QStringLiteral("1.00"));
    // No amounts are set here, so the defaults count: 1.00 card money + 0.00 for lost games + 0.00
    // for first place + 10.00 start money.
    QCOMPARE(block[7][1].text->toPlainText(), QStringLiteral("11.00"));
    QCOMPARE(w->ranglisteModel->rowCount(), ranglistenZeilen);
}

void TestAbrechnung::fertigeListe_data()
{
    QTest::addColumn<int>("spieler");
    QTest::addColumn<int>("serie");
    QTest::addColumn<QVector<QVector<int>>>("punkte");
    QTest::addColumn<QStringList>("block");
    QTest::addColumn<QStringList>("zeilen");

    // 36 games: Anna W12 L0 S288, Bernd W6 L6 S-216, Carla W10 L2 S388.
    QVector<QVector<int>> drei(3);
    // Bernd as an example: 6 * 36 - 6 * 72 = -216. His first block row is (6 - 6) * 50 = 0, the
    // second 2 games lost by the others * 40 = 80, and the total -216 + 0 + 80 = -136. His six
    // lost games cost 5 * 1.00 + 1 * 2.00 = 7.00.
    for (int i = 0; i < 12; ++i) {
        drei[0] << 24;
        drei[1] << (i < 6 ? 36 : -72);
        drei[2] << (i < 10 ? 48 : -46);
    }
    QTest::newRow("drei Spieler, Serie 1")
        << 3 << 1 << drei
        << QStringList{"600 0 400", "320 80 240", "1208 -136 1028", "1.00 1.00 1.00",
                       "0.00 7.00 2.00", "0.00 0.00 1.50", "10.00 10.00 0.00", "11.00 18.00 4.50"}
        << QStringList{"Anna|5|1|1208|12|0|1.00|-", "Bernd|5|1|-136|6|6|8.00|-",
                       "Carla|5|1|1028|10|2|4.50|-"};

    // 48 games: Anna W12 S240, Bernd L12 S-480, Carla W8 L4 S0, Dieter W12 S300.
    QVector<QVector<int>> vier(4);
    // At four players a game lost by another counts 30: for Anna 12 + 4 = 16 of them give 480, and
    // 240 + 600 + 480 = 1320. Dieter's 1380 is the best total, so he pays 0.00 for his place and
    // Anna 1.50 as second. Bernd's 12 lost games cost 5 * 1.00 + 7 * 2.00 = 19.00.
    for (int i = 0; i < 12; ++i) {
        vier[0] << 20;
        vier[1] << -40;
        vier[2] << (i < 8 ? 30 : -60);
        vier[3] << 25;
    }
    QTest::newRow("vier Spieler, Serie 2")
        << 4 << 2 << vier
        << QStringList{"600 -600 200 600", "480 120 360 480", "1320 -960 560 1380",
                       "0.00 0.00 0.00 0.00", "0.00 19.00 4.00 0.00", "1.50 0.00 2.50 0.00",
                       "0.00 0.00 0.00 0.00", "1.50 19.00 6.50 0.00"}
        << QStringList{"Anna|5|2|1320|12|0|1.50|-", "Bernd|5|2|-960|0|12|19.00|-",
                       "Carla|5|2|560|8|4|6.50|-", "Dieter|5|2|1380|12|0|0.00|-"};
}

void TestAbrechnung::fertigeListe()
{
    QFETCH(int, spieler);
    QFETCH(int, serie);
    QFETCH(QVector<QVector<int>>, punkte);
    QFETCH(QStringList, block);
    QFETCH(QStringList, zeilen);

    DatenbankFixture f = tisch(spieler);
    f.serie = serie;
    f.datum = QStringLiteral("2024-03-05");
    f.spiele = fertigeSpiele(punkte);
    f.schreiben();
    // The restored list draws its sheet with the summary block and runs the totals; it is
    // full, so it announces the end of the round once the window shows.
    MeldungsHelfer meldungen;
    // The helper has to exist before the window can open a box. Declared first, it is also
    // destroyed last and still answers while the window goes.
    auto w = std::make_unique<MainWindow>();
    w->show();
    QTRY_VERIFY_WITH_TIMEOUT(meldungen.texte().contains(QStringLiteral("Rundenende erreicht!")), 5000);
    meldungen.leeren();
    const QVector<QVector<Zelle>>& zellen = spieler == 3 ? w->abrechnungZeilen3 : w->abrechnungZeilen4;
    QCOMPARE(werte(zellen), block);
    QCOMPARE(rangliste(w->ranglisteModel), zeilen);

    // Typing an amount runs the totals again.
    w->ui->leKartengeld->setText(QStringLiteral("2,5"));
    // Series 2 takes no card money, so the typed 2,5 shows only in series 1, there with a point
    // and two decimals.
    const QString karten = serie == 1 ? QStringLiteral("2.50") : QStringLiteral("0.00");
    QCOMPARE(werte(zellen)[3], QVector<QString>(spieler, karten).toList().join(' '));
    // Back to the default amount, so that the files written below can be compared with the
    // expected rows.
    w->ui->leKartengeld->setText(QStringLiteral("1"));
    QCOMPARE(rangliste(w->ranglisteModel), zeilen);

    // Answers are used in the order queued, one for each box that opens, and have to be in place
    // before the call, since the files are read right after it.
    meldungen.antworte(QMessageBox::Yes);
    meldungen.antworte(QMessageBox::Ok);
    meldungen.antworte(QMessageBox::Yes);
    w->onSaveRangliste();
    const QString name = datenOrdner() + QStringLiteral("/05-03-24Serie%1").arg(serie);
    QFile text(name + QStringLiteral("_Text.txt"));
    QVERIFY(text.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList textZeilen = QString::fromLocal8Bit(text.readAll()).split('\n', Qt::SkipEmptyParts);
    QFile excel(name + QStringLiteral("_Excel.txt"));
    QVERIFY(excel.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList excelZeilen = QString::fromLocal8Bit(excel.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(textZeilen.size(), spieler + 2);
    QCOMPARE(excelZeilen.size(), spieler + 1);
    // Unsorted view: the model's order, the seat order of this one table.
    for (int i = 0; i < spieler; ++i) {
        const QStringList felder = zeilen[i].split('|');
        QCOMPARE(excelZeilen[i + 1], felder.join(','));
        // simplified() folds the padding between the columns into single blanks, so only the
        // contents are compared.
        QCOMPARE(textZeilen[i + 2].simplified(), QStringList(felder.mid(0, 7) + QStringList{"-"}).join(' '));
    }
}

KLADDO_TEST_MAIN(TestAbrechnung)
#include "tst_abrechnung.moc"
