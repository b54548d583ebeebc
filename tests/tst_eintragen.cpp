// Entering a game into the list: confirmation, row number, first game, end of the list,
// correction, the messages for the second list and the tournament manager, restart.
#include <QtTest>

#include <QButtonGroup>
#include <QLCDNumber>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QTimer>

#include <memory>

#include "client.h"
#include "eintragen.h"
#include "hilfe_blatt.h"
#include "hilfe_liste.h"
#include "mainwindow.h"
#include "testhilfe.h"
#include "ui_mainwindow.h"

using namespace TestHilfe;
using namespace ListenHilfe;

namespace {

QStringList blattZeile(MainWindow* w, int row)
{
    return BlattHilfe::texte(w->spielRaster).filter(QRegularExpression(QStringLiteral("^%1:").arg(row)));
}

} // namespace

class TestEintragen : public QObject
{
    Q_OBJECT

private slots:
    void init() { allesLoeschen(); }

    void erstesSpielLegtListeFest();
    void neinSpeichertNichts();
    void zeitgeberFragtVonSelbst();
    void naechsteZeileNachHoechsterGespeicherter();
    void listenEnde_data();
    void listenEnde();
    void obereGrenzeDerSpielanzahl();
    void eingepasstesSpiel();
    void korrekturErsetztIhreZeile();
    void korrekturNimmtReizungAusFeld();
    void nachrichtZumPruefen_data();
    void nachrichtZumPruefen();
    void spieleUeberstehenNeustart();
};

void TestEintragen::erstesSpielLegtListeFest()
{
    liste(3).schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    // The set-up is still open: the seat order and the number of games can change.
    w->ui->pbUp->setEnabled(true);
    w->ui->pbDown->setEnabled(true);
    w->ui->spbSpielAnzahl->setEnabled(true);
    w->ui->spbSpielAnzahl->setValue(30);
    QVERIFY(w->menuModus->isEnabled());
    // A pending edit of the players table is stored with the first game.
    w->teilnehmerModel->setData(w->teilnehmerModel->index(1, 1), QStringLiteral("Berta"));
    w->leReizung->setText(QStringLiteral("18"));

    eintragen(w.get(), meldungen, kreuzRecord(w.get(), 0, true, 18),
              QStringLiteral("Mit 1 Spiel 2  x 12 = 24 Spieler Anna"));

    QCOMPARE(meldungen.meldungen.first().titel, QStringLiteral("FRAGE"));
    QCOMPARE(meldungen.meldungen.first().text,
             QStringLiteral("Mit 1 Spiel 2  x 12 = 24 Spieler Anna\nErgebnis korrekt?"));
    const QList<QVariantList> gespeichert = abfrage(QStringLiteral("SELECT * FROM SpielListe"));
    QCOMPARE(gespeichert.size(), 1);
    QCOMPARE(gespeichert[0], QVariantList({1, 12, 1, 0, 0, 0, 0, 0, 0, 0, 24, 0, 24, 0, 0, 0, 0, 18}));
    QCOMPARE(uebersichtZeile(w.get(), 0),
             QStringList({"1", "12", "1", "", "", "", "", "", "", "", "24", "", "24", "", "", "",
                          "", "18"}));
    QVERIFY(blattZeileGefuellt(w.get(), 0));
    QVERIFY(!blattZeileGefuellt(w.get(), 1));

    const QList<QVariantList> settings = abfrage(QStringLiteral("SELECT TischNr, AnzahlSpiele, Modus FROM Settings"));
    QCOMPARE(settings.size(), 1);
    QCOMPARE(settings[0], QVariantList({3, 30, 0}));
    QCOMPARE(abfrage(QStringLiteral("SELECT Name FROM Teilnehmer WHERE MgldNr = 2")).value(0).value(0).toString(),
             QStringLiteral("Berta"));

    QVERIFY(!w->menuModus->isEnabled());
    QVERIFY(!w->ui->pbUp->isEnabled());
    QVERIFY(!w->ui->pbDown->isEnabled());
    QVERIFY(!w->ui->spbSpielAnzahl->isEnabled());
    QVERIFY(!w->ui->pbInListeEintragen->isEnabled());
    QCOMPARE(w->ui->lcdNumber->intValue(), 1);
    QVERIFY(w->leReizung->text().isEmpty());
    QVERIFY(!w->ohneGeberMeldung);
    // The record is emptied for the next game and carries only its number.
    QCOMPARE(w->spielRecord.count(), 18);
    QCOMPARE(w->spielRecord.value(QStringLiteral("Zeile")).toInt(), 1);
    QVERIFY(w->spielRecord.isNull(QStringLiteral("Spiel")));
}

void TestEintragen::neinSpeichertNichts()
{
    liste(3).schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    spielBereitstellen(w.get(), kreuzRecord(w.get(), 1), QStringLiteral("Mit 1"));
    w->timerWartenAufEintrag->start();
    meldungen.antworte(QMessageBox::No);
    w->spielInListeEintragen();

    QCOMPARE(meldungen.meldungen.size(), 1);
    QVERIFY(zeilen().isEmpty());
    QCOMPARE(w->uebersichtModel->rowCount(), 0);
    QVERIFY(!w->timerWartenAufEintrag->isActive());
    QVERIFY(!w->ui->pbInListeEintragen->isEnabled());
    QVERIFY(w->ohneGeberMeldung);
    QCOMPARE(w->ui->leSpielBeschreibung->text(), QStringLiteral("Mit 1"));
    QCOMPARE(w->spielRecord.value(QStringLiteral("Spieler2")).toInt(), 24);
}

void TestEintragen::zeitgeberFragtVonSelbst()
{
    liste(3).schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    QTimer* t = w->timerWartenAufEintrag;
    QVERIFY(t->isSingleShot());
    QCOMPARE(t->interval(), 10000);
    QVERIFY(!t->isActive());

    spielBereitstellen(w.get(), kreuzRecord(w.get(), 2), QStringLiteral("Mit 1 Spiel 2"));
    meldungen.antworte(QMessageBox::Yes);
    t->start(20);
    QTRY_COMPARE_WITH_TIMEOUT(zeilen(), QList<int>({1}), 5000);
    QCOMPARE(meldungen.meldungen.first().text, QStringLiteral("Mit 1 Spiel 2\nErgebnis korrekt?"));
    QCOMPARE(abfrage(QStringLiteral("SELECT Spieler3 FROM SpielListe")).value(0).value(0).toInt(), 24);
}

void TestEintragen::naechsteZeileNachHoechsterGespeicherter()
{
    DatenbankFixture f = liste(3);
    f.spiele = {kreuz(2, 0), kreuz(5, 1), kreuz(3, 2)};
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(w->naechsteZeile(), 6);
    eintragen(w.get(), meldungen, kreuzRecord(w.get(), 0));
    QCOMPARE(zeilen(), QList<int>({2, 5, 3, 6}));
    QCOMPARE(w->ui->lcdNumber->intValue(), 6);
    QCOMPARE(w->uebersichtModel->index(3, 0).data().toString(), QStringLiteral("6"));
    // Not the first game: the mode menu stays as the restore left it.
    QVERIFY(!w->menuModus->isEnabled());
}

void TestEintragen::listenEnde_data()
{
    QTest::addColumn<int>("modus");
    QTest::addColumn<bool>("gespeichert");
    QTest::addColumn<int>("anzahl");
    QTest::newRow("Turnier") << 0 << false << 36;
    QTest::newRow("Ergebnis") << 1 << true << 46;
    QTest::newRow("Bierlachs") << 2 << true << 46;
}

void TestEintragen::listenEnde()
{
    QFETCH(int, modus);
    QFETCH(bool, gespeichert);
    QFETCH(int, anzahl);
    DatenbankFixture f = liste(3, modus, 36);
    for (int i = 1; i <= 36; ++i)
        f.spiele << eingepasst(i);
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(w->ui->spbSpielAnzahl->value(), 36);
    meldungen.leeren();

    eintragen(w.get(), meldungen, kreuzRecord(w.get(), 1));

    QCOMPARE(w->ui->spbSpielAnzahl->value(), anzahl);
    // Ergebnis rebuilds the sheet for 46 games and draws game 37; Bierlachs keeps no sheet.
    QCOMPARE(w->spielRaster.size(), modus == 1 ? 47 : modus == 0 ? 37 : 0);
    if (modus == 1)
        QVERIFY(blattZeileGefuellt(w.get(), 36));
    if (gespeichert) {
        QCOMPARE(zeilen().size(), 37);
        QCOMPARE(zeilen().last(), 37);
        QCOMPARE(w->uebersichtModel->rowCount(), 37);
        QCOMPARE(w->ui->lcdNumber->intValue(), 37);
        QVERIFY(!meldungen.texte().contains(QStringLiteral("Anzahl von 36 Spielen erreicht.")));
    } else {
        QCOMPARE(meldungen.meldungen.size(), 2);
        QCOMPARE(meldungen.meldungen[1].titel, QStringLiteral("INFORMATION"));
        QCOMPARE(meldungen.meldungen[1].text, QStringLiteral("Anzahl von 36 Spielen erreicht."));
        QCOMPARE(w->ui->leSpielBeschreibung->text(), QStringLiteral("36 Spiele gespielt. ListenEnde."));
        QCOMPARE(zeilen().size(), 36);
        QCOMPARE(w->uebersichtModel->rowCount(), 36);
    }
}

void TestEintragen::obereGrenzeDerSpielanzahl()
{
    liste(3, 1).schreiben();
    eingepassteSpieleAnhaengen(1, 1000);
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(w->ui->spbSpielAnzahl->value(), 1000);
    eintragen(w.get(), meldungen, kreuzRecord(w.get(), 0));
    QCOMPARE(w->ui->spbSpielAnzahl->value(), 1000);
    QCOMPARE(zeilen().size(), 1001);
    QCOMPARE(zeilen().last(), 1001);
    QCOMPARE(w->uebersichtModel->rowCount(), 1001);
}

void TestEintragen::eingepasstesSpiel()
{
    liste(4).schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    eintragen(w.get(), meldungen, eingepasstRecord(w.get()), QStringLiteral("Eingepasst."));
    QCOMPARE(abfrage(QStringLiteral("SELECT * FROM SpielListe")).value(0),
             QVariantList({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}));
    QCOMPARE(uebersichtZeile(w.get(), 0),
             QStringList({"1", "-", "", "", "", "", "", "", "", "", "", "", "-", "-", "-", "-",
                          "X", ""}));
}

void TestEintragen::korrekturErsetztIhreZeile()
{
    DatenbankFixture f = liste(3);
    for (int i = 1; i <= 10; ++i)
        f.spiele << kreuz(i, i % 3);
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    const int journal = w->spielJornal.spiele.size();
    const QStringList blattVorher = blattZeile(w.get(), 2);
    QVERIFY(!blattVorher.isEmpty());

    meldungen.antworte(QMessageBox::Yes);
    w->onUebersichtDoubleClicked(w->uebersichtModel->index(2, 5));
    QVERIFY(w->bearbeitungsModus);
    QCOMPARE(w->korrekturZeile, 3);
    QCOMPARE(w->ui->lcdNumber->intValue(), 3);

    // "Fertig" has computed the corrected game: lost by Bernd instead of won by Anna.
    eintragen(w.get(), meldungen, kreuzRecord(w.get(), 1, false));

    QCOMPARE(zeilen(), QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    QCOMPARE(abfrage(QStringLiteral("SELECT * FROM SpielListe WHERE Zeile = 3")).value(0),
             QVariantList({3, 12, 1, 0, 0, 0, 0, 0, 0, 0, 0, 48, 0, -48, 0, 0, 0, 0}));
    // The other rows are untouched.
    QCOMPARE(abfrage(QStringLiteral("SELECT Spieler1 FROM SpielListe WHERE Zeile = 4")).value(0).value(0).toInt(), 0);
    QCOMPARE(abfrage(QStringLiteral("SELECT Spieler2 FROM SpielListe WHERE Zeile = 4")).value(0).value(0).toInt(), 24);
    QCOMPARE(w->uebersichtModel->rowCount(), 10);
    // A corrected row writes its bid column even without a bid.
    QCOMPARE(uebersichtZeile(w.get(), 2),
             QStringList({"3", "12", "1", "", "", "", "", "", "", "", "", "48", "", "-48", "", "",
                          "", "0"}));
    QCOMPARE(w->ui->tabWidget->currentWidget(), w->ui->tabUebersicht);
    // The sheet follows the corrected game.
    QVERIFY(blattZeile(w.get(), 2) != blattVorher);
    QCOMPARE(w->ui->lcdNumber->intValue(), 11);
    QVERIFY(!w->bearbeitungsModus);
    QCOMPARE(w->korrekturZeile, 0);
    QCOMPARE(w->spielJornal.spiele.size(), journal);

    // The next game is a new one again.
    eintragen(w.get(), meldungen, kreuzRecord(w.get(), 2));
    QCOMPARE(zeilen().size(), 11);
    QCOMPARE(zeilen().last(), 11);
}

void TestEintragen::korrekturNimmtReizungAusFeld()
{
    DatenbankFixture f = liste(3);
    f.spiele = {kreuz(1, 0), kreuz(2, 1)};
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    meldungen.antworte(QMessageBox::Yes);
    w->onUebersichtDoubleClicked(w->uebersichtModel->index(0, 0));
    // The display is not where the row comes from.
    w->ui->lcdNumber->display(2);
    w->leReizung->setText(QStringLiteral("20"));
    eintragen(w.get(), meldungen, kreuzRecord(w.get(), 2));
    QCOMPARE(abfrage(QStringLiteral("SELECT Zeile, Spieler3, Reizung FROM SpielListe")),
             QList<QVariantList>({{1, 24, 20}, {2, 0, 0}}));
    QCOMPARE(w->uebersichtModel->index(0, 17).data().toString(), QStringLiteral("20"));
    QVERIFY(w->leReizung->text().isEmpty());
}

void TestEintragen::nachrichtZumPruefen_data()
{
    QTest::addColumn<bool>("gekoppelt");
    QTest::addColumn<QString>("turnero");
    QTest::addColumn<QStringList>("adressen");
    QTest::newRow("niemand") << false << QString() << QStringList();
    QTest::newRow("Zweitliste") << true << QString() << QStringList({"127.0.0.2"});
    QTest::newRow("Turnero") << false << QStringLiteral("127.0.0.9") << QStringList({"127.0.0.9"});
    QTest::newRow("beide") << true << QStringLiteral("127.0.0.9")
                           << QStringList({"127.0.0.2", "127.0.0.9"});
}

void TestEintragen::nachrichtZumPruefen()
{
    QFETCH(bool, gekoppelt);
    QFETCH(QString, turnero);
    QFETCH(QStringList, adressen);
    SpielPruefenZiele ziele;
    ziele.listenGekoppelt = gekoppelt;
    ziele.zweitlisteIp = QStringLiteral("127.0.0.2");
    ziele.turneroIp = turnero;
    ziele.gruppe = QStringLiteral("AB");
    SpielDaten s;
    s.spiel = 12;
    s.mit = 2;
    s.hand = true;
    s.gewonnen = 48;
    s.spieler2 = 48;
    const QVector<Nachricht> n = spielPruefenNachrichten(ziele, 7, 2, 3, s);
    QStringList an;
    for (const Nachricht& m : n) {
        an << m.ipAdresse;
        QCOMPARE(m.typ, 13u);
        QCOMPARE(m.gruppenId, QStringLiteral("AB"));
        QCOMPARE(m.daten.mid(0, 3), QStringList({"7", "2", "3"}));
        QCOMPARE(m.daten.mid(3), Kladdo::mapFromSpiel(s));
    }
    QCOMPARE(an, adressen);
    if (!n.isEmpty())
        QCOMPARE(messageToString(n.last()),
                 QStringLiteral("13:%1:AB$7@2@3@12@2@0@1@0@0@0@0@0@48@0@0@48@0@0@0@0")
                     .arg(adressen.last()));
}

void TestEintragen::spieleUeberstehenNeustart()
{
    liste(4).schreiben();
    MeldungsHelfer meldungen;
    {
        auto w = std::make_unique<MainWindow>();
        eintragen(w.get(), meldungen, kreuzRecord(w.get(), 1));
        eintragen(w.get(), meldungen, eingepasstRecord(w.get()));
        eintragen(w.get(), meldungen, kreuzRecord(w.get(), 3, false));
    }
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(zeilen(), QList<int>({1, 2, 3}));
    QCOMPARE(w->uebersichtModel->rowCount(), 3);
    QCOMPARE(w->uebersichtModel->index(2, 15).data().toString(), QStringLiteral("-48"));
    QCOMPARE(w->uebersichtModel->index(1, 16).data().toString(), QStringLiteral("X"));
    QCOMPARE(w->naechsteZeile(), 4);
}

KLADDO_TEST_MAIN(TestEintragen)
#include "tst_eintragen.moc"
