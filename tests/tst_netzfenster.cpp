// The main window's side of the network link: own address, directory of peers, tournament
// manager, status field, reception switch and access code.
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <memory>

#include "client.h"
#include "hilfe_netz.h"
#include "mainwindow.h"
#include "nachricht.h"
#include "testhilfe.h"
#include "treeview.h"
#include "ui_mainwindow.h"

using namespace TestHilfe;
using namespace NetzHilfe;

namespace {

// Upper limit in milliseconds for the QTRY_ macros in echteTeilnehmer. They go on as soon as their
// condition holds, so the full time is spent only on a failure.
constexpr int warten = 10000;

// Peers as the network client names them: "<name>@<address>:<port>".
QString nick(const QString& name, int n)
{
    // The port is the same for each peer, so nicks made here differ by name and by the address
    // text(n). Rows that need another port or a malformed nick spell it out.
    return QStringLiteral("%1@%2:40001").arg(name, text(n));
}

// Titles in tab order, disabled tabs included, so one comparison covers number, order and naming.
QStringList tabTitel(QTabWidget* t)
{
    QStringList l;
    for (int i = 0; i < t->count(); ++i)
        l << t->tabText(i);
    return l;
}

// The widgets that the manager locks while it provides the players (the page itself may be
// disabled or hidden: what counts is their own state).
QList<QWidget*> namensfelder(MainWindow* w)
{
    return {w->tvSpielerAuswahl, w->leNeuSpieler1, w->leNeuSpieler2, w->leNeuSpieler3, w->leNeuSpieler4};
}

// True if each field is enabled and the two buttons are swapped to the text file side. isEnabledTo
// and isVisibleTo look no further up than neuSeite, so the result also holds while that page is in
// no tab or the window is not shown.
bool namensfelderFrei(MainWindow* w)
{
    for (QWidget* f : namensfelder(w))
        if (!f->isEnabledTo(w->neuSeite))
            return false;
    return w->pbSpielerAusTextdatei->isVisibleTo(w->neuSeite) && !w->pbAnfordern->isVisibleTo(w->neuSeite);
}

// Not the plain negation of namensfelderFrei: a half-locked page, say one field still enabled or
// both buttons visible, makes both functions return false. Tests therefore ask for the state they
// expect instead of negating the other.
bool namensfelderGesperrt(MainWindow* w)
{
    for (QWidget* f : namensfelder(w))
        if (f->isEnabledTo(w->neuSeite))
            return false;
    return !w->pbSpielerAusTextdatei->isVisibleTo(w->neuSeite) && w->pbAnfordern->isVisibleTo(w->neuSeite);
}

// disconnect returns true if it found something to remove, so true means that a second connection
// existed. The question changes the state: call it after nachrichtenEmpfangAus, and call
// nachrichtenEmpfangEin before messages are expected again.
bool empfangDoppelt(MainWindow* w)
{
    // After the switch has removed its one connection no second may be left.
    return QObject::disconnect(w->client, &Client::newMessage, w, &MainWindow::appendMessage);
}

} // namespace

// Most cases call the window's slots directly with made-up nicks, which keeps them free of network
// timing; echteTeilnehmer repeats the main path with real clients.
class TestNetzFenster : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row. The tests rely on it: the
    // last row of zugangsCode stores an empty code, yet zugangsCodeGetippt, which runs next,
    // expects the default one.
    void init() { allesLoeschen(); }

    void eigeneAdresseUndVerzeichnis();
    // Qt Test finds the rows by the suffix _data, so both names must change together. The same
    // holds for zugangsCode.
    void teilnehmer_data();
    void teilnehmer();
    void turneroKommtUndGeht();
    void turneroNurMitEigenerAdresse();
    void empfangsSchalter();
    void wlanBenutzen();
    void wlanImEinstellungsDialog();
    void zugangsCode_data();
    void zugangsCode();
    void zugangsCodeGetippt();
    void netzInfoIstKlartext();
    void echteTeilnehmer();
};

void TestNetzFenster::eigeneAdresseUndVerzeichnis()
{
    DatenbankFixture f;
    f.register_ = {{1, QStringLiteral("Anna")}, {2, QStringLiteral("Bernd")}, {3, QStringLiteral("Carla")}};
    f.teilnehmer = f.register_;
    f.tischNr = 7;
    f.gruppe = QStringLiteral("AB");
    // The saved list must be written before the window is built, because table 7 is already
    // expected in the directory right after the constructor.
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();

    QCOMPARE(w->eigeneIp, text(0));
    QCOMPARE(w->erstlisteIp, text(0));
    QVERIFY(w->client);
    // Compared up to the colon, as the port is not fixed in advance.
    QVERIFY(w->client->vollerNick().startsWith(QStringLiteral("Kladdo@%1:").arg(text(0))));
    // The restored list has announced its table and updated its own entry.
    QCOMPARE(w->ipTischNr, (QMap<QString, int>{{text(0), 7}}));
    QVERIFY(w->leNetzStatus->text().isEmpty());
    QVERIFY(!w->turneroVerbunden);

    // The announcement of the table as it goes out.
    QSignalSpy gesendet(w->client, &Client::gesendet);
    // The spy is already listening here, so the count of one below covers both steps: setting the
    // value and announcing it may together send a single message.
    w->ui->spbTischNr->setValue(9);
    w->sendeTischNummer();
    QCOMPARE(gesendet.count(), 1);
    // Own address, then group and table joined by "$": AB comes from the fixture, 9 from the spin
    // box. Without a saved group the data is the bare table number, as echteTeilnehmer shows.
    QCOMPARE(gesendet.at(0).at(0).toString(), QStringLiteral("12:%1:AB$9").arg(text(0)));
    QCOMPARE(w->ipTischNr.value(text(0)), 9);

    // Without the own entry nothing is added.
    w->ipTischNr.clear();
    // QMap's operator[] inserts a missing key, so an update that used it unchecked would bring the
    // own entry back and fail here.
    w->eigeneTischNrAktualisieren();
    QVERIFY(w->ipTischNr.isEmpty());
}

void TestNetzFenster::teilnehmer_data()
{
    // Events "+nick" (joins) and "-nick" (leaves), then the directory's addresses and the status.
    QTest::addColumn<QStringList>("ereignisse");
    // Must be listed in ascending order, because the test compares with QMap::keys(). That is why
    // the empty address stands before text(0).
    QTest::addColumn<QStringList>("adressen");
    // Empty means that the events left the status field untouched, as with nicks that are refused.
    QTest::addColumn<QString>("status");

    const QString kontakt = QStringLiteral("Kontakt zu anderen Protokollen.");
    const QString keinKontakt = QStringLiteral("Kein Kontakt zu anderen Protokollen.");
    const QString k2 = nick("Kladdo", 2);

    QTest::newRow("kladdo kommt") << QStringList({"+" + k2}) << QStringList({text(0), text(2)}) << kontakt;
    // The directory is keyed by address, so a second nick with another port adds no entry.
    QTest::newRow("zweimal dieselbe adresse")
        << QStringList({"+" + k2, "+" + QStringLiteral("Kladdo@%1:40999").arg(text(2))})
        << QStringList({text(0), text(2)}) << kontakt;
    QTest::newRow("leerer nick") << QStringList({"+"}) << QStringList({text(0)}) << QString();
    QTest::newRow("ohne @") << QStringList({"+Kladdo"}) << QStringList({text(0)}) << QString();
    // The address is valid, but a nick must contain exactly one "@" to be split into name and
    // address.
    QTest::newRow("zwei @") << QStringList({"+Kladdo@x@" + text(2)}) << QStringList({text(0)}) << QString();
    QTest::newRow("fremder name") << QStringList({"+Skat@" + text(2) + ":1"}) << QStringList({text(0)})
                                  << QString();
    QTest::newRow("name klein geschrieben") << QStringList({"+kladdo@" + text(2) + ":1"})
                                            << QStringList({text(0)}) << QString();
    // The name is accepted although no address can be read from the rest, so the entry is filed
    // under the empty key and still counts as a contact.
    QTest::newRow("ohne gueltige adresse") << QStringList({"+Kladdo@rechner"}) << QStringList({"", text(0)})
                                           << kontakt;
    // A port alone is no address.
    QTest::newRow("nur ein port") << QStringList({"+Kladdo@rechner:40123"}) << QStringList({"", text(0)})
                                  << kontakt;
    // The address is recognised anywhere behind the "@", even where the port would normally stand.
    QTest::newRow("adresse nach dem port") << QStringList({"+Kladdo@x:" + text(2)})
                                           << QStringList({text(0), text(2)}) << kontakt;
    QTest::newRow("kladdo geht") << QStringList({"+" + k2, "-" + k2}) << QStringList({text(0)}) << keinKontakt;
    // Joining accepts a name that merely begins with "Kladdo", but leaving under such a name
    // removes nothing. The entry stays and the status keeps reporting contact.
    QTest::newRow("name mit zusatz bleibt")
        << QStringList({"+Kladdo2@" + text(2) + ":1", "-Kladdo2@" + text(2) + ":1"})
        << QStringList({text(0), text(2)}) << kontakt;
    // Leaving rewrites the status even if nothing was removed: with just the own entry in the
    // directory, the field changes from empty to "Kein Kontakt".
    QTest::newRow("unbekannter geht") << QStringList({"-" + k2}) << QStringList({text(0)}) << keinKontakt;
    // The own entry survives even a leave message that carries its address, so the directory keeps
    // the window's own table.
    QTest::newRow("eigene adresse bleibt") << QStringList({"-" + nick("Kladdo", 0)}) << QStringList({text(0)})
                                           << keinKontakt;
    // The status follows what remains: after peer 2 has gone, peer 3 is still there beside the own
    // entry, so contact is kept.
    QTest::newRow("einer von zweien geht") << QStringList({"+" + k2, "+" + nick("Kladdo", 3), "-" + k2})
                                           << QStringList({text(0), text(3)}) << kontakt;
}

void TestNetzFenster::teilnehmer()
{
    QFETCH(QStringList, ereignisse);
    QFETCH(QStringList, adressen);
    QFETCH(QString, status);

    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    for (const QString& e : ereignisse) {
        // The first character picks the slot and mid(1) is the nick, so a lone "+" passes an empty
        // nick to newParticipant.
        if (e.startsWith(QLatin1Char('+')))
            w->newParticipant(e.mid(1));
        else
            w->rechnerAbmeldung(e.mid(1));
    }
    QCOMPARE(w->ipTischNr.keys(), adressen);
    // A new peer starts with table 0 until it announces one. The own entry is skipped, since its
    // number comes from the window itself.
    for (const QString& a : adressen)
        if (a != text(0))
            QCOMPARE(w->ipTischNr.value(a), 0);
    QCOMPARE(w->leNetzStatus->text(), status);
    QVERIFY(!w->turneroVerbunden);
    QVERIFY(namensfelderFrei(w.get()));
}

void TestNetzFenster::turneroKommtUndGeht()
{
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    auto* tabs = w->ui->tabWidget;
    const QString turnero = nick("Turnero", 3);
    // Before a manager has joined, even a well-formed manager nick is refused as a sender.
    QVERIFY(!w->istTurneroAbsender(turnero));

    w->newParticipant(nick("Kladdo", 2));
    w->newParticipant(turnero);
    QVERIFY(w->turneroVerbunden);
    QCOMPARE(w->turneroIp, text(3));
    QCOMPARE(w->leNetzStatus->text(), QStringLiteral("Verbunden Turnero %1").arg(text(3)));
    QCOMPARE(w->ipTischNr.keys(), QStringList({text(0), text(2), text(3)}));
    QVERIFY(namensfelderGesperrt(w.get()));
    // The ranking tab appears at index 4, between "Spieleliste" and "Beschreibung". The later
    // checks for index 4 rest on this order.
    QCOMPARE(tabTitel(tabs), QStringList({"Einstellungen", "Spielübersicht", "Spieleintrag", "Spieleliste",
                                          "Spielstaende", "Beschreibung"}));
    QVERIFY(tabs->isTabEnabled(4));
    QCOMPARE(tabs->currentWidget(), w->ui->tabEinstellungen);
    QVERIFY(w->menuZweitliste->isEnabled());
    QVERIFY(w->ui->lblGruppenId->isVisibleTo(w->ui->tabEinstellungen));
    QVERIFY(w->ui->cmbGruppenId->isVisibleTo(w->ui->tabEinstellungen));

    // Only the exact name at the address it joined with is the manager.
    QVERIFY(w->istTurneroAbsender(turnero));
    // The port is not compared: the manager joined with 40001 and is accepted here with 1.
    QVERIFY(w->istTurneroAbsender(QStringLiteral("Turnero@%1:1").arg(text(3))));
    QVERIFY(!w->istTurneroAbsender(QStringLiteral("Turnero@%1:1").arg(text(4))));
    QVERIFY(!w->istTurneroAbsender(QStringLiteral("TurneroX@%1:1").arg(text(3))));
    QVERIFY(!w->istTurneroAbsender(QStringLiteral("Kladdo@%1:1").arg(text(3))));
    QVERIFY(!w->istTurneroAbsender(QStringLiteral("Turnero")));

    // A second manager is an ordinary participant; its leaving does not end the first.
    const QString zweiter = nick("Turnero", 4);
    w->newParticipant(zweiter);
    QCOMPARE(w->turneroIp, text(3));
    // The default of -1 tells a missing entry from a peer whose table is 0.
    QCOMPARE(w->ipTischNr.value(text(4), -1), 0);
    QVERIFY(!w->istTurneroAbsender(zweiter));
    w->rechnerAbmeldung(zweiter);
    QVERIFY(w->turneroVerbunden);
    QCOMPARE(w->leNetzStatus->text(), QStringLiteral("Verbunden Turnero %1").arg(text(3)));

    // The manager leaves while another copy is known.
    w->rechnerAbmeldung(turnero);
    QVERIFY(!w->turneroVerbunden);
    // The address outlives the connection, so turneroVerbunden decides whether a manager is there.
    // That is why istTurneroAbsender refuses the same nick below.
    QCOMPARE(w->turneroIp, text(3));
    // Peer 2 is still in the directory, so the status names the lost manager. Once the manager
    // leaves as the last peer, the general "Kein Kontakt" text takes its place.
    QCOMPARE(w->leNetzStatus->text(), QStringLiteral("Getrennt Turnero."));
    QVERIFY(namensfelderFrei(w.get()));
    QVERIFY(!w->istTurneroAbsender(turnero));
    // The revealed controls stay.
    QCOMPARE(tabs->indexOf(w->ui->tabSpielstaende), 4);
    QVERIFY(w->menuZweitliste->isEnabled());
    QVERIFY(w->ui->cmbGruppenId->isVisibleTo(w->ui->tabEinstellungen));

    // It comes back: still one ranking tab. Then it leaves as the last peer.
    w->rechnerAbmeldung(nick("Kladdo", 2));
    w->newParticipant(turnero);
    QVERIFY(w->turneroVerbunden);
    QCOMPARE(tabTitel(tabs).count(QStringLiteral("Spielstaende")), 1);
    w->rechnerAbmeldung(turnero);
    QCOMPARE(w->leNetzStatus->text(), QStringLiteral("Kein Kontakt zu anderen Protokollen."));
    QCOMPARE(w->ipTischNr.keys(), QStringList({text(0)}));
}

// A manager is connected only if its name is exactly "Turnero" and its address is readable and new
// to the directory. Each step breaks one of these conditions and expects the name fields to stay
// free.
void TestNetzFenster::turneroNurMitEigenerAdresse()
{
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();

    // A manager at an address that is known already (here the own one) is not connected.
    w->newParticipant(nick("Turnero", 0));
    QVERIFY(!w->turneroVerbunden);
    QVERIFY(w->turneroIp.isEmpty());
    w->newParticipant(nick("Kladdo", 2));
    w->newParticipant(nick("Turnero", 2));
    QVERIFY(!w->turneroVerbunden);
    // Without an address it is admitted, but no manager.
    w->newParticipant(QStringLiteral("Turnero@rechner"));
    QVERIFY(!w->turneroVerbunden);
    QCOMPARE(w->ipTischNr.value(QString(), -1), 0);
    // A name that only begins with "Turnero" is no manager either.
    w->newParticipant(QStringLiteral("Turnero2@%1:1").arg(text(3)));
    QVERIFY(!w->turneroVerbunden);
    QCOMPARE(w->ipTischNr.value(text(3), -1), 0);
    QCOMPARE(w->leNetzStatus->text(), QStringLiteral("Kontakt zu anderen Protokollen."));
    QVERIFY(namensfelderFrei(w.get()));
    QCOMPARE(w->ui->tabWidget->indexOf(w->ui->tabSpielstaende), -1);
}

// nachrichtenEmpfangAus returns true if it removed a connection and false if there was none, so
// its result doubles as the test of the former state. Each true result is followed by
// empfangDoppelt to rule out a second connection, which would deliver each message twice.
void TestNetzFenster::empfangsSchalter()
{
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();

    // Connected at start; switching on again keeps one connection.
    w->nachrichtenEmpfangEin();
    w->nachrichtenEmpfangEin();
    QVERIFY(w->nachrichtenEmpfangAus());
    QVERIFY(!empfangDoppelt(w.get()));
    QVERIFY(!w->nachrichtenEmpfangAus());

    w->onWlanBenutzen(true);
    w->onWlanBenutzen(true);
    QVERIFY(w->wlanBenutzen);
    QVERIFY(w->nachrichtenEmpfangAus());
    QVERIFY(!empfangDoppelt(w.get()));

    // Reception is switched on by hand first, so that onWlanBenutzen(false) has a connection to
    // remove.
    w->nachrichtenEmpfangEin();
    w->onWlanBenutzen(false);
    QVERIFY(!w->wlanBenutzen);
    QVERIFY(!w->nachrichtenEmpfangAus());
    QVERIFY(!empfangDoppelt(w.get()));
}

void TestNetzFenster::wlanBenutzen()
{
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();

    // Without the manager the switch leaves the name fields alone.
    w->onWlanBenutzen(false);
    QVERIFY(namensfelderFrei(w.get()));
    w->onWlanBenutzen(true);
    QVERIFY(namensfelderFrei(w.get()));

    w->newParticipant(nick("Turnero", 3));
    QVERIFY(namensfelderGesperrt(w.get()));
    // The manager does not leave here. Switching the network off releases the fields and ends
    // reception, and switching it on again locks them without a new join.
    w->onWlanBenutzen(false);
    QVERIFY(namensfelderFrei(w.get()));
    QVERIFY(!w->nachrichtenEmpfangAus());
    w->onWlanBenutzen(true);
    QVERIFY(namensfelderGesperrt(w.get()));
    QVERIFY(w->nachrichtenEmpfangAus());
}

void TestNetzFenster::wlanImEinstellungsDialog()
{
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    bool gelaufen = false;
    // Runs while the dialog is open. A failing QVERIFY in a lambda leaves just the lambda, so
    // gelaufen records that the end was reached.
    const auto ansehen = [&](QDialog* dlg) {
        auto* wlan = dlg->findChild<QCheckBox*>(QStringLiteral("chkWlanBenutzen"));
        wlan->setChecked(false);
        QVERIFY(!w->wlanBenutzen);
        wlan->setChecked(true);
        // The last click leaves the box unchecked and the dialog is then rejected. The checks at
        // the end still find the network off, so the box acts at once and rejecting does not undo
        // it.
        wlan->setChecked(false);
        gelaufen = true;
    };
    // Must exist before onEinstellungen is called: the dialog is examined and closed within that
    // call, and fertig() is checked right after it without waiting.
    DialogHelfer helfer([&] { return w->findChild<QDialog*>(QStringLiteral("dlgSettings")); }, ansehen,
                        [](QDialog* dlg) { dlg->reject(); });
    w->onEinstellungen();
    QVERIFY(helfer.fertig());
    QVERIFY(gelaufen);
    QVERIFY(!w->wlanBenutzen);
    QVERIFY(!w->nachrichtenEmpfangAus());
    QVERIFY(!empfangDoppelt(w.get()));
}

void TestNetzFenster::zugangsCode_data()
{
    QTest::addColumn<QString>("code"); // the settings key; null: not set
    QTest::addColumn<QString>("getippt");
    QTest::addColumn<bool>("zeigt");

    // A null code leaves the settings key unset, so the built-in default applies. The two rows
    // after it show that the whole text must match, not a part of it.
    QTest::newRow("standard") << QString() << "-!918273!-" << true;
    QTest::newRow("ein zeichen mehr") << QString() << "-!918273!-x" << false;
    QTest::newRow("ein zeichen weniger") << QString() << "-!918273!" << false;
    QTest::newRow("leer") << QString() << "" << false;
    QTest::newRow("eigener code") << "Tisch-Code1" << "Tisch-Code1" << true;
    QTest::newRow("andere schreibweise") << "Tisch-Code1" << "tisch-code1" << false;
    // An own code replaces the default instead of being accepted beside it.
    QTest::newRow("alter code gilt nicht mehr") << "Tisch-Code1" << "-!918273!-" << false;
    QTest::newRow("leerer code zeigt nichts") << "" << "" << false;
}

void TestNetzFenster::zugangsCode()
{
    QFETCH(QString, code);
    QFETCH(QString, getippt);
    QFETCH(bool, zeigt);
    // isNull and not isEmpty: an empty code is a value to be stored, while null means that the key
    // stays unset.
    if (!code.isNull())
        setzeEinstellung(QStringLiteral("zugangscode"), code);

    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    auto* tabs = w->ui->tabWidget;
    // The page goes to the front and shifts the other tabs by one. A matching code removes it
    // again, which brings the ranking tab to index 4.
    tabs->insertTab(0, w->neuSeite, QStringLiteral("Neu"));
    tabs->setCurrentIndex(0);
    w->onCommunication(getippt);
    QCOMPARE(tabs->indexOf(w->ui->tabSpielstaende) == 4, zeigt);
    QCOMPARE(tabs->indexOf(w->neuSeite) < 0, zeigt);
    QCOMPARE(w->menuZweitliste->isEnabled(), zeigt);
    QCOMPARE(w->ui->cmbGruppenId->isVisibleTo(w->ui->tabEinstellungen), zeigt);
    if (zeigt)
        QCOMPARE(tabs->currentWidget(), w->ui->tabEinstellungen);
    // The code reveals the controls but does not count as a connected manager.
    QVERIFY(!w->turneroVerbunden);
}

void TestNetzFenster::zugangsCodeGetippt()
{
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    auto* tabs = w->ui->tabWidget;
    // The new-protocol page as "Neu" opens it.
    const auto neuOeffnen = [&] {
        tabs->insertTab(0, w->neuSeite, QStringLiteral("Neu"));
        tabs->setTabEnabled(0, true);
        tabs->setCurrentIndex(0);
    };
    neuOeffnen();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // All but the last character, so nothing may happen yet. The single key that follows completes
    // the code, which shows that the text is checked while typing, without Enter.
    QTest::keyClicks(w->leNeuSpieler3, QStringLiteral("-!918273!"));
    QCOMPARE(tabs->indexOf(w->ui->tabSpielstaende), -1);
    QTest::keyClicks(w->leNeuSpieler3, QStringLiteral("-"));
    QCOMPARE(tabs->indexOf(w->ui->tabSpielstaende), 4);
    QCOMPARE(tabs->indexOf(w->neuSeite), -1);

    // Typing it once more keeps the one ranking tab.
    neuOeffnen();
    // Without clearing, new keys would be added to any text left from the first attempt and the
    // code would not match.
    w->leNeuSpieler3->clear();
    QTest::keyClicks(w->leNeuSpieler3, QStringLiteral("-!918273!-"));
    QCOMPARE(tabTitel(tabs).count(QStringLiteral("Spielstaende")), 1);

    // A text set by the program does not count.
    neuOeffnen();
    // QLineEdit emits textEdited for typing but not for setText, while textChanged comes with
    // both. The page staying open shows that program-set text is ignored.
    w->leNeuSpieler3->setText(QStringLiteral("-!918273!-"));
    QVERIFY(tabs->indexOf(w->neuSeite) >= 0);
}

void TestNetzFenster::netzInfoIstKlartext()
{
    auto w = std::make_unique<MainWindow>();
    // Text with markup that a label on automatic format would render as rich text, hiding the tags
    // and trying to load the image.
    const QString text = QStringLiteral("<b>Tisch 3</b> hat schon Zweitliste!<br><img src=x>");
    QString titel, gezeigt;
    Qt::TextFormat format = Qt::AutoText;
    const auto ansehen = [&](QDialog* d) {
        // The cast holds because the finder below looks for a QMessageBox.
        auto* box = static_cast<QMessageBox*>(d);
        titel = box->windowTitle();
        format = box->textFormat();
        // Text and format number are joined so that one comparison checks both. If no label
        // carries the unchanged text, gezeigt stays empty and the comparison fails.
        for (QLabel* l : box->findChildren<QLabel*>())
            if (l->text() == text)
                gezeigt = l->text() + QString::number(l->textFormat());
    };
    DialogHelfer helfer([] { return offenerDialog<QMessageBox>(); }, ansehen,
                        [](QDialog* d) { d->accept(); });
    w->zeigeNetzInfo(text);
    QVERIFY(helfer.fertig());
    QCOMPARE(titel, QStringLiteral("INFO"));
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(gezeigt, text + QString::number(Qt::PlainText));
}

void TestNetzFenster::echteTeilnehmer()
{
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(w->eigeneIp, text(0));

    // Another copy and the manager on their own loopback addresses.
    auto kladdo = std::make_unique<Client>(QStringLiteral("Kladdo"), einstellung(2, {0}));
    auto turnero = std::make_unique<Client>(QStringLiteral("Turnero"), einstellung(3, {0}));
    // Three entries: the own one and the two clients. Entry and connection state are awaited
    // separately, as the network delivers them in its own time.
    QTRY_COMPARE_WITH_TIMEOUT(w->ipTischNr.size(), 3, warten);
    QTRY_VERIFY_WITH_TIMEOUT(w->turneroVerbunden, warten);
    QCOMPARE(w->turneroIp, text(3));
    QCOMPARE(w->leNetzStatus->text(), QStringLiteral("Verbunden Turnero %1").arg(text(3)));
    QVERIFY(w->istTurneroAbsender(turnero->vollerNick()));
    QVERIFY(namensfelderGesperrt(w.get()));

    // The table announcement reaches both, once, from the window's client.
    QSignalSpy beiKladdo(kladdo.get(), &Client::newMessage), beiTurnero(turnero.get(), &Client::newMessage);
    w->sendeTischNummer();
    QTRY_COMPARE_WITH_TIMEOUT(beiKladdo.count(), 1, warten);
    QTRY_COMPARE_WITH_TIMEOUT(beiTurnero.count(), 1, warten);
    QCOMPARE(beiKladdo.at(0).at(0).toString(), w->client->vollerNick());
    const Nachricht n = parseMessage(beiKladdo.at(0).at(1).toString());
    QCOMPARE(n.typ, unsigned(TischNummer));
    QCOMPARE(n.ipAdresse, text(0));
    QCOMPARE(n.daten, QStringList({QString::number(w->ui->spbTischNr->value())}));

    // Destroying the client is the departure. Peer 2 is still known, hence "Getrennt Turnero.";
    // when it goes too, the status changes to no contact.
    turnero.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!w->turneroVerbunden, warten);
    QCOMPARE(w->leNetzStatus->text(), QStringLiteral("Getrennt Turnero."));
    QVERIFY(namensfelderFrei(w.get()));
    kladdo.reset();
    QTRY_COMPARE_WITH_TIMEOUT(w->leNetzStatus->text(), QStringLiteral("Kein Kontakt zu anderen Protokollen."),
                              warten);
    QCOMPARE(w->ipTischNr.keys(), QStringList({text(0)}));
}

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it,
// or its meta-object code would be missing at link time.
KLADDO_TEST_MAIN(TestNetzFenster)
#include "tst_netzfenster.moc"
