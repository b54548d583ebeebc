// Clearing a list and the page change that stores the players.
#include <QtTest>

#include <QGraphicsScene>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

#include <memory>

#include "hilfe_liste.h"
#include "mainwindow.h"
#include "testhilfe.h"
#include "ui_mainwindow.h"

using namespace TestHilfe;
using namespace ListenHilfe;

namespace {

// Returns a window over a stored list with three games and with every place filled that clearing
// has to empty. The list must be written before the window is made, because the constructor is
// what loads the players and games.
std::unique_ptr<MainWindow> laufendeListe(int spieler = 3)
{
    DatenbankFixture f = liste(spieler);
    f.spiele = {kreuz(1, 0), kreuz(2, 1), kreuz(3, 2)};
    f.schreiben();
    auto w = std::make_unique<MainWindow>();
    // Texts, status message, marked field and scene item are put in by hand, so an empty field
    // afterwards proves that clearing emptied it and not that it had been empty all along.
    w->leReizung->setText(QStringLiteral("18"));
    for (QLineEdit* le : {w->lePunkte1, w->lePunkte2, w->lePunkte3, w->lePunkte4, w->leRestZeit})
        le->setText(QStringLiteral("alt"));
    w->statusLeiste->showMessage(QStringLiteral("Geber Anna"));
    w->setPunkteHighlited(1);
    w->scene->addRect(0, 0, 10, 10);
    return w;
}

// Checks what both kinds of clearing share, with or without the players. A failed check returns
// from this helper only. The calling test runs on but still counts as failed.
void gemeinsamGeleert(MainWindow* w)
{
    QCOMPARE(w->lblListe->text(), QStringLiteral("Leere Liste"));
    QVERIFY(w->leReizung->text().isEmpty());
    QVERIFY(w->scene->items().isEmpty());
    QVERIFY(w->spielRaster.isEmpty());
    QVERIFY(w->kopfZellen.isEmpty());
    for (QLineEdit* le : {w->lePunkte1, w->lePunkte2, w->lePunkte3, w->lePunkte4, w->leRestZeit})
        QVERIFY(le->text().isEmpty());
    // No field stays marked for the last game.
    for (QLineEdit* le : {w->lePunkte1, w->lePunkte2, w->lePunkte3, w->lePunkte4})
        QCOMPARE(le->palette().color(QPalette::Disabled, QPalette::Base), QColor(Qt::white));
    QVERIFY(w->statusLeiste->currentMessage().isEmpty());
    QVERIFY(!w->serieGestartet);
    QVERIFY(!w->ui->pbStartSpiel->isEnabled());
    QVERIFY(!w->ui->pbUp->isEnabled());
    QVERIFY(!w->ui->pbDown->isEnabled());
    // Set-up mode: the series and table can change, the game pages are closed.
    QVERIFY(w->ui->spbTischNr->isEnabled());
    QVERIFY(w->ui->spbSpielAnzahl->isEnabled());
    QVERIFY(!w->ui->tabSpieleintrag->isEnabled());
}

} // namespace

class TestLeeren : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() before each test function, so no test builds on what an earlier one
    // stored.
    void init() { allesLoeschen(); }

    void leerenMitSpielern();
    void leerenOhneSpieler();
    void leerenBeendetKorrektur();
    void leerenMitTurnero();
    void datenbankZuruecksetzenBeendetKorrektur();
    void seitenwechselSpeichertSpieler();
    void seitenwechselOhneAenderung();
    void seitenwechselFalscheZeilenzahl();
    void seitenwechselMitLeeremNamen();
    void seitenwechselBehaeltGespeicherteSpiele();
};

void TestLeeren::leerenMitSpielern()
{
    auto w = laufendeListe();
    // The menu and pairing values differ from what a cleared pairing would show.
    // leerenMitTurnero() starts from the same values and expects the opposite result, so
    // turneroVerbunden alone decides.
    w->menuZweitliste->setEnabled(false);
    w->listenGekoppelt = true;
    w->zweitlisteIp = QStringLiteral("127.0.0.2");
    // Read before the call, as clearing must leave the dealer where it was.
    const int geber = w->geberIndex;
    w->clearProtokoll(true);
    gemeinsamGeleert(w.get());
    QVERIFY(zeilen().isEmpty());
    QVERIFY(abfrage(QStringLiteral("SELECT * FROM Teilnehmer")).isEmpty());
    QCOMPARE(w->teilnehmerModel->rowCount(), 0);
    // With true, the list's games and its Teilnehmer rows go, but the Spieler table keeps its
    // three entries and Settings its single row.
    QCOMPARE(abfrage(QStringLiteral("SELECT COUNT(*) FROM Spieler")).value(0).value(0).toInt(), 3);
    QCOMPARE(abfrage(QStringLiteral("SELECT COUNT(*) FROM Settings")).value(0).value(0).toInt(), 1);
    // The overview follows the stored games.
    QCOMPARE(w->uebersichtModel->rowCount(), 0);
    // Only the rows go. The 18 columns stay, so later code can still address them by number.
    QCOMPARE(w->uebersichtModel->columnCount(), 18);
    // Without the tournament manager the pairing stays.
    QVERIFY(w->listenGekoppelt);
    QCOMPARE(w->zweitlisteIp, QStringLiteral("127.0.0.2"));
    QVERIFY(!w->menuZweitliste->isEnabled());
    QCOMPARE(w->geberIndex, geber);
    QCOMPARE(w->ui->spbTischNr->value(), 3);

    // A second call changes nothing more.
    w->clearProtokoll();
    gemeinsamGeleert(w.get());
}

void TestLeeren::leerenOhneSpieler()
{
    // With false the stored data stays as a whole: not just the three players but also games 1 to
    // 3, which the overview goes on showing. Only the sheet, the fields and the controls are
    // reset.
    auto w = laufendeListe();
    w->clearProtokoll(false);
    gemeinsamGeleert(w.get());
    QCOMPARE(zeilen(), QList<int>({1, 2, 3}));
    QCOMPARE(abfrage(QStringLiteral("SELECT COUNT(*) FROM Teilnehmer")).value(0).value(0).toInt(), 3);
    QCOMPARE(w->teilnehmerModel->rowCount(), 3);
    QCOMPARE(w->uebersichtModel->rowCount(), 3);
}

void TestLeeren::leerenBeendetKorrektur()
{
    auto w = laufendeListe();
    MeldungsHelfer meldungen;
    // The answer has to be waiting before the double click, because the question comes up inside
    // that call.
    meldungen.antworte(QMessageBox::Yes);
    // Model rows count from 0 and game rows from 1, so index 2 opens game 3 for correction.
    w->onUebersichtDoubleClicked(w->uebersichtModel->index(2, 0));
    QCOMPARE(w->korrekturZeile, 3);
    w->clearProtokoll(false);
    // The games are still stored here, so the correction must be ended by the clearing itself.
    // Otherwise a later entry could still be aimed at row 3.
    QVERIFY(!w->bearbeitungsModus);
    QCOMPARE(w->korrekturZeile, 0);
    QVERIFY(!w->ui->pbInListeEintragen->isEnabled());
}

void TestLeeren::leerenMitTurnero()
{
    auto w = laufendeListe();
    // Set before clearing, as this flag makes clearProtokoll() drop the pairing as well: both
    // flags, both addresses and both table numbers, and the menu opens again.
    w->turneroVerbunden = true;
    w->menuZweitliste->setEnabled(false);
    w->listenGekoppelt = true;
    w->kopplungAktiv = true;
    w->zweitlisteIp = QStringLiteral("127.0.0.2");
    w->erstlisteIp = QStringLiteral("127.0.0.3");
    w->zweitListeTischNr = 4;
    w->kopieVonTischNr = 5;
    w->clearProtokoll(true);
    gemeinsamGeleert(w.get());
    QVERIFY(!w->listenGekoppelt);
    QVERIFY(!w->kopplungAktiv);
    QVERIFY(w->zweitlisteIp.isEmpty());
    QVERIFY(w->erstlisteIp.isEmpty());
    QCOMPARE(w->zweitListeTischNr, 0);
    QCOMPARE(w->kopieVonTischNr, 0);
    QVERIFY(w->menuZweitliste->isEnabled());
}

void TestLeeren::datenbankZuruecksetzenBeendetKorrektur()
{
    auto w = laufendeListe();
    MeldungsHelfer meldungen;
    meldungen.antworte(QMessageBox::Yes);
    w->onUebersichtDoubleClicked(w->uebersichtModel->index(1, 0));
    QCOMPARE(w->korrekturZeile, 2);
    // The first Yes was meant for the correction question. Deleting asks again and needs its own
    // answer.
    meldungen.antworte(QMessageBox::Yes);
    w->onDeleteDatabase();
    QVERIFY(!w->bearbeitungsModus);
    QCOMPARE(w->korrekturZeile, 0);
    QCOMPARE(w->uebersichtModel->rowCount(), 0);
}

void TestLeeren::seitenwechselSpeichertSpieler()
{
    // A first start: four empty seats that the list keeper fills in the players table.
    auto w = std::make_unique<MainWindow>();
    // QTabWidget reports a page change only when the index really changes, so the test first goes
    // to page 0 and then leaves it.
    w->ui->tabWidget->setCurrentIndex(0);
    const QStringList namen = {"Hans Meier", "Hans Müller", "Peter", "Eva"};
    for (int i = 0; i < 4; ++i)
        w->teilnehmerModel->setData(w->teilnehmerModel->index(i, 1), namen[i]);
    // Any value but 0 will do: the saving must set the dealer back to the first seat, since no
    // game is stored yet.
    w->geberIndex = 2;
    QSignalSpy geber(w.get(), &MainWindow::messageKartengeber);
    w->ui->tabWidget->setCurrentIndex(4);

    QCOMPARE(abfrage(QStringLiteral("SELECT Name FROM Teilnehmer")).size(), 4);
    QVERIFY(!w->teilnehmerModel->isDirty());
    // The player columns start at 12, so seat 1 has its name in the header of column 13.
    QCOMPARE(w->uebersichtModel->headerData(13, Qt::Horizontal).toString(), QStringLiteral("Hans Müller"));
    QCOMPARE(w->geberIndex, 0);
    QCOMPARE(geber.size(), 1);
    // The expected text uses the window's own kurzName(), so this test does not fix how two
    // players called Hans are told apart.
    QCOMPARE(geber[0][0].toString(), QStringLiteral("Geber %1").arg(w->kurzName("Hans Meier")));
    for (QWidget* seite : {w->ui->tabUebersicht, w->ui->tabSpieleintrag, w->ui->tabSpieleListe})
        QVERIFY(seite->isEnabled());
}

void TestLeeren::seitenwechselOhneAenderung()
{
    auto w = laufendeListe();
    QSignalSpy geber(w.get(), &MainWindow::messageKartengeber);
    // With three games and three players a newly worked out dealer would be 3 % 3 = 0. A dealer
    // still at 1 shows that nothing was worked out again.
    w->geberIndex = 1;
    // Closed by hand to show that a page change opens the entry page even when there is nothing to
    // save.
    w->ui->tabSpieleintrag->setEnabled(false);
    w->ui->tabWidget->setCurrentIndex(1);
    w->ui->tabWidget->setCurrentIndex(0);
    QCOMPARE(geber.size(), 0);
    QCOMPARE(w->geberIndex, 1);
    QCOMPARE(w->uebersichtModel->rowCount(), 3);
    QVERIFY(w->ui->tabSpieleintrag->isEnabled());
}

void TestLeeren::seitenwechselFalscheZeilenzahl()
{
    auto w = laufendeListe(4);
    // Four player rows now stand against a count of three. The page change must then save nothing:
    // the edit stays pending, no dealer is announced and the closed page stays closed.
    w->anzahlSpieler = 3;
    w->teilnehmerModel->setData(w->teilnehmerModel->index(0, 1), QStringLiteral("Neu"));
    w->ui->tabSpieleListe->setEnabled(false);
    QSignalSpy geber(w.get(), &MainWindow::messageKartengeber);
    w->ui->tabWidget->setCurrentIndex(1);
    QVERIFY(w->teilnehmerModel->isDirty());
    QCOMPARE(geber.size(), 0);
    QVERIFY(!w->ui->tabSpieleListe->isEnabled());
}

void TestLeeren::seitenwechselMitLeeremNamen()
{
    auto w = std::make_unique<MainWindow>();
    w->ui->tabWidget->setCurrentIndex(0);
    // Fills three of the four seats a first start offers. The fourth keeps its empty name and does
    // not reach the table, so three rows are stored. The dealer is announced, yet the entry page
    // stays closed.
    for (int i = 0; i < 3; ++i)
        w->teilnehmerModel->setData(w->teilnehmerModel->index(i, 1), QStringLiteral("S%1").arg(i));
    QSignalSpy geber(w.get(), &MainWindow::messageKartengeber);
    w->ui->tabWidget->setCurrentIndex(4);
    QCOMPARE(geber.size(), 1);
    QCOMPARE(abfrage(QStringLiteral("SELECT Name FROM Teilnehmer")).size(), 3);
    QVERIFY(!w->ui->tabSpieleintrag->isEnabled());
}

void TestLeeren::seitenwechselBehaeltGespeicherteSpiele()
{
    // A name corrected in the players table while games are stored.
    DatenbankFixture f = liste(3);
    // Seats 1, 2, 0 and 1 win in turn, so seat 1, the one renamed below, has won game 1.
    for (int i = 1; i <= 4; ++i)
        f.spiele << kreuz(i, i % 3);
    f.schreiben();
    auto w = std::make_unique<MainWindow>();
    QSignalSpy geber(w.get(), &MainWindow::messageKartengeber);
    w->teilnehmerModel->setData(w->teilnehmerModel->index(1, 1), QStringLiteral("Berta"));
    w->ui->tabWidget->setCurrentIndex(1);

    // Model row 1 is the player with MgldNr 2.
    QCOMPARE(abfrage(QStringLiteral("SELECT Name FROM Teilnehmer WHERE MgldNr = 2")),
             QList<QVariantList>({{"Berta"}}));
    QCOMPARE(w->uebersichtModel->headerData(13, Qt::Horizontal).toString(), QStringLiteral("Berta"));
    QCOMPARE(w->uebersichtModel->rowCount(), 4);
    QCOMPARE(uebersichtZeile(w.get(), 3).mid(0, 2), QStringList({"4", "12"}));
    // Game 1 brought seat 1 its 24 points, shown in column 12 + 1 of the first row. The renaming
    // must not lose them.
    QCOMPARE(w->uebersichtModel->index(0, 13).data().toString(), QStringLiteral("24"));
    // Unlike on a first start, the dealer follows the stored games: 4 % 3 = 1, which is the
    // renamed player. The announcement must therefore already use the new name.
    QCOMPARE(w->geberIndex, 4 % 3);
    QCOMPARE(geber.size(), 1);
    QCOMPARE(geber[0][0].toString(), QStringLiteral("Geber %1").arg(w->kurzName("Berta")));
    // Four games are stored, so the display stands at the fifth.
    QCOMPARE(w->ui->lcdNumber->intValue(), 5);
}

// The moc include that follows is needed because a class with Q_OBJECT is defined in this .cpp and
// not in a header.
KLADDO_TEST_MAIN(TestLeeren)
#include "tst_leeren.moc"
