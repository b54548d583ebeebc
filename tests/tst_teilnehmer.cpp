// The players table: model, new rows, three or four players, seat order, the flag editor,
// and the read-only tree view.
#include <QtTest>

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QScroller>
#include <QSpinBox>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>

#include <memory>

#include "combodelegate.h"
#include "hilfe_liste.h"
#include "hilfe_spieleintrag.h"
#include "hilfe_namen.h"
#include "mainwindow.h"
#include "testhilfe.h"
#include "treeview.h"
#include "ui_mainwindow.h"

using namespace TestHilfe;

namespace {

// The order is the seat order. Tests store the list whole or cut it with mid(0, 3) for a table of
// three, and they compare stored names with it position by position.
const QStringList vier = {QStringLiteral("Anna"), QStringLiteral("Bernd"), QStringLiteral("Carla"),
                          QStringLiteral("Dieter")};

// Reads the four columns through the model, so edits that are still pending show up here although
// gespeichert() does not return them yet. A null field becomes an empty string.
QStringList zeileText(QSqlTableModel* m, int r)
{
    QStringList t;
    for (int c = 0; c < 4; ++c)
        t << m->index(r, c).data().toString();
    return t;
}

// The query has no ORDER BY on purpose of the comparison: the tests take the row order of the
// table as the seat order. After a move the row with number 3 stands before the row with number 2,
// and sorting by MgldNr would hide that.
QList<QVariantList> gespeichert()
{
    return abfrage(QStringLiteral("SELECT MgldNr, Name, Mitglied, Preisskat FROM Teilnehmer"));
}

// Index 1 is the Name column of the SELECT in gespeichert(), so both must change together.
QStringList gespeicherteNamen()
{
    QStringList n;
    for (const QVariantList& z : gespeichert())
        n << z.value(1).toString();
    return n;
}

// Sets the current index and selects the full row in one call. The index uses column 1 because the
// view hides column 0.
void waehleZeile(MainWindow* w, int r)
{
    QTableView* v = w->ui->tblViewSpieler;
    v->selectionModel()->setCurrentIndex(v->model()->index(r, 1),
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Press, release, double click, release, as the window system delivers a double click.
void doppelklicken(QAbstractItemView* v, const QModelIndex& index)
{
    // visualRect() answers in viewport coordinates, so the events below go to the viewport and not
    // to the view. The view has to be shown first, or the point need not lie on the cell.
    const QPoint p = v->visualRect(index).center();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, p);
}

} // namespace

class TestTeilnehmer : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function and again before each data row. Tests such as
    // leereTabelle() store no players of their own and count on an empty table here.
    void init() { allesLoeschen(); }

    void leereTabelle();
    void ansichtUndKopf();
    void dreiUndVierSpieler_data();
    void dreiUndVierSpieler();
    void nachObenUndUnten();
    void verschiebenMitNamenloserZeile();
    void leereZeilenBleiben_data();
    void leereZeilenBleiben();
    void verschiebenNichtGespeichert_data();
    void verschiebenNichtGespeichert();
    void gleicheSitzeEinzelnUmbenennen_data();
    void gleicheSitzeEinzelnUmbenennen();
    void umbenennenNichtGespeichert_data();
    void umbenennenNichtGespeichert();
    void doppelklick();
    void namenImTabellenfeld_data();
    void namenImTabellenfeld();
    void comboDelegate();
    void treeView();
};

void TestTeilnehmer::leereTabelle()
{
    auto w = std::make_unique<MainWindow>();
    QSqlTableModel* m = w->teilnehmerModel;
    // With no stored players the window still offers four seats, numbered 1 to 4 with both flags
    // "Ja". They exist in the model alone, which is why gespeichert() stays empty.
    QCOMPARE(m->rowCount(), 4);
    for (int r = 0; r < 4; ++r)
        QCOMPARE(zeileText(m, r), QStringList({QString::number(r + 1), QString(), "Ja", "Ja"}));
    QVERIFY(gespeichert().isEmpty());

    // A further row is primed without a number; inserting it stores the named rows before it.
    m->setData(m->index(0, 1), QStringLiteral("Anna"));
    m->setData(m->index(1, 1), QStringLiteral("Bernd"));
    m->setData(m->index(1, 3), QStringLiteral("Nein"));
    m->insertRows(4, 1);
    QCOMPARE(m->rowCount(), 5);
    // The null is asked of the record, because zeileText() gives an empty string for a null number
    // and for an empty text alike. The next check therefore skips column 0 with mid(1).
    QVERIFY(m->record(4).isNull(QStringLiteral("MgldNr")));
    QCOMPARE(zeileText(m, 4).mid(1), QStringList({QString(), "Ja", "Ja"}));
    QCOMPARE(gespeichert(), QList<QVariantList>({{1, "Anna", "Ja", "Ja"}, {2, "Bernd", "Ja", "Nein"}}));

    // The unnamed rows wait until they have a name.
    m->setData(m->index(2, 1), QStringLiteral("Carla"));
    m->setData(m->index(3, 1), QStringLiteral("Dieter"));
    // The fifth row has no name and has to go before the submit. What is left are four named rows,
    // which then match the list of four.
    m->removeRows(4, 1);
    QVERIFY(m->submitAll());
    QCOMPARE(gespeicherteNamen(), vier);
}

void TestTeilnehmer::ansichtUndKopf()
{
    // Store the players before the window is built: the constructor already fills the model, as
    // the checks right after it show.
    EintragHilfe::tisch(vier).schreiben();
    auto w = std::make_unique<MainWindow>();
    QTableView* v = w->ui->tblViewSpieler;
    QCOMPARE(v->model(), w->teilnehmerModel);
    QStringList kopf;
    for (int c = 0; c < 4; ++c)
        kopf << w->teilnehmerModel->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(kopf, QStringList({"MtgldNr", "Spielername", "Mitglied", "Preisskat"}));
    QVERIFY(v->isColumnHidden(0));
    QVERIFY(!v->isColumnHidden(1));
    // Under this strategy setData() alone writes nothing to the database. The other tests rely on
    // it when they tell pending rows from stored ones.
    QCOMPARE(w->teilnehmerModel->editStrategy(), QSqlTableModel::OnManualSubmit);
    QCOMPARE(v->horizontalHeader()->minimumSectionSize(), 100);
    QVERIFY(v->horizontalHeader()->stretchLastSection());
    QCOMPARE(v->horizontalHeader()->sectionResizeMode(1), QHeaderView::ResizeToContents);
    auto* d2 = qobject_cast<ComboDelegate*>(v->itemDelegateForColumn(2));
    auto* d3 = qobject_cast<ComboDelegate*>(v->itemDelegateForColumn(3));
    QVERIFY(d2 && d3 && d2 != d3);
    // The name column has a delegate of its own that is no ComboDelegate, so a name is not edited
    // through the "Ja"/"Nein" box.
    QVERIFY(v->itemDelegateForColumn(1) && !qobject_cast<ComboDelegate*>(v->itemDelegateForColumn(1)));
    QCOMPARE(w->teilnehmerModel->headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
    QCOMPARE(w->teilnehmerModel->headerData(3, Qt::Vertical).toString(), QStringLiteral("4"));

    // A second set-up replaces model and delegates.
    QPointer<QSqlTableModel> alt = w->teilnehmerModel;
    // A QPointer becomes null when its object is destroyed, which makes the deletion testable. The
    // raw pointers d2 and d3 must not be used after the second set-up.
    QPointer<ComboDelegate> altDelegate = d2;
    w->initTeilnehmerModell();
    QVERIFY(w->teilnehmerModel != alt);
    QCOMPARE(v->model(), w->teilnehmerModel);
    // The old model may need a turn of the event loop before it is gone, so this check waits. By
    // then the old delegate must have gone as well.
    QTRY_VERIFY(alt.isNull());
    QVERIFY(altDelegate.isNull());
    QVERIFY(qobject_cast<ComboDelegate*>(v->itemDelegateForColumn(3)));
    QCOMPARE(w->teilnehmerModel->rowCount(), 4);
}

void TestTeilnehmer::dreiUndVierSpieler_data()
{
    QTest::addColumn<int>("modus");
    // The last two columns are the expected values of the game count box for three and for four
    // seats. In the first row 36 / 3 and 48 / 4 both give twelve games per player; the other modes
    // use 10 for either table.
    QTest::addColumn<int>("dreier");
    QTest::addColumn<int>("vierer");
    QTest::newRow("Turnier") << 0 << 36 << 48;
    QTest::newRow("Ergebnis") << 1 << 10 << 10;
    QTest::newRow("Bierlachs") << 2 << 10 << 10;
}

void TestTeilnehmer::dreiUndVierSpieler()
{
    QFETCH(int, modus);
    EintragHilfe::tisch(vier).schreiben();
    auto w = std::make_unique<MainWindow>();
    // The mode is set on the finished window, so the two slots have to read it when they are
    // called, not when the window is built.
    w->modus = modus;
    QSqlTableModel* m = w->teilnehmerModel;
    QCOMPARE(w->anzahlSpieler, 4);

    // Called with false: nothing at all.
    w->ui->spbSpielAnzahl->setValue(77);
    // The 77 set before is a number that appears in no data row, so a slot that acted in spite of
    // false would be noticed.
    w->on3erListe(false);
    w->on4erListe(false);
    QCOMPARE(w->anzahlSpieler, 4);
    QCOMPARE(w->ui->spbSpielAnzahl->value(), 77);
    QCOMPARE(m->rowCount(), 4);

    // Four rows: none added.
    w->on4erListe(true);
    QCOMPARE(m->rowCount(), 4);
    // QTEST compares with the named column of the current data row, so one line covers the three
    // modes.
    QTEST(w->ui->spbSpielAnzahl->value(), "vierer");

    // The stored fourth player leaves the table at once.
    w->on3erListe(true);
    QCOMPARE(w->anzahlSpieler, 3);
    QTEST(w->ui->spbSpielAnzahl->value(), "dreier");
    QCOMPARE(m->rowCount(), 3);
    QCOMPARE(gespeicherteNamen(), vier.mid(0, 3));
    // isHidden() is used because this window is never shown: isVisible() would be false for each
    // of its children and prove nothing.
    QVERIFY(w->lePunkte4->isHidden());
    QVERIFY(w->ui->tbSpieler4->isHidden());

    // A repeated call with three rows already there must not take away a further player.
    w->on3erListe(true);
    QCOMPARE(m->rowCount(), 3);

    // Back to four: an empty fourth seat with number 4, pending until it has a name.
    w->on4erListe(true);
    QCOMPARE(w->anzahlSpieler, 4);
    QCOMPARE(m->rowCount(), 4);
    QCOMPARE(zeileText(m, 3), QStringList({"4", QString(), "Ja", "Ja"}));
    QCOMPARE(gespeichert().size(), 3);
    QVERIFY(!w->lePunkte4->isHidden());
    QVERIFY(!w->ui->tbSpieler4->isHidden());

    // A pending fourth row simply disappears.
    w->on3erListe(true);
    QCOMPARE(m->rowCount(), 3);
    QCOMPARE(gespeichert().size(), 3);
}

void TestTeilnehmer::nachObenUndUnten()
{
    DatenbankFixture f = EintragHilfe::tisch(vier);
    f.teilnehmer[2].mitglied = false;
    f.schreiben();
    auto w = std::make_unique<MainWindow>();
    QSqlTableModel* m = w->teilnehmerModel;
    QTableView* v = w->ui->tblViewSpieler;

    // Nothing without a current row, on the first row up or on the last row down.
    v->selectionModel()->clearCurrentIndex();
    w->onUp();
    w->onDown();
    waehleZeile(w.get(), 0);
    w->onUp();
    waehleZeile(w.get(), 3);
    w->onDown();
    QCOMPARE(gespeicherteNamen(), vier);

    w->geberIndex = 2;
    waehleZeile(w.get(), 2);
    w->onUp();
    QCOMPARE(gespeichert(), QList<QVariantList>({{1, "Anna", "Ja", "Ja"}, {3, "Carla", "Nein", "Ja"},
                                                 {2, "Bernd", "Ja", "Ja"}, {4, "Dieter", "Ja", "Ja"}}));
    QCOMPARE(zeileText(m, 1), QStringList({"3", "Carla", "Nein", "Ja"}));
    QCOMPARE(v->selectionModel()->currentIndex().row(), 1);
    QVERIFY(v->selectionModel()->isRowSelected(1, QModelIndex()));
    QCOMPARE(w->uebersichtModel->headerData(13, Qt::Horizontal).toString(), QStringLiteral("Carla"));
    QCOMPARE(w->uebersichtModel->headerData(14, Qt::Horizontal).toString(), QStringLiteral("Bernd"));
    QCOMPARE(w->ui->tbSpieler2->text(), QStringLiteral("Carla"));
    QCOMPARE(w->geberIndex, 0);
    QCOMPARE(w->statusLeiste->currentMessage(), QStringLiteral("Geber Anna"));

    waehleZeile(w.get(), 0);
    w->onDown();
    QCOMPARE(gespeicherteNamen(), QStringList({"Carla", "Anna", "Bernd", "Dieter"}));
    QCOMPARE(v->selectionModel()->currentIndex().row(), 1);
    QCOMPARE(w->statusLeiste->currentMessage(), QStringLiteral("Geber Carla"));

    // The standings fields follow the seats, as a restart shows them.
    auto staende = [](MainWindow* m) {
        return QStringList({m->lePunkte1->text(), m->lePunkte2->text(), m->lePunkte3->text(), m->lePunkte4->text()});
    };
    const QStringList nachDemWechsel = staende(w.get());
    QVERIFY2(nachDemWechsel[0].startsWith(QStringLiteral("Carla:")), qPrintable(nachDemWechsel.join(QLatin1Char('|'))));
    w.reset();
    w = std::make_unique<MainWindow>();
    QCOMPARE(staende(w.get()), nachDemWechsel);
}

void TestTeilnehmer::verschiebenMitNamenloserZeile()
{
    auto w = std::make_unique<MainWindow>();
    QSqlTableModel* m = w->teilnehmerModel;
    for (int r = 0; r < 3; ++r)
        m->setData(m->index(r, 1), vier[r]);
    waehleZeile(w.get(), 2);
    w->onUp();
    // The named rows are stored in their new order; the seat without a name stays.
    QCOMPARE(gespeicherteNamen(), QStringList({"Anna", "Carla", "Bernd"}));
    QCOMPARE(m->rowCount(), 4);
    QCOMPARE(zeileText(m, 3), QStringList({"4", QString(), "Ja", "Ja"}));
    QCOMPARE(zeileText(m, 1), QStringList({"3", "Carla", "Ja", "Ja"}));
    QCOMPARE(w->ui->tblViewSpieler->selectionModel()->currentIndex().row(), 1);
    // Without a list no standings are shown, before the move or after it.
    QVERIFY(w->lePunkte1->text().isEmpty());

    m->setData(m->index(3, 1), vier[3]);
    waehleZeile(w.get(), 3);
    w->onUp();
    QCOMPARE(gespeicherteNamen(), QStringList({"Anna", "Carla", "Dieter", "Bernd"}));
}

void TestTeilnehmer::leereZeilenBleiben_data()
{
    QTest::addColumn<int>("namen");
    QTest::addColumn<int>("zeile");
    QTest::addColumn<bool>("hoch");
    QTest::newRow("leer, nach unten") << 0 << 0 << false;
    QTest::newRow("leer, nach oben") << 0 << 2 << true;
    QTest::newRow("Name in leere Zeile") << 3 << 2 << false;
    QTest::newRow("leere Zeile zum Namen") << 3 << 3 << true;
}

// On a first start a seat without a name is not stored: a move touching it changes nothing,
// so the table shows what the next start shows.
void TestTeilnehmer::leereZeilenBleiben()
{
    QFETCH(int, namen);
    QFETCH(int, zeile);
    QFETCH(bool, hoch);
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    QSqlTableModel* m = w->teilnehmerModel;
    for (int r = 0; r < namen; ++r)
        m->setData(m->index(r, 1), vier[r]);
    QList<QStringList> vorher;
    for (int r = 0; r < m->rowCount(); ++r)
        vorher << zeileText(m, r);
    waehleZeile(w.get(), zeile);
    if (hoch)
        w->onUp();
    else
        w->onDown();
    QList<QStringList> nachher;
    for (int r = 0; r < m->rowCount(); ++r)
        nachher << zeileText(m, r);
    QCOMPARE(nachher, vorher);
    QVERIFY(gespeichert().isEmpty());
    QVERIFY(meldungen.meldungen.isEmpty());
}

void TestTeilnehmer::verschiebenNichtGespeichert_data()
{
    QTest::addColumn<QStringList>("namen");
    QTest::addColumn<QString>("offenerName");
    QTest::newRow("alle gespeichert") << QStringList({"Otto", "Nora", "Rita"}) << QString();
    QTest::newRow("ein Name offen") << QStringList({"Otto", "Nora", "Rita", "Sven"}) << "Svenja";
    QTest::newRow("gleiche Spieler") << QStringList({"Otto", "Nora", "Nora"}) << QString();
}

void TestTeilnehmer::verschiebenNichtGespeichert()
{
    // Another program holds the write lock while "Nach unten" moves Otto below Nora.
    QFETCH(QStringList, namen);
    QFETCH(QString, offenerName);
    DatenbankFixture f = EintragHilfe::tisch(namen);
    if (namen.count(QStringLiteral("Nora")) == 2)
        f.teilnehmer[2].nr = f.teilnehmer[1].nr;
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    QSqlTableModel* m = w->teilnehmerModel;
    if (!offenerName.isEmpty())
        QVERIFY(m->setData(m->index(namen.size() - 1, 1), offenerName));
    const QList<QVariantList> vorher = gespeichert();
    QStringList gezeigt;
    for (int r = 0; r < m->rowCount(); ++r)
        gezeigt << zeileText(m, r).join(QLatin1Char('|'));
    const QString kopf = w->uebersichtModel->headerData(12, Qt::Horizontal).toString();
    const QString geber = w->statusLeiste->currentMessage();

    {
        SchreibSperre sperre;
        waehleZeile(w.get(), 0);
        w->onDown();
    }
    QCOMPARE(meldungen.meldungen.size(), 1);
    QCOMPARE(meldungen.meldungen.at(0).titel, QStringLiteral("FEHLER"));
    QVERIFY2(meldungen.meldungen.at(0).text.startsWith(
                 QStringLiteral("Die neue Sitzordnung wurde nicht gespeichert:\n")),
             qPrintable(meldungen.meldungen.at(0).text));
    QVERIFY(meldungen.meldungen.at(0).text.contains(QStringLiteral("database is locked")));
    // The table shows the stored order, with the name still waiting to be stored.
    QCOMPARE(gespeichert(), vorher);
    QStringList nachher;
    for (int r = 0; r < m->rowCount(); ++r)
        nachher << zeileText(m, r).join(QLatin1Char('|'));
    QCOMPARE(nachher, gezeigt);
    QCOMPARE(w->ui->tblViewSpieler->selectionModel()->currentIndex().row(), 0);
    QCOMPARE(w->uebersichtModel->headerData(12, Qt::Horizontal).toString(), kopf);
    QCOMPARE(w->statusLeiste->currentMessage(), geber);

    // The next series start stores every player once, in the order shown.
    meldungen.leeren();
    meldungen.antworte(QMessageBox::Yes);
    w->onStartSpiel();
    QCOMPARE(meldungen.texte().filter(QStringLiteral("FEHLER")), QStringList());
    QStringList erwartet = namen;
    if (!offenerName.isEmpty())
        erwartet.last() = offenerName;
    QCOMPARE(gespeicherteNamen(), erwartet);
    w.reset();
    w = std::make_unique<MainWindow>();
    QStringList neu;
    for (int r = 0; r < w->teilnehmerModel->rowCount(); ++r)
        neu << w->teilnehmerModel->index(r, 1).data().toString();
    QCOMPARE(neu, erwartet);

    // Without the lock the same move is stored.
    waehleZeile(w.get(), 0);
    w->onDown();
    std::swap(erwartet[0], erwartet[1]);
    QCOMPARE(gespeicherteNamen(), erwartet);
}

void TestTeilnehmer::gleicheSitzeEinzelnUmbenennen_data()
{
    QTest::addColumn<bool>("geladen");   // the list comes from a protocol file, else from a start
    QTest::addColumn<bool>("erstesSpiel"); // the first rename is stored by the first game
    QTest::newRow("Start, Seitenwechsel") << false << false;
    QTest::newRow("Start, erstes Spiel") << false << true;
    QTest::newRow("Laden, Seitenwechsel") << true << false;
    QTest::newRow("Laden, erstes Spiel") << true << true;
}

// One register name in two seats gives two equal rows of table Teilnehmer; renaming one
// seat renames that seat only.
void TestTeilnehmer::gleicheSitzeEinzelnUmbenennen()
{
    QFETCH(bool, geladen);
    QFETCH(bool, erstesSpiel);
    const QStringList gleich = {QStringLiteral("Nora"), QStringLiteral("Nora"), QStringLiteral("Otto")};
    MeldungsHelfer meldungen;
    std::unique_ptr<MainWindow> w;
    if (geladen) {
        EintragHilfe::tisch(vier).schreiben();
        w = std::make_unique<MainWindow>();
        const QString datei = datenOrdner() + QStringLiteral("/gleich.xml");
        QFile f(datei);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\"?>\n"
                "<Kladdo datum=\"01-02-2027\" tischnr=\"4\" serie=\"1\" modus=\"Turnier\" spielanzahl=\"36\">\n"
                "    <spieler1 mgldnr=\"2\" name=\"Nora\" mitglied=\"Ja\" preisskat=\"Ja\"/>\n"
                "    <spieler2 mgldnr=\"2\" name=\"Nora\" mitglied=\"Ja\" preisskat=\"Ja\"/>\n"
                "    <spieler3 mgldnr=\"3\" name=\"Otto\" mitglied=\"Ja\" preisskat=\"Ja\"/>\n"
                "    <spiele/>\n"
                "</Kladdo>\n");
        f.close();
        w->xmlLadeDatei = datei;
        w->loadXmlProtokoll();
    } else {
        DatenbankFixture f = EintragHilfe::tisch(gleich);
        f.teilnehmer[1].nr = f.teilnehmer[0].nr;
        f.schreiben();
        w = std::make_unique<MainWindow>();
    }
    QCOMPARE(gespeichert().value(0), gespeichert().value(1));
    QCOMPARE(gespeicherteNamen(), gleich);
    QSqlTableModel* m = w->teilnehmerModel;
    w->ui->tabWidget->setCurrentWidget(w->ui->tabEinstellungen);

    QVERIFY(m->setData(m->index(1, 1), QStringLiteral("Berta")));
    if (erstesSpiel) {
        ListenHilfe::eintragen(w.get(), meldungen, ListenHilfe::kreuzRecord(w.get(), 0));
        QCOMPARE(ListenHilfe::zeilen(), QList<int>({1}));
    } else {
        w->ui->tabWidget->setCurrentWidget(w->ui->tabUebersicht);
    }
    QCOMPARE(gespeicherteNamen(), QStringList({"Nora", "Berta", "Otto"}));
    QCOMPARE(ListenHilfe::spalte(m, 1), QStringList({"Nora", "Berta", "Otto"}));

    // Then the other one, stored by a change of page.
    w->ui->tabWidget->setCurrentWidget(w->ui->tabEinstellungen);
    QVERIFY(m->setData(m->index(0, 1), QStringLiteral("Anna")));
    w->ui->tabWidget->setCurrentWidget(w->ui->tabUebersicht);
    QCOMPARE(gespeicherteNamen(), QStringList({"Anna", "Berta", "Otto"}));
    QCOMPARE(meldungen.texte().filter(QStringLiteral("FEHLER")), QStringList());
    QCOMPARE(w->uebersichtModel->headerData(12, Qt::Horizontal).toString(), QStringLiteral("Anna"));
    QCOMPARE(w->uebersichtModel->headerData(13, Qt::Horizontal).toString(), QStringLiteral("Berta"));

    w.reset();
    w = std::make_unique<MainWindow>();
    QCOMPARE(ListenHilfe::spalte(w->teilnehmerModel, 1), QStringList({"Anna", "Berta", "Otto"}));
    QCOMPARE(w->uebersichtModel->rowCount(), erstesSpiel ? 1 : 0);
}

void TestTeilnehmer::umbenennenNichtGespeichert_data()
{
    QTest::addColumn<bool>("gespeichert"); // the players are stored, else typed on a first start
    QTest::newRow("gespeicherte Spieler") << true;
    QTest::newRow("erster Start") << false;
}

// Another program holds the write lock while a rename is taken by a change of page: "FEHLER",
// and the table shows what is stored; a seat that was never stored keeps what was typed.
void TestTeilnehmer::umbenennenNichtGespeichert()
{
    QFETCH(bool, gespeichert);
    if (gespeichert)
        EintragHilfe::tisch(vier).schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    QSqlTableModel* m = w->teilnehmerModel;
    w->ui->tabWidget->setCurrentWidget(w->ui->tabEinstellungen);
    if (!gespeichert)
        for (int r = 0; r < 4; ++r)
            QVERIFY(m->setData(m->index(r, 1), vier[r]));
    const QString kopf = w->uebersichtModel->headerData(13, Qt::Horizontal).toString();
    QVERIFY(m->setData(m->index(1, 1), QStringLiteral("Berta")));
    QStringList gezeigt = vier;
    if (!gespeichert)
        gezeigt[1] = QStringLiteral("Berta");
    meldungen.leeren();

    {
        SchreibSperre sperre;
        w->ui->tabWidget->setCurrentWidget(w->ui->tabUebersicht);
    }
    QCOMPARE(meldungen.meldungen.size(), 1);
    QCOMPARE(meldungen.meldungen.at(0).titel, QStringLiteral("FEHLER"));
    QVERIFY2(meldungen.meldungen.at(0).text.startsWith(QStringLiteral("Die Spieler wurden nicht gespeichert:\n")),
             qPrintable(meldungen.meldungen.at(0).text));
    QVERIFY(meldungen.meldungen.at(0).text.contains(QStringLiteral("database is locked")));
    QCOMPARE(ListenHilfe::spalte(m, 1), gezeigt);
    QCOMPARE(gespeicherteNamen(), gespeichert ? vier : QStringList());
    QCOMPARE(m->isDirty(), !gespeichert);
    QCOMPARE(w->uebersichtModel->headerData(13, Qt::Horizontal).toString(), kopf);

    // Without the lock: what the table shows is stored by the next change of page.
    meldungen.leeren();
    w->ui->tabWidget->setCurrentWidget(w->ui->tabEinstellungen);
    QCOMPARE(meldungen.meldungen.size(), 0);
    QCOMPARE(gespeicherteNamen(), gezeigt);
    QVERIFY(!m->isDirty());
    w.reset();
    w = std::make_unique<MainWindow>();
    QCOMPARE(ListenHilfe::spalte(w->teilnehmerModel, 1), gezeigt);
}

void TestTeilnehmer::doppelklick()
{
    EintragHilfe::tisch(vier).schreiben();
    auto w = std::make_unique<MainWindow>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QTableView* v = w->ui->tblViewSpieler;
    // The edit triggers tell which way the double click handler went: this is the initial value, a
    // name cell leaves NoEditTriggers and a flag cell DoubleClicked.
    QCOMPARE(v->editTriggers(), QAbstractItemView::SelectedClicked);

    // A name cell does not open an editor, then or later.
    const QModelIndex name = w->teilnehmerModel->index(1, 1);
    doppelklicken(v, name);
    QCOMPARE(v->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(!v->findChild<QLineEdit*>());

    // A flag cell opens the "Ja"/"Nein" box preset to the cell's text.
    w->teilnehmerModel->setData(w->teilnehmerModel->index(2, 2), QStringLiteral("Nein"));
    const QModelIndex flagge = w->teilnehmerModel->index(2, 2);
    doppelklicken(v, flagge);
    QCOMPARE(v->editTriggers(), QAbstractItemView::DoubleClicked);
    auto* box = v->findChild<QComboBox*>();
    QVERIFY(box);
    QCOMPARE(box->count(), 2);
    // The cell was set to "Nein" beforehand because a fresh box shows its first entry, "Ja"; a
    // missing preset would otherwise pass.
    QCOMPARE(box->currentText(), QStringLiteral("Nein"));

    // An invalid index must leave the triggers as the last valid cell set them.
    w->onSpielerDoubleClicked(QModelIndex());
    QCOMPARE(v->editTriggers(), QAbstractItemView::DoubleClicked);
}

void TestTeilnehmer::namenImTabellenfeld_data()
{
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<bool>("getippt"); // key by key, else pasted at once
    QTest::addColumn<QString>("name");
    // A pasted name that no player may have is refused whole; Bernd keeps his name.
    for (const NamenHilfe::SchlechterName& n : NamenHilfe::schlechteNamen())
        QTest::newRow(n.fall) << n.name << false << QStringLiteral("Bernd");
    // Typed, the keys of the separators do nothing.
    QTest::newRow("Strich getippt") << QStringLiteral("Anna|7@x") << true << QStringLiteral("Anna7x");
    QTest::newRow("Blanks getippt") << QStringLiteral("   ") << true << QStringLiteral("Bernd");
    QTest::newRow("guter Name") << QStringLiteral("Bernd Ott") << false << QStringLiteral("Bernd Ott");
    QTest::newRow("unsichtbar und sichtbar") << QStringLiteral("\u200BBernd") << false
                                             << QStringLiteral("\u200BBernd");
    // The field takes no more than the longest name that the rule, and so "Laden", takes.
    const QString lang = QString(32767, QLatin1Char('x'));
    QTest::newRow("zu lang eingefuegt") << lang + QStringLiteral("yz") << false << lang;
}

void TestTeilnehmer::namenImTabellenfeld()
{
    QFETCH(QString, eingabe);
    QFETCH(bool, getippt);
    QFETCH(QString, name);
    EintragHilfe::tisch(vier.mid(0, 3)).schreiben();
    auto w = std::make_unique<MainWindow>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // The table lies on this page, and its editor can only be seen and typed into while the page
    // is the current one.
    w->ui->tabWidget->setCurrentWidget(w->ui->tabEinstellungen);
    QTableView* v = w->ui->tblViewSpieler;
    const QModelIndex zelle = w->teilnehmerModel->index(1, 1);
    v->setCurrentIndex(zelle);
    // edit() with an index opens the editor whatever the edit triggers say, so no double click is
    // needed here.
    v->edit(zelle);
    // The view deletes the editor after closing it, so the pointer must notice that by itself
    // before it is used again further down.
    QPointer<QLineEdit> editor = v->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->selectAll();
    // Both ways replace the selected text. Key clicks are judged one at a time, so a single
    // refused key drops out, while insert() has the whole result validated at once and keeps the
    // old text if it is refused.
    if (getippt)
        QTest::keyClicks(editor, eingabe);
    else
        editor->insert(eingabe);
    QTest::keyClick(editor, Qt::Key_Return);
    // Enter closes the editor by a queued call; an unfinished name leaves it open until it is
    // given up.
    QCoreApplication::processEvents();
    if (editor && editor->isVisible())
        QTest::keyClick(editor, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!v->viewport()->findChild<QLineEdit*>(), 5000);

    QCOMPARE(w->teilnehmerModel->index(1, 1).data().toString(), name);
    QVERIFY(w->teilnehmerModel->submitAll());
    QCOMPARE(gespeicherteNamen(), QStringList({"Anna", name, "Carla"}));
}

void TestTeilnehmer::comboDelegate()
{
    // The delegate is tested without a window or database: one row whose three cells are the two
    // valid flags and a text that is neither.
    QStandardItemModel m(1, 3);
    m.setItem(0, 0, new QStandardItem(QStringLiteral("Ja")));
    m.setItem(0, 1, new QStandardItem(QStringLiteral("Nein")));
    m.setItem(0, 2, new QStandardItem(QStringLiteral("Vielleicht")));
    QWidget eltern;
    ComboDelegate d(nullptr);
    QStyleOptionViewItem option;
    option.rect = QRect(10, 20, 90, 30);

    // "Vielleicht" matches no entry, so the box must end without a choice instead of showing the
    // first one.
    const QStringList erwartet = {"Ja", "Nein", QString()};
    for (int c = 0; c < 3; ++c) {
        QWidget* editor = d.createEditor(&eltern, option, m.index(0, c));
        auto* box = qobject_cast<QComboBox*>(editor);
        QVERIFY(box);
        QCOMPARE(box->parentWidget(), &eltern);
        QCOMPARE(box->itemText(0), QStringLiteral("Ja"));
        QCOMPARE(box->itemData(0).toInt(), 1);
        QCOMPARE(box->itemText(1), QStringLiteral("Nein"));
        QCOMPARE(box->itemData(1).toInt(), 0);
        d.setEditorData(editor, m.index(0, c));
        QCOMPARE(box->currentText(), erwartet[c]);
        d.updateEditorGeometry(editor, option, m.index(0, c));
        QCOMPARE(editor->geometry(), option.rect);
        delete editor;
    }

    auto* box = qobject_cast<QComboBox*>(d.createEditor(&eltern, option, m.index(0, 0)));
    box->setCurrentIndex(1);
    // What goes into the model is the text "Nein", not the item data 0 that belongs to it.
    d.setModelData(box, &m, m.index(0, 0));
    QCOMPARE(m.item(0, 0)->text(), QStringLiteral("Nein"));

    // Another editor is left alone.
    QLineEdit fremd(QStringLiteral("Ja"));
    // The line edit holds "Ja" and the cell "Nein", so a copy in either direction would change one
    // of them.
    d.setEditorData(&fremd, m.index(0, 1));
    d.setModelData(&fremd, &m, m.index(0, 1));
    QCOMPARE(fremd.text(), QStringLiteral("Ja"));
    QCOMPARE(m.item(0, 1)->text(), QStringLiteral("Nein"));
}

void TestTeilnehmer::treeView()
{
    TreeView v(nullptr);
    QCOMPARE(v.editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(v.selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(v.alternatingRowColors());
    QVERIFY(v.allColumnsShowFocus());
    // The colour is checked per group because a palette holds a separate brush for each.
    for (auto gruppe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(v.palette().brush(gruppe, QPalette::AlternateBase), QBrush(Qt::cyan));

    // Kinetic scrolling by dragging with the left button, grabbed on the view itself.
    QVERIFY(QScroller::grabbedGesture(&v) != Qt::GestureType(0));
}

KLADDO_TEST_MAIN(TestTeilnehmer)
#include "tst_teilnehmer.moc"
