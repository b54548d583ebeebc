// The bid dock and the read-only bid field.
#include <QtTest>

#include <QGridLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QValidator>

#include <memory>

#include "dockreizung.h"
#include "mainwindow.h"
#include "testhilfe.h"

using namespace TestHilfe;

namespace {

// Gives the dock only if the window owns exactly one. None and two or more both end in nullptr, so
// the caller's QVERIFY catches a second dock as well as a missing one.
DockReizung* offenesDock(MainWindow* w)
{
    const QList<DockReizung*> docks = w->findChildren<DockReizung*>();
    return docks.size() == 1 ? docks.first() : nullptr;
}

// Looks a button up by its visible caption and takes the first match. The callers use the result
// without a check, so the caption passed in has to exist in the grid.
QToolButton* knopf(DockReizung* d, const QString& text)
{
    for (QToolButton* b : d->findChildren<QToolButton*>())
        if (b->text() == text)
            return b;
    qWarning("Kein Knopf %s", qPrintable(text));
    return nullptr;
}

} // namespace

// The dock is tested alone for its values, grid and signal, then through MainWindow, where
// pbReizung opens it and the choice lands in leReizung. QTest runs init() before every test
// function and every data row, so allesLoeschen() comes ahead of each window built here.
class TestReizung : public QObject
{
    Q_OBJECT

private slots:
    void init() { allesLoeschen(); }

    void werteUndRaster();
    void waehlen_data();
    void waehlen();
    void nurEinDock();
    void feldIstNurLesbar();
};

void TestReizung::werteUndRaster()
{
    const QVector<int> werte = DockReizung::reizWerte();
    QCOMPARE(werte.size(), 63);
    QCOMPARE(werte.first(), 18);
    QCOMPARE(werte.last(), 264);
    // Strictly ascending also rules out duplicates, so the 63 entries are 63 different bids.
    for (int i = 1; i < werte.size(); ++i)
        QVERIFY(werte[i - 1] < werte[i]);

    // Six rows of twelve, "Abbruch" last.
    const QStringList zeilen = {
        "18 20 22 23 24 27 30 33 35 36 40 44",
        "45 46 48 50 54 55 59 60 63 66 70 72",
        "77 80 81 84 88 90 96 99 100 108 110 117",
        "120 121 126 130 132 135 140 143 144 150 153 154",
        "156 160 162 165 168 170 176 180 187 192 198 204",
        "216 240 264 Abbruch"};
    DockReizung dock;
    auto* raster = dock.widget()->findChild<QGridLayout*>();
    QVERIFY(raster);
    QCOMPARE(raster->horizontalSpacing(), 5);
    QCOMPARE(raster->verticalSpacing(), 5);
    QCOMPARE(raster->sizeConstraint(), QLayout::SetMinimumSize);
    // 63 bids and "Abbruch" make 64 items: five full rows of twelve, then four in the sixth.
    QCOMPARE(raster->count(), 64);
    for (int z = 0; z < zeilen.size(); ++z) {
        QStringList texte;
        // itemAtPosition() returns null for an empty cell, so the last row collects four captions
        // and no trailing blanks.
        for (int s = 0; s < 12; ++s)
            if (QLayoutItem* item = raster->itemAtPosition(z, s)) {
                auto* b = qobject_cast<QToolButton*>(item->widget());
                QCOMPARE(b->toolButtonStyle(), Qt::ToolButtonTextOnly);
                QCOMPARE(b->iconSize(), QSize(48, 48));
                texte << b->text();
            }
        QCOMPARE(texte.join(QLatin1Char(' ')), zeilen[z]);
    }

    QSignalSpy spy(&dock, &DockReizung::reizWertSelected);
    // "Abbruch" arrives as 0, which lies below the lowest bid of 18 and so can't be mistaken for
    // one.
    knopf(&dock, QStringLiteral("121"))->click();
    knopf(&dock, QStringLiteral("Abbruch"))->click();
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy[0][0].toInt(), 121);
    QCOMPARE(spy[1][0].toInt(), 0);
}

// A row holds the field's text before, the caption clicked and the text expected after. In the
// last row 48 is dropped for an empty field, so "Abbruch" does not mean keeping the old bid.
void TestReizung::waehlen_data()
{
    QTest::addColumn<QString>("vorher");
    QTest::addColumn<QString>("wahl");
    QTest::addColumn<QString>("feld");
    QTest::newRow("18") << "" << "18" << "18";
    QTest::newRow("264") << "" << "264" << "264";
    QTest::newRow("neuer Wert") << "48" << "59" << "59";
    QTest::newRow("Abbruch verwirft") << "48" << "Abbruch" << "";
}

void TestReizung::waehlen()
{
    QFETCH(QString, vorher);
    QFETCH(QString, wahl);
    QFETCH(QString, feld);
    auto w = std::make_unique<MainWindow>();
    // A dock can't be visible inside a hidden window, so the isVisible() check below needs this.
    w->show();
    w->leReizung->setText(vorher);
    w->pbReizung->click();
    // The dock is destroyed after the choice. QPointer turns null then, where a plain pointer
    // would dangle.
    QPointer<DockReizung> dock = offenesDock(w.get());
    QVERIFY(dock);
    QCOMPARE(w->dockReizung, dock.data());
    QVERIFY(dock->isVisible());
    QCOMPARE(w->dockWidgetArea(dock), Qt::TopDockWidgetArea);
    QCOMPARE(dock->features(), QDockWidget::NoDockWidgetFeatures);
    QCOMPARE(dock->allowedAreas(), Qt::TopDockWidgetArea);

    knopf(dock, wahl)->click();
    QCOMPARE(w->leReizung->text(), feld);
    // The window forgets the dock at once, but the object itself may live until the event loop
    // runs. QTRY_VERIFY spins the loop to wait for that.
    QVERIFY(!w->dockReizung);
    QTRY_VERIFY(dock.isNull());
}

void TestReizung::nurEinDock()
{
    auto w = std::make_unique<MainWindow>();
    w->pbReizung->click();
    DockReizung* erstes = w->dockReizung;
    QVERIFY(erstes);
    // A second click while the dock is open must neither replace it (same pointer) nor add another
    // (still one child).
    w->pbReizung->click();
    QCOMPARE(w->dockReizung, erstes);
    QCOMPARE(w->findChildren<DockReizung*>().size(), 1);

    // After a choice the next "Reizung" opens a new dock.
    knopf(erstes, QStringLiteral("30"))->click();
    w->pbReizung->click();
    QVERIFY(w->dockReizung);
    QVERIFY(w->dockReizung != erstes);
    knopf(w->dockReizung, QStringLiteral("Abbruch"))->click();
    QVERIFY(w->leReizung->text().isEmpty());
}

void TestReizung::feldIstNurLesbar()
{
    auto w = std::make_unique<MainWindow>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->leReizung->setFocus();
    // Typed keys take the normal input path, which a read-only field ignores. setText(), used by
    // the other tests, passes by both the read-only flag and the validator.
    QTest::keyClicks(w->leReizung, QStringLiteral("99"));
    QVERIFY(w->leReizung->text().isEmpty());
    QVERIFY(w->leReizung->isReadOnly());
    QCOMPARE(w->leReizung->maximumWidth(), 100);
    int pos = 0;
    // validate() takes its text by non-const reference, so the inputs have to be variables.
    QString zuKlein = QStringLiteral("17");
    QString zuGross = QStringLiteral("265");
    // A validator may call a number out of range Invalid or Intermediate, so the test rules out
    // just Acceptable.
    QVERIFY(w->leReizung->validator()->validate(zuGross, pos) != QValidator::Acceptable);
    QVERIFY(w->leReizung->validator()->validate(zuKlein, pos) != QValidator::Acceptable);
    QString gut = QStringLiteral("264");
    QCOMPARE(w->leReizung->validator()->validate(gut, pos), QValidator::Acceptable);
}

// The .moc file has to be included below because the Q_OBJECT class is declared in this .cpp and
// not in a header.
KLADDO_TEST_MAIN(TestReizung)
#include "tst_reizung.moc"
