// The entry page: button groups, interlocks and "Fertig".
#include <QtTest>

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <memory>

#include "hilfe_spieleintrag.h"
#include "mainwindow.h"
#include "testhilfe.h"
#include "ui_mainwindow.h"

using namespace TestHilfe;
using EintragHilfe::felder;

namespace {

// The number of names decides the size of the table. With four the dealer sits out, with three the
// dealer plays. The order matters too: tbSpieler2 stands for Bernd and tbSpieler3 for Carla.
const QStringList vier = {QStringLiteral("Anna"), QStringLiteral("Bernd"), QStringLiteral("Carla"),
                          QStringLiteral("Dieter")};
const QStringList drei = {QStringLiteral("Anna"), QStringLiteral("Bernd"), QStringLiteral("Carla")};

// The table has to be stored before the window is built, since the window takes its players from
// it.
std::unique_ptr<MainWindow> fenster(const QStringList& namen)
{
    EintragHilfe::tisch(namen).schreiben();
    return std::make_unique<MainWindow>();
}

// Turns object names into buttons, in the same order. A missing name is logged but still appended
// as nullptr, and bereit() uses every entry, so the names given must exist.
QList<QToolButton*> knoepfe(MainWindow* w, const QStringList& namen)
{
    QList<QToolButton*> l;
    for (const QString& n : namen) {
        auto* b = w->findChild<QToolButton*>(n);
        if (!b)
            qWarning("Knopf %s fehlt", qPrintable(n));
        l << b;
    }
    return l;
}

// Returns the names of the buttons that are not in the wanted state. An empty list is success, and
// a failing QCOMPARE prints the culprits by name.
QStringList bereit(MainWindow* w, const QStringList& namen, bool an)
{
    QStringList falsch;
    for (QToolButton* b : knoepfe(w, namen))
        if (b->isEnabled() != an)
            falsch << b->objectName();
    return falsch;
}

// The order counts: mid(0, 4) gives tb1 to tb4, which stay open in a Grand, and mid(4) gives tb5
// to tb11, which close.
const QStringList matadore = {"tb1", "tb2", "tb3", "tb4", "tb5", "tb6", "tb7", "tb8", "tb9", "tb10",
                              "tb11"};
// What a Null game locks. Hand, Offen and the result buttons are left out because they still
// matter there. Globals of one file are initialised from top to bottom, so this list has to stand
// below matadore and above ohneEingepasst.
const QStringList ohneNull = matadore + QStringList{"tbMit", "tbOhne", "tbSchneider",
                                                    "tbSchneiderAngesagt", "tbSchneiderSchwarz",
                                                    "tbSchwarzAngesagt"};
const QStringList ohneEingepasst =
    ohneNull + QStringList{"tbHand", "tbOffen", "tbGewonnen", "tbVerloren"};

// The timer is found by its object name, so renaming it in the window makes this return nullptr.
QTimer* zeitgeber(MainWindow* w)
{
    return w->findChild<QTimer*>(QStringLiteral("timerWartenAufEintrag"));
}

} // namespace

// The tests click the page as a user would and press pbFertig, which values the game. Three
// results are compared: the description line, the fields of spielRecord, and whether the entry is
// armed. Armed means that pbInListeEintragen is enabled; the timer runs as well for some games. A
// refused game must leave both off, because the record may be half filled by then.
class TestSpielEintrag : public QObject
{
    Q_OBJECT

private slots:
    void init() { allesLoeschen(); }

    void gruppenSindExklusiv();
    void schneiderUndSchwarz();
    void grandHatHoechstensVierMatadore();
    void nullUndEingepasstSperren();
    void verlassenStelltStufenNachStandHer_data();
    void verlassenStelltStufenNachStandHer();
    void keinSpieler();
    void geberAlsSpieler();
    void farbspiel();
    void ueberreiztesFarbspiel();
    void grandOuvert();
    void nullspiel();
    void eingepasst();
    void korrekturOhneZeitgeber();
};

void TestSpielEintrag::gruppenSindExklusiv()
{
    auto w = fenster(vier);
    w->ui->tbKreuz->click();
    QVERIFY(w->ui->tbKreuz->isChecked());
    QCOMPARE(w->grpSpiel->checkedId(), 53);
    w->ui->tbPik->click();
    QCOMPARE(w->grpSpiel->checkedId(), 52);
    QVERIFY(!w->ui->tbKreuz->isChecked());

    // tb11 has no auto-exclusion of its own; the group makes it exclusive.
    w->ui->tb11->click();
    QCOMPARE(w->grpMatadore->checkedId(), 11);
    QVERIFY(!w->ui->tb1->isChecked());
    w->ui->tb3->click();
    QVERIFY(!w->ui->tb11->isChecked());
    w->ui->tbOhne->click();
    QCOMPARE(w->grpMitOhne->checkedId(), 21);
    // A second click on the checked button must not release it, so the group never ends up without
    // a choice.
    w->ui->tbOhne->click();
    QCOMPARE(w->grpMitOhne->checkedId(), 21);
    w->ui->tbVerloren->click();
    QCOMPARE(w->grpGewVerl->checkedId(), 31);
}

// The levels form a chain: Schneider opens its announcement and Schwarz, and Schwarz opens its own
// announcement. Taking a level away unticks and locks what hangs on it, and nothing beside it.
void TestSpielEintrag::schneiderUndSchwarz()
{
    auto w = fenster(vier);
    Ui_MainWindow* ui = w->ui;
    ui->tbSchneider->click();
    QVERIFY(ui->tbSchneiderAngesagt->isEnabled());
    QVERIFY(ui->tbSchneiderSchwarz->isEnabled());
    QVERIFY(!ui->tbSchwarzAngesagt->isEnabled());

    ui->tbSchneiderAngesagt->click();
    ui->tbSchneiderSchwarz->click();
    QVERIFY(ui->tbSchwarzAngesagt->isEnabled());
    ui->tbSchwarzAngesagt->click();
    QVERIFY(ui->tbSchwarzAngesagt->isChecked());

    // Schneider announced hangs on Schneider and not on Schwarz, so it keeps its tick here.
    ui->tbSchneiderSchwarz->click(); // Schwarz off
    QVERIFY(!ui->tbSchwarzAngesagt->isChecked());
    QVERIFY(!ui->tbSchwarzAngesagt->isEnabled());
    QVERIFY(ui->tbSchneiderAngesagt->isChecked());

    // All four are ticked again first, so that the next step has something to clear at every
    // level.
    ui->tbSchneiderSchwarz->click();
    ui->tbSchwarzAngesagt->click();
    ui->tbSchneider->click(); // Schneider off takes everything after it
    for (QToolButton* b : {ui->tbSchneiderAngesagt, ui->tbSchneiderSchwarz, ui->tbSchwarzAngesagt}) {
        QVERIFY2(!b->isChecked(), qPrintable(b->objectName()));
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    }
}

void TestSpielEintrag::grandHatHoechstensVierMatadore()
{
    MeldungsHelfer meldungen;
    auto w = fenster(vier);
    Ui_MainWindow* ui = w->ui;
    // The 7 is chosen before the Grand, while it is still allowed. This is how a check can end up
    // on a button that the Grand then closes.
    ui->tb7->click();
    ui->tbGrang->click();
    QCOMPARE(bereit(w.get(), matadore.mid(4), false), QStringList());
    QCOMPARE(bereit(w.get(), matadore.mid(0, 4), true), QStringList());
    // The checked 7 gives its check to 4, so the page shows what is valued.
    QCOMPARE(w->grpMatadore->checkedId(), 4);

    // 4 matadors and the game itself make 5, times 24 gives 120. Valued with the 7 it would be 8
    // times 24, or 192.
    ui->tbSpieler2->click();
    ui->pbFertig->click();
    QCOMPARE(ui->leSpielBeschreibung->text(), QStringLiteral("Mit 4 Spiel 5  x 24 = 120 Spieler Bernd"));

    // A stored game put back with 7 matadors (as a correction loads it) is valued with 4.
    ui->tb7->setChecked(true);
    ui->pbFertig->click();
    QCOMPARE(ui->leSpielBeschreibung->text(), QStringLiteral("Mit 4 Spiel 5  x 24 = 120 Spieler Bernd"));
    // The record must hold the 4 that was valued. A stored 7 would contradict the 120 points
    // beside it.
    QCOMPARE(w->spielRecord.value(QStringLiteral("Mit")).toInt(), 4);
    QCOMPARE(w->spielRecord.value(QStringLiteral("Spieler2")).toInt(), 120);

    ui->tbKreuz->click();
    QCOMPARE(bereit(w.get(), matadore, true), QStringList());
    QVERIFY(meldungen.meldungen.isEmpty());
}

void TestSpielEintrag::nullUndEingepasstSperren()
{
    auto w = fenster(vier);
    Ui_MainWindow* ui = w->ui;
    ui->tbSchneider->click();
    ui->tbNull->click();
    QCOMPARE(bereit(w.get(), ohneNull, false), QStringList());
    QCOMPARE(bereit(w.get(), {"tbHand", "tbOffen", "tbGewonnen", "tbVerloren"}, true), QStringList());
    // Null locks the buttons but keeps their ticks, so a change back to another game finds the
    // earlier choice.
    QVERIFY(ui->tbMit->isChecked());
    QVERIFY(ui->tbSchneider->isChecked());

    // From Null to Grand: all open again, then 5 to 11 closed.
    ui->tbGrang->click();
    QCOMPARE(bereit(w.get(), matadore.mid(4), false), QStringList());
    QCOMPARE(bereit(w.get(), matadore.mid(0, 4) + QStringList{"tbMit", "tbOhne", "tbSchneider"}, true),
             QStringList());

    ui->tbEingepasst->click();
    QCOMPARE(bereit(w.get(), ohneEingepasst, false), QStringList());
    ui->tbHerz->click();
    // tbSchwarzAngesagt is missing from this list on purpose: just Schneider is ticked, and that
    // button opens with Schwarz.
    QCOMPARE(bereit(w.get(), matadore + QStringList{"tbMit", "tbOhne", "tbSchneider", "tbHand",
                                                    "tbOffen", "tbGewonnen", "tbVerloren",
                                                    "tbSchneiderAngesagt", "tbSchneiderSchwarz"},
                    true),
             QStringList());
}

// Leaving Null or Eingepasst must not simply open every level; what opens follows from the ticks
// that were kept. With "SZ", Schneider opens A and Z and Schwarz opens W, giving "AZW". Without
// any tick nothing beyond Schneider opens.
void TestSpielEintrag::verlassenStelltStufenNachStandHer_data()
{
    QTest::addColumn<QString>("spiel");
    QTest::addColumn<QString>("stufen"); // checked before: S Schneider, A Angesagt, Z Schwarz
    QTest::addColumn<QString>("frei");   // enabled afterwards, of Angesagt, Schwarz, Schw.-Angesagt
    QTest::addColumn<QString>("an");     // checked afterwards

    QTest::newRow("Null ohne Schneider") << "tbNull" << "" << "" << "";
    QTest::newRow("Eingepasst ohne Schneider") << "tbEingepasst" << "" << "" << "";
    QTest::newRow("Null mit Schneider") << "tbNull" << "S" << "AZ" << "S";
    QTest::newRow("Null mit Schneider angesagt") << "tbNull" << "SA" << "AZ" << "SA";
    QTest::newRow("Eingepasst mit Schwarz") << "tbEingepasst" << "SZ" << "AZW" << "SZ";
}

void TestSpielEintrag::verlassenStelltStufenNachStandHer()
{
    QFETCH(QString, spiel);
    QFETCH(QString, stufen);
    QFETCH(QString, frei);
    QFETCH(QString, an);
    auto w = fenster(vier);
    Ui_MainWindow* ui = w->ui;
    // Schneider has to be clicked first: the other two are locked until then, and a click on a
    // locked button has no effect.
    if (stufen.contains(QLatin1Char('S')))
        ui->tbSchneider->click();
    if (stufen.contains(QLatin1Char('A')))
        ui->tbSchneiderAngesagt->click();
    if (stufen.contains(QLatin1Char('Z')))
        ui->tbSchneiderSchwarz->click();
    // Enters the locking game and leaves it again through Kreuz. The state after both clicks is
    // what counts.
    w->findChild<QToolButton*>(spiel)->click();
    ui->tbKreuz->click();

    // Takes the query as a member function pointer, so one list serves isEnabled and isChecked.
    // The letters come out in the order S, A, Z, W, and the expected texts must use the same
    // order.
    auto zustand = [&](bool (QToolButton::*frage)() const) {
        QString s;
        const QPair<QChar, QToolButton*> liste[] = {{QLatin1Char('S'), ui->tbSchneider},
                                                    {QLatin1Char('A'), ui->tbSchneiderAngesagt},
                                                    {QLatin1Char('Z'), ui->tbSchneiderSchwarz},
                                                    {QLatin1Char('W'), ui->tbSchwarzAngesagt}};
        for (const auto& p : liste)
            if ((p.second->*frage)())
                s += p.first;
        return s;
    };
    // Schneider itself is open in every row, so the column leaves it out and the "S" is added
    // here.
    QCOMPARE(zustand(&QToolButton::isEnabled), QStringLiteral("S") + frei);
    QCOMPARE(zustand(&QToolButton::isChecked), an);

    // "Angesagt" can only count with its level: without Schneider nothing can be ticked.
    if (!an.contains(QLatin1Char('S'))) {
        ui->tbSchneiderAngesagt->click();
        QVERIFY(!ui->tbSchneiderAngesagt->isChecked());
    }
}

void TestSpielEintrag::keinSpieler()
{
    MeldungsHelfer meldungen;
    auto w = fenster(vier);
    Ui_MainWindow* ui = w->ui;
    // A game is accepted first, so that there is an armed button and a running timer for the later
    // refusal to switch off.
    ui->tbSpieler2->click();
    ui->pbFertig->click();
    QVERIFY(ui->pbInListeEintragen->isEnabled());
    QVERIFY(zeitgeber(w.get())->isActive());
    const QString vorher = ui->leSpielBeschreibung->text();

    // Release the declarer as the page reset does; a refusal disarms the accepted game.
    w->grpSpieler->setExclusive(false);
    ui->tbSpieler2->setChecked(false);
    w->grpSpieler->setExclusive(true);
    ui->pbFertig->click();
    QTRY_COMPARE(meldungen.meldungen.size(), 1);
    QCOMPARE(meldungen.meldungen[0].titel, QStringLiteral("WARNUNG"));
    QCOMPARE(meldungen.meldungen[0].text, QStringLiteral("Kein Spieler selektiert!"));
    QCOMPARE(meldungen.meldungen[0].icon, QMessageBox::Warning);
    QVERIFY(!ui->pbInListeEintragen->isEnabled());
    QVERIFY(!zeitgeber(w.get())->isActive());
    // The refusal keeps the description of the accepted game. The text alone therefore does not
    // tell whether the game can be entered.
    QCOMPARE(ui->leSpielBeschreibung->text(), vorher);

    // Null needs a declarer as well.
    ui->tbNull->click();
    ui->pbFertig->click();
    QCOMPARE(meldungen.meldungen.size(), 2);
    QCOMPARE(meldungen.meldungen[1].text, QStringLiteral("Kein Spieler selektiert!"));
}

void TestSpielEintrag::geberAlsSpieler()
{
    MeldungsHelfer meldungen;
    auto w = fenster(vier);
    Ui_MainWindow* ui = w->ui;
    QCOMPARE(w->geberIndex, 0);
    QVERIFY(!ui->tbSpieler1->isEnabled()); // the dealer sits out
    // setChecked() gets past the disabled state, which click() would respect.
    ui->tbSpieler1->setChecked(true);     // chosen before the dealer moved on
    ui->pbFertig->click();
    QCOMPARE(meldungen.texte(), QStringList{QStringLiteral("Anna hat gegeben!")});
    QCOMPARE(meldungen.meldungen[0].titel, QStringLiteral("WARNUNG"));
    QVERIFY(!ui->pbInListeEintragen->isEnabled());

    // Also for a passed-in game whose declarer button happens to be checked.
    ui->tbEingepasst->click();
    ui->pbFertig->click();
    QCOMPARE(meldungen.meldungen.size(), 2);

    // A correction may have the dealer as declarer.
    ui->tbKreuz->click();
    // Correction mode lifts the dealer check. The count of messages stays at 2, and the game is
    // valued normally: 1 matador and the game make 2, times 12 gives 24.
    w->bearbeitungsModus = true;
    ui->pbFertig->click();
    QCOMPARE(meldungen.meldungen.size(), 2);
    QCOMPARE(ui->leSpielBeschreibung->text(), QStringLiteral("Mit 1 Spiel 2  x 12 = 24 Spieler Anna"));

    // At three players the dealer plays.
    w.reset();
    allesLoeschen();
    w = fenster(drei);
    w->ui->tbSpieler1->click();
    w->ui->pbFertig->click();
    QCOMPARE(meldungen.meldungen.size(), 2);
    QVERIFY(w->ui->pbInListeEintragen->isEnabled());
}

// No suit is clicked, so the test relies on the page starting with the game worth 12.
void TestSpielEintrag::farbspiel()
{
    MeldungsHelfer meldungen;
    auto w = fenster(vier);
    Ui_MainWindow* ui = w->ui;
    ui->tb2->click();
    ui->tbHand->click();
    ui->tbSpieler2->click();
    // 2 matadors make 3, Hand makes 4, times 12 gives 48. The bid equals the value, which is not
    // yet overbid.
    w->leReizung->setText(QStringLiteral("48"));
    ui->pbFertig->click();

    QCOMPARE(ui->leSpielBeschreibung->text(), QStringLiteral("Mit 2 Spiel 3  Hand 4  x 12 = 48 Spieler Bernd"));
    QCOMPARE(felder(w->spielRecord), QStringLiteral("Gewonnen=48 Hand=true Mit=2 Reizung=48 Spiel=12 Spieler2=48"));
    // The record has 18 fields, while the text above names six of them.
    QCOMPARE(w->spielRecord.count(), 18);
    QVERIFY(ui->pbInListeEintragen->isEnabled());
    QTimer* t = zeitgeber(w.get());
    QVERIFY(t->isActive());
    QVERIFY(t->isSingleShot());
    // 10000 ms: ten seconds after an accepted game the single shot fires if nothing stops it.
    QCOMPARE(t->interval(), 10000);

    // The same game lost.
    ui->tbVerloren->click();
    ui->pbFertig->click();
    QCOMPARE(ui->leSpielBeschreibung->text(),
             QStringLiteral("Mit 2 Spiel 3  Hand 4  x 12 = 48 Verloren -96 Spieler Bernd"));
    QCOMPARE(felder(w->spielRecord), QStringLiteral("Hand=true Mit=2 Reizung=48 Spiel=12 Spieler2=-96 Verloren=96"));

    // An accepted Null game has no automatic question: the running one stops.
    ui->tbNull->click();
    ui->pbFertig->click();
    QVERIFY(ui->pbInListeEintragen->isEnabled());
    QVERIFY(!t->isActive());
    QVERIFY(meldungen.meldungen.isEmpty());
}

void TestSpielEintrag::ueberreiztesFarbspiel()
{
    MeldungsHelfer meldungen;
    auto w = fenster(vier);
    Ui_MainWindow* ui = w->ui;
    ui->tbKaro->click();
    ui->tbVerloren->click();
    ui->tbSpieler3->click();
    // 2 times 9 is 18, doubled to 36 by the loss. The bid is held against the doubled 36, so 36 is
    // accepted although it is above 18, and 40 is refused.
    w->leReizung->setText(QStringLiteral("36"));
    ui->pbFertig->click();
    QCOMPARE(ui->leSpielBeschreibung->text(), QStringLiteral("Mit 1 Spiel 2  x 9 = 18 Verloren -36 Spieler Carla"));
    QVERIFY(ui->pbInListeEintragen->isEnabled());

    w->leReizung->setText(QStringLiteral("40"));
    ui->pbFertig->click();
    QCOMPARE(meldungen.meldungen.size(), 1);
    QCOMPARE(meldungen.meldungen[0].titel, QStringLiteral("INFORMATION"));
    QCOMPARE(meldungen.meldungen[0].text, QStringLiteral("Spiel ueberreizt!\nGereizt 40 Spiel -36"));
    QCOMPARE(meldungen.meldungen[0].icon, QMessageBox::Information);
    QVERIFY(ui->leSpielBeschreibung->text().isEmpty());
    // Neither a click nor the timer can store the half-filled record.
    QVERIFY(!ui->pbInListeEintragen->isEnabled());
    QVERIFY(!zeitgeber(w.get())->isActive());
    // Spieler3 has no points in the record: the refusal came before they were filled in.
    QCOMPARE(felder(w->spielRecord), QStringLiteral("Mit=1 Reizung=40 Spiel=9 Verloren=36"));
}

// Offen in a Grand brings Hand and all four levels with it, so "Fertig" ticks them itself. The
// factor grows by one for each: 1 matador makes 2, then Hand 3, Offen 4, Schneider 5, announced 6,
// Schwarz 7, announced 8, times 24 gives 192.
void TestSpielEintrag::grandOuvert()
{
    MeldungsHelfer meldungen;
    auto w = fenster(vier);
    Ui_MainWindow* ui = w->ui;
    ui->tbGrang->click();
    ui->tbOffen->click();
    ui->tbSpieler2->click();
    ui->pbFertig->click();
    for (QToolButton* b : {ui->tbHand, ui->tbSchneider, ui->tbSchneiderSchwarz,
                           ui->tbSchneiderAngesagt, ui->tbSchwarzAngesagt})
        QVERIFY2(b->isChecked(), qPrintable(b->objectName()));
    QCOMPARE(ui->leSpielBeschreibung->text(),
             QStringLiteral("Mit 1 Spiel 2  Hand 3  Offen 4  Schneider 5 Angesagt 6 Schwarz 7 "
                            "Angesagt 8 x 24 = 192 Spieler Bernd"));
    QVERIFY(ui->pbInListeEintragen->isEnabled());
    // Unlike the suit game, this one is accepted without starting the timer, so it is entered by
    // the button alone.
    QVERIFY(!zeitgeber(w.get())->isActive());

    // Overbid: the description stays, nothing is armed.
    w->leReizung->setText(QStringLiteral("216"));
    ui->pbFertig->click();
    QCOMPARE(meldungen.texte(), QStringList{QStringLiteral("Spiel ueberreizt!\nGereizt 216 Spiel 192")});
    QVERIFY(ui->leSpielBeschreibung->text().endsWith(QStringLiteral("= 192 Spieler Bernd")));
    QVERIFY(!ui->pbInListeEintragen->isEnabled());
    QVERIFY(!zeitgeber(w.get())->isActive());
}

void TestSpielEintrag::nullspiel()
{
    MeldungsHelfer meldungen;
    auto w = fenster(vier);
    Ui_MainWindow* ui = w->ui;
    ui->tbNull->click();
    ui->tbSpieler2->click();
    ui->tbSpieler2->setText(QStringLiteral("Bernd B.")); // Null names the button's caption
    ui->pbFertig->click();
    QCOMPARE(ui->leSpielBeschreibung->text(), QStringLiteral("Null 23 Punkte Spieler Bernd B."));
    QCOMPARE(felder(w->spielRecord), QStringLiteral("Gewonnen=23 Spiel=23 Spieler2=23"));
    QVERIFY(ui->pbInListeEintragen->isEnabled());
    QVERIFY(!zeitgeber(w.get())->isActive());

    // 24 is one step of the bid list above 18, 20, 22, 23, and so the first bid that a plain Null
    // of 23 can't hold.
    w->leReizung->setText(QStringLiteral("24"));
    ui->pbFertig->click();
    QCOMPARE(meldungen.texte(), QStringList{QStringLiteral("Null ueberreizt!\nGereizt 24 Spiel 23")});
    QCOMPARE(meldungen.meldungen[0].titel, QStringLiteral("INFORMATION"));
    QCOMPARE(ui->leSpielBeschreibung->text(), QStringLiteral("Null 23 Punkte Spieler Bernd B."));
    QVERIFY(!ui->pbInListeEintragen->isEnabled());

    ui->tbHand->click();
    ui->tbOffen->click();
    ui->tbVerloren->click();
    // The loss of 118 is far below the bid of 264, yet the message count stays at 1: a lost Null
    // is accepted without the overbid message.
    w->leReizung->setText(QStringLiteral("264"));
    ui->pbFertig->click();
    QCOMPARE(meldungen.meldungen.size(), 1);
    QCOMPARE(ui->leSpielBeschreibung->text(), QStringLiteral("Nullovert Hand Verloren -118 Punkte Spieler Bernd B."));
    // "Spiel" keeps the basic 23 as the mark of a Null, while the 118 stands in "Verloren" and,
    // with its sign, in the player's field.
    QCOMPARE(felder(w->spielRecord),
             QStringLiteral("Hand=true Offen=true Reizung=264 Spiel=23 Spieler2=-118 Verloren=118"));
    QVERIFY(ui->pbInListeEintragen->isEnabled());
    QVERIFY(!zeitgeber(w.get())->isActive());
}

// A passed-in game needs no declarer and has no points. Hand is ticked beforehand to show that a
// leftover choice does not get into the record.
void TestSpielEintrag::eingepasst()
{
    MeldungsHelfer meldungen;
    auto w = fenster(vier);
    Ui_MainWindow* ui = w->ui;
    ui->tbHand->click();
    ui->tbEingepasst->click();
    ui->pbFertig->click();
    QCOMPARE(ui->leSpielBeschreibung->text(), QStringLiteral("Eingepasst."));
    QCOMPARE(felder(w->spielRecord), QStringLiteral("Eingepasst=true"));
    QVERIFY(ui->pbInListeEintragen->isEnabled());
    QVERIFY(!zeitgeber(w.get())->isActive());

    // A bid in the field is stored along with the passed-in game but not checked against any
    // value.
    w->leReizung->setText(QStringLiteral("18"));
    ui->pbFertig->click();
    QCOMPARE(felder(w->spielRecord), QStringLiteral("Eingepasst=true Reizung=18"));
    QVERIFY(meldungen.meldungen.isEmpty());
}

// The same kind of game starts the timer in farbspiel(). In correction mode it is valued and can
// be entered, here as 2 times 11, but the timer stays off, so the change waits for the button.
void TestSpielEintrag::korrekturOhneZeitgeber()
{
    auto w = fenster(drei);
    w->bearbeitungsModus = true;
    w->ui->tbPik->click();
    w->ui->tbSpieler3->click();
    w->ui->pbFertig->click();
    QCOMPARE(w->ui->leSpielBeschreibung->text(), QStringLiteral("Mit 1 Spiel 2  x 11 = 22 Spieler Carla"));
    QVERIFY(w->ui->pbInListeEintragen->isEnabled());
    QVERIFY(!zeitgeber(w.get())->isActive());
}

KLADDO_TEST_MAIN(TestSpielEintrag)
#include "tst_spieleintrag.moc"
