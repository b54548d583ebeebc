// Program start, settings, protocol database, main window form and closing.
#include <QtTest>

#include <QAction>
#include <QDir>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGraphicsScene>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <memory>

#include "hilfe_blatt.h"
#include "hilfe_liste.h"
#include "hilfe_xml.h"
#include "mainwindow.h"
#include "testhilfe.h"
#include "ui_mainwindow.h"

using namespace TestHilfe;

namespace {

// The search goes by object name and by type, so a widget with the right name but another class is
// not found either. The result can be null, and the warning then names the widget in the test
// output.
template <typename T>
T* finde(QWidget* w, const char* name)
{
    T* t = w->findChild<T*>(QString::fromLatin1(name));
    if (!t)
        qWarning("Widget %s fehlt", name);
    return t;
}

// The titles come back in tab order, so comparing the list checks the order of the pages as well
// as their names.
QStringList tabTitel(QTabWidget* t)
{
    QStringList l;
    for (int i = 0; i < t->count(); ++i)
        l << t->tabText(i);
    return l;
}

QStringList spalten(const QString& tabelle)
{
    QStringList s;
    for (const QVariantList& z : abfrage(QStringLiteral("PRAGMA table_info(%1)").arg(tabelle)))
        s << z.value(1).toString() + QLatin1Char(' ') + z.value(2).toString().toLower();
    return s;
}

// Only builds the three-player list in memory. A test changes the fields it cares about and then
// calls schreiben(), which has to happen before a MainWindow is constructed, since the window
// reads the stored list in its constructor. 36 games and group "AB" differ from a new window's 48
// and "AA", so a restored value can be told from a default.
DatenbankFixture dreierListe()
{
    DatenbankFixture f;
    f.register_ = {{1, QStringLiteral("Anna")}, {2, QStringLiteral("Bernd")}, {3, QStringLiteral("Carla")}};
    f.teilnehmer = {{1, QStringLiteral("Anna")}, {2, QStringLiteral("Bernd"), false, true},
                    {3, QStringLiteral("Carla"), true, false}};
    f.tischNr = 7;
    f.serie = 2;
    f.anzahlSpiele = 36;
    f.modus = 0;
    f.gruppe = QStringLiteral("AB");
    return f;
}

// The values after the row number follow the column order of SpielListe, from Spiel to Reizung. A
// new column there means a new value in this initializer.
SpielZeile spiel(int zeile, int wert, int s1, int s2, int s3, int s4 = 0)
{
    // Kreuz mit 1, won or lost by the one player with a non-zero column.
    const int punkte = s1 + s2 + s3 + s4;
    // Gewonnen and Verloren are derived from the sum of the seats: spiel(2, 12, 0, -48, 0) gives
    // punkte = -48, so Gewonnen is 0, Verloren 48 and Spieler2 -48. This holds only while a single
    // seat is non-zero, because points of two seats would be added up or cancel each other.
    return {zeile, {wert, 1, 0, 0, 0, 0, 0, 0, 0, punkte > 0 ? punkte : 0, punkte < 0 ? -punkte : 0,
                    s1, s2, s3, s4, 0, 0}};
}

// What the list keeper sees of a list: players, overview, sheet, standings and dealer.
QStringList sichtbareListe(MainWindow* w)
{
    // Every entry starts with a prefix for its source, so a failed comparison of two snapshots
    // shows which part of the window differs. The order is fixed, because the tests compare the
    // lists element by element.
    QStringList t;
    t << QStringLiteral("spieler=") + ListenHilfe::spalte(w->teilnehmerModel, 1).join(QLatin1Char('|'));
    // Columns 12 to 15 are the four seats. Their headings carry the player names, in the same
    // positions as Spieler1 to Spieler4 in the SpielListe table.
    for (int c = 12; c < 16; ++c)
        t << QStringLiteral("kopf%1=").arg(c) + w->uebersichtModel->headerData(c, Qt::Horizontal).toString();
    for (int r = 0; r < w->uebersichtModel->rowCount(); ++r)
        t << QStringLiteral("uebersicht=") + ListenHilfe::uebersichtZeile(w, r).join(QLatin1Char('|'));
    for (const QString& zelle : BlattHilfe::texte(w->spielRaster))
        t << QStringLiteral("blatt ") + zelle;
    // The settlement rows for three and for four players are both read, whatever the size of the
    // list. Text left behind in the block that is not in use therefore changes the snapshot too.
    for (const auto* block : {&w->abrechnungZeilen3, &w->abrechnungZeilen4})
        for (const QString& zelle : BlattHilfe::texte(*block))
            t << QStringLiteral("abrechnung ") + zelle;
    for (QLineEdit* stand : {w->lePunkte1, w->lePunkte2, w->lePunkte3, w->lePunkte4})
        t << QStringLiteral("stand=") + stand->text();
    // The dealer is read from the status bar's current message, so any other message showing at
    // that moment would end up in the snapshot.
    t << QStringLiteral("geber=") + w->statusLeiste->currentMessage();
    return t;
}

} // namespace

// Qt Test runs the private slots in the order of declaration and takes a slot ending in _data as
// the source of rows for the slot of the same name. Most tests follow one pattern: store a list or
// settings, construct a MainWindow, then compare its widgets and models with what abfrage() and
// einstellung() read back.
class TestStart : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before every test function and again before every data row, so no row
    // builds on what the previous one stored.
    void init() { allesLoeschen(); }

    void ersterStart();
    void einstellungenWerdenGelesen();
    void formUndMenues();
    void gespeicherteListeWirdWiederhergestellt();
    void ergebnisListeUndFremdeGruppe();
    void nurGespeicherterTischNullLeert_data();
    void nurGespeicherterTischNullLeert();
    void zweitlisteWirdBeimStartGeleert();
    void leeresRegisterZeigtNurHilfe_data();
    void leeresRegisterZeigtNurHilfe();
    void listeOhneRegisterKommtWieder_data();
    void listeOhneRegisterKommtWieder();
    void schliessen();
    void datenbankZuruecksetzen();
    void datenbankZuruecksetzenUnterSchreibsperre();
    void speichernOhneSpieler_data();
    void speichernOhneSpieler();
    void volleListeMeldetSichImFenster();
    void datenbankNichtZuOeffnen();
    void kleinerBildschirm_data();
    void kleinerBildschirm();
    void einstellungsDialog();
    void tabUebergehtAusnahmen();
    void infoBox();
    void sicherungsIntervall();
};

void TestStart::ersterStart()
{
    QVERIFY(!QFile::exists(datenOrdner() + QStringLiteral("/kladdo.db")));
    // The folder itself is removed, not just the database, so the constructor has to create both.
    QDir(datenOrdner()).removeRecursively();
    // The helper is created before the window, so that a message box raised inside the constructor
    // would be recorded as well. The last check of this test relies on that.
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();

    QVERIFY(QFile::exists(datenbankDatei()));
    // The comparison covers names, types and order. Order matters because other tests read and
    // write whole rows by position, for example the Settings row in schliessen().
    QCOMPARE(spalten(QStringLiteral("SpielListe")),
             QStringList({"Zeile int", "Spiel int", "Mit int", "Ohne int", "Hand boolean",
                          "Schneider boolean", "AngSchneider boolean", "Schwarz boolean",
                          "AngSchwarz boolean", "Offen boolean", "Gewonnen int", "Verloren int",
                          "Spieler1 int", "Spieler2 int", "Spieler3 int", "Spieler4 int",
                          "Eingepasst boolean", "Reizung int"}));
    QCOMPARE(spalten(QStringLiteral("Teilnehmer")),
             QStringList({"MgldNr int", "Name varchar(40)", "Mitglied boolean", "Preisskat boolean"}));
    QCOMPARE(spalten(QStringLiteral("Settings")),
             QStringList({"Zeile int", "TischNr int", "Serie int", "AnzahlSpiele int", "Modus int",
                          "BlPunkte int", "Datum date", "Gruppe varchar(20)"}));
    // The register (Spieler) and the players of the current list (Teilnehmer) share one structure.
    // Teilnehmer was compared with literal names just before, so two missing tables cannot pass as
    // equal here.
    QCOMPARE(spalten(QStringLiteral("Spieler")), spalten(QStringLiteral("Teilnehmer")));

    // Settings keys with their defaults.
    QCOMPARE(einstellung("databasepath").toString(), datenOrdner());
    const QList<QPair<const char*, double>> betraege = {
        {"platz1", 0.0}, {"platz2", 1.5}, {"platz3", 2.5}, {"platz4", 3.0}, {"Kartengeld", 1.0},
        {"VerlSpiel1Bis5", 1.0}, {"VerlSpielAb6", 2.0}, {"Preisskat", 10.0}};
    // QCOMPARE on doubles allows a relative tolerance, which shrinks to nothing at zero: platz1
    // must be exactly 0.0.
    for (const auto& b : betraege)
        QCOMPARE(einstellung(QString::fromLatin1(b.first)).toDouble(), b.second);
    QCOMPARE(einstellung("GewSpieleMinusVerlSpiele").toInt(), 50);
    QCOMPARE(einstellung("VerlSpieleDerGegenSpieler3").toInt(), 40);
    QCOMPARE(einstellung("VerlSpieleDerGegenSpieler4").toInt(), 30);
    QCOMPARE(einstellung("sicherheitskopieintervall").toInt(), 5);
    QCOMPARE(einstellung("spielstandmitfabianpunkten").toBool(), true);
    // These two keys are not written at the first start. The club name shown by the window is a
    // fallback that exists only in memory.
    QVERIFY(!einstellung("vereinsname").isValid());
    QVERIFY(!einstellung("spielstopzeit").isValid());
    QCOMPARE(w->vereinsname, QStringLiteral("MeinVerein"));

    // A new database: four empty player rows, the help page shown, the game pages disabled.
    QCOMPARE(w->teilnehmerModel->rowCount(), 4);
    // The numbered rows exist in the model only. The query below finds the Teilnehmer table still
    // empty, so merely opening the program stores no players.
    for (int r = 0; r < 4; ++r)
        QCOMPARE(w->teilnehmerModel->index(r, 0).data().toInt(), r + 1);
    QVERIFY(abfrage(QStringLiteral("SELECT * FROM Teilnehmer")).isEmpty());
    QCOMPARE(w->ui->tabWidget->currentWidget(), w->ui->tabBeschreibung);
    QVERIFY(!w->ui->tabUebersicht->isEnabled());
    QVERIFY(!w->ui->tabSpieleintrag->isEnabled());
    QVERIFY(!w->ui->tabSpieleListe->isEnabled());

    QCOMPARE(w->windowTitle(), QStringLiteral("Kladdo"));
    QCOMPARE(w->minimumSize(), QSize(1003, 741));
    QTimer* sicherung = w->findChild<QTimer*>(QStringLiteral("timerSicherheitskopie"));
    QVERIFY(sicherung && sicherung->isActive());
    // The default of 5 minutes in milliseconds: 5 * 60000 = 300000.
    QCOMPARE(sicherung->interval(), 300000);
    // No stop time is stored yet, so the time limit timer exists but does not run.
    QVERIFY(!w->findChild<QTimer*>(QStringLiteral("timerZeitLimit"))->isActive());
    QVERIFY(meldungen.meldungen.isEmpty());
}

void TestStart::einstellungenWerdenGelesen()
{
    // Everything is stored before the window is constructed, because the constructor reads the
    // settings. The values cover three cases: keys that are kept, keys the start overwrites, and a
    // key that is absent.
    setzeEinstellung(QStringLiteral("Kartengeld"), 2.5);
    setzeEinstellung(QStringLiteral("GewSpieleMinusVerlSpiele"), 70);
    setzeEinstellung(QStringLiteral("sicherheitskopieintervall"), 17);
    setzeEinstellung(QStringLiteral("databasepath"), QStringLiteral("/irgendwo"));
    setzeEinstellung(QStringLiteral("spielstandmitfabianpunkten"), false);
    setzeEinstellung(QStringLiteral("vereinsname"), QStringLiteral("Skatfreunde"));
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(w->kartengeld, 2.5);
    QCOMPARE(w->gewSpieleMinusVerlSpiele, 70);
    // platz2 was not stored, so its default is filled in next to the stored amounts.
    QCOMPARE(w->platz2, 1.5);
    // The start writes two keys anew whatever they held: the interval of 17 is back at 5, and the
    // foreign path is replaced by the data folder.
    QCOMPARE(einstellung("sicherheitskopieintervall").toInt(), 5);
    QCOMPARE(einstellung("databasepath").toString(), datenOrdner());
    QCOMPARE(einstellung("spielstandmitfabianpunkten").toBool(), false);
    QCOMPARE(w->vereinsname, QStringLiteral("Skatfreunde"));
}

void TestStart::formUndMenues()
{
    auto w = std::make_unique<MainWindow>();
    auto* tabs = finde<QTabWidget>(w.get(), "tabWidget");
    QCOMPARE(tabTitel(tabs), QStringList({"Einstellungen", "Spielübersicht", "Spieleintrag",
                                           "Spieleliste", "Beschreibung"}));
    // The window is never shown in this test, so isVisible() would be false for every widget.
    // isVisibleTo() tells whether the widget would appear if the window were shown.
    QVERIFY(!w->ui->lblGruppenId->isVisibleTo(w.get()));
    QVERIFY(!w->ui->cmbGruppenId->isVisibleTo(w.get()));

    auto* gruppen = finde<QComboBox>(w.get(), "cmbGruppenId");
    QStringList ids;
    for (int i = 0; i < gruppen->count(); ++i)
        ids << gruppen->itemText(i);
    QCOMPARE(ids, QStringList({"AA", "AB", "AC", "AD", "AE", "EF"}));
    QCOMPARE(gruppen->currentText(), QStringLiteral("AA"));
    QCOMPARE(w->gruppe, QStringLiteral("AA"));

    auto* tisch = finde<QSpinBox>(w.get(), "spbTischNr");
    // QSpinBox clamps a value outside its range, so 150 turning into 99 proves the upper limit.
    tisch->setValue(150);
    QCOMPARE(tisch->value(), 99);
    // Table 0 belongs to a second list only.
    QCOMPARE(tisch->minimum(), 1);
    auto* serie = finde<QSpinBox>(w.get(), "spbSerie");
    QCOMPARE(serie->minimum(), 1);
    QCOMPARE(serie->maximum(), 99);
    auto* anzahl = finde<QSpinBox>(w.get(), "spbSpielAnzahl");
    QCOMPARE(anzahl->minimum(), 1);
    QCOMPARE(anzahl->maximum(), 1000);
    QCOMPARE(anzahl->value(), 48);

    // The entry page's start state.
    for (const char* an : {"tbKreuz", "tb1", "tbMit", "tbGewonnen"})
        QVERIFY2(finde<QToolButton>(w.get(), an)->isChecked(), an);
    for (const char* aus : {"tbSchneiderAngesagt", "tbSchneiderSchwarz", "tbSchwarzAngesagt"})
        QVERIFY2(!finde<QToolButton>(w.get(), aus)->isEnabled(), aus);
    QVERIFY(!finde<QPushButton>(w.get(), "pbInListeEintragen")->isEnabled());
    // The display holds the number of the next game: 1 for an empty list, and 3 in the restore
    // test, where two games are stored.
    QCOMPARE(w->ui->lcdNumber->intValue(), 1);
    // The ":/" path points into the compiled-in resources, so this fails when the image is missing
    // from the build and not when a file is missing on disk.
    QVERIFY(QFile::exists(QStringLiteral(":/Images/Kreuz.png")));
    QCOMPARE(w->ui->tbKreuz->iconSize(), QSize(96, 96));
    // QButtonGroup gives negative ids to buttons added without one. The positive ids here show
    // that they are assigned explicitly, and renumbering them has to be done on purpose.
    QCOMPARE(w->grpSpiel->id(w->ui->tbGrang), 54);
    QCOMPARE(w->grpSpieler->id(w->ui->tbSpieler4), 43);
    QCOMPARE(w->grpMatadore->id(w->ui->tb11), 11);

    // Tool bar and status bar.
    QCOMPARE(w->lblListe->text(), QStringLiteral("Liste"));
    QCOMPARE(w->lblModus->text(), QStringLiteral("Turniermodus"));
    QVERIFY(w->leReizung->isReadOnly());
    QCOMPARE(w->leReizung->palette().color(QPalette::Text), QColor(Qt::red));
    QCOMPARE(w->leRestZeit->palette().color(QPalette::Text), QColor(Qt::darkGreen));
    // QMainWindow::statusBar() creates a new bar when none is set. Comparing the pointers makes
    // sure that statusLeiste is the one installed.
    QCOMPARE(w->statusBar(), w->statusLeiste);
    QVERIFY(!w->statusLeiste->isSizeGripEnabled());
    for (QLineEdit* le : {w->lePunkte1, w->lePunkte2, w->lePunkte3, w->lePunkte4})
        QVERIFY(!le->isEnabled());

    // Menus.
    QStringList menues;
    for (QAction* a : w->menuBar()->actions())
        menues << a->text();
    QCOMPARE(menues, QStringList({"Liste", "Zweitliste", "Modus"}));
    QStringList liste;
    // Separators are turned into "-", so the grouping of the entries is checked along with their
    // order.
    for (QAction* a : w->menuListe->actions())
        liste << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(liste, QStringList({"Neu", "-", "Laden", "Speichern", "-", "Datenbank zuruecksetzen",
                                 "Info Kladdo", "Einstellungen"}));
    QVERIFY(!w->menuZweitliste->isEnabled());
    QVERIFY(w->menuModus->isEnabled());
    QAction* turnier = w->findChild<QAction*>(QStringLiteral("actionTurnier"));
    QVERIFY(turnier->isChecked());
    // Checking one mode must clear the other, which shows that the two actions exclude each other.
    w->findChild<QAction*>(QStringLiteral("actionBierlachs"))->setChecked(true);
    QVERIFY(!turnier->isChecked());

    // The focus chain of the form, in order; tb10, tb11 and the group ids are not in it.
    const QStringList kette = {
        "spbSpielAnzahl", "leListenName", "spbTischNr", "spbSerie", "lePlKosten1", "lePlKosten2",
        "lePlKosten3", "lePlKosten4", "leKartengeld", "leVerlSpiele1Bis5", "leVerlSpieleAb6",
        "lePreisSkat", "leGewSpieleAbzglVerlSpiele", "leVerlSpieleDerGegenspieler4",
        "leVerlSpieleDerGegenspieler3", "tblViewSpieler", "pbUp", "pbStartSpiel", "pbDown",
        "deDatum", "leTischnrAnzeige", "leSerie", "tbKreuz", "tbPik", "tbHerz", "tbKaro", "tbGrang",
        "tbNull", "tbEingepasst", "tb1", "tb2", "tb3", "tb4", "tb5", "tb6", "tb7", "tb8", "tb9",
        "tbMit", "tbOhne", "tbHand", "tbOffen", "tbSchneider", "tbSchneiderAngesagt",
        "tbSchneiderSchwarz", "tbSchwarzAngesagt", "tbGewonnen", "tbVerloren", "tbSpieler1",
        "tbSpieler2", "tbSpieler3", "tbSpieler4", "leSpielBeschreibung", "pbFertig",
        "pbInListeEintragen"};
    // Checks each neighbouring pair of names. The last name has no successor in the list, which is
    // why the loop stops one short.
    for (int i = 0; i + 1 < kette.size(); ++i) {
        QWidget* a = w->findChild<QWidget*>(kette[i]);
        QWidget* b = w->findChild<QWidget*>(kette[i + 1]);
        QWidget* n = a->nextInFocusChain();
        // Skip what the form does not name (inner line edits, tab bars, later pages).
        const QStringList verboten = {"tb10", "tb11", "cmbGruppenId"};
        // Walks on from a until it meets something that decides the pair: b itself, a again after
        // a full circle, a listed name out of turn, or a forbidden widget. Only b counts as
        // success. Stopping at a keeps the loop from running forever when b is not in the chain.
        while (n != b && n != a && !kette.contains(n->objectName())
               && !verboten.contains(n->objectName()))
            n = n->nextInFocusChain();
        // The message shows the start of the pair and the widget where the walk ended, which
        // points to the place where the order breaks.
        QVERIFY2(n == b, qPrintable(kette[i] + QStringLiteral(" -> ") + n->objectName()));
    }
}

void TestStart::gespeicherteListeWirdWiederhergestellt()
{
    DatenbankFixture f = dreierListe();
    f.spiele = {spiel(1, 12, 24, 0, 0), spiel(2, 12, 0, -48, 0)};
    f.schreiben();
    // With "openend" there is no time limit, so the timer must stay idle although a started series
    // is restored. The last check of this test depends on it.
    setzeEinstellung(QStringLiteral("spielstopzeit"), QStringLiteral("openend"));
    auto w = std::make_unique<MainWindow>();

    QCOMPARE(w->teilnehmerModel->rowCount(), 3);
    QCOMPARE(w->spielerName(0), QStringLiteral("Anna"));
    QCOMPARE(w->spielerName(2), QStringLiteral("Carla"));
    QCOMPARE(w->anzahlSpieler, 3);
    // A three-player list hides the fourth seat, both its score field and its button.
    QVERIFY(!w->lePunkte4->isVisibleTo(w.get()));
    QVERIFY(!w->ui->tbSpieler4->isVisibleTo(w.get()));
    QCOMPARE(w->ui->spbTischNr->value(), 7);
    QCOMPARE(w->ui->spbSerie->value(), 2);
    QCOMPARE(w->ui->spbSpielAnzahl->value(), 36);
    QVERIFY(!w->ui->spbSpielAnzahl->isEnabled());
    QCOMPARE(w->ui->deDatum->date(), QDate(2026, 12, 18));
    QCOMPARE(w->gruppe, QStringLiteral("AB"));
    // A restored list sets "Turnier Modus", while a new window shows "Turniermodus". Both texts
    // are compared exactly, so they cannot be exchanged for one another.
    QCOMPARE(w->lblModus->text(), QStringLiteral("Turnier Modus"));
    QCOMPARE(w->lblListe->text(), QStringLiteral("Erstliste Tisch 7"));
    QVERIFY(w->serieGestartet);
    QVERIFY(w->ui->tabSpieleintrag->isEnabled());
    QVERIFY(!w->ui->pbStartSpiel->isEnabled());

    // The stored games are back in the overview, in order, and the list is locked.
    QCOMPARE(w->uebersichtModel->rowCount(), 2);
    QCOMPARE(w->uebersichtModel->index(1, 0).data().toString(), QStringLiteral("2"));
    // Row 1 is the second game and column 13 the second seat, so this cell holds Bernd's lost
    // game.
    QCOMPARE(w->uebersichtModel->index(1, 13).data().toString(), QStringLiteral("-48"));
    QCOMPARE(w->uebersichtModel->headerData(12, Qt::Horizontal).toString(), QStringLiteral("Anna"));
    QCOMPARE(w->ui->tbSpieler2->text(), QStringLiteral("Bernd"));
    QVERIFY(!w->menuModus->isEnabled());
    QVERIFY(!w->ui->pbUp->isEnabled());
    QCOMPARE(w->ui->lcdNumber->intValue(), 3);
    QVERIFY(!w->findChild<QTimer*>(QStringLiteral("timerZeitLimit"))->isActive());
}

void TestStart::ergebnisListeUndFremdeGruppe()
{
    DatenbankFixture f = dreierListe();
    f.modus = 1;
    f.serie = 4;
    f.gruppe = QStringLiteral("ZZ");
    // Seven games are stored while the fixture's planned number stays at 36. That difference shows
    // where the restored number comes from.
    for (int i = 1; i <= 7; ++i)
        f.spiele << spiel(i, 12, 24, 0, 0);
    f.schreiben();
    MeldungsHelfer meldungen; // a full list announces "Rundenende erreicht!"
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(w->lblModus->text(), QStringLiteral("Ergebnis Mode"));
    // In this mode the number of games follows the stored rows, 7 and not 36, and the series is
    // shown as 1 although 4 is stored.
    QCOMPARE(w->ui->spbSpielAnzahl->value(), 7);
    QCOMPARE(w->ui->spbSerie->value(), 1);
    QCOMPARE(w->ui->cmbGruppenId->currentText(), QStringLiteral("ZZ"));
    // The group "ZZ" is not among the six built-in ids. It is added to the box as a seventh entry
    // so that it can be selected.
    QCOMPARE(w->ui->cmbGruppenId->count(), 7);
    QVERIFY(!w->ui->cmbGruppenId->isEnabled());
    QCOMPARE(w->gruppe, QStringLiteral("ZZ"));
}

void TestStart::nurGespeicherterTischNullLeert_data()
{
    QTest::addColumn<bool>("mitSettings");
    QTest::addColumn<int>("tisch");
    QTest::addColumn<QString>("titel");
    // A stored table number other than 0 marks a first list, which a start has to keep.
    QTest::newRow("Erstliste") << true << 4 << "Erstliste Tisch 4";
    // Players and games without their Settings row (a "Neu" of an older version that ended
    // before its first game): kept, not taken for a second list.
    QTest::newRow("ohne Settings") << false << 0 << "Erstliste Tisch 1";
}

void TestStart::nurGespeicherterTischNullLeert()
{
    QFETCH(bool, mitSettings);
    QFETCH(int, tisch);
    QFETCH(QString, titel);
    DatenbankFixture f = dreierListe();
    // Without a Settings row the table number set on the next line has nowhere to be stored, so
    // the window has to fall back to table 1.
    f.mitSettings = mitSettings;
    f.tischNr = tisch;
    f.spiele = {spiel(1, 12, 24, 0, 0)};
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(w->lblListe->text(), titel);
    // The database and the window are both checked, because a list could vanish from one and still
    // be present in the other.
    QCOMPARE(abfrage(QStringLiteral("SELECT Zeile FROM SpielListe")).size(), 1);
    QCOMPARE(abfrage(QStringLiteral("SELECT * FROM Teilnehmer")).size(), 3);
    QCOMPARE(w->teilnehmerModel->rowCount(), 3);
    QCOMPARE(w->uebersichtModel->rowCount(), 1);
    QVERIFY(w->serieGestartet);
}

void TestStart::zweitlisteWirdBeimStartGeleert()
{
    DatenbankFixture f = dreierListe();
    // A stored table number of 0 marks a second list. The start drops its games and players but
    // leaves the register, which is why Spieler still has three rows at the end.
    f.tischNr = 0;
    f.spiele = {spiel(1, 12, 24, 0, 0)};
    f.schreiben();
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(w->lblListe->text(), QStringLiteral("Leere Liste"));
    QVERIFY(abfrage(QStringLiteral("SELECT * FROM SpielListe")).isEmpty());
    QVERIFY(abfrage(QStringLiteral("SELECT * FROM Teilnehmer")).isEmpty());
    QCOMPARE(abfrage(QStringLiteral("SELECT * FROM Spieler")).size(), 3);
    QVERIFY(!w->serieGestartet);
}

void TestStart::leeresRegisterZeigtNurHilfe_data()
{
    QTest::addColumn<int>("spieler");
    // One and two players are both below the three that a list needs. With three or more, the list
    // comes back even without a register, as listeOhneRegisterKommtWieder() checks.
    QTest::newRow("ein Spieler") << 1;
    QTest::newRow("zwei Spieler") << 2;
}

void TestStart::leeresRegisterZeigtNurHilfe()
{
    // No register and no list's players: a set-up that was never finished.
    QFETCH(int, spieler);
    DatenbankFixture f = dreierListe();
    f.register_.clear();
    f.teilnehmer = f.teilnehmer.mid(0, spieler);
    f.spiele = {spiel(1, 12, 24, 0, 0)};
    f.schreiben();
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(w->ui->tabWidget->currentWidget(), w->ui->tabBeschreibung);
    QVERIFY(!w->ui->tabSpieleintrag->isEnabled());
    QCOMPARE(w->uebersichtModel->rowCount(), 0);
    QCOMPARE(w->lblListe->text(), QStringLiteral("Liste"));
    // The game is not shown, but it is not deleted either: the start leaves the stored row alone.
    QCOMPARE(abfrage(QStringLiteral("SELECT * FROM SpielListe")).size(), 1);
}

void TestStart::listeOhneRegisterKommtWieder_data()
{
    QTest::addColumn<QString>("weg");
    QTest::addColumn<int>("spieler");
    QTest::addColumn<int>("tisch");
    // The first column selects how the list gets into the window, the other two give the expected
    // number of players and the table number. The last row is the only one with four players, so
    // it also covers the fourth seat.
    QTest::newRow("erster Start, Laden") << "laden" << 3 << 7;
    QTest::newRow("nach Zuruecksetzen, Laden") << "zuruecksetzen" << 3 << 7;
    QTest::newRow("Namen in der Spielertabelle") << "tabelle" << 4 << 1;
}

void TestStart::listeOhneRegisterKommtWieder()
{
    // The register stays empty, while the list's players, games and Settings row are stored.
    QFETCH(QString, weg);
    QFETCH(int, spieler);
    QFETCH(int, tisch);
    MeldungsHelfer meldungen;
    QStringList vorher;
    {
        // The reset path needs a stored list before the window starts, so that the reset has
        // something to remove.
        if (weg == QLatin1String("zuruecksetzen"))
            dreierListe().schreiben();
        auto w = std::make_unique<MainWindow>();
        if (weg == QLatin1String("zuruecksetzen")) {
            // Answers are queued before the call that asks the question, because the call does not
            // return until its message box has been answered.
            meldungen.antworte(QMessageBox::Yes);
            w->onDeleteDatabase();
        }
        QCOMPARE(w->ui->tabWidget->currentWidget(), w->ui->tabBeschreibung);
        if (weg == QLatin1String("tabelle")) {
            const QStringList namen = {"Anna", "Bernd", "Carla", "Dora"};
            for (int r = 0; r < namen.size(); ++r)
                QVERIFY(w->teilnehmerModel->setData(w->teilnehmerModel->index(r, 1), namen[r]));
            meldungen.antworte(QMessageBox::Yes);
            w->ui->pbStartSpiel->click();
            // Column 15 is the fourth seat. Its heading shows that the start took over the names
            // typed into the table.
            QCOMPARE(w->uebersichtModel->headerData(15, Qt::Horizontal).toString(), QStringLiteral("Dora"));
        } else {
            // The file is written and its path handed over in xmlLadeDatei before the load is
            // started.
            w->xmlLadeDatei = XmlHilfe::schreibeDatei(datenOrdner() + QStringLiteral("/liste.xml"),
                                                      XmlHilfe::erwartetesXml().toUtf8());
            w->loadXmlProtokoll();
        }
        // A game of every player, so that no totals cell waits for its first game.
        for (int sitz = 0; sitz < spieler; ++sitz)
            ListenHilfe::eintragen(w.get(), meldungen, ListenHilfe::kreuzRecord(w.get(), sitz));
        // Error texts such as "Die Datenbank wurde nicht zurueckgesetzt" contain "nicht", so this
        // one word is enough to notice a failed step in any of the three ways.
        QVERIFY(!meldungen.texte().join(QLatin1Char('|')).contains(QStringLiteral("nicht")));
        // The snapshot is taken while the first window still holds the list. That window is then
        // closed and destroyed at the end of the block, so the second one shows only what was
        // stored.
        vorher = sichtbareListe(w.get());
        meldungen.antworte(QMessageBox::Yes);
        QVERIFY(w->close());
    }
    QVERIFY(abfrage(QStringLiteral("SELECT * FROM Spieler")).isEmpty());
    const int spiele = ListenHilfe::zeilen().size();
    // The typed-in list has just the 4 games entered above, one per seat. The loaded lists have 7:
    // the 3 entered here and 4 that came with the file.
    QCOMPARE(spiele, weg == QLatin1String("tabelle") ? 4 : 7);

    auto w = std::make_unique<MainWindow>();
    QCOMPARE(sichtbareListe(w.get()), vorher);
    QCOMPARE(w->teilnehmerModel->rowCount(), spieler);
    QCOMPARE(w->anzahlSpieler, spieler);
    QCOMPARE(w->uebersichtModel->rowCount(), spiele);
    QCOMPARE(w->lblListe->text(), QStringLiteral("Erstliste Tisch %1").arg(tisch));
    // Stored players are enough to open on the settings page. The help page is for a start without
    // a usable list.
    QCOMPARE(w->ui->tabWidget->currentWidget(), w->ui->tabEinstellungen);
    for (QWidget* seite : {w->ui->tabUebersicht, w->ui->tabSpieleintrag, w->ui->tabSpieleListe})
        QVERIFY(seite->isEnabled());
    QVERIFY(w->serieGestartet);

    // "Neu" opened and left deletes nothing; "Neu" with the players kept deletes the games
    // and keeps the players, as it does for every list.
    const QList<QVariantList> teilnehmer = abfrage(QStringLiteral("SELECT * FROM Teilnehmer"));
    // The first round opens "Neu" and cancels it. The stored games and the overview must be
    // unchanged before the second round goes through with it.
    meldungen.antworte(QMessageBox::Yes);
    w->onNewProtokoll();
    w->pbNeuAbbruch->click();
    QCOMPARE(ListenHilfe::zeilen().size(), spiele);
    QCOMPARE(w->uebersichtModel->rowCount(), spiele);
    meldungen.antworte(QMessageBox::Yes);
    w->onNewProtokoll();
    QVERIFY(w->chkSpielerBeibehalten->isEnabled());
    w->chkSpielerBeibehalten->setChecked(true);
    // Drops the question asked when "Neu" was opened, so the check after the click sees only
    // messages raised by the click itself.
    meldungen.leeren();
    w->pbNeu->click();
    QVERIFY2(meldungen.meldungen.isEmpty(), qPrintable(meldungen.texte().join(QLatin1Char('|'))));
    QVERIFY(ListenHilfe::zeilen().isEmpty());
    QCOMPARE(abfrage(QStringLiteral("SELECT * FROM Teilnehmer")), teilnehmer);
    QCOMPARE(w->uebersichtModel->rowCount(), 0);
}

void TestStart::schliessen()
{
    DatenbankFixture f = dreierListe();
    f.schreiben();
    // A real stop time is stored so that the change to "openend" can be seen. It must happen only
    // when closing is confirmed.
    setzeEinstellung(QStringLiteral("spielstopzeit"), QStringLiteral("23:59"));
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->ui->spbSerie->setEnabled(true);
    // The new series exists only in the form at first. After the refused close the database still
    // holds 2, and after the confirmed one it holds 5.
    w->ui->spbSerie->setValue(5);

    meldungen.antworte(QMessageBox::No);
    // close() returns false when the window ignores the close event, and the window then stays
    // open.
    QVERIFY(!w->close());
    QVERIFY(w->isVisible());
    QCOMPARE(meldungen.meldungen.last().titel, QStringLiteral("FRAGE"));
    QCOMPARE(meldungen.meldungen.last().text, QStringLiteral("Kladdo beenden?"));
    QCOMPARE(einstellung("spielstopzeit").toString(), QStringLiteral("23:59"));
    QCOMPARE(abfrage(QStringLiteral("SELECT Serie FROM Settings")).value(0).value(0).toInt(), 2);

    meldungen.antworte(QMessageBox::Yes);
    QVERIFY(w->close());
    QCOMPARE(einstellung("spielstopzeit").toString(), QStringLiteral("openend"));
    const QList<QVariantList> row = abfrage(QStringLiteral("SELECT * FROM Settings"));
    QCOMPARE(row.size(), 1);
    // The values follow the column order of Settings: row 1, table 7, the changed series 5, 36
    // games, mode 0, BlPunkte 500, the date as text and the group.
    QCOMPARE(row[0], QVariantList({1, 7, 5, 36, 0, 500, QStringLiteral("2026-12-18"),
                                   QStringLiteral("AB")}));
}

void TestStart::datenbankZuruecksetzen()
{
    DatenbankFixture f = dreierListe();
    f.spiele = {spiel(1, 12, 24, 0, 0)};
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();

    meldungen.antworte(QMessageBox::No);
    // A refused reset must leave both the stored game and the one on display.
    w->onDeleteDatabase();
    QCOMPARE(meldungen.texte().last(), QStringLiteral("Datenbank zuruecksetzen?"));
    QCOMPARE(abfrage(QStringLiteral("SELECT * FROM SpielListe")).size(), 1);
    QCOMPARE(w->uebersichtModel->rowCount(), 1);

    meldungen.antworte(QMessageBox::Yes);
    w->onDeleteDatabase();
    QVERIFY(abfrage(QStringLiteral("SELECT * FROM SpielListe")).isEmpty());
    QVERIFY(abfrage(QStringLiteral("SELECT * FROM Spieler")).isEmpty());
    QVERIFY(abfrage(QStringLiteral("SELECT * FROM Settings")).isEmpty());
    // The reset leaves empty tables with all 18 columns in place, so the window can go on working
    // without a restart.
    QCOMPARE(spalten(QStringLiteral("SpielListe")).size(), 18);
    QCOMPARE(w->uebersichtModel->rowCount(), 0);
    // The player table is back to the four empty rows of a first start.
    QCOMPARE(w->teilnehmerModel->rowCount(), 4);
    QVERIFY(w->teilnehmerModel->index(0, 1).data().toString().isEmpty());
    QCOMPARE(w->ui->tabWidget->currentWidget(), w->ui->tabBeschreibung);
    QVERIFY(!w->ui->tabSpieleListe->isEnabled());
    QVERIFY(w->db.isOpen());
    // The ranking is empty but keeps its headings.
    QCOMPARE(w->ranglisteModel->rowCount(), 0);
    QCOMPARE(w->ranglisteModel->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));

    // The window shows what a start on the reset database shows.
    auto gezeigt = [](MainWindow* m) {
        return QStringList({QString::number(m->ui->spbTischNr->value()), m->ui->leTischnrAnzeige->text(),
                            QString::number(m->ui->spbSerie->value()), m->statusLeiste->currentMessage(),
                            m->lePunkte1->text(), QString::number(m->ui->spbSpielAnzahl->value()),
                            QString::number(m->anzahlSpieler), QString::number(m->lePunkte4->isVisibleTo(m)),
                            QString::number(m->ui->tbSpieler4->isVisibleTo(m))});
    };
    // The values have to be read before the window is destroyed. Only then is the second window
    // started, on the same reset database.
    const QStringList nachReset = gezeigt(w.get());
    w.reset();
    auto frisch = std::make_unique<MainWindow>();
    QCOMPARE(nachReset, gezeigt(frisch.get()));
}

void TestStart::datenbankZuruecksetzenUnterSchreibsperre()
{
    DatenbankFixture f = dreierListe();
    f.spiele = {spiel(1, 12, 24, 0, 0), spiel(2, 12, 0, -48, 0)};
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    const QStringList tabellen = {QStringLiteral("SpielListe"), QStringLiteral("Settings"),
                                  QStringLiteral("Teilnehmer"), QStringLiteral("Spieler")};
    // Reads the four tables in the order of the list above, so element 0 of the result holds the
    // games.
    const auto gespeichert = [&tabellen] {
        QList<QList<QVariantList>> t;
        for (const QString& tabelle : tabellen)
            t << abfrage(QStringLiteral("SELECT * FROM %1").arg(tabelle));
        return t;
    };
    const auto gezeigt = [](MainWindow* m) {
        // Extends the common snapshot with what a reset would change: title, spin boxes, current
        // page, enabled pages and the started flag. The page flags are written as digits, so three
        // enabled pages give "seiten=111".
        QStringList t = sichtbareListe(m);
        t << QStringLiteral("titel=") + m->lblListe->text()
          << QStringLiteral("tisch=%1 serie=%2 anzahl=%3").arg(m->ui->spbTischNr->value())
                 .arg(m->ui->spbSerie->value()).arg(m->ui->spbSpielAnzahl->value())
          << QStringLiteral("seite=") + m->ui->tabWidget->currentWidget()->objectName()
          << QStringLiteral("seiten=%1%2%3").arg(m->ui->tabUebersicht->isEnabled())
                 .arg(m->ui->tabSpieleintrag->isEnabled()).arg(m->ui->tabSpieleListe->isEnabled())
          << QStringLiteral("gestartet=%1").arg(m->serieGestartet);
        return t;
    };
    const QList<QList<QVariantList>> vorher = gespeichert();
    // Makes sure that the fixture really is stored. Otherwise the later comparisons would hold for
    // four empty tables as well.
    QCOMPARE(vorher.at(0).size(), 2);
    const QStringList anzeige = gezeigt(w.get());

    // Another program holds the write lock: the reset says so and leaves the list.
    {
        // The lock lasts until the end of this block, so the reset has to fail inside it. Reading
        // still works meanwhile, and the comparison below shows that nothing was deleted.
        SchreibSperre sperre;
        meldungen.leeren();
        meldungen.antworte(QMessageBox::Yes);
        w->onDeleteDatabase();
        QCOMPARE(gespeichert(), vorher);
    }
    // Exactly two messages: the question and then the error. The checks that follow rely on this
    // order.
    QCOMPARE(meldungen.texte().size(), 2);
    QCOMPARE(meldungen.meldungen.at(0).text, QStringLiteral("Datenbank zuruecksetzen?"));
    QCOMPARE(meldungen.meldungen.at(1).titel, QStringLiteral("FEHLER"));
    QVERIFY2(meldungen.meldungen.at(1).text.startsWith(
                 QStringLiteral("Die Datenbank wurde nicht zurueckgesetzt:\n")),
             qPrintable(meldungen.meldungen.at(1).text));
    // This is SQLite's own text for a busy database. It shows that the real cause is passed on to
    // the user.
    QVERIFY(meldungen.meldungen.at(1).text.contains(QStringLiteral("database is locked")));
    QCOMPARE(gespeichert(), vorher);
    QCOMPARE(gezeigt(w.get()), anzeige);
    QVERIFY(w->db.isOpen());

    // The window goes on writing to the list, and a restart shows the same list.
    QVERIFY(w->settingsSpeichern());
    QCOMPARE(gespeichert(), vorher);
    // Destroys the old window first. With the assignment alone, the new window would be
    // constructed while the old one still existed.
    w.reset();
    w = std::make_unique<MainWindow>();
    QCOMPARE(gezeigt(w.get()), anzeige);

    // Without the lock the reset goes through.
    meldungen.leeren();
    meldungen.antworte(QMessageBox::Yes);
    w->onDeleteDatabase();
    // Only the question this time. An error would add a second entry.
    QCOMPARE(meldungen.texte(), QStringList({"Datenbank zuruecksetzen?"}));
    QVERIFY(abfrage(QStringLiteral("SELECT * FROM SpielListe")).isEmpty());
    QVERIFY(abfrage(QStringLiteral("SELECT * FROM Spieler")).isEmpty());
    QCOMPARE(w->uebersichtModel->rowCount(), 0);
}

void TestStart::speichernOhneSpieler_data()
{
    QTest::addColumn<bool>("zurueckgesetzt");
    QTest::newRow("erster Start") << false;
    QTest::newRow("nach dem Zuruecksetzen") << true;
}

void TestStart::speichernOhneSpieler()
{
    QFETCH(bool, zurueckgesetzt);
    if (zurueckgesetzt) {
        // The list is stored first, so that the second row tests a window that had players and
        // lost them.
        DatenbankFixture f = dreierListe();
        f.spiele = {spiel(1, 12, 24, 0, 0)};
        f.schreiben();
    }
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    if (zurueckgesetzt) {
        meldungen.antworte(QMessageBox::Yes);
        w->onDeleteDatabase();
        QVERIFY(abfrage(QStringLiteral("SELECT * FROM Teilnehmer")).isEmpty());
    }
    const QStringList dateien = {QStringLiteral("*.pdf"), QStringLiteral("*.xml")};
    // The folder must hold no PDF or XML before saving, or the same check at the end would prove
    // nothing.
    QVERIFY(QDir(datenOrdner()).entryList(dateien, QDir::Files).isEmpty());

    // The entry is found by its text and triggered like a click in the menu, so the test covers
    // the connection from the menu to the action too.
    QAction* speichern = nullptr;
    for (QAction* a : w->menuListe->actions())
        if (a->text() == QStringLiteral("Speichern"))
            speichern = a;
    QVERIFY(speichern);
    // In the second row the question of the reset is already recorded. It has to go before the
    // messages are counted.
    meldungen.leeren();
    speichern->trigger();
    QCOMPARE(meldungen.meldungen.size(), 1);
    QCOMPARE(meldungen.meldungen.at(0).titel, QStringLiteral("WARNUNG"));
    QCOMPARE(meldungen.meldungen.at(0).text,
             QStringLiteral("Die Liste hat noch keine Spieler.\nBitte zuerst die Spieler eintragen."));
    QVERIFY(QDir(datenOrdner()).entryList(dateien, QDir::Files).isEmpty());
}

void TestStart::volleListeMeldetSichImFenster()
{
    DatenbankFixture f = dreierListe();
    // The limit equals the number of games stored below, so the list is full when the window
    // starts.
    f.anzahlSpiele = 3;
    f.spiele = {spiel(1, 12, 24, 0, 0), spiel(2, 12, 0, -48, 0), spiel(3, 12, 0, 0, 24)};
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    // Delivers everything the constructor has queued, which gives a message that comes too early
    // the chance to appear before the window is shown.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // The list has reached its number of games, but nothing is shown before the window.
    QVERIFY(meldungen.meldungen.isEmpty());
    QCOMPARE(w->uebersichtModel->rowCount(), 3);

    bool fensterSichtbar = false;
    // The message box runs its own event loop, and the test cannot look at the window in the
    // meantime. The timer fires inside that loop and notes whether the window is visible while the
    // box is open. It is declared after the window and is therefore destroyed before it.
    QTimer beobachter;
    connect(&beobachter, &QTimer::timeout, &beobachter, [&] {
        if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            fensterSichtbar = w->isVisible();
    });
    beobachter.start(1);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // The message comes some time after the window is shown, so the test polls for up to five
    // seconds instead of checking once.
    QTRY_COMPARE_WITH_TIMEOUT(meldungen.meldungen.size(), 1, 5000);
    QCOMPARE(meldungen.meldungen.at(0).titel, QStringLiteral("INFORMATION"));
    QCOMPARE(meldungen.meldungen.at(0).text, QStringLiteral("Rundenende erreicht!"));
    // Waits until the box is gone before the flag and the final count are read. The count must
    // still be 1, so the message is shown once only.
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 5000);
    QVERIFY(fensterSichtbar);
    QCOMPARE(meldungen.meldungen.size(), 1);
}

void TestStart::datenbankNichtZuOeffnen()
{
    // The data folder is a file, so the database cannot be created.
    QDir(QDir::homePath() + QStringLiteral("/Documents")).removeRecursively();
    QDir().mkpath(QDir::homePath() + QStringLiteral("/Documents"));
    // A plain file takes the name of the data folder, so neither the folder nor the database
    // inside it can be created.
    QFile sperre(QDir::homePath() + QStringLiteral("/Documents/Kladdo"));
    QVERIFY(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    // The failure is reported with a single warning that names the database file, and the
    // constructor still returns.
    QCOMPARE(meldungen.meldungen.size(), 1);
    QCOMPARE(meldungen.meldungen[0].titel, QStringLiteral("WARNUNG"));
    QVERIFY(meldungen.meldungen[0].text.contains(QStringLiteral("kladdo.db")));
    // The window goes first and then the file that blocks the folder, so that a later start can
    // create the folder again.
    w.reset();
    QFile::remove(sperre.fileName());
}

void TestStart::kleinerBildschirm_data()
{
    QTest::addColumn<QSize>("flaeche");
    QTest::addColumn<bool>("klein");
    // The limit is 1000 in either direction: 999 counts as small, 1000 does not. The row with a
    // width of 999 and a height of 1400 shows that one short side is enough.
    QTest::newRow("999 hoch") << QSize(1600, 999) << true;
    QTest::newRow("1000 hoch") << QSize(1600, 1000) << false;
    QTest::newRow("999 breit") << QSize(999, 1400) << true;
    QTest::newRow("gross") << QSize(1920, 1080) << false;
}

void TestStart::kleinerBildschirm()
{
    QFETCH(QSize, flaeche);
    QFETCH(bool, klein);
    // The function is static and takes the size as an argument, so the limits can be tested
    // without a window or a matching screen.
    QCOMPARE(MainWindow::istKleinerBildschirm(flaeche), klein);
}

void TestStart::einstellungsDialog()
{
    auto w = std::make_unique<MainWindow>();
    QVERIFY(w->wlanBenutzen);
    // A failed QVERIFY or QCOMPARE inside the lambda returns from the lambda only, not from the
    // test. The flag is set at its end, so it stays false if the dialog was not found or a check
    // stopped early.
    bool gelaufen = false;
    const auto ansehen = [&](QDialog* dlg) {
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Dialog"));
        QCOMPARE(dlg->size(), QSize(267, 225));
        auto* fabian = dlg->findChild<QCheckBox*>(QStringLiteral("chkSpielstandsAnzeige"));
        auto* wlan = dlg->findChild<QCheckBox*>(QStringLiteral("chkWlanBenutzen"));
        QVERIFY(fabian->isChecked());
        QVERIFY(wlan->isChecked());
        fabian->setChecked(false);
        // The setting is stored as soon as the box is changed, while the dialog is still open.
        // That is why it keeps its value although the dialog is rejected afterwards.
        QCOMPARE(einstellung("spielstandmitfabianpunkten").toBool(), false);
        wlan->setChecked(false);
        QVERIFY(!w->wlanBenutzen);
        gelaufen = true;
    };
    // The helper is set up before onEinstellungen() is called, because the dialog has to be found,
    // inspected and closed while that call is running. The finder yields null as long as there is
    // no dialog.
    DialogHelfer helfer([&] { return w->findChild<QDialog*>(QStringLiteral("dlgSettings")); }, ansehen,
                        [](QDialog* dlg) { dlg->reject(); });
    w->onEinstellungen();
    QVERIFY(helfer.fertig());
    QVERIFY(gelaufen);
    QCOMPARE(einstellung("spielstandmitfabianpunkten").toBool(), false);
}

void TestStart::tabUebergehtAusnahmen()
{
    DatenbankFixture f = dreierListe();
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // As while the tournament manager is connected.
    w->ui->lblGruppenId->show();
    w->ui->cmbGruppenId->show();
    for (QWidget* seite : {w->ui->tabEinstellungen, w->ui->tabSpieleintrag}) {
        w->ui->tabWidget->setCurrentWidget(seite);
        w->activateWindow();
        w->ui->tabWidget->setFocus();
        QStringList besucht;
        // 60 presses are more than there are names in the focus chain checked by formUndMenues(),
        // which leaves room for widgets that are not listed there.
        for (int i = 0; i < 60; ++i) {
            // The focus moves with every press, so the receiver is asked for anew each time.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            besucht << QApplication::focusWidget()->objectName();
        }
        for (const char* nie : {"tb10", "tb11", "cmbGruppenId"})
            QVERIFY2(!besucht.contains(QLatin1String(nie)), nie);
        // Checks that the focus really travelled through the page. Without this, a focus that
        // never left the tab bar would satisfy the checks above.
        QVERIFY(besucht.contains(seite == w->ui->tabEinstellungen ? QStringLiteral("leListenName")
                                                                  : QStringLiteral("tbKreuz")));
    }
}

void TestStart::infoBox()
{
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    w->infoKladdo();
    QCOMPARE(meldungen.meldungen.size(), 1);
    QCOMPARE(meldungen.meldungen[0].titel, QStringLiteral("Kladdo"));
    const QStringList zeilen = meldungen.meldungen[0].text.split(QLatin1Char('\n'));
    QCOMPARE(zeilen.size(), 5);
    // The version is compared literally, so this line changes together with the program's version.
    QCOMPARE(zeilen[1], QStringLiteral("Version 5.1.6"));
    QCOMPARE(zeilen[3], QStringLiteral("Anregungen - Fehler melden"));
}

void TestStart::sicherungsIntervall()
{
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(w->sicherheitskopieIntervallMs(), 5 * 60000);
    // The value is changed after the start, because a start writes 5 back. The function reads the
    // setting on each call, so the new value counts at once.
    w->settings->setValue(QStringLiteral("sicherheitskopieintervall"), 0);
    // Zero and negative values are raised to one minute. A QTimer with interval 0 would fire on
    // every pass of the event loop.
    QCOMPARE(w->sicherheitskopieIntervallMs(), 60000);
    w->settings->setValue(QStringLiteral("sicherheitskopieintervall"), -3);
    QCOMPARE(w->sicherheitskopieIntervallMs(), 60000);
}

// The generated moc file has to be included after this, because a class with Q_OBJECT is defined
// in a .cpp file here and not in a header.
KLADDO_TEST_MAIN(TestStart)
#include "tst_start.moc"
