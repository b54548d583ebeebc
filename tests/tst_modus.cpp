// The list modes of the "Modus" menu with their captions and input docks.
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>

#include <memory>

#include "hilfe_fenster.h"
#include "hilfe_tisch.h"
#include "listview.h"
#include "mainwindow.h"
#include "testhilfe.h"
#include "ui_mainwindow.h"

using namespace TestHilfe;

namespace {

// Finds the menu action by its object name and triggers it as a click would. With an unknown name
// the check returns before the null pointer is used, but the calling test runs on.
void waehle(MainWindow* w, const char* aktion)
{
    QAction* a = w->findChild<QAction*>(QString::fromLatin1(aktion));
    QVERIFY2(a, aktion);
    a->trigger();
}

// Also finds a dock that was closed but is still waiting for its deletion, so call aufraeumen()
// before expecting an empty list.
QList<QDockWidget*> docks(MainWindow* w, const QString& name)
{
    return w->findChildren<QDockWidget*>(name);
}

// The texts of the sheet that the view shows, with where they stand.
QStringList blattTexte(MainWindow* w)
{
    // Stays empty when the view has no scene.
    QStringList l;
    if (QGraphicsScene* szene = w->listView->scene())
        for (QGraphicsItem* i : szene->items())
            if (auto* t = qgraphicsitem_cast<QGraphicsTextItem*>(i))
                if (t->isVisible() && !t->toPlainText().isEmpty())
                    l << QStringLiteral("%1,%2 %3").arg(t->scenePos().x()).arg(t->scenePos().y())
                             .arg(t->toPlainText());
    // items() returns the texts in stacking order, which can differ between two sheets that look
    // alike. Sorting leaves only text and place to compare.
    l.sort();
    return l;
}

// Lets deleteLater run.
void aufraeumen()
{
    // processEvents() alone does not deliver DeferredDelete events, so they are sent explicitly
    // first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

class TestModus : public QObject
{
    Q_OBJECT

private slots:
    void init() { allesLoeschen(); }

    void turnierOeffnetZeitLimitDock();
    void turnierZweimalZeigtDenselbenDock();
    void zeitLimitOkUndAbbruch_data();
    void zeitLimitOkUndAbbruch();
    void bierlachsDock();
    void bierlachsOk_data();
    void bierlachsOk();
    void bierlachsAbbruch();
    void ergebnisLaesstDockOffen();
    void rundenauswahlUndEmpfangFolgenDemModus();
    void turnierOhneSpieleZeichntSeinBlatt_data();
    void turnierOhneSpieleZeichntSeinBlatt();
};

void TestModus::turnierOeffnetZeitLimitDock()
{
    auto w = std::make_unique<MainWindow>();
    w->show();
    // isVisible() is true only when the parent window is shown too, so the dock check below needs
    // an exposed window.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // Remembered to show that choosing the mode leaves the length of the series alone.
    const int spiele = w->ui->spbSpielAnzahl->value();
    waehle(w.get(), "actionTurnier");

    QCOMPARE(w->modus, 0);
    QCOMPARE(w->lblModus->text(), QStringLiteral("Turnier Modus"));
    // isHidden() asks for the widget's own state and does not depend on whether the window is
    // shown.
    QVERIFY(w->cmbBierlachsRunde->isHidden());
    QVERIFY(w->dockZeitLimit);
    QDockWidget* dock = w->dockZeitLimit;
    QCOMPARE(w->dockWidgetArea(dock), Qt::TopDockWidgetArea);
    QCOMPARE(dock->features(), QDockWidget::NoDockWidgetFeatures);
    QCOMPARE(dock->allowedAreas(), Qt::TopDockWidgetArea);
    QVERIFY(dock->isVisible());
    QCOMPARE(dock->findChild<QLabel*>()->text(),
             QStringLiteral("Zeitlimit pro Serie in Minuten eingeben..."));
    // 120 is the limit of a new window. The field is filled from zeitLimit when the dock is built.
    QCOMPARE(w->leZeitLimit->text(), QStringLiteral("120"));
    auto* v = qobject_cast<const QIntValidator*>(w->leZeitLimit->validator());
    QVERIFY(v);
    QCOMPARE(v->bottom(), 0);
    QCOMPARE(v->top(), 1000);
    auto* ok = dock->findChild<QPushButton*>(QStringLiteral("pbZeitLimitOk"));
    QCOMPARE(ok->text(), QStringLiteral("Ok"));
    QVERIFY(ok->autoDefault());
    QCOMPARE(dock->findChild<QPushButton*>(QStringLiteral("pbZeitLimitAbbruch"))->text(),
             QStringLiteral("Abbruch"));
    auto* zeile = qobject_cast<QHBoxLayout*>(dock->widget()->layout());
    QVERIFY(zeile);
    QCOMPARE(zeile->count(), 4);
    // The stretch factors add up to 100, so each one reads as a percentage of the row.
    QCOMPARE(QList<int>({zeile->stretch(0), zeile->stretch(1), zeile->stretch(2), zeile->stretch(3)}),
             QList<int>({20, 20, 30, 30}));
    QCOMPARE(w->ui->spbSpielAnzahl->value(), spiele);
}

void TestModus::turnierZweimalZeigtDenselbenDock()
{
    auto w = std::make_unique<MainWindow>();
    waehle(w.get(), "actionTurnier");
    QDockWidget* dock = w->dockZeitLimit;
    // Typed but not confirmed. The second choice must neither build a second dock nor fill the
    // field again from zeitLimit, which would bring back 120.
    w->leZeitLimit->setText(QStringLiteral("9"));
    waehle(w.get(), "actionTurnier");
    QCOMPARE(w->dockZeitLimit, dock);
    QCOMPARE(docks(w.get(), QStringLiteral("dockZeitLimit")).size(), 1);
    QCOMPARE(w->leZeitLimit->text(), QStringLiteral("9"));
}

void TestModus::zeitLimitOkUndAbbruch_data()
{
    // Each row names the button to click, the text in the field and the limit expected afterwards.
    // The test starts at 77, which no Ok row expects, so 77 can only mean that the old limit was
    // kept.
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::newRow("Ok 45") << "pbZeitLimitOk" << "45" << 45;
    // An empty field gives the default of 120, not the previous 77.
    QTest::newRow("Ok leer") << "pbZeitLimitOk" << "" << 120;
    QTest::newRow("Ok 0") << "pbZeitLimitOk" << "0" << 0;
    // setText() does not ask the validator, so text without a number gets as far as the button.
    // The result is 0, as QString::toInt() gives for such text.
    QTest::newRow("Ok keine Zahl") << "pbZeitLimitOk" << "x" << 0;
    QTest::newRow("Abbruch") << "pbZeitLimitAbbruch" << "45" << 77;
}

void TestModus::zeitLimitOkUndAbbruch()
{
    QFETCH(QString, knopf);
    QFETCH(QString, text);
    QFETCH(int, limit);
    auto w = std::make_unique<MainWindow>();
    // Must be set before the mode is chosen, because the field takes its text when the dock is
    // built.
    w->zeitLimit = 77;
    waehle(w.get(), "actionTurnier");
    QCOMPARE(w->leZeitLimit->text(), QStringLiteral("77"));
    w->leZeitLimit->setText(text);
    w->dockZeitLimit->findChild<QPushButton*>(knopf)->click();
    QCOMPARE(w->zeitLimit, limit);
    // The window lets go of the dock during the click, while the widget itself may live on until
    // its deferred deletion. That is why the children are counted only after aufraeumen().
    QVERIFY(!w->dockZeitLimit);
    aufraeumen();
    QVERIFY(docks(w.get(), QStringLiteral("dockZeitLimit")).isEmpty());
    // The next choice builds a new dock.
    waehle(w.get(), "actionTurnier");
    QVERIFY(w->dockZeitLimit);
    // The new dock starts from the limit now in force: 45 after "Ok 45", still 77 after "Abbruch".
    QCOMPARE(w->leZeitLimit->text(), QString::number(limit));
}

void TestModus::bierlachsDock()
{
    auto w = std::make_unique<MainWindow>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    waehle(w.get(), "actionBierlachs");
    QCOMPARE(w->modus, 2);
    QCOMPARE(w->lblModus->text(), QStringLiteral("Bierlachs Modus - 500 Maxpunkte"));
    QVERIFY(!w->cmbBierlachsRunde->isHidden());
    QDockWidget* dock = w->dockBierlachs;
    QVERIFY(dock);
    QVERIFY(dock->isVisible());
    QCOMPARE(w->dockWidgetArea(dock), Qt::TopDockWidgetArea);
    QCOMPARE(dock->features(), QDockWidget::NoDockWidgetFeatures);
    QCOMPARE(dock->findChild<QLabel*>()->text(), QStringLiteral("Bierlachs Maximal Punkte eingeben..."));
    QCOMPARE(w->leBierlachsMaxPunkte->text(), QStringLiteral("500"));
    auto* v = qobject_cast<const QIntValidator*>(w->leBierlachsMaxPunkte->validator());
    // Unlike the time limit, which may be 0, the points start at 100.
    QCOMPARE(v->bottom(), 100);
    QCOMPARE(v->top(), 1000);
    // A palette holds a separate colour for each group. With only one of them set, the dock would
    // change colour when the window loses the focus or is disabled.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(dock->palette().color(g, QPalette::Window), QColor(Qt::cyan));

    // Chosen again: the caption is written again and the open dock only shown.
    w->lblModus->setText(QStringLiteral("x"));
    waehle(w.get(), "actionBierlachs");
    QCOMPARE(w->lblModus->text(), QStringLiteral("Bierlachs Modus - 500 Maxpunkte"));
    QCOMPARE(w->dockBierlachs, dock);
    QCOMPARE(docks(w.get(), QStringLiteral("dockBierlachs")).size(), 1);
}

void TestModus::bierlachsOk_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("punkte");
    QTest::newRow("750") << "750" << 750;
    // An empty field falls back to the default of 500.
    QTest::newRow("leer") << "" << 500;
    // The validator's lower bound of 100 limits typing only. A text set by code is taken over as
    // it is, here 50.
    QTest::newRow("50") << "50" << 50;
}

void TestModus::bierlachsOk()
{
    QFETCH(QString, text);
    QFETCH(int, punkte);
    auto w = std::make_unique<MainWindow>();
    waehle(w.get(), "actionBierlachs");
    w->leBierlachsMaxPunkte->setText(text);
    w->dockBierlachs->findChild<QPushButton*>(QStringLiteral("pbBierlachsOk"))->click();
    QCOMPARE(w->blPunkte, punkte);
    // Ok also rewrites the caption, so the label and blPunkte must name the same number.
    QCOMPARE(w->lblModus->text(), QStringLiteral("Bierlachs Modus - %1 Maxpunkte").arg(punkte));
    QVERIFY(!w->dockBierlachs);
    aufraeumen();
    QVERIFY(docks(w.get(), QStringLiteral("dockBierlachs")).isEmpty());
}

void TestModus::bierlachsAbbruch()
{
    auto w = std::make_unique<MainWindow>();
    waehle(w.get(), "actionBierlachs");
    w->leBierlachsMaxPunkte->setText(QStringLiteral("800"));
    w->dockBierlachs->findChild<QPushButton*>(QStringLiteral("pbBierlachsAbbruch"))->click();
    QVERIFY(!w->dockBierlachs);
    // The 800 in the field is dropped. Cancelling closes the dock only: the window stays in mode 2
    // and does not go back to the mode before.
    QCOMPARE(w->blPunkte, 500);
    QCOMPARE(w->modus, 2);
    QCOMPARE(w->lblModus->text(), QStringLiteral("Bierlachs Modus - 500 Maxpunkte"));
}

void TestModus::ergebnisLaesstDockOffen()
{
    auto w = std::make_unique<MainWindow>();
    // Bierlachs and Turnier each open their own dock, and neither closes the other's. Ergebnis has
    // none and leaves both open, and with no Ok clicked both values are still the defaults.
    waehle(w.get(), "actionBierlachs");
    waehle(w.get(), "actionTurnier");
    waehle(w.get(), "actionErgebnis");
    QCOMPARE(w->modus, 1);
    QCOMPARE(w->lblModus->text(), QStringLiteral("Ergebnis Modus"));
    QVERIFY(w->dockBierlachs);
    QVERIFY(w->dockZeitLimit);
    QCOMPARE(w->blPunkte, 500);
    QCOMPARE(w->zeitLimit, 120);
}

void TestModus::rundenauswahlUndEmpfangFolgenDemModus()
{
    auto w = std::make_unique<MainWindow>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // Messages are received from the start, whatever the mode.
    QVERIFY(bool(w->empfangsVerbindung));
    waehle(w.get(), "actionBierlachs");
    QVERIFY(!w->cmbBierlachsRunde->isHidden());
    // Only Turnier receives messages. Bierlachs and Ergebnis cut the connection, and going back to
    // Turnier must make it again.
    QVERIFY(!w->empfangsVerbindung);
    waehle(w.get(), "actionTurnier");
    QVERIFY(w->cmbBierlachsRunde->isHidden());
    QVERIFY(bool(w->empfangsVerbindung));
    // Chosen once more so that the round selection is showing and the receiving is off before
    // Ergebnis has to hide the box. Coming straight from Turnier, it would be hidden already.
    waehle(w.get(), "actionBierlachs");
    QVERIFY(!w->cmbBierlachsRunde->isHidden());
    waehle(w.get(), "actionErgebnis");
    QVERIFY(w->cmbBierlachsRunde->isHidden());
    QVERIFY(!w->empfangsVerbindung);
}

void TestModus::turnierOhneSpieleZeichntSeinBlatt_data()
{
    QTest::addColumn<int>("vorher");
    // The numbers are those of modus: 1 for Ergebnis, 2 for Bierlachs. Both are modes whose list
    // is opened before Turnier is chosen.
    QTest::newRow("nach Ergebnis") << 1;
    QTest::newRow("nach Bierlachs") << 2;
}

// A stored list without games counts as started, so no START draws its sheet: choosing
// Turnier draws it with the header band and the summary block, and its first game shows
// there as after a restart.
void TestModus::turnierOhneSpieleZeichntSeinBlatt()
{
    QFETCH(int, vorher);
    // Written before the window is made, so that the window restores this list with its mode on
    // starting.
    tischListe(3, vorher, 500).schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // The starting condition of the whole test: the list counts as started although it has no
    // games.
    QVERIFY(w->serieGestartet);
    waehle(w.get(), "actionTurnier");
    QCOMPARE(w->listView->scene(), w->scene);
    QCOMPARE(w->kopfZellen.size(), 4);
    // The stored list has three players, so the summary block for three must have been filled.
    QVERIFY(!w->abrechnungZeilen3.isEmpty());

    FensterHilfe::spielen(w.get(), meldungen, 0);
    QCOMPARE(w->uebersichtModel->rowCount(), 1);
    // Kept as plain strings, because the restart below replaces the window and the scene items
    // with it.
    const QStringList gezeigt = blattTexte(w.get());
    // Checks the grid and the text pointer first, as the next line goes through both.
    QVERIFY(!w->spielRaster.isEmpty() && w->spielRaster[0][0].text);
    QCOMPARE(w->spielRaster[0][0].text->toPlainText(), QStringLiteral("12"));
    // Takes the unique_ptr itself, so that w can own the new window afterwards. Pointers taken
    // from the old window must not be used from here on.
    FensterHilfe::neuStarten(w);
    // The list was stored with mode 1 or 2, so 0 after the restart shows that choosing Turnier was
    // saved.
    QCOMPARE(w->modus, 0);
    QCOMPARE(blattTexte(w.get()), gezeigt);
}

KLADDO_TEST_MAIN(TestModus)
#include "tst_modus.moc"
