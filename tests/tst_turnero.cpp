// The tournament manager link: what the manager sends is taken from the connected manager only,
// and what the list sends reaches it. The second half runs a scripted manager on the network.
#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <memory>

#include "client.h"
#include "hilfe_blatt.h"
#include "hilfe_liste.h"
#include "hilfe_netz.h"
#include "hilfe_paarung.h"
#include "hilfe_turnero.h"
#include "hilfe_xml.h"
#include "hilfe_zweitliste.h"
#include "mainwindow.h"
#include "nachricht.h"
#include "rahmen.h"
#include "rangliste.h"
#include "testhilfe.h"
#include "ui_mainwindow.h"

using namespace TestHilfe;
using namespace ZweitlisteHilfe;

namespace {

// Milliseconds. It is an upper limit: the QTRY macros go on as soon as their condition holds, so
// only a failing check takes this long.
constexpr int warten = 20000;

// The address of the list under test, which turnierMitSkriptTurnero() compares with the window's
// own. The next two belong to another list and to a second manager that is not the connected one.
QString eigene() { return NetzHilfe::text(0); }
QString kladdo() { return NetzHilfe::text(1); }
QString falscherTurnero() { return NetzHilfe::text(2); }
// The manager's own address, first of the peers the test environment names.
QString turneroAdresse() { return qEnvironmentVariable("KLADDO_NET_PEERS").section(QLatin1Char(','), 0, 0); }

// The sender as the window sees it, name and address together. Tests hand it to newParticipant()
// and appendMessage() in place of a real connection.
QString turnero() { return nick(QStringLiteral("Turnero"), turneroAdresse()); }

// One line per player: number, name and the two flags, separated by "|". The same lines serve for
// a register and for a draw.
const QStringList dreiSpieler = {QStringLiteral("1|Anna|Ja|Ja"), QStringLiteral("2|Bernd|Ja|Nein"),
                                 QStringLiteral("3|Carla|Nein|Ja")};
// The values stand in the order in which the manager sends them, with the list name last.
// geldfelder() returns the fields in this order too, so the two can be compared directly.
const QStringList zwoelfWerte = {"0.0", "1.5", "2.5", "3.0", "1.0", "1.0", "2.0", "10.0", "50", "40", "30",
                                 "Turnierliste"};

// A draw puts the whole line into a field, for instance "1|Anna|Ja|Ja". The bare name is read with
// spielerName() once the list is set up.
QStringList namensfelder(MainWindow* w)
{
    return {w->leNeuSpieler1->text(), w->leNeuSpieler2->text(), w->leNeuSpieler3->text(), w->leNeuSpieler4->text()};
}

// The order of the fields is that of the values in the settings message; changing it here would
// break the comparison with zwoelfWerte.
QStringList geldfelder(MainWindow* w)
{
    Ui_MainWindow* u = w->ui;
    QStringList l;
    for (QLineEdit* f : {u->lePlKosten1, u->lePlKosten2, u->lePlKosten3, u->lePlKosten4, u->leKartengeld,
                         u->leVerlSpiele1Bis5, u->leVerlSpieleAb6, u->lePreisSkat, u->leGewSpieleAbzglVerlSpiele,
                         u->leVerlSpieleDerGegenspieler3, u->leVerlSpieleDerGegenspieler4, u->leListenName})
        l << f->text();
    return l;
}

// Reads the table Spieler, the register of known players, and not the seats in Teilnehmer. Sorting
// by number makes the result independent of the order in which the lines were stored.
QList<QVariantList> register_()
{
    return abfrage(QStringLiteral("SELECT MgldNr, Name, Mitglied, Preisskat FROM Spieler ORDER BY MgldNr"));
}

// The window with the manager connected, the new-protocol page set to table 7, series 2.
std::unique_ptr<MainWindow> fensterMitTurnero()
{
    auto w = std::make_unique<MainWindow>();
    // The manager joins by a direct call, so tests with this window need no running manager.
    w->newParticipant(turnero());
    // QVERIFY returns without a value and cannot be used in a function that returns something. A
    // failed join is therefore just a warning here, and the test shows it through its own checks.
    if (!w->turneroVerbunden)
        qWarning("Turnero nicht verbunden");
    w->leNeuTischNr->setText(QStringLiteral("7"));
    w->leNeuSerie->setText(QStringLiteral("2"));
    return w;
}

// All file names below a folder, recursively.
QStringList dateien(const QString& ordner)
{
    QStringList l;
    // The iterator promises no order, so the list is sorted; otherwise two snapshots of an
    // unchanged folder could differ.
    QDirIterator it(ordner, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        l << it.next();
    l.sort();
    return l;
}

// The attribute of the XML root, or what went wrong.
QString wurzelAttribut(const QString& xml, const QString& name, QString* wurzel = nullptr)
{
    // Stops at the first start element, which is the root, and leaves the rest unread. Damage
    // further on goes unnoticed here, which is why xmlFehlerfrei() reads to the end. A missing
    // attribute gives an empty string, a text without any element the "FEHLER" message.
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement) {
            if (wurzel)
                *wurzel = r.name().toString();
            return r.attributes().value(name).toString();
        }
    }
    return QStringLiteral("FEHLER ") + r.errorString();
}

bool xmlFehlerfrei(const QString& xml)
{
    // atEnd() is also true after an error, so the loop ends for broken text too and hasError() has
    // to tell the two cases apart.
    QXmlStreamReader r(xml);
    while (!r.atEnd())
        r.readNext();
    return !r.hasError();
}

// Raw connections to the window that never greet; each one closed is opened anew.
class StilleVerbindungen : public QObject
{
public:
    StilleVerbindungen(int anzahl, const QHostAddress& ziel, quint16 port) : ziel(ziel), port(port)
    {
        for (int i = 0; i < anzahl; ++i)
            sockets.emplace_back(neu());
        connect(&takt, &QTimer::timeout, this, [this] {
            for (auto& s : sockets)
                if (s->state() == QAbstractSocket::UnconnectedState) {
                    s.reset(neu());
                    ++erneuert;
                }
        });
        takt.start(5);
    }
    int verbunden() const
    {
        int n = 0;
        for (const auto& s : sockets)
            n += s->state() == QAbstractSocket::ConnectedState;
        return n;
    }
    int erneuert = 0;

private:
    QTcpSocket* neu()
    {
        auto* s = new QTcpSocket;
        s->bind(NetzHilfe::adresse(9), 0);
        s->connectToHost(ziel, port);
        return s;
    }
    QHostAddress ziel;
    quint16 port;
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    QTimer takt;
};

// A results line of a player of its own, numbered n.
QString spielstandZeile(int n)
{
    return QStringLiteral("Spieler %1|3|1|%2|2|1|0.00|-|%1").arg(n).arg(n % 97);
}

} // namespace

class TestTurnero : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test, so games, players and register lines that one test stored do not
    // reach the next.
    void init() { allesLoeschen(); }

    void tischVergeben();
    void auslosung();
    void auslosungGruppe();
    void auslosungFragtBeiGespeichertenSpielen();
    void einstellungen();
    void einstellungenAufJedemGebietsschema_data();
    void einstellungenAufJedemGebietsschema();
    void einstellungenWieEineListeSieHaelt_data();
    void einstellungenWieEineListeSieHaelt();
    void einstellungenMitAllenStellen();
    void spielerliste();
    void anfordern();
    void protokollOhneTurnero();
    void protokollOhnePdf();
    void keineDateiAusNachrichten();
    void turnierMitSkriptTurnero();
    void ladenOhneSpieleMeldetSpieler();
    void kastenUeberDasZeitlimit();
    void startKastenHaeltNachrichten();
    void vieleSpielstaendeInScheiben();
    void eineNachrichtVielerZeilen();
    void flutImKasten();
    void stilleVerbindungen_data();
    void stilleVerbindungen();
};

void TestTurnero::tischVergeben()
{
    MeldungsHelfer meldungen;
    auto w = fensterMitTurnero();
    QVERIFY(w->turneroVerbunden);
    const QString text3 = text(TischVergeben, eigene(), "AA", {"7"});

    // Each of these calls breaks one condition: the message names another list's address, the
    // sender is another list, a second manager has the right name but the wrong address, or the
    // name merely begins like the manager's.
    w->appendMessage(turnero(), text(TischVergeben, kladdo(), "AA", {"7"}));
    w->appendMessage(nick("Kladdo", kladdo()), text3);
    w->newParticipant(nick("Turnero", falscherTurnero()));
    w->appendMessage(nick("Turnero", falscherTurnero()), text3);
    w->appendMessage(QStringLiteral("TurneroX@%1:1").arg(turneroAdresse()), text3);
    QVERIFY(meldungen.meldungen.isEmpty());

    w->appendMessage(turnero(), text3);
    // The box need not have appeared when appendMessage() returns, hence the wait.
    QTRY_COMPARE_WITH_TIMEOUT(meldungen.texte(), QStringList({"Tisch 7 ist schon vergeben!"}), warten);
    QCOMPARE(meldungen.meldungen.at(0).titel, QStringLiteral("INFO"));

    // Once the manager has left, its address is no manager any more.
    w->rechnerAbmeldung(turnero());
    // The very message that was accepted above is now ignored, so the count stays at the one box
    // from before.
    w->appendMessage(turnero(), text3);
    QCOMPARE(meldungen.texte().size(), 1);
}

void TestTurnero::auslosung()
{
    MeldungsHelfer meldungen;
    auto w = fensterMitTurnero();
    // Kept for comparison, so the test does not depend on what the name fields hold at the start.
    const QStringList vorher = namensfelder(w.get());

    // For another table or series nothing is taken; the group is.
    w->appendMessage(turnero(), text(Gruppenzuordnung, eigene(), "AC", QStringList({"8", "2"}) + dreiSpieler));
    // The first two data items are table and series. The window stands at 7 and 2, so 8/2 and 7/1
    // each miss in one of them, and the player lines behind them must not arrive in the fields.
    w->appendMessage(turnero(), text(Gruppenzuordnung, eigene(), "AC", QStringList({"7", "1"}) + dreiSpieler));
    QCOMPARE(namensfelder(w.get()), vorher);
    QCOMPARE(w->gruppe, QStringLiteral("AC"));
    // Not meant for this list, or not from the manager: not even the group.
    w->appendMessage(turnero(), text(Gruppenzuordnung, kladdo(), "AD", QStringList({"7", "2"}) + dreiSpieler));
    // The address fits the list this time, but the sender is another list. Group AD would show at
    // once if the message were taken.
    w->appendMessage(nick("Kladdo", kladdo()),
                     text(Gruppenzuordnung, eigene(), "AD", QStringList({"7", "2"}) + dreiSpieler));
    QCOMPARE(namensfelder(w.get()), vorher);
    QCOMPARE(w->gruppe, QStringLiteral("AC"));
    QVERIFY(meldungen.meldungen.isEmpty());

    // The draw is not complete yet: the box, and no list; the fourth name does not count.
    w->leNeuSpieler1->setText(QStringLiteral("alt"));
    // Three empty names and a fourth one. The fields are still overwritten, so "alt" disappears
    // and "Dieter" arrives, but the list is not set up from them.
    w->appendMessage(turnero(), text(Gruppenzuordnung, eigene(), "AA", {"7", "2", "", "", "", "Dieter"}));
    QTRY_COMPARE_WITH_TIMEOUT(meldungen.texte(),
                              QStringList({"Auslosung noch nicht abgeschlossen\noder Tisch 7 nicht vorhanden!"}),
                              warten);
    QCOMPARE(namensfelder(w.get()), QStringList({"", "", "", "Dieter"}));
    // True for the pair would mean that the draw had been set up as a list; the check wants at
    // least one half to be false.
    QCOMPARE(w->teilnehmerModel->rowCount() == 3 && w->spielerName(0) == "Anna", false);

    // Three names: the fourth field keeps its text, and the list is set up at once.
    meldungen.leeren();
    // "Dieter" is left over from the incomplete draw. A draw of three does not touch the fourth
    // field, so the name would stay there.
    w->leNeuSpieler4->clear();
    w->appendMessage(turnero(), text(Gruppenzuordnung, eigene(), "AA", QStringList({"7", "2"}) + dreiSpieler));
    QCOMPARE(namensfelder(w.get()), dreiSpieler + QStringList({""}));
    // The list takes over table 7, shows it in its heading and gets exactly three seats.
    QCOMPARE(w->ui->spbTischNr->value(), 7);
    QCOMPARE(w->lblListe->text(), QStringLiteral("Erstliste Tisch 7"));
    QCOMPARE(w->teilnehmerModel->rowCount(), 3);
    QCOMPARE(w->spielerName(1), QStringLiteral("Bernd"));
}

void TestTurnero::auslosungGruppe()
{
    MeldungsHelfer meldungen;
    auto w = fensterMitTurnero();
    QComboBox* box = w->ui->cmbGruppenId;
    // The entries the box has at the start. The later comparison shows that they keep their order
    // and that the new one goes to the end.
    const QStringList bekannt = {"AA", "AB", "AC", "AD", "AE", "EF"};

    // A known group: the box keeps its entry while the list takes the new id.
    w->appendMessage(turnero(), text(Gruppenzuordnung, eigene(), "AD", {"8", "2"}));
    // The message is for table 8 and carries no players, so it changes the group without setting
    // up a list. That keeps this test apart from the draw itself.
    QCOMPARE(w->gruppe, QStringLiteral("AD"));
    QCOMPARE(box->currentText(), QStringLiteral("AA"));
    QVERIFY(box->isEnabled());

    // An unknown one is added, chosen and locked.
    w->appendMessage(turnero(), text(Gruppenzuordnung, eigene(), "ZZ", {"8", "2"}));
    QCOMPARE(w->gruppe, QStringLiteral("ZZ"));
    // "ZZ" is in none of the known entries, so the box has to grow by one: six entries become
    // seven.
    QStringList mit = bekannt;
    mit << QStringLiteral("ZZ");
    QStringList eintraege;
    for (int i = 0; i < box->count(); ++i)
        eintraege << box->itemText(i);
    QCOMPARE(eintraege, mit);
    QCOMPARE(box->currentText(), QStringLiteral("ZZ"));
    QVERIFY(!box->isEnabled());
}

void TestTurnero::auslosungFragtBeiGespeichertenSpielen()
{
    DatenbankFixture f = BlattHilfe::liste(3, 0, 36);
    // Two stored games are what makes the window ask. In auslosung() the list has none, and the
    // same kind of message is taken without a question.
    f.spiele = {BlattHilfe::kreuz(1, 1, 24), BlattHilfe::kreuz(2, 2, 24)};
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = fensterMitTurnero();
    const QStringList vorher = namensfelder(w.get());
    // Table and series fit, and group AC differs from the current AA, so a refused draw can be
    // told by the group as well.
    const QString zug = text(Gruppenzuordnung, eigene(), "AC", QStringList({"7", "2"}) + dreiSpieler);

    // No: the list, its players, names and group stay as they were.
    w->appendMessage(turnero(), zug);
    // No answer was prepared for the helper, and the question counts as refused. The number of
    // games in the text is the count of stored games.
    QCOMPARE(meldungen.texte(),
             QStringList({"Auslosung fuer Tisch 7 erhalten.\nDie Liste mit 2 Spielen leeren und die Auslosung "
                          "uebernehmen?"}));
    QCOMPARE(meldungen.meldungen.at(0).titel, QStringLiteral("FRAGE"));
    QCOMPARE(abfrage(QStringLiteral("SELECT COUNT(*) FROM SpielListe")).at(0).at(0).toInt(), 2);
    QCOMPARE(w->spielerName(0), QStringLiteral("Anna Maria Berger"));
    QCOMPARE(namensfelder(w.get()), vorher);
    // Here the group waits for the answer too. A draw for another table sets it without asking, as
    // auslosung() shows.
    QCOMPARE(w->gruppe, QStringLiteral("AA"));

    // Yes: the draw replaces the list.
    meldungen.leeren();
    meldungen.antworte(QMessageBox::Yes);
    // The same message a second time, so the prepared answer is the one thing that differs from
    // the refused round.
    w->appendMessage(turnero(), zug);
    QCOMPARE(meldungen.texte().size(), 1);
    QCOMPARE(w->gruppe, QStringLiteral("AC"));
    // Taking the draw empties the stored games before the new players sit down; old games would
    // otherwise count for the wrong people.
    QCOMPARE(abfrage(QStringLiteral("SELECT COUNT(*) FROM SpielListe")).at(0).at(0).toInt(), 0);
    QCOMPARE(w->spielerName(0), QStringLiteral("Anna"));

    // An incomplete draw replaces nothing and asks nothing.
    meldungen.leeren();
    w->appendMessage(turnero(), text(Gruppenzuordnung, eigene(), "AC", {"7", "2", "", "", ""}));
    QTRY_COMPARE_WITH_TIMEOUT(meldungen.texte().size(), 1, warten);
    // The title separates the two kinds of box: "INFO" is the notice about an incomplete draw,
    // "FRAGE" would be the question.
    QCOMPARE(meldungen.meldungen.at(0).titel, QStringLiteral("INFO"));
}

void TestTurnero::einstellungen()
{
    BlattHilfe::liste(3, 0, 36).schreiben();
    MeldungsHelfer meldungen;
    auto w = fensterMitTurnero();
    // The list has to stand at table 7, series 2 before the messages come, or the refusals below
    // would prove nothing.
    QCOMPARE(w->ui->leTischnrAnzeige->text(), QStringLiteral("7"));
    QCOMPARE(w->ui->leSerie->text(), QStringLiteral("2"));
    const QStringList vorher = geldfelder(w.get());
    // The twelve values travel as one data item joined by "|". A valid message thus has three
    // items: table, series and this text.
    const QString wert = zwoelfWerte.join(QLatin1Char('|'));

    // Not for this list, not in its group, not three items, or not from the manager.
    w->appendMessage(turnero(), text(TurnierEinstellungen, eigene(), "AA", {"8", "2", wert}));
    // Each message departs from a valid one in a single point: table, series, group, address,
    // number of items, number of values or sender. Put together they show that each condition
    // counts by itself.
    w->appendMessage(turnero(), text(TurnierEinstellungen, eigene(), "AA", {"7", "1", wert}));
    w->appendMessage(turnero(), text(TurnierEinstellungen, eigene(), "AB", {"7", "2", wert}));
    w->appendMessage(turnero(), text(TurnierEinstellungen, kladdo(), "AA", {"7", "2", wert}));
    w->appendMessage(turnero(), text(TurnierEinstellungen, eigene(), "AA", {"7", "2"}));
    w->appendMessage(turnero(), text(TurnierEinstellungen, eigene(), "AA", {"7", "2", wert, "x"}));
    w->appendMessage(turnero(), text(TurnierEinstellungen, eigene(), "AA", {"7", "2", "1|2|3"}));
    w->appendMessage(nick("Kladdo", kladdo()), text(TurnierEinstellungen, eigene(), "AA", {"7", "2", wert}));
    QCOMPARE(geldfelder(w.get()), vorher);

    // Thirteen values: the first twelve are taken.
    w->appendMessage(turnero(), text(TurnierEinstellungen, eigene(), "AA", {"7", "2", wert + "|mehr"}));
    QCOMPARE(geldfelder(w.get()), zwoelfWerte);
    // The values must reach the members used for reckoning as well as the fields: the second
    // becomes platz2, the ninth gewSpieleMinusVerlSpiele and the twelfth vereinsname.
    QCOMPARE(w->platz2, 1.5);
    QCOMPARE(w->gewSpieleMinusVerlSpiele, 50);
    QCOMPARE(w->vereinsname, QStringLiteral("Turnierliste"));

    // A value that its field would not take from the keyboard is left out; the others are taken.
    QStringList schlecht = zwoelfWerte;
    // Four values are changed. "viel" and "5000" do not pass their fields, while "2.0" and "45"
    // do, so the expected list differs from the old one at indexes 4 and 9 and nowhere else.
    schlecht[0] = QStringLiteral("viel");
    schlecht[4] = QStringLiteral("2.0");
    schlecht[8] = QStringLiteral("5000");
    schlecht[9] = QStringLiteral("45");
    w->appendMessage(turnero(), text(TurnierEinstellungen, eigene(), "AA",
                                     {"7", "2", schlecht.join(QLatin1Char('|'))}));
    QStringList erwartet = zwoelfWerte;
    erwartet[4] = QStringLiteral("2.0");
    erwartet[9] = QStringLiteral("45");
    QCOMPARE(geldfelder(w.get()), erwartet);
    QCOMPARE(w->platz1, 0.0);
    QCOMPARE(w->kartengeld, 2.0);
    // Still the 50 of the message before: a refused value changes neither the field nor the member
    // behind it.
    QCOMPARE(w->gewSpieleMinusVerlSpiele, 50);
    QCOMPARE(w->verlSpieleDerGegenSpieler3, 45);
    QVERIFY(meldungen.meldungen.isEmpty());
}

void TestTurnero::einstellungenAufJedemGebietsschema_data()
{
    QTest::addColumn<QString>("sprache");
    QTest::addColumn<QChar>("zeichen");
    for (const char* sprache : {"C", "de_DE"}) {
        QTest::addRow("%s punkt", sprache) << sprache << QChar('.');
        QTest::addRow("%s komma", sprache) << sprache << QChar(',');
    }
}

// The manager's amounts are taken with a point or a comma on every desktop.
void TestTurnero::einstellungenAufJedemGebietsschema()
{
    QFETCH(QString, sprache);
    QFETCH(QChar, zeichen);
    BlattHilfe::liste(3, 0, 36).schreiben();
    MeldungsHelfer meldungen;
    const QLocale vorher;
    QLocale::setDefault(QLocale(sprache));
    auto w = fensterMitTurnero();
    QLocale::setDefault(vorher);
    QStringList werte = {"0.5", "1.5", "2.5", "3.5", "1.5", "1.0", "2.5", "12.5", "50", "40", "30", "Turnierliste"};
    for (int i = 0; i < 8; ++i)
        werte[i].replace(QLatin1Char('.'), zeichen);
    w->appendMessage(turnero(), text(TurnierEinstellungen, eigene(), "AA", {"7", "2", werte.join(QLatin1Char('|'))}));
    QCOMPARE(geldfelder(w.get()), werte);
    const double erwartet[] = {0.5, 1.5, 2.5, 3.5, 1.5, 1.0, 2.5, 12.5};
    const double* geld[] = {&w->platz1, &w->platz2, &w->platz3, &w->platz4, &w->kartengeld,
                            &w->verlSpiel1Bis5, &w->verlSpielAb6, &w->preisskat};
    for (int i = 0; i < 8; ++i)
        QCOMPARE(*geld[i], erwartet[i]);
    QCOMPARE(einstellung("Preisskat").toDouble(), 12.5);
    QVERIFY(meldungen.meldungen.isEmpty());
}

void TestTurnero::einstellungenWieEineListeSieHaelt_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("wert");
    QTest::addColumn<bool>("genommen");
    // Taken as a protocol file takes them, also where typing in the field would stop.
    QTest::newRow("Kartengeld zwei Stellen unter 0.5") << 4 << "0.25" << true;
    QTest::newRow("Kartengeld 0.05") << 4 << "0.05" << true;
    QTest::newRow("Preisskat 0") << 7 << "0" << true;
    QTest::newRow("Platz 2 zwei Stellen") << 1 << "1.25" << true;
    QTest::newRow("Platz 3 mit Komma") << 2 << "1,75" << true;
    QTest::newRow("Verl 1-5 1.50") << 5 << "1.50" << true;
    QTest::newRow("Verl ab 6 drei Stellen") << 6 << "12.345" << true;
    QTest::newRow("Faktor 0") << 8 << "0" << true;
    QTest::newRow("Faktor 200") << 9 << "200" << true;
    // What no list can hold stays out.
    QTest::newRow("Kartengeld ueber 100") << 4 << "100.5" << false;
    QTest::newRow("Kartengeld negativ") << 4 << "-0.5" << false;
    QTest::newRow("Kartengeld nan") << 4 << "nan" << false;
    QTest::newRow("Platz 1 leer") << 0 << "" << false;
    QTest::newRow("Faktor 201") << 10 << "201" << false;
    QTest::newRow("Faktor negativ") << 8 << "-1" << false;
    QTest::newRow("Faktor mit Stelle") << 9 << "1.5" << false;
}

// Each of the manager's values that a list can hold is taken with all its decimals; the others
// of the message are taken all the same.
void TestTurnero::einstellungenWieEineListeSieHaelt()
{
    QFETCH(int, index);
    QFETCH(QString, wert);
    QFETCH(bool, genommen);
    BlattHilfe::liste(3, 0, 36).schreiben();
    MeldungsHelfer meldungen;
    auto w = fensterMitTurnero();
    const QStringList vorher = geldfelder(w.get());
    QStringList werte = {"0.5", "2.0", "3.0", "4.0", "1.5", "1.5", "2.5", "12.0", "60", "45", "35", "Turnierliste"};
    werte[index] = wert;
    w->appendMessage(turnero(), text(TurnierEinstellungen, eigene(), "AA", {"7", "2", werte.join(QLatin1Char('|'))}));
    QStringList erwartet = werte;
    if (!genommen)
        erwartet[index] = vorher.at(index);
    QCOMPARE(geldfelder(w.get()), erwartet);

    const double* geld[] = {&w->platz1, &w->platz2, &w->platz3, &w->platz4, &w->kartengeld,
                            &w->verlSpiel1Bis5, &w->verlSpielAb6, &w->preisskat};
    const char* geldKeys[] = {"platz1", "platz2", "platz3", "platz4", "Kartengeld", "VerlSpiel1Bis5",
                              "VerlSpielAb6", "Preisskat"};
    const int* punkte[] = {&w->gewSpieleMinusVerlSpiele, &w->verlSpieleDerGegenSpieler3,
                           &w->verlSpieleDerGegenSpieler4};
    if (index < 8) {
        const double betrag = MainWindow::betragAusText(erwartet[index]);
        QCOMPARE(*geld[index], betrag);
        QCOMPARE(einstellung(geldKeys[index]).toDouble(), betrag);
    } else {
        QCOMPARE(*punkte[index - 8], erwartet[index].toInt());
    }
    QVERIFY(meldungen.meldungen.isEmpty());
}

// The manager's amounts with two and three decimals, some below a field's lowest: the sheet
// counts with them, the results reach the manager with them and the next save writes them.
void TestTurnero::einstellungenMitAllenStellen()
{
    DatenbankFixture f = BlattHilfe::liste(3, 0, 36);
    f.serie = 1;
    // Anna loses six games, Bernd wins one.
    for (int i = 1; i <= 6; ++i)
        f.spiele << BlattHilfe::kreuz(i, 1, -48);
    f.spiele << BlattHilfe::kreuz(7, 2, 24);
    f.schreiben();
    MeldungsHelfer meldungen;
    const quint16 port = NetzHilfe::port();
    auto w = std::make_unique<MainWindow>();
    SkriptTurnero manager(QStringLiteral("Turnero"), QHostAddress(turneroAdresse()),
                          {QHostAddress(eigene())}, port);
    QTRY_VERIFY_WITH_TIMEOUT(w->turneroVerbunden, warten);
    QTRY_VERIFY_WITH_TIMEOUT(manager.teilnehmer() >= 1, warten);

    const QStringList werte = {"0.0", "1.25", "2.5", "3.125", "0.25", "1.75", "12.345", "0.05",
                               "0", "40", "30", "Turnierliste"};
    manager.einstellungen(eigene(), QStringLiteral("AA"), 7, 1, werte);
    QTRY_COMPARE_WITH_TIMEOUT(w->ui->leListenName->text(), QStringLiteral("Turnierliste"), warten);
    QCOMPARE(geldfelder(w.get()), werte);
    QCOMPARE(w->kartengeld, 0.25);
    QCOMPARE(w->verlSpielAb6, 12.345);
    QCOMPARE(w->platz4, 3.125);
    QCOMPARE(w->gewSpieleMinusVerlSpiele, 0);
    QCOMPARE(einstellung("VerlSpielAb6").toDouble(), 12.345);
    QCOMPARE(einstellung("Preisskat").toDouble(), 0.05);

    // Anna: 5 x 1.75 + 12.345 lost games, place 3; Carla place 2, Bernd place 1.
    const QStringList block = BlattHilfe::texte(w->abrechnungZeilen3);
    for (const QString& zeile :
         {QStringLiteral("0:0=Punkte gew Spiele abzgl verl. Spiele * 0"), QStringLiteral("3:0=Kartengeld 0.25 Euro"),
          QStringLiteral("4:0=Verlorene Spiele 1-5 1.75 ab 6 12.345 Euro"),
          QStringLiteral("5:0=Platz: 1=0.00, 2=1.25, 3=2.50, 4=3.125 Euro"),
          QStringLiteral("6:0=Startgeld 0.05 Euro 1. Serie"), QStringLiteral("2:1=-288"),
          QStringLiteral("3:1=0.25"), QStringLiteral("4:1=21.095"), QStringLiteral("4:2=0.00"),
          QStringLiteral("5:1=2.50"), QStringLiteral("5:3=1.25"), QStringLiteral("6:1=0.05"),
          QStringLiteral("7:1=23.895"), QStringLiteral("7:2=0.30"), QStringLiteral("7:3=1.55")})
        QVERIFY2(block.contains(zeile), qPrintable(zeile + QLatin1Char('\n') + block.join(QLatin1Char('\n'))));

    const QStringList zeilen = {"Anna Maria Berger|7|1|-288|0|6|23.845|-|11", "Bernd|7|1|264|1|0|0.25|-|12",
                                "Carla|7|1|240|0|0|1.50|-|13"};
    QTRY_VERIFY_WITH_TIMEOUT(!manager.empfangen(Spielstand).isEmpty()
                                 && manager.empfangen(Spielstand).last().daten == zeilen,
                             warten);

    w->onSaveListe(false);
    const QList<QPair<const char*, const char*>> attribute = {
        {"kartengeld", "0.25"}, {"verlsp1-5", "1.75"}, {"verlspab6", "12.345"}, {"preisskat", "0.05"},
        {"gewsp-verlsp", "0"},  {"platz2", "1.25"},    {"platz3", "2.50"},      {"platz4", "3.125"}};
    for (const auto& a : attribute)
        QCOMPARE(wurzelAttribut(w->xmlText, QString::fromLatin1(a.first)), QString::fromLatin1(a.second));
    QVERIFY(meldungen.meldungen.isEmpty());
}

void TestTurnero::spielerliste()
{
    BlattHilfe::liste(3, 0, 36).schreiben();
    MeldungsHelfer meldungen;
    auto w = fensterMitTurnero();
    const QList<QVariantList> vorher = register_();
    // The four stored lines matter: the accepted register has three, so a merge would be told
    // apart from a replacement.
    QCOMPARE(vorher.size(), 4);

    // Without one line of four fields, or not from the manager, the register stays.
    w->appendMessage(turnero(), text(Spielerliste, turneroAdresse(), "AA", {"Anna", "1|Bernd|Ja", ""}));
    // The lines are valid here and the sender is not. The second manager further down has the
    // right name but joined from another address.
    w->appendMessage(nick("Kladdo", kladdo()), text(Spielerliste, kladdo(), "AA", dreiSpieler));
    w->newParticipant(nick("Turnero", falscherTurnero()));
    w->appendMessage(nick("Turnero", falscherTurnero()), text(Spielerliste, kladdo(), "AA", dreiSpieler));
    QCOMPARE(register_(), vorher);
    QVERIFY(!w->spielerListeGeladen);

    // A register carries the manager's own address, unlike a draw or the settings, which carry the
    // address of the list they are meant for.
    w->appendMessage(turnero(), text(Spielerliste, turneroAdresse(), "AA", dreiSpieler));
    QVERIFY(w->spielerListeGeladen);
    // The old lines are gone and the flags have become numbers: "Ja" is stored as 1 and "Nein" as
    // 0, so "2|Bernd|Ja|Nein" ends as 2, Bernd, 1, 0.
    QCOMPARE(register_(), QList<QVariantList>({{1, "Anna", 1, 1}, {2, "Bernd", 1, 0}, {3, "Carla", 0, 1}}));

    // A second register in this run is not taken.
    w->appendMessage(turnero(), text(Spielerliste, turneroAdresse(), "AA", {"9|Zora|Ja|Ja"}));
    QCOMPARE(register_().size(), 3);
}

void TestTurnero::anfordern()
{
    MeldungsHelfer meldungen;
    auto w = fensterMitTurnero();
    // The window is not shown, so isVisible() would be false. isVisibleTo() asks whether the
    // button would appear together with its page.
    QVERIFY(w->pbAnfordern->isVisibleTo(w->neuSeite));
    QSignalSpy spy(w->client, &Client::gesendet);

    w->spielerdatenAnfordern();
    // Without a prepared answer the question counts as refused, and nothing may leave the client.
    QCOMPARE(meldungen.texte(), QStringList({"Sind Tischnr 7 und Seriennr 2 richtig gesetzt?"}));
    QCOMPARE(meldungen.meldungen.at(0).titel, QStringLiteral("FRAGE"));
    QCOMPARE(spy.count(), 0);

    meldungen.antworte(QMessageBox::Yes);
    // The leading zero shows that the field's text goes out as it was typed, not as a number.
    w->leNeuTischNr->setText(QStringLiteral("07"));
    // The button's own signal, as the page would send it when shown.
    emit w->pbAnfordern->clicked();
    QCOMPARE(spy.count(), 1);
    // The layout of a message on the wire: type, address and group separated by ":", then "$",
    // then the data items separated by "@". The address is the list's own, so the manager can tell
    // which list is asking.
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("5:%1:AA$07@2").arg(eigene()));
}

void TestTurnero::protokollOhneTurnero()
{
    DatenbankFixture f = BlattHilfe::liste(3, 0, 36);
    f.spiele = {BlattHilfe::kreuz(1, 1, 24)};
    f.schreiben();
    MeldungsHelfer meldungen;
    // Built directly instead of through fensterMitTurnero(), so no manager is connected.
    auto w = std::make_unique<MainWindow>();
    const QStringList vorher = dateien(datenOrdner());
    QSignalSpy spy(w->client, &Client::gesendet);
    // Without a manager the call has to end before it saves: no message, no new file below the
    // data folder and an XML text that is still empty.
    w->protokollAnTurneroSenden();
    QCOMPARE(spy.count(), 0);
    QCOMPARE(dateien(datenOrdner()), vorher);
    QVERIFY(w->xmlText.isEmpty());
}

void TestTurnero::protokollOhnePdf()
{
    // In Bierlachs mode nothing is saved: the texts of the last save go out, the PDF only
    // while its file is there.
    DatenbankFixture f = BlattHilfe::liste(3, 2, 10);
    f.spiele = {BlattHilfe::kreuz(1, 1, 24)};
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = fensterMitTurnero();
    // The mode comes from the stored list. The rest of the test depends on it, because a save
    // would replace the texts and paths set by hand below.
    QCOMPARE(w->modus, 2);
    QSignalSpy spy(w->client, &Client::gesendet);
    QTemporaryDir ordner;
    // The listenname holds an "@" on purpose, the character that separates the data items of a
    // message.
    w->xmlText = QStringLiteral("<Kladdo listenname=\"a@b\"/>");
    w->xmlDatei = ordner.path() + QStringLiteral("/Skat.xml");
    w->pdfDatei = ordner.path() + QStringLiteral("/Skat.pdf");
    // Neither file exists at this point. The XML goes out all the same, as its content is taken
    // from xmlText and just the name from the path.
    w->protokollAnTurneroSenden();
    QCOMPARE(spy.count(), 1);
    // The "@" goes out as the character reference &#64;, so the text stays one data item and an
    // XML reader still gets "@" back. The folder is cut from the file name, and the address is the
    // manager's.
    QCOMPARE(spy.at(0).at(0).toString(),
             QStringLiteral("16:%1:AA$Skat.xml@<Kladdo listenname=\"a&#64;b\"/>").arg(turneroAdresse()));

    QFile pdf(w->pdfDatei);
    QVERIFY(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4 klein");
    pdf.close();
    spy.clear();
    // The PDF file exists now, so the same call sends two messages, the XML first and the PDF
    // second.
    w->protokollAnTurneroSenden();
    QCOMPARE(gesendet(spy).size(), 2);
    const Nachricht n = gesendet(spy).at(1);
    QCOMPARE(n.typ, unsigned(ProtokollPdf));
    QCOMPARE(n.daten.at(0), QStringLiteral("Skat.pdf"));
    // The receiver undoes the steps in reverse order: Base64 first, then the compression. Base64
    // uses neither "@" nor "$" nor ":", so the content cannot clash with the separators.
    QCOMPARE(qUncompress(QByteArray::fromBase64(n.daten.at(1).toLatin1())), QByteArray("%PDF-1.4 klein"));

    // Without XML text nothing goes out.
    w->xmlText.clear();
    spy.clear();
    w->protokollAnTurneroSenden();
    QCOMPARE(spy.count(), 0);
}

void TestTurnero::keineDateiAusNachrichten()
{
    MeldungsHelfer meldungen;
    auto w = fensterMitTurnero();
    QTemporaryDir ziel;
    const QStringList vorher = dateien(datenOrdner());
    // One absolute and one relative target. The first would land in the temporary folder, the
    // second two levels above wherever the name is resolved.
    const QString pfad = ziel.path() + QStringLiteral("/gesendet");
    const QString relativ = QStringLiteral("../../gesendet");
    // The connected manager is among the senders, so the test covers more than the sender check: a
    // protocol message that arrives must not create a file even when it comes from the manager.
    for (const QString& von : {turnero(), nick("Kladdo", kladdo())})
        for (const QString& name : {pfad + ".xml", relativ + ".xml", pfad + ".pdf", relativ + ".pdf"}) {
            w->appendMessage(von, text(ProtokollXml, eigene(), "AA", {name, "<Kladdo/>"}));
            w->appendMessage(von, text(ProtokollPdf, eigene(), "AA", {name, "JVBERg=="}));
        }
    QVERIFY(dateien(ziel.path()).isEmpty());
    QCOMPARE(dateien(datenOrdner()), vorher);
    // The relative name leads out of the data folder, where the snapshot above does not look, so
    // it is checked separately.
    QVERIFY(!QFileInfo::exists(datenOrdner() + "/" + relativ + ".xml"));
    QVERIFY(meldungen.meldungen.isEmpty());
}

void TestTurnero::turnierMitSkriptTurnero()
{
    MeldungsHelfer meldungen;
    const quint16 port = NetzHilfe::port();
    auto w = std::make_unique<MainWindow>();
    // The manager below connects to this address and later messages are addressed to it, so a
    // mismatch should show here and not as a timeout.
    QCOMPARE(w->eigeneIp, eigene());

    // Here the join comes over the network. The window has to exist first in this test;
    // startKastenHaeltNachrichten() covers the other order.
    SkriptTurnero manager(QStringLiteral("Turnero"), QHostAddress(turneroAdresse()),
                          {QHostAddress(eigene())}, port);
    QTRY_VERIFY_WITH_TIMEOUT(w->turneroVerbunden, warten);
    // The manager's side must know the window too before it sends.
    QTRY_VERIFY_WITH_TIMEOUT(manager.teilnehmer() >= 1, warten);
    QCOMPARE(w->turneroIp, turneroAdresse());
    QVERIFY(w->istTurneroAbsender(manager.nick()));

    // The register, then the request for the draw of table 3, series 1.
    manager.spielerliste(dreiSpieler + QStringList({QStringLiteral("4|Dieter|Ja|Ja")}));
    // The register arrives asynchronously, so wait for the flag before counting its lines.
    QTRY_VERIFY_WITH_TIMEOUT(w->spielerListeGeladen, warten);
    QCOMPARE(register_().size(), 4);
    w->leNeuTischNr->setText(QStringLiteral("3"));
    w->leNeuSerie->setText(QStringLiteral("1"));
    // The answer has to be ready before the request, because spielerdatenAnfordern() asks its
    // question while it runs.
    meldungen.antworte(QMessageBox::Yes);
    w->spielerdatenAnfordern();
    QTRY_COMPARE_WITH_TIMEOUT(manager.empfangen(SpielerdatenAnfordern).size(), 1, warten);
    const Nachricht anforderung = manager.empfangen(SpielerdatenAnfordern).at(0);
    // The request names the list's own address, the current group and, as its data, the table and
    // series from the page.
    QCOMPARE(anforderung.ipAdresse, eigene());
    QCOMPARE(anforderung.gruppenId, QStringLiteral("AA"));
    QCOMPARE(anforderung.daten, QStringList({"3", "1"}));

    // The draw in group AB, then the settings of the tournament.
    manager.auslosung(eigene(), QStringLiteral("AB"), 3, 1, dreiSpieler);
    // The heading is changed when the draw is taken, so it serves as the signal to wait for; group
    // and seats can then be checked without waiting.
    QTRY_COMPARE_WITH_TIMEOUT(w->lblListe->text(), QStringLiteral("Erstliste Tisch 3"), warten);
    QCOMPARE(w->gruppe, QStringLiteral("AB"));
    QCOMPARE(w->teilnehmerModel->rowCount(), 3);
    // Send this after the draw has arrived: settings count only for the list's current group, and
    // AB is set by the draw.
    manager.einstellungen(eigene(), QStringLiteral("AB"), 3, 1, zwoelfWerte);
    QTRY_COMPARE_WITH_TIMEOUT(w->ui->leListenName->text(), QStringLiteral("Turnierliste"), warten);
    QCOMPARE(w->platz2, 1.5);

    // Others that speak like the manager change nothing.
    NetzEinstellung e = NetzHilfe::einstellung(1, {0}, 10000);
    Client andererKladdo(QStringLiteral("Kladdo"), e);
    // The same name as the real manager but another address. The window must hold on to the
    // manager that joined first.
    SkriptTurnero zweiterTurnero(QStringLiteral("Turnero"), QHostAddress(falscherTurnero()),
                                 {QHostAddress(eigene())}, port);
    // Both sides must know each other before anything is sent, or a message could go out while its
    // receiver is still missing and the test would pass for the wrong reason.
    QTRY_COMPARE_WITH_TIMEOUT(w->ipTischNr.size(), 4, warten);
    QTRY_VERIFY_WITH_TIMEOUT(andererKladdo.anzahlTeilnehmer() >= 1, warten);
    QTRY_VERIFY_WITH_TIMEOUT(zweiterTurnero.teilnehmer() >= 1, warten);
    QSignalSpy empfangen(w->client, &Client::newMessage);
    // Counts the received messages of one sender. The "@" before and the ":" after the address
    // keep it from matching one that merely begins or ends alike.
    const auto vonAdresse = [&](const QString& adresse) {
        int n = 0;
        for (const QList<QVariant>& args : empfangen)
            n += args.at(0).toString().contains(QLatin1Char('@') + adresse + QLatin1Char(':')) ? 1 : 0;
        return n;
    };
    const QStringList geld = geldfelder(w.get());
    // Two senders behind one signature, so the same four messages go out from the other list and
    // from the second manager.
    for (const auto& sende : std::initializer_list<std::function<void(unsigned, const QString&, const QStringList&)>>{
             [&](unsigned t, const QString& g, const QStringList& d) { andererKladdo.sendMessage(text(t, eigene(), g, d)); },
             [&](unsigned t, const QString& g, const QStringList& d) { zweiterTurnero.sende(t, eigene(), g, d); }}) {
        // Table, series, address and group fit the list in most of these, so the sender is left as
        // the reason to refuse them. The draw names group AC, which would show if it were taken.
        sende(TischVergeben, "AB", {"3"});
        sende(Spielerliste, "AB", {"9|Zora|Ja|Ja"});
        sende(Gruppenzuordnung, "AC", {"3", "1", "X", "Y", "Z"});
        sende(TurnierEinstellungen, "AB", {"3", "1", "9|9|9|9|9|9|9|9|9|9|9|Falsch"});
    }
    // Once received, each has been dispatched.
    QTRY_COMPARE_WITH_TIMEOUT(vonAdresse(kladdo()), 4, warten);
    // That nothing has changed means something only after the four messages of each sender have
    // arrived.
    QTRY_COMPARE_WITH_TIMEOUT(vonAdresse(falscherTurnero()), 4, warten);
    QCOMPARE(geldfelder(w.get()), geld);
    QCOMPARE(w->gruppe, QStringLiteral("AB"));
    QCOMPARE(w->spielerName(0), QStringLiteral("Anna"));
    QCOMPARE(register_().size(), 4);
    QVERIFY(meldungen.meldungen.size() == 1); // the question of the request

    // The series starts.
    meldungen.leeren();
    // Three games make the series complete with the three entered below.
    w->ui->spbSpielAnzahl->setValue(3);
    meldungen.antworte(QMessageBox::Yes);
    w->ui->pbStartSpiel->click();
    QVERIFY(w->serieGestartet);

    // Three games; each reaches the manager as a game check in the list's group.
    const QList<SpielZeile> spiele = {BlattHilfe::kreuz(1, 1, 24), BlattHilfe::kreuz(2, 2, -48, 20),
                                      BlattHilfe::kreuz(3, 3, 36)};
    for (const SpielZeile& z : spiele) {
        // A fresh record for each game, so no value of the game before is carried over.
        w->spielRecord = w->db.record(QStringLiteral("SpielListe"));
        // The names stand in the order of z.werte, since value i goes into column i. Spieler1 is
        // at index 11, which the check of the sent data uses again.
        const char* spalten[] = {"Spiel", "Mit", "Ohne", "Hand", "Schneider", "AngSchneider", "Schwarz",
                                 "AngSchwarz", "Offen", "Gewonnen", "Verloren", "Spieler1", "Spieler2",
                                 "Spieler3", "Spieler4", "Eingepasst", "Reizung"};
        for (int i = 0; i < 17; ++i)
            w->spielRecord.setValue(QString::fromLatin1(spalten[i]), z.werte.at(i));
        // Entering a game can ask for confirmation, so an answer is laid ready for each one.
        meldungen.antworte(QMessageBox::Yes);
        w->spielInListeEintragen();
    }
    QCOMPARE(w->uebersichtModel->rowCount(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(manager.empfangen(SpielPruefen).size(), 3, warten);
    for (int i = 0; i < 3; ++i) {
        const Nachricht n = manager.empfangen(SpielPruefen).at(i);
        QCOMPARE(n.ipAdresse, turneroAdresse());
        QCOMPARE(n.gruppenId, QStringLiteral("AB"));
        QCOMPARE(n.daten.mid(0, 3), QStringList({"3", "1", QString::number(i + 1)}));
        // Table, series and game number come first, then the 17 values of the record: 3 + 17 = 20.
        QCOMPARE(n.daten.size(), 20);
        // Game i is played by seat i + 1, so this picks the points column of that player. For i =
        // 2 it is item 3 + 11 + 2 = 16, the value of Spieler3.
        QCOMPARE(n.daten.at(3 + 11 + i), spiele.at(i).werte.at(11 + i).toString());
    }

    // The finished protocol: the XML text whole, also with a list name that holds "@" and "$",
    // and the PDF compressed and in Base64.
    w->ui->leListenName->setText(QStringLiteral("Skat@Club $1"));
    w->protokollAnTurneroSenden();
    // The PDF is sent after the XML, so once it has arrived the XML must be there too and needs no
    // wait of its own.
    QTRY_COMPARE_WITH_TIMEOUT(manager.empfangen(ProtokollPdf).size(), 1, warten);
    const QList<Nachricht> xml = manager.empfangen(ProtokollXml);
    QCOMPARE(xml.size(), 1);
    QCOMPARE(xml.at(0).ipAdresse, turneroAdresse());
    QCOMPARE(xml.at(0).gruppenId, QStringLiteral("AB"));
    QCOMPARE(xml.at(0).daten.size(), 2);
    QCOMPARE(xml.at(0).daten.at(0), QFileInfo(w->xmlDatei).fileName());
    QVERIFY(xml.at(0).daten.at(0).endsWith(QLatin1String(".xml")));
    QVERIFY(xmlFehlerfrei(xml.at(0).daten.at(1)));
    QString wurzel;
    const QString liste = wurzelAttribut(xml.at(0).daten.at(1), QStringLiteral("listenname"), &wurzel);
    QCOMPARE(wurzel, QStringLiteral("Kladdo"));
    // The attribute is compared as an XML reader sees it. The raw texts differ, because "@"
    // travels as a character reference while the window's own text keeps it as it is.
    QCOMPARE(liste, wurzelAttribut(w->xmlText, QStringLiteral("listenname")));
    QVERIFY(w->xmlText.contains(QStringLiteral("Skat@Club $1")));

    const Nachricht pdf = manager.empfangen(ProtokollPdf).at(0);
    QCOMPARE(pdf.daten.at(0), QFileInfo(w->pdfDatei).fileName());
    const QByteArray inhalt = qUncompress(QByteArray::fromBase64(pdf.daten.at(1).toLatin1()));
    QVERIFY(inhalt.startsWith("%PDF"));
    QFile datei(w->pdfDatei);
    QVERIFY(datei.open(QIODevice::ReadOnly));
    // Compared byte for byte with the saved file, so a loss in compression, Base64 or transport
    // would show.
    QCOMPARE(inhalt, datei.readAll());

    // The results: the zero lines of the series start, then the lines after every game.
    QTRY_VERIFY_WITH_TIMEOUT(manager.empfangen(Spielstand).size() >= 4, warten);
    // Four is the least to expect: one message from the start of the series and one after each of
    // the three games.
    const QList<Nachricht> staende = manager.empfangen(Spielstand);
    QCOMPARE(staende.at(0).ipAdresse, eigene());
    QCOMPARE(staende.at(0).gruppenId, QStringLiteral("AB"));
    // A result line begins with name, table and series. At the start the numbers behind them are
    // still zero.
    QCOMPARE(staende.at(0).daten.value(0), QStringLiteral("Anna|3|1|0|0|0|0|-"));
    // One line per player, in seat order, so Carla's is at index 2.
    QCOMPARE(staende.last().daten.size(), 3);
    QVERIFY(staende.last().daten.value(2).startsWith(QLatin1String("Carla|3|1|")));
}

void TestTurnero::ladenOhneSpieleMeldetSpieler()
{
    // A Turnier list without games, loaded while another copy listens: the totals of the empty
    // sheet put the table's players into the ranking and report them to every peer.
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    SkriptTurnero kopie(QStringLiteral("Kladdo"), NetzHilfe::adresse(1), {NetzHilfe::adresse(0)},
                        NetzHilfe::port());
    QTRY_VERIFY_WITH_TIMEOUT(kopie.teilnehmer() >= 1, warten);
    QTRY_VERIFY_WITH_TIMEOUT(w->client->anzahlTeilnehmer() >= 1, warten);

    QString text = XmlHilfe::erwartetesXml();
    text.replace(QRegularExpression(QStringLiteral("<spiele>.*</spiele>"),
                                    QRegularExpression::DotMatchesEverythingOption),
                 QStringLiteral("<spiele/>"));
    w->xmlLadeDatei = XmlHilfe::schreibeDatei(datenOrdner() + QStringLiteral("/ohne.xml"), text.toUtf8());
    w->loadXmlProtokoll();
    QCOMPARE(w->uebersichtModel->rowCount(), 0);
    QCOMPARE(meldungen.texte().filter(QStringLiteral("nicht geladen")), QStringList());

    // Seats in order, no points, the places by seat among the members Anna and Jörg.
    const QStringList zeilen = {QStringLiteral("Anna|7|2|0|0|0|0.00|-|11"),
                                QStringLiteral("Bernd|7|2|0|0|0|0.00|-|12"),
                                QStringLiteral("Jörg & \"Jo\"|7|2|0|0|0|1.50|-|13")};
    QTRY_COMPARE_WITH_TIMEOUT(kopie.empfangen(Spielstand).size(), 1, warten);
    const Nachricht n = kopie.empfangen(Spielstand).at(0);
    QCOMPARE(n.ipAdresse, eigene());
    QCOMPARE(n.gruppenId, QStringLiteral("AB"));
    QCOMPARE(n.daten, zeilen);
    QStringList rangliste = ListenHilfe::spalte(w->ranglisteModel, 0);
    rangliste.sort();
    QCOMPARE(rangliste, QStringList({"Anna", "Bernd", "Jörg & \"Jo\""}));
}

void TestTurnero::kastenUeberDasZeitlimit()
{
    // The window counts a connection silent for 2 s as gone; the box stays open for 5 s.
    BlattHilfe::liste(3, 0, 36).schreiben();
    NetzHilfe::LangsamerSchreiber kasten(QStringLiteral("ist schon vergeben!"), 5000);
    // The window reads the limit while it is built. The variable is removed right after, so the
    // scripted manager and later tests run without it.
    qputenv("KLADDO_NET_ZEITLIMIT", "2000");
    auto w = std::make_unique<MainWindow>();
    qunsetenv("KLADDO_NET_ZEITLIMIT");
    SkriptTurnero manager(QStringLiteral("Turnero"), QHostAddress(turneroAdresse()),
                          {QHostAddress(eigene())}, NetzHilfe::port());
    // Records a departure at any moment from here on, also one that would be mended by a new
    // connection before the test ends.
    QSignalSpy weg(w->client, &Client::participantLeft);
    QTRY_VERIFY_WITH_TIMEOUT(w->turneroVerbunden, warten);
    QTRY_VERIFY_WITH_TIMEOUT(manager.teilnehmer() >= 1, warten);
    const QStringList vorher = geldfelder(w.get());
    // If the fields held these values already, the wait at the end would succeed without any
    // message.
    QVERIFY(vorher != zwoelfWerte);

    // While the box is open the manager sends its settings.
    QStringList imKasten;
    // Runs when the box opens, so the settings reach the window while it is busy with it.
    kasten.beimOeffnen = [&] { manager.einstellungen(eigene(), QStringLiteral("AA"), 7, 2, zwoelfWerte); };
    kasten.vorDemSchliessen = [&] { imKasten = geldfelder(w.get()); };
    // This message opens the box. Its table is not the list's own, which does not matter for this
    // kind of message.
    manager.tischVergeben(eigene(), 3);
    // The box is held for 5 s on purpose, so that time is added to the usual limit.
    QTRY_COMPARE_WITH_TIMEOUT(kasten.gehaltenGeschlossen, 1, warten + 5000);
    QCOMPARE(kasten.texte, QStringList({"Tisch 3 ist schon vergeben!"}));
    // Taken just before the box closed: the settings had been sent but not yet applied. The next
    // check shows that they were held back and not lost.
    QCOMPARE(imKasten, vorher);
    QTRY_COMPARE_WITH_TIMEOUT(geldfelder(w.get()), zwoelfWerte, warten);

    // Nobody has left, and the link still carries both ways.
    QCOMPARE(weg.count(), 0);
    QVERIFY(manager.gegangen.isEmpty());
    QVERIFY(w->turneroVerbunden);
    QCOMPARE(w->leNetzStatus->text(), QStringLiteral("Verbunden Turnero %1").arg(turneroAdresse()));
    // The way from the list to the manager; the settings have already shown the other direction.
    w->sendeTischNummer();
    QTRY_COMPARE_WITH_TIMEOUT(manager.empfangen(TischNummer).size(), 1, warten);
}

void TestTurnero::startKastenHaeltNachrichten()
{
    // The data folder is a file: the warning that the database cannot be opened opens while
    // the window is built.
    QDir(QDir::homePath() + QStringLiteral("/Documents")).removeRecursively();
    QDir().mkpath(QDir::homePath() + QStringLiteral("/Documents"));
    QFile ordner(QDir::homePath() + QStringLiteral("/Documents/Kladdo"));
    QVERIFY(ordner.open(QIODevice::WriteOnly));
    ordner.close();
    SkriptTurnero manager(QStringLiteral("Turnero"), QHostAddress(turneroAdresse()),
                          {QHostAddress(eigene())}, NetzHilfe::port());

    // The box stays open until the manager has joined and sent its register.
    MainWindow* imBau = nullptr;
    bool registerGesendet = false, verbundenImBau = true, geladenImBau = true;
    NetzHilfe::LangsamerSchreiber kasten(QStringLiteral("kann nicht geoeffnet werden"), 0);
    kasten.beimOeffnen = [&] {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* mw = qobject_cast<MainWindow*>(t))
                imBau = mw;
    };
    kasten.bis = [&] {
        if (!imBau || !imBau->client || imBau->client->anzahlTeilnehmer() < 1 || manager.teilnehmer() < 1)
            return false;
        if (!registerGesendet) {
            manager.spielerliste(dreiSpieler + QStringList({QStringLiteral("4|Dieter|Ja|Ja")}));
            registerGesendet = true;
        }
        return imBau->client->wartendeMeldungen() >= 2 || imBau->spielerListeGeladen;
    };
    kasten.vorDemSchliessen = [&] {
        verbundenImBau = imBau->turneroVerbunden;
        geladenImBau = imBau->spielerListeGeladen;
    };
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(kasten.gehaltenGeschlossen, 1);
    QCOMPARE(imBau, w.get());
    QVERIFY(registerGesendet);
    QVERIFY(!verbundenImBau);
    QVERIFY(!geladenImBau);

    // Handled once the window stands, in order: the manager first, then its register.
    QTRY_VERIFY_WITH_TIMEOUT(w->turneroVerbunden, warten);
    QTRY_VERIFY_WITH_TIMEOUT(w->spielerListeGeladen, warten);
}

void TestTurnero::vieleSpielstaendeInScheiben()
{
    // KLADDO_TEST_SPIELSTAENDE sets another count for a run by hand.
    const int anzahl = qEnvironmentVariableIntValue("KLADDO_TEST_SPIELSTAENDE") > 0
        ? qEnvironmentVariableIntValue("KLADDO_TEST_SPIELSTAENDE")
        : 20000;
    auto w = std::make_unique<MainWindow>();
    Client kladdo(QStringLiteral("Kladdo"), NetzHilfe::einstellung(1, {0}));
    QSignalSpy wegW(w->client, &Client::participantLeft), wegK(&kladdo, &Client::participantLeft);
    QTRY_COMPARE_WITH_TIMEOUT(w->client->anzahlTeilnehmer(), 1, warten);
    QTRY_COMPARE_WITH_TIMEOUT(kladdo.anzahlTeilnehmer(), 1, warten);
    QTRY_COMPARE_WITH_TIMEOUT(w->ipTischNr.size(), 2, warten);

    // The whole backlog waits, as behind a box, and is then handed over at once.
    w->client->zustellungAnhalten();
    for (int i = 1; i <= anzahl; ++i)
        kladdo.sendMessage(
            ZweitlisteHilfe::text(Spielstand, NetzHilfe::text(1), QStringLiteral("AA"), {spielstandZeile(i)}));
    QTRY_COMPARE_WITH_TIMEOUT(w->client->wartendeMeldungen(), anzahl, warten);
    QCOMPARE(w->ranglisteModel->rowCount(), 0);

    // A timer of the window's event loop sees the ranking part-way filled.
    int zwischendurch = 0;
    QTimer takt;
    connect(&takt, &QTimer::timeout, this, [&] {
        const int zeilen = w->ranglisteModel->rowCount();
        if (zeilen > 0 && zeilen < anzahl)
            ++zwischendurch;
    });
    takt.start(1);
    w->client->zustellungFreigeben();
    QTRY_COMPARE_WITH_TIMEOUT(w->ranglisteModel->rowCount(), anzahl, warten + anzahl * 2);
    takt.stop();
    QVERIFY2(zwischendurch > 0, "in einem Stueck zugestellt");
    QCOMPARE(w->client->wartendeMeldungen(), 0);

    // Every line is a row of its own, and nobody has left.
    QSet<QString> namen;
    for (int r = 0; r < w->ranglisteModel->rowCount(); ++r)
        namen << w->ranglisteModel->item(r, Rangliste::Name)->text();
    QCOMPARE(namen.size(), anzahl);
    QVERIFY(namen.contains(QStringLiteral("Spieler %1").arg(anzahl)));
    QCOMPARE(wegW.count(), 0);
    QCOMPARE(wegK.count(), 0);
    QCOMPARE(w->client->anzahlTeilnehmer(), 1);
    QCOMPARE(kladdo.anzahlTeilnehmer(), 1);
}

void TestTurnero::eineNachrichtVielerZeilen()
{
    if (PaarungHilfe::istKind()) {
        PaarungHilfe::kindLaufen();
        return;
    }
    // A first list and its second list run as programs of their own; a third copy sends the
    // results of 200,000 players in one message. The first list takes every line, and the
    // pairing holds: nobody counts anybody gone. KLADDO_TEST_SPIELSTAENDE sets another count.
    const int anzahl = qEnvironmentVariableIntValue("KLADDO_TEST_SPIELSTAENDE") > 0
        ? qEnvironmentVariableIntValue("KLADDO_TEST_SPIELSTAENDE")
        : 200000;
    const QString a = NetzHilfe::text(1), b = NetzHilfe::text(2);
    PaarungHilfe::Kind erste(QStringLiteral("erstliste"), a, {b, eigene()},
                             QStringLiteral("eineNachrichtVielerZeilen"));
    PaarungHilfe::Kind zweite(QStringLiteral("zweitliste"), b, {a, eigene()},
                              QStringLiteral("eineNachrichtVielerZeilen"));
    QVERIFY2(erste.starten(), qPrintable(erste.fehlerAusgabe()));
    QVERIFY2(zweite.starten(), qPrintable(zweite.fehlerAusgabe()));
    Client dritte(QStringLiteral("Kladdo"), NetzHilfe::einstellung(0, {1, 2}));
    QSignalSpy wegD(&dritte, &Client::participantLeft);
    QTRY_COMPARE_WITH_TIMEOUT(dritte.anzahlTeilnehmer(), 2, warten);

    // Asks a child for its state until it satisfies the test; the last state.
    const auto warteBis = [](PaarungHilfe::Kind& k, int ms, const std::function<bool(const QJsonObject&)>& ok) {
        QElapsedTimer uhr;
        uhr.start();
        QJsonObject z = k.zustand();
        while (!ok(z) && uhr.elapsed() < ms) {
            QTest::qWait(100);
            z = k.zustand();
        }
        return z;
    };
    const auto alleDa = [](const QJsonObject& z) { return z.value("teilnehmer").toInt() == 3; };
    QVERIFY(alleDa(warteBis(erste, warten, alleDa)));
    QVERIFY(alleDa(warteBis(zweite, warten, alleDa)));
    zweite.befehl(QStringLiteral("verbinden 7"));
    QJsonObject z = warteBis(zweite, warten, [](const QJsonObject& z) {
        return z.value("gekoppelt").toBool() && z.value("spiele").toArray().size() == 2;
    });
    QVERIFY(z.value("gekoppelt").toBool());
    QVERIFY(erste.zustand().value("gekoppelt").toBool());

    // The first list's ranking holds its own players already.
    const int vorher = erste.zustand().value("rangliste").toInt();
    QStringList zeilen;
    zeilen.reserve(anzahl);
    for (int i = 1; i <= anzahl; ++i)
        zeilen << spielstandZeile(i);
    dritte.sendMessage(ZweitlisteHilfe::text(Spielstand, eigene(), QStringLiteral("AA"), zeilen));
    zeilen.clear();
    z = warteBis(erste, 2 * warten + anzahl / 5,
                 [&](const QJsonObject& z) { return z.value("rangliste").toInt() >= vorher + anzahl; });
    QCOMPARE(z.value("rangliste").toInt(), vorher + anzahl);

    // Well past the time in which a silent peer counts as gone, the pairing still holds.
    QCOMPARE(z.value("gegangen").toInt(), 0);
    QVERIFY(z.value("gekoppelt").toBool());
    QCOMPARE(z.value("teilnehmer").toInt(), 3);
    z = zweite.zustand();
    QCOMPARE(z.value("gegangen").toInt(), 0);
    QVERIFY(z.value("gekoppelt").toBool());
    QCOMPARE(z.value("zweitListeTischNr").toInt(), 7);
    QCOMPARE(wegD.count(), 0);
}

void TestTurnero::flutImKasten()
{
    // A box from the manager stays open; meanwhile a copy reports its results and a third peer
    // floods the window with texts of 1 MB each.
    auto w = std::make_unique<MainWindow>();
    SkriptTurnero manager(QStringLiteral("Turnero"), QHostAddress(turneroAdresse()),
                          {QHostAddress(eigene())}, NetzHilfe::port());
    Client kladdo(QStringLiteral("Kladdo"), NetzHilfe::einstellung(1, {0}));
    QSignalSpy weg(w->client, &Client::participantLeft), wegK(&kladdo, &Client::participantLeft);
    QTRY_VERIFY_WITH_TIMEOUT(w->turneroVerbunden, warten);
    QTRY_COMPARE_WITH_TIMEOUT(w->client->anzahlTeilnehmer(), 2, warten);
    QTRY_COMPARE_WITH_TIMEOUT(kladdo.anzahlTeilnehmer(), 1, warten);
    QTRY_COMPARE_WITH_TIMEOUT(w->ipTischNr.size(), 3, warten);

    std::unique_ptr<QTcpSocket> flut(NetzHilfe::roheVerbindung(2, QHostAddress(eigene()),
                                                               NetzHilfe::tcpPort(w->client->vollerNick())));
    const QString flutNick = QStringLiteral("Kladdo@%1:1").arg(NetzHilfe::text(2));
    flut->write(Netz::rahmen(Netz::RahmenArt::Hallo, Netz::hallo(flutNick, 77)));
    QTRY_COMPARE_WITH_TIMEOUT(w->client->anzahlTeilnehmer(), 3, warten);

    const QStringList zeilen = {spielstandZeile(1), spielstandZeile(2), spielstandZeile(3)};
    const QByteArray grosserText = ZweitlisteHilfe::text(Spielstand, NetzHilfe::text(2), QStringLiteral("AA"),
                                                         {QString(1 << 20, QLatin1Char('x'))}).toUtf8();
    const QByteArray grosserRahmen = Netz::rahmen(Netz::RahmenArt::Text, grosserText);
    const int grosse = 200;
    int geschrieben = 0;
    QTimer schreiber;
    connect(&schreiber, &QTimer::timeout, this, [&] {
        // A few frames at a time, as long as the window reads.
        while (geschrieben < grosse && flut->state() == QAbstractSocket::ConnectedState
               && flut->bytesToWrite() < 8 * grosserRahmen.size()) {
            flut->write(grosserRahmen);
            ++geschrieben;
        }
    });

    NetzHilfe::LangsamerSchreiber kasten(QStringLiteral("ist schon vergeben!"), 0);
    bool flutGetrennt = false;
    qint64 wartendImKasten = -1;
    int meldungenImKasten = -1;
    kasten.beimOeffnen = [&] {
        kladdo.sendMessage(ZweitlisteHilfe::text(Spielstand, NetzHilfe::text(1), QStringLiteral("AA"), zeilen));
        schreiber.start(1);
    };
    kasten.bis = [&] {
        if (flut->state() != QAbstractSocket::UnconnectedState)
            return false;
        flutGetrennt = true;
        // The copy's text and the flood's leave wait; the flood's texts are gone.
        return w->client->wartendeMeldungen() >= 2;
    };
    kasten.vorDemSchliessen = [&] {
        wartendImKasten = w->client->wartendeBytes();
        meldungenImKasten = w->client->wartendeMeldungen();
    };
    manager.tischVergeben(eigene(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(kasten.gehaltenGeschlossen, 1, 2 * warten + 5000);
    QVERIFY(flutGetrennt);
    QVERIFY2(geschrieben < grosse, "die Flut wurde ganz angenommen");
    QVERIFY(geschrieben > 64);
    QVERIFY(wartendImKasten < 4096);
    QCOMPARE(meldungenImKasten, 2);

    // Once the box is closed: the copy's results are in the ranking, the flood has left, the
    // others are still there.
    QTRY_COMPARE_WITH_TIMEOUT(w->ranglisteModel->rowCount(), 3, warten);
    QTRY_COMPARE_WITH_TIMEOUT(weg.count(), 1, warten);
    QCOMPARE(weg.at(0).at(0).toString(), flutNick);
    QCOMPARE(w->client->anzahlTeilnehmer(), 2);
    QVERIFY(w->turneroVerbunden);
    QVERIFY(manager.gegangen.isEmpty());
    QCOMPARE(wegK.count(), 0);
    QCOMPARE(w->client->wartendeBytes(), 0);
}

void TestTurnero::stilleVerbindungen_data()
{
    QTest::addColumn<QString>("turneroAdresse");
    // Below the window's address the manager connects; above it the window does.
    QTest::newRow("Turnero verbindet") << turneroAdresse();
    QTest::newRow("Fenster verbindet") << NetzHilfe::text(1);
}

void TestTurnero::stilleVerbindungen()
{
    QFETCH(QString, turneroAdresse);
    auto w = std::make_unique<MainWindow>();
    StilleVerbindungen still(68, QHostAddress(eigene()), NetzHilfe::tcpPort(w->client->vollerNick()));
    // The window holds as many as it lets wait, and closes the rest.
    QTRY_VERIFY_WITH_TIMEOUT(still.verbunden() >= 64 && still.erneuert > 0, warten);

    SkriptTurnero manager(QStringLiteral("Turnero"), QHostAddress(turneroAdresse), {QHostAddress(eigene())},
                          NetzHilfe::port());
    // Well within the 10 s in which a silent connection is given up.
    QTRY_VERIFY_WITH_TIMEOUT(w->turneroVerbunden, 4000);
    QCOMPARE(w->turneroIp, turneroAdresse);
    QTRY_COMPARE_WITH_TIMEOUT(manager.teilnehmer(), 1, warten);
    w->sendeTischNummer();
    QTRY_COMPARE_WITH_TIMEOUT(manager.empfangen(TischNummer).size(), 1, warten);
    QVERIFY(still.verbunden() >= 60);
}

KLADDO_TEST_MAIN(TestTurnero)
#include "tst_turnero.moc"
