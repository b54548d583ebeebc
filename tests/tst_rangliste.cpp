// The ranking page: results lines of all tables, sort rule, reset, seating and exports.
#include <QtTest>

#include <QApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QTabWidget>

#include <memory>

#include "client.h"
#include "mainwindow.h"
#include "rangliste.h"
#include "ranglistenexport.h"
#include "sitzordnung.h"
#include "testhilfe.h"
#include "treeview.h"
#include "ui_mainwindow.h"

using namespace TestHilfe;

namespace {

// Expected row backgrounds, set when a row is made: tables 1 and 3 give cyan, tables 2, 4 and 6
// give grey, and so does the table text "x", which is no number.
const QColor cyan(0, 255, 255);
const QColor grau(192, 192, 192);

// The texts of every model row, fields joined by "|".
QStringList modellZeilen(const QStandardItemModel* m)
{
    // A cell without an item prints as "<null>", so a comparison tells it apart from an item whose
    // text is empty, and the null pointer is never dereferenced.
    QStringList zeilen;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList felder;
        for (int c = 0; c < m->columnCount(); ++c)
            felder << (m->item(r, c) ? m->item(r, c)->text() : QStringLiteral("<null>"));
        zeilen << felder.join(QLatin1Char('|'));
    }
    return zeilen;
}

// The names in the order the view shows them.
QStringList angezeigteNamen(const QAbstractItemModel* proxy)
{
    QStringList namen;
    for (int r = 0; r < proxy->rowCount(); ++r)
        namen << proxy->index(r, 0).data().toString();
    return namen;
}

// Looks the name up in column 0 by exact, case-sensitive match and takes the first hit, so with
// namesakes it reaches just the first row. An unknown name gives nullptr; the callers below use
// the result unchecked and must name a player who has a row.
QStandardItem* zelle(QStandardItemModel* m, const QString& name, int spalte)
{
    const QList<QStandardItem*> t = m->findItems(name);
    return t.isEmpty() ? nullptr : m->item(t.first()->row(), spalte);
}

// A file that can't be opened gives the one line "<fehlt>", an empty file gives an empty list, so
// the two fail differently in a comparison. Text mode turns "\r\n" into "\n", which makes the
// expected lines the same on each platform.
QStringList dateiZeilen(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {QStringLiteral("<fehlt>")};
    QStringList zeilen = QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'));
    // A final line break leaves one empty string after the split; without this step each line
    // count would be one too high.
    if (zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

// A button of the ranking page, with the page shown as the tournament manager's joining does.
QPushButton* knopf(MainWindow* w, const QString& text)
{
    // The page exists from the start but is not a tab at first, and indexOf() gives -1 until it is
    // added. The check keeps a second call from adding it again.
    if (w->ui->tabWidget->indexOf(w->ui->tabSpielstaende) < 0)
        w->zeigeSpielstaendeUndGruppe();
    // Searches the page's whole widget tree for the visible caption, so renaming a button makes
    // this return nullptr and the click() that follows in the tests fails.
    for (QPushButton* b : w->ui->tabSpielstaende->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// "Rangliste speichern" with Yes to both questions and OK to both boxes.
void beideDateienSpeichern(MainWindow* w, MeldungsHelfer& meldungen)
{
    // The answers are queued in the order the boxes appear: question and confirmation for the text
    // file, then the same pair for the Excel import file. They must be in place before click(),
    // because the modal boxes open while that call is still running.
    for (int datei = 0; datei < 2; ++datei) {
        meldungen.antworte(QMessageBox::Yes);
        meldungen.antworte(QMessageBox::Ok);
    }
    knopf(w, QStringLiteral("Rangliste speichern"))->click();
}

// Three players who are both in the register and taking part, at table 5 in series 2. Nothing
// reaches the database until the caller runs schreiben(), so a test can change a field first, as
// serienStart does with the series. The date and series come back in the export names: 2024-03-05
// and 2 give "05-03-24Serie2_...".
DatenbankFixture dreierTisch()
{
    DatenbankFixture f;
    f.register_ = {{1, QStringLiteral("Anna")}, {2, QStringLiteral("Bernd")},
                   {3, QStringLiteral("Carla")}};
    f.teilnehmer = f.register_;
    f.tischNr = 5;
    f.serie = 2;
    f.datum = QStringLiteral("2024-03-05");
    return f;
}

// Exposes the sort rule.
struct Sortierer : MySortFilterProxyModel {
    using MySortFilterProxyModel::MySortFilterProxyModel;
    using MySortFilterProxyModel::lessThan;
};

} // namespace

// The tests feed results lines to zeigeSpielstaende() and check what arrives in ranglisteModel, in
// the order ranglisteProxy shows, and in the seats and files made from it. A line holds name,
// table, series, points, won, lost, cost and seat, joined by "|". A ninth field may carry the
// member number: it is not shown in the table, but together with the name it decides which row a
// line belongs to. A slot ending in _data supplies the rows for the test of the same name.
class TestRangliste : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and each data row. Several tests export under
    // the same file names, and exportFragen expects a refused file not to exist, so each run must
    // start without leftovers.
    void init() { allesLoeschen(); }

    void seite();
    void zeilenAnlegenUndAendern();
    void kurzeZeilenWerdenUebergangen();
    void modellNachTischSortiert();
    void sortierRegel_data();
    void sortierRegel();
    void sortierRegelUngueltig();
    void geldNachWert();
    void spielerSchluessel_data();
    void spielerSchluessel();
    void modellOrdnungWieStabilesSortieren();
    void namensvetternSitzordnungUndExport();
    void csvFelder_data();
    void csvFelder();
    void nullstellung();
    void nullstellungOhneSpieler();
    void serienStart();
    void tischPlan_data();
    void tischPlan();
    void reihenfolge_data();
    void reihenfolge();
    void exportDateien();
    void exportFragen_data();
    void exportFragen();
    void exportReihenfolgeUndSonderfaelle();
    void exportOrdnerFehlt();
    void langeListeInScheiben();
    void leerenVerwirftWartendeZeilen();
    void auswertungUndExportNehmenAlleZeilen();
};

// The order of the checks matters: the page must be looked for among the tabs before the first
// knopf() call, because knopf() adds it. Until then the window has not been shown, so the wiring
// of view, proxy and model is checked as the constructor leaves it.
void TestRangliste::seite()
{
    auto w = std::make_unique<MainWindow>();
    // Built although the page is not among the tabs.
    QCOMPARE(w->ui->tabWidget->indexOf(w->ui->tabSpielstaende), -1);
    QVERIFY(w->tvRangliste);
    QCOMPARE(w->tvRangliste->parentWidget(), w->ui->tabSpielstaende);
    QCOMPARE(w->tvRangliste->model(), static_cast<QAbstractItemModel*>(w->ranglisteProxy));
    QCOMPARE(w->ranglisteProxy->sourceModel(), static_cast<QAbstractItemModel*>(w->ranglisteModel));
    // As a child of the window the proxy is deleted together with it; no test has to free it.
    QCOMPARE(w->ranglisteProxy->parent(), w.get());
    QVERIFY(!w->tvRangliste->alternatingRowColors());
    QVERIFY(w->tvRangliste->isSortingEnabled());
    QCOMPARE(w->tvRangliste->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(!w->tvRangliste->dragEnabled());
    QVERIFY(!w->tvRangliste->header()->sectionsMovable());
    QCOMPARE(w->tvRangliste->header()->sectionResizeMode(0), QHeaderView::Stretch);
    QCOMPARE(w->tvRangliste->header()->sectionResizeMode(7), QHeaderView::Stretch);

    // The column numbers are fixed by this list, and the other tests rely on them: 0 name, 1
    // table, 3 points, 6 cost, 7 seat.
    QStringList kopf;
    for (int c = 0; c < w->ranglisteModel->columnCount(); ++c)
        kopf << w->ranglisteModel->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(kopf, QStringList({"Name", "Tischnr", "Serie", "Punkte", "Gewonnen", "Verloren",
                                "Kosten", "Tisch-Platz"}));
    QCOMPARE(w->ranglisteModel->headerData(3, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight));
    QCOMPARE(w->ranglisteModel->headerData(7, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignCenter));

    // Both buttons below the view, in this order, once the page is shown.
    QPushButton* auswerten = knopf(w.get(), QStringLiteral("Reihenfolge auswerten"));
    QPushButton* speichern = knopf(w.get(), QStringLiteral("Rangliste speichern"));
    QVERIFY(auswerten && speichern);
    QVERIFY(auswerten->isEnabled() && speichern->isEnabled());
    w->show();
    w->ui->tabWidget->setCurrentWidget(w->ui->tabSpielstaende);
    // Positions mean something only after the layout has run, which happens when the window is
    // shown with this page in front.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(auswerten->geometry().left() < speichern->geometry().left());
    QVERIFY(w->tvRangliste->geometry().bottom() < auswerten->geometry().top());
}

void TestRangliste::zeilenAnlegenUndAendern()
{
    auto w = std::make_unique<MainWindow>();
    QStandardItemModel* m = w->ranglisteModel;
    // The ninth field, here 7 and 8, does not appear in the model, so the expected rows have eight
    // columns. Zoe's line has no ninth field and still makes a row.
    w->zeigeSpielstaende({"Anna|3|1|120|4|1|5.50|-|7", "Bernd|4|1|-30|1|3|8.00|-|8",
                          "Zoe|x|1|0|0|0|0|-"});
    QCOMPARE(modellZeilen(m), QStringList({"Anna|3|1|120|4|1|5.50|-", "Bernd|4|1|-30|1|3|8.00|-",
                                           "Zoe|x|1|0|0|0|0|-"}));
    // The row colour covers columns 0 to 6. The seat column has no brush at all, hence the check
    // for Qt::NoBrush below.
    for (int c = 0; c < 7; ++c) {
        QCOMPARE(zelle(m, "Anna", c)->background().color(), cyan);
        QCOMPARE(zelle(m, "Bernd", c)->background().color(), grau);
        QCOMPARE(zelle(m, "Zoe", c)->background().color(), grau);
    }
    QCOMPARE(zelle(m, "Anna", 7)->background().style(), Qt::NoBrush);
    // The name cell carries no alignment of its own, so the role is unset rather than
    // left-aligned.
    QVERIFY(!zelle(m, "Anna", 0)->data(Qt::TextAlignmentRole).isValid());
    QCOMPARE(zelle(m, "Anna", 3)->textAlignment(), Qt::Alignment(Qt::AlignRight));
    QCOMPARE(zelle(m, "Anna", 6)->textAlignment(), Qt::Alignment(Qt::AlignRight));
    QCOMPARE(zelle(m, "Anna", 7)->textAlignment(), Qt::Alignment(Qt::AlignCenter));

    // An update changes columns 1 to 6 only: the seat and the colour stay, even on a new table.
    zelle(m, "Anna", 7)->setText(QStringLiteral("1 - 2"));
    // Four cases in one message. Anna with number 7 finds her row, and the "?" in her seat field
    // is ignored. "anna" differs in case and gets a new row. Carla comes twice: the first line
    // makes her row, the second changes its points from 5 to 9.
    w->zeigeSpielstaende({"Anna|6|2|80|5|2|7.00|?|7", "anna|1|1|1|1|1|1|-",
                          "Carla|1|1|5|0|0|0|-", "Carla|1|1|9|1|0|0.50|-"});
    // Rows stand by table text: "1", "1", "4", "6", "x". Within table 1 "anna" precedes Carla
    // because she came first.
    QCOMPARE(modellZeilen(m),
             QStringList({"anna|1|1|1|1|1|1|-", "Carla|1|1|9|1|0|0.50|-", "Bernd|4|1|-30|1|3|8.00|-",
                          "Anna|6|2|80|5|2|7.00|1 - 2", "Zoe|x|1|0|0|0|0|-"}));
    // Anna now sits at table 6, for which a new row would be grey; cyan is left from table 3,
    // where her row was made.
    QCOMPARE(zelle(m, "Anna", 1)->background().color(), cyan);
    QCOMPARE(m->rowCount(), 5);
}

// A results line needs at least eight fields. "Bernd|4|1|-30|1|3|8.00" has seven, so it makes no
// row, and the seven-field line for Anna must not change even the columns it does contain.
void TestRangliste::kurzeZeilenWerdenUebergangen()
{
    auto w = std::make_unique<MainWindow>();
    w->zeigeSpielstaende({"Anna|3|1|120|4|1|5.50|-"});
    // Lines without the seat field are no results lines, neither for a new nor a known name.
    w->zeigeSpielstaende({"", "Bernd", "Bernd|4|1|-30|1|3|8.00", "Anna|9|9|9|9|9|9"});
    QCOMPARE(modellZeilen(w->ranglisteModel), QStringList({"Anna|3|1|120|4|1|5.50|-"}));
}

void TestRangliste::modellNachTischSortiert()
{
    auto w = std::make_unique<MainWindow>();
    w->zeigeSpielstaende({"A|2|1|0|0|0|0|-", "B|10|1|0|0|0|0|-", "C|9|1|0|0|0|0|-",
                          "D|2|1|0|0|0|0|-", "E|10|1|0|0|0|0|-"});
    QStringList namen;
    for (int r = 0; r < w->ranglisteModel->rowCount(); ++r)
        namen << w->ranglisteModel->item(r, 0)->text();
    // Tables are compared as text, so "10" comes before "2" and "2" before "9". Players of one
    // table keep their order of arrival: B before E, A before D.
    QCOMPARE(namen, QStringList({"B", "E", "A", "D", "C"}));
    // An empty list only sorts again.
    w->zeigeSpielstaende({});
    QCOMPARE(w->ranglisteModel->rowCount(), 5);
}

// Each row gives a column, a direction and the names expected from top to bottom. The players are
// those set up in sortierRegel(), with seats "1 - 1" for Anton, "2 - 1" for Mia and "1 - 3" for
// Zora.
void TestRangliste::sortierRegel_data()
{
    QTest::addColumn<int>("spalte");
    QTest::addColumn<int>("ordnung");
    QTest::addColumn<QStringList>("namen");
    // Points compare as numbers, the negative one included: -12, 3, 40. As text, "40" and "3"
    // would already stand the other way round.
    QTest::newRow("Punkte auf") << 3 << int(Qt::AscendingOrder) << QStringList{"Zora", "Mia", "Anton"};
    QTest::newRow("Punkte ab") << 3 << int(Qt::DescendingOrder) << QStringList{"Anton", "Mia", "Zora"};
    // The name column runs backwards: ascending gives Z to A and descending gives A to Z. Code
    // that wants an alphabetical view must therefore ask for Qt::DescendingOrder.
    QTest::newRow("Name auf") << 0 << int(Qt::AscendingOrder) << QStringList{"Zora", "Mia", "Anton"};
    QTest::newRow("Name ab") << 0 << int(Qt::DescendingOrder) << QStringList{"Anton", "Mia", "Zora"};
    // The view compares tables as numbers, 2 before 9 before 10, while the model underneath keeps
    // them as text with "10" first.
    QTest::newRow("Tischnr auf") << 1 << int(Qt::AscendingOrder) << QStringList{"Anton", "Mia", "Zora"};
    // Money by value: 1.00 before 9.00 before 12.50.
    QTest::newRow("Kosten auf") << 6 << int(Qt::AscendingOrder) << QStringList{"Zora", "Mia", "Anton"};
    QTest::newRow("Kosten ab") << 6 << int(Qt::DescendingOrder) << QStringList{"Anton", "Mia", "Zora"};
    // Seats are text and run backwards like the names: "2 - 1", then "1 - 3", then "1 - 1".
    QTest::newRow("Tisch-Platz auf") << 7 << int(Qt::AscendingOrder) << QStringList{"Mia", "Zora", "Anton"};
    // Equal values keep the model's own order (tables "10" before "9": Zora before Mia).
    QTest::newRow("Verloren auf") << 5 << int(Qt::AscendingOrder) << QStringList{"Anton", "Zora", "Mia"};
}

void TestRangliste::sortierRegel()
{
    QFETCH(int, spalte);
    QFETCH(int, ordnung);
    QFETCH(QStringList, namen);
    auto w = std::make_unique<MainWindow>();
    w->zeigeSpielstaende({"Anton|2|1|40|5|1|12.50|-", "Mia|9|1|3|2|2|9.00|-",
                          "Zora|10|1|-12|1|2|1.00|-"});
    zelle(w->ranglisteModel, "Anton", 7)->setText(QStringLiteral("1 - 1"));
    zelle(w->ranglisteModel, "Mia", 7)->setText(QStringLiteral("2 - 1"));
    zelle(w->ranglisteModel, "Zora", 7)->setText(QStringLiteral("1 - 3"));
    w->tvRangliste->sortByColumn(spalte, Qt::SortOrder(ordnung));
    QCOMPARE(angezeigteNamen(w->ranglisteProxy), namen);

    // The view keeps its sort when rows arrive or change.
    w->zeigeSpielstaende({"Mia|9|1|3|2|2|9.00|-"});
    // The repeated line leaves Mia's values as they were, so the shown order must not change,
    // whatever the sort column.
    QCOMPARE(angezeigteNamen(w->ranglisteProxy), namen);
}

// Calls the comparison directly, because a view would not normally hand it invalid indexes. The 2
// by 8 model gets just three items; its other cells have valid indexes but no data.
void TestRangliste::sortierRegelUngueltig()
{
    QStandardItemModel m(2, 8);
    m.setItem(0, 3, new QStandardItem(QStringLiteral("-12")));
    m.setItem(1, 3, new QStandardItem(QStringLiteral("3")));
    m.setItem(1, 4, new QStandardItem(QStringLiteral("abc")));
    // Declared after the model, so it is destroyed first and never outlives its source, which
    // setSourceModel() does not take over.
    Sortierer s(nullptr);
    s.setSourceModel(&m);
    QVERIFY(s.lessThan(m.index(0, 3), m.index(1, 3)));
    QVERIFY(!s.lessThan(m.index(1, 3), m.index(0, 3)));
    // An invalid index on either side makes the answer false, so the rule must check both before
    // it reads data.
    QVERIFY(!s.lessThan(QModelIndex(), m.index(1, 3)));
    QVERIFY(!s.lessThan(m.index(0, 3), QModelIndex()));
    // Text that is no number counts as 0.
    QVERIFY(s.lessThan(m.index(0, 3), m.index(1, 4)));
    // "abc" and the cell without an item both count as 0. Equal values must give false, since
    // sorting needs a strict order.
    QVERIFY(!s.lessThan(m.index(1, 4), m.index(0, 4)));
}

void TestRangliste::geldNachWert()
{
    auto w = std::make_unique<MainWindow>();
    QStringList zeilen;
    const QStringList betraege = {"9.00", "3.50", "112.5", "12.50", "1.00", "0", "-2.00", "abc", "10.05"};
    // The position in the list serves as both name and member number, so "0" belongs to S5 and
    // "abc" to S7. They share table 1, which keeps the model in order of arrival and makes the
    // place of equal amounts predictable.
    for (int i = 0; i < betraege.size(); ++i)
        zeilen << QStringLiteral("S%1|1|1|0|0|0|%2|-|%1").arg(i).arg(betraege[i]);
    w->zeigeSpielstaende(zeilen);
    QStringList gezeigt;
    // Reads the cost column through the proxy on each call, so the same lambda shows the order
    // after each new sort or message.
    const auto spalte = [&] {
        gezeigt.clear();
        for (int r = 0; r < w->ranglisteProxy->rowCount(); ++r)
            gezeigt << w->ranglisteProxy->index(r, 6).data().toString();
        return gezeigt;
    };
    w->tvRangliste->sortByColumn(6, Qt::AscendingOrder);
    // A text that is no number counts as 0 and keeps its place among the zeros.
    QCOMPARE(spalte(), QStringList({"-2.00", "0", "abc", "1.00", "3.50", "9.00", "10.05", "12.50", "112.5"}));
    // Descending is not simply the ascending list reversed: "0" still stands before "abc", because
    // rows with equal values keep the model's order in both directions.
    w->tvRangliste->sortByColumn(6, Qt::DescendingOrder);
    QCOMPARE(spalte(), QStringList({"112.5", "12.50", "10.05", "9.00", "3.50", "1.00", "0", "abc", "-2.00"}));
    // An amount that changes moves to its place.
    w->zeigeSpielstaende({"S5|1|1|0|0|0|11.00|-|5"});
    // S5 changes from "0" to 11.00 and moves up between 12.50 and 10.05, without a new call to
    // sortByColumn(). "abc" stays behind as the one zero.
    QCOMPARE(spalte(), QStringList({"112.5", "12.50", "11.00", "10.05", "9.00", "3.50", "1.00", "abc", "-2.00"}));
}

// Each data row holds a series of messages and the model rows they must leave behind. A full line
// has nine fields and finds its row by name and member number. A zero line has eight, thus no
// number, and must be matched by name and table.
void TestRangliste::spielerSchluessel_data()
{
    QTest::addColumn<QList<QStringList>>("nachrichten");
    QTest::addColumn<QStringList>("zeilen");
    // Numbers 11 and 12 keep two players called Hans apart. Each second line updates the row of
    // its own number, so the results never cross over.
    QTest::newRow("Namensvettern an zwei Tischen")
        << QList<QStringList>{{"Hans|3|1|10|1|0|1.00|-|11"}, {"Hans|4|1|20|2|0|2.00|-|12"},
                              {"Hans|3|1|30|3|0|3.00|-|11"}, {"Hans|4|1|-5|3|1|4.00|-|12"}}
        << QStringList{"Hans|3|1|30|3|0|3.00|-", "Hans|4|1|-5|3|1|4.00|-"};
    // With the same name and number the row follows the player: table 3 becomes 12, and no second
    // row stays at the old table.
    QTest::newRow("gleicher Name und Nummer an neuem Tisch")
        << QList<QStringList>{{"Hans|3|1|10|1|0|1.00|-|11"}, {"Hans|12|2|20|2|0|2.00|-|11"}}
        << QStringList{"Hans|12|2|20|2|0|2.00|-"};
    // A zero line takes the row of its name and table, else the only row of its name.
    QTest::newRow("Nullzeile am eigenen Tisch")
        << QList<QStringList>{{"Hans|3|1|10|1|0|1.00|-|11", "Hans|4|1|20|2|0|2.00|-|12"},
                              {"Hans|4|2|0|0|0|0|-"}}
        << QStringList{"Hans|3|1|10|1|0|1.00|-", "Hans|4|2|0|0|0|0|-"};
    // There is just one Hans, so the zero line moves his row from table 3 to 7. The row still
    // belongs to number 11, and the last line lands in it instead of making another.
    QTest::newRow("Nullzeile des einzigen Namens")
        << QList<QStringList>{{"Hans|3|1|10|1|0|1.00|-|11"}, {"Hans|7|2|0|0|0|0|-"},
                              {"Hans|7|2|5|1|0|0.50|-|11"}}
        << QStringList{"Hans|7|2|5|1|0|0.50|-"};
    // The first full line from the zero line's table takes the row over.
    QTest::newRow("Nullzeilen, dann volle Zeilen")
        << QList<QStringList>{{"Hans|3|1|0|0|0|0|-"}, {"Hans|4|1|0|0|0|0|-"},
                              {"Hans|3|1|12|1|0|1.00|-|11"}, {"Hans|4|1|7|1|0|0.50|-|12"},
                              {"Hans|3|1|15|2|0|1.50|-|11"}}
        << QStringList{"Hans|3|1|15|2|0|1.50|-", "Hans|4|1|7|1|0|0.50|-"};
    // The take-over must also work inside one message: line one makes the row, line two claims it
    // for number 11, and the next message finds it under that number.
    QTest::newRow("Nullzeile und volle Zeile in einer Nachricht")
        << QList<QStringList>{{"Hans|3|1|0|0|0|0|-", "Hans|3|1|12|1|0|1.00|-|11"},
                              {"Hans|3|1|13|1|0|1.00|-|11"}}
        << QStringList{"Hans|3|1|13|1|0|1.00|-"};
    // Namesakes at new tables in the next series: the zero lines make rows of their own,
    // which the players' full lines drop for their own rows.
    QTest::newRow("neue Serie an neuen Tischen")
        << QList<QStringList>{{"Hans|3|1|10|1|0|1.00|-|11"}, {"Hans|4|1|20|2|0|2.00|-|12"},
                              {"Hans|6|2|0|0|0|0|-"}, {"Hans|5|2|0|0|0|0|-"},
                              {"Hans|6|2|4|1|0|0.50|-|11"}, {"Hans|5|2|8|1|0|0.50|-|12"}}
        << QStringList{"Hans|5|2|8|1|0|0.50|-", "Hans|6|2|4|1|0|0.50|-"};
    // The zero line for table 8 matches neither table 3 nor table 4, and with two rows called Hans
    // the name alone decides nothing, so it makes a third row. The full line for 11 then drops
    // that row and moves his own from table 3 to 8, leaving two rows.
    QTest::newRow("Nullzeile und volle Zeile eines Bekannten in einer Nachricht")
        << QList<QStringList>{{"Hans|3|1|9|1|0|1.00|-|11", "Hans|4|1|9|1|0|1.00|-|12"},
                              {"Hans|8|2|0|0|0|0|-", "Hans|8|2|4|1|0|0.50|-|11"}}
        << QStringList{"Hans|4|1|9|1|0|1.00|-", "Hans|8|2|4|1|0|0.50|-"};
    // Names are case-sensitive even when the number agrees: "hans" and "Hans", both 11, are two
    // rows.
    QTest::newRow("Gross und klein")
        << QList<QStringList>{{"hans|3|1|1|0|0|0|-|11", "Hans|3|1|2|0|0|0|-|11"}}
        << QStringList{"hans|3|1|1|0|0|0|-", "Hans|3|1|2|0|0|0|-"};
}

void TestRangliste::spielerSchluessel()
{
    QFETCH(QList<QStringList>, nachrichten);
    QFETCH(QStringList, zeilen);
    auto w = std::make_unique<MainWindow>();
    // The view sorted by points, so that the model's rows are reached through the proxy too.
    w->tvRangliste->sortByColumn(3, Qt::DescendingOrder);
    for (const QStringList& n : nachrichten)
        w->zeigeSpielstaende(n);
    QCOMPARE(modellZeilen(w->ranglisteModel), zeilen);
    // The proxy sorts but hides nothing, so a row dropped from the model must be gone from here
    // too.
    QCOMPARE(w->ranglisteProxy->rowCount(), zeilen.size());

    // Once emptied, the same lines make the same rows again.
    w->ranglisteModel->clear();
    // clear() of a QStandardItemModel removes the header along with the rows, so it has to be set
    // again before new lines arrive.
    w->setRanglisteHeader();
    for (const QStringList& n : nachrichten)
        w->zeigeSpielstaende(n);
    // A second pass gives the same result only if clearing also forgot which row belongs to which
    // player; otherwise lines would be steered to rows that are gone.
    QCOMPARE(modellZeilen(w->ranglisteModel), zeilen);
}

// Runs the model against a deliberately simple reference list that is carried from message to
// message. It can't be rebuilt from the latest values alone, because the order within a table
// depends on where each row stood before.
void TestRangliste::modellOrdnungWieStabilesSortieren()
{
    // Players with member numbers, at tables whose texts sort as text; the model must hold
    // what appending each new row and a stable sort by the table text give.
    struct Zeile {
        QString schluessel;
        QStringList felder;
    };
    // The generator gets a fixed seed, so each run sees the same 20 sequences and a failure can be
    // repeated.
    for (int seed = 1; seed <= 20; ++seed) {
        QRandomGenerator zufall(seed);
        auto w = std::make_unique<MainWindow>();
        // Goes through the eight columns in turn, ascending for odd seeds and descending for even
        // ones, so the model moves its rows under differently sorted proxies.
        w->tvRangliste->sortByColumn(seed % 8, seed % 2 ? Qt::AscendingOrder : Qt::DescendingOrder);
        QVector<Zeile> erwartet;
        for (int n = 0; n < 60; ++n) {
            QStringList nachricht;
            // Now and then a message with many new players, which the model sorts in at once.
            const int anzahl = n % 10 == 9 ? zufall.bounded(17, 40) : zufall.bounded(0, 6);
            // bounded() excludes its upper limit: a message has 0 to 5 lines, or 17 to 39 when n
            // is 9, 19 and so on up to 59. Empty messages therefore occur as well.
            for (int k = 0; k < anzahl; ++k) {
                // 400 numbers share 150 names: players 7, 157 and 307 are all "P7". This makes
                // namesakes frequent, and only the number after the last "|" separates them.
                const int spieler = zufall.bounded(400);
                const QStringList felder = {QStringLiteral("P%1").arg(spieler % 150),
                                            QString::number(zufall.bounded(1, 13)),
                                            QStringLiteral("1"),
                                            QString::number(zufall.bounded(-50, 50)),
                                            QStringLiteral("0"), QStringLiteral("0"),
                                            QStringLiteral("0.00"), QStringLiteral("-")};
                nachricht << felder.join(QLatin1Char('|')) + QStringLiteral("|%1").arg(spieler);
                // The same identity the model uses, name plus member number, built here
                // independently of it.
                const QString schluessel = felder[0] + QLatin1Char('/') + QString::number(spieler);
                auto it = std::find_if(erwartet.begin(), erwartet.end(),
                                       [&](const Zeile& z) { return z.schluessel == schluessel; });
                if (it == erwartet.end()) {
                    // A new player goes to the end, so the stable sort puts him behind those
                    // already at his table.
                    erwartet.append({schluessel, felder});
                } else {
                    // An update leaves the name in column 0 and the seat in column 7 untouched, as
                    // in the model.
                    for (int c = 1; c <= 6; ++c)
                        it->felder[c] = felder[c];
                }
            }
            w->zeigeSpielstaende(nachricht);
            // Compares the table fields as strings, so "10" sorts before "2". Comparing numbers
            // here would no longer describe the model's order.
            std::stable_sort(erwartet.begin(), erwartet.end(), [](const Zeile& a, const Zeile& b) {
                return a.felder[1] < b.felder[1];
            });
            QStringList soll;
            for (const Zeile& z : erwartet)
                soll << z.felder.join(QLatin1Char('|'));
            QCOMPARE(modellZeilen(w->ranglisteModel), soll);
        }
    }
}

void TestRangliste::namensvetternSitzordnungUndExport()
{
    // The fixture is written before the window is built; its date and series are expected in the
    // export names further down.
    dreierTisch().schreiben();
    auto w = std::make_unique<MainWindow>();
    w->zeigeSpielstaendeUndGruppe();
    w->show();
    w->ui->tabWidget->setCurrentWidget(w->ui->tabSpielstaende);
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->tvRangliste->sortByColumn(3, Qt::DescendingOrder);
    // Two tables send in turn, as after every game.
    for (int runde = 0; runde < 3; ++runde) {
        // Points rise by one per round, from 50 to 52 for the first player, and the gaps of ten
        // keep the order by points constant. A mix-up of the two players called Hans Meier would
        // show as a wrong table or a lost row.
        w->zeigeSpielstaende({QStringLiteral("Hans Meier|3|1|%1|2|0|1.00|-|11").arg(50 + runde),
                              QStringLiteral("Meier, Eva|3|1|%1|1|1|2.50|-|13").arg(30 + runde)});
        w->zeigeSpielstaende({QStringLiteral("Hans Meier|4|1|%1|1|0|3.00|-|12").arg(40 + runde),
                              QStringLiteral("Otto \"Ole\" Hahn|4|1|%1|0|2|4.00|-|14").arg(20 + runde)});
        QCOMPARE(angezeigteNamen(w->ranglisteProxy),
                 QStringList({"Hans Meier", "Hans Meier", "Meier, Eva", "Otto \"Ole\" Hahn"}));
        QCOMPARE(w->ranglisteProxy->index(0, 1).data().toString(), QStringLiteral("3"));
        QCOMPARE(w->ranglisteProxy->index(1, 1).data().toString(), QStringLiteral("4"));
    }

    knopf(w.get(), QStringLiteral("Reihenfolge auswerten"))->click();
    QStringList plaetze;
    for (int r = 0; r < w->ranglisteProxy->rowCount(); ++r)
        plaetze << w->ranglisteProxy->index(r, 1).data().toString() + QLatin1Char(' ')
                + w->ranglisteProxy->index(r, 7).data().toString();
    // Four players fill one table, so the seats run from "1 - 1" to "1 - 4" by points, across the
    // tables they played at before.
    QCOMPARE(plaetze, QStringList({"3 1 - 1", "4 1 - 2", "3 1 - 3", "4 1 - 4"}));

    MeldungsHelfer meldungen;
    beideDateienSpeichern(w.get(), meldungen);
    const QStringList text = dateiZeilen(datenOrdner() + QStringLiteral("/05-03-24Serie2_Text.txt"));
    // mid(2) skips the header and the rule below it.
    QCOMPARE(text.mid(2),
             QStringList({"Hans Meier                    3     1     52    2    0   1.00      1 - 1",
                          "Hans Meier                    4     1     42    1    0   3.00      1 - 2",
                          "Meier, Eva                    3     1     32    1    1   2.50      1 - 3",
                          "Otto \"Ole\" Hahn               4     1     22    0    2   4.00      1 - 4"}));
    QCOMPARE(dateiZeilen(datenOrdner() + QStringLiteral("/05-03-24Serie2_Excel.txt")),
             QStringList({"Name,Tisch,Serie,Punkte,Gewonnen,Verloren,Kosten,Tisch-Platz",
                          "Hans Meier,3,1,52,2,0,1.00,1 - 1", "Hans Meier,4,1,42,1,0,3.00,1 - 2",
                          "\"Meier, Eva\",3,1,32,1,1,2.50,1 - 3",
                          "\"Otto \"\"Ole\"\" Hahn\",4,1,22,0,2,4.00,1 - 4"}));
}

// A field is put in quotes when it contains a comma, a quote, a line feed or a carriage return,
// and quotes inside it are doubled. Other text stays as it is.
void TestRangliste::csvFelder_data()
{
    QTest::addColumn<QString>("feld");
    QTest::addColumn<QString>("geschrieben");
    QTest::newRow("schlicht") << "Anna Berg" << "Anna Berg";
    QTest::newRow("leer") << "" << "";
    QTest::newRow("Komma") << "Berg, Anna" << "\"Berg, Anna\"";
    QTest::newRow("Anfuehrungszeichen") << "Anna \"Anni\" Berg" << "\"Anna \"\"Anni\"\" Berg\"";
    // A single quote becomes four: the doubled one plus the pair around the field.
    QTest::newRow("nur ein Zeichen") << "\"" << "\"\"\"\"";
    QTest::newRow("Zeilenumbruch") << "Anna\nBerg" << "\"Anna\nBerg\"";
    QTest::newRow("Wagenruecklauf") << "Anna\rBerg" << "\"Anna\rBerg\"";
    // The comma is the separator here, so a semicolon needs no quotes, and blanks at either end
    // are kept.
    QTest::newRow("Semikolon und Leerzeichen") << " Anna; Berg " << " Anna; Berg ";
}

void TestRangliste::csvFelder()
{
    QFETCH(QString, feld);
    QFETCH(QString, geschrieben);
    // The name and the seat text are the only free texts of a row.
    const QVector<RanglistenEintrag> e = {ranglistenEintrag({feld, "3", "1", "7", "1", "0", "1.5", feld})};
    // Entry 0 is the header, so value(1) is the player's line; value() gives an empty string
    // instead of asserting if it is absent. The cost 1.5 comes out as 1.50.
    QCOMPARE(ranglisteAlsCsv(e).value(1), geschrieben + QStringLiteral(",3,1,7,1,0,1.50,") + geschrieben);
    // The text file writes names unchanged.
    QVERIFY(ranglisteAlsText(e).value(2).startsWith(feld));
}

void TestRangliste::nullstellung()
{
    dreierTisch().schreiben();
    auto w = std::make_unique<MainWindow>();
    w->zeigeSpielstaende({"Xaver|1|1|300|9|0|2.00|-|9", "Anna|5|1|120|4|1|5.50|-|1"});
    // Row 0 is Xaver, since table "1" sorts before "5". His seat is set so that the reset has one
    // to remove.
    w->ranglisteModel->item(0, 7)->setText(QStringLiteral("1 - 1"));
    // These values differ from the fixture's table 5 and series 2, which shows that the reset
    // takes what the spin boxes hold now.
    w->ui->spbTischNr->setValue(6);
    w->ui->spbSerie->setValue(3);
    w->gruppe = QStringLiteral("AB");
    // Sent also by a second list.
    w->zweitListeTischNr = 4;
    // The spy must exist before the signal is emitted, as it records nothing sent earlier.
    QSignalSpy gesendet(w->client, &Client::gesendet);

    emit w->spielStandsAnzeigeAufNullSetzen();
    QCOMPARE(gesendet.count(), 1);
    // After "7:", the own address and the group comes "$", then one zero line per player,
    // separated by "@". The lines carry no member numbers.
    QCOMPARE(gesendet.at(0).at(0).toString(),
             QStringLiteral("7:%1:AB$Anna|6|3|0|0|0|0|-@Bernd|6|3|0|0|0|0|-@Carla|6|3|0|0|0|0|-")
                 .arg(w->eigeneIp));
    // The participants replace the whole list. Xaver played at another table and goes too, and
    // Anna's old results are not carried over.
    QCOMPARE(modellZeilen(w->ranglisteModel),
             QStringList({"Anna|6|3|0|0|0|0|-", "Bernd|6|3|0|0|0|0|-", "Carla|6|3|0|0|0|0|-"}));
    QCOMPARE(w->ranglisteModel->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    // New rows: the colour of table 6.
    QCOMPARE(zelle(w->ranglisteModel, "Anna", 0)->background().color(), grau);

    // The rows of before the reset are gone from the index too: Anna's first results take her
    // zero row, Xaver comes back in a row of his own.
    w->zeigeSpielstaende({"Anna|6|3|12|1|0|1.00|-|1", "Xaver|1|1|300|9|0|2.00|-|9"});
    QCOMPARE(modellZeilen(w->ranglisteModel),
             QStringList({"Xaver|1|1|300|9|0|2.00|-", "Anna|6|3|12|1|0|1.00|-",
                          "Bernd|6|3|0|0|0|0|-", "Carla|6|3|0|0|0|0|-"}));
}

void TestRangliste::nullstellungOhneSpieler()
{
    auto w = std::make_unique<MainWindow>();
    w->zeigeSpielstaende({"Xaver|1|1|300|9|0|2.00|-|9"});
    w->teilnehmerModel->removeRows(0, w->teilnehmerModel->rowCount());
    // Writes the removal through to the table, so that the reset finds no participants.
    w->teilnehmerModel->submitAll();
    QSignalSpy gesendet(w->client, &Client::gesendet);
    w->onSpielStandsAnzeigeAufNullSetzen();
    // Still one message, without items.
    QCOMPARE(gesendet.count(), 1);
    QCOMPARE(gesendet.at(0).at(0).toString(), QStringLiteral("7:%1:AA$").arg(w->eigeneIp));
    QCOMPARE(w->ranglisteModel->rowCount(), 0);
    // The columns are back after the emptying, even though no player follows to fill them.
    QCOMPARE(w->ranglisteModel->columnCount(), 8);
}

void TestRangliste::serienStart()
{
    DatenbankFixture f = dreierTisch();
    f.serie = 1;
    f.schreiben();
    auto w = std::make_unique<MainWindow>();
    w->zeigeSpielstaende({"Xaver|1|1|300|9|0|2.00|-|9"});
    // The window is put into its settings mode before onStartSpiel(), and the one queued Yes
    // answers the question which that call brings up.
    w->setEinstellungsModus(true);
    QSignalSpy gesendet(w->client, &Client::gesendet);
    MeldungsHelfer meldungen;
    meldungen.antworte(QMessageBox::Yes);
    w->onStartSpiel();

    // The Turnier series start puts this table's players with zero results in place of all.
    QCOMPARE(modellZeilen(w->ranglisteModel),
             QStringList({"Anna|5|1|0|0|0|0|-", "Bernd|5|1|0|0|0|0|-", "Carla|5|1|0|0|0|0|-"}));
    QStringList spielstaende;
    // The start may send other messages too, so those beginning with "7:" are picked out before
    // counting. Exactly one may remain.
    for (const QList<QVariant>& s : gesendet)
        if (s.at(0).toString().startsWith(QLatin1String("7:")))
            spielstaende << s.at(0).toString();
    QCOMPARE(spielstaende.size(), 1);
    QVERIFY(spielstaende[0].endsWith(QLatin1String("$Anna|5|1|0|0|0|0|-@Bernd|5|1|0|0|0|0|-@Carla|5|1|0|0|0|0|-")));
}

// Tables have 3 or 4 places, the larger ones first, and their number is players divided by 4,
// rounded up. For 30 players that is 8 tables: eight threes make 24, and the other 6 players turn
// six of them into fours. Five players need two tables of 3, with one place left empty.
void TestRangliste::tischPlan_data()
{
    QTest::addColumn<int>("spieler");
    QTest::addColumn<QVector<int>>("plan");
    QTest::newRow("0") << 0 << QVector<int>{};
    QTest::newRow("1") << 1 << QVector<int>{3};
    QTest::newRow("2") << 2 << QVector<int>{3};
    QTest::newRow("3") << 3 << QVector<int>{3};
    QTest::newRow("4") << 4 << QVector<int>{4};
    QTest::newRow("5") << 5 << QVector<int>{3, 3};
    QTest::newRow("6") << 6 << QVector<int>{3, 3};
    QTest::newRow("7") << 7 << QVector<int>{4, 3};
    QTest::newRow("8") << 8 << QVector<int>{4, 4};
    QTest::newRow("9") << 9 << QVector<int>{3, 3, 3};
    QTest::newRow("10") << 10 << QVector<int>{4, 3, 3};
    QTest::newRow("11") << 11 << QVector<int>{4, 4, 3};
    QTest::newRow("12") << 12 << QVector<int>{4, 4, 4};
    QTest::newRow("13") << 13 << QVector<int>{4, 3, 3, 3};
    QTest::newRow("30") << 30 << QVector<int>{4, 4, 4, 4, 4, 4, 3, 3};
}

void TestRangliste::tischPlan()
{
    QFETCH(int, spieler);
    QFETCH(QVector<int>, plan);
    // The leading :: is needed because the test slot of the same name hides the free function
    // inside this class.
    QCOMPARE(::tischPlan(spieler), plan);
}

// The seats are listed in the order the players were entered, not by rank. A seat reads "table -
// place".
void TestRangliste::reihenfolge_data()
{
    QTest::addColumn<QVector<int>>("punkte");
    QTest::addColumn<QStringList>("plaetze");
    QTest::newRow("8 Spieler") << QVector<int>{50, 40, 40, 30, 20, 10, 0, -5}
                               << QStringList{"1 - 1", "1 - 2", "1 - 3", "1 - 4",
                                              "2 - 1", "2 - 2", "2 - 3", "2 - 4"};
    // By points the order is 70, 60, 30, 20, then 10, 0, -3. The plan for 7 is {4, 3}, so the
    // player with 20 gets "1 - 4" and the one with 10 starts the second table at "2 - 1".
    QTest::newRow("7 Spieler, gemischt") << QVector<int>{10, 70, -3, 20, 60, 0, 30}
                                         << QStringList{"2 - 1", "1 - 1", "2 - 3", "1 - 4",
                                                        "1 - 2", "2 - 2", "1 - 3"};
    // The plan is {3, 3}, so the first table is filled and the second gets two players, rather
    // than four and one.
    QTest::newRow("5 Spieler") << QVector<int>{5, 4, 3, 2, 1}
                               << QStringList{"1 - 1", "1 - 2", "1 - 3", "2 - 1", "2 - 2"};
    // Of two players with 0 points the one entered first gets the better place, and -1 ranks
    // behind both.
    QTest::newRow("gleich und negativ") << QVector<int>{0, -1, 0}
                                        << QStringList{"1 - 1", "1 - 3", "1 - 2"};
}

void TestRangliste::reihenfolge()
{
    QFETCH(QVector<int>, punkte);
    QFETCH(QStringList, plaetze);
    auto w = std::make_unique<MainWindow>();
    // All at one table, so the model keeps the order given here.
    QStringList zeilen;
    for (int i = 0; i < punkte.size(); ++i)
        zeilen << QStringLiteral("S%1|1|1|%2|0|0|0|-").arg(i).arg(punkte[i]);
    w->zeigeSpielstaende(zeilen);

    knopf(w.get(), QStringLiteral("Reihenfolge auswerten"))->click();
    QStringList ist;
    // Looks each player up by name, so the result does not depend on the row order after the
    // evaluation.
    for (int i = 0; i < punkte.size(); ++i)
        ist << zelle(w->ranglisteModel, QStringLiteral("S%1").arg(i), 7)->text();
    QCOMPARE(ist, plaetze);
}

void TestRangliste::exportDateien()
{
    dreierTisch().schreiben();
    auto w = std::make_unique<MainWindow>();
    // The costs arrive with different numbers of decimals, 12.50 and 112.5; both files must show
    // two.
    w->zeigeSpielstaende({"Anna Berg|3|1|1234|12|3|12.50|-|1", "Bernd|4|1|-30|1|3|112.5|-|2"});
    zelle(w->ranglisteModel, "Anna Berg", 7)->setText(QStringLiteral("1 - 1"));
    w->tvRangliste->sortByColumn(3, Qt::DescendingOrder);

    MeldungsHelfer meldungen;
    beideDateienSpeichern(w.get(), meldungen);

    const QString text = datenOrdner() + QStringLiteral("/05-03-24Serie2_Text.txt");
    const QString excel = datenOrdner() + QStringLiteral("/05-03-24Serie2_Excel.txt");
    // Each confirmation follows its own question and names the full path, so the first file is
    // finished before the second question is asked.
    QCOMPARE(meldungen.texte(),
             QStringList({"Als Textdatei speichern?", QStringLiteral("Datei %1 abgespeichert!").arg(text),
                          "Als Excel-Import-Datei speichern?",
                          QStringLiteral("Datei %1 abgespeichert!").arg(excel)}));
    QCOMPARE(meldungen.meldungen[0].titel, QStringLiteral("FRAGE"));
    QCOMPARE(meldungen.meldungen[1].titel, QStringLiteral("INFO"));

    const QStringList textZeilen = dateiZeilen(text);
    QCOMPARE(textZeilen.size(), 4);
    QCOMPARE(textZeilen[0], QStringLiteral("Name                      Tisch Serie Punkte  Gew Verl Kosten Tisch-Platz"));
    QCOMPARE(textZeilen[0].size(), 73);
    QCOMPARE(textZeilen[1], QString(73, QLatin1Char('-')));
    // The widths are 25 for the name, then 6, 6, 7, 5, 5, 7 and 11, 72 in sum. The name is aligned
    // left, the rest right.
    QCOMPARE(textZeilen[2], QStringLiteral("Anna Berg") + QString(16, ' ') + "     3     1   1234   12    3  12.50      1 - 1");
    // One character shorter than the header and the rule, which both have 73.
    QCOMPARE(textZeilen[2].size(), 72);
    QCOMPARE(textZeilen[3], QStringLiteral("Bernd") + QString(20, ' ') + "     4     1    -30    1    3 112.50          -");

    QCOMPARE(dateiZeilen(excel),
             QStringList({"Name,Tisch,Serie,Punkte,Gewonnen,Verloren,Kosten,Tisch-Platz",
                          "Anna Berg,3,1,1234,12,3,12.50,1 - 1", "Bernd,4,1,-30,1,3,112.50,-"}));
}

// The fourth combination, yes to both questions, is the case that exportDateien covers.
void TestRangliste::exportFragen_data()
{
    QTest::addColumn<bool>("erste");
    QTest::addColumn<bool>("zweite");
    QTest::newRow("nein, nein") << false << false;
    QTest::newRow("nein, ja") << false << true;
    QTest::newRow("ja, nein") << true << false;
}

void TestRangliste::exportFragen()
{
    QFETCH(bool, erste);
    QFETCH(bool, zweite);
    dreierTisch().schreiben();
    auto w = std::make_unique<MainWindow>();
    MeldungsHelfer meldungen;
    meldungen.antworte(erste ? QMessageBox::Yes : QMessageBox::No);
    // A confirmation box follows only when a file was written, so its answer is queued only after
    // a Yes.
    if (erste)
        meldungen.antworte(QMessageBox::Ok);
    meldungen.antworte(zweite ? QMessageBox::Yes : QMessageBox::No);
    w->onSaveRangliste();

    // The second question comes whatever the first answer was.
    QCOMPARE(meldungen.texte().filter(QStringLiteral("speichern?")),
             QStringList({"Als Textdatei speichern?", "Als Excel-Import-Datei speichern?"}));
    const QString text = datenOrdner() + QStringLiteral("/05-03-24Serie2_Text.txt");
    const QString excel = datenOrdner() + QStringLiteral("/05-03-24Serie2_Excel.txt");
    QCOMPARE(QFile::exists(text), erste);
    QCOMPARE(QFile::exists(excel), zweite);
    // An empty ranking: header (and rule) only.
    if (erste)
        QCOMPARE(dateiZeilen(text).size(), 2);
    if (zweite)
        QCOMPARE(dateiZeilen(excel).size(), 1);
    QCOMPARE(meldungen.texte().filter(QStringLiteral("abgespeichert")).size(), int(erste) + int(zweite));
}

void TestRangliste::exportReihenfolgeUndSonderfaelle()
{
    QVector<RanglistenEintrag> e;
    // Unreadable numbers are written as 0: "x" games won here, and in the next entry an empty
    // table and the cost "kein Geld", which becomes 0.00.
    e << ranglistenEintrag({"Maximilian Alexander von Lang", "12", "3", "-1234", "x", "2", "112.5", "3 - 4"});
    e << ranglistenEintrag({"Kurz", "", "1", "7", "1", "0", "kein Geld", "-"});
    const QStringList text = ranglisteAlsText(e);
    // The long name is written whole and pushes its line to the right.
    QCOMPARE(text[2], QStringLiteral("Maximilian Alexander von Lang    12     3  -1234    0    2 112.50      3 - 4"));
    QCOMPARE(text[3], QStringLiteral("Kurz                          0     1      7    1    0   0.00          -"));
    QCOMPARE(ranglisteAlsCsv(e).mid(1),
             QStringList({"Maximilian Alexander von Lang,12,3,-1234,0,2,112.50,3 - 4",
                          "Kurz,0,1,7,1,0,0.00,-"}));
    // The day comes first and the year has two digits; the series is not padded, so 1 stays
    // "Serie1". The last argument chooses between the _Text and _Excel endings.
    QCOMPARE(ranglistenDateiName(QDate(2024, 12, 31), 10, true), QStringLiteral("31-12-24Serie10_Text.txt"));
    QCOMPARE(ranglistenDateiName(QDate(2024, 1, 2), 1, false), QStringLiteral("02-01-24Serie1_Excel.txt"));

    // The window writes in the order the view shows; a later sort changes the next export.
    dreierTisch().schreiben();
    auto w = std::make_unique<MainWindow>();
    w->zeigeSpielstaende({"A|1|1|10|0|0|0|-", "B|1|1|30|0|0|0|-", "C|1|1|20|0|0|0|-"});
    const QString excel = datenOrdner() + QStringLiteral("/05-03-24Serie2_Excel.txt");
    // Both passes write the same file. The second finds exactly three names, so an export replaces
    // the old content instead of adding to it.
    for (const auto& fall : {qMakePair(int(Qt::DescendingOrder), QStringList{"B", "C", "A"}),
                             qMakePair(int(Qt::AscendingOrder), QStringList{"A", "C", "B"})}) {
        w->tvRangliste->sortByColumn(3, Qt::SortOrder(fall.first));
        MeldungsHelfer meldungen;
        meldungen.antworte(QMessageBox::No);
        meldungen.antworte(QMessageBox::Yes);
        w->onSaveRangliste();
        QStringList namen;
        // Taking the text before the first comma is enough because these names need no quotes.
        for (const QString& z : dateiZeilen(excel).mid(1))
            namen << z.section(QLatin1Char(','), 0, 0);
        QCOMPARE(namen, fall.second);
    }
}

void TestRangliste::exportOrdnerFehlt()
{
    auto w = std::make_unique<MainWindow>();
    // The folder does not exist, so opening the file fails. The export must not create the folder
    // and must not show its confirmation box.
    w->datenPfad = datenOrdner() + QStringLiteral("/gibt/es/nicht");
    MeldungsHelfer meldungen;
    meldungen.antworte(QMessageBox::Yes);
    meldungen.antworte(QMessageBox::Yes);
    w->onSaveRangliste();
    // Nothing written, nothing claimed, and the second question still asked.
    QCOMPARE(meldungen.texte(),
             QStringList({"Als Textdatei speichern?", "Als Excel-Import-Datei speichern?"}));
    QVERIFY(!QDir(w->datenPfad).exists());
}

namespace {

// Lines of n new players at 13 tables, numbered from erster.
QStringList neueSpieler(int erster, int n)
{
    QStringList zeilen;
    // The table is 1 + (i * 7 % 13), thus 1 to 13: P0 sits at 1, P1 at 8, P2 at 2, P7 at 11.
    // Points stay between 0 and 49. The marker %1 occurs twice, so the first arg() fills in both
    // name and member number.
    for (int i = erster; i < erster + n; ++i)
        zeilen << QStringLiteral("P%1|%2|1|%3|1|0|0.50|-|%1").arg(i).arg(1 + i * 7 % 13).arg(i % 50);
    return zeilen;
}

} // namespace

void TestRangliste::langeListeInScheiben()
{
    auto w = std::make_unique<MainWindow>();
    w->zeigeSpielstaendeUndGruppe();
    w->show();
    w->ui->tabWidget->setCurrentWidget(w->ui->tabSpielstaende);
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->tvRangliste->sortByColumn(3, Qt::DescendingOrder);
    w->zeigeSpielstaende({"Anna|5|1|10|1|0|0.50|-|1", "Bernd|5|1|20|2|0|1.00|-|2"});

    // A timer of the window's event loop sees the table part-way filled.
    constexpr int anzahl = 30000;
    int zwischendurch = 0;
    QTimer takt;
    // The timer can fire only while the event loop runs. Seeing a count strictly between 2 and the
    // total therefore proves that the model returned control with part of the list applied.
    connect(&takt, &QTimer::timeout, this, [&] {
        const int zeilen = w->ranglisteModel->rowCount();
        if (zeilen > 2 && zeilen < anzahl + 2)
            ++zwischendurch;
    });
    takt.start(1);
    w->zeigeSpielstaende(neueSpieler(0, anzahl));
    // Checked right after the call, before the event loop runs again: most tests rely on short
    // lists being complete here, but this one must still have lines waiting.
    QVERIFY2(w->ranglisteModel->rowCount() < anzahl + 2, "in einem Stueck angewandt");
    // What comes meanwhile applies after it: Anna moves to table 12, a player of the long list
    // to table 5, Bernd's zero line takes his row.
    w->zeigeSpielstaende({"Anna|12|2|30|3|0|1.50|-|1", "P7|5|1|99|9|9|9.00|-|7", "Bernd|5|2|0|0|0|0|-"});
    auto* modell = static_cast<RanglistenModell*>(w->ranglisteModel);
    // Keeps the event loop running until no line waits, for at most 60 seconds; without it the
    // remaining slices would never be applied.
    QTRY_COMPARE_WITH_TIMEOUT(modell->wartendeZeilen(), 0, 60000);
    takt.stop();
    QVERIFY2(zwischendurch > 0, "in einem Stueck angewandt");

    // The model holds what a stable sort by table text after each list gives.
    const auto tischVor = [](const QStringList& a, const QStringList& b) { return a[1] < b[1]; };
    QVector<QStringList> erwartet = {{"Anna", "5", "1", "10", "1", "0", "0.50", "-"},
                                     {"Bernd", "5", "1", "20", "2", "0", "1.00", "-"}};
    for (const QString& zeile : neueSpieler(0, anzahl))
        erwartet << zeile.split(QLatin1Char('|')).mid(0, 8);
    // Sorted once before the later message is applied and once after it, because a stable sort
    // keeps the earlier order within a table. P7 moves from "11" to "5" and ends up ahead of those
    // already there; Anna moves from "5" to "12" and lands behind them.
    std::stable_sort(erwartet.begin(), erwartet.end(), tischVor);
    for (QStringList& z : erwartet) {
        if (z[0] == QLatin1String("Anna"))
            z = QStringList{"Anna", "12", "2", "30", "3", "0", "1.50", "-"};
        else if (z[0] == QLatin1String("P7"))
            z = QStringList{"P7", "5", "1", "99", "9", "9", "9.00", "-"};
        else if (z[0] == QLatin1String("Bernd"))
            z = QStringList{"Bernd", "5", "2", "0", "0", "0", "0", "-"};
    }
    std::stable_sort(erwartet.begin(), erwartet.end(), tischVor);
    QStringList soll;
    for (const QStringList& z : erwartet)
        soll << z.join(QLatin1Char('|'));
    QCOMPARE(modellZeilen(w->ranglisteModel), soll);

    // The view shows them by points, and every new row has its background.
    QCOMPARE(w->ranglisteProxy->rowCount(), anzahl + 2);
    // P7 has 99 points from the later message, while the generated players have at most 49.
    QCOMPARE(w->ranglisteProxy->index(0, 0).data().toString(), QStringLiteral("P7"));
    for (int r = 1; r < w->ranglisteProxy->rowCount(); ++r)
        QVERIFY(w->ranglisteProxy->index(r - 1, 3).data().toString().toInt()
                >= w->ranglisteProxy->index(r, 3).data().toString().toInt());
    QCOMPARE(zelle(w->ranglisteModel, "P0", 0)->background().color(), cyan);
    QCOMPARE(zelle(w->ranglisteModel, "P2", 0)->background().color(), grau);
    QCOMPARE(zelle(w->ranglisteModel, "P2", 7)->textAlignment(), Qt::Alignment(Qt::AlignCenter));
}

void TestRangliste::leerenVerwirftWartendeZeilen()
{
    auto w = std::make_unique<MainWindow>();
    w->zeigeSpielstaende(neueSpieler(0, 30000));
    QVERIFY2(w->ranglisteModel->rowCount() < 30000, "in einem Stueck angewandt");
    // The tournament manager joins: the ranking is emptied; the lines that still wait go with it.
    w->ranglisteModel->clear();
    w->setRanglisteHeader();
    auto* modell = static_cast<RanglistenModell*>(w->ranglisteModel);
    // Checked before new lines arrive: emptying the model must also drop its queue, otherwise
    // players of the old list would turn up in the new one.
    QCOMPARE(modell->wartendeZeilen(), 0);
    w->zeigeSpielstaende({"Anna|5|1|10|1|0|0.50|-|1"});
    // Anna is there at once, so a short message after the emptying does not wait for the event
    // loop.
    QCOMPARE(modellZeilen(w->ranglisteModel), QStringList({"Anna|5|1|10|1|0|0.50|-"}));
    // Nothing of the long list follows from the event loop.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(modell->wartendeZeilen(), 0);
    QCOMPARE(modellZeilen(w->ranglisteModel), QStringList({"Anna|5|1|10|1|0|0.50|-"}));
    QCOMPARE(w->ranglisteProxy->rowCount(), 1);
}

void TestRangliste::auswertungUndExportNehmenAlleZeilen()
{
    dreierTisch().schreiben();
    auto w = std::make_unique<MainWindow>();
    constexpr int anzahl = 30000;
    w->zeigeSpielstaende(neueSpieler(0, anzahl));
    // Makes sure that lines are still waiting. If the list were already complete, the checks after
    // the click would prove nothing about the rest.
    QVERIFY2(w->ranglisteModel->rowCount() < anzahl, "in einem Stueck angewandt");
    // The evaluation seats every player that has come, at once.
    knopf(w.get(), QStringLiteral("Reihenfolge auswerten"))->click();
    // The event loop has not run since the list came, so the click itself must have applied the
    // waiting lines before the seats were given out.
    QCOMPARE(w->ranglisteModel->rowCount(), anzahl);
    for (int r = 0; r < anzahl; ++r)
        QVERIFY(w->ranglisteModel->item(r, 7)->text() != QLatin1String("-"));

    // So does the export.
    w->ranglisteModel->clear();
    w->setRanglisteHeader();
    w->zeigeSpielstaende(neueSpieler(0, anzahl));
    QVERIFY2(w->ranglisteModel->rowCount() < anzahl, "in einem Stueck angewandt");
    MeldungsHelfer meldungen;
    meldungen.antworte(QMessageBox::No);
    meldungen.antworte(QMessageBox::Yes);
    w->onSaveRangliste();
    // One line per player plus the header. An export that skipped the waiting lines would come out
    // shorter.
    QCOMPARE(dateiZeilen(datenOrdner() + QStringLiteral("/05-03-24Serie2_Excel.txt")).size(), anzahl + 1);
}

// The class is declared in a .cpp file, so the code moc generates for its Q_OBJECT macro has to be
// included here, after the declaration.
KLADDO_TEST_MAIN(TestRangliste)
#include "tst_rangliste.moc"
