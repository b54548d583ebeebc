// Entering a game into the list: confirmation, row number, first game, end of the list,
// correction, the messages for the second list and the tournament manager, restart.
#include <QtTest>

#include <QButtonGroup>
#include <QCheckBox>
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
#include "hilfe_fenster.h"
#include "hilfe_liste.h"
#include "hilfe_zweitliste.h"
#include "mainwindow.h"
#include "testhilfe.h"
#include "ui_mainwindow.h"

using namespace TestHilfe;
using namespace ListenHilfe;

namespace {

// Picks the texts of one sheet row by their "row:" prefix. The anchor and the colon keep row 1
// from also matching row 10 or 11. Rows count from 0, so game 3 is row 2; the result is empty when
// no text carries the prefix.
QStringList blattZeile(MainWindow* w, int row)
{
    return BlattHilfe::texte(w->spielRaster).filter(QRegularExpression(QStringLiteral("^%1:").arg(row)));
}

// "Fertig" for a suit game won by Bernd: the description, the record and the 10 s timer.
void berndGewinnt(MainWindow* w)
{
    // Only the player is chosen here; suit, result and the rest come from whatever the page holds.
    // A caller needs a page on which Kreuz and Gewonnen are checked, as the page is after a reset.
    w->ui->tbSpieler2->click();
    w->ui->pbFertig->click();
}

// What the list keeper sees of the list and of the game on the entry page.
struct Ansicht {
    // The members are filled by position in von() and compared by name in operator==. A new member
    // needs its place in both; several neighbours are plain ints, so a swapped pair would still
    // compile.
    QList<int> zeilen;
    QStringList gespeichert;
    int uebersicht;
    QStringList uebersichtZeilen;
    int journal;
    QStringList blatt;
    QStringList stand;
    QString beschreibung;
    int spieler;
    int spiel;
    int lcd;

    // Flattens each result row to one comma-separated text, so whole rows compare as strings
    // whatever type the database driver gives a value. A row 1, 12, 1 becomes "1,12,1".
    static QStringList alle(const QList<QVariantList>& zeilen)
    {
        QStringList t;
        for (const QVariantList& z : zeilen) {
            QStringList werte;
            for (const QVariant& v : z)
                werte << v.toString();
            t << werte.join(QLatin1Char(','));
        }
        return t;
    }

    // Reads table, overview, journal, sheet, standings and entry page in one go. Two snapshots
    // around an action show whether it left a trace in one place but not in another, which
    // checking the table alone would miss.
    static Ansicht von(MainWindow* w)
    {
        QStringList uebersichtZeilen;
        for (int r = 0; r < w->uebersichtModel->rowCount(); ++r)
            uebersichtZeilen << uebersichtZeile(w, r).join(QLatin1Char(','));
        // The namespace has to be spelled out: inside the struct the plain name zeilen means the
        // member and hides the function. The values follow the order in which the members are
        // declared.
        return {ListenHilfe::zeilen(),
                alle(abfrage(QStringLiteral("SELECT * FROM SpielListe"))),
                w->uebersichtModel->rowCount(),
                uebersichtZeilen,
                w->spielJornal.spiele.size(),
                BlattHilfe::texte(w->spielRaster),
                {w->lePunkte1->text(), w->lePunkte2->text(), w->lePunkte3->text()},
                w->ui->leSpielBeschreibung->text(),
                w->grpSpieler->checkedId(),
                w->grpSpiel->checkedId(),
                w->ui->lcdNumber->intValue()};
    }

    bool operator==(const Ansicht& o) const
    {
        // Each member is listed by hand, so one that is missing here could differ without a test
        // noticing.
        return zeilen == o.zeilen && gespeichert == o.gespeichert && uebersicht == o.uebersicht
            && uebersichtZeilen == o.uebersichtZeilen && journal == o.journal && blatt == o.blatt
            && stand == o.stand && beschreibung == o.beschreibung && spieler == o.spieler
            && spiel == o.spiel && lcd == o.lcd;
    }
};

// The players and settings of a second list of table 5 with Anna, Bernd and Carla.
QStringList zweitlisteDaten()
{
    return ZweitlisteHilfe::zweitlisteDaten(
        5, 2, {QStringLiteral("1|Anna|Ja|Ja"), QStringLiteral("2|Bernd|Ja|Ja"), QStringLiteral("3|Carla|Ja|Ja")},
        ZweitlisteHilfe::einstellungen(36, QStringLiteral("0.0"), QStringLiteral("AA")));
}

// Replaces or clears the list as the named path does, answering its own questions with Yes.
void listeErsetzen(MainWindow* w, const QString& weg, const QString& xmlDatei)
{
    // The names are matched literally against those in the _data functions. An unknown name falls
    // through and changes nothing. xmlDatei is used by "laden" alone.
    if (weg == QLatin1String("zuruecksetzen")) {
        w->onDeleteDatabase();
    } else if (weg == QLatin1String("neu")) {
        // Three new names and an empty fourth field, with the old players not kept, so the draw
        // starts a list that has nothing in common with the one before.
        w->leNeuSpieler1->setText(QStringLiteral("Otto"));
        w->leNeuSpieler2->setText(QStringLiteral("Paul"));
        w->leNeuSpieler3->setText(QStringLiteral("Rita"));
        w->leNeuSpieler4->clear();
        w->chkSpielerBeibehalten->setChecked(false);
        w->onNeuesProtokollOk();
    } else if (weg == QLatin1String("laden")) {
        // The path travels through the member, so it has to be set before the load is called.
        w->xmlLadeDatei = xmlDatei;
        w->loadXmlProtokoll();
    } else if (weg == QLatin1String("leeren")) {
        w->clearProtokoll(true);
    } else if (weg == QLatin1String("zweitliste")) {
        w->starteZweitListe(QStringLiteral("127.0.0.2"), zweitlisteDaten());
    }
}

} // namespace

// Apart from nachrichtZumPruefen(), the tests run a real MainWindow. It reads its list from the
// database while it is constructed, so a fixture must be written before the window is made; games
// written later would not be in its overview.
class TestEintragen : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so no row
    // depends on the one before. ohneSpieler() relies on it: it writes no list and expects empty
    // tables.
    void init() { allesLoeschen(); }

    void erstesSpielLegtListeFest();
    void neinSpeichertNichts();
    void zeitgeberFragtVonSelbst();
    void naechsteZeileNachHoechsterGespeicherter();
    void listenEnde_data();
    void listenEnde();
    void obereGrenzeDerSpielanzahl();
    void eingepasstesSpiel();
    void zeitgeberEndetMitDerListe_data();
    void zeitgeberEndetMitDerListe();
    void frageOffenWaehrendListenwechsel_data();
    void frageOffenWaehrendListenwechsel();
    void nichtGespeichertHeisstNichtEingetragen_data();
    void nichtGespeichertHeisstNichtEingetragen();
    void korrekturErsetztIhreZeile();
    void korrekturNimmtReizungAusFeld();
    void korrekturIstSichtbar();
    void nachrichtZumPruefen_data();
    void nachrichtZumPruefen();
    void spieleUeberstehenNeustart();
    void ohneSpieler_data();
    void ohneSpieler();
};

// Opens the set-up by hand, changes it, and enters one game. That game has to store the changed
// settings and the edited name along with itself and then lock the controls, because from then on
// the stored list depends on them.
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
    // Checked beforehand so that the disabled menu further down is known to come from the entry
    // and not from the start.
    QVERIFY(w->menuModus->isEnabled());
    // A pending edit of the players table is stored with the first game.
    w->teilnehmerModel->setData(w->teilnehmerModel->index(1, 1), QStringLiteral("Berta"));
    // The field is filled as well as the record, so that the test can see the entry empty it
    // afterwards.
    w->leReizung->setText(QStringLiteral("18"));

    // Clubs count 12; with one the game is worth 2 x 12 = 24. The description given here is what
    // the confirmation question has to repeat.
    eintragen(w.get(), meldungen, kreuzRecord(w.get(), 0, true, 18),
              QStringLiteral("Mit 1 Spiel 2  x 12 = 24 Spieler Anna"));

    QCOMPARE(meldungen.meldungen.first().titel, QStringLiteral("FRAGE"));
    QCOMPARE(meldungen.meldungen.first().text,
             QStringLiteral("Mit 1 Spiel 2  x 12 = 24 Spieler Anna\nErgebnis korrekt?"));
    const QList<QVariantList> gespeichert = abfrage(QStringLiteral("SELECT * FROM SpielListe"));
    QCOMPARE(gespeichert.size(), 1);
    // Columns by index: 0 is the row number, 1 the game, 10 and 11 the won and lost points, 12 to
    // 15 the four seats, 16 the passed-in mark and 17 the bid. Here 24 stands both in column 10
    // and in Anna's column 12.
    QCOMPARE(gespeichert[0], QVariantList({1, 12, 1, 0, 0, 0, 0, 0, 0, 0, 24, 0, 24, 0, 0, 0, 0, 18}));
    // The overview leaves a stored 0 blank, so only the row number, the game, the 1, both 24s and
    // the bid are visible.
    QCOMPARE(uebersichtZeile(w.get(), 0),
             QStringList({"1", "12", "1", "", "", "", "", "", "", "", "24", "", "24", "", "", "",
                          "", "18"}));
    // Sheet rows count from 0: game 1 fills row 0, and row 1 must still be empty.
    QVERIFY(blattZeileGefuellt(w.get(), 0));
    QVERIFY(!blattZeileGefuellt(w.get(), 1));

    const QList<QVariantList> settings = abfrage(QStringLiteral("SELECT TischNr, AnzahlSpiele, Modus FROM Settings"));
    QCOMPARE(settings.size(), 1);
    // The 30 is the value put into the spin box above, so the settings were written from the
    // controls at the moment of the first game.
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
    // The flag ends false after a stored game; after a No it ends true, see neinSpeichertNichts().
    QVERIFY(!w->ohneGeberMeldung);
    // The record is emptied for the next game and carries only its number.
    QCOMPARE(w->spielRecord.count(), 18);
    QCOMPARE(w->spielRecord.value(QStringLiteral("Zeile")).toInt(), 1);
    QVERIFY(w->spielRecord.isNull(QStringLiteral("Spiel")));
}

// A No stops the timer and locks the button but keeps the description and the record, so the list
// keeper can still see and change the refused game.
void TestEintragen::neinSpeichertNichts()
{
    liste(3).schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    spielBereitstellen(w.get(), kreuzRecord(w.get(), 1), QStringLiteral("Mit 1"));
    // Started by hand so that there is a running timer to stop; otherwise the check below would
    // pass without proving anything.
    w->timerWartenAufEintrag->start();
    // The answer has to be queued first, because the call that follows asks its question before it
    // returns.
    meldungen.antworte(QMessageBox::No);
    w->spielInListeEintragen();

    QCOMPARE(meldungen.meldungen.size(), 1);
    QVERIFY(zeilen().isEmpty());
    QCOMPARE(w->uebersichtModel->rowCount(), 0);
    QVERIFY(!w->timerWartenAufEintrag->isActive());
    QVERIFY(!w->ui->pbInListeEintragen->isEnabled());
    QVERIFY(w->ohneGeberMeldung);
    QCOMPARE(w->ui->leSpielBeschreibung->text(), QStringLiteral("Mit 1"));
    // The seat given to kreuzRecord() counts from 0, so 1 lands in Spieler2.
    QCOMPARE(w->spielRecord.value(QStringLiteral("Spieler2")).toInt(), 24);
}

// Nothing calls the entry directly here: the timer has to fire in the event loop, ask the question
// and store the game on a Yes.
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
    // Starting with 20 ms replaces the 10 s interval checked above, so the real slot runs without
    // the long wait.
    t->start(20);
    // Keeps the event loop running until the row appears. A plain comparison would look before the
    // timer had a chance to fire.
    QTRY_COMPARE_WITH_TIMEOUT(zeilen(), QList<int>({1}), 5000);
    QCOMPARE(meldungen.meldungen.first().text, QStringLiteral("Mit 1 Spiel 2\nErgebnis korrekt?"));
    QCOMPARE(abfrage(QStringLiteral("SELECT Spieler3 FROM SpielListe")).value(0).value(0).toInt(), 24);
}

void TestEintragen::naechsteZeileNachHoechsterGespeicherter()
{
    DatenbankFixture f = liste(3);
    // Rows out of order and with a gap. Both the row count plus one and the last written row plus
    // one would give 4; only the highest number plus one gives 6, which is free.
    f.spiele = {kreuz(2, 0), kreuz(5, 1), kreuz(3, 2)};
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(w->naechsteZeile(), 6);
    eintragen(w.get(), meldungen, kreuzRecord(w.get(), 0));
    // The rows come back in the order they were stored, so the new 6 stands last although 5 comes
    // before 3.
    QCOMPARE(zeilen(), QList<int>({2, 5, 3, 6}));
    QCOMPARE(w->ui->lcdNumber->intValue(), 6);
    QCOMPARE(w->uebersichtModel->index(3, 0).data().toString(), QStringLiteral("6"));
    // Not the first game: the mode menu stays as the restore left it.
    QVERIFY(!w->menuModus->isEnabled());
}

// With 36 games played, mode 0 refuses the 37th, while modes 1 and 2 raise the number of games by
// ten to 46 and store it.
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
    // Passed-in games fill the list to its last row, so the next entry is the first one beyond the
    // end.
    for (int i = 1; i <= 36; ++i)
        f.spiele << eingepasst(i);
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(w->ui->spbSpielAnzahl->value(), 36);
    // Drops whatever the window reported while opening, since the messages are counted and indexed
    // below.
    meldungen.leeren();

    eintragen(w.get(), meldungen, kreuzRecord(w.get(), 1));

    QCOMPARE(w->ui->spbSpielAnzahl->value(), anzahl);
    // Ergebnis rebuilds the sheet for 46 games and draws game 37; Bierlachs keeps no sheet.
    QCOMPARE(w->spielRaster.size(), modus == 1 ? 47 : modus == 0 ? 37 : 0);
    // Row 36 counted from 0 is game 37, the first one that exists only because the sheet grew. The
    // sheet holds one entry more than there are games: 47 for 46.
    if (modus == 1)
        QVERIFY(blattZeileGefuellt(w.get(), 36));
    if (gespeichert) {
        QCOMPARE(zeilen().size(), 37);
        QCOMPARE(zeilen().last(), 37);
        QCOMPARE(w->uebersichtModel->rowCount(), 37);
        QCOMPARE(w->ui->lcdNumber->intValue(), 37);
        QVERIFY(!meldungen.texte().contains(QStringLiteral("Anzahl von 36 Spielen erreicht.")));
    } else {
        // Two messages: the confirmation question comes first and the end of the list is reported
        // only after the Yes. The stored rows stay at 36.
        QCOMPARE(meldungen.meldungen.size(), 2);
        QCOMPARE(meldungen.meldungen[1].titel, QStringLiteral("INFORMATION"));
        QCOMPARE(meldungen.meldungen[1].text, QStringLiteral("Anzahl von 36 Spielen erreicht."));
        QCOMPARE(w->ui->leSpielBeschreibung->text(), QStringLiteral("36 Spiele gespielt. ListenEnde."));
        QCOMPARE(zeilen().size(), 36);
        QCOMPARE(w->uebersichtModel->rowCount(), 36);
    }
}

// The number of games stops growing at 1000, but the list does not: game 1001 is still stored. The
// ten extra games seen in listenEnde() would otherwise make it 1010.
void TestEintragen::obereGrenzeDerSpielanzahl()
{
    liste(3, 1).schreiben();
    // Adds to the database just written, so it has to come after schreiben() and before the window
    // reads the list.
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
    // A passed-in game stores only its row number and the 1 in column 16; every points column is
    // 0.
    QCOMPARE(abfrage(QStringLiteral("SELECT * FROM SpielListe")).value(0),
             QVariantList({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}));
    // Unlike a played game it shows a dash for the game and for all four seats, and X in place of
    // the stored 1. The bid column stays blank.
    QCOMPARE(uebersichtZeile(w.get(), 0),
             QStringList({"1", "-", "", "", "", "", "", "", "", "", "", "", "-", "-", "-", "-",
                          "X", ""}));
}

void TestEintragen::zeitgeberEndetMitDerListe_data()
{
    QTest::addColumn<QString>("weg");
    QTest::newRow("Datenbank zuruecksetzen") << "zuruecksetzen";
    QTest::newRow("Neu") << "neu";
    QTest::newRow("Laden") << "laden";
    QTest::newRow("Liste leeren") << "leeren";
    QTest::newRow("Zweitliste") << "zweitliste";
}

// Once the list is replaced, a game still waiting on the entry page belongs to a list that is
// gone. Whichever way the list goes, the timer must be stopped and the button locked, or the old
// game could land in the new list.
void TestEintragen::zeitgeberEndetMitDerListe()
{
    QFETCH(QString, weg);
    DatenbankFixture f = liste(3);
    f.spiele = {kreuz(1, 0), kreuz(2, 1)};
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    // Saved for the "laden" row, which needs a file to read back. The path is copied before the
    // list is replaced.
    w->onSaveListe(false);
    const QString xml = w->xmlDatei;

    berndGewinnt(w.get());
    QVERIFY(w->timerWartenAufEintrag->isActive());
    QVERIFY(w->ui->pbInListeEintragen->isEnabled());
    // Queued for the questions the path itself may ask. The last check on the texts makes sure
    // that none of these answers confirmed the old game.
    meldungen.antworte(QMessageBox::Yes, 3);
    listeErsetzen(w.get(), weg, xml);

    // The automatic question of the old game can no longer come, nor "Übernehmen".
    QVERIFY(!w->timerWartenAufEintrag->isActive());
    QVERIFY(!w->ui->pbInListeEintragen->isEnabled());
    QVERIFY(!meldungen.texte().join(QLatin1Char('|')).contains(QStringLiteral("Ergebnis korrekt?")));
    // How many games remain depends on the path, so the test only asks that overview and table
    // agree.
    QCOMPARE(w->uebersichtModel->rowCount(), zeilen().size());
}

void TestEintragen::frageOffenWaehrendListenwechsel_data()
{
    QTest::addColumn<QString>("weg");
    QTest::addColumn<QList<int>>("danach");
    // Loading brings back the two games saved beforehand; the other paths leave an empty list. A 3
    // or a 1 showing up here would be the old game entered into the new list.
    QTest::newRow("Laden") << "laden" << QList<int>({1, 2});
    QTest::newRow("Auslosung") << "neu" << QList<int>();
    QTest::newRow("Liste leeren") << "leeren" << QList<int>();
    QTest::newRow("Zweitliste") << "zweitliste" << QList<int>();
}

// The harder case of the test above: the question is already on the screen, so stopping the timer
// no longer helps. The code that waits for the answer has to notice afterwards that its list has
// been replaced, and drop the game.
void TestEintragen::frageOffenWaehrendListenwechsel()
{
    QFETCH(QString, weg);
    QFETCH(QList<int>, danach);
    DatenbankFixture f = liste(3);
    f.spiele = {kreuz(1, 0), kreuz(2, 1)};
    f.schreiben();
    auto w = std::make_unique<MainWindow>();
    w->onSaveListe(false);
    const QString xml = w->xmlDatei;

    // The question is open when a message from the network or a file replaces the list;
    // the list keeper answers Yes afterwards.
    berndGewinnt(w.get());
    QString frage;
    // The helper gets three steps: find the dialog, work while it is open, close it. The list is
    // replaced in the second and the Yes clicked in the third, which fixes the order this test is
    // about.
    DialogHelfer helfer(
        [] {
            // Accepts the confirmation question alone. A message box opened by the replacement
            // itself has another text and is not taken for it, which also makes the casts below
            // valid.
            auto* box = offenerDialog<QMessageBox>();
            return box && box->text().endsWith(QStringLiteral("Ergebnis korrekt?")) ? box : nullptr;
        },
        [&](QDialog* d) {
            // The text is kept because the box is gone by the time it is checked.
            frage = static_cast<QMessageBox*>(d)->text();
            listeErsetzen(w.get(), weg, xml);
        },
        [](QDialog* d) { static_cast<QMessageBox*>(d)->button(QMessageBox::Yes)->click(); });
    // The question opens from the timer inside the event loop, so the test function goes on to
    // wait for the helper instead of being stuck in the dialog.
    w->timerWartenAufEintrag->start(20);
    QTRY_VERIFY_WITH_TIMEOUT(helfer.fertig(), 10000);

    QVERIFY(frage.startsWith(QStringLiteral("Mit 1")));
    QCOMPARE(zeilen(), danach);
    QCOMPARE(w->uebersichtModel->rowCount(), danach.size());
    QVERIFY(w->spielJornal.spiele.isEmpty());
    QVERIFY(!w->ui->pbInListeEintragen->isEnabled());
}

// fehler is either a table whose writes fail or one of the words "still" and "sperre"; meldung is
// a part of the text the error has to show.
void TestEintragen::nichtGespeichertHeisstNichtEingetragen_data()
{
    QTest::addColumn<QString>("fehler");
    QTest::addColumn<bool>("erstesSpiel");
    QTest::addColumn<bool>("korrektur");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("Einfuegen scheitert") << "SpielListe" << false << false << "Platte voll";
    QTest::newRow("Trigger verwirft still") << "still" << false << false << "nicht gespeichert";
    QTest::newRow("Schreibsperre") << "sperre" << false << false << "database is locked";
    QTest::newRow("erstes Spiel, Settings") << "Settings" << true << false << "Platte voll";
    QTest::newRow("erstes Spiel, Spieler") << "Teilnehmer" << true << false << "Platte voll";
    QTest::newRow("Korrektur scheitert") << "SpielListe" << false << true << "Platte voll";
}

// Each row runs twice: first with writing made to fail, when nothing may change, then with the
// obstacle gone, when the same game must go in once. The retry starts from the page as it is and
// does not compute the game again.
void TestEintragen::nichtGespeichertHeisstNichtEingetragen()
{
    QFETCH(QString, fehler);
    QFETCH(bool, erstesSpiel);
    QFETCH(bool, korrektur);
    QFETCH(QString, meldung);
    DatenbankFixture f = liste(3);
    if (!erstesSpiel)
        f.spiele = {kreuz(1, 0), kreuz(2, 2)};
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    // A coupled second list makes a successful entry send a message, so that sending too early,
    // before the row is stored, would show in the spy.
    w->listenGekoppelt = true;
    w->zweitlisteIp = QStringLiteral("127.0.0.2");
    QSignalSpy gesendet(w->client, &Client::gesendet);
    if (erstesSpiel)
        // A pending edit of the players table goes with the first game.
        w->teilnehmerModel->setData(w->teilnehmerModel->index(1, 1), QStringLiteral("Berta"));
    if (korrektur) {
        meldungen.antworte(QMessageBox::Yes);
        // Overview row 1 is game 2, won by Carla. The clicks below turn it into a game won by
        // Bernd.
        w->onUebersichtDoubleClicked(w->uebersichtModel->index(1, 0));
        QVERIFY(w->bearbeitungsModus);
        w->ui->tbSpieler2->click();
        w->ui->pbFertig->click();
    } else {
        berndGewinnt(w.get());
    }
    const QList<QVariantList> settingsVorher = abfrage(QStringLiteral("SELECT * FROM Settings"));
    // Taken after "Fertig" and before the obstacle is set up, so it shows the pending game and the
    // untouched list.
    const Ansicht vorher = Ansicht::von(w.get());
    meldungen.leeren();

    // The disk is full, another program holds the database, or a trigger refuses the row.
    std::unique_ptr<SchreibSperre> sperre;
    // RAISE(IGNORE) skips the row without an SQL error, so only a check that the row really
    // arrived can notice it. RAISE(ABORT) fails with the given text. For the latter both INSERT
    // and UPDATE get a trigger, for example voll_INSERT on SpielListe, so the kind of statement
    // used does not matter.
    if (fehler == QLatin1String("sperre"))
        sperre = std::make_unique<SchreibSperre>();
    else if (fehler == QLatin1String("still"))
        abfrage(QStringLiteral("CREATE TRIGGER verwerfen BEFORE INSERT ON SpielListe BEGIN SELECT RAISE(IGNORE); END"));
    else
        for (const char* wann : {"INSERT", "UPDATE"})
            abfrage(QStringLiteral("CREATE TRIGGER voll_%1 BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'Platte voll'); END")
                        .arg(QLatin1String(wann), fehler));
    meldungen.antworte(QMessageBox::Yes);
    w->ui->pbInListeEintragen->click();

    // The question and then the error; the Yes alone must not count as success.
    QCOMPARE(meldungen.meldungen.size(), 2);
    QCOMPARE(meldungen.meldungen.at(1).titel, QStringLiteral("FEHLER"));
    // The number named is that of the row meant to be written: 2 for the correction, 1 for the
    // first game, otherwise 3 after the two stored ones.
    QVERIFY2(meldungen.meldungen.at(1).text.startsWith(
                 QStringLiteral("Spiel %1 wurde nicht gespeichert:\n").arg(korrektur ? 2 : erstesSpiel ? 1 : 3)),
             qPrintable(meldungen.meldungen.at(1).text));
    QVERIFY2(meldungen.meldungen.at(1).text.contains(meldung), qPrintable(meldungen.meldungen.at(1).text));
    // Nothing shows the game as entered, and the page keeps it for another try.
    QVERIFY(Ansicht::von(w.get()) == vorher);
    // Matters most when the players table refuses the first game: settings written in the same
    // step must not stay behind.
    QCOMPARE(abfrage(QStringLiteral("SELECT * FROM Settings")), settingsVorher);
    QVERIFY(gesendet.isEmpty());
    QVERIFY(w->ui->pbInListeEintragen->isEnabled());
    QCOMPARE(w->bearbeitungsModus, korrektur);
    QCOMPARE(w->menuModus->isEnabled(), erstesSpiel);

    // Once the database takes it, the same game goes in.
    sperre.reset();
    // IF EXISTS, because a row has created one kind of trigger or, with the lock, none at all.
    for (const char* trigger : {"verwerfen", "voll_INSERT", "voll_UPDATE"})
        abfrage(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(trigger)));
    meldungen.leeren();
    meldungen.antworte(QMessageBox::Yes);
    w->ui->pbInListeEintragen->click();
    QVERIFY(meldungen.texte().value(0).endsWith(QStringLiteral("Ergebnis korrekt?")));
    QVERIFY(!meldungen.texte().join(QLatin1Char('|')).contains(QStringLiteral("nicht gespeichert")));
    const QList<int> erwartet = erstesSpiel ? QList<int>({1})
                                : korrektur ? QList<int>({1, 2})
                                            : QList<int>({1, 2, 3});
    QCOMPARE(zeilen(), erwartet);
    QCOMPARE(w->uebersichtModel->rowCount(), erwartet.size());
    // Bernd's won game, as a new row or in the corrected one.
    QCOMPARE(abfrage(QStringLiteral("SELECT Spieler2 FROM SpielListe WHERE Zeile = %1").arg(erwartet.last()))
                 .value(0).value(0).toInt(), 24);
    // A correction replaces a game the journal does not count anew, so only a new game adds one.
    QCOMPARE(w->spielJornal.spiele.size(), vorher.journal + (korrektur ? 0 : 1));
    // Exactly one message over both tries, so the failed one sent nothing and the successful one
    // did not send twice.
    QCOMPARE(ZweitlisteHilfe::gesendet(gesendet, SpielPruefen).size(), 1);
    QVERIFY(!w->bearbeitungsModus);
    if (erstesSpiel) {
        QCOMPARE(abfrage(QStringLiteral("SELECT Name FROM Teilnehmer WHERE MgldNr = 2")).value(0).value(0).toString(),
                 QStringLiteral("Berta"));
        QVERIFY(!w->menuModus->isEnabled());
    }
}

void TestEintragen::korrekturErsetztIhreZeile()
{
    DatenbankFixture f = liste(3);
    // The winner is i % 3: row 3 goes to seat 0, Anna, and row 4 to seat 1, Bernd. The checks on
    // row 4 below rest on this.
    for (int i = 1; i <= 10; ++i)
        f.spiele << kreuz(i, i % 3);
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    const int journal = w->spielJornal.spiele.size();
    const QStringList blattVorher = blattZeile(w.get(), 2);
    QVERIFY(!blattVorher.isEmpty());

    meldungen.antworte(QMessageBox::Yes);
    // Model row 2 is game 3. The column plays no part in choosing the game; other tests click in
    // column 0.
    w->onUebersichtDoubleClicked(w->uebersichtModel->index(2, 5));
    QVERIFY(w->bearbeitungsModus);
    QCOMPARE(w->korrekturZeile, 3);
    QCOMPARE(w->ui->lcdNumber->intValue(), 3);

    // "Fertig" has computed the corrected game: lost by Bernd instead of won by Anna.
    eintragen(w.get(), meldungen, kreuzRecord(w.get(), 1, false));

    QCOMPARE(zeilen(), QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // A lost game counts double: 2 x 24 = 48 in the lost column and -48 for Bernd. Anna's former
    // 24 must be gone, not merely joined by the new result.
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
    // Back from 3 to the next free number, the highest row 10 plus one.
    QCOMPARE(w->ui->lcdNumber->intValue(), 11);
    QVERIFY(!w->bearbeitungsModus);
    QCOMPARE(w->korrekturZeile, 0);
    // The size was taken before the correction and has to be the same after it.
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
    // The record is made without a bid, so the 20 stored below can only come from the field. Row 1
    // changes and row 2 keeps its values although the display says 2.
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

// Tests the building of the messages alone, without a window or a network.
void TestEintragen::nachrichtZumPruefen()
{
    QFETCH(bool, gekoppelt);
    QFETCH(QString, turnero);
    QFETCH(QStringList, adressen);
    SpielPruefenZiele ziele;
    ziele.listenGekoppelt = gekoppelt;
    // Set in every row, even when the lists are not coupled: the flag decides, not the presence of
    // an address. For the tournament manager it is the other way round, and an empty address means
    // no message.
    ziele.zweitlisteIp = QStringLiteral("127.0.0.2");
    ziele.turneroIp = turnero;
    ziele.gruppe = QStringLiteral("AB");
    SpielDaten s;
    // With two and hand makes 2 + 1 + 1 = 4, times 12 for clubs gives the 48 won by the second
    // player.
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
        // The three numbers passed to the call lead the data as text; the values of the game
        // follow from index 3.
        QCOMPARE(m.daten.mid(0, 3), QStringList({"7", "2", "3"}));
        QCOMPARE(m.daten.mid(3), Kladdo::mapFromSpiel(s));
    }
    QCOMPARE(an, adressen);
    // The guard is needed because last() must not be called on an empty list, as in the first data
    // row. The text form is type, address and group separated by colons, then $ and the data
    // joined by @.
    if (!n.isEmpty())
        QCOMPARE(messageToString(n.last()),
                 QStringLiteral("13:%1:AB$7@2@3@12@2@0@1@0@0@0@0@0@48@0@0@48@0@0@0@0")
                     .arg(adressen.last()));
}

// The block destroys the first window before the second is made, so the second can know the three
// games only from the database. Lost, passed-in and fourth-seat values are all covered.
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

// Follows one correction through both refusals. After a No the window asks whether to drop the
// correction: No keeps it pending, Yes resets the page. Neither may touch the stored rows.
void TestEintragen::korrekturIstSichtbar()
{
    DatenbankFixture f = liste(3);
    f.spiele = {kreuz(1, 0), kreuz(2, 1), kreuz(3, 2)};
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    Ui_MainWindow* ui = w->ui;
    const QList<QVariantList> gespeichert = abfrage(QStringLiteral("SELECT * FROM SpielListe"));

    meldungen.antworte(QMessageBox::Yes);
    w->onUebersichtDoubleClicked(w->uebersichtModel->index(1, 0));
    QVERIFY(ui->leSpielBeschreibung->text().startsWith(QStringLiteral("Korrektur Spiel 2: Mit 1")));
    // What looks like a new game still says whose row it replaces.
    ui->tbVerloren->click();
    ui->pbFertig->click();
    const QString beschreibung = ui->leSpielBeschreibung->text();
    QVERIFY2(beschreibung.startsWith(QStringLiteral("Korrektur Spiel 2: ")), qPrintable(beschreibung));
    QVERIFY(beschreibung.contains(QStringLiteral("Verloren")));

    // No, and keeping the correction: nothing is stored, it stays pending.
    meldungen.leeren();
    // Both questions get a No: the first refuses the result, the second keeps the correction.
    meldungen.antworte(QMessageBox::No, 2);
    ui->pbInListeEintragen->click();
    // The prefix that stands on the same line in the description gets a line of its own in the
    // question, hence the cut with mid().
    QCOMPARE(meldungen.texte(),
             QStringList({QStringLiteral("Korrektur Spiel 2:\n%1\nErgebnis korrekt?")
                              .arg(beschreibung.mid(QStringLiteral("Korrektur Spiel 2: ").size())),
                          QStringLiteral("Korrektur verwerfen?")}));
    QCOMPARE(meldungen.meldungen.at(1).titel, QStringLiteral("FRAGE"));
    // No is the preselected answer, so a hasty Enter does not throw the correction away.
    QCOMPARE(meldungen.meldungen.at(1).standard, QMessageBox::No);
    QVERIFY(w->bearbeitungsModus);
    QCOMPARE(w->korrekturZeile, 2);
    QCOMPARE(ui->leSpielBeschreibung->text(), beschreibung);
    // The refusal locks the button, so "Fertig" has to be pressed again before the next try.
    QVERIFY(!ui->pbInListeEintragen->isEnabled());

    // No, and discarding it: the page is reset and the next game is a new one.
    ui->pbFertig->click();
    meldungen.leeren();
    // The order of the answers counts: No to the result, then Yes to discarding.
    meldungen.antworte(QMessageBox::No);
    meldungen.antworte(QMessageBox::Yes);
    ui->pbInListeEintragen->click();
    QCOMPARE(meldungen.texte().value(1), QStringLiteral("Korrektur verwerfen?"));
    QVERIFY(!w->bearbeitungsModus);
    QCOMPARE(w->korrekturZeile, 0);
    QVERIFY(ui->leSpielBeschreibung->text().isEmpty());
    QVERIFY(ui->tbKreuz->isChecked() && ui->tbGewonnen->isChecked());
    // A button group answers -1 when none of its buttons is checked.
    QCOMPARE(w->grpSpieler->checkedId(), -1);
    QCOMPARE(ui->lcdNumber->intValue(), 4);
    QCOMPARE(abfrage(QStringLiteral("SELECT * FROM SpielListe")), gespeichert);

    berndGewinnt(w.get());
    QVERIFY(!ui->leSpielBeschreibung->text().startsWith(QStringLiteral("Korrektur")));
    meldungen.leeren();
    meldungen.antworte(QMessageBox::Yes);
    ui->pbInListeEintragen->click();
    QCOMPARE(zeilen(), QList<int>({1, 2, 3, 4}));
    // The first three rows are compared whole, so game 4 was added and game 2 is still the
    // uncorrected one.
    QCOMPARE(abfrage(QStringLiteral("SELECT * FROM SpielListe")).mid(0, 3), gespeichert);
}

void TestEintragen::ohneSpieler_data()
{
    QTest::addColumn<QStringList>("namen");
    QTest::addColumn<QString>("text");
    QTest::newRow("keine Spieler") << QStringList()
                                   << "Die Liste hat noch keine Spieler.\nBitte zuerst die Spieler "
                                      "eintragen.";
    QTest::newRow("zwei von vier") << QStringList({"Anna", "Bernd"})
                                   << "Platz 3 der Liste hat noch keinen Spieler.\nBitte zuerst "
                                      "alle Spieler eintragen.";
}

// A game must not be stored for a list without a full set of players. Both ways in are tried, the
// START button and the slot behind the timer, and both have to refuse with the same text.
void TestEintragen::ohneSpieler()
{
    QFETCH(QStringList, namen);
    QFETCH(QString, text);
    // A first start: the players table waits for its names.
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    Ui_MainWindow* ui = w->ui;
    // Names go into column 1 from the top. With Anna and Bernd entered, place 3 is the first empty
    // one, which is the place the message names.
    for (int i = 0; i < namen.size(); ++i)
        w->teilnehmerModel->setData(w->teilnehmerModel->index(i, 1), namen[i]);
    meldungen.leeren();

    // START says why it cannot start, and starts nothing.
    QVERIFY(ui->pbStartSpiel->isEnabled());
    ui->pbStartSpiel->click();
    QCOMPARE(meldungen.texte(), QStringList({text}));
    QCOMPARE(meldungen.meldungen[0].titel, QStringLiteral("WARNUNG"));
    QVERIFY(!ui->tabSpieleintrag->isEnabled());
    QVERIFY(ui->pbStartSpiel->isEnabled());
    QVERIFY(!w->serieGestartet);

    // The entry page stays locked; a game that reaches the list all the same (here through
    // the slot of the automatic question) is refused in the same words.
    meldungen.leeren();
    spielBereitstellen(w.get(), eingepasstRecord(w.get()), QStringLiteral("Eingepasst"));
    // Called directly, since the locked page offers no way to press the button.
    w->onWartenAufEintrag();
    QCOMPARE(meldungen.texte(), QStringList({text}));
    // Names typed into the players table are not stored either, so a refused first game leaves all
    // three tables empty.
    for (const char* tabelle : {"SpielListe", "Teilnehmer", "Settings"})
        QCOMPARE(abfrage(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabelle))),
                 QList<QVariantList>({{0}}));
    QCOMPARE(w->uebersichtModel->rowCount(), 0);
    QCOMPARE(w->spielJornal.spiele.size(), 0);

    const QStringList vorher = FensterHilfe::anzeige(w.get());
    FensterHilfe::neuStarten(w);
    QCOMPARE(FensterHilfe::anzeige(w.get()), vorher);
}

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included below
// it; without that the test would not link.
KLADDO_TEST_MAIN(TestEintragen)
#include "tst_eintragen.moc"
