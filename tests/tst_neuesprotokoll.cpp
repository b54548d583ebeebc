// The page "Neu": opening it, taking known players, starting a new list, keeping the players.
#include <QtTest>

#include <QCheckBox>
#include <QDateEdit>
#include <QIntValidator>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <memory>

#include "hilfe_blatt.h"
#include "hilfe_fenster.h"
#include "hilfe_liste.h"
#include "hilfe_namen.h"
#include "mainwindow.h"
#include "testhilfe.h"
#include "treeview.h"
#include "ui_mainwindow.h"

using namespace TestHilfe;
using namespace ListenHilfe;

namespace {

// The labels come in the order shown. A page taken out of the tab widget is missing from the list,
// so the tests prove that "Neu" is gone by its absence rather than by a hidden flag.
QStringList tabTitel(MainWindow* w)
{
    QStringList l;
    for (int i = 0; i < w->ui->tabWidget->count(); ++i)
        l << w->ui->tabWidget->tabText(i);
    return l;
}

QStringList bekannteSpieler(MainWindow* w)
{
    return ListenHilfe::spalte(w->spielerAuswahlModel);
}

// The answer has to be set before the call, because onNewProtokoll asks "Neues Protokoll?" before
// it goes on; seiteOeffnen shows that a No leaves the page closed.
void neuOeffnen(MainWindow* w, MeldungsHelfer& meldungen)
{
    meldungen.antworte(QMessageBox::Yes);
    w->onNewProtokoll();
}

// All four seats are written. QStringList::value gives an empty string past the end, so {"A", "B"}
// also clears seats 3 and 4, and a list of three names leaves seat 4 free.
void namenSetzen(MainWindow* w, const QStringList& namen)
{
    QLineEdit* felder[] = {w->leNeuSpieler1, w->leNeuSpieler2, w->leNeuSpieler3, w->leNeuSpieler4};
    for (int i = 0; i < 4; ++i)
        felder[i]->setText(namen.value(i));
}

// Callers rely on the column order of the table: value(1) of a row is the player's name.
QList<QVariantList> teilnehmer()
{
    return abfrage(QStringLiteral("SELECT * FROM Teilnehmer"));
}

// Reads the first four columns of each row: member number, name and the two Ja/Nein fields. This
// is the model behind the window; teilnehmer() reads the stored table instead, so a test can tell
// the two apart.
QList<QVariantList> modellZeilen(MainWindow* w)
{
    QList<QVariantList> z;
    for (int r = 0; r < w->teilnehmerModel->rowCount(); ++r) {
        QVariantList zeile;
        for (int c = 0; c < 4; ++c)
            zeile << w->teilnehmerModel->index(r, c).data();
        z << zeile;
    }
    return z;
}

// A running list of three players with two games, on table 3.
std::unique_ptr<MainWindow> laufendeListe(int spieler = 3, int modus = 0)
{
    DatenbankFixture f = liste(spieler, modus);
    // Meier stands in the register but has no seat. With three players the register therefore
    // holds four names, and with four players five, which the counts in the tests below build on.
    f.register_ << Spieler{57, QStringLiteral("Meier")};
    f.spiele = {kreuz(1, 0), kreuz(2, 1)};
    // The rows must be in the database before the window is built, since the window takes its list
    // from there.
    f.schreiben();
    MeldungsHelfer start; // a restored Ergebnis list is complete: "Rundenende erreicht!"
    return std::make_unique<MainWindow>();
}

// The Settings row that "Neu" stored is the one the window writes from what it shows.
void settingsWieImFenster(MainWindow* w)
{
    // The stored row is read first, because settingsSpeichern writes the Settings again and would
    // hide what "Neu" had left. A failing check returns from this helper only; the calling test is
    // marked as failed but runs on.
    const QList<QVariantList> gespeichert = abfrage(QStringLiteral("SELECT * FROM Settings"));
    QCOMPARE(gespeichert.size(), 1);
    QVERIFY(w->settingsSpeichern());
    QCOMPARE(abfrage(QStringLiteral("SELECT * FROM Settings")), gespeichert);
}

// What the window shows of the list: title, set-up fields, players, overview, sheet,
// standings and the state of the pages.
QStringList fenster(MainWindow* w)
{
    // The result is a flat list of lines with a fixed prefix each, so that two snapshots can be
    // compared with one QCOMPARE and a test can pick some of the lines by prefix. A renamed prefix
    // must also be changed in the filters of neuNichtGespeichertLaesstAlteListe.
    Ui_MainWindow* ui = w->ui;
    QStringList t;
    t << QStringLiteral("titel=") + w->lblListe->text()
      << QStringLiteral("tisch=%1").arg(ui->spbTischNr->value())
      << QStringLiteral("serie=%1").arg(ui->spbSerie->value())
      << QStringLiteral("anzahl=%1 %2").arg(ui->spbSpielAnzahl->value()).arg(w->anzahlSpieler)
      << QStringLiteral("datum=") + ui->deDatum->date().toString(Qt::ISODate)
      << QStringLiteral("lcd=%1").arg(ui->lcdNumber->intValue())
      << QStringLiteral("gestartet=%1").arg(w->serieGestartet);
    for (const QVariantList& z : modellZeilen(w)) {
        QStringList werte;
        for (const QVariant& v : z)
            werte << v.toString();
        t << QStringLiteral("spieler=") + werte.join(QLatin1Char('|'));
    }
    for (int r = 0; r < w->uebersichtModel->rowCount(); ++r)
        t << QStringLiteral("uebersicht=") + ListenHilfe::uebersichtZeile(w, r).join(QLatin1Char('|'));
    for (const QString& zelle : BlattHilfe::texte(w->spielRaster))
        t << QStringLiteral("blatt ") + zelle;
    for (QLineEdit* stand : {w->lePunkte1, w->lePunkte2, w->lePunkte3, w->lePunkte4})
        t << QStringLiteral("stand=") + stand->text();
    // Two flags per page: whether its tab can be chosen and whether the widget on it is enabled.
    // They are set independently of each other. Only the pages at index 0 to 3 are covered, so
    // opening or closing "Neu" at index 5 does not change these lines.
    for (int i = 0; i < 4; ++i)
        t << QStringLiteral("seite%1=%2 %3").arg(i).arg(ui->tabWidget->isTabEnabled(i))
                 .arg(ui->tabWidget->widget(i)->isEnabled());
    t << QStringLiteral("start=%1").arg(ui->pbStartSpiel->isEnabled());
    return t;
}

} // namespace

// Each test builds a list in the database, starts a window on it, works the page "Neu" through its
// own fields and buttons, and then compares the stored tables with what the window shows. Slots
// ending in _data supply the rows for the test of the same name. A test that needs a restart
// destroys the window and builds another on the same database.
class TestNeuesProtokoll : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before each test function and also before each data row, so a row does not
    // start from the list that the row before it left behind.
    void init() { allesLoeschen(); }

    void seiteAufbau();
    void seiteOeffnen();
    void bekannterSpielerInsErsteFreieFeld();
    void neueListe_data();
    void neueListe();
    void vierSpieler();
    void namensfelder();
    void eingabenFehler_data();
    void eingabenFehler();
    void spielerBeibehalten();
    void abbruchLaesstListe();
    void nurDieSeiteNeuVerschwindet();
    void neueListeBeendetKorrektur();
    void neueListeOhneLetztesSpiel_data();
    void neueListeOhneLetztesSpiel();
    void ganzeTurnierListe();
    void ersteListeHatNieTischNull();
    void neuUeberstehtAbsturz_data();
    void neuUeberstehtAbsturz();
    void neuNichtGespeichertLaesstAlteListe_data();
    void neuNichtGespeichertLaesstAlteListe();
};

// Starts without any list written. The page exists from the start but is not among the tabs until
// onNewProtokoll puts it there.
void TestNeuesProtokoll::seiteAufbau()
{
    auto w = std::make_unique<MainWindow>();
    QVERIFY(!tabTitel(w.get()).contains(QStringLiteral("Neu")));
    QCOMPARE(w->neuSeite, w->ui->tabNeu);
    // The window is never shown here, so isVisible would be false for each widget in it.
    // isVisibleTo asks whether the page would appear if the window were shown.
    QVERIFY(!w->neuSeite->isVisibleTo(w.get()));
    QCOMPARE(w->leNeuSerie->text(), QStringLiteral("1"));
    QCOMPARE(w->leNeuTischNr->text(), QStringLiteral("1"));
    auto* serie = qobject_cast<const QIntValidator*>(w->leNeuSerie->validator());
    auto* tisch = qobject_cast<const QIntValidator*>(w->leNeuTischNr->validator());
    // qobject_cast gives null for a missing validator or one of another type, so this check must
    // come before the limits are read.
    QVERIFY(serie && tisch);
    QCOMPARE(serie->bottom(), 1);
    QCOMPARE(serie->top(), 10);
    QCOMPARE(tisch->bottom(), 1);
    QCOMPARE(tisch->top(), 200);
    QCOMPARE(w->chkSpielerBeibehalten->text(), QStringLiteral("Spieler beibehalten"));
    QCOMPARE(w->pbNeu->text(), QStringLiteral("Neu"));
    QCOMPARE(w->pbNeuAbbruch->text(), QStringLiteral("Abbruch"));
    QCOMPARE(w->pbAnfordern->text(), QStringLiteral("Anfordern"));
    QCOMPARE(w->pbSpielerAusTextdatei->text(), QStringLiteral("Spieler aus Textdatei laden"));
    // Asked relative to the page, which is itself hidden at this point; the answer is then about
    // the button alone.
    QVERIFY(!w->pbAnfordern->isVisibleTo(w->neuSeite));
    QVERIFY(w->pbSpielerAusTextdatei->isVisibleTo(w->neuSeite));
    QCOMPARE(w->tbSpielerUebernehmen->iconSize(), QSize(36, 36));
    QCOMPARE(w->tvSpielerAuswahl->model(), w->spielerAuswahlModel);
    QCOMPARE(w->spielerAuswahlModel->rowCount(), 0);
}

void TestNeuesProtokoll::seiteOeffnen()
{
    auto w = laufendeListe();
    MeldungsHelfer meldungen;
    // Disabled by hand so that both outcomes can be seen: a No must leave the menu as it is, a Yes
    // must enable it.
    w->menuModus->setEnabled(false);

    meldungen.antworte(QMessageBox::No);
    w->onNewProtokoll();
    QCOMPARE(meldungen.meldungen.last().titel, QStringLiteral("FRAGE"));
    QCOMPARE(meldungen.meldungen.last().text, QStringLiteral("Neues Protokoll?"));
    QVERIFY(!tabTitel(w.get()).contains(QStringLiteral("Neu")));
    QVERIFY(!w->menuModus->isEnabled());

    // Leftovers of an earlier visit to the page. Opening it must clear the names and the check
    // mark and set ohneGeberMeldung.
    w->leNeuSpieler2->setText(QStringLiteral("alt"));
    w->chkSpielerBeibehalten->setChecked(true);
    w->ohneGeberMeldung = false;
    neuOeffnen(w.get(), meldungen);
    QCOMPARE(tabTitel(w.get()),
             QStringList({"Einstellungen", "Spielübersicht", "Spieleintrag", "Spieleliste",
                          "Beschreibung", "Neu"}));
    QCOMPARE(w->ui->tabWidget->currentWidget(), w->neuSeite);
    QVERIFY(w->ui->tabWidget->isTabEnabled(5));
    QVERIFY(w->menuModus->isEnabled());
    QVERIFY(w->ohneGeberMeldung);
    QVERIFY(w->leNeuSpieler2->text().isEmpty());
    QVERIFY(!w->chkSpielerBeibehalten->isChecked());
    QVERIFY(w->chkSpielerBeibehalten->isEnabled());
    QCOMPARE(w->spielerAuswahlModel->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    // The names come from the register, not from the running list: Meier is offered although he
    // has no seat.
    QCOMPARE(bekannteSpieler(w.get()), QStringList({"Anna", "Bernd", "Carla", "Meier"}));
    QCOMPARE(w->anzahlSpieler, 3);
    QCOMPARE(w->ui->spbSpielAnzahl->value(), 36);
    // The list itself is untouched until "Neu" is pressed.
    QCOMPARE(zeilen(), QList<int>({1, 2}));

    // Opening it again keeps a single page "Neu".
    neuOeffnen(w.get(), meldungen);
    // A second opening must neither add a second tab nor append the known players once more to
    // those already listed.
    QCOMPARE(tabTitel(w.get()).count(QStringLiteral("Neu")), 1);
    QCOMPARE(bekannteSpieler(w.get()).size(), 4);

    // Without a name in seat 1 the players cannot be kept.
    w->teilnehmerModel->setData(w->teilnehmerModel->index(0, 1), QString());
    // Whether the check box is enabled is decided while the page opens, so the page is opened
    // again after the name in row 0, column 1 has been emptied.
    neuOeffnen(w.get(), meldungen);
    QVERIFY(!w->chkSpielerBeibehalten->isEnabled());
}

void TestNeuesProtokoll::bekannterSpielerInsErsteFreieFeld()
{
    auto w = laufendeListe();
    MeldungsHelfer meldungen;
    neuOeffnen(w.get(), meldungen);
    // No row is chosen yet, so the click must take over nothing.
    w->tbSpielerUebernehmen->click();
    QVERIFY(w->leNeuSpieler1->text().isEmpty());

    // Makes the row current and selected, as a click in the view would, and then presses the
    // take-over button.
    auto waehle = [&](int r) {
        w->tvSpielerAuswahl->selectionModel()->setCurrentIndex(
            w->spielerAuswahlModel->index(r, 0), QItemSelectionModel::ClearAndSelect);
        w->tbSpielerUebernehmen->click();
    };
    w->leNeuSpieler2->setText(QStringLiteral("Zweiter"));
    // Seat 2 is already filled. Row 3 (Meier) goes to seat 1, row 1 (Bernd) skips seat 2 and goes
    // to seat 3, and the same row again fills seat 4: a player may be taken twice.
    waehle(3);
    waehle(1);
    waehle(1);
    QCOMPARE(w->leNeuSpieler1->text(), QStringLiteral("Meier"));
    QCOMPARE(w->leNeuSpieler3->text(), QStringLiteral("Bernd"));
    QCOMPARE(w->leNeuSpieler4->text(), QStringLiteral("Bernd"));
    // All four seats are full now, so taking Anna must change none of them.
    waehle(0);
    QCOMPARE(w->leNeuSpieler1->text(), QStringLiteral("Meier"));
    QCOMPARE(w->leNeuSpieler2->text(), QStringLiteral("Zweiter"));
}

void TestNeuesProtokoll::neueListe_data()
{
    // Both numbers are for a new list of three players. Ergebnis gets 10 games, Turnier 36;
    // vierSpieler expects 48 for four players in Turnier, which is 12 per player in both cases.
    QTest::addColumn<int>("modus");
    QTest::addColumn<int>("anzahl");
    QTest::newRow("Turnier") << 0 << 36;
    QTest::newRow("Ergebnis") << 1 << 10;
}

// The old list has four players and the new one three, so everything that depends on the number of
// players has to change as well.
void TestNeuesProtokoll::neueListe()
{
    QFETCH(int, modus);
    QFETCH(int, anzahl);
    auto w = laufendeListe(4, modus);
    MeldungsHelfer meldungen;
    // The old list is given state that must not reach the new one: an own address entered for
    // table 3, a coupled second list on table 4, a running time limit and an old date.
    w->eigeneIp = QStringLiteral("127.0.0.5");
    w->ipTischNr.insert(w->eigeneIp, 3);
    w->listenGekoppelt = true;
    w->zweitListeTischNr = 4;
    w->timerZeitLimit->start();
    w->ui->deDatum->setDate(QDate(2020, 1, 1));
    // Makes sure that the series really was running; otherwise the later check that it is not
    // started would prove nothing.
    QVERIFY(w->serieGestartet);

    neuOeffnen(w.get(), meldungen);
    w->leNeuSerie->setText(QStringLiteral("2"));
    namenSetzen(w.get(), {QStringLiteral("Anna"), QStringLiteral("Otto"), QStringLiteral("Carla")});
    w->pbNeu->click();

    QVERIFY(zeilen().isEmpty());
    // The new list's Settings row is stored together with its players.
    QCOMPARE(abfrage(QStringLiteral("SELECT Zeile, TischNr, Serie, AnzahlSpiele, Modus, Datum FROM Settings")),
             QList<QVariantList>({{1, 1, 2, anzahl, modus, QDate::currentDate().toString(Qt::ISODate)}}));
    // Anna and Carla keep their register numbers 1 and 3. Otto is not registered and sits on seat
    // 2, so he plays as 99 + 2 = 101, whereas the register gives him a number of its own, 5.
    QCOMPARE(abfrage(QStringLiteral("SELECT MgldNr, Name FROM Teilnehmer")),
             QList<QVariantList>({{1, "Anna"}, {101, "Otto"}, {3, "Carla"}}));
    settingsWieImFenster(w.get());
    QCOMPARE(w->uebersichtModel->rowCount(), 0);
    QCOMPARE(w->anzahlSpieler, 3);
    QCOMPARE(w->ui->spbSpielAnzahl->value(), anzahl);
    QVERIFY(w->ui->spbSpielAnzahl->isEnabled());
    QCOMPARE(modellZeilen(w.get()),
             QList<QVariantList>({{1, "Anna", "Ja", "Ja"}, {101, "Otto", "Ja", "Ja"},
                                  {3, "Carla", "Ja", "Ja"}}));
    // The overview has one column per seat from column 12 on: seat 2 is column 13 and seat 4
    // column 15, which is hidden while only three play.
    QCOMPARE(w->uebersichtModel->headerData(13, Qt::Horizontal).toString(), QStringLiteral("Otto"));
    QVERIFY(w->tvUebersicht->isColumnHidden(15));
    QCOMPARE(w->ui->spbSerie->value(), 2);
    QCOMPARE(w->ui->spbTischNr->value(), 1);
    // The entry under the own address has to follow the new table number, here from 3 to 1.
    QCOMPARE(w->ipTischNr.value(w->eigeneIp), 1);
    QCOMPARE(w->lblListe->text(), QStringLiteral("Erstliste Tisch 1"));
    QCOMPARE(w->ui->deDatum->date(), QDate::currentDate());
    // The display shows 1 for an empty list and also after its first game; ganzeTurnierListe
    // checks that it equals the number of entered games from then on.
    QCOMPARE(w->ui->lcdNumber->intValue(), 1);
    QCOMPARE(w->geberIndex, 0);
    QVERIFY(!w->serieGestartet);
    QVERIFY(!w->timerZeitLimit->isActive());
    QVERIFY(!w->listenGekoppelt);
    QCOMPARE(w->zweitListeTischNr, 0);
    QVERIFY(w->ui->pbUp->isEnabled());
    QVERIFY(w->ui->pbDown->isEnabled());
    QVERIFY(w->ui->pbStartSpiel->isEnabled());
    QVERIFY(!tabTitel(w.get()).contains(QStringLiteral("Neu")));
    QVERIFY(!w->neuSeite->isVisibleTo(w.get()));
    QCOMPARE(w->ui->tabWidget->currentIndex(), 0);
    // The standings of the new players, without games.
    QCOMPARE(w->lePunkte1->text(), QStringLiteral("Anna: 0-G0-V0"));
    QCOMPARE(w->lePunkte2->text(), QStringLiteral("Otto: 0-G0-V0"));
    QCOMPARE(w->lePunkte3->text(), QStringLiteral("Carla: 0-G0-V0"));
    // The new name joins the register under the first free number.
    QCOMPARE(abfrage(QStringLiteral("SELECT MgldNr FROM Spieler WHERE Name = 'Otto'")),
             QList<QVariantList>({{5}}));
    // Four players of the old list, Meier and the new Otto make six.
    QCOMPARE(abfrage(QStringLiteral("SELECT COUNT(*) FROM Spieler")).value(0).value(0).toInt(), 6);
}

void TestNeuesProtokoll::vierSpieler()
{
    auto w = laufendeListe(3);
    MeldungsHelfer meldungen;
    neuOeffnen(w.get(), meldungen);
    // 99 is the highest table number accepted; the next higher case, 150, is refused in
    // eingabenFehler.
    w->leNeuTischNr->setText(QStringLiteral("99"));
    namenSetzen(w.get(), {"Anna", "Bernd", "Carla", "Dora"});
    w->pbNeu->click();
    QCOMPARE(w->anzahlSpieler, 4);
    QCOMPARE(w->ui->spbSpielAnzahl->value(), 48);
    QCOMPARE(w->teilnehmerModel->rowCount(), 4);
    QCOMPARE(w->spielerName(3), QStringLiteral("Dora"));
    // The column of seat 4 was hidden for the old list of three and must come back.
    QVERIFY(!w->tvUebersicht->isColumnHidden(15));
    QCOMPARE(w->lblListe->text(), QStringLiteral("Erstliste Tisch 99"));
    settingsWieImFenster(w.get());
    // Changing the page stores the players.
    w->ui->tabWidget->setCurrentIndex(4);
    QCOMPARE(teilnehmer().size(), 4);
    QCOMPARE(teilnehmer().at(3).value(1).toString(), QStringLiteral("Dora"));
}

void TestNeuesProtokoll::namensfelder()
{
    auto w = laufendeListe();
    MeldungsHelfer meldungen;
    const auto registerVorher = abfrage(QStringLiteral("SELECT * FROM Spieler"));
    neuOeffnen(w.get(), meldungen);
    w->leNeuSerie->clear();
    // Two kinds of input are mixed: a plain name, which is looked up in the register, and a whole
    // player line of four fields separated by |, which brings its own values.
    namenSetzen(w.get(), {QStringLiteral("123|Meier|Nein|Ja"), QStringLiteral("Meier"),
                          QStringLiteral("Meier"), QStringLiteral("x|Ott|Ja|vielleicht")});
    w->pbNeu->click();
    // The player line keeps its number 123 although the register knows Meier as 57; both plain
    // Meiers get 57. The number "x" is not numeric and becomes 0, and the last field is taken over
    // as typed.
    QCOMPARE(modellZeilen(w.get()),
             QList<QVariantList>({{123, "Meier", "Nein", "Ja"}, {57, "Meier", "Ja", "Ja"},
                                  {57, "Meier", "Ja", "Ja"}, {0, "Ott", "Ja", "vielleicht"}}));
    // Ott came in a player line and is not added to the register, unlike a new plain name such as
    // Eva below.
    QCOMPARE(abfrage(QStringLiteral("SELECT * FROM Spieler")), registerVorher);
    // An emptied series field counts as series 1.
    QCOMPARE(w->ui->spbSerie->value(), 1);

    // Blanks stay as typed; a name that is not registered yet gets 99 + seat.
    neuOeffnen(w.get(), meldungen);
    namenSetzen(w.get(), {QStringLiteral(" Eva "), QStringLiteral("Anna"), QStringLiteral("Bernd")});
    w->pbNeu->click();
    QCOMPARE(w->spielerName(0), QStringLiteral(" Eva "));
    QCOMPARE(w->spielerMgldNr(0), 100);
    // The register already holds 1 to 3 and 57, so 4 is the first free number. The blanks are part
    // of the stored name and must stand in the query too.
    QCOMPARE(abfrage(QStringLiteral("SELECT MgldNr FROM Spieler WHERE Name = ' Eva '")),
             QList<QVariantList>({{4}}));
}

// Each row holds the table number, the names by seat and the exact text of the expected warning.
void TestNeuesProtokoll::eingabenFehler_data()
{
    QTest::addColumn<QString>("tisch");
    QTest::addColumn<QStringList>("namen");
    QTest::addColumn<QString>("meldung");
    const QString zuWenige = QStringLiteral("es muessen mindestens 3 Spieler eingetragen werden!");
    const QString tischFalsch = QStringLiteral("Die Tischnummer muss zwischen 1 und 99 liegen!");
    // The message quotes the name alone. For a whole player line that is its second field:
    // "1|a@b|Ja|Ja" is reported as "a@b".
    auto zeichen = [](const QString& n) {
        return QStringLiteral("Der Spielername \"%1\" enthaelt eines der Zeichen | @ $.\n"
                              "Diese Zeichen sind in Namen nicht erlaubt!")
            .arg(n);
    };
    // The first three seats must be filled. A name on seat 4 does not make up for a gap, and the
    // players are not moved up.
    QTest::newRow("Sitz 3 leer") << "1" << QStringList({"A", "B", "", "D"}) << zuWenige;
    QTest::newRow("Sitz 2 leer") << "1" << QStringList({"A", "", "C", "D"}) << zuWenige;
    QTest::newRow("nur zwei") << "1" << QStringList({"A", "B"}) << zuWenige;
    QTest::newRow("Tisch 0") << "0" << QStringList({"A", "B", "C"}) << tischFalsch;
    QTest::newRow("Tisch leer") << "" << QStringList({"A", "B", "C"}) << tischFalsch;
    // 150 lies within the field's validator range of 1 to 200, and setText does not ask the
    // validator anyway, so the refusal of this value, of 0 and of an empty field comes from the
    // check made when "Neu" is pressed.
    QTest::newRow("Tisch 150") << "150" << QStringList({"A", "B", "C"}) << tischFalsch;
    // With two fields this is not a player line, so the whole text is taken as a name, and the |
    // in it is refused.
    QTest::newRow("Name mit |") << "1" << QStringList({"A", "Meier|Ja", "C"}) << zeichen("Meier|Ja");
    QTest::newRow("Name mit @") << "1" << QStringList({"A", "B", "C", "x@y"}) << zeichen("x@y");
    QTest::newRow("Name mit $") << "1" << QStringList({"Geld$", "B", "C"}) << zeichen("Geld$");
    QTest::newRow("Spielerzeile mit @") << "1" << QStringList({"1|a@b|Ja|Ja", "B", "C"})
                                        << zeichen("a@b");
    for (const NamenHilfe::SchlechterName& n : NamenHilfe::schlechteNamen())
        QTest::newRow(qPrintable(QStringLiteral("Sitz 2: %1").arg(QLatin1String(n.fall))))
            << "1" << QStringList({"A", n.name, "C"}) << NamenHilfe::neuMeldung(n);
    const NamenHilfe::SchlechterName blank = {"Blank", QStringLiteral(" "), QStringLiteral(" "),
                                              NamenHilfe::Fehler::Leer};
    QTest::newRow("Spielerzeile mit Blank") << "1" << QStringList({"1| |Ja|Ja", "B", "C"})
                                            << NamenHilfe::neuMeldung(blank);
    // An empty seat 4 means a list of three players, but a blank there counts as an entered name
    // and is refused.
    QTest::newRow("Sitz 4 mit Blank") << "1" << QStringList({"A", "B", "C", " "})
                                      << NamenHilfe::neuMeldung(blank);
}

void TestNeuesProtokoll::eingabenFehler()
{
    QFETCH(QString, tisch);
    QFETCH(QStringList, namen);
    QFETCH(QString, meldung);
    auto w = laufendeListe();
    MeldungsHelfer meldungen;
    neuOeffnen(w.get(), meldungen);
    w->leNeuTischNr->setText(tisch);
    namenSetzen(w.get(), namen);
    w->pbNeu->click();

    // The question asked while opening the page comes first in the recorded messages, so the
    // warning is the last one.
    QCOMPARE(meldungen.meldungen.last().titel, QStringLiteral("WARNUNG"));
    QCOMPARE(meldungen.meldungen.last().text, meldung);
    // Nothing has been deleted and the page stays open with its texts.
    QCOMPARE(zeilen(), QList<int>({1, 2}));
    QCOMPARE(teilnehmer().size(), 3);
    QCOMPARE(abfrage(QStringLiteral("SELECT TischNr FROM Settings")), QList<QVariantList>({{3}}));
    QCOMPARE(w->uebersichtModel->rowCount(), 2);
    QCOMPARE(w->lblListe->text(), QStringLiteral("Erstliste Tisch 3"));
    QCOMPARE(w->ui->tabWidget->currentWidget(), w->neuSeite);
    QCOMPARE(w->leNeuSpieler1->text(), namen.value(0));
    // Three players and Meier: none of the new names may reach the register when the input is
    // refused.
    QCOMPARE(abfrage(QStringLiteral("SELECT COUNT(*) FROM Spieler")).value(0).value(0).toInt(), 4);
}

void TestNeuesProtokoll::spielerBeibehalten()
{
    auto w = laufendeListe(3, 1);
    MeldungsHelfer meldungen;
    // Sums from the old list. Key 7 belongs to no seat, so it shows whether the table of sums is
    // really rebuilt rather than just set to zero.
    w->blPunkte = 300;
    w->bierlachsSummen.insert(7, SpielerBilanz{1, 2, 3});
    neuOeffnen(w.get(), meldungen);
    w->chkSpielerBeibehalten->setChecked(true);
    // Two names would be too few and bring a warning. None may come, because with the check mark
    // set the fields are not used.
    namenSetzen(w.get(), {"X", "Y"});
    w->pbNeu->click();

    QVERIFY(meldungen.texte().filter(QStringLiteral("WARNUNG")).isEmpty());
    QVERIFY(zeilen().isEmpty());
    QCOMPARE(teilnehmer().size(), 3);
    QCOMPARE(w->spielerName(1), QStringLiteral("Bernd"));
    // Keeping the players also keeps the number of games; new names in the same mode would have
    // given 10, as in neueListe.
    QCOMPARE(w->ui->spbSpielAnzahl->value(), 36);
    QCOMPARE(w->blPunkte, 0);
    // One fresh entry per seat, counted from 0.
    QCOMPARE(w->bierlachsSummen.keys(), QList<int>({0, 1, 2}));
    QCOMPARE(w->bierlachsSummen.value(0).gewonnen, 0);
    QCOMPARE(w->uebersichtModel->rowCount(), 0);
    QCOMPARE(w->uebersichtModel->headerData(12, Qt::Horizontal).toString(), QStringLiteral("Anna"));
    QCOMPARE(w->geberIndex, 0);
    QCOMPARE(w->lblListe->text(), QStringLiteral("Erstliste Tisch 1"));
    settingsWieImFenster(w.get());
}

void TestNeuesProtokoll::abbruchLaesstListe()
{
    auto w = laufendeListe();
    MeldungsHelfer meldungen;
    // Opening the page enables the menu, and leaving it with "Abbruch" must not bring back the old
    // state.
    w->menuModus->setEnabled(false);
    neuOeffnen(w.get(), meldungen);
    w->pbNeuAbbruch->click();
    QVERIFY(!tabTitel(w.get()).contains(QStringLiteral("Neu")));
    QVERIFY(!w->neuSeite->isVisibleTo(w.get()));
    QCOMPARE(w->ui->tabWidget->currentIndex(), 0);
    QVERIFY(w->menuModus->isEnabled());
    QCOMPARE(zeilen(), QList<int>({1, 2}));
    QCOMPARE(w->uebersichtModel->rowCount(), 2);
    QCOMPARE(w->lblListe->text(), QStringLiteral("Erstliste Tisch 3"));
}

void TestNeuesProtokoll::nurDieSeiteNeuVerschwindet()
{
    auto w = laufendeListe();
    MeldungsHelfer meldungen;
    w->zeigeSpielstaendeUndGruppe();
    neuOeffnen(w.get(), meldungen);
    // With the additional page "Spielstaende" the tab "Neu" still stands at index 5, but is no
    // longer the last one: "Beschreibung" follows it. Removing simply the last tab would take away
    // the wrong page.
    QCOMPARE(tabTitel(w.get()),
             QStringList({"Einstellungen", "Spielübersicht", "Spieleintrag", "Spieleliste",
                          "Spielstaende", "Neu", "Beschreibung"}));
    namenSetzen(w.get(), {"A", "B", "C"});
    w->pbNeu->click();
    QCOMPARE(tabTitel(w.get()),
             QStringList({"Einstellungen", "Spielübersicht", "Spieleintrag", "Spieleliste",
                          "Spielstaende", "Beschreibung"}));
    neuOeffnen(w.get(), meldungen);
    w->setTabWidgetNeuToHide();
    QCOMPARE(tabTitel(w.get()).size(), 6);
    // The page is already gone, so a second call must remove nothing; six pages stay.
    w->setTabWidgetNeuToHide();
    QCOMPARE(tabTitel(w.get()).size(), 6);
}

void TestNeuesProtokoll::neueListeBeendetKorrektur()
{
    auto w = laufendeListe();
    MeldungsHelfer meldungen;
    meldungen.antworte(QMessageBox::Yes);
    // Row 1 of the overview is game 2: the model counts from 0, korrekturZeile from 1, with 0 for
    // no correction.
    w->onUebersichtDoubleClicked(w->uebersichtModel->index(1, 0));
    QCOMPARE(w->korrekturZeile, 2);
    neuOeffnen(w.get(), meldungen);
    namenSetzen(w.get(), {"A", "B", "C"});
    w->pbNeu->click();
    QVERIFY(!w->bearbeitungsModus);
    QCOMPARE(w->korrekturZeile, 0);
    // If the correction were still active, this entry would aim at game 2 of the deleted list. It
    // has to be stored as game 1.
    eintragen(w.get(), meldungen, kreuzRecord(w.get(), 0));
    QCOMPARE(zeilen(), QList<int>({1}));
}

void TestNeuesProtokoll::neueListeOhneLetztesSpiel_data()
{
    QTest::addColumn<bool>("behalten");
    QTest::newRow("neue Spieler") << false;
    QTest::newRow("Spieler beibehalten") << true;
}

void TestNeuesProtokoll::neueListeOhneLetztesSpiel()
{
    // The entry page of the new list shows no game of the old one.
    QFETCH(bool, behalten);
    auto w = laufendeListe();
    MeldungsHelfer meldungen;
    // The game is played in this window so that the entry page really shows a description, which
    // the next checks need to see disappear.
    FensterHilfe::spielen(w.get(), meldungen, 0);
    QCOMPARE(zeilen(), QList<int>({1, 2, 3}));
    QVERIFY(!w->ui->leSpielBeschreibung->text().isEmpty());

    neuOeffnen(w.get(), meldungen);
    namenSetzen(w.get(), {"Otto", "Paul", "Rita"});
    w->chkSpielerBeibehalten->setChecked(behalten);
    w->pbNeu->click();
    QVERIFY(zeilen().isEmpty());
    QCOMPARE(w->ui->leSpielBeschreibung->text(), QString());
    QVERIFY(!w->ui->pbInListeEintragen->isEnabled());

    // As a start on the new list shows it.
    w.reset();
    // The old window is destroyed first by reset. A plain assignment would build the new window
    // before deleting the old one, and both would be open on the database for a moment.
    w = std::make_unique<MainWindow>();
    QCOMPARE(w->ui->leSpielBeschreibung->text(), QString());
}

void TestNeuesProtokoll::ganzeTurnierListe()
{
    // The list keeper sets up a list on "Neu", enters all 36 games and one too many.
    MeldungsHelfer meldungen;
    {
        auto w = laufendeListe();
        neuOeffnen(w.get(), meldungen);
        w->leNeuTischNr->setText(QStringLiteral("8"));
        namenSetzen(w.get(), {"Anna", "Bernd", "Carla"});
        w->pbNeu->click();
        QCOMPARE(w->ui->spbSpielAnzahl->value(), 36);
        // Each fifth game is passed in (i = 4, 9 to 34, seven in all); the others are Kreuz games
        // with i % 3 going round the three players and a second argument that is true for even i.
        for (int i = 0; i < 36; ++i) {
            eintragen(w.get(), meldungen, i % 5 == 4 ? eingepasstRecord(w.get())
                                                     : kreuzRecord(w.get(), i % 3, i % 2 == 0));
            QCOMPARE(w->ui->lcdNumber->intValue(), i + 1);
        }
        // Clears the messages of the 36 entries, so that the one looked for must come from the
        // 37th.
        meldungen.leeren();
        eintragen(w.get(), meldungen, kreuzRecord(w.get(), 0));
        QVERIFY(meldungen.texte().contains(QStringLiteral("Anzahl von 36 Spielen erreicht.")));
        QCOMPARE(zeilen().size(), 36);
    }
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(w->lblListe->text(), QStringLiteral("Erstliste Tisch 8"));
    QCOMPARE(w->uebersichtModel->rowCount(), 36);
    QCOMPARE(zeilen(), [] {
        QList<int> z;
        for (int i = 1; i <= 36; ++i)
            z << i;
        return z;
    }());
    QCOMPARE(teilnehmer().size(), 3);
    QCOMPARE(abfrage(QStringLiteral("SELECT TischNr, AnzahlSpiele FROM Settings")),
             QList<QVariantList>({{8, 36}}));
    // Row 34 is game 35, and 34 % 5 == 4 makes it one of the games passed in, which the overview
    // marks with X in column 16.
    QCOMPARE(w->uebersichtModel->index(34, 16).data().toString(), QStringLiteral("X"));
}

void TestNeuesProtokoll::ersteListeHatNieTischNull()
{
    // "Neu" at table 5, the table number turned down to 0, the series started, three games,
    // the program closed and started again.
    MeldungsHelfer meldungen;
    {
        auto w = laufendeListe();
        neuOeffnen(w.get(), meldungen);
        w->leNeuTischNr->setText(QStringLiteral("5"));
        namenSetzen(w.get(), {"Anna", "Bernd", "Carla"});
        w->pbNeu->click();
        QVERIFY(w->ui->spbTischNr->isEnabled());
        w->ui->spbTischNr->setValue(1);
        // Stepping down and setting 0 directly are two ways to the same value; the lower limit of
        // the spin box has to stop both at 1.
        w->ui->spbTischNr->stepDown();
        w->ui->spbTischNr->setValue(0);
        QCOMPARE(w->ui->spbTischNr->value(), 1);
        meldungen.antworte(QMessageBox::Yes);
        w->ui->pbStartSpiel->click();
        for (int i = 0; i < 3; ++i)
            eintragen(w.get(), meldungen, kreuzRecord(w.get(), i));
        meldungen.antworte(QMessageBox::Yes);
        // close() sends a close event, so the closing code of the window runs, and it returns
        // false if the window refuses. neuUeberstehtAbsturz skips this step on purpose.
        QVERIFY(w->close());
    }
    meldungen.leeren();
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(zeilen(), QList<int>({1, 2, 3}));
    QCOMPARE(teilnehmer().size(), 3);
    QCOMPARE(w->uebersichtModel->rowCount(), 3);
    QCOMPARE(w->lblListe->text(), QStringLiteral("Erstliste Tisch 1"));
}

void TestNeuesProtokoll::neuUeberstehtAbsturz_data()
{
    QTest::addColumn<QStringList>("namen");
    QTest::addColumn<bool>("behalten");
    QTest::newRow("drei Spieler") << QStringList({"Otto", "Paul", "Rita"}) << false;
    QTest::newRow("vier Spieler") << QStringList({"Otto", "Paul", "Rita", "Sven"}) << false;
    // These names are not typed in: for this row they are the players of the old list, expected to
    // be stored again.
    QTest::newRow("Spieler beibehalten") << QStringList({"Anna", "Bernd", "Carla"}) << true;
}

void TestNeuesProtokoll::neuUeberstehtAbsturz()
{
    QFETCH(QStringList, namen);
    QFETCH(bool, behalten);
    MeldungsHelfer meldungen;
    {
        auto w = laufendeListe();
        neuOeffnen(w.get(), meldungen);
        w->leNeuTischNr->setText(QStringLiteral("5"));
        if (behalten)
            w->chkSpielerBeibehalten->setChecked(true);
        else
            namenSetzen(w.get(), namen);
        w->pbNeu->click();
        // The program ends before the first game, without its closing.
    }
    // The first window has been destroyed without close(), so all that is found now was written
    // when "Neu" was pressed.
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(w->lblListe->text(), QStringLiteral("Erstliste Tisch 5"));
    QCOMPARE(w->ui->spbTischNr->value(), 5);
    QStringList gespeichert;
    for (const QVariantList& z : abfrage(QStringLiteral("SELECT Name FROM Teilnehmer")))
        gespeichert << z.value(0).toString();
    QCOMPARE(gespeichert, namen);
    QCOMPARE(w->teilnehmerModel->rowCount(), namen.size());
    QVERIFY(zeilen().isEmpty());
}

void TestNeuesProtokoll::neuNichtGespeichertLaesstAlteListe_data()
{
    QTest::addColumn<QString>("fehler");
    QTest::addColumn<bool>("behalten");
    QTest::addColumn<QString>("meldung");
    // The text comes from the trigger that the test creates; the message of the other two rows is
    // SQLite's own for a database locked by another connection.
    QTest::newRow("Settings abgelehnt") << "trigger" << false << "Platte voll";
    QTest::newRow("Schreibsperre") << "sperre" << false << "database is locked";
    QTest::newRow("Schreibsperre, Spieler beibehalten") << "sperre" << true << "database is locked";
}

void TestNeuesProtokoll::neuNichtGespeichertLaesstAlteListe()
{
    // The disk refuses the new Settings row, or another program holds the write lock.
    QFETCH(QString, fehler);
    QFETCH(bool, behalten);
    QFETCH(QString, meldung);
    MeldungsHelfer meldungen;
    auto w = laufendeListe();
    // All four tables are copied before the page is touched. "Neu" has to change them together or
    // not at all, and each is compared after the failure.
    const QList<QVariantList> spiele = abfrage(QStringLiteral("SELECT * FROM SpielListe"));
    const QList<QVariantList> settings = abfrage(QStringLiteral("SELECT * FROM Settings"));
    const QList<QVariantList> spieler = teilnehmer();
    const QList<QVariantList> register_ = abfrage(QStringLiteral("SELECT * FROM Spieler"));

    neuOeffnen(w.get(), meldungen);
    w->leNeuTischNr->setText(QStringLiteral("5"));
    w->leNeuSerie->setText(QStringLiteral("3"));
    namenSetzen(w.get(), {"Otto", "Paul", "Rita", "Sven"});
    w->chkSpielerBeibehalten->setChecked(behalten);
    // Taken after the fields are filled but before the button is pressed, so the later comparison
    // shows just what the failed attempt changed in the window.
    const QStringList vorher = fenster(w.get());
    QVERIFY(vorher.contains(QStringLiteral("titel=Erstliste Tisch 3")));
    meldungen.leeren();
    {
        // Declared outside the if so that the lock lives until the end of the block: it covers the
        // click and is released before the tables are read and the next attempt is made.
        std::unique_ptr<SchreibSperre> sperre;
        if (fehler == QLatin1String("sperre"))
            sperre = std::make_unique<SchreibSperre>();
        else
            abfrage(QStringLiteral("CREATE TRIGGER voll BEFORE INSERT ON Settings BEGIN SELECT RAISE(ABORT, 'Platte voll'); END"));
        w->pbNeu->click();
    }
    // Exactly one message: the failure is reported once, without further warnings from later
    // steps.
    QCOMPARE(meldungen.meldungen.size(), 1);
    QCOMPARE(meldungen.meldungen.at(0).titel, QStringLiteral("FEHLER"));
    QVERIFY2(meldungen.meldungen.at(0).text.startsWith(QStringLiteral("Das neue Protokoll wurde nicht gespeichert:\n")),
             qPrintable(meldungen.meldungen.at(0).text));
    QVERIFY(meldungen.meldungen.at(0).text.contains(meldung));
    // The stored list is the old one, the window shows it, and the page waits for another try.
    QCOMPARE(abfrage(QStringLiteral("SELECT * FROM SpielListe")), spiele);
    QCOMPARE(abfrage(QStringLiteral("SELECT * FROM Settings")), settings);
    QCOMPARE(teilnehmer(), spieler);
    QCOMPARE(abfrage(QStringLiteral("SELECT * FROM Spieler")), register_);
    QCOMPARE(fenster(w.get()), vorher);
    QCOMPARE(w->ui->tabWidget->currentWidget(), w->neuSeite);

    // A restart shows the same list.
    const QStringList gezeigt = fenster(w.get()).filter(QRegularExpression(QStringLiteral("^(titel|tisch|serie|spieler|uebersicht|blatt|stand)")));
    w.reset();
    // The trigger would refuse the next attempt as well. IF EXISTS is needed because the rows with
    // the lock never create it.
    abfrage(QStringLiteral("DROP TRIGGER IF EXISTS voll"));
    w = std::make_unique<MainWindow>();
    // Only the content of the list is compared. The number of games, date, display, started flag,
    // page states and start button are left out of the comparison with the restarted window.
    QCOMPARE(fenster(w.get()).filter(QRegularExpression(QStringLiteral("^(titel|tisch|serie|spieler|uebersicht|blatt|stand)"))),
             gezeigt);

    // Once the database takes it, the new list starts.
    neuOeffnen(w.get(), meldungen);
    w->leNeuTischNr->setText(QStringLiteral("5"));
    namenSetzen(w.get(), {"Otto", "Paul", "Rita"});
    w->chkSpielerBeibehalten->setChecked(behalten);
    meldungen.leeren();
    w->pbNeu->click();
    QVERIFY(meldungen.meldungen.isEmpty());
    QVERIFY(zeilen().isEmpty());
    QCOMPARE(abfrage(QStringLiteral("SELECT TischNr FROM Settings")), QList<QVariantList>({{5}}));
    QCOMPARE(teilnehmer().size(), 3);
    // With the players kept, Anna is still on seat 1 although "Otto" was typed into the field.
    QCOMPARE(teilnehmer().at(0).value(1).toString(), behalten ? QStringLiteral("Anna") : QStringLiteral("Otto"));
    QCOMPARE(w->lblListe->text(), QStringLiteral("Erstliste Tisch 5"));
    QVERIFY(!tabTitel(w.get()).contains(QStringLiteral("Neu")));
}

// The class with Q_OBJECT stands in a .cpp file, so the moc output has to be included here, after
// the class is fully defined.
KLADDO_TEST_MAIN(TestNeuesProtokoll)
#include "tst_neuesprotokoll.moc"
