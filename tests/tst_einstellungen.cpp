// The settings dialog of the real window: what Ok keeps and shows, and what closing it without
// Ok leaves.
#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <functional>
#include <memory>

#include "hilfe_fenster.h"
#include "hilfe_tisch.h"
#include "mainwindow.h"
#include "testhilfe.h"

using namespace TestHilfe;

namespace {

// Anna won 48, Bernd lost 60, Carla won 24: the standings with and without Seeger-Fabian points.
const QStringList mitFabian = {"Stand 1: Anna: 138-G1-V0", "Stand 2: Bernd: -110-G0-V1",
                               "Stand 3: Carla: 114-G1-V0"};
const QStringList ohneFabian = {"Stand 1: Anna: 48-G1-V0", "Stand 2: Bernd: -60-G0-V1",
                                "Stand 3: Carla: 24-G1-V0"};

std::unique_ptr<MainWindow> fensterMitListe()
{
    DatenbankFixture f = tischListe(3, 0);
    f.spiele = {spielMit(1, 48, 0, 0), spielMit(2, 0, -60, 0), spielMit(3, 0, 0, 24)};
    f.schreiben();
    return std::make_unique<MainWindow>();
}

// The window's display with the standings lines in place of the first ones.
QStringList mitStaenden(QStringList anzeige, const QStringList& staende)
{
    for (int i = 0; i < staende.size(); ++i)
        anzeige[i] = staende.at(i);
    return anzeige;
}

QCheckBox* haken(QDialog* dlg, const char* name)
{
    auto* chk = dlg->findChild<QCheckBox*>(QString::fromLatin1(name));
    if (!chk)
        qWarning("Haken %s fehlt", name);
    return chk;
}

void okDruecken(QDialog* dlg)
{
    auto* knoepfe = dlg->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QTest::mouseClick(knoepfe->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

void escapeDruecken(QDialog* dlg)
{
    QTest::keyClick(dlg, Qt::Key_Escape);
}

// Opens the dialog through the menu entry "Einstellungen", lets ansehen work in it and closes it
// with schliessen; true when the dialog was seen and is gone.
bool dialogBedienen(MainWindow* w, std::function<void(QDialog*)> ansehen,
                    std::function<void(QDialog*)> schliessen)
{
    bool gesehen = false;
    DialogHelfer helfer([w] { return w->findChild<QDialog*>(QStringLiteral("dlgSettings")); },
                        [&](QDialog* dlg) {
                            ansehen(dlg);
                            gesehen = true;
                        },
                        schliessen);
    auto* eintrag = w->findChild<QAction*>(QStringLiteral("actionEinstellungen"));
    if (!eintrag)
        return false;
    eintrag->trigger();
    return helfer.fertig() && gesehen && !w->findChild<QDialog*>(QStringLiteral("dlgSettings"));
}

} // namespace

class TestEinstellungen : public QObject
{
    Q_OBJECT

private slots:
    void init() { allesLoeschen(); }

    void okUebernimmt();
    void ohneOk_data();
    void ohneOk();
};

void TestEinstellungen::okUebernimmt()
{
    MeldungsHelfer meldungen;
    auto w = fensterMitListe();
    const QStringList vorher = FensterHilfe::anzeige(w.get());
    QCOMPARE(vorher.mid(0, 3), mitFabian);
    QCOMPARE(w->timerSicherheitskopie->interval(), 5 * 60000);
    QVERIFY(w->wlanBenutzen);

    // The dialog shows the two switches as they are; unticking both takes effect at once, the
    // standings follow only with Ok. The backup interval changed in the store meanwhile.
    const bool bedient = dialogBedienen(
        w.get(),
        [&](QDialog* dlg) {
            QCOMPARE(dlg->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->buttons().size(), 1);
            QCheckBox* fabian = haken(dlg, "chkSpielstandsAnzeige");
            QCheckBox* wlan = haken(dlg, "chkWlanBenutzen");
            QVERIFY(fabian->isChecked());
            QVERIFY(wlan->isChecked());
            QTest::mouseClick(fabian, Qt::LeftButton);
            QTest::mouseClick(wlan, Qt::LeftButton);
            QCOMPARE(einstellung("spielstandmitfabianpunkten").toBool(), false);
            QVERIFY(!w->wlanBenutzen);
            QCOMPARE(FensterHilfe::anzeige(w.get()), vorher);
            w->settings->setValue(QStringLiteral("sicherheitskopieintervall"), 7);
        },
        okDruecken);
    QVERIFY(bedient);

    // Ok: the plain sums, the dealer untouched, the backup every seven minutes.
    QCOMPARE(FensterHilfe::anzeige(w.get()), mitStaenden(vorher, ohneFabian));
    QCOMPARE(einstellung("spielstandmitfabianpunkten").toBool(), false);
    QCOMPARE(w->timerSicherheitskopie->interval(), 7 * 60000);
    QVERIFY(w->timerSicherheitskopie->isActive());
    QVERIFY(!w->wlanBenutzen);

    // A restart keeps the standings' form; the network is on again.
    FensterHilfe::neuStarten(w);
    QCOMPARE(FensterHilfe::anzeige(w.get()).mid(0, 3), ohneFabian);
    QVERIFY(w->wlanBenutzen);
    QCOMPARE(w->timerSicherheitskopie->interval(), 5 * 60000);

    // Ticked again and Ok: the Seeger-Fabian standings are back.
    const QStringList neu = FensterHilfe::anzeige(w.get());
    QVERIFY(dialogBedienen(
        w.get(),
        [&](QDialog* dlg) {
            QCheckBox* fabian = haken(dlg, "chkSpielstandsAnzeige");
            QVERIFY(!fabian->isChecked());
            QVERIFY(haken(dlg, "chkWlanBenutzen")->isChecked());
            QTest::mouseClick(fabian, Qt::LeftButton);
            QCOMPARE(einstellung("spielstandmitfabianpunkten").toBool(), true);
        },
        okDruecken));
    QCOMPARE(FensterHilfe::anzeige(w.get()), mitStaenden(neu, mitFabian));
    QVERIFY(w->wlanBenutzen);
    QVERIFY(meldungen.meldungen.isEmpty());
}

void TestEinstellungen::ohneOk_data()
{
    QTest::addColumn<bool>("abhaken");
    QTest::newRow("nichts geaendert") << false;
    QTest::newRow("Fabianpunkte abgehakt") << true;
}

// Closed with Escape: the window shows what it showed and the backup keeps its interval; a
// switch that was toggled has been written at once, and a restart shows it.
void TestEinstellungen::ohneOk()
{
    QFETCH(bool, abhaken);
    MeldungsHelfer meldungen;
    auto w = fensterMitListe();
    const QStringList vorher = FensterHilfe::anzeige(w.get());
    QCOMPARE(vorher.mid(0, 3), mitFabian);
    const QVariant wlanVorher = w->wlanBenutzen;

    QVERIFY(dialogBedienen(
        w.get(),
        [&](QDialog* dlg) {
            if (abhaken)
                QTest::mouseClick(haken(dlg, "chkSpielstandsAnzeige"), Qt::LeftButton);
            w->settings->setValue(QStringLiteral("sicherheitskopieintervall"), 7);
        },
        escapeDruecken));

    QCOMPARE(FensterHilfe::anzeige(w.get()), vorher);
    QCOMPARE(w->timerSicherheitskopie->interval(), 5 * 60000);
    QCOMPARE(QVariant(w->wlanBenutzen), wlanVorher);
    QCOMPARE(einstellung("spielstandmitfabianpunkten").toBool(), !abhaken);

    FensterHilfe::neuStarten(w);
    QCOMPARE(FensterHilfe::anzeige(w.get()).mid(0, 3), abhaken ? ohneFabian : mitFabian);
    QVERIFY(meldungen.meldungen.isEmpty());
}

KLADDO_TEST_MAIN(TestEinstellungen)
#include "tst_einstellungen.moc"
