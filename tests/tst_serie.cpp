// The series start, the set-up and series states and the Turnier time limit.
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QtMath>

#include <memory>

#include "hilfe_blatt.h"
#include "hilfe_liste.h"
#include "hilfe_tisch.h"
#include "listview.h"
#include "mainwindow.h"
#include "testhilfe.h"
#include "uhr.h"
#include "ui_mainwindow.h"

using namespace TestHilfe;

namespace {

// The tests share this fixed moment: init() sets the clock to it, so with the limit of 120 minutes
// a Turnier start stops at 22:00, and the date written to Settings is 2026-12-18.
const QDateTime abend(QDate(2026, 12, 18), QTime(20, 0));

// The name must be the objectName of an action below the window, because the pointer that
// findChild returns is used at once.
void waehle(MainWindow* w, const char* aktion)
{
    w->findChild<QAction*>(QString::fromLatin1(aktion))->trigger();
}

// The Active group is named outright, so the colour read does not depend on whether the window has
// the focus or is shown at all.
QColor textFarbe(QLineEdit* le)
{
    return le->palette().color(QPalette::Active, QPalette::Text);
}

// A restored list put back into the set-up state, ready for "START".
std::unique_ptr<MainWindow> eingerichteteListe(int spieler, int modus)
{
    // The list has to be stored before the window is built, because the window restores its list
    // while it is constructed.
    tischListe(spieler, modus).schreiben();
    auto w = std::make_unique<MainWindow>();
    w->setEinstellungsModus(true);
    return w;
}

// The flags combine several widgets with "and": true means that all of them are enabled, while
// false only proves that at least one is not. zustand() fills the struct by position, so the order
// of the fields must match its return statement.
struct Zustand {
    bool hochRunter, serieTisch, seiten, anzahlStart, gestartet;
};

Zustand zustand(MainWindow* w)
{
    // Both the tabs and the pages behind them are asked, since a page can be disabled while its
    // tab can still be chosen, and the other way round.
    const bool seiten = w->ui->tabWidget->isTabEnabled(1) && w->ui->tabWidget->isTabEnabled(2)
        && w->ui->tabWidget->isTabEnabled(3) && w->ui->tabUebersicht->isEnabled()
        && w->ui->tabSpieleintrag->isEnabled() && w->ui->tabSpieleListe->isEnabled();
    return {w->ui->pbUp->isEnabled() && w->ui->pbDown->isEnabled(),
            w->ui->spbSerie->isEnabled() && w->ui->spbTischNr->isEnabled(), seiten,
            w->ui->spbSpielAnzahl->isEnabled() && w->ui->pbStartSpiel->isEnabled(),
            w->serieGestartet};
}

// Whether the field shows its whole text: put the cursor at the start, then at the end; a
// text that does not fit scrolls in between (when the field is drawn).
bool ganzZuLesen(QLineEdit* le)
{
    // The repaint runs at once instead of waiting for the event loop. The line edit works out its
    // scroll position while painting, so without it the cursor rectangle could still belong to the
    // previous position.
    const auto cursor = [le](int stelle) {
        le->setCursorPosition(stelle);
        le->repaint();
        return le->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    };
    const int anfang = cursor(0);
    const int ende = cursor(le->text().size());
    // The cursor must travel the width of the text, less a pixel or so for rounding: at a width of
    // 180.6 a distance of 179 is enough. In a field of 150 pixels the text scrolls, the distance
    // stays near 150 and the result is false.
    return ende - anfang >= qFloor(QFontMetricsF(le->font()).horizontalAdvance(le->text())) - 1;
}

// What the sheet shows of the games: the texts of the game rows and of the summary block, and
// the totals row's as "S"; a restart shows an Ergebnis list with as many rows as games.
QStringList gezeigteSpiele(MainWindow* w)
{
    QStringList l;
    // The totals row is the last one of the grid, so its index depends on the length of the list:
    // 48 in a grid of 49 rows.
    const int n = w->spielRaster.size() - 1;
    // Each text comes as "row:column=text". With n = 48 the entry "48:6=0" becomes "S:6=0", while
    // "4:6=0" stays as it is because the colon belongs to the prefix compared. This makes lists of
    // different length comparable.
    for (const QString& t : BlattHilfe::texte(w->spielRaster))
        l << (t.startsWith(QStringLiteral("%1:").arg(n)) ? QStringLiteral("S") + t.mid(t.indexOf(':'))
                                                          : t);
    const auto& block = w->anzahlSpieler == 3 ? w->abrechnungZeilen3 : w->abrechnungZeilen4;
    // The "B" keeps the rows of the summary block apart from game rows that have the same row and
    // column.
    for (const QString& t : BlattHilfe::texte(block))
        l << QStringLiteral("B") + t;
    return l;
}

} // namespace

// Drives a real MainWindow from a list stored beforehand and checks what a start leaves in the
// widgets, the database, the settings, the journal and the timer. Qt Test calls init() and
// cleanup() around every test and every data row, so none of them builds on another. Time moves
// only through Uhr: a test shifts the clock and calls onZeigeRestZeitLimit() itself instead of
// waiting for a tick.
class TestSerie : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Several tests expect that a setting does not exist, such as "spielstopzeit" after a No,
        // so what an earlier test stored has to go first.
        allesLoeschen();
        Uhr::stelle(abend);
    }
    // Qt Test calls this after a failed test too, so a clock that was set does not stay behind.
    void cleanup() { Uhr::laufen(); }

    void einstellungsModus();
    void startMitNein();
    void startTurnier();
    void startMitOffenemZeitDock();
    void startMitLimitNull();
    void startErgebnis();
    void spieleVorDemStart_data();
    void spieleVorDemStart();
    void startBierlachsNimmtDockWert();
    void startNichtGespeichert_data();
    void startNichtGespeichert();
    void tischUndSerieAendernLassenJournal();
    void restZeitGanzZuLesen();
    void countdown_data();
    void countdown();
    void ueberschritten();
    void ueberMitternacht();
    void fortsetzenBeimStart_data();
    void fortsetzenBeimStart();
    void fortgesetztDannUhrZurueck();
};

void TestSerie::einstellungsModus()
{
    tischListe(4, 0).schreiben();
    auto w = std::make_unique<MainWindow>();
    // The selection is made first so that both directions can be seen: entering the set-up keeps
    // it, leaving the set-up clears it.
    w->ui->tblViewSpieler->selectRow(1);
    w->setEinstellungsModus(true);
    Zustand z = zustand(w.get());
    QVERIFY(z.hochRunter && z.serieTisch && !z.seiten && z.anzahlStart && !z.gestartet);
    QVERIFY(w->ui->tblViewSpieler->selectionModel()->hasSelection());
    // A false "seiten" would already come from one closed page, so the three tabs are checked one
    // by one here.
    for (int i = 1; i <= 3; ++i)
        QVERIFY(!w->ui->tabWidget->isTabEnabled(i));

    w->setEinstellungsModus(false);
    z = zustand(w.get());
    QVERIFY(!z.hochRunter && !z.serieTisch && z.seiten && !z.anzahlStart && z.gestartet);
    QVERIFY(!w->ui->tblViewSpieler->selectionModel()->hasSelection());
    // The money fields and the list name keep their state.
    QVERIFY(w->ui->leKartengeld->isEnabled());
    QVERIFY(w->ui->leListenName->isEnabled());
}

// Answering No must leave everything as it was: the state of the window, the database, the
// settings, the timer and the journal.
void TestSerie::startMitNein()
{
    auto w = eingerichteteListe(4, 0);
    const QString journal = w->jornalPfad;
    // The stored series is 2, so a start that wrote the spin box in spite of the No would show up
    // as 5 in Settings.
    w->ui->spbSerie->setValue(5);
    MeldungsHelfer meldungen;
    // The answer is queued before the call, because the question opens and is answered inside
    // onStartSpiel().
    meldungen.antworte(QMessageBox::No);
    w->onStartSpiel();
    QCOMPARE(meldungen.meldungen.size(), 1);
    QCOMPARE(meldungen.meldungen[0].titel, QStringLiteral("FRAGE"));
    QCOMPARE(meldungen.meldungen[0].text,
             QStringLiteral("Sind Mitglied- und Preisskat-Eintragungen korrekt?\nSerie Starten?"));

    QVERIFY(!w->serieGestartet);
    QVERIFY(w->ui->pbStartSpiel->isEnabled());
    QCOMPARE(w->ui->tabWidget->currentIndex(), 0);
    QCOMPARE(abfrage(QStringLiteral("SELECT Serie FROM Settings")).value(0).value(0).toInt(), 2);
    // The setting must not exist at all; an empty value would count as valid here.
    QVERIFY(!einstellung("spielstopzeit").isValid());
    QVERIFY(!w->timerZeitLimit->isActive());
    QCOMPARE(w->jornalPfad, journal);
    QVERIFY(w->spielJornal.name.isEmpty());
}

// Follows a Turnier start through everything it touches: widgets, sheet, database row, signal,
// countdown, settings and journal.
void TestSerie::startTurnier()
{
    auto w = eingerichteteListe(4, 0);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // Differs from the stored series 2, so the 4 expected in Settings and in the journal can only
    // come from the window.
    w->ui->spbSerie->setValue(4);
    // Watched by a guard: a new item of the sheet may take the old one's address.
    const QPointer<QGraphicsTextItem> alt = w->scene->addText(QStringLiteral("alte Liste"));
    QSignalSpy nullSetzen(w.get(), &MainWindow::spielStandsAnzeigeAufNullSetzen);
    MeldungsHelfer meldungen;
    meldungen.antworte(QMessageBox::Yes);
    w->onStartSpiel();

    const Zustand z = zustand(w.get());
    QVERIFY(!z.hochRunter && !z.serieTisch && z.seiten && !z.anzahlStart && z.gestartet);
    QCOMPARE(w->ui->tabWidget->currentWidget(), w->ui->tabSpieleintrag);
    // The old sheet is gone; the empty sheet has its zero totals row for all four seats.
    QVERIFY(alt.isNull());
    // 48 game rows plus the totals row, which therefore has index 48.
    QCOMPARE(w->spielRaster.size(), 49);
    QCOMPARE(w->abrechnungZeilen4.size(), 8);
    // Each seat k owns three neighbouring columns, 3 * k to 3 * k + 2, so the four seats cover
    // columns 0 to 11.
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 3; ++i)
            QCOMPARE(w->spielRaster[48].value(3 * k + i).text->toPlainText(), QStringLiteral("0"));
    QCOMPARE(abfrage(QStringLiteral("SELECT * FROM Settings")),
             QList<QVariantList>({{1, 3, 4, 48, 0, 500, QStringLiteral("2026-12-18"), QStringLiteral("AA")}}));
    QCOMPARE(nullSetzen.count(), 1);

    QCOMPARE(w->leRestZeit->text(), QStringLiteral("Verbleibende Zeit 120 Minuten"));
    QCOMPARE(textFarbe(w->leRestZeit), QColor(Qt::darkGreen));
    QVERIFY(w->timerZeitLimit->isActive());
    // The interval is in milliseconds, so the display is renewed every five minutes.
    QCOMPARE(w->timerZeitLimit->interval(), 300000);
    // 20:00 plus 120 minutes. Only the time of day is stored; a restart has to work out the day
    // again, which is why the limit is stored beside it.
    QCOMPARE(einstellung("spielstopzeit").toString(), QStringLiteral("22:00"));
    QCOMPARE(einstellung("spielzeitlimit").toInt(), 120);

    QCOMPARE(w->jornalPfad, datenOrdner() + QStringLiteral("/jornal"));
    QCOMPARE(w->spielJornal.name, w->jornalPfad);
    // The table comes from the stored list and the series from the spin box changed above.
    QCOMPARE(w->spielJornal.tischnr, 3);
    QCOMPARE(w->spielJornal.seriennr, 4);
    // The question is the only message: a successful start reports nothing.
    QCOMPARE(meldungen.meldungen.size(), 1);
}

// A start while the time limit dock is open reads the dock's field and closes the dock.
void TestSerie::startMitOffenemZeitDock()
{
    auto w = eingerichteteListe(3, 0);
    waehle(w.get(), "actionTurnier");
    w->leZeitLimit->clear();
    // The field is empty and the old limit is 30, so the 120 checked below shows that an empty
    // field gives the default and does not keep the previous limit.
    w->zeitLimit = 30;
    MeldungsHelfer meldungen;
    meldungen.antworte(QMessageBox::Yes);
    w->onStartSpiel();
    QCOMPARE(w->zeitLimit, 120);
    QVERIFY(!w->dockZeitLimit);
    QCOMPARE(w->leRestZeit->text(), QStringLiteral("Verbleibende Zeit 120 Minuten"));
}

void TestSerie::startMitLimitNull()
{
    // This value and the text "vorher" below are markers: a start with limit 0 must overwrite
    // neither the stored stop time nor the display.
    setzeEinstellung(QStringLiteral("spielstopzeit"), QStringLiteral("openend"));
    auto w = eingerichteteListe(4, 0);
    waehle(w.get(), "actionTurnier");
    // A typed 0 is a value of its own and, unlike an empty field, is not replaced by 120.
    w->leZeitLimit->setText(QStringLiteral("0"));
    w->leRestZeit->setText(QStringLiteral("vorher"));
    MeldungsHelfer meldungen;
    meldungen.antworte(QMessageBox::Yes);
    w->onStartSpiel();
    QCOMPARE(w->zeitLimit, 0);
    QVERIFY(!w->timerZeitLimit->isActive());
    QCOMPARE(w->leRestZeit->text(), QStringLiteral("vorher"));
    QCOMPARE(einstellung("spielstopzeit").toString(), QStringLiteral("openend"));

    // A limit of 0 starts no countdown from any caller either.
    w->starteZeitLimit(true);
    QVERIFY(!w->timerZeitLimit->isActive());
    QCOMPARE(w->leRestZeit->text(), QStringLiteral("vorher"));
}

// An Ergebnis start asks the same question and fills the journal, but it clears the sheet without
// drawing a new one, sends no signal to reset the scores and starts no countdown.
void TestSerie::startErgebnis()
{
    auto w = eingerichteteListe(3, 1);
    w->scene->addText(QStringLiteral("alte Liste"));
    QSignalSpy nullSetzen(w.get(), &MainWindow::spielStandsAnzeigeAufNullSetzen);
    MeldungsHelfer meldungen;
    meldungen.antworte(QMessageBox::Yes);
    w->onStartSpiel();
    QVERIFY(w->serieGestartet);
    QVERIFY(w->scene->items().isEmpty());
    QCOMPARE(nullSetzen.count(), 0);
    QVERIFY(!w->timerZeitLimit->isActive());
    QVERIFY(w->leRestZeit->text().isEmpty());
    QVERIFY(!einstellung("spielstopzeit").isValid());
    QCOMPARE(w->spielJornal.name, datenOrdner() + QStringLiteral("/jornal"));
    QCOMPARE(w->spielJornal.tischnr, 3);
    // The journal gets series 1 here, whereas the Turnier list with an untouched spin box is
    // entered with series 2.
    QCOMPARE(w->spielJornal.seriennr, 1);

    // No countdown outside Turnier mode, whoever asks for one.
    w->starteZeitLimit(true);
    QVERIFY(!w->timerZeitLimit->isActive());
}

// The game pages open as soon as every seat of a new list has a name, before "START": games
// entered then are on the sheet as a restart draws them, and stay on it after "START".
void TestSerie::spieleVorDemStart_data()
{
    QTest::addColumn<int>("spieler");
    QTest::addColumn<int>("modus");
    QTest::newRow("Turnier 3") << 3 << 0;
    QTest::newRow("Turnier 4") << 4 << 0;
    QTest::newRow("Ergebnis 3") << 3 << 1;
    QTest::newRow("Ergebnis 4") << 4 << 1;
}

// Takes the sheet three times, before the start, after it and after a restart, and compares the
// texts. The restart is the reference, because it draws the sheet from the stored games alone.
void TestSerie::spieleVorDemStart()
{
    QFETCH(int, spieler);
    QFETCH(int, modus);
    tischListe(spieler, modus).schreiben();
    auto w = std::make_unique<MainWindow>();
    MeldungsHelfer meldungen;
    ListenHilfe::neueListe(w.get(), meldungen, spieler);
    waehle(w.get(), modus == 0 ? "actionTurnier" : "actionErgebnis");
    w->ui->tabWidget->setCurrentIndex(1);
    QVERIFY(!w->serieGestartet);
    QVERIFY(w->ui->tabSpieleintrag->isEnabled());

    // The first two games belong to seats 0 and 1 and the third is passed in, so the seats from 2
    // on stay without a game. The zero row expected at the end relies on this.
    ListenHilfe::eintragen(w.get(), meldungen, ListenHilfe::kreuzRecord(w.get(), 0));
    ListenHilfe::eintragen(w.get(), meldungen, ListenHilfe::kreuzRecord(w.get(), 1, false));
    ListenHilfe::eintragen(w.get(), meldungen, ListenHilfe::eingepasstRecord(w.get()),
                           QStringLiteral("Eingepasst"));
    QCOMPARE(w->uebersichtModel->rowCount(), 3);
    const QStringList vorStart = gezeigteSpiele(w.get());
    // Read as row 0, column 11, text "24"; the next one is the second game, in row 1.
    QVERIFY(vorStart.contains(QStringLiteral("0:11=24")));
    QVERIFY(vorStart.contains(QStringLiteral("1:16=1")));
    // The view must show the very scene the games were drawn into, both before the start and after
    // saving.
    QCOMPARE(w->listView->scene(), w->scene);

    meldungen.antworte(QMessageBox::Yes);
    w->onStartSpiel();
    QVERIFY(w->serieGestartet);
    const QStringList nachStart = gezeigteSpiele(w.get());
    // "Speichern" renders the scene the view shows.
    w->onSaveListe(false);
    QVERIFY(QFile::exists(w->pdfDatei));
    QCOMPARE(w->listView->scene(), w->scene);

    // The old window is destroyed first. An assignment alone would build the new window while the
    // old one still exists.
    w.reset();
    w = std::make_unique<MainWindow>();
    const QStringList neu = gezeigteSpiele(w.get());
    QCOMPARE(vorStart, neu);
    // A Turnier start also writes its zero row, which stays for the players without a game.
    QStringList erwartet = neu;
    // Columns 0 to 5 belong to the two seats that played and are already in the restarted sheet.
    // With three players this adds columns 6 to 8, with four players 6 to 11.
    if (modus == 0)
        for (int c = 6; c < 3 * spieler; ++c)
            erwartet << QStringLiteral("S:%1=0").arg(c);
    // The added entries stand at the end, while the sheet lists its texts in its own order, so
    // both lists are sorted before they are compared.
    erwartet.sort();
    QStringList gezeigt = nachStart;
    gezeigt.sort();
    QCOMPARE(gezeigt, erwartet);
}

void TestSerie::startBierlachsNimmtDockWert()
{
    auto w = eingerichteteListe(3, 2);
    waehle(w.get(), "actionBierlachs");
    // The value is only typed, not confirmed. The start has to fetch it from the open dock, close
    // the dock and store 300 together with the mode.
    w->leBierlachsMaxPunkte->setText(QStringLiteral("300"));
    MeldungsHelfer meldungen;
    meldungen.antworte(QMessageBox::Yes);
    w->onStartSpiel();
    QCOMPARE(w->blPunkte, 300);
    QVERIFY(!w->dockBierlachs);
    QCOMPARE(w->lblModus->text(), QStringLiteral("Bierlachs Modus - 300 Maxpunkte"));
    QVERIFY(!w->timerZeitLimit->isActive());
    QCOMPARE(abfrage(QStringLiteral("SELECT Modus, BlPunkte FROM Settings")),
             QList<QVariantList>({{2, 300}}));
}

// An empty neuerName means that no name is typed before the start.
void TestSerie::startNichtGespeichert_data()
{
    QTest::addColumn<int>("modus");
    QTest::addColumn<QString>("neuerName");
    QTest::newRow("Turnier") << 0 << QString();
    QTest::newRow("Turnier, Name getippt") << 0 << "Berta";
    QTest::newRow("Bierlachs mit offenem Dock") << 2 << QString();
}

// A start that cannot be written must take back all it did. The test records the stored and the
// shown state, starts under a lock, compares, restarts the window and finally repeats the start
// without the lock.
void TestSerie::startNichtGespeichert()
{
    // Another program holds the write lock when "START" is answered with Yes.
    QFETCH(int, modus);
    QFETCH(QString, neuerName);
    auto w = eingerichteteListe(4, modus);
    if (modus == 2) {
        waehle(w.get(), "actionBierlachs");
        w->leBierlachsMaxPunkte->setText(QStringLiteral("300"));
    }
    // The name goes into the model of the list without being saved, so it is in the window but not
    // in the Teilnehmer table when the start fails.
    if (!neuerName.isEmpty())
        QVERIFY(w->teilnehmerModel->setData(w->teilnehmerModel->index(1, 1), neuerName));
    // Both values differ from the stored ones, so the check after the failure can tell that the
    // spin boxes went back to the database values.
    w->ui->spbTischNr->setValue(7);
    w->ui->spbSerie->setValue(4);
    const QPointer<QGraphicsTextItem> alt = w->scene->addText(QStringLiteral("alte Liste"));
    const QList<QVariantList> settings = abfrage(QStringLiteral("SELECT * FROM Settings"));
    const QList<QVariantList> teilnehmer = abfrage(QStringLiteral("SELECT * FROM Teilnehmer"));
    const QString titel = w->lblListe->text();
    const QString modusText = w->lblModus->text();
    const int blPunkte = w->blPunkte;
    // Reads the names from the model, that is what the window shows, in contrast to the Teilnehmer
    // rows read from the database above. The typed name is in this list, and it has to survive the
    // failed start.
    const auto spielerNamen = [&w] {
        QStringList n;
        for (int r = 0; r < w->teilnehmerModel->rowCount(); ++r)
            n << w->teilnehmerModel->index(r, 1).data().toString();
        return n;
    };
    const QStringList namen = spielerNamen();
    MeldungsHelfer meldungen;
    {
        // The lock lives only in this block. It is held during the start and released before the
        // queries below.
        SchreibSperre sperre;
        meldungen.antworte(QMessageBox::Yes);
        w->onStartSpiel();
    }
    // The first message is the question, the second the error.
    QCOMPARE(meldungen.meldungen.size(), 2);
    QCOMPARE(meldungen.meldungen.at(1).titel, QStringLiteral("FEHLER"));
    QVERIFY2(meldungen.meldungen.at(1).text.startsWith(QStringLiteral("Die Serie wurde nicht gestartet:\n")),
             qPrintable(meldungen.meldungen.at(1).text));
    QVERIFY(meldungen.meldungen.at(1).text.contains(QStringLiteral("database is locked")));

    // Nothing is stored, and the window shows the stored list, still in its set-up.
    QCOMPARE(abfrage(QStringLiteral("SELECT * FROM Settings")), settings);
    QCOMPARE(abfrage(QStringLiteral("SELECT * FROM Teilnehmer")), teilnehmer);
    const Zustand z = zustand(w.get());
    QVERIFY(z.hochRunter && z.serieTisch && !z.seiten && z.anzahlStart && !z.gestartet);
    QCOMPARE(w->ui->tabWidget->currentIndex(), 0);
    // Columns 1, 2 and 3 of the Settings row are the table, the series and the number of games.
    QCOMPARE(w->ui->spbTischNr->value(), settings.value(0).value(1).toInt());
    QCOMPARE(w->ui->spbSerie->value(), settings.value(0).value(2).toInt());
    QCOMPARE(w->ui->spbSpielAnzahl->value(), settings.value(0).value(3).toInt());
    QCOMPARE(w->lblListe->text(), titel);
    QCOMPARE(w->lblModus->text(), modusText);
    QCOMPARE(w->blPunkte, blPunkte);
    // The dock was opened only in the Bierlachs row. A failed start must leave it open, so the
    // value typed there is not lost.
    QCOMPARE(bool(w->dockBierlachs), modus == 2);
    // The guard would be null if the start had cleared the old sheet before it noticed the
    // failure.
    QVERIFY(!alt.isNull());
    QCOMPARE(spielerNamen(), namen);
    QVERIFY(!w->timerZeitLimit->isActive());
    QVERIFY(w->leRestZeit->text().isEmpty());
    QVERIFY(!einstellung("spielstopzeit").isValid());
    QVERIFY(w->spielJornal.name.isEmpty());

    // A restart shows the same table, title and stored players, and the same series outside
    // Bierlachs mode (whose restart counts from series 1).
    const auto kopf = [&w, modus] {
        QStringList k = {QString::number(w->ui->spbTischNr->value()), w->lblListe->text()};
        if (modus != 2)
            k << QString::number(w->ui->spbSerie->value());
        return k;
    };
    const QStringList gezeigt = kopf();
    w.reset();
    w = std::make_unique<MainWindow>();
    QCOMPARE(kopf(), gezeigt);
    QCOMPARE(abfrage(QStringLiteral("SELECT * FROM Teilnehmer")), teilnehmer);

    // Once the database takes it, the same start goes through with what the window shows.
    w->setEinstellungsModus(true);
    if (modus == 2) {
        waehle(w.get(), "actionBierlachs");
        w->leBierlachsMaxPunkte->setText(QStringLiteral("300"));
    }
    if (!neuerName.isEmpty())
        QVERIFY(w->teilnehmerModel->setData(w->teilnehmerModel->index(1, 1), neuerName));
    // Drops the question and the error of the first attempt, so the count below covers the second
    // start alone.
    meldungen.leeren();
    meldungen.antworte(QMessageBox::Yes);
    w->onStartSpiel();
    QCOMPARE(meldungen.meldungen.size(), 1);
    QVERIFY(w->serieGestartet);
    QCOMPARE(abfrage(QStringLiteral("SELECT TischNr, Serie, BlPunkte FROM Settings")),
             QList<QVariantList>({{w->ui->spbTischNr->value(), w->ui->spbSerie->value(),
                                   modus == 2 ? 300 : blPunkte}}));
    QStringList gespeichert;
    for (const QVariantList& zeile : abfrage(QStringLiteral("SELECT Name FROM Teilnehmer")))
        gespeichert << zeile.value(0).toString();
    // Now the typed name is stored too: with "Berta" in row 1 the table must hold it in second
    // place, and the header of the overview shows it as well.
    QCOMPARE(gespeichert, namen);
    QCOMPARE(w->uebersichtModel->headerData(13, Qt::Horizontal).toString(), namen.value(1));
}

// The journal keeps the table and the series from the moment of the start. Turning the spin boxes
// to 9 and 7 afterwards must not relabel it from 3 and 2.
void TestSerie::tischUndSerieAendernLassenJournal()
{
    auto w = eingerichteteListe(4, 0);
    MeldungsHelfer meldungen;
    meldungen.antworte(QMessageBox::Yes);
    w->onStartSpiel();
    w->ui->spbTischNr->setValue(9);
    w->ui->spbSerie->setValue(7);
    QCOMPARE(w->spielJornal.tischnr, 3);
    QCOMPARE(w->spielJornal.seriennr, 2);
}

// The tool bar gives the remaining time the room its text needs, also in the window as it
// starts (as small as it gets).
void TestSerie::restZeitGanzZuLesen()
{
    auto w = eingerichteteListe(3, 0);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    MeldungsHelfer meldungen;
    meldungen.antworte(QMessageBox::Yes);
    w->onStartSpiel();
    QCOMPARE(w->leRestZeit->text(), QStringLiteral("Verbleibende Zeit 120 Minuten"));
    // The tool bar gets its final layout only while events are processed, so the check is repeated
    // for up to five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(ganzZuLesen(w->leRestZeit), 5000);
    // At 17:00 the stop time of 22:00 is 300 minutes away, more than the limit of 120, which
    // brings up the other text the field has to hold.
    Uhr::stelle(abend.addSecs(-3 * 3600));
    w->onZeigeRestZeitLimit();
    QCOMPARE(w->leRestZeit->text(), QStringLiteral("Spielzeit ueberschritten!"));
    QTRY_VERIFY_WITH_TIMEOUT(ganzZuLesen(w->leRestZeit), 5000);
    QVERIFY(w->toolBar->isVisible());
}

void TestSerie::countdown_data()
{
    QTest::addColumn<int>("sekunden");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("rot");
    QTest::addColumn<bool>("box");

    // The first column is the number of seconds that pass after the start with a limit of 120
    // minutes.
    QTest::newRow("5 Minuten") << 5 * 60 << "Verbleibende Zeit 115 Minuten" << false << false;
    QTest::newRow("16 uebrig") << 104 * 60 << "Verbleibende Zeit 16 Minuten" << false << false;
    // The limit between green and red: 16 minutes left are still green, 15 are red.
    QTest::newRow("15 uebrig") << 105 * 60 << "Verbleibende Zeit 15 Minuten" << true << false;
    // 110.5 minutes have passed and 9.5 are left; the display drops the half minute.
    QTest::newRow("abgerundet") << 110 * 60 + 30 << "Verbleibende Zeit 9 Minuten" << true << false;
    // After 7141 of 7200 seconds 59 seconds are left. They show as 0 minutes, and that already
    // opens the box although the stop time has not been reached.
    QTest::newRow("59 Sekunden") << 119 * 60 + 1 << "Verbleibende Zeit 0 Minuten" << true << true;
    QTest::newRow("vorbei") << 125 * 60 << "Verbleibende Zeit -5 Minuten" << true << true;
}

void TestSerie::countdown()
{
    QFETCH(int, sekunden);
    QFETCH(QString, text);
    QFETCH(bool, rot);
    QFETCH(bool, box);

    auto w = eingerichteteListe(4, 0);
    MeldungsHelfer meldungen;
    meldungen.antworte(QMessageBox::Yes);
    w->onStartSpiel();
    // Removes the start question, so the messages counted below come from the tick alone.
    meldungen.leeren();

    Uhr::vorstellen(sekunden);
    bool laeuftWaehrendBox = true;
    // The timer is queued before the call and fires in the event loop of the message box, so it
    // sees the countdown timer while the box is open. Without a box it does not run before the
    // checks, and the flag is not looked at.
    QTimer::singleShot(0, w.get(), [&] { laeuftWaehrendBox = w->timerZeitLimit->isActive(); });
    w->onZeigeRestZeitLimit();
    QCOMPARE(w->leRestZeit->text(), text);
    QCOMPARE(textFarbe(w->leRestZeit), QColor(rot ? Qt::red : Qt::darkGreen));
    // The third word of the text is the number: "Verbleibende Zeit 115 Minuten" gives 115.
    QCOMPARE(w->restMinuten, text.split(QLatin1Char(' ')).value(2).toInt());
    if (box) {
        QCOMPARE(meldungen.meldungen.size(), 1);
        QCOMPARE(meldungen.meldungen[0].titel, QStringLiteral("INFO"));
        QCOMPARE(meldungen.meldungen[0].text, QStringLiteral("Spielzeit abgelaufen!"));
        QCOMPARE(meldungen.meldungen[0].icon, QMessageBox::Information);
        // Stopped before the box opened, so no tick can stack a second one.
        QVERIFY(!laeuftWaehrendBox);
        QVERIFY(!w->timerZeitLimit->isActive());
    } else {
        QVERIFY(meldungen.meldungen.isEmpty());
        QVERIFY(w->timerZeitLimit->isActive());
    }
}

void TestSerie::ueberschritten()
{
    auto w = eingerichteteListe(4, 0);
    MeldungsHelfer meldungen;
    meldungen.antworte(QMessageBox::Yes);
    w->onStartSpiel();
    // The clock of the computer is set back by half an hour.
    Uhr::vorstellen(-30 * 60);
    w->onZeigeRestZeitLimit();
    QCOMPARE(w->leRestZeit->text(), QStringLiteral("Spielzeit ueberschritten!"));
    QCOMPARE(textFarbe(w->leRestZeit), QColor(Qt::darkGreen));
    QVERIFY(!w->timerZeitLimit->isActive());
    QCOMPARE(meldungen.meldungen.size(), 1);
}

void TestSerie::ueberMitternacht()
{
    Uhr::stelle(QDateTime(QDate(2026, 12, 18), QTime(23, 30)));
    auto w = eingerichteteListe(4, 0);
    MeldungsHelfer meldungen;
    meldungen.antworte(QMessageBox::Yes);
    w->onStartSpiel();
    QCOMPARE(einstellung("spielstopzeit").toString(), QStringLiteral("01:30"));
    // The setting holds only "01:30", but the running window also keeps the day. Without it the
    // stop time would lie 22 hours before the start.
    QCOMPARE(w->stopZeit, QDateTime(QDate(2026, 12, 19), QTime(1, 30)));

    Uhr::vorstellen(5 * 60);
    w->onZeigeRestZeitLimit();
    QCOMPARE(w->leRestZeit->text(), QStringLiteral("Verbleibende Zeit 115 Minuten"));
    // The clock is past midnight now, and 00:40 to 01:30 makes 50 minutes.
    Uhr::stelle(QDateTime(QDate(2026, 12, 19), QTime(0, 40)));
    w->onZeigeRestZeitLimit();
    QCOMPARE(w->leRestZeit->text(), QStringLiteral("Verbleibende Zeit 50 Minuten"));
    QVERIFY(w->timerZeitLimit->isActive());
    // Exactly at the stop time 0 minutes are left, which counts as over.
    Uhr::stelle(QDateTime(QDate(2026, 12, 19), QTime(1, 30)));
    w->onZeigeRestZeitLimit();
    QCOMPARE(meldungen.texte().last(), QStringLiteral("Spielzeit abgelaufen!"));
}

// Each row is a stored stop time, a stored limit and the time at which the program starts, with
// the text the window must show. An empty text means that no countdown is resumed and nothing is
// displayed.
void TestSerie::fortsetzenBeimStart_data()
{
    QTest::addColumn<int>("modus");
    QTest::addColumn<QString>("stop");
    QTest::addColumn<int>("limit"); // the limit the countdown was started with; 0: not stored
    QTest::addColumn<QTime>("jetzt");
    QTest::addColumn<QString>("text");

    const QString zuLang = QStringLiteral("Spielzeit ueberschritten!");
    QTest::newRow("20 Minuten voraus") << 0 << "20:20" << 0 << QTime(20, 0) << "Verbleibende Zeit 20 Minuten";
    // 01:00 is read as the next day: 25 minutes to midnight plus 60 make 85.
    QTest::newRow("nach Mitternacht") << 0 << "01:00" << 120 << QTime(23, 35) << "Verbleibende Zeit 85 Minuten";
    // At 00:10 the time 23:50 belongs to the evening before and passed 20 minutes ago. Read as
    // today it would be almost a whole day ahead.
    QTest::newRow("vor Mitternacht gesetzt") << 0 << "23:50" << 120 << QTime(0, 10) << "";
    // Exactly the limit is still accepted; only a longer remaining time is refused.
    QTest::newRow("Limit 180") << 0 << "23:00" << 180 << QTime(20, 0) << "Verbleibende Zeit 180 Minuten";
    // Never more than the limit that was started: a stop time up to 12 hours ahead is not a
    // countdown of 12 hours.
    QTest::newRow("weiter als das Limit") << 0 << "23:00" << 120 << QTime(20, 0) << zuLang;
    // From 20:00 to 07:55 it is 11 hours and 55 minutes, or 715 minutes, far above the 180
    // allowed.
    QTest::newRow("fast 12 Stunden voraus") << 0 << "07:55" << 180 << QTime(20, 0) << zuLang;
    // A missing limit does not lift the bound: 715 minutes are refused, while the 20 minutes of
    // the first row, also without a stored limit, are accepted.
    QTest::newRow("ohne gespeichertes Limit") << 0 << "07:55" << 0 << QTime(20, 0) << zuLang;
    QTest::newRow("vorbei") << 0 << "19:00" << 120 << QTime(20, 0) << "";
    QTest::newRow("heute frueh") << 0 << "05:00" << 120 << QTime(15, 0) << "";
    // A stop time equal to the current time counts as passed.
    QTest::newRow("jetzt") << 0 << "20:00" << 120 << QTime(20, 0) << "";
    QTest::newRow("openend") << 0 << "openend" << 120 << QTime(20, 0) << "";
    QTest::newRow("keine Zeit") << 0 << "spaeter" << 120 << QTime(20, 0) << "";
    QTest::newRow("Ergebnisliste") << 1 << "20:20" << 120 << QTime(20, 0) << "";
}

void TestSerie::fortsetzenBeimStart()
{
    QFETCH(int, modus);
    QFETCH(QString, stop);
    QFETCH(int, limit);
    QFETCH(QTime, jetzt);
    QFETCH(QString, text);

    // The clock and the settings must be in place before the window is built, because its
    // constructor decides whether the countdown goes on.
    Uhr::stelle(QDateTime(QDate(2026, 12, 18), jetzt));
    tischListe(4, modus).schreiben();
    setzeEinstellung(QStringLiteral("spielstopzeit"), stop);
    if (limit > 0)
        setzeEinstellung(QStringLiteral("spielzeitlimit"), limit);
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(w->leRestZeit->text(), text);
    // The timer runs only with a remaining time on display; an empty text and "Spielzeit
    // ueberschritten!" both leave it stopped.
    QCOMPARE(w->timerZeitLimit->isActive(), text.startsWith(QStringLiteral("Verbleibende")));
    // Resuming, or refusing to, must not rewrite the stored stop time.
    QCOMPARE(einstellung("spielstopzeit").toString(), stop);
}

// A resumed countdown uses the stored limit of 180 as its upper bound, just like one started in
// the same run.
void TestSerie::fortgesetztDannUhrZurueck()
{
    tischListe(4, 0).schreiben();
    setzeEinstellung(QStringLiteral("spielstopzeit"), QStringLiteral("23:00"));
    setzeEinstellung(QStringLiteral("spielzeitlimit"), 180);
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(w->leRestZeit->text(), QStringLiteral("Verbleibende Zeit 180 Minuten"));
    Uhr::vorstellen(5 * 60);
    w->onZeigeRestZeitLimit();
    QCOMPARE(w->leRestZeit->text(), QStringLiteral("Verbleibende Zeit 175 Minuten"));
    // The clock goes from 20:05 to 19:45, so 195 minutes are left until 23:00, more than the 180
    // of the limit.
    Uhr::vorstellen(-20 * 60);
    w->onZeigeRestZeitLimit();
    QCOMPARE(w->leRestZeit->text(), QStringLiteral("Spielzeit ueberschritten!"));
    QVERIFY(!w->timerZeitLimit->isActive());
}

// The test class is declared in a source file and has Q_OBJECT, so the moc output is included
// here, after the class.
KLADDO_TEST_MAIN(TestSerie)
#include "tst_serie.moc"
