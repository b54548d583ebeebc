// Bierlachs rounds: points per seat, the end of a round and the next round.
#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLCDNumber>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QSpinBox>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QToolButton>

#include <memory>

#include "hilfe_fenster.h"
#include "hilfe_tisch.h"
#include "listview.h"
#include "mainwindow.h"
#include "testhilfe.h"
#include "treeview.h"
#include "ui_mainwindow.h"

using namespace TestHilfe;

namespace {

QStringList stand(MainWindow* w, int spieler = 3)
{
    QStringList s = {w->lePunkte1->text(), w->lePunkte2->text(), w->lePunkte3->text()};
    if (spieler == 4)
        s << w->lePunkte4->text();
    return s;
}

int gespeicherteSpiele()
{
    return abfrage(QStringLiteral("SELECT * FROM SpielListe")).size();
}

// Anna 30, Bernd 90, Carla 90, then Anna wins +30: Bernd and Carla pass 100 together.
QList<SpielZeile> gleichstandOben()
{
    return {spielMit(1, -30, 0, 0), spielMit(2, 0, -90, 0), spielMit(3, 0, 0, -90),
            spielMit(4, 30, 0, 0)};
}

// A round of 100 points that has ended: Anna wins +48, Bernd loses -60 and has 108.
DatenbankFixture rundeVorbei()
{
    DatenbankFixture f = tischListe(3, 2, 100);
    f.spiele = {spielMit(1, 48, 0, 0), spielMit(2, 0, -60, 0)};
    return f;
}

void speichere(const QList<SpielZeile>& spiele)
{
    for (const SpielZeile& z : spiele) {
        QStringList werte = {QString::number(z.zeile)};
        for (const QVariant& v : z.werte)
            werte << v.toString();
        abfrage(QStringLiteral("INSERT INTO SpielListe VALUES (%1)").arg(werte.join(QLatin1Char(','))));
    }
}

void zeigen(MainWindow* w)
{
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
}

// The title "Runde %1" of a round sheet.
QString titel(QGraphicsScene* szene)
{
    if (!szene)
        return QString();
    for (QGraphicsItem* i : szene->items()) {
        auto* t = qgraphicsitem_cast<QGraphicsTextItem*>(i);
        if (t && t->pos() == QPointF(50, 50) && t->toPlainText().startsWith(QLatin1String("Runde ")))
            return t->toPlainText();
    }
    return QString();
}

QStringList rundenAuswahl(MainWindow* w)
{
    QStringList l;
    for (int i = 0; i < w->cmbBierlachsRunde->count(); ++i)
        l << QStringLiteral("%1=%2").arg(w->cmbBierlachsRunde->itemText(i))
                 .arg(w->cmbBierlachsRunde->itemData(i).toInt());
    return l;
}

} // namespace

class TestBierlachs : public QObject
{
    Q_OBJECT

private slots:
    void init() { allesLoeschen(); }

    void rundenendeBeimStartWartetAufsFenster();
    void rundeBeimStartUndDieNaechste();
    void einAbendMitDreiRunden();
    void gleichstandAnDerSpitze();
    void neinZaehltDieRundeNurEinmal();
    void nurDieGewinnerDieserRundeZaehlen();
    void grenze_data();
    void grenze();
    void viererTisch();
    void geberDerNeuenRunde();
    void leereListe();
    void geaendertesMaximum();
    void geberNachNeustart_data();
    void geberNachNeustart();
    void letztesSpielGeloescht_data();
    void letztesSpielGeloescht();
    void spielanzahlDerRundeIstKeinRundenende();
    void spielanzahlNachNeustart_data();
    void spielanzahlNachNeustart();
    void neueRundeUnterSchreibsperre_data();
    void neueRundeUnterSchreibsperre();
    void zweiteRundeFaerbtAngesagtenGeber();
};

void TestBierlachs::rundenendeBeimStartWartetAufsFenster()
{
    rundeVorbei().schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // The round has ended, but nothing is asked before the window shows.
    QVERIFY(meldungen.meldungen.isEmpty());
    QCOMPARE(stand(w.get()), QStringList({"Anna: 0 G1 V0", "Bernd: 108 G0 V1", "Carla: 48 G0 V0"}));
    QCOMPARE(w->ui->spbSerie->value(), 1);
    // The sheet of the finished round is kept under the series that the start shows.
    QVERIFY(w->bierlachsRunden.contains(1));
    QCOMPARE(w->cmbBierlachsRunde->currentText(), QStringLiteral("Runde 1"));

    QSignalSpy geber(w.get(), &MainWindow::messageKartengeber);
    meldungen.antworte(QMessageBox::Yes);
    zeigen(w.get());
    QTRY_COMPARE_WITH_TIMEOUT(meldungen.meldungen.size(), 1, 5000);
    QCOMPARE(meldungen.meldungen[0].titel, QStringLiteral("FRAGE"));
    QCOMPARE(meldungen.meldungen[0].text, QStringLiteral("Rundenende! Neue Runde?"));
    QTRY_COMPARE_WITH_TIMEOUT(gespeicherteSpiele(), 0, 5000);
    QCOMPARE(w->uebersichtModel->rowCount(), 0);
    QCOMPARE(w->ui->spbSerie->value(), 2);
    QCOMPARE(w->geberIndex, 0);
    QCOMPARE(geber.last().value(0).toString(), QStringLiteral("Geber Anna"));
    // The finished round stays in the score fields until the next game.
    QCOMPARE(stand(w.get()), QStringList({"Anna: 0 G1 V0", "Bernd: 108 G0 V1", "Carla: 48 G0 V0"}));
    QCOMPARE(meldungen.meldungen.size(), 1);
}

void TestBierlachs::rundeBeimStartUndDieNaechste()
{
    // Stored under series 2, the round has ended: the start shows series 1 and numbers the
    // round so; Yes begins round 2.
    rundeVorbei().schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    meldungen.antworte(QMessageBox::Yes);
    zeigen(w.get());
    QTRY_COMPARE_WITH_TIMEOUT(gespeicherteSpiele(), 0, 5000);
    QCOMPARE(w->ui->spbSerie->value(), 2);
    QGraphicsScene* erste = w->bierlachsRunden.value(1).scene;
    QVERIFY(erste);
    QCOMPARE(titel(erste), QStringLiteral("Runde 1"));

    // Round 2 ends as well, answered with No: it takes a place of its own beside round 1.
    meldungen.antworte(QMessageBox::No);
    speichere({spielMit(1, 0, 0, -72), spielMit(2, 0, 0, -36)});
    w->berechneBierlachsStand();
    QCOMPARE(meldungen.texte().count(QStringLiteral("Rundenende! Neue Runde?")), 2);
    QCOMPARE(rundenAuswahl(w.get()), QStringList({"Runde 1=1", "Runde 2=2"}));
    QCOMPARE(w->bierlachsRunden.keys(), QList<int>({1, 2}));
    QCOMPARE(w->bierlachsRunden.value(1).scene, erste);
    QCOMPARE(titel(erste), QStringLiteral("Runde 1"));
    QCOMPARE(titel(w->bierlachsRunden.value(2).scene), QStringLiteral("Runde 2"));
    QCOMPARE(w->listView->scene(), w->bierlachsRunden.value(2).scene);
    w->cmbBierlachsRunde->setCurrentIndex(0);
    QCOMPARE(w->listView->scene(), erste);
}

void TestBierlachs::einAbendMitDreiRunden()
{
    rundeVorbei().schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    meldungen.antworte(QMessageBox::Yes, 3);
    zeigen(w.get());
    QTRY_COMPARE_WITH_TIMEOUT(gespeicherteSpiele(), 0, 5000);
    QCOMPARE(w->ui->spbSerie->value(), 2);

    // Round 2: Carla passes the maximum; Anna, with the fewest points, deals round 3.
    QSignalSpy geber(w.get(), &MainWindow::messageKartengeber);
    speichere({spielMit(1, 0, 0, -72), spielMit(2, 24, 0, 0), spielMit(3, 0, 0, -36)});
    w->berechneBierlachsStand();
    QCOMPARE(stand(w.get()), QStringList({"Anna: 0 G2 V0", "Bernd: 24 G0 V1", "Carla: 132 G0 V1"}));
    QCOMPARE(gespeicherteSpiele(), 0);
    QCOMPARE(w->ui->spbSerie->value(), 3);
    QCOMPARE(geber.last().value(0).toString(), QStringLiteral("Geber Anna"));

    // Round 3 begins with an empty list: the finished round stays in the fields.
    w->berechneBierlachsStand();
    QCOMPARE(stand(w.get()), QStringList({"Anna: 0 G2 V0", "Bernd: 24 G0 V1", "Carla: 132 G0 V1"}));
    speichere({spielMit(1, -120, 0, 0)});
    w->berechneBierlachsStand();
    QCOMPARE(stand(w.get()), QStringList({"Anna: 120 G2 V1", "Bernd: 0 G1 V1", "Carla: 0 G1 V1"}));
    QCOMPARE(w->ui->spbSerie->value(), 4);
    QCOMPARE(w->geberIndex, 1);
    const QString frage = QStringLiteral("Rundenende! Neue Runde?");
    QCOMPARE(meldungen.texte(), QStringList({frage, frage, frage}));
}

void TestBierlachs::gleichstandAnDerSpitze()
{
    DatenbankFixture f = tischListe(3, 2, 100);
    f.spiele = gleichstandOben();
    f.schreiben();
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(stand(w.get()), QStringList({"Anna: 30 G2 V0", "Bernd: 120 G0 V1", "Carla: 120 G0 V1"}));
}

void TestBierlachs::neinZaehltDieRundeNurEinmal()
{
    DatenbankFixture f = tischListe(3, 2, 100);
    f.spiele = gleichstandOben();
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    meldungen.antworte(QMessageBox::No);
    zeigen(w.get());
    QTRY_COMPARE_WITH_TIMEOUT(meldungen.meldungen.size(), 1, 5000);

    // A later update finds the round ended again: it asks again, but counts it once.
    meldungen.antworte(QMessageBox::No);
    w->berechneBierlachsStand();
    QCOMPARE(meldungen.texte(), QStringList({"Rundenende! Neue Runde?", "Rundenende! Neue Runde?"}));
    QCOMPARE(stand(w.get()), QStringList({"Anna: 30 G2 V0", "Bernd: 120 G0 V1", "Carla: 120 G0 V1"}));
    QCOMPARE(gespeicherteSpiele(), 4);
    QCOMPARE(w->ui->spbSerie->value(), 1);

    // Once the last game is gone the round is open again and its count is taken back.
    abfrage(QStringLiteral("DELETE FROM SpielListe WHERE Zeile = 4"));
    w->berechneBierlachsStand();
    // (The drawn round sheet holds as many games as the overview: the list end is announced.)
    QCOMPARE(meldungen.texte().count(QStringLiteral("Rundenende! Neue Runde?")), 2);
    QCOMPARE(stand(w.get()), QStringList({"Anna: 30 G0 V0", "Bernd: 90 G0 V0", "Carla: 90 G0 V0"}));
}

void TestBierlachs::nurDieGewinnerDieserRundeZaehlen()
{
    tischListe(3, 2, 100).schreiben();
    auto w = std::make_unique<MainWindow>();
    // Anna and Carla have each won one earlier round.
    w->bierlachsSummen[0].gewonnen = 1;
    w->bierlachsSummen[2].gewonnen = 1;
    speichere(gleichstandOben());
    w->berechneBierlachsStand();
    // Anna wins against two losers; Carla, a loser of this round, keeps her one won round.
    QCOMPARE(stand(w.get()), QStringList({"Anna: 30 G3 V0", "Bernd: 120 G0 V1", "Carla: 120 G1 V1"}));
}

void TestBierlachs::grenze_data()
{
    QTest::addColumn<int>("punkte");
    QTest::addColumn<QString>("bernd");
    QTest::newRow("genau das Maximum") << 100 << "Bernd: 100 G0 V0";
    QTest::newRow("darueber") << 102 << "Bernd: 102 G0 V1";
}

void TestBierlachs::grenze()
{
    QFETCH(int, punkte);
    QFETCH(QString, bernd);
    DatenbankFixture f = tischListe(3, 2, 100);
    f.spiele = {spielMit(1, 0, -punkte, 0)};
    f.schreiben();
    auto w = std::make_unique<MainWindow>();
    QSignalSpy geber(w.get(), &MainWindow::messageKartengeber);
    w->berechneBierlachsStand();
    QCOMPARE(w->lePunkte2->text(), bernd);
    QCOMPARE(geber.count(), punkte <= 100 ? 1 : 0);
}

void TestBierlachs::viererTisch()
{
    DatenbankFixture f = tischListe(4, 2, 500);
    // Anna wins +24: the three others, the dealer among them, are charged; Dieter loses -48;
    // a passed-in game charges nobody.
    f.spiele = {spielMit(1, 24, 0, 0, 0), spielMit(2, 0, 0, 0, -48), spielMit(3, 0, 0, 0, 0)};
    f.schreiben();
    auto w = std::make_unique<MainWindow>();
    QSignalSpy vierter(w.get(), &MainWindow::messageSumme4);
    QSignalSpy geber(w.get(), &MainWindow::messageKartengeber);
    w->berechneBierlachsStand();
    QCOMPARE(stand(w.get(), 4), QStringList({"Anna: 0 G0 V0", "Bernd: 24 G0 V0", "Carla: 24 G0 V0",
                                            "Dieter: 72 G0 V0"}));
    QCOMPARE(vierter.count(), 1);
    QCOMPARE(geber.count(), 1);
    QCOMPARE(geber[0].value(0).toString(), QStringLiteral("Geber %1").arg(w->spielerName(w->geberIndex)));
}

void TestBierlachs::geberDerNeuenRunde()
{
    DatenbankFixture f = tischListe(4, 2, 100);
    f.anzahlSpiele = 4;
    f.spiele = {spielMit(1, -40, 0, 0, 0), spielMit(2, 0, -10, 0, 0), spielMit(3, 0, 0, -10, 0),
                spielMit(4, 0, 0, 0, -120)};
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(stand(w.get(), 4), QStringList({"Anna: 40 G0 V0", "Bernd: 10 G1 V0", "Carla: 10 G1 V0",
                                            "Dieter: 120 G0 V1"}));

    // The dealer is announced once the list is empty, so it names the dealer and not the
    // end of the list (the round held exactly the agreed number of games).
    QList<int> spieleBeiAnsage;
    connect(w.get(), &MainWindow::messageKartengeber, w.get(),
            [&] { spieleBeiAnsage << w->uebersichtModel->rowCount() + gespeicherteSpiele(); });
    QSignalSpy geber(w.get(), &MainWindow::messageKartengeber);
    meldungen.antworte(QMessageBox::Yes);
    zeigen(w.get());
    QTRY_COMPARE_WITH_TIMEOUT(geber.count(), 1, 5000);
    QCOMPARE(geber[0].value(0).toString(), QStringLiteral("Geber Bernd"));
    QCOMPARE(spieleBeiAnsage, QList<int>({0}));
    QCOMPARE(w->geberIndex, 1);
    QVERIFY(w->ui->tbSpieler1->isEnabled());
    QVERIFY(!w->ui->tbSpieler2->isEnabled());
    QVERIFY(w->ui->tbSpieler3->isEnabled());
    QVERIFY(w->ui->tbSpieler4->isEnabled());
}

void TestBierlachs::leereListe()
{
    tischListe(3, 2, 100).schreiben();
    auto w = std::make_unique<MainWindow>();
    w->bierlachsSummen[1].summe = 77;
    QSignalSpy summe(w.get(), &MainWindow::messageSumme1);
    QSignalSpy geber(w.get(), &MainWindow::messageKartengeber);
    w->berechneBierlachsStand();
    QCOMPARE(summe.count(), 0);
    QCOMPARE(geber.count(), 0);
    QCOMPARE(w->bierlachsSummen.value(1).summe, 0);
    QCOMPARE(w->bierlachsSummen.size(), 3);
}

void TestBierlachs::geaendertesMaximum()
{
    DatenbankFixture f = tischListe(3, 2, 500);
    f.spiele = {spielMit(1, 0, -150, 0)};
    f.schreiben();
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(w->lePunkte2->text(), QStringLiteral("Bernd: 150 G0 V0"));
    w->blPunkte = 120;
    w->berechneBierlachsStand();
    QCOMPARE(w->lePunkte2->text(), QStringLiteral("Bernd: 150 G0 V1"));
}

void TestBierlachs::geberNachNeustart_data()
{
    QTest::addColumn<int>("spieler");
    QTest::addColumn<int>("gespeichert");
    QTest::addColumn<int>("sitz");
    QTest::addColumn<QString>("geber");
    QTest::newRow("drei Spieler") << 3 << 1 << 1 << "Geber Carla";
    QTest::newRow("vier Spieler") << 4 << 2 << 0 << "Geber Dieter";
}

void TestBierlachs::geberNachNeustart()
{
    QFETCH(int, spieler);
    QFETCH(int, gespeichert);
    QFETCH(int, sitz);
    QFETCH(QString, geber);
    DatenbankFixture f = tischListe(spieler, 2, 500);
    for (int i = 1; i <= gespeichert; ++i)
        f.spiele << spielMit(i, 0, -24, 0, 0);
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    FensterHilfe::spielen(w.get(), meldungen, sitz);
    QCOMPARE(gespeicherteSpiele(), gespeichert + 1);
    QCOMPARE(w->statusLeiste->currentMessage(), geber);
    // The game number shows the game just entered, a restart the next one: left out.
    const QStringList vorher = FensterHilfe::anzeige(w.get(), false);

    FensterHilfe::neuStarten(w);
    QCOMPARE(FensterHilfe::anzeige(w.get(), false), vorher);
    QCOMPARE(w->geberIndex, (gespeichert + 1) % spieler);
}

void TestBierlachs::letztesSpielGeloescht_data()
{
    QTest::addColumn<int>("spiele");
    QTest::addColumn<QStringList>("stand");
    QTest::newRow("einziges Spiel") << 1 << QStringList({"", "", ""});
    QTest::newRow("letztes von zwei") << 2
                                      << QStringList({"Anna: 0 G0 V0", "Bernd: 60 G0 V0",
                                                      "Carla: 0 G0 V0"});
}

void TestBierlachs::letztesSpielGeloescht()
{
    QFETCH(int, spiele);
    QFETCH(QStringList, stand);
    DatenbankFixture f = tischListe(3, 2, 500);
    f.spiele = {spielMit(1, 0, -60, 0), spielMit(2, 0, 0, -36)};
    f.spiele = f.spiele.mid(0, spiele);
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    w->tvUebersicht->selectionModel()->setCurrentIndex(w->uebersichtModel->index(spiele - 1, 0),
                                                       QItemSelectionModel::ClearAndSelect);
    meldungen.antworte(QMessageBox::Yes);
    w->pbEintragLoeschen->click();
    QCOMPARE(gespeicherteSpiele(), spiele - 1);
    QCOMPARE(::stand(w.get()), stand);
    QCOMPARE(w->ui->lcdNumber->intValue(), spiele);
    const QStringList vorher = FensterHilfe::anzeige(w.get());

    FensterHilfe::neuStarten(w);
    QCOMPARE(FensterHilfe::anzeige(w.get()), vorher);
}

void TestBierlachs::spielanzahlDerRundeIstKeinRundenende()
{
    // Round 1 ends with its second game, so its sheet sets the game count to 2.
    rundeVorbei().schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    meldungen.antworte(QMessageBox::Yes);
    zeigen(w.get());
    QTRY_COMPARE_WITH_TIMEOUT(gespeicherteSpiele(), 0, 5000);
    QCOMPARE(w->ui->spbSpielAnzahl->value(), 2);
    QCOMPARE(w->ui->lcdNumber->intValue(), 1);

    // Two games of round 2, nobody past the maximum: the dealer is named, no round end.
    meldungen.leeren();
    FensterHilfe::spielen(w.get(), meldungen, 0);
    FensterHilfe::spielen(w.get(), meldungen, 0);
    QCOMPARE(gespeicherteSpiele(), 2);
    QCOMPARE(w->uebersichtModel->rowCount(), w->ui->spbSpielAnzahl->value());
    QCOMPARE(::stand(w.get()), QStringList({"Anna: 0 G1 V0", "Bernd: 48 G0 V1", "Carla: 48 G0 V0"}));
    QVERIFY2(!meldungen.texte().join(QLatin1Char('|')).contains(QStringLiteral("Rundenende")),
             qPrintable(meldungen.texte().join(QLatin1Char('|'))));
    QCOMPARE(meldungen.texte().last(), QStringLiteral("Geber Carla"));
    QCOMPARE(w->statusLeiste->currentMessage(), QStringLiteral("Geber Carla"));

    // A restart shows the same dealer, and no round end either; the won and lost rounds
    // are held in memory only.
    QStringList vorher = FensterHilfe::anzeige(w.get(), false);
    vorher.replaceInStrings(QRegularExpression(QStringLiteral(" G\\d V\\d$")), QStringLiteral(" G0 V0"));
    meldungen.leeren();
    FensterHilfe::neuStarten(w);
    QCOMPARE(FensterHilfe::anzeige(w.get(), false), vorher);
    QVERIFY(meldungen.meldungen.isEmpty());
}

void TestBierlachs::spielanzahlNachNeustart_data()
{
    QTest::addColumn<bool>("rundenblatt");
    QTest::addColumn<int>("spielanzahl");
    QTest::newRow("Blatt der Runde, dann ein Spiel geloescht") << true << 2;
    QTest::newRow("um zehn Spiele gewachsen") << false << 12;
}

// The number of games that the program gives a Bierlachs list is the one a start reads back,
// also when the program ends without the close question.
void TestBierlachs::spielanzahlNachNeustart()
{
    QFETCH(bool, rundenblatt);
    QFETCH(int, spielanzahl);
    DatenbankFixture f = rundeVorbei();
    if (!rundenblatt) {
        // Nobody past the maximum, and both agreed games played.
        f.blPunkte = 500;
        f.anzahlSpiele = 2;
    }
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    zeigen(w.get());
    if (rundenblatt) {
        // The round end is answered with No; its sheet gives the list the round's 2 games.
        QTRY_COMPARE_WITH_TIMEOUT(meldungen.texte(), QStringList({"Rundenende! Neue Runde?"}), 5000);
        QCOMPARE(w->ui->spbSpielAnzahl->value(), 2);
        // Without its second game the round runs on; the list keeps its number of games.
        w->tvUebersicht->selectionModel()->setCurrentIndex(w->uebersichtModel->index(1, 0),
                                                           QItemSelectionModel::ClearAndSelect);
        meldungen.antworte(QMessageBox::Yes);
        w->pbEintragLoeschen->click();
        QCOMPARE(gespeicherteSpiele(), 1);
        QCOMPARE(w->lePunkte2->text(), QStringLiteral("Bernd: 48 G0 V0"));
    } else {
        FensterHilfe::spielen(w.get(), meldungen, 0);
        QCOMPARE(gespeicherteSpiele(), 3);
    }
    QCOMPARE(w->ui->spbSpielAnzahl->value(), spielanzahl);

    FensterHilfe::neuStarten(w);
    QCOMPARE(w->ui->spbSpielAnzahl->value(), spielanzahl);
    QCOMPARE(w->uebersichtModel->rowCount(), rundenblatt ? 1 : 3);
}

void TestBierlachs::neueRundeUnterSchreibsperre_data()
{
    QTest::addColumn<bool>("beimStart");
    QTest::newRow("Runde beim Start zu Ende") << true;
    QTest::newRow("Runde mit einem Spiel zu Ende") << false;
}

void TestBierlachs::neueRundeUnterSchreibsperre()
{
    // Another program holds the write lock when the round end is answered with Yes.
    QFETCH(bool, beimStart);
    DatenbankFixture f = tischListe(3, 2, 100);
    // Bernd loses 60 and then 48, and passes 100.
    f.spiele = {spielMit(1, 0, -60, 0)};
    if (beimStart)
        f.spiele << spielMit(2, 0, -48, 0);
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    std::unique_ptr<SchreibSperre> sperre;
    if (beimStart) {
        sperre = std::make_unique<SchreibSperre>();
        meldungen.antworte(QMessageBox::Yes);
        zeigen(w.get());
        QTRY_COMPARE_WITH_TIMEOUT(meldungen.meldungen.size(), 2, 20000);
    } else {
        zeigen(w.get());
        // The lock comes once the game is stored, before the round end is asked.
        const QMetaObject::Connection c = connect(w.get(), &MainWindow::messageSumme1, w.get(), [&] {
            if (!sperre && gespeicherteSpiele() == 2)
                sperre = std::make_unique<SchreibSperre>();
        });
        meldungen.antworte(QMessageBox::Yes);
        FensterHilfe::spielen(w.get(), meldungen, 1, false);
        disconnect(c);
        QVERIFY(sperre);
    }
    const QString frage = QStringLiteral("Rundenende! Neue Runde?");
    QVERIFY2(meldungen.texte().contains(frage), qPrintable(meldungen.texte().join(QLatin1Char('|'))));
    const TestHilfe::MeldungsHelfer::Meldung fehler = meldungen.meldungen.last();
    QCOMPARE(fehler.titel, QStringLiteral("FEHLER"));
    QVERIFY2(fehler.text.startsWith(QStringLiteral("Die neue Runde wurde nicht begonnen:\n")),
             qPrintable(fehler.text));
    QVERIFY(fehler.text.contains(QStringLiteral("database is locked")));
    QCOMPARE(meldungen.texte().count(frage), 1);

    // The round's games are stored and shown, and the series has not moved on.
    const QList<QVariantList> spiele = abfrage(QStringLiteral("SELECT * FROM SpielListe"));
    const QList<QVariantList> settings = abfrage(QStringLiteral("SELECT * FROM Settings"));
    QCOMPARE(spiele.size(), 2);
    QCOMPARE(settings.value(0).value(2).toInt(), 2);
    QCOMPARE(w->uebersichtModel->rowCount(), 2);
    QCOMPARE(w->ui->spbSerie->value(), 1);
    QCOMPARE(w->geberIndex, 2);
    QCOMPARE(stand(w.get()), QStringList({"Anna: 0 G1 V0", "Bernd: 108 G0 V1", "Carla: 0 G1 V0"}));
    const auto liste = [](MainWindow* m) {
        QStringList l = FensterHilfe::anzeige(m, false).filter(
            QRegularExpression(QStringLiteral("^(Stand|Geber|Spielerknoepfe|Liste)")));
        l << QStringLiteral("Serie: %1").arg(m->ui->spbSerie->value())
          << QStringLiteral("Spiele: %1").arg(m->uebersichtModel->rowCount());
        return l;
    };
    const QStringList gezeigt = liste(w.get());

    // Without the lock the round end is asked again, and counted once.
    sperre.reset();
    QCOMPARE(abfrage(QStringLiteral("SELECT * FROM SpielListe")), spiele);
    QCOMPARE(abfrage(QStringLiteral("SELECT * FROM Settings")), settings);
    meldungen.leeren();
    meldungen.antworte(QMessageBox::No);
    w->berechneBierlachsStand();
    QCOMPARE(meldungen.texte(), QStringList({frage}));
    QCOMPARE(liste(w.get()), gezeigt);

    // A restart shows the same list, and there the new round begins.
    FensterHilfe::neuStarten(w);
    QCOMPARE(liste(w.get()), gezeigt);
    meldungen.leeren();
    meldungen.antworte(QMessageBox::Yes);
    zeigen(w.get());
    QTRY_COMPARE_WITH_TIMEOUT(gespeicherteSpiele(), 0, 5000);
    QCOMPARE(meldungen.texte(), QStringList({frage}));
    QCOMPARE(w->uebersichtModel->rowCount(), 0);
    QCOMPARE(w->ui->spbSerie->value(), 2);
    QCOMPARE(w->geberIndex, 0);
}

void TestBierlachs::zweiteRundeFaerbtAngesagtenGeber()
{
    // Round 1: Anna loses 60, Carla wins 48; Anna passes 100 and Carla, with 0, deals next.
    DatenbankFixture f = tischListe(3, 2, 100);
    f.spiele = {spielMit(1, -60, 0, 0), spielMit(2, 0, 0, 48)};
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    QSignalSpy geber(w.get(), &MainWindow::messageKartengeber);
    meldungen.antworte(QMessageBox::Yes);
    zeigen(w.get());
    QTRY_COMPARE_WITH_TIMEOUT(gespeicherteSpiele(), 0, 5000);
    QCOMPARE(geber.last().value(0).toString(), QStringLiteral("Geber Carla"));

    // Round 2: Anna loses three games; each is dealt by the player announced before it.
    const QStringList namen = {QStringLiteral("Anna"), QStringLiteral("Bernd"), QStringLiteral("Carla")};
    QList<int> angesagt;
    for (int spiel = 0; spiel < 3; ++spiel) {
        const QString text = geber.last().value(0).toString();
        QVERIFY2(text.startsWith(QStringLiteral("Geber ")), qPrintable(text));
        angesagt << namen.indexOf(text.mid(6));
        // The round end after the third game is answered with No.
        FensterHilfe::spielen(w.get(), meldungen, 0, false);
    }
    QCOMPARE(angesagt, QList<int>({2, 1, 2}));
    QCOMPARE(meldungen.texte().last(), QStringLiteral("Rundenende! Neue Runde?"));

    // The round's sheet tints the three cells of the announced dealer in each game row.
    const BierlachsRunde runde = w->bierlachsRunden.value(w->cmbBierlachsRunde->currentData().toInt());
    QVERIFY(runde.scene);
    QCOMPARE(w->listView->scene(), runde.scene);
    QCOMPARE(runde.zeilen.size(), 4);
    for (int r = 0; r < 3; ++r) {
        for (int sitz = 0; sitz < 3; ++sitz) {
            for (int c = 11 + 3 * sitz; c <= 13 + 3 * sitz; ++c) {
                const QGraphicsRectItem* rect = runde.zeilen[r][c].rect;
                QVERIFY(rect && rect->scene() == runde.scene);
                QCOMPARE(rect->brush().color() == QColor(Qt::cyan), sitz == angesagt[r]);
            }
        }
    }
}

KLADDO_TEST_MAIN(TestBierlachs)
#include "tst_bierlachs.moc"
