// The overview of entered games: header, rows, loading a game for correction, deletion.
#include <QtTest>

#include <QButtonGroup>
#include <QHeaderView>
#include <QLCDNumber>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

#include <memory>

#include "hilfe_fenster.h"
#include "hilfe_liste.h"
#include "mainwindow.h"
#include "testhilfe.h"
#include "treeview.h"
#include "ui_mainwindow.h"

using namespace TestHilfe;
using namespace ListenHilfe;

namespace {

// Header texts from left to right. The position in this list is the model's column number: 0 is
// Nr, 10 and 11 are Gew and Verl, 12 to 15 the players, 16 Eingepasst and 17 Reizung. The tests
// below address cells by these numbers.
QStringList kopf(MainWindow* w)
{
    QStringList k;
    for (int c = 0; c < w->uebersichtModel->columnCount(); ++c)
        k << w->uebersichtModel->headerData(c, Qt::Horizontal).toString();
    return k;
}

// Game numbers as the overview shows them, taken from the model and not from the table. That way a
// test can check the display apart from what is stored; after a deletion both must run from 1
// without a gap.
QStringList nummern(MainWindow* w)
{
    return ListenHilfe::spalte(w->uebersichtModel);
}

// Makes a row the current one, as a click on it would. The cell is deliberately not in column 0:
// the edit and delete slots have to work from the row, whichever of its cells is current. The row
// counts from 0, so row 2 is game 3.
void waehle(MainWindow* w, int row)
{
    w->tvUebersicht->selectionModel()->setCurrentIndex(w->uebersichtModel->index(row, 3),
                                                       QItemSelectionModel::ClearAndSelect);
}

} // namespace

// Tests that need stored games write the fixture first and create MainWindow afterwards, because
// the window fills its overview from the database when it is constructed. Rows of the model count
// from 0, while Zeile in the table and korrekturZeile count from 1.
class TestUebersicht : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function and again before each of its data rows, so no
    // case starts with the games of the one before.
    void init() { allesLoeschen(); }

    void seitenKopf();
    void kopfMitNamen();
    void kopfOhneSpieler();
    void zeileAnhaengen_data();
    void zeileAnhaengen();
    void leererRecordHaengtNichtsAn();
    void zeileAktualisieren();
    void spielZumBearbeitenLaden();
    void bearbeitenAbgelehntOderOhneSpiel();
    void bearbeitenUeberKnopf();
    void loeschen_data();
    void loeschen();
    void loeschenNenntEinenGeber_data();
    void loeschenNenntEinenGeber();
    void loeschenNachEintragen();
    void loeschenNein();
    void loeschenBeendetKorrektur();
    void loeschenFehlschlagLaesstListe_data();
    void loeschenFehlschlagLaesstListe();
};

void TestUebersicht::seitenKopf()
{
    // The values have to be in the fixture before schreiben(), and the window has to come after
    // it. The first two comparisons check what was loaded, the two after the setValue() calls
    // check that the page header follows the spin boxes while the window is open.
    DatenbankFixture f = liste(3);
    f.tischNr = 12;
    f.serie = 4;
    f.schreiben();
    auto w = std::make_unique<MainWindow>();
    QVERIFY(w->ui->deDatum->isReadOnly());
    QCOMPARE(w->ui->leTischnrAnzeige->text(), QStringLiteral("12"));
    QCOMPARE(w->ui->leSerie->text(), QStringLiteral("4"));
    w->ui->spbTischNr->setValue(5);
    w->ui->spbSerie->setValue(2);
    QCOMPARE(w->ui->leTischnrAnzeige->text(), QStringLiteral("5"));
    QCOMPARE(w->ui->leSerie->text(), QStringLiteral("2"));
    QCOMPARE(w->tvUebersicht->model(), w->uebersichtModel);
    QCOMPARE(w->tvUebersicht->header()->sectionResizeMode(0), QHeaderView::ResizeToContents);
}

void TestUebersicht::kopfMitNamen()
{
    // With three players the model still has all 18 columns. The fourth player's column keeps its
    // placeholder title and is merely hidden in the view, so the column numbers after it, 16 and
    // 17, are the same for three and four players.
    liste(3).schreiben();
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(kopf(w.get()),
             QStringList({"Nr", "Spiel", "Mit", "Ohne", "Hand", "Schneider", "AngSchn", "Schwarz",
                          "AngSchw", "Offen", "Gew", "Verl", "Anna", "Bernd", "Carla", "Spieler4",
                          "Eingepasst", "Reizung"}));
    QVERIFY(w->tvUebersicht->isColumnHidden(15));
    QCOMPARE(w->ui->tbSpieler3->text(), QStringLiteral("Carla"));

    // Four players: the fourth column is shown again with its name.
    w->on4erListe(true);
    // The name goes into the participants model first and the header is built after it, since
    // initUebersichtKopf() takes the names from there and puts them on the player buttons too.
    w->teilnehmerModel->setData(w->teilnehmerModel->index(3, 1), QStringLiteral("Dora Lang"));
    w->initUebersichtKopf(true);
    QCOMPARE(kopf(w.get()).at(15), QStringLiteral("Dora Lang"));
    QVERIFY(!w->tvUebersicht->isColumnHidden(15));
    QCOMPARE(w->ui->tbSpieler4->text(), QStringLiteral("Dora Lang"));
}

void TestUebersicht::kopfOhneSpieler()
{
    auto w = std::make_unique<MainWindow>();
    // A marker text that no fixture uses. Without participants the header falls back to Spieler1
    // to Spieler4, but the button must keep the text it had.
    w->ui->tbSpieler1->setText(QStringLiteral("alt"));
    w->teilnehmerModel->removeRows(0, w->teilnehmerModel->rowCount());
    w->initUebersichtKopf(true);
    QCOMPARE(kopf(w.get()).mid(12, 4),
             QStringList({"Spieler1", "Spieler2", "Spieler3", "Spieler4"}));
    QCOMPARE(w->ui->tbSpieler1->text(), QStringLiteral("alt"));
    QCOMPARE(w->uebersichtModel->rowCount(), 0);
}

void TestUebersicht::zeileAnhaengen_data()
{
    // werte holds the 17 record fields after Zeile, texte the 18 cells of the row, so werte[i]
    // belongs to cell i + 1. In the first case werte[2] = 3 appears in cell 3 (Ohne) and werte[12]
    // = -288 in cell 13, the second player. A 0 becomes an empty cell and a set flag an X.
    QTest::addColumn<QVariantList>("werte");
    QTest::addColumn<QStringList>("texte");
    QTest::newRow("Grand verloren") << QVariantList({24, 0, 3, 1, 1, 1, 0, 0, 0, 0, 288, 0, -288,
                                                     0, 0, 0, 48})
                                    << QStringList({"4", "24", "", "3", "X", "X", "X", "", "", "",
                                                    "", "288", "", "-288", "", "", "", "48"});
    QTest::newRow("Null ohne Reizung") << QVariantList({23, 0, 0, 0, 0, 0, 0, 0, 0, 23, 0, 0, 0,
                                                        23, 0, 0, 0})
                                       << QStringList({"4", "23", "", "", "", "", "", "", "", "",
                                                       "23", "", "", "", "23", "", "", ""});
    // A passed-in game shows only its marks, whatever else the record holds.
    QTest::newRow("eingepasst") << QVariantList({12, 2, 0, 1, 0, 0, 0, 0, 0, 36, 0, 36, 0, 0, 0,
                                                 1, 18})
                                << QStringList({"4", "-", "", "", "", "", "", "", "", "", "", "",
                                                "-", "-", "-", "-", "X", ""});
}

void TestUebersicht::zeileAnhaengen()
{
    // The record is built by hand and handed straight to the method, so nothing needs to be stored
    // for it. Field 0 is the game number 4; the display must then move on to 5, the number of the
    // next game.
    QFETCH(QVariantList, werte);
    QFETCH(QStringList, texte);
    liste(3).schreiben();
    auto w = std::make_unique<MainWindow>();
    QSqlRecord rec = w->db.record(QStringLiteral("SpielListe"));
    rec.setValue(0, 4);
    for (int i = 0; i < 17; ++i)
        rec.setValue(i + 1, werte[i]);
    w->uebersichtZeileAnhaengen(4, rec);
    QCOMPARE(w->uebersichtModel->rowCount(), 1);
    QCOMPARE(uebersichtZeile(w.get(), 0), texte);
    QCOMPARE(w->ui->lcdNumber->intValue(), 5);

    const int rechts = Qt::AlignRight;
    const int mitte = Qt::AlignCenter;
    const int links = Qt::AlignLeft;
    // One entry per column: a plain 0 for Nr, where no alignment is expected, right for columns 1
    // to 3, centred for the six marks in 4 to 9, right for 10 to 16 and left for the bid in 17.
    // toInt() also gives 0 when the cell holds no value for this role.
    const QList<int> ausrichtung = {0, rechts, rechts, rechts, mitte, mitte, mitte, mitte, mitte,
                                    mitte, rechts, rechts, rechts, rechts, rechts, rechts, rechts,
                                    links};
    for (int c = 0; c < 18; ++c)
        QCOMPARE(w->uebersichtModel->index(0, c).data(Qt::TextAlignmentRole).toInt(), ausrichtung[c]);
}

void TestUebersicht::leererRecordHaengtNichtsAn()
{
    liste(3).schreiben();
    auto w = std::make_unique<MainWindow>();
    // 7 is neither 1 nor 2, so it would show if the call had touched the display with the game
    // number passed in or with the one following it.
    w->ui->lcdNumber->display(7);
    w->uebersichtZeileAnhaengen(1, QSqlRecord());
    QCOMPARE(w->uebersichtModel->rowCount(), 0);
    QCOMPARE(w->ui->lcdNumber->intValue(), 7);
}

void TestUebersicht::zeileAktualisieren()
{
    DatenbankFixture f = liste(3);
    // Two games, so that row 1 can be changed to a passed-in game and back to a played one. The
    // second change proves that the dashes and the X are removed again and do not linger in cells
    // the new record leaves empty. The number in cell 0 stays 2 throughout.
    f.spiele = {kreuz(1, 0), kreuz(2, 1)};
    f.schreiben();
    auto w = std::make_unique<MainWindow>();
    w->uebersichtZeileAktualisieren(1, eingepasstRecord(w.get()));
    QCOMPARE(uebersichtZeile(w.get(), 1),
             QStringList({"2", "-", "", "", "", "", "", "", "", "", "", "", "-", "-", "-", "-",
                          "X", ""}));
    QCOMPARE(w->ui->tabWidget->currentWidget(), w->ui->tabUebersicht);
    w->uebersichtZeileAktualisieren(1, kreuzRecord(w.get(), 2));
    QCOMPARE(uebersichtZeile(w.get(), 1),
             QStringList({"2", "12", "1", "", "", "", "", "", "", "", "24", "", "", "", "24", "",
                          "", "0"}));
    // A row that does not exist is left alone.
    w->uebersichtZeileAktualisieren(5, kreuzRecord(w.get(), 2));
    QCOMPARE(w->uebersichtModel->rowCount(), 2);
}

void TestUebersicht::spielZumBearbeitenLaden()
{
    // The multiplier of game 3 is 11 + 1 for the game + 1 for Hand + 1 for Schneider = 14; 14 * 24
    // = 336, doubled for the loss gives 672. It stands as Verl in werte[10] and, negative, as the
    // second player's score in werte[12].
    DatenbankFixture f = liste(4);
    // Game 3: Grand ohne 11, Hand, Schneider, lost by Bernd, no bid.
    f.spiele = {kreuz(1, 0), kreuz(2, 2),
                {3, {24, 0, 11, 1, 1, 0, 0, 0, 0, 0, 672, 0, -672, 0, 0, 0, 0}}, kreuz(4, 3)};
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    // Leftovers of an earlier entry, set on purpose: a bid, an enabled entry button and two
    // disabled player buttons. Loading has to overwrite each of them, otherwise the old bid of 30
    // would end up in the corrected game.
    w->leReizung->setText(QStringLiteral("30"));
    w->ui->pbInListeEintragen->setEnabled(true);
    for (QToolButton* b : {w->ui->tbSpieler1, w->ui->tbSpieler2})
        b->setEnabled(false);

    // The answer is prepared before the double click because the question is asked inside that
    // call. The click lands in column 9 to show that any cell of the row will do; row 2 leads to
    // the question about game 3.
    meldungen.antworte(QMessageBox::Yes);
    w->onUebersichtDoubleClicked(w->uebersichtModel->index(2, 9));

    QCOMPARE(meldungen.meldungen.first().titel, QStringLiteral("FRAGE"));
    QCOMPARE(meldungen.meldungen.first().text, QStringLiteral("Spiel Nr 3 bearbeiten?"));
    QVERIFY(w->bearbeitungsModus);
    // korrekturZeile holds the number of the stored game, not the model row, so row 2 gives 3. The
    // value 0 means that no game is being corrected.
    QCOMPARE(w->korrekturZeile, 3);
    QCOMPARE(w->ui->lcdNumber->intValue(), 3);
    QVERIFY(w->ui->tbGrang->isChecked());
    QVERIFY(w->ui->tb11->isChecked());
    QVERIFY(w->ui->tbOhne->isChecked());
    QVERIFY(w->ui->tbHand->isChecked());
    QVERIFY(w->ui->tbSchneider->isChecked());
    QVERIFY(!w->ui->tbSchneiderAngesagt->isChecked());
    QVERIFY(w->ui->tbVerloren->isChecked());
    QVERIFY(w->ui->tbSpieler2->isChecked());
    for (QToolButton* b : {w->ui->tbSpieler1, w->ui->tbSpieler2, w->ui->tbSpieler3, w->ui->tbSpieler4})
        QVERIFY(b->isEnabled());
    // A game without a bid empties the bid field.
    QVERIFY(w->leReizung->text().isEmpty());
    QVERIFY(!w->ui->pbInListeEintragen->isEnabled());
    QCOMPARE(w->ui->tabWidget->currentWidget(), w->ui->tabSpieleintrag);
}

void TestUebersicht::bearbeitenAbgelehntOderOhneSpiel()
{
    DatenbankFixture f = liste(3);
    f.spiele = {kreuz(1, 0), kreuz(2, 1)};
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();

    // After No the question has been the only message and the window stays in normal entry mode.
    meldungen.antworte(QMessageBox::No);
    w->onUebersichtDoubleClicked(w->uebersichtModel->index(1, 0));
    QCOMPARE(meldungen.meldungen.size(), 1);
    QVERIFY(!w->bearbeitungsModus);

    // A row of the overview for which nothing is stored loads nothing.
    abfrage(QStringLiteral("DELETE FROM SpielListe WHERE Zeile = 2"));
    // The row is deleted behind the window's back, so the overview still offers it. Even after Yes
    // the correction mode must not start: korrekturZeile would point to a game that is not there.
    // The count of 2 shows that no further message follows the question.
    meldungen.antworte(QMessageBox::Yes);
    w->onUebersichtDoubleClicked(w->uebersichtModel->index(1, 0));
    QCOMPARE(meldungen.meldungen.size(), 2);
    QVERIFY(!w->bearbeitungsModus);
    QCOMPARE(w->korrekturZeile, 0);

    // No row at all: not even the question.
    w->onUebersichtDoubleClicked(w->uebersichtModel->index(5, 0));
    // index(5, 0) lies outside the two rows and is therefore an invalid index as well, just like
    // the default QModelIndex here.
    w->onUebersichtDoubleClicked(QModelIndex());
    QCOMPARE(meldungen.meldungen.size(), 2);
}

void TestUebersicht::bearbeitenUeberKnopf()
{
    DatenbankFixture f = liste(3);
    // Game 2 is Herz with 2: (2 + 1) * 10 = 30, won by the third player, hence 30 in werte[9] and
    // werte[13], and a bid of 30 in werte[16].
    f.spiele = {kreuz(1, 0), {2, {10, 2, 0, 0, 0, 0, 0, 0, 0, 30, 0, 0, 0, 30, 0, 0, 30}}};
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    // No row is current yet, so the slot has to return without asking anything.
    w->onSpielEintragBearbeiten();
    QVERIFY(meldungen.meldungen.isEmpty());

    waehle(w.get(), 1);
    meldungen.antworte(QMessageBox::Yes);
    w->pbEintragAendern->click();
    QCOMPARE(meldungen.texte(), QStringList({"Spiel Nr 2 bearbeiten?"}));
    QCOMPARE(w->korrekturZeile, 2);
    QVERIFY(w->ui->tbHerz->isChecked());
    QVERIFY(w->ui->tb2->isChecked());
    QVERIFY(w->ui->tbMit->isChecked());
    QVERIFY(w->ui->tbGewonnen->isChecked());
    QVERIFY(w->ui->tbSpieler3->isChecked());
    QCOMPARE(w->leReizung->text(), QStringLiteral("30"));
}

void TestUebersicht::loeschen_data()
{
    // geber is the seat that deals the next game: the number of games left modulo the number of
    // players. Deleting one of 6 games leaves 5, which gives seat 2 with three players and seat 1
    // with four. When the only game goes, it is seat 0 again.
    QTest::addColumn<int>("spieler");
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<int>("zeile");
    QTest::addColumn<int>("geber");
    QTest::newRow("Mitte, drei Spieler") << 3 << 6 << 2 << 5 % 3;
    QTest::newRow("Mitte, vier Spieler") << 4 << 6 << 2 << 5 % 4;
    QTest::newRow("erstes") << 4 << 6 << 0 << 5 % 4;
    QTest::newRow("letztes") << 3 << 5 << 4 << 4 % 3;
    QTest::newRow("einziges") << 3 << 1 << 0 << 0;
}

void TestUebersicht::loeschen()
{
    QFETCH(int, spieler);
    QFETCH(int, anzahl);
    QFETCH(int, zeile);
    QFETCH(int, geber);
    DatenbankFixture f = liste(spieler);
    // Each game is won by a different seat, so its score tells which game it is.
    for (int i = 1; i <= anzahl; ++i) {
        // The winner is seat 0 in each game; only his score, werte[11], is replaced by the game
        // number. Spieler1 thus works as a label that survives renumbering, while Zeile changes.
        SpielZeile s = kreuz(i, 0);
        s.werte[11] = i;
        f.spiele << s;
    }
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    waehle(w.get(), zeile);
    meldungen.antworte(QMessageBox::Yes);
    w->pbEintragLoeschen->click();

    QCOMPARE(meldungen.meldungen.first().text,
             QStringLiteral("Zeile %1 wirklich entfernen?").arg(zeile + 1));
    QList<QVariantList> erwartet;
    QStringList erwarteteNr;
    // i runs over the old numbers, neu over the new ones, and neu advances only for games that
    // remain. For 6 games and row 2, game 3 is left out and the pairs of Zeile and label are 1/1,
    // 2/2, 3/4, 4/5, 5/6.
    for (int i = 1, neu = 1; i <= anzahl; ++i) {
        if (i == zeile + 1)
            continue;
        erwartet << QVariantList({neu, i});
        erwarteteNr << QString::number(neu);
        ++neu;
    }
    QCOMPARE(abfrage(QStringLiteral("SELECT Zeile, Spieler1 FROM SpielListe ORDER BY Zeile")), erwartet);
    QCOMPARE(nummern(w.get()), erwarteteNr);
    QCOMPARE(w->uebersichtModel->rowCount(), anzahl - 1);
    // The deleted row's place is taken by the game after it: row 2 then carries label 4, which is
    // zeile + 2. If the last of 5 games goes (row 4), the new last row 3 is looked at, with label
    // 4, which is zeile. With a single game there is no row left to read.
    if (anzahl > 1)
        QCOMPARE(w->uebersichtModel->index(zeile == anzahl - 1 ? zeile - 1 : zeile, 12).data().toString(),
                 QString::number(zeile == anzahl - 1 ? zeile : zeile + 2));
    QCOMPARE(w->geberIndex, geber);
    // The sheet is drawn again from the remaining games.
    QVERIFY(!blattZeileGefuellt(w.get(), anzahl - 1));
    if (anzahl > 1)
        QVERIFY(blattZeileGefuellt(w.get(), anzahl - 2));
    // The game number is that of the next game, and the rest is what a restart shows.
    QCOMPARE(w->ui->lcdNumber->intValue(), anzahl);
    // The display is recorded before the restart and compared with the new window's, which knows
    // only what is stored. A difference means that the deletion left something on screen that the
    // database does not support. w.get() has to be called again, as the old window is gone.
    const QStringList vorher = FensterHilfe::anzeige(w.get());
    FensterHilfe::neuStarten(w);
    QCOMPARE(FensterHilfe::anzeige(w.get()), vorher);
}

void TestUebersicht::loeschenNachEintragen()
{
    DatenbankFixture f = liste(4);
    // The seats take turns through i % 4, so the totals of all four players are involved in the
    // comparison after the restart.
    for (int i = 1; i <= 12; ++i)
        f.spiele << kreuz(i, i % 4);
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    // Game 13, then game 14: the display shows the game just entered.
    FensterHilfe::spielen(w.get(), meldungen, 1);
    FensterHilfe::spielen(w.get(), meldungen, 3);
    QCOMPARE(zeilen().size(), 14);
    QCOMPARE(w->ui->lcdNumber->intValue(), 14);

    // Two deletions: the display shows the number of the next game, 13.
    for (int zeile : {4, 12}) {
        // Row 4 is game 5 of 14. After that 13 games are left and row 12 is the last of them, so
        // the loop covers a deletion with renumbering and one without.
        waehle(w.get(), zeile);
        meldungen.antworte(QMessageBox::Yes);
        w->pbEintragLoeschen->click();
    }
    QCOMPARE(zeilen().size(), 12);
    QCOMPARE(w->ui->lcdNumber->intValue(), 13);
    const QStringList vorher = FensterHilfe::anzeige(w.get());
    FensterHilfe::neuStarten(w);
    QCOMPARE(FensterHilfe::anzeige(w.get()), vorher);

    // The next game is stored under the number shown.
    FensterHilfe::spielen(w.get(), meldungen, 1);
    // Entering game 13 leaves the display at 13, as it shows the game just entered; before the
    // entry the same number meant the next game. A display not corrected after the deletions would
    // have led to a gap in Zeile.
    QCOMPARE(zeilen().last(), 13);
    QCOMPARE(w->ui->lcdNumber->intValue(), 13);
}

void TestUebersicht::loeschenNenntEinenGeber_data()
{
    QTest::addColumn<int>("modus");
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<QString>("geber");
    // Of 5 games 4 are left, and 4 % 3 = 1 is the second seat, Bernd. With the only game deleted,
    // 0 % 3 = 0 names Anna, the first seat.
    QTest::newRow("Turnier") << 0 << 5 << "Geber Bernd";
    QTest::newRow("Bierlachs") << 2 << 5 << "Geber Bernd";
    QTest::newRow("Bierlachs, einziges Spiel") << 2 << 1 << "Geber Anna";
}

void TestUebersicht::loeschenNenntEinenGeber()
{
    QFETCH(int, modus);
    QFETCH(int, anzahl);
    QFETCH(QString, geber);
    DatenbankFixture f = liste(3, modus);
    for (int i = 1; i <= anzahl; ++i)
        f.spiele << kreuz(i, i % 3);
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    // The spy is set up after the window has been built, so announcements made while loading do
    // not count towards the single one expected here.
    QSignalSpy angesagt(w.get(), &MainWindow::messageKartengeber);
    waehle(w.get(), 0);
    meldungen.antworte(QMessageBox::Yes);
    w->pbEintragLoeschen->click();

    // One announcement, of the dealer of the next game.
    QCOMPARE(angesagt.count(), 1);
    QCOMPARE(angesagt.at(0).at(0).toString(), geber);
    QCOMPARE(w->statusLeiste->currentMessage(), geber);
}

void TestUebersicht::loeschenNein()
{
    DatenbankFixture f = liste(3);
    f.spiele = {kreuz(1, 0), kreuz(2, 1)};
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    // Called without a current row: nothing to delete, so no question either. After the No further
    // down, both the table and the overview must still hold two games.
    w->onSpielEintragLoeschen();
    QVERIFY(meldungen.meldungen.isEmpty());
    waehle(w.get(), 0);
    meldungen.antworte(QMessageBox::No);
    w->onSpielEintragLoeschen();
    QCOMPARE(meldungen.meldungen.size(), 1);
    QCOMPARE(zeilen(), QList<int>({1, 2}));
    QCOMPARE(w->uebersichtModel->rowCount(), 2);
}

void TestUebersicht::loeschenBeendetKorrektur()
{
    DatenbankFixture f = liste(3);
    for (int i = 1; i <= 5; ++i)
        f.spiele << kreuz(i, 0);
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    meldungen.antworte(QMessageBox::Yes);
    // Game 5 is loaded for correction and then game 2 is deleted. Renumbering turns game 5 into
    // game 4, so the remembered number would no longer match; the deletion therefore has to end
    // the correction and lock the entry button again.
    w->onUebersichtDoubleClicked(w->uebersichtModel->index(4, 0));
    QCOMPARE(w->korrekturZeile, 5);
    w->ui->pbInListeEintragen->setEnabled(true);

    waehle(w.get(), 1);
    meldungen.antworte(QMessageBox::Yes);
    w->onSpielEintragLoeschen();
    QVERIFY(!w->bearbeitungsModus);
    QCOMPARE(w->korrekturZeile, 0);
    QVERIFY(!w->ui->pbInListeEintragen->isEnabled());
    QCOMPARE(w->ui->lcdNumber->intValue(), 5);

    // Game 5 does not exist any more; what is taken over now is a new game.
    eintragen(w.get(), meldungen, kreuzRecord(w.get(), 2));
    QCOMPARE(zeilen(), QList<int>({1, 2, 3, 4, 5}));
    // Seat 0 won each game of the fixture, while the new one is won by the third player. Row 4
    // with 24/0 is thus the former game 5, unchanged, and row 5 with 0/24 is the new game.
    QCOMPARE(abfrage(QStringLiteral("SELECT Spieler1, Spieler3 FROM SpielListe WHERE Zeile = 4")),
             QList<QVariantList>({{24, 0}}));
    QCOMPARE(abfrage(QStringLiteral("SELECT Spieler1, Spieler3 FROM SpielListe WHERE Zeile = 5")),
             QList<QVariantList>({{0, 24}}));
}

void TestUebersicht::loeschenFehlschlagLaesstListe_data()
{
    QTest::addColumn<QString>("ausloeser");
    QTest::addColumn<QString>("meldung");
    // Deleting game 2 means 3 becomes 2 and 4 becomes 3. The trigger stops only the second of
    // these steps, at a point where earlier changes have already been made and must be taken back.
    // The other case fails at the removal itself.
    QTest::newRow("Umnummerieren") << QStringLiteral("BEFORE UPDATE ON SpielListe WHEN OLD.Zeile = 4")
                                   << QStringLiteral("Spiel 4 konnte nicht auf Nr 3 umnummeriert "
                                                     "werden.\nZeile 2 wurde nicht entfernt.");
    QTest::newRow("Entfernen") << QStringLiteral("BEFORE DELETE ON SpielListe")
                               << QStringLiteral("Zeile 2 konnte nicht entfernt werden.");
}

void TestUebersicht::loeschenFehlschlagLaesstListe()
{
    QFETCH(QString, ausloeser);
    QFETCH(QString, meldung);
    DatenbankFixture f = liste(3);
    for (int i = 1; i <= 5; ++i)
        f.spiele << kreuz(i, i % 3);
    f.schreiben();
    // RAISE(ABORT) makes SQLite fail the one statement and undo its changes only. What earlier
    // statements of the same transaction did stays until it is rolled back, which is what the
    // comparison of the whole list checks.
    abfrage(QStringLiteral("CREATE TRIGGER sperre %1 BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")
                .arg(ausloeser));
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    waehle(w.get(), 1);
    meldungen.antworte(QMessageBox::Yes);
    w->onSpielEintragLoeschen();

    // First the question, then the error message.
    QCOMPARE(meldungen.meldungen.size(), 2);
    QCOMPARE(meldungen.meldungen[1].titel, QStringLiteral("FEHLER"));
    QCOMPARE(meldungen.meldungen[1].text, meldung);
    // With i % 3 the second player wins games 1 and 4, so a list left half renumbered would show
    // the 24 in the wrong row.
    QCOMPARE(abfrage(QStringLiteral("SELECT Zeile, Spieler2 FROM SpielListe")),
             QList<QVariantList>({{1, 24}, {2, 0}, {3, 0}, {4, 24}, {5, 0}}));
    QCOMPARE(nummern(w.get()), QStringList({"1", "2", "3", "4", "5"}));
    // Row 1 still has to be game 2, won by seat 2 % 3 = 2: empty in column 12 and 24 in column 14.
    QCOMPARE(w->uebersichtModel->index(1, 12).data().toString(), QString());
    QCOMPARE(w->uebersichtModel->index(1, 14).data().toString(), QStringLiteral("24"));
}

// The Q_OBJECT class is defined in this .cpp, so the moc output has to be included here, after the
// class definition; without it the meta-object code is missing when linking.
KLADDO_TEST_MAIN(TestUebersicht)
#include "tst_uebersicht.moc"
