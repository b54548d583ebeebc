// The second list at the main window: the request and its dock, the first list's answer, the
// start as second list with its copied games, the cross-check, release and clearing.
#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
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
#include <QToolButton>

#include <memory>

#include "client.h"
#include "hilfe_blatt.h"
#include "hilfe_netz.h"
#include "hilfe_zweitliste.h"
#include "mainwindow.h"
#include "nachricht.h"
#include "testhilfe.h"
#include "ui_mainwindow.h"

using namespace TestHilfe;
using namespace ZweitlisteHilfe;

namespace {

// Milliseconds for the QTRY macros. They return as soon as the condition holds, so the full 20
// seconds pass only when a test fails.
constexpr int warten = 20000;

// The address the window under test takes as its own; erstlisteAntwortet checks it against
// eigeneIp.
QString eigene() { return NetzHilfe::text(0); }
// The partner's address. Its role depends on the test: where the window is the first list this is
// the second list that asks, and where the window is the second list it is the first list.
QString erste() { return NetzHilfe::text(1); }
// A participant outside the pairing. The tests use it to show that messages from it, or meant for
// it, leave the pairing alone.
QString dritte() { return NetzHilfe::text(2); }

// A stored Turnier list of table 7, series 2; its games are stored out of row order.
DatenbankFixture erstlistenFixture(int spieler, bool mitSpielen)
{
    // The number of games follows the number of players: 36 for three, 48 for four. The expected
    // messages contain these numbers, so both have to change together.
    DatenbankFixture f = BlattHilfe::liste(spieler, 0, spieler == 3 ? 36 : 48);
    // One player gets a "Nein" in the third field and the next one in the fourth, so that two
    // swapped flags would show up in the expected player lines.
    f.teilnehmer[1].mitglied = false;
    f.teilnehmer[2].preisskat = false;
    if (mitSpielen)
        f.spiele = {BlattHilfe::kreuz(2, 2, -48, 20), BlattHilfe::kreuz(1, 1, 24), BlattHilfe::kreuz(3, 3, 36)};
    return f;
}

// Turns the 17 column values of a stored game into the struct that the messages are built from.
// The values are taken by position: 0 to 2 numbers, 3 to 8 flags, 9 to 14 numbers, 15 a flag, 16
// the bid. For kreuz(2, 2, -48, 20) position 12 gives spieler2 = -48 and position 16 gives reizung
// = 20. The row number is not among the values and is lost here.
SpielDaten spielAus(const SpielZeile& z)
{
    SpielDaten s;
    // The order of the pointers is the order of the columns. Moving one entry in these arrays
    // assigns values to the wrong members without any compile error, as long as the types agree.
    int* ints[] = {&s.spiel, &s.mit, &s.ohne};
    for (int i = 0; i < 3; ++i)
        *ints[i] = z.werte.at(i).toInt();
    bool* flags[] = {&s.hand, &s.schneider, &s.angSchneider, &s.schwarz, &s.angSchwarz, &s.offen};
    for (int i = 0; i < 6; ++i)
        *flags[i] = z.werte.at(3 + i).toBool();
    int* rest[] = {&s.gewonnen, &s.verloren, &s.spieler1, &s.spieler2, &s.spieler3, &s.spieler4};
    for (int i = 0; i < 6; ++i)
        *rest[i] = z.werte.at(9 + i).toInt();
    s.eingepasst = z.werte.at(15).toBool();
    s.reizung = z.werte.at(16).toInt();
    return s;
}

// The 13 settings widgets that a second list locks. They stand in the same order as the 13 items
// after "SpielerEnde" in the data message, from the number of games to the group. Tests compare
// the count of enabled ones with 13, so a new field here changes that number too.
QList<QWidget*> einstellungsFelder(MainWindow* w)
{
    Ui_MainWindow* u = w->ui;
    return {u->spbSpielAnzahl, u->lePlKosten1, u->lePlKosten2, u->lePlKosten3, u->lePlKosten4,
            u->leKartengeld, u->leVerlSpiele1Bis5, u->leVerlSpieleAb6, u->lePreisSkat,
            u->leGewSpieleAbzglVerlSpiele, u->leVerlSpieleDerGegenspieler3,
            u->leVerlSpieleDerGegenspieler4, u->cmbGruppenId};
}

// Gives 0 while the settings are locked and 13 once all of them are released. Any number in
// between means that a field was forgotten on one of the two ways.
int freigeschaltet(MainWindow* w)
{
    int n = 0;
    for (QWidget* f : einstellungsFelder(w))
        n += f->isEnabled() ? 1 : 0;
    return n;
}

QStringList kombiEintraege(QComboBox* c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

// For queries with a single number. value() yields defaults when there is no row, so an empty
// result reads as 0.
int anzahl(const QString& sql)
{
    return abfrage(sql).value(0).value(0).toInt();
}

// Opens the dock, types the table number and presses "Ok".
void verbinden(MainWindow* w, const QString& tisch)
{
    // This call creates the dock and its line edit, or refuses and leaves the dock null. A failing
    // QVERIFY leaves only this helper: the failure is recorded, but the calling test runs on.
    w->startZweitProtokoll();
    QVERIFY(w->dockZweitliste);
    w->leZweitlisteTischNr->setText(tisch);
    // Clicking the button takes the same path as the user. The window drops its dock and line edit
    // pointers during a successful request, so neither may be used after this line.
    w->dockZweitliste->findChild<QPushButton*>(QStringLiteral("pbZweitlisteOk"))->click();
}

// Player lines as they travel in the data message: number, name, then the Mitglied and Preisskat
// flags as "Ja" or "Nein". Bernd and Carla each carry one "Nein", in different places.
const QStringList dreiSpieler = {QStringLiteral("21|Anna|Ja|Ja"), QStringLiteral("22|Bernd|Nein|Ja"),
                                 QStringLiteral("23|Carla|Ja|Nein")};

// The window becomes the second list of table 5 at the first list's address.
void alsZweitliste(MainWindow* w, const QStringList& spieler = dreiSpieler, const QString& gruppe = "AB")
{
    // The request has to come first, because the window takes a data message only while its own
    // request is pending. The group defaults to "AB" and not to the window's "AA", which shows
    // that the group comes from the data.
    verbinden(w, QStringLiteral("5"));
    w->appendMessage(nick("Kladdo", erste()),
                     text(ZweitlisteDaten, eigene(), gruppe,
                          zweitlisteDaten(5, 2, spieler, einstellungen(36, "1.5", gruppe))));
}

// Delivers games as the first list would send them. The row number in each SpielZeile does not
// travel along, so the window numbers the games by arrival. The group has to be the one given to
// alsZweitliste, otherwise the copies are ignored.
void kopien(MainWindow* w, const QList<SpielZeile>& spiele, const QString& gruppe = "AB")
{
    for (const SpielZeile& z : spiele)
        w->appendMessage(nick("Kladdo", erste()), text(SpielKopie, eigene(), gruppe, werte(spielAus(z))));
}

// The items of a check message: table, series and row in front of the 17 game values, 20 in all.
// The window keeps them in this order, so index 2 of erstlisteEintrag is the row.
QStringList pruefItems(int tisch, int serie, int zeile, const SpielDaten& s)
{
    return QStringList({QString::number(tisch), QString::number(serie), QString::number(zeile)}) + werte(s);
}

} // namespace

// Each test builds a real MainWindow and plays the other computers itself: incoming messages go
// straight into appendMessage, and what the window sends is read from a spy on Client::gesendet.
// MeldungsHelfer collects the message boxes and supplies the answers queued with antworte, in the
// order in which the boxes come. A stored list has to be written before the window is built,
// because the window loads it at its start.
class TestZweitliste : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and before each data row. Without it a window
    // would load the list left by the test before, and tests that expect a list not yet started
    // would fail.
    void init() { allesLoeschen(); }

    void erstlisteAntwortet();
    void erstlisteMitVierSpielernOhneSpiele();
    void erstlisteNichtGestartet();
    void erstlisteTrennung();
    void verbindenDock();
    void zweitlisteStarten();
    void datenFuerAnderenTisch();
    void zweitlisteMitVierSpielern();
    void kopienImBierlachsModus();
    void kopieNichtGespeichert();
    void kopieBehaltenUndNeuVerbinden();
    void trennenUndLeeren();
    void leerenUndSchliessen();
    void ablehnung();
    void trennenWaehrendAnfrage();
    void abgleich();
    void abgleichWartetAufEigenesSpiel();
    void kopieAntwortetNicht();
    void anfrageNurVomAbsender();
    // QtTest finds the function with the suffix _data by name and runs the test once for each row
    // it adds.
    void kopieUeberstehtNeustart_data();
    void kopieUeberstehtNeustart();
    void kopieNichtGespeichertGemeldet();
    void betraegeMitKomma();
    void zweitlisteVerschwunden_data();
    void zweitlisteVerschwunden();
    void erstlisteVerschwunden_data();
    void erstlisteVerschwunden();
    void erstlisteVerschwindetWaehrendTrennen();
    void listenEndeEinmal_data();
    void listenEndeEinmal();
};

void TestZweitliste::erstlisteAntwortet()
{
    // Written before the window exists, since the window reads the stored list while it is built.
    // serieGestartet below shows that it was found.
    erstlistenFixture(3, true).schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(w->eigeneIp, eigene());
    QVERIFY(w->serieGestartet);
    // Switched on by hand, so that the later check proves that the pairing switched it off.
    w->menuZweitliste->setEnabled(true);
    QSignalSpy spy(w->client, &Client::gesendet);

    // Header address and sender name both name the requester; the group is not compared.
    w->appendMessage(nick("Kladdo", erste()), text(ZweitlisteAnmelden, erste(), "AC", {"007"}));
    // The request said "007" and the list is table 7, so the table is compared as a number and not
    // as text.
    QVERIFY(w->listenGekoppelt);
    QVERIFY(w->kopplungAktiv);
    // Both sides keep both addresses. At the first list erstlisteIp is its own and zweitlisteIp
    // the partner's; at the second list, in zweitlisteStarten, it is the other way round.
    QCOMPARE(w->erstlisteIp, eigene());
    QCOMPARE(w->zweitlisteIp, erste());
    // A value other than 0 marks a second list or a pending request. A first list stays at 0, even
    // while it is paired.
    QCOMPARE(w->zweitListeTischNr, 0);
    QVERIFY(!w->menuZweitliste->isEnabled());

    const QList<Nachricht> alle = gesendet(spy);
    // One data message and one copy for each of the three stored games.
    QCOMPARE(alle.size(), 4);
    const Nachricht& daten = alle.at(0);
    QCOMPARE(daten.typ, unsigned(ZweitlisteDaten));
    QCOMPARE(daten.ipAdresse, erste());
    // The answer carries the first list's own group "AA" although the request came with "AC". The
    // second list takes its group from here.
    QCOMPARE(daten.gruppenId, QStringLiteral("AA"));
    // The layout is table, series, one line for each player, "SpielerEnde", then the 13 settings
    // from the number of games to the group. The marker is needed because the number of player
    // lines varies.
    QCOMPARE(daten.daten, QStringList({"7", "2", "11|Anna Maria Berger|Ja|Ja", "12|Bernd|Nein|Ja",
                                       "13|Carla|Ja|Nein", "SpielerEnde", "36", "0.0", "1.5", "2.5", "3.0",
                                       "1.0", "1.0", "2.0", "10.0", "50", "40", "30", "AA"}));
    // The stored games in row order, 17 values each and no row number.
    const QList<SpielZeile> spiele = {BlattHilfe::kreuz(1, 1, 24), BlattHilfe::kreuz(2, 2, -48, 20),
                                      BlattHilfe::kreuz(3, 3, 36)};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(alle.at(1 + i).typ, unsigned(SpielKopie));
        QCOMPARE(alle.at(1 + i).ipAdresse, erste());
        // The games were stored in the order 2, 1, 3. They have to arrive as 1, 2, 3, because the
        // receiver numbers them by arrival and would otherwise show them under the wrong rows.
        QCOMPARE(alle.at(1 + i).daten, werte(spielAus(spiele.at(i))));
    }

    // A further request is refused to its sender.
    spy.clear();
    w->appendMessage(nick("Kladdo", dritte()), text(ZweitlisteAnmelden, dritte(), "AA", {"7"}));
    QCOMPARE(spy.count(), 1);
    // The text on the wire is type, address and group separated by colons, then "$" and the items
    // joined with "@". Type 10 is the refusal, with the table and the reason as its two items.
    QCOMPARE(spy.at(0).at(0).toString(),
             QStringLiteral("10:%1:AA$7@Tisch 7 hat schon Zweitliste!").arg(dritte()));
    // The refused request leaves the existing pairing as it was.
    QCOMPARE(w->zweitlisteIp, erste());
    QVERIFY(meldungen.meldungen.isEmpty());

    // A first list with a second list does not ask to become one.
    w->startZweitProtokoll();
    QVERIFY(!w->dockZweitliste);
    QCOMPARE(meldungen.texte(), QStringList({"Zweitliste ist schon gesetzt!"}));
}

void TestZweitliste::erstlisteMitVierSpielernOhneSpiele()
{
    erstlistenFixture(4, false).schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    QSignalSpy spy(w->client, &Client::gesendet);
    w->appendMessage(nick("Kladdo", erste()), text(ZweitlisteAnmelden, erste(), "AA", {"7"}));
    const QList<Nachricht> alle = gesendet(spy);
    // Without stored games the data message goes out alone.
    QCOMPARE(alle.size(), 1);
    QCOMPARE(alle.at(0).typ, unsigned(ZweitlisteDaten));
    // mid(2, 5) skips table and series and takes the four player lines with the end marker.
    QCOMPARE(alle.at(0).daten.mid(2, 5), QStringList({"11|Anna Maria Berger|Ja|Ja", "12|Bernd|Nein|Ja",
                                                       "13|Carla|Ja|Nein", "14|Dieter|Ja|Ja", "SpielerEnde"}));
    // The position depends on the players: 2 leading items, 4 player lines and the marker make
    // index 7 the number of games. With three players it would be index 6.
    QCOMPARE(alle.at(0).daten.at(7), QStringLiteral("48"));
}

void TestZweitliste::erstlisteNichtGestartet()
{
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    QVERIFY(!w->serieGestartet);
    // There is no stored list, so the table number is set by hand. Only with a matching number
    // does the window reply at all, here with a refusal that gives the reason.
    w->ui->spbTischNr->setValue(7);
    QSignalSpy spy(w->client, &Client::gesendet);
    w->appendMessage(nick("Kladdo", erste()), text(ZweitlisteAnmelden, erste(), "AA", {"7"}));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(),
             QStringLiteral("10:%1:AA$7@Protokoll in Erstliste wurde noch nicht gestartet!").arg(erste()));
    // The refusal must not leave half a pairing behind, neither the flag nor the address.
    QVERIFY(!w->listenGekoppelt);
    QVERIFY(w->zweitlisteIp.isEmpty());

    // Requests for another table, for table 0 or without a number are not answered.
    spy.clear();
    w->appendMessage(nick("Kladdo", erste()), text(ZweitlisteAnmelden, erste(), "AA", {"8"}));
    w->ui->spbTischNr->setValue(0);
    w->appendMessage(nick("Kladdo", erste()), text(ZweitlisteAnmelden, erste(), "AA", {"0"}));
    w->appendMessage(nick("Kladdo", erste()), text(ZweitlisteAnmelden, erste(), "AA", {"null"}));
    QCOMPARE(spy.count(), 0);
}

void TestZweitliste::erstlisteTrennung()
{
    erstlistenFixture(3, true).schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    // Used twice, because the test first ends the pairing by a message from the second list and
    // then by "Leeren" at the first list.
    const auto koppeln = [&] {
        w->appendMessage(nick("Kladdo", erste()), text(ZweitlisteAnmelden, erste(), "AA", {"7"}));
        QVERIFY(w->listenGekoppelt);
    };
    koppeln();

    // "Trennen" belongs to a second list.
    w->onZweitListeFreigeben();
    QVERIFY(meldungen.meldungen.isEmpty());
    QVERIFY(w->listenGekoppelt);

    // A release from another address, or meant for another list, changes nothing.
    w->appendMessage(nick("Kladdo", dritte()), text(ZweitlisteAbgemeldet, eigene(), "AA", {}));
    w->appendMessage(nick("Kladdo", erste()), text(ZweitlisteAbgemeldet, dritte(), "AA", {}));
    QVERIFY(w->listenGekoppelt);
    QVERIFY(meldungen.meldungen.isEmpty());

    w->appendMessage(nick("Kladdo", erste()), text(ZweitlisteAbgemeldet, eigene(), "AA", {}));
    // The box may come after appendMessage has returned, so the test lets the event loop run until
    // the text is there.
    QTRY_COMPARE_WITH_TIMEOUT(meldungen.texte(), QStringList({"ZweitListe hat sich abgemeldet."}), warten);
    QCOMPARE(meldungen.meldungen.at(0).titel, QStringLiteral("INFO"));
    QVERIFY(!w->listenGekoppelt);
    QVERIFY(!w->kopplungAktiv);
    // Both addresses have to be empty and the flag off, or the next request would be refused as
    // from a table that already has a second list. The second koppeln below relies on this.
    QVERIFY(w->erstlisteIp.isEmpty());
    QVERIFY(w->zweitlisteIp.isEmpty());
    QVERIFY(w->menuZweitliste->isEnabled());

    // "Leeren" at the first list drops its second list without a word; its games stay.
    meldungen.leeren();
    koppeln();
    // Created after the pairing, so that the data and game copies sent during it are not counted.
    // The check for 0 below then means that "Leeren" sends nothing.
    QSignalSpy spy(w->client, &Client::gesendet);
    // The two answers cover both ways through the same question: No keeps the pairing, Yes ends
    // it.
    meldungen.antworte(QMessageBox::No);
    w->onClearProtokoll();
    QVERIFY(w->listenGekoppelt);
    meldungen.antworte(QMessageBox::Yes);
    w->onClearProtokoll();
    QCOMPARE(meldungen.texte(), QStringList({"Trennung von Zweitliste?", "Trennung von Zweitliste?"}));
    QCOMPARE(meldungen.meldungen.at(1).titel, QStringLiteral("FRAGE"));
    QVERIFY(!w->listenGekoppelt);
    QVERIFY(w->zweitlisteIp.isEmpty());
    QCOMPARE(spy.count(), 0);
    // The games are kept in two places, the database table and the model of the overview. Both are
    // checked, since one could be emptied without the other.
    QCOMPARE(anzahl("SELECT COUNT(*) FROM SpielListe"), 3);
    QCOMPARE(w->uebersichtModel->rowCount(), 3);

    // Without a second list "Leeren" does nothing.
    meldungen.leeren();
    w->onClearProtokoll();
    QVERIFY(meldungen.meldungen.isEmpty());
}

void TestZweitliste::verbindenDock()
{
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    QSignalSpy spy(w->client, &Client::gesendet);

    w->startZweitProtokoll();
    QDockWidget* dock = w->dockZweitliste;
    QVERIFY(dock);
    QCOMPARE(w->dockWidgetArea(dock), Qt::TopDockWidgetArea);
    // Without features the dock cannot be closed, moved or detached by the user, so its two
    // buttons remain the ways out.
    QCOMPARE(dock->features(), QDockWidget::NoDockWidgetFeatures);
    QCOMPARE(dock->allowedAreas(), Qt::TopDockWidgetArea);
    QVERIFY(dock->findChild<QLabel*>()->text() == QStringLiteral("Tischnummer eingeben..."));
    QCOMPARE(dock->palette().color(QPalette::Window), QColor(Qt::cyan));
    // A second call while the dock is open keeps the same dock. The child count shows that no
    // second one was added beside it.
    w->startZweitProtokoll();
    QCOMPARE(w->dockZweitliste, dock);
    QCOMPARE(w->findChildren<QDockWidget*>(QStringLiteral("dockZweitliste")).size(), 1);

    // The field takes table numbers 1 to 1000 only.
    QTest::keyClicks(w->leZweitlisteTischNr, QStringLiteral("x-"));
    QCOMPARE(w->leZweitlisteTischNr->text(), QString());
    // The characters up to "1000" are accepted. The fifth digit would make 10001, which is above
    // the range, and is dropped.
    QTest::keyClicks(w->leZweitlisteTischNr, QStringLiteral("10001"));
    QCOMPARE(w->leZweitlisteTischNr->text(), QStringLiteral("1000"));

    // Without a number the dock stays and nothing goes out.
    for (const QString& eingabe : {QString(), QStringLiteral("0")}) {
        // setText gets past the validator, so these values reach the "Ok" handler, which has to
        // check the number itself. An empty text and "0" are treated alike.
        w->leZweitlisteTischNr->setText(eingabe);
        w->onZweitListenTischNrOk();
        QCOMPARE(meldungen.texte().last(), QStringLiteral("Es wurde keine Tischnummer eingegeben!"));
        QCOMPARE(meldungen.meldungen.last().titel, QStringLiteral("WARNUNG"));
    }
    QCOMPARE(w->dockZweitliste, dock);
    QCOMPARE(w->zweitListeTischNr, 0);
    QCOMPARE(spy.count(), 0);

    // "Abbruch" closes it without a word.
    dock->findChild<QPushButton*>(QStringLiteral("pbZweitlisteAbbruch"))->click();
    QVERIFY(!w->dockZweitliste);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(w->zweitListeTischNr, 0);

    // "007" asks for table 7.
    meldungen.leeren();
    verbinden(w.get(), QStringLiteral("007"));
    QCOMPARE(spy.count(), 1);
    // Type 8 is the request. Its header names the window's own address, which the first list
    // compares with the sender. "007" goes out as 7.
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("8:%1:AA$7").arg(eigene()));
    // The table is remembered with the request, long before any answer. anfrageOffen tells the
    // pending state from a finished pairing, where the table is set as well.
    QCOMPARE(w->zweitListeTischNr, 7);
    QVERIFY(w->anfrageOffen);
    QVERIFY(!w->dockZweitliste);
    QVERIFY(!w->leZweitlisteTischNr);
    // The pointers are already null above, but the widget itself may leave the window only when
    // the event loop runs, hence the wait.
    QTRY_VERIFY_WITH_TIMEOUT(w->findChildren<QDockWidget*>(QStringLiteral("dockZweitliste")).isEmpty(), warten);

    // While the request is pending, "Verbinden" is refused.
    w->startZweitProtokoll();
    QVERIFY(!w->dockZweitliste);
    QCOMPARE(meldungen.texte(), QStringList({"Zweitliste ist schon gesetzt!"}));
    QCOMPARE(meldungen.meldungen.at(0).titel, QStringLiteral("INFO"));
    QCOMPARE(spy.count(), 1);
}

void TestZweitliste::zweitlisteStarten()
{
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    QSignalSpy spy(w->client, &Client::gesendet);
    alsZweitliste(w.get());

    QCOMPARE(w->zweitListeTischNr, 5);
    QVERIFY(w->listenGekoppelt);
    QVERIFY(w->kopplungAktiv);
    // The mirror image of the first list: the partner stands in erstlisteIp and the own address in
    // zweitlisteIp.
    QCOMPARE(w->erstlisteIp, erste());
    QCOMPARE(w->zweitlisteIp, eigene());
    QVERIFY(!w->anfrageOffen);
    // The own table number is 0 while the window is a second list. The table it copies is held in
    // zweitListeTischNr and shown in the label.
    QCOMPARE(w->ui->spbTischNr->value(), 0);
    QCOMPARE(w->ui->spbSerie->value(), 2);
    QCOMPARE(w->lblListe->text(), QStringLiteral("Zweitliste Tisch 5"));
    QVERIFY(w->serieGestartet);
    QCOMPARE(w->teilnehmerModel->rowCount(), 3);
    QCOMPARE(w->spielerName(1), QStringLiteral("Bernd"));
    // The participants table keeps the flag as the text "Nein", while the register of players
    // further down keeps it as 0.
    QCOMPARE(w->teilnehmerModel->record(1).value(QStringLiteral("Mitglied")).toString(), QStringLiteral("Nein"));
    QCOMPARE(abfrage(QStringLiteral("SELECT MgldNr, Name, Mitglied, Preisskat FROM Teilnehmer")).size(), 3);
    QCOMPARE(w->anzahlSpieler, 3);
    // The window is not shown during the test, so isVisible would be false in any case.
    // isVisibleTo asks whether the field would be visible if the window were.
    QVERIFY(!w->lePunkte4->isVisibleTo(w.get()));
    QVERIFY(w->ui->tbSpieler1->isEnabled());
    QCOMPARE(w->ui->spbSpielAnzahl->value(), 36);

    // Settings: locked, the amount as received, the group as the only entry.
    QCOMPARE(freigeschaltet(w.get()), 0);
    // The field keeps the text as received, and the number used for calculating is held
    // separately. Both have to be set from the same item.
    QCOMPARE(w->ui->lePlKosten1->text(), QStringLiteral("1.5"));
    QCOMPARE(w->platz1, 1.5);
    QCOMPARE(w->ui->lePreisSkat->text(), QStringLiteral("10.0"));
    QCOMPARE(w->preisskat, 10.0);
    QCOMPARE(w->verlSpieleDerGegenSpieler3, 40);
    QCOMPARE(kombiEintraege(w->ui->cmbGruppenId), QStringList({"AB"}));
    QCOMPARE(w->gruppe, QStringLiteral("AB"));

    // The Settings row with table number 0 and the received series.
    const QList<QVariantList> settings = abfrage(QStringLiteral("SELECT TischNr, Serie FROM Settings"));
    QCOMPARE(settings.size(), 1);
    QCOMPARE(settings.at(0), QVariantList({0, 2}));

    // The players are in the register, their "Nein" flags false.
    QCOMPARE(abfrage(QStringLiteral("SELECT MgldNr, Name, Mitglied, Preisskat FROM Spieler ORDER BY MgldNr")),
             QList<QVariantList>({{21, "Anna", 1, 1}, {22, "Bernd", 0, 1}, {23, "Carla", 1, 0}}));

    // The entry page, and the dealer in the status bar only.
    QCOMPARE(w->ui->tabWidget->currentWidget(), w->ui->tabSpieleintrag);
    QCOMPARE(w->geberIndex, 0);
    QVERIFY(w->ohneGeberMeldung);
    QVERIFY(meldungen.meldungen.isEmpty());

    // Three copied games, numbered by arrival.
    const QList<SpielZeile> spiele = {BlattHilfe::kreuz(9, 1, 24), BlattHilfe::kreuz(9, 2, -48, 20),
                                      BlattHilfe::kreuz(9, 3, 36)};
    kopien(w.get(), spiele);
    QCOMPARE(w->uebersichtModel->rowCount(), 3);
    // Each game fills one player's column. The bid of 18 is what the helper uses when none is
    // given; the second game was given 20.
    QCOMPARE(abfrage(QStringLiteral("SELECT Zeile, Spieler1, Spieler2, Spieler3, Reizung FROM SpielListe ORDER BY Zeile")),
             QList<QVariantList>({{1, 24, 0, 0, 18}, {2, 0, -48, 0, 20}, {3, 0, 0, 36, 18}}));
    QCOMPARE(w->uebersichtModel->item(2, 0)->text(), QStringLiteral("3"));
    // The display shows the next game to be played, so 3 stored games give 4.
    QCOMPARE(w->ui->lcdNumber->intValue(), 4);
    // The deal passes on with each copied game: after 3 games among 3 players it is back at the
    // first, 3 mod 3 = 0.
    QCOMPARE(w->geberIndex, 0);
    QVERIFY(meldungen.meldungen.isEmpty());
    // Copies are neither sent on nor answered.
    QCOMPARE(gesendet(spy).size(), 1);

    // Copies in another group, to another address or with a value missing are not taken.
    const QStringList w17 = werte(spielAus(spiele.at(0)));
    w->appendMessage(nick("Kladdo", erste()), text(SpielKopie, eigene(), "AA", w17));
    w->appendMessage(nick("Kladdo", erste()), text(SpielKopie, dritte(), "AB", w17));
    w->appendMessage(nick("Kladdo", dritte()), text(SpielKopie, eigene(), "AB", w17));
    w->appendMessage(nick("Kladdo", erste()), text(SpielKopie, eigene(), "AB", w17.mid(0, 16)));
    QCOMPARE(w->uebersichtModel->rowCount(), 3);
    QCOMPARE(anzahl("SELECT COUNT(*) FROM SpielListe"), 3);

    // A second list answers no request, even for table 0.
    spy.clear();
    // The own table field shows 0, so comparing the numbers alone would match this request. A
    // second list has to stay silent because of its role.
    w->appendMessage(nick("Kladdo", dritte()), text(ZweitlisteAnmelden, dritte(), "AB", {"0"}));
    w->appendMessage(nick("Kladdo", dritte()), text(ZweitlisteAnmelden, dritte(), "AB", {"5"}));
    QCOMPARE(spy.count(), 0);
    // Nor does a second data message make it anew.
    w->appendMessage(nick("Kladdo", dritte()),
                     text(ZweitlisteDaten, eigene(), "AB", zweitlisteDaten(8, 1, dreiSpieler, {})));
    // The data came without a pending request, so table 8 replaces nothing.
    QCOMPARE(w->zweitListeTischNr, 5);
    QCOMPARE(w->erstlisteIp, erste());
    QCOMPARE(w->uebersichtModel->rowCount(), 3);
}

void TestZweitliste::datenFuerAnderenTisch()
{
    // The data name the table; the players' items that are no player lines are passed over.
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    verbinden(w.get(), QStringLiteral("5"));
    w->appendMessage(nick("Kladdo", erste()),
                     text(ZweitlisteDaten, eigene(), "AA",
                          zweitlisteDaten(8, 3, {"21|Anna|Ja|Ja", "Bernd", "22|Bernd|Ja|Ja", "23|Carla|Ja|Ja"},
                                          einstellungen(36, "1.0", "AA"))));
    // Table 5 was asked for, but the number in the data decides.
    QCOMPARE(w->zweitListeTischNr, 8);
    QCOMPARE(w->lblListe->text(), QStringLiteral("Zweitliste Tisch 8"));
    QCOMPARE(w->ui->spbSerie->value(), 3);
    // Four items stood before the marker, and the bare "Bernd" has no fields. It takes no row, so
    // index 1 is the Bernd of the line that starts with 22.
    QCOMPARE(w->teilnehmerModel->rowCount(), 3);
    QCOMPARE(w->spielerName(1), QStringLiteral("Bernd"));
}

void TestZweitliste::zweitlisteMitVierSpielern()
{
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    alsZweitliste(w.get(), dreiSpieler + QStringList({QStringLiteral("24|Dieter|Ja|Ja")}), QStringLiteral("ZZ"));
    QCOMPARE(w->teilnehmerModel->rowCount(), 4);
    QCOMPARE(w->anzahlSpieler, 4);
    // With four at the table the dealer sits out. The first player deals, so his button is off and
    // the other three are on.
    QVERIFY(!w->ui->tbSpieler1->isEnabled());
    for (QToolButton* b : {w->ui->tbSpieler2, w->ui->tbSpieler3, w->ui->tbSpieler4})
        QVERIFY(b->isEnabled());
    QVERIFY(w->lePunkte4->isVisibleTo(w.get()));
    // The first list's number of games, not the default of four players.
    QCOMPARE(w->ui->spbSpielAnzahl->value(), 36);
    QCOMPARE(kombiEintraege(w->ui->cmbGruppenId), QStringList({"ZZ"}));

    kopien(w.get(), {BlattHilfe::kreuz(1, 2, 24), BlattHilfe::kreuz(1, 3, 24), BlattHilfe::kreuz(1, 4, 24)},
           QStringLiteral("ZZ"));
    QCOMPARE(w->uebersichtModel->rowCount(), 3);
    // Three games among four players put the deal at index 3, the fourth player. With three
    // players the same number of games leads back to 0.
    QCOMPARE(w->geberIndex, 3);
}

void TestZweitliste::kopienImBierlachsModus()
{
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    // Set before the pairing, so that the mode is already in force when the data and the copies
    // arrive.
    w->modus = 2;
    alsZweitliste(w.get());
    // The snapshot is taken after the pairing, since starting the list may itself change the grid.
    const QStringList vorher = BlattHilfe::texte(w->spielRaster);
    kopien(w.get(), {BlattHilfe::kreuz(1, 1, 24)});
    QCOMPARE(w->uebersichtModel->rowCount(), 1);
    QCOMPARE(anzahl("SELECT COUNT(*) FROM SpielListe"), 1);
    // In this mode a copy goes into the table and the overview, but the game grid on the screen is
    // left alone. In the normal mode the grid changes, as kopieNichtGespeichert shows at its end.
    QCOMPARE(BlattHilfe::texte(w->spielRaster), vorher);
}

void TestZweitliste::kopieNichtGespeichert()
{
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    alsZweitliste(w.get());
    const QStringList vorher = BlattHilfe::texte(w->spielRaster);
    meldungen.leeren();
    {
        // The lock lasts until the end of this block. It has to be gone before the next copy,
        // which is expected to be stored.
        SchreibSperre sperre; // another program holds the write lock
        kopien(w.get(), {BlattHilfe::kreuz(1, 1, 24)});
    }
    QCOMPARE(meldungen.meldungen.size(), 1);
    QCOMPARE(meldungen.meldungen[0].titel, QStringLiteral("FEHLER"));
    QVERIFY(meldungen.meldungen[0].text.startsWith(QStringLiteral("Spiel 1 wurde nicht gespeichert:\n")));
    QVERIFY(meldungen.meldungen[0].text.contains(QStringLiteral("locked")));
    // Database, overview and grid all have to stay as they were. A game shown but not stored would
    // shift the number of the one that follows.
    QCOMPARE(w->uebersichtModel->rowCount(), 0);
    QCOMPARE(anzahl("SELECT COUNT(*) FROM SpielListe"), 0);
    QCOMPARE(BlattHilfe::texte(w->spielRaster), vorher);

    // The next copy is stored as row 1, as the count of stored games says.
    kopien(w.get(), {BlattHilfe::kreuz(1, 1, 24)});
    QCOMPARE(w->uebersichtModel->rowCount(), 1);
    QCOMPARE(abfrage(QStringLiteral("SELECT Zeile FROM SpielListe")).value(0).value(0).toInt(), 1);
    // The counterpart to the check above: a stored copy does change the grid, so the unchanged
    // grid under the lock was no accident.
    QVERIFY(BlattHilfe::texte(w->spielRaster) != vorher);
}

void TestZweitliste::kopieBehaltenUndNeuVerbinden()
{
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    alsZweitliste(w.get());
    kopien(w.get(), {BlattHilfe::kreuz(1, 1, 24), BlattHilfe::kreuz(1, 2, 24)});
    // Started by hand, so that the check at the end proves that the release stops it.
    w->timerCheckRecord->start();
    QSignalSpy spy(w->client, &Client::gesendet);

    // Two boxes come one after the other, and the answers are used in this order: Yes to the
    // release, No to clearing. That pair turns the second list into a copy.
    meldungen.antworte(QMessageBox::Yes);
    meldungen.antworte(QMessageBox::No);
    w->onZweitListeFreigeben();
    QCOMPARE(meldungen.texte(), QStringList({QStringLiteral("Zweitliste %1 wieder freigeben?").arg(eigene()),
                                             "Soll Protokoll geleert werden?"}));
    QCOMPARE(meldungen.meldungen.at(0).titel, QStringLiteral("FRAGE"));
    QCOMPARE(spy.count(), 1);
    // Type 11 is the release; it has no items. It names the first list's address, so it has to be
    // sent before the release empties erstlisteIp.
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("11:%1:AB$").arg(erste()));
    QCOMPARE(w->lblListe->text(), QStringLiteral("Kopie von Tisch 5"));
    QCOMPARE(w->ui->spbTischNr->value(), 5);
    // The table moves from zweitListeTischNr to kopieVonTischNr. The 0 left behind lets
    // "Verbinden" go ahead again, and the other number marks the list as a copy.
    QCOMPARE(w->kopieVonTischNr, 5);
    QCOMPARE(w->zweitListeTischNr, 0);
    QVERIFY(!w->listenGekoppelt);
    QVERIFY(w->erstlisteIp.isEmpty());
    QVERIFY(w->zweitlisteIp.isEmpty());
    QCOMPARE(w->uebersichtModel->rowCount(), 2);
    QCOMPARE(anzahl("SELECT COUNT(*) FROM SpielListe"), 2);
    // All 13 settings fields are released; none may stay locked once the pairing is over.
    QCOMPARE(freigeschaltet(w.get()), 13);
    QVERIFY(!w->timerCheckRecord->isActive());

    // The former second list may pair again; its register does not grow.
    meldungen.leeren();
    alsZweitliste(w.get());
    QCOMPARE(w->zweitListeTischNr, 5);
    // Pairing again does not remove the mark of the earlier copy.
    QCOMPARE(w->kopieVonTischNr, 5);
    QVERIFY(meldungen.meldungen.isEmpty());
    // The same three players arrive a second time and must not be entered twice in the register.
    QCOMPARE(anzahl("SELECT COUNT(*) FROM Spieler"), 3);
    // The kept games are gone with the new start, because the first list sends all its games
    // again. Keeping them would show each game twice.
    QCOMPARE(w->uebersichtModel->rowCount(), 0);
}

void TestZweitliste::trennenUndLeeren()
{
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    alsZweitliste(w.get());
    kopien(w.get(), {BlattHilfe::kreuz(1, 1, 24)});
    QSignalSpy spy(w->client, &Client::gesendet);

    // No to the first question: nothing happens.
    w->onZweitListeFreigeben();
    // No answer was queued, and the release does not go ahead: one question, no message, still
    // paired.
    QCOMPARE(meldungen.texte().size(), 1);
    QCOMPARE(spy.count(), 0);
    QVERIFY(w->listenGekoppelt);

    meldungen.leeren();
    // Yes for both questions, the release and the clearing. With No to the second one the list
    // would become a copy instead.
    meldungen.antworte(QMessageBox::Yes, 2);
    w->onZweitListeFreigeben();
    QCOMPARE(meldungen.texte().size(), 2);
    QCOMPARE(gesendet(spy, ZweitlisteAbgemeldet).size(), 1);
    QCOMPARE(w->lblListe->text(), QStringLiteral("Leere Liste"));
    QCOMPARE(anzahl("SELECT COUNT(*) FROM SpielListe"), 0);
    QCOMPARE(anzahl("SELECT COUNT(*) FROM Teilnehmer"), 0);
    QVERIFY(!w->listenGekoppelt);
    QCOMPARE(freigeschaltet(w.get()), 13);
    // Without the manager the table stays, so a new "Verbinden" is refused.
    QCOMPARE(w->zweitListeTischNr, 5);
    meldungen.leeren();
    w->startZweitProtokoll();
    QCOMPARE(meldungen.texte(), QStringList({"Zweitliste ist schon gesetzt!"}));
    // And a late data message of the old first list is not taken.
    w->appendMessage(nick("Kladdo", erste()),
                     text(ZweitlisteDaten, eigene(), "AB", zweitlisteDaten(5, 2, dreiSpieler, {})));
    // The number 5 in the late message even matches zweitListeTischNr. It is the missing pending
    // request that keeps the data out.
    QVERIFY(!w->listenGekoppelt);
    QCOMPARE(anzahl("SELECT COUNT(*) FROM Teilnehmer"), 0);
}

void TestZweitliste::leerenUndSchliessen()
{
    MeldungsHelfer meldungen;
    {
        auto w = std::make_unique<MainWindow>();
        alsZweitliste(w.get());
        kopien(w.get(), {BlattHilfe::kreuz(1, 1, 24)});
        QSignalSpy spy(w->client, &Client::gesendet);
        // "Leeren" at a second list asks one question for both steps, the release and the
        // clearing, where "Trennen" asks two.
        meldungen.antworte(QMessageBox::Yes);
        w->onClearProtokoll();
        QCOMPARE(meldungen.texte(), QStringList({"Zweitliste Leeren?"}));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("11:%1:AB$").arg(erste()));
        QCOMPARE(w->lblListe->text(), QStringLiteral("Leere Liste"));
        QCOMPARE(anzahl("SELECT COUNT(*) FROM SpielListe"), 0);
        QVERIFY(!w->listenGekoppelt);
    }

    // Closing the window of a second list tells the first list without asking.
    allesLoeschen();
    meldungen.leeren();
    auto w = std::make_unique<MainWindow>();
    alsZweitliste(w.get());
    QSignalSpy spy(w->client, &Client::gesendet);
    // This Yes belongs to the question about quitting. The list of texts below shows that no
    // question about the release follows.
    meldungen.antworte(QMessageBox::Yes);
    QVERIFY(w->close());
    QCOMPARE(meldungen.texte(), QStringList({"Kladdo beenden?"}));
    QCOMPARE(gesendet(spy, ZweitlisteAbgemeldet).size(), 1);
    QCOMPARE(gesendet(spy, ZweitlisteAbgemeldet).at(0).ipAdresse, erste());
    // Closing ends the pairing but leaves the table number, as clearing does.
    QCOMPARE(w->zweitListeTischNr, 5);
    QVERIFY(!w->listenGekoppelt);
}

void TestZweitliste::ablehnung()
{
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    verbinden(w.get(), QStringLiteral("7"));
    // Switched off by hand, to see that the refusal switches it on again.
    w->menuZweitliste->setEnabled(false);

    // A refusal has exactly two items, the table and the reason. This one has three, and the next
    // one is addressed to another list; both leave the request pending.
    w->appendMessage(nick("Kladdo", erste()), text(ZweitlisteAbgelehnt, eigene(), "AA", {"7", "a", "b"}));
    w->appendMessage(nick("Kladdo", erste()), text(ZweitlisteAbgelehnt, dritte(), "AA", {"7", "a"}));
    QCOMPARE(w->zweitListeTischNr, 7);
    QVERIFY(meldungen.meldungen.isEmpty());

    w->appendMessage(nick("Kladdo", erste()),
                     text(ZweitlisteAbgelehnt, eigene(), "AA", {"7", "<b>Tisch 7</b> hat schon Zweitliste!"}));
    // The reason given by the first list is passed to the box unchanged, markup included.
    QTRY_COMPARE_WITH_TIMEOUT(meldungen.texte(), QStringList({"<b>Tisch 7</b> hat schon Zweitliste!"}), warten);
    QCOMPARE(meldungen.meldungen.at(0).titel, QStringLiteral("INFO"));
    // Back to 0, so that the keeper can ask for a table again.
    QCOMPARE(w->zweitListeTischNr, 0);
    QVERIFY(!w->anfrageOffen);
    QVERIFY(w->menuZweitliste->isEnabled());

    // A second refusal finds no request.
    w->appendMessage(nick("Kladdo", erste()), text(ZweitlisteAbgelehnt, eigene(), "AA", {"7", "x"}));
    QCOMPARE(meldungen.texte().size(), 1);
}

void TestZweitliste::trennenWaehrendAnfrage()
{
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    verbinden(w.get(), QStringLiteral("9"));
    QSignalSpy spy(w->client, &Client::gesendet);
    meldungen.antworte(QMessageBox::Yes);
    meldungen.antworte(QMessageBox::No);
    w->onZweitListeFreigeben();
    // The two spaces are right: the address of the second list is filled in with the data, and
    // while the request is pending it is still empty.
    QCOMPARE(meldungen.texte().value(0), QStringLiteral("Zweitliste  wieder freigeben?"));
    QCOMPARE(gesendet(spy, ZweitlisteAbgemeldet).size(), 1);
    // A release during the request takes the same path as one after the pairing, so table 9
    // becomes a copy although no game was received.
    QCOMPARE(w->kopieVonTischNr, 9);
    QCOMPARE(w->zweitListeTischNr, 0);
    QCOMPARE(w->lblListe->text(), QStringLiteral("Kopie von Tisch 9"));
    QVERIFY(!w->anfrageOffen);
    // The answer that comes after all is not taken.
    w->appendMessage(nick("Kladdo", erste()),
                     text(ZweitlisteDaten, eigene(), "AA", zweitlisteDaten(9, 1, dreiSpieler, {})));
    QVERIFY(!w->listenGekoppelt);
}

void TestZweitliste::abgleich()
{
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    alsZweitliste(w.get());
    const QList<SpielZeile> spiele = {BlattHilfe::kreuz(1, 1, 24), BlattHilfe::kreuz(1, 2, -48, 20),
                                      BlattHilfe::kreuz(1, 3, 36)};
    kopien(w.get(), spiele);
    // A short interval keeps the test quick; the comparison itself runs on the timer's timeout.
    w->timerCheckRecord->setInterval(100);
    // By default the check fits the pairing: table 5, series 2 and group "AB". Tests of a wrong
    // table or series have to build the message themselves.
    const auto pruefen = [&](const QString& von, int zeile, const SpielDaten& s, const QString& gruppe = "AB") {
        w->appendMessage(nick("Kladdo", von), text(SpielPruefen, eigene(), gruppe, pruefItems(5, 2, zeile, s)));
    };

    // The same game: no box, and the timer stops.
    pruefen(erste(), 2, spielAus(spiele.at(1)));
    // The message only stores the first list's entry and starts the timer. The comparison comes
    // later, from the event loop.
    QVERIFY(w->timerCheckRecord->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!w->timerCheckRecord->isActive(), warten);
    QVERIFY(meldungen.meldungen.isEmpty());

    // Two checks in a row: the later one is compared.
    SpielDaten anders = spielAus(spiele.at(0));
    anders.mit = 2;
    anders.reizung = 30;
    pruefen(erste(), 1, anders);
    SpielDaten schneider = spielAus(spiele.at(2));
    schneider.schneider = true;
    pruefen(erste(), 3, schneider);
    // There is room for one entry only: the check of game 3 has replaced the one of game 1, which
    // is therefore not reported.
    QCOMPARE(w->erstlisteEintrag.at(2), QStringLiteral("3"));
    // To the left of "<>" stands the own value, to the right the first list's. Flags are shown as
    // 0 and 1.
    QTRY_COMPARE_WITH_TIMEOUT(meldungen.texte(), QStringList({"Eintrag bei Spiel 3 Schneider 0 <> Schneider 1."}),
                              warten);
    QCOMPARE(meldungen.meldungen.at(0).titel, QStringLiteral("FEHLER"));
    QVERIFY(!w->timerCheckRecord->isActive());

    // Only the first difference is shown.
    meldungen.leeren();
    pruefen(erste(), 1, anders);
    // Mit comes before Reizung in the column order, so the bids of 18 and 30 are not mentioned.
    QTRY_COMPARE_WITH_TIMEOUT(meldungen.texte(), QStringList({"Eintrag bei Spiel 1 Mit 1 <> Mit 2."}), warten);

    // Checks from another address, table, series or group are not taken.
    meldungen.leeren();
    // The last accepted entry, for comparison: a rejected check must neither overwrite it nor
    // start the timer.
    const QStringList vorher = w->erstlisteEintrag;
    pruefen(dritte(), 1, anders);
    pruefen(erste(), 1, anders, QStringLiteral("AA"));
    w->appendMessage(nick("Kladdo", erste()), text(SpielPruefen, eigene(), "AB", pruefItems(6, 2, 1, anders)));
    w->appendMessage(nick("Kladdo", erste()), text(SpielPruefen, eigene(), "AB", pruefItems(5, 1, 1, anders)));
    QCOMPARE(w->erstlisteEintrag, vorher);
    QVERIFY(!w->timerCheckRecord->isActive());
    QVERIFY(meldungen.meldungen.isEmpty());
}

void TestZweitliste::abgleichWartetAufEigenesSpiel()
{
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    alsZweitliste(w.get());
    kopien(w.get(), {BlattHilfe::kreuz(1, 1, 24)});
    w->timerCheckRecord->setInterval(100);

    // The first list's game 2 comes before the own one.
    SpielDaten erst = spielAus(BlattHilfe::kreuz(2, 2, 24, 18));
    QSignalSpy takt(w->timerCheckRecord, &QTimer::timeout);
    w->appendMessage(nick("Kladdo", erste()), text(SpielPruefen, eigene(), "AB", pruefItems(5, 2, 2, erst)));
    // The check has looked several times without finding the own game 2.
    QTRY_VERIFY_WITH_TIMEOUT(takt.count() >= 3, warten);
    QVERIFY(meldungen.meldungen.isEmpty());
    QVERIFY(w->timerCheckRecord->isActive());

    // The own entry, with another bid, arrives; the check follows.
    BlattHilfe::einfuegen(BlattHilfe::kreuz(2, 2, 24, 20));
    QTRY_COMPARE_WITH_TIMEOUT(meldungen.texte(), QStringList({"Eintrag bei Spiel 2 Reizung 20 <> Reizung 18."}),
                              warten);
    QVERIFY(!w->timerCheckRecord->isActive());

    // The release stops a pending check.
    meldungen.leeren();
    // Game 9 does not exist, so this check stays pending and the timer is still running when the
    // release comes.
    w->appendMessage(nick("Kladdo", erste()), text(SpielPruefen, eigene(), "AB", pruefItems(5, 2, 9, erst)));
    QVERIFY(w->timerCheckRecord->isActive());
    meldungen.antworte(QMessageBox::Yes);
    meldungen.antworte(QMessageBox::No);
    w->onZweitListeFreigeben();
    QVERIFY(!w->timerCheckRecord->isActive());
}

void TestZweitliste::kopieAntwortetNicht()
{
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    alsZweitliste(w.get());
    kopien(w.get(), {BlattHilfe::kreuz(1, 1, 24)});
    meldungen.antworte(QMessageBox::Yes);
    meldungen.antworte(QMessageBox::No);
    w->onZweitListeFreigeben();
    QCOMPARE(w->lblListe->text(), QStringLiteral("Kopie von Tisch 5"));
    // The series still counts as started and the table field shows 5, just as at a real first
    // list. What keeps the copy silent is kopieVonTischNr.
    QVERIFY(w->serieGestartet);

    // A request for table 5 is the first list's to answer, not the copy's.
    QSignalSpy spy(w->client, &Client::gesendet);
    w->appendMessage(nick("Kladdo", dritte()), text(ZweitlisteAnmelden, dritte(), "AB", {"5"}));
    QCOMPARE(spy.count(), 0);
    QVERIFY(!w->listenGekoppelt);
    QVERIFY(w->zweitlisteIp.isEmpty());
}

void TestZweitliste::anfrageNurVomAbsender()
{
    erstlistenFixture(3, true).schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    QVERIFY(w->serieGestartet);
    QSignalSpy spy(w->client, &Client::gesendet);

    // A request whose header names another address than its sender's is nobody's.
    for (const QString& kopf : {QStringLiteral("1.2.3.4"), erste(), QStringLiteral("12740.3.?"), QString()})
        w->appendMessage(nick("Kladdo", dritte()), text(ZweitlisteAnmelden, kopf, "AA", {"7"}));
    // Not even a refusal goes out, since it would be sent to an address that did not ask.
    QCOMPARE(spy.count(), 0);
    QVERIFY(!w->listenGekoppelt);
    QVERIFY(w->zweitlisteIp.isEmpty());

    // So is a table number for another participant.
    w->ipTischNr[erste()] = 3;
    w->ipTischNr[dritte()] = 0;
    w->appendMessage(nick("Kladdo", dritte()), text(TischNummer, erste(), "AA", {"9"}));
    // The sender may set a table number for its own address only: the 9 is dropped here, and the 4
    // is taken next.
    QCOMPARE(w->ipTischNr.value(erste()), 3);
    w->appendMessage(nick("Kladdo", dritte()), text(TischNummer, dritte(), "AA", {"4"}));
    QCOMPARE(w->ipTischNr.value(dritte()), 4);

    // The real request pairs with its sender.
    w->appendMessage(nick("Kladdo", erste()), text(ZweitlisteAnmelden, erste(), "AA", {"7"}));
    QVERIFY(w->listenGekoppelt);
    QCOMPARE(w->zweitlisteIp, erste());
    const QList<Nachricht> alle = gesendet(spy);
    QVERIFY(!alle.isEmpty());
    // The data and all the copies go to the paired list and to nobody else.
    for (const Nachricht& n : alle)
        QCOMPARE(n.ipAdresse, erste());
    QCOMPARE(alle.at(0).typ, unsigned(ZweitlisteDaten));
    QVERIFY(meldungen.meldungen.isEmpty());
}

void TestZweitliste::kopieUeberstehtNeustart_data()
{
    QTest::addColumn<bool>("geschlossen");
    QTest::newRow("geschlossen") << true;
    QTest::newRow("ohne schliessen") << false;
}

// The copy is stored with its release: whether the window was closed or is simply gone, the
// next start shows the copy with its games, silent on requests for the table, until "Neu".
void TestZweitliste::kopieUeberstehtNeustart()
{
    QFETCH(bool, geschlossen);
    MeldungsHelfer meldungen;
    // Declared outside the block, because the window is destroyed at its end and the rows are
    // compared after the restart.
    QStringList spiele;
    {
        auto w = std::make_unique<MainWindow>();
        alsZweitliste(w.get());
        kopien(w.get(), {BlattHilfe::kreuz(1, 1, 24), BlattHilfe::kreuz(2, 2, -48, 20)});
        meldungen.antworte(QMessageBox::Yes);
        meldungen.antworte(QMessageBox::No);
        w->onZweitListeFreigeben();
        QCOMPARE(w->lblListe->text(), QStringLiteral("Kopie von Tisch 5"));
        // Stored at once.
        QCOMPARE(abfrage(QStringLiteral("SELECT TischNr, KopieVon FROM Settings")),
                 QList<QVariantList>({{5, 5}}));
        // All columns are joined into one text for each row, so any change in a stored game would
        // be noticed.
        for (const QVariantList& z : abfrage(QStringLiteral("SELECT * FROM SpielListe ORDER BY Zeile")))
            spiele << QVariant(z).toStringList().join(QLatin1Char(','));
        QCOMPARE(spiele.size(), 2);
        // Without this branch the window is destroyed with no close event. The copy then has to be
        // in the database from the release alone.
        if (geschlossen) {
            meldungen.antworte(QMessageBox::Yes);
            QVERIFY(w->close());
        }
    }

    meldungen.leeren();
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(w->lblListe->text(), QStringLiteral("Kopie von Tisch 5"));
    QCOMPARE(w->kopieVonTischNr, 5);
    // A copy comes back as a copy and not as a second list, so after the restart "Verbinden" is
    // open to it.
    QCOMPARE(w->zweitListeTischNr, 0);
    QCOMPARE(w->ui->spbTischNr->value(), 5);
    QCOMPARE(w->uebersichtModel->rowCount(), 2);
    QStringList nachher;
    for (const QVariantList& z : abfrage(QStringLiteral("SELECT * FROM SpielListe ORDER BY Zeile")))
        nachher << QVariant(z).toStringList().join(QLatin1Char(','));
    QCOMPARE(nachher, spiele);
    QSignalSpy spy(w->client, &Client::gesendet);
    w->appendMessage(nick("Kladdo", dritte()), text(ZweitlisteAnmelden, dritte(), "AB", {"5"}));
    QCOMPARE(spy.count(), 0);
    QVERIFY(!w->listenGekoppelt);

    // "Neu" ends the copy, also for the next start.
    w->leNeuSpieler1->setText(QStringLiteral("Otto"));
    w->leNeuSpieler2->setText(QStringLiteral("Paul"));
    w->leNeuSpieler3->setText(QStringLiteral("Rita"));
    w->leNeuSpieler4->clear();
    w->leNeuTischNr->setText(QStringLiteral("5"));
    w->chkSpielerBeibehalten->setChecked(false);
    w->onNeuesProtokollOk();
    QCOMPARE(w->kopieVonTischNr, 0);
    // The mark has to be cleared in the database too, or the next start would again show a copy
    // that does not answer requests.
    QCOMPARE(abfrage(QStringLiteral("SELECT KopieVon FROM Settings")).value(0).value(0).toInt(), 0);
    // The old window has to go first. A plain assignment would build the new one while the old one
    // still exists.
    w.reset();
    w = std::make_unique<MainWindow>();
    QCOMPARE(w->kopieVonTischNr, 0);
    // The same table 5, but now as a first list in its own right.
    QCOMPARE(w->lblListe->text(), QStringLiteral("Erstliste Tisch 5"));
}

void TestZweitliste::kopieNichtGespeichertGemeldet()
{
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    alsZweitliste(w.get());
    kopien(w.get(), {BlattHilfe::kreuz(1, 1, 24)});
    meldungen.leeren();
    meldungen.antworte(QMessageBox::Yes);
    meldungen.antworte(QMessageBox::No);
    {
        SchreibSperre sperre; // another program holds the write lock
        w->onZweitListeFreigeben();
    }
    // Two questions and then the error. The failure to store is reported after both answers, when
    // the window has already become a copy.
    QCOMPARE(meldungen.meldungen.size(), 3);
    QCOMPARE(meldungen.meldungen.at(2).titel, QStringLiteral("FEHLER"));
    QVERIFY2(meldungen.meldungen.at(2).text.startsWith(QStringLiteral("Die Kopie wurde nicht gespeichert:\n")),
             qPrintable(meldungen.meldungen.at(2).text));
    // The copy stays in the window; the stored games are kept.
    QCOMPARE(w->lblListe->text(), QStringLiteral("Kopie von Tisch 5"));
    QCOMPARE(anzahl("SELECT COUNT(*) FROM SpielListe"), 1);
}

// Amounts of the first list are read with a point or a comma.
void TestZweitliste::betraegeMitKomma()
{
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    verbinden(w.get(), QStringLiteral("5"));
    QStringList e = einstellungen(36, "1,5", "AB");
    // Index 0 is the number of games and 1 to 4 are the amounts for the places, so this is platz4.
    // One message now holds an amount with a comma and one with a point.
    e[4] = QStringLiteral("3.5");
    w->appendMessage(nick("Kladdo", erste()),
                     text(ZweitlisteDaten, eigene(), "AB", zweitlisteDaten(5, 2, dreiSpieler, e)));
    QCOMPARE(w->zweitListeTischNr, 5);
    // The field shows the amount exactly as sent, while the number has to be read with either
    // separator.
    QCOMPARE(w->ui->lePlKosten1->text(), QStringLiteral("1,5"));
    QCOMPARE(w->platz1, 1.5);
    QCOMPARE(w->platz4, 3.5);
    QCOMPARE(einstellung("platz1").toDouble(), 1.5);
}

void TestZweitliste::zweitlisteVerschwunden_data()
{
    // wer is the full participant name reported as gone, frei whether this ends the pairing. The
    // third row has the partner's address but another program's name, so the address alone must
    // not decide.
    QTest::addColumn<QString>("wer");
    QTest::addColumn<bool>("frei");
    QTest::newRow("die zweitliste") << nick("Kladdo", erste()) << true;
    QTest::newRow("ein anderer") << nick("Kladdo", dritte()) << false;
    QTest::newRow("turnero an der adresse") << nick("Turnero", erste()) << false;
}

void TestZweitliste::zweitlisteVerschwunden()
{
    QFETCH(QString, wer);
    QFETCH(bool, frei);
    erstlistenFixture(3, true).schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    w->newParticipant(nick("Kladdo", erste()));
    w->newParticipant(nick("Kladdo", dritte()));
    w->appendMessage(nick("Kladdo", erste()), text(ZweitlisteAnmelden, erste(), "AA", {"7"}));
    QVERIFY(w->listenGekoppelt);
    QVERIFY(!w->menuZweitliste->isEnabled());
    // Kept for the rows in which nothing may change, the status line included.
    const QString status = w->leNetzStatus->text();

    // Killed, crashed or cut off: the network reports it gone.
    w->rechnerAbmeldung(wer);
    // frei is the expected state for each of these checks, so one body serves both outcomes.
    QCOMPARE(!w->listenGekoppelt, frei);
    QCOMPARE(w->zweitlisteIp.isEmpty(), frei);
    QCOMPARE(w->menuZweitliste->isEnabled(), frei);
    QCOMPARE(w->leNetzStatus->text(), frei ? QStringLiteral("ZweitListe hat sich abgemeldet.") : status);
    // The keeper is told in plain words.
    QCOMPARE(meldungen.texte(),
             frei ? QStringList({QStringLiteral("Die Zweitliste %1 antwortet nicht mehr; die Kopplung ist "
                                                "aufgehoben.").arg(erste())})
                  : QStringList());
    if (frei)
        QCOMPARE(meldungen.meldungen.at(0).titel, QStringLiteral("WARNUNG"));

    // A new request is answered as the state says.
    QSignalSpy spy(w->client, &Client::gesendet);
    // The same request tests both results: after a real loss the third participant gets the data
    // and becomes the partner, otherwise it gets the refusal.
    w->appendMessage(nick("Kladdo", dritte()), text(ZweitlisteAnmelden, dritte(), "AA", {"7"}));
    QCOMPARE(gesendet(spy, ZweitlisteDaten).size(), frei ? 1 : 0);
    QCOMPARE(gesendet(spy, ZweitlisteAbgelehnt).size(), frei ? 0 : 1);
    QCOMPARE(w->zweitlisteIp, frei ? dritte() : erste());
}

void TestZweitliste::erstlisteVerschwunden_data()
{
    // The same three cases as for the lost second list, seen from the other side of the pairing.
    QTest::addColumn<QString>("wer");
    QTest::addColumn<bool>("frei");
    QTest::newRow("die erstliste") << nick("Kladdo", erste()) << true;
    QTest::newRow("ein anderer") << nick("Kladdo", dritte()) << false;
    QTest::newRow("turnero an der adresse") << nick("Turnero", erste()) << false;
}

// The first list is gone, however it went: the second list leaves the pairing as "Trennen"
// keeping the list would, says so, and may pair again.
void TestZweitliste::erstlisteVerschwunden()
{
    QFETCH(QString, wer);
    QFETCH(bool, frei);
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    w->newParticipant(nick("Kladdo", erste()));
    w->newParticipant(nick("Kladdo", dritte()));
    alsZweitliste(w.get());
    kopien(w.get(), {BlattHilfe::kreuz(1, 1, 24), BlattHilfe::kreuz(1, 2, 24)});
    // Stands for a check in progress: the loss of the partner has to stop it, while any other
    // departure must leave it running.
    w->timerCheckRecord->start();
    QCOMPARE(w->zweitListeTischNr, 5);
    meldungen.leeren();
    QSignalSpy spy(w->client, &Client::gesendet);

    w->rechnerAbmeldung(wer);
    // Somebody else has left: role, addresses, label and timer stay, and there is neither a
    // message nor a box.
    if (!frei) {
        QVERIFY(w->listenGekoppelt);
        QCOMPARE(w->zweitListeTischNr, 5);
        QCOMPARE(w->erstlisteIp, erste());
        QCOMPARE(w->lblListe->text(), QStringLiteral("Zweitliste Tisch 5"));
        QVERIFY(w->timerCheckRecord->isActive());
        QCOMPARE(spy.count(), 0);
        QVERIFY(meldungen.meldungen.isEmpty());
        return;
    }
    QCOMPARE(meldungen.texte(),
             QStringList({"Die Erstliste von Tisch 5 antwortet nicht mehr; die Kopplung ist aufgehoben.\n"
                          "Diese Liste bleibt als Kopie von Tisch 5 erhalten. Mit \"Verbinden\" wird sie "
                          "wieder Zweitliste."}));
    QCOMPARE(meldungen.meldungen.at(0).titel, QStringLiteral("WARNUNG"));
    // The release goes out, should the first list still hear it.
    QCOMPARE(gesendet(spy, ZweitlisteAbgemeldet).size(), 1);
    // The address is still the first list's, so the release is sent before erstlisteIp is emptied.
    QCOMPARE(gesendet(spy, ZweitlisteAbgemeldet).at(0).ipAdresse, erste());
    QCOMPARE(w->lblListe->text(), QStringLiteral("Kopie von Tisch 5"));
    QCOMPARE(w->ui->spbTischNr->value(), 5);
    // The same end state as "Trennen" with No to clearing, but reached without a question.
    QCOMPARE(w->kopieVonTischNr, 5);
    QCOMPARE(w->zweitListeTischNr, 0);
    QVERIFY(!w->listenGekoppelt);
    QVERIFY(!w->kopplungAktiv);
    QVERIFY(w->erstlisteIp.isEmpty());
    QVERIFY(w->zweitlisteIp.isEmpty());
    QCOMPARE(w->uebersichtModel->rowCount(), 2);
    QCOMPARE(anzahl("SELECT COUNT(*) FROM SpielListe"), 2);
    // Stored at once, so that a restart finds the copy.
    QCOMPARE(abfrage(QStringLiteral("SELECT TischNr, KopieVon FROM Settings")), QList<QVariantList>({{5, 5}}));
    QCOMPARE(freigeschaltet(w.get()), 13);
    QVERIFY(!w->timerCheckRecord->isActive());

    // "Verbinden" is not refused, and the first list's data make it the second list again.
    meldungen.leeren();
    // Works because zweitListeTischNr went back to 0. verbinden would find no dock otherwise.
    alsZweitliste(w.get());
    QVERIFY(meldungen.meldungen.isEmpty());
    QVERIFY(w->listenGekoppelt);
    QCOMPARE(w->zweitListeTischNr, 5);
    QCOMPARE(w->lblListe->text(), QStringLiteral("Zweitliste Tisch 5"));
}

// The first list goes while the keeper is asked whether to release: the release has happened,
// and the answer Yes changes nothing more.
void TestZweitliste::erstlisteVerschwindetWaehrendTrennen()
{
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    alsZweitliste(w.get());
    kopien(w.get(), {BlattHilfe::kreuz(1, 1, 24)});
    meldungen.leeren();
    QSignalSpy spy(w->client, &Client::gesendet);
    // Yes for the question, whichever box is answered first; the warning takes any answer.
    meldungen.antworte(QMessageBox::Yes, 2);
    // The timer fires only when an event loop runs. That is the case while the question box waits
    // for its answer, so the loss happens in the middle of onZweitListeFreigeben.
    QTimer::singleShot(0, w.get(), [&] { w->rechnerAbmeldung(nick("Kladdo", erste())); });
    w->onZweitListeFreigeben();

    // The release question and the warning about the lost first list. The question about clearing
    // must not follow, since Yes was queued twice and the kept copy would be emptied.
    QCOMPARE(meldungen.texte().size(), 2);
    QVERIFY(meldungen.texte().contains(QStringLiteral("Zweitliste %1 wieder freigeben?").arg(eigene())));
    QVERIFY(!meldungen.texte().contains(QStringLiteral("Soll Protokoll geleert werden?")));
    // Both ways, the loss and the answered question, would send a release. It goes out once.
    QCOMPARE(gesendet(spy, ZweitlisteAbgemeldet).size(), 1);
    QCOMPARE(w->lblListe->text(), QStringLiteral("Kopie von Tisch 5"));
    QCOMPARE(w->kopieVonTischNr, 5);
    QCOMPARE(w->ui->spbTischNr->value(), 5);
    QCOMPARE(w->uebersichtModel->rowCount(), 1);
}

void TestZweitliste::listenEndeEinmal_data()
{
    // 3 means that all games come as copies, 2 that the last one is entered by hand. The end of
    // the list has to be noticed once on either way.
    QTest::addColumn<int>("kopiert"); // of three games; the second keeper enters the rest
    QTest::newRow("letztes spiel kopiert") << 3;
    QTest::newRow("letztes spiel eingegeben") << 2;
}

void TestZweitliste::listenEndeEinmal()
{
    QFETCH(int, kopiert);
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    // With the manager connected there is somebody the protocol could be sent to. Without it the
    // checks for 0 at the end would prove nothing.
    w->newParticipant(nick("Turnero", dritte()));
    QVERIFY(w->turneroVerbunden);
    verbinden(w.get(), QStringLiteral("5"));
    w->appendMessage(nick("Kladdo", erste()),
                     text(ZweitlisteDaten, eigene(), "AB",
                          zweitlisteDaten(5, 2, dreiSpieler, einstellungen(3, "1.5", "AB"))));
    // The data set the length to 3 games, so the third one ends the list.
    QCOMPARE(w->ui->spbSpielAnzahl->value(), 3);
    QSignalSpy spy(w->client, &Client::gesendet);
    meldungen.leeren();

    const QList<SpielZeile> spiele = {BlattHilfe::kreuz(1, 1, 24), BlattHilfe::kreuz(2, 2, 24),
                                      BlattHilfe::kreuz(3, 3, 24)};
    kopien(w.get(), spiele.mid(0, kopiert));
    if (kopiert < 3) {
        w->spielRecord = w->db.record(QStringLiteral("SpielListe"));
        // Field 0 of the record is the row number, so the 17 values start at field 1: value 0 goes
        // to field 1, value 16 to field 17.
        for (int i = 0; i < 17; ++i)
            w->spielRecord.setValue(i + 1, spiele.at(2).werte.at(i));
        meldungen.antworte(QMessageBox::Yes);
        // The path of a game entered at this window, in contrast to a copy that comes in through
        // appendMessage.
        w->spielInListeEintragen();
    }
    QCOMPARE(w->uebersichtModel->rowCount(), 3);

    // Asked once, and not offered to the manager: the protocol is the first list's.
    QCOMPARE(meldungen.texte().filter(QStringLiteral("Rundenende")),
             QStringList({"Rundenende erreicht!"}));
    // Called directly, to show that the sending itself holds back at a second list and not only
    // the offer at the end.
    w->protokollAnTurneroSenden();
    QCOMPARE(gesendet(spy, ProtokollXml).size(), 0);
    QCOMPARE(gesendet(spy, ProtokollPdf).size(), 0);
}

// The class with Q_OBJECT stands in this source file, so its moc file has to be included here,
// after the class definition.
KLADDO_TEST_MAIN(TestZweitliste)
#include "tst_zweitliste.moc"
