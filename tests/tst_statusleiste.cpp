// The standings fields of the status bar lie inside the window, at three and four players,
// at the window's default size and at the smallest it allows.
#include <QtTest>

#include <QLineEdit>
#include <QStatusBar>

#include <memory>

#include "hilfe_blatt.h"
#include "mainwindow.h"
#include "testhilfe.h"

using namespace TestHilfe;

class TestStatusleiste : public QObject
{
    Q_OBJECT

private slots:
    void init() { allesLoeschen(); }
    void felderImFenster_data();
    void felderImFenster();
};

void TestStatusleiste::felderImFenster_data()
{
    QTest::addColumn<int>("gespeichert"); // players of the stored list
    QTest::addColumn<int>("spieler");     // players once the list is set, while it is shown
    QTest::addColumn<bool>("kleinste");
    for (bool kleinste : {false, true}) {
        const char* groesse = kleinste ? "kleinste Groesse" : "Standardgroesse";
        QTest::addRow("drei, %s", groesse) << 3 << 3 << kleinste;
        QTest::addRow("vier, %s", groesse) << 4 << 4 << kleinste;
        QTest::addRow("vier auf drei, %s", groesse) << 4 << 3 << kleinste;
        QTest::addRow("drei auf vier, %s", groesse) << 3 << 4 << kleinste;
    }
}

void TestStatusleiste::felderImFenster()
{
    QFETCH(int, gespeichert);
    QFETCH(int, spieler);
    QFETCH(bool, kleinste);
    DatenbankFixture f = BlattHilfe::liste(gespeichert, 0, 12);
    // Long names make long standings texts.
    f.teilnehmer[0].name = QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitaen");
    f.schreiben();
    auto w = std::make_unique<MainWindow>();
    const QSize standard = w->size();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    if (spieler != gespeichert) {
        if (spieler == 3)
            w->on3erListe(true);
        else
            w->on4erListe(true);
        w->aktualisiereSpielstand(false);
    }
    if (kleinste)
        w->resize(w->minimumSize());
    QTRY_COMPARE_WITH_TIMEOUT(w->size(), kleinste ? w->minimumSize() : standard, 5000);

    QLineEdit* felder[] = {w->lePunkte1, w->lePunkte2, w->lePunkte3, w->lePunkte4};
    const auto lage = [&] {
        QStringList l;
        for (int i = 0; i < spieler; ++i)
            l << QStringLiteral("%1: %2").arg(felder[i]->objectName()).arg(
                QStringLiteral("%1..%2").arg(felder[i]->mapTo(w.get(), QPoint(0, 0)).x())
                    .arg(felder[i]->mapTo(w.get(), QPoint(felder[i]->width() - 1, 0)).x()));
        return l.join(QStringLiteral(", "));
    };
    const auto imFenster = [&] {
        int rechts = 0;
        for (int i = 0; i < spieler; ++i) {
            const QRect r(felder[i]->mapTo(w.get(), QPoint(0, 0)), felder[i]->size());
            // Side by side in seat order, none over the next, each whole inside the window.
            if (!felder[i]->isVisible() || !w->rect().contains(r) || r.left() < rechts || r.width() < 20)
                return false;
            rechts = r.right() + 1;
        }
        return true;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(imFenster(), qPrintable(lage()), 5000);
    QCOMPARE(w->lePunkte4->isVisible(), spieler == 4);
    for (int i = 0; i < spieler; ++i)
        QVERIFY2(!felder[i]->text().isEmpty(), qPrintable(felder[i]->objectName()));
}

KLADDO_TEST_MAIN(TestStatusleiste)
#include "tst_statusleiste.moc"
