// Standings, dealer, the reset of the entry page and the players' display names.
#include <QtTest>

#include <QAction>
#include <QButtonGroup>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>

#include <memory>

#include "hilfe_blatt.h"
#include "hilfe_spieleintrag.h"
#include "mainwindow.h"
#include "spielstand.h"
#include "testhilfe.h"
#include "ui_mainwindow.h"

using namespace TestHilfe;
using BlattHilfe::kreuz;

namespace {

// drei has to stand before vier: objects at namespace scope in one source file are built in the
// order of their definitions, and vier is made from drei.
const QStringList drei = {QStringLiteral("Anna"), QStringLiteral("Bernd"), QStringLiteral("Carla")};
const QStringList vier = drei + QStringList{QStringLiteral("Dieter")};

// Anna won 48 and 30 and lost 40, Bernd lost 60 and 36, Carla won 24.
QList<SpielZeile> beispielSpiele()
{
    // The arguments are game number, declarer counted from 1, and score, negative for a lost game.
    // The sums follow: Anna 48 + 30 - 40 = 38, Bernd -60 - 36 = -96, Carla 24.
    return {kreuz(1, 1, 48), kreuz(2, 2, -60), kreuz(3, 1, 30),
            kreuz(4, 3, 24), kreuz(5, 1, -40), kreuz(6, 2, -36)};
}

// Returns the standings of the first n seats in seat order. The array holds four fields, so n must
// not exceed 4.
QStringList felder(MainWindow* w, int n)
{
    QStringList t;
    QLineEdit* le[] = {w->lePunkte1, w->lePunkte2, w->lePunkte3, w->lePunkte4};
    for (int i = 0; i < n; ++i)
        t << le[i]->text();
    return t;
}

// Puts the four seat buttons into one string: the seat number where the button is enabled, a dash
// where it is not. "1-34" means that only seat 2 is blocked, as it is for the dealer at four
// players.
QString freieSpieler(MainWindow* w)
{
    QString s;
    QToolButton* b[] = {w->ui->tbSpieler1, w->ui->tbSpieler2, w->ui->tbSpieler3, w->ui->tbSpieler4};
    for (int i = 0; i < 4; ++i)
        s += b[i]->isEnabled() ? QLatin1Char('1' + i) : QLatin1Char('-');
    return s;
}

// Reads the background from the Disabled colour group only. A colour set for the active or
// inactive group alone would not show up here.
QColor grund(QLineEdit* le)
{
    return le->palette().color(QPalette::Disabled, QPalette::Base);
}

} // namespace

// A slot ending in _data supplies the rows for the slot of the same name without that ending. Most
// tests write a prepared table to the database first and build the window afterwards, because the
// window takes up the stored list while it is constructed. Where message boxes matter, the
// MeldungsHelfer is created before the window, so that it is in place for boxes raised during
// construction.
class TestSpielstand : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function and again before each data row, so no row
    // sees the games or settings of the row before.
    void init() { allesLoeschen(); }

    void kurzName_data();
    void kurzName();
    void punkteUndText();
    void spielstandTexte_data();
    void spielstandTexte();
    void ohneSpiele();
    void ohneSpieleNachModus_data();
    void ohneSpieleNachModus();
    void geberBleibtUeberDemMenue();
    void geberRundum_data();
    void geberRundum();
    void geberMeldung();
    void rundenende();
    void bierlachsOhneListenende();
    void hervorheben();
    void eingabeZuruecksetzen();
    void bilanzUndNamen();
};

void TestSpielstand::kurzName_data()
{
    QTest::addColumn<QStringList>("namen");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kurz");

    const QStringList hans = {"Hans Meier", "Hans Müller", "Peter Schmidt"};
    // The short name runs one character past what it shares with its rival: "Hans Meier" and "Hans
    // Müller" share "Hans M", which gives "Hans Me" and "Hans Mü". Without a rival it ends before
    // the first blank, as for Peter.
    QTest::newRow("Meier") << hans << "Hans Meier" << "Hans Me";
    QTest::newRow("Müller") << hans << "Hans Müller" << "Hans Mü";
    QTest::newRow("Peter") << hans << "Peter Schmidt" << "Peter";
    // The shared part is "Hans" and the next character is the blank, so the short name keeps a
    // trailing blank. That blank is all that tells it from a plain "Hans".
    QTest::newRow("Hans mit Blank") << QStringList{"Hans Meier", "Hansi Weber"} << "Hans Meier" << "Hans ";
    QTest::newRow("Hansi") << QStringList{"Hans Meier", "Hansi Weber"} << "Hansi Weber" << "Hansi";
    // When the whole name is the beginning of the other one there is no further character to take,
    // so it stays as it is.
    QTest::newRow("ganzer Name") << QStringList{"Hans", "Hans Meier"} << "Hans" << "Hans";
    QTest::newRow("gegen kuerzeren") << QStringList{"Hans", "Hans Meier"} << "Hans Meier" << "Hans ";
    // Upper and lower case count as different here: "hans Weber" is no rival, and the name stops
    // at its first blank.
    QTest::newRow("gross und klein") << QStringList{"hans Weber", "Hans Meier"} << "Hans Meier" << "Hans";
    // Two equal names cannot be told apart by more characters, so the result falls back to the
    // first word.
    QTest::newRow("gleiche Namen") << QStringList{"Hans Meier", "Hans Meier"} << "Hans Meier" << "Hans";
    // Only the first rival counts: a third player can end up with the same short name.
    QTest::newRow("dritter gleich") << QStringList{"Hans Meier", "Hans Müller", "Hans Müll"}
                                    << "Hans Müll" << "Hans Mü";
    // A blank at the very start leaves no first word; the result is that one blank and not an
    // empty string.
    QTest::newRow("fuehrender Blank") << QStringList{"Bernd", " Anna"} << " Anna" << " ";
    QTest::newRow("ohne Blank") << QStringList{"Carla"} << "Carla" << "Carla";
    QTest::newRow("leer") << QStringList{"Carla"} << "" << "";
}

void TestSpielstand::kurzName()
{
    QFETCH(QStringList, namen);
    QFETCH(QString, name);
    QTEST(Spielstand::kurzName(name, namen), "kurz");
}

void TestSpielstand::punkteUndText()
{
    // The values are lost games, won games and sum, in this order. The fourth entry stays zero, so
    // it adds nothing to the games lost by others.
    const SpielerBilanz b[4] = {{1, 2, 38}, {2, 0, -96}, {0, 1, 24}, {}};
    // With Seeger-Fabian, 50 counts per won less lost game and 40 per game lost by another player.
    // Anna: 38 + 50 * (2 - 1) + 40 * 2 = 168. Bernd: -96 - 100 + 40 * 1 = -156. Carla: 24 + 50 +
    // 40 * 3 = 194.
    QCOMPARE(Spielstand::punkte(b, 0, true, 50, 40), 168);
    QCOMPARE(Spielstand::punkte(b, 1, true, 50, 40), -156);
    QCOMPARE(Spielstand::punkte(b, 2, true, 50, 40), 194);
    // With the flag off both factors are ignored and the plain sum comes back.
    QCOMPARE(Spielstand::punkte(b, 1, false, 50, 40), -96);
    // The dash before G is a separator, the one before 156 is the sign of the score.
    QCOMPARE(Spielstand::text(QStringLiteral("Bernd"), -156, b[1]), QStringLiteral("Bernd: -156-G0-V2"));
    // The dealer's index, counted from 0, is the remainder of games by players: 6 % 3 = 0 and 5 %
    // 4 = 1.
    QCOMPARE(Spielstand::geber(6, 3), 0);
    QCOMPARE(Spielstand::geber(5, 4), 1);
    // A player count of 0 must not end in a division by zero; the expected 2 is what three players
    // would give, 5 % 3.
    QCOMPARE(Spielstand::geber(5, 0), 2);
}

void TestSpielstand::spielstandTexte_data()
{
    QTest::addColumn<int>("modus");
    QTest::addColumn<QString>("fabian"); // "ja", "nein" or "fehlt"
    QTest::addColumn<QStringList>("namen");
    QTest::addColumn<QStringList>("texte");

    const QStringList sf = {"Anna: 168-G2-V1", "Bernd: -156-G0-V2", "Carla: 194-G1-V0"};
    const QStringList summen = {"Anna: 38-G2-V1", "Bernd: -96-G0-V2", "Carla: 24-G1-V0"};
    QTest::newRow("Turnier mit Seeger-Fabian") << 0 << "ja" << drei << sf;
    QTest::newRow("Turnier ohne") << 0 << "nein" << drei << summen;
    QTest::newRow("Turnier, Schluessel fehlt") << 0 << "fehlt" << drei << summen;
    // In Ergebnis mode the plain sums are expected even though the setting is on.
    QTest::newRow("Ergebnis") << 1 << "ja" << drei << summen;
    // A name shows as typed, whatever pattern it looks like.
    const QStringList muster = {"%1%2", "50%", "%3"};
    QTest::newRow("Namen mit %") << 0 << "ja" << muster
                                 << QStringList({"%1%2: 168-G2-V1", "50%: -156-G0-V2", "%3: 194-G1-V0"});
    // In Bierlachs points are charged: a won game to the other players, a lost one to its
    // declarer. Anna: 24 + 40 = 64. Bernd: 48 + 60 + 30 + 24 + 36 = 198. Carla: 48 + 30 = 78. G
    // and V stay 0 although games were won and lost, so they do not count games here.
    QTest::newRow("Bierlachs, Namen mit %") << 2 << "nein" << muster
                                            << QStringList({"%1%2: 64 G0 V0", "50%: 198 G0 V0", "%3: 78 G0 V0"});
}

void TestSpielstand::spielstandTexte()
{
    QFETCH(int, modus);
    QFETCH(QString, fabian);
    QFETCH(QStringList, namen);
    // The game count of 36 is far above the six stored games, so the tournament list is still
    // running and has a next dealer.
    DatenbankFixture f = EintragHilfe::tisch(namen, modus, 36);
    f.spiele = beispielSpiele();
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    if (fabian == QLatin1String("fehlt"))
        w->settings->remove(QStringLiteral("spielstandmitfabianpunkten"));
    else
        w->settings->setValue(QStringLiteral("spielstandmitfabianpunkten"), fabian == QLatin1String("ja"));
    // The setting was changed after the window had filled its fields, so the standings have to be
    // refreshed before they are compared. The dealer is checked only after the later call with
    // true.
    w->aktualisiereSpielstand(false);
    QTEST(felder(w.get(), 3), "texte");

    // Six games at three players: seat 1 deals. (A restored Ergebnis list is complete.)
    if (modus != 0)
        return;
    w->aktualisiereSpielstand(true);
    QCOMPARE(w->geberIndex, 0);
    QCOMPARE(w->statusLeiste->currentMessage(), QStringLiteral("Geber ") + namen[0]);
    QVERIFY(meldungen.meldungen.isEmpty());
}

void TestSpielstand::ohneSpiele()
{
    EintragHilfe::tisch(vier).schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    // Nothing but the constructor has run so far: it must fill the fields and announce the dealer
    // even for an empty list.
    QCOMPARE(felder(w.get(), 4), QStringList({"Anna: 0-G0-V0", "Bernd: 0-G0-V0", "Carla: 0-G0-V0",
                                               "Dieter: 0-G0-V0"}));
    QCOMPARE(w->geberIndex, 0);
    // With no games the first seat deals, 0 % 4 = 0, and at four players the dealer sits out, so
    // button 1 is blocked.
    QCOMPARE(freieSpieler(w.get()), QStringLiteral("-234"));
    QCOMPARE(w->statusLeiste->currentMessage(), QStringLiteral("Geber Anna"));
    QVERIFY(meldungen.meldungen.isEmpty());
}

void TestSpielstand::ohneSpieleNachModus_data()
{
    QTest::addColumn<int>("vorher");
    QTest::addColumn<QString>("aktion");
    QTest::addColumn<QStringList>("erwartet");
    const QStringList null = {"Anna: 0-G0-V0", "Bernd: 0-G0-V0", "Carla: 0-G0-V0"};
    // The row names give the new mode first, while vorher is the mode the list was stored with.
    // Without games Bierlachs leaves the fields empty; the other two modes show zeros.
    QTest::newRow("Turnier nach Bierlachs") << 0 << "actionBierlachs" << QStringList{"", "", ""};
    QTest::newRow("Bierlachs nach Turnier") << 2 << "actionTurnier" << null;
    QTest::newRow("Bierlachs nach Ergebnis") << 2 << "actionErgebnis" << null;
}

// A list without games shows the standings of the mode it is started in, as a restart does.
void TestSpielstand::ohneSpieleNachModus()
{
    QFETCH(int, vorher);
    QFETCH(QString, aktion);
    QFETCH(QStringList, erwartet);
    EintragHilfe::tisch(drei, vorher).schreiben();
    MeldungsHelfer meldungen;
    meldungen.antworte(QMessageBox::Yes);
    auto w = std::make_unique<MainWindow>();
    QAction* a = w->findChild<QAction*>(aktion);
    QVERIFY(a);
    a->trigger();
    QCOMPARE(felder(w.get(), 3), erwartet);
    // The same texts are expected at three points: right after the change of mode, after the start
    // of play, and in a new window.
    w->onStartSpiel();
    QCOMPARE(felder(w.get(), 3), erwartet);
    // The first window is destroyed before the second is built, so the second can only show what
    // was stored.
    w.reset();
    auto frisch = std::make_unique<MainWindow>();
    QCOMPARE(felder(frisch.get(), 3), erwartet);
}

// By default QMainWindow writes every status tip of a menu entry into the status bar, and an empty
// tip wipes the message there. The dealer must stay readable through both.
void TestSpielstand::geberBleibtUeberDemMenue()
{
    EintragHilfe::tisch(vier).schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QCOMPARE(w->statusLeiste->currentMessage(), QStringLiteral("Geber Anna"));

    // The list keeper opens a menu and goes over its entries.
    w->menuListe->popup(w->mapToGlobal(QPoint(10, 10)));
    QTRY_VERIFY(w->menuListe->isVisible());
    for (QAction* a : w->menuListe->actions()) {
        if (a->isSeparator())
            continue;
        w->menuListe->setActiveAction(a);
        // Makes sure the entry really became active; otherwise the check of the message would pass
        // without any status tip having been sent.
        QCOMPARE(w->menuListe->activeAction(), a);
        QCOMPARE(w->statusLeiste->currentMessage(), QStringLiteral("Geber Anna"));
    }
    w->menuListe->hide();
    // The braces matter: with round brackets this line would declare a function. Sent to the menu
    // bar, the event passes up to the main window, whose default handling would clear the message.
    QStatusTipEvent leer{QString()};
    QApplication::sendEvent(w->menuBar(), &leer);
    QCOMPARE(w->statusLeiste->currentMessage(), QStringLiteral("Geber Anna"));
}

void TestSpielstand::geberRundum_data()
{
    QTest::addColumn<int>("spieler");
    QTest::addColumn<int>("spiele");
    QTest::addColumn<int>("geber");
    QTest::addColumn<QString>("frei");
    // At four players the dealer's button is the blocked one: 5 % 4 = 1 blocks seat 2. At three
    // the dealer plays too, so 4 % 3 = 1 still leaves 1, 2 and 3 free.
    QTest::newRow("vier, 5 Spiele") << 4 << 5 << 1 << "1-34";
    QTest::newRow("vier, 7 Spiele") << 4 << 7 << 3 << "123-";
    QTest::newRow("vier, 8 Spiele") << 4 << 8 << 0 << "-234";
    QTest::newRow("drei, 2 Spiele") << 3 << 2 << 2 << "123-";
    QTest::newRow("drei, 4 Spiele") << 3 << 4 << 1 << "123-";
}

void TestSpielstand::geberRundum()
{
    QFETCH(int, spieler);
    QFETCH(int, spiele);
    DatenbankFixture f = EintragHilfe::tisch(spieler == 4 ? vier : drei);
    // Passed-in games move the dealer on like any other.
    for (int i = 1; i <= spiele; ++i)
        f.spiele << (i % 2 ? BlattHilfe::eingepasst(i) : kreuz(i, 1 + i % spieler, 24));
    f.schreiben();
    auto w = std::make_unique<MainWindow>();
    // Blocked beforehand, seat 4 shows whether the refresh leaves it alone: if it were enabled
    // again, the string would read "1234".
    if (spieler == 3)
        w->ui->tbSpieler4->setEnabled(false); // not touched at three players
    w->aktualisiereSpielstand(true);
    QTEST(w->geberIndex, "geber");
    QTEST(freieSpieler(w.get()), "frei");
    QCOMPARE(w->statusLeiste->currentMessage(), QStringLiteral("Geber %1").arg(vier[w->geberIndex]));
}

void TestSpielstand::geberMeldung()
{
    EintragHilfe::tisch(drei).schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    // The flag decides about the box alone. The status bar takes the text in both cases, and by
    // default no box appears.
    QVERIFY(w->ohneGeberMeldung);
    emit w->messageKartengeber(QStringLiteral("Geber Bernd"));
    QCOMPARE(w->statusLeiste->currentMessage(), QStringLiteral("Geber Bernd"));
    QVERIFY(meldungen.meldungen.isEmpty());

    w->ohneGeberMeldung = false;
    emit w->messageKartengeber(QStringLiteral("Geber Carla"));
    QCOMPARE(w->statusLeiste->currentMessage(), QStringLiteral("Geber Carla"));
    QCOMPARE(meldungen.meldungen.size(), 1);
    QCOMPARE(meldungen.meldungen[0].titel, QStringLiteral("INFO"));
    QCOMPARE(meldungen.meldungen[0].text, QStringLiteral("Geber Carla"));
    QCOMPARE(meldungen.meldungen[0].icon, QMessageBox::Information);
}

void TestSpielstand::rundenende()
{
    // Three games at a game count of 3 make the list complete.
    DatenbankFixture f = EintragHilfe::tisch(drei, 0, 3);
    f.spiele = {kreuz(1, 1, 24), kreuz(2, 2, 24), kreuz(3, 3, 24)};
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    // The restore of a complete list announces its end, not a dealer, once the window shows.
    QVERIFY(meldungen.meldungen.isEmpty());
    w->show();
    // The box does not come from the constructor but later through the event loop, so the test has
    // to wait for it.
    QTRY_COMPARE_WITH_TIMEOUT(meldungen.meldungen.size(), 1, 5000);
    QCOMPARE(meldungen.texte(), QStringList{QStringLiteral("Rundenende erreicht!")});
    QCOMPARE(meldungen.meldungen[0].titel, QStringLiteral("INFORMATION"));
    QVERIFY(w->statusLeiste->currentMessage().isEmpty());

    w->turneroVerbunden = true;
    meldungen.antworte(QMessageBox::No);
    // The text sent along names a dealer, but at a complete list it is dropped: the end of the
    // round is announced instead and the status bar stays empty. With Turnero connected the notice
    // becomes a question.
    emit w->messageKartengeber(QStringLiteral("Geber Anna"));
    QCOMPARE(meldungen.meldungen.size(), 2);
    QCOMPARE(meldungen.meldungen[1].titel, QStringLiteral("INFORMATION"));
    QCOMPARE(meldungen.meldungen[1].text, QStringLiteral("Rundenende erreicht!\nDaten nach Turnero kopieren?"));
    QCOMPARE(meldungen.meldungen[1].icon, QMessageBox::Question);
    QVERIFY(w->statusLeiste->currentMessage().isEmpty());

    // Asked again at the next announcement.
    meldungen.antworte(QMessageBox::Yes);
    emit w->messageKartengeber(QStringLiteral("Geber Anna"));
    QCOMPARE(meldungen.meldungen.size(), 3);
    w->turneroVerbunden = false;
}

void TestSpielstand::bierlachsOhneListenende()
{
    // A Bierlachs round whose game count, which sizes a round's sheet, equals its games.
    DatenbankFixture f = EintragHilfe::tisch(drei, 2, 3);
    f.spiele = {kreuz(1, 1, 24), kreuz(2, 2, 24), kreuz(3, 3, 24)};
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    // The same figures end the list in a tournament. Checking them first shows that the mode makes
    // the difference, not an unequal count.
    QCOMPARE(w->ui->spbSpielAnzahl->value(), w->uebersichtModel->rowCount());
    QVERIFY(meldungen.meldungen.isEmpty());
    QCOMPARE(w->statusLeiste->currentMessage(), QStringLiteral("Geber Anna"));

    // Nobody is past the maximum: the announcement names the dealer, Turnero or not.
    w->turneroVerbunden = true;
    w->ohneGeberMeldung = false;
    emit w->messageKartengeber(QStringLiteral("Geber Bernd"));
    QCOMPARE(meldungen.texte(), QStringList{QStringLiteral("Geber Bernd")});
    QCOMPARE(w->statusLeiste->currentMessage(), QStringLiteral("Geber Bernd"));
    w->turneroVerbunden = false;
}

void TestSpielstand::hervorheben()
{
    EintragHilfe::tisch(vier).schreiben();
    auto w = std::make_unique<MainWindow>();
    QLineEdit* le[] = {w->lePunkte1, w->lePunkte2, w->lePunkte3, w->lePunkte4};
    // The selection is made in a field that is not highlighted afterwards, so its disappearance
    // shows that the call clears the other fields as well.
    le[0]->selectAll();
    QVERIFY(le[0]->hasSelectedText());
    // The index counts from 0, so 1 is the second field.
    w->setPunkteHighlited(1);
    QCOMPARE(grund(le[1]), QColor(Qt::green));
    for (int i : {0, 2, 3})
        QCOMPARE(grund(le[i]), QColor(Qt::white));
    for (QLineEdit* l : le)
        QCOMPARE(l->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::black));
    QVERIFY(!le[0]->hasSelectedText());

    // Moving the highlight must also take the green off the field that had it.
    w->setPunkteHighlited(3);
    QCOMPARE(grund(le[1]), QColor(Qt::white));
    QCOMPARE(grund(le[3]), QColor(Qt::green));

    // A passed-in game has no declarer.
    w->setPunkteHighlited(-41);
    for (QLineEdit* l : le)
        QCOMPARE(grund(l), QColor(Qt::white));
}

void TestSpielstand::eingabeZuruecksetzen()
{
    DatenbankFixture f = EintragHilfe::tisch(vier);
    f.spiele = {kreuz(1, 2, 24), kreuz(2, 3, -48)};
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    Ui_MainWindow* ui = w->ui;
    // Two games at four players: 2 % 4 = 2, so Carla deals and her button is blocked. The reset
    // must not move the dealer, as no game has been added.
    QCOMPARE(w->geberIndex, 2);
    // Every choice that differs from the basic state is made here. click() does nothing on a
    // disabled button, so the order matters wherever an earlier click enables a later button.
    for (QToolButton* b : {ui->tbHerz, ui->tbOhne, ui->tb3, ui->tbHand, ui->tbOffen, ui->tbSchneider,
                           ui->tbSchneiderAngesagt, ui->tbSchneiderSchwarz, ui->tbSchwarzAngesagt,
                           ui->tbVerloren, ui->tbSpieler2})
        b->click();
    ui->pbFertig->click();
    QVERIFY(ui->pbInListeEintragen->isEnabled());
    QVERIFY(w->findChild<QTimer*>(QStringLiteral("timerWartenAufEintrag"))->isActive());

    w->spielEingabeZuruecksetzen();
    for (QToolButton* b : {ui->tbKreuz, ui->tbMit, ui->tb1, ui->tbGewonnen})
        QVERIFY2(b->isChecked(), qPrintable(b->objectName()));
    for (QToolButton* b : {ui->tbHerz, ui->tbOhne, ui->tb3, ui->tbHand, ui->tbOffen, ui->tbSchneider,
                           ui->tbSchneiderAngesagt, ui->tbSchneiderSchwarz, ui->tbSchwarzAngesagt,
                           ui->tbVerloren})
        QVERIFY2(!b->isChecked(), qPrintable(b->objectName()));
    // An exclusive QButtonGroup does not let its checked button be unchecked, so clearing the
    // declarer needs the exclusivity off for a moment. The next check makes sure it is on again;
    // otherwise two players could be chosen at once.
    QCOMPARE(w->grpSpieler->checkedId(), -1);
    QVERIFY(w->grpSpieler->exclusive());
    QVERIFY(!ui->pbInListeEintragen->isEnabled());
    // A timer left running would outlast the entry it was started for.
    QVERIFY(!w->findChild<QTimer*>(QStringLiteral("timerWartenAufEintrag"))->isActive());
    QCOMPARE(w->geberIndex, 2);
    QCOMPARE(freieSpieler(w.get()), QStringLiteral("12-4"));
    // Seeger-Fabian at four players: 50 per won less lost game, 30 per game lost by another.
    QCOMPARE(felder(w.get(), 4), QStringList({"Anna: 30-G0-V0", "Bernd: 104-G1-V0", "Carla: -98-G0-V1",
                                               "Dieter: 30-G0-V0"}));
    QVERIFY(meldungen.meldungen.isEmpty());

    // After a passed-in game the page is open again.
    ui->tbEingepasst->click();
    w->spielEingabeZuruecksetzen();
    QVERIFY(ui->tbKreuz->isChecked());
    QVERIFY(ui->tbGewonnen->isEnabled());
    QVERIFY(ui->tb11->isEnabled());
    QVERIFY(!ui->tbSchneiderAngesagt->isEnabled());
}

void TestSpielstand::bilanzUndNamen()
{
    DatenbankFixture f = EintragHilfe::tisch(drei);
    f.teilnehmer[1].nr = 27;
    f.spiele = {kreuz(1, 1, 48), BlattHilfe::eingepasst(2), kreuz(3, 1, -40), kreuz(4, 2, 24)};
    f.schreiben();
    auto w = std::make_unique<MainWindow>();
    // The argument is a column number, not a seat: 12 stands for Anna and 14 for Carla. Anna's sum
    // is 48 - 40 = 8; the passed-in game counts for nobody.
    const SpielerBilanz anna = w->spielerBilanz(12);
    QCOMPARE(anna.verloren, 1);
    QCOMPARE(anna.gewonnen, 1);
    QCOMPARE(anna.summe, 8);
    const SpielerBilanz carla = w->spielerBilanz(14);
    QCOMPARE(carla.verloren + carla.gewonnen + carla.summe, 0);

    // Here the columns 40 to 43 stand for the four players, and a number outside that range gives
    // an empty name.
    QCOMPARE(MainWindow::spielerSpalte(40), QStringLiteral("Spieler1"));
    QCOMPARE(MainWindow::spielerSpalte(43), QStringLiteral("Spieler4"));
    QVERIFY(MainWindow::spielerSpalte(44).isEmpty());
    QVERIFY(MainWindow::spielerSpalte(-1).isEmpty());
    QCOMPARE(w->spielerName(1), QStringLiteral("Bernd"));
    QCOMPARE(w->spielerMgldNr(1), 27);
    // Seats count from 0, so 3 is the missing fourth player. An empty name and the number 0 mean
    // that nobody sits there.
    QVERIFY(w->spielerName(3).isEmpty());
    QVERIFY(w->spielerName(-1).isEmpty());
    QCOMPARE(w->spielerMgldNr(3), 0);

    // A name edited but not yet stored counts already.
    w->teilnehmerModel->setData(w->teilnehmerModel->index(2, 1), QStringLiteral("Bernd Weber"));
    QCOMPARE(w->spielerName(2), QStringLiteral("Bernd Weber"));
    QCOMPARE(w->kurzName(QStringLiteral("Bernd")), QStringLiteral("Bernd"));
    QCOMPARE(w->kurzName(QStringLiteral("Bernd Weber")), QStringLiteral("Bernd "));
    w->aktualisiereSpielstand(false);
    // The blank before the colon belongs to the short name "Bernd ", which keeps this field apart
    // from that of "Bernd".
    QCOMPARE(w->lePunkte3->text().left(7), QStringLiteral("Bernd :"));
}

// The class with Q_OBJECT is declared in a .cpp, so its moc file has to be included here, after
// the class.
KLADDO_TEST_MAIN(TestSpielstand)
#include "tst_spielstand.moc"
