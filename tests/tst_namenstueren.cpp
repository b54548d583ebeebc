// Names that no player may have, coming from the other programs: the manager's draw and the
// first list's players at a second list. Either way nothing of the list changes.
#include <QtTest>

#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <memory>

#include "client.h"
#include "hilfe_liste.h"
#include "hilfe_namen.h"
#include "hilfe_zweitliste.h"
#include "mainwindow.h"
#include "nachricht.h"
#include "testhilfe.h"

using namespace TestHilfe;

namespace {

QList<QList<QVariantList>> alleTabellen()
{
    QList<QList<QVariantList>> t;
    for (const char* tabelle : {"SpielListe", "Teilnehmer", "Settings", "Spieler"})
        t << abfrage(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(tabelle)));
    return t;
}

// A running list of three players with two games.
std::unique_ptr<MainWindow> laufendeListe()
{
    DatenbankFixture f = ListenHilfe::liste(3);
    f.tischNr = 1;
    f.spiele = {ListenHilfe::kreuz(1, 0), ListenHilfe::kreuz(2, 1, false)};
    f.schreiben();
    return std::make_unique<MainWindow>();
}

// Each bad name in a player line, where one can hold it, and with mitNamen also as a plain
// name.
void namensZeilen(bool mitNamen)
{
    QTest::addColumn<QString>("eintrag");
    QTest::addColumn<QString>("meldung");
    for (const NamenHilfe::SchlechterName& n : NamenHilfe::schlechteNamen()) {
        if (mitNamen)
            QTest::newRow(n.fall) << n.name << NamenHilfe::neuMeldung(n);
        if (!n.name.contains(QLatin1Char('|')))
            QTest::newRow(qPrintable(QStringLiteral("%1 als Spielerzeile").arg(QLatin1String(n.fall))))
                << QStringLiteral("32|%1|Ja|Ja").arg(n.name) << NamenHilfe::neuMeldung(n);
    }
}

} // namespace

class TestNamensTueren : public QObject
{
    Q_OBJECT

private slots:
    void init() { allesLoeschen(); }
    void auslosung_data() { namensZeilen(true); }
    void auslosung();
    void zweitliste_data() { namensZeilen(false); }
    void zweitliste();
};

// The draw is taken into the page "Neu", whose check refuses the name: the list with its games
// stays, and so does the register.
void TestNamensTueren::auslosung()
{
    QFETCH(QString, eintrag);
    QFETCH(QString, meldung);
    auto w = laufendeListe();
    const auto vorher = alleTabellen();
    MeldungsHelfer meldungen;
    // Yes to emptying the list with its games: the name is refused all the same.
    meldungen.antworte(QMessageBox::Yes);
    w->uebernehmeAuslosung({QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("Ida"), eintrag,
                            QStringLiteral("Otto")});

    QCOMPARE(meldungen.meldungen.size(), 2);
    QCOMPARE(meldungen.meldungen[1].titel, QStringLiteral("WARNUNG"));
    QCOMPARE(meldungen.meldungen[1].text, meldung);
    QCOMPARE(alleTabellen(), vorher);
    QCOMPARE(w->uebersichtModel->rowCount(), 2);
    QCOMPARE(w->spielerName(1), QStringLiteral("Bernd"));
}

// A second list does not take such a player: it stays the list it was, tells the first list
// that it is not its second list, and says why.
void TestNamensTueren::zweitliste()
{
    QFETCH(QString, eintrag);
    QFETCH(QString, meldung);
    auto w = laufendeListe();
    // The request for table 5 goes out as the dock sends it.
    w->startZweitProtokoll();
    QVERIFY(w->dockZweitliste);
    w->leZweitlisteTischNr->setText(QStringLiteral("5"));
    w->dockZweitliste->findChild<QPushButton*>(QStringLiteral("pbZweitlisteOk"))->click();
    QVERIFY(w->anfrageOffen);
    QSignalSpy spy(w->client, &Client::gesendet);
    const auto vorher = alleTabellen();
    const QString titel = w->lblListe->text();
    MeldungsHelfer meldungen;
    w->starteZweitListe(QStringLiteral("127.0.0.2"),
                        ZweitlisteHilfe::zweitlisteDaten(
                            5, 2, {QStringLiteral("31|Ida|Ja|Ja"), eintrag, QStringLiteral("33|Otto|Ja|Nein")},
                            ZweitlisteHilfe::einstellungen(36, QStringLiteral("1.5"), QStringLiteral("AB"))));

    QCOMPARE(meldungen.meldungen.size(), 1);
    QCOMPARE(meldungen.meldungen[0].titel, QStringLiteral("INFO"));
    QCOMPARE(meldungen.meldungen[0].text,
             QStringLiteral("Die Erstliste von Tisch 5 wurde nicht uebernommen:\n") + meldung);
    QCOMPARE(alleTabellen(), vorher);
    QCOMPARE(w->uebersichtModel->rowCount(), 2);
    QCOMPARE(w->lblListe->text(), titel);
    QCOMPARE(w->zweitListeTischNr, 0);
    QVERIFY(!w->listenGekoppelt);
    QVERIFY(w->erstlisteIp.isEmpty());
    QVERIFY(!w->anfrageOffen);
    QVERIFY(w->menuZweitliste->isEnabled());
    const QList<Nachricht> ab = ZweitlisteHilfe::gesendet(spy, ZweitlisteAbgemeldet);
    QCOMPARE(ab.size(), 1);
    QCOMPARE(ab[0].ipAdresse, QStringLiteral("127.0.0.2"));
}

KLADDO_TEST_MAIN(TestNamensTueren)
#include "tst_namenstueren.moc"
