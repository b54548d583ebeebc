// Money amounts, tournament-point factors and the list name on the settings page.
#include <QtTest>

#include <QApplication>
#include <QDoubleValidator>
#include <QGraphicsTextItem>
#include <QIntValidator>
#include <QLineEdit>
#include <QSqlTableModel>

#include <memory>

#include "hilfe_abrechnung.h"
#include "hilfe_fenster.h"
#include "hilfe_liste.h"
#include "hilfe_tisch.h"
#include "mainwindow.h"
#include "testhilfe.h"
#include "ui_mainwindow.h"

using namespace TestHilfe;

namespace {

// Finds a line edit by its object name, so that the data rows can name their field as plain text.
// A name that is not in the form gives a warning and null, and the callers use the result at once,
// so a name must match the form exactly.
QLineEdit* feld(MainWindow* w, const QString& name)
{
    auto* le = w->findChild<QLineEdit*>(name);
    if (!le)
        qWarning("Feld %s fehlt", qPrintable(name));
    return le;
}

// Replaces the field's text the way the list keeper does: select all, then type.
void tippe(QLineEdit* le, const QString& text)
{
    le->setFocus();
    le->selectAll();
    // Deleting first makes the emptied field a change of its own. The keys then pass the validator
    // one by one, and each accepted character changes the text again.
    QTest::keyClick(le, Qt::Key_Delete);
    QTest::keyClicks(le, text);
}

} // namespace

class TestKosten : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row. The defaults
    // expected below count on no setting being left from an earlier one.
    void init() { allesLoeschen(); }

    void anfangsTexteUndSchluessel();
    void validatoren();
    void gespeicherterBetragBehaeltSeineStellen();
    void kommaWirdAngenommen();
    void labelsWieGebaut_data();
    void labelsWieGebaut();
    void labelsDerAbrechnung_data();
    void labelsDerAbrechnung();
    void gegenspielerFaktorNurBeiPassenderTischgroesse();
    void ohneAbrechnungsblockNurWertUndSchluessel();
    void listenname();
    void betragAufJedemGebietsschema_data();
    void betragAufJedemGebietsschema();
    void gebietsschemaDerUmgebung();
    void faktorImStatusbalken_data();
    void faktorImStatusbalken();
};

void TestKosten::anfangsTexteUndSchluessel()
{
    auto w = std::make_unique<MainWindow>();
    const QList<QPair<const char*, const char*>> texte = {
        {"lePlKosten1", "0.0"}, {"lePlKosten2", "1.5"}, {"lePlKosten3", "2.5"},
        {"lePlKosten4", "3.0"}, {"lePreisSkat", "10.0"}, {"leVerlSpiele1Bis5", "1.0"},
        {"leVerlSpieleAb6", "2.0"}, {"leKartengeld", "1.0"},
        {"leGewSpieleAbzglVerlSpiele", "50"}, {"leVerlSpieleDerGegenspieler4", "30"},
        {"leVerlSpieleDerGegenspieler3", "40"}, {"leListenName", "MeinVerein"}};
    for (const auto& t : texte)
        QCOMPARE(feld(w.get(), QString::fromLatin1(t.first))->text(), QString::fromLatin1(t.second));
    // Nothing has been edited here, so the defaults must already be stored once the window is
    // built.
    QCOMPARE(einstellung("Preisskat").toDouble(), 10.0);
    QCOMPARE(einstellung("VerlSpieleDerGegenSpieler3").toInt(), 40);
    // The list name is read at start and written only by an edit.
    QVERIFY(!einstellung("vereinsname").isValid());
}

void TestKosten::validatoren()
{
    auto w = std::make_unique<MainWindow>();
    for (const char* name : {"lePreisSkat", "leVerlSpiele1Bis5", "leVerlSpieleAb6", "leKartengeld",
                             "lePlKosten1", "lePlKosten4"}) {
        // The cast gives null for a field without a validator and for a validator of another type,
        // so the next check catches either case.
        auto* v = qobject_cast<const QDoubleValidator*>(feld(w.get(), QString::fromLatin1(name))->validator());
        QVERIFY2(v, name);
        // Place amounts may be 0, the other amounts start at 0.5: lePlKosten1 gives 0.0, while
        // lePreisSkat begins with lePr and gives 0.5.
        QCOMPARE(v->bottom(), QByteArray(name).startsWith("lePl") ? 0.0 : 0.5);
        QCOMPARE(v->top(), 100.0);
        QCOMPARE(v->decimals(), 1);
    }
    for (const char* name : {"leGewSpieleAbzglVerlSpiele", "leVerlSpieleDerGegenspieler3",
                             "leVerlSpieleDerGegenspieler4"}) {
        auto* v = qobject_cast<const QIntValidator*>(feld(w.get(), QString::fromLatin1(name))->validator());
        QVERIFY2(v, name);
        QCOMPARE(v->bottom(), 1);
        QCOMPARE(v->top(), 200);
    }
    QVERIFY(!w->ui->leListenName->validator());

    // Letters and a second decimal are refused while typing.
    tippe(w->ui->leKartengeld, QStringLiteral("x2.55"));
    // Typed keys pass the validator; setText would have put x2.55 into the field as it stands.
    QCOMPARE(w->ui->leKartengeld->text(), QStringLiteral("2.5"));
}

// A stored amount comes back as it was stored: one decimal in the field, more when it has more
// (an amount a file or the manager gave), never rounded away.
void TestKosten::gespeicherterBetragBehaeltSeineStellen()
{
    setzeEinstellung(QStringLiteral("Kartengeld"), 1.24);
    setzeEinstellung(QStringLiteral("Preisskat"), 12.365);
    setzeEinstellung(QStringLiteral("VerlSpielAb6"), 3);
    setzeEinstellung(QStringLiteral("GewSpieleMinusVerlSpiele"), 70);
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(w->kartengeld, 1.24);
    QCOMPARE(einstellung("Kartengeld").toDouble(), 1.24);
    QCOMPARE(w->ui->leKartengeld->text(), QStringLiteral("1.24"));
    QCOMPARE(w->preisskat, 12.365);
    QCOMPARE(w->ui->lePreisSkat->text(), QStringLiteral("12.365"));
    QCOMPARE(w->verlSpielAb6, 3.0);
    QCOMPARE(w->ui->leVerlSpieleAb6->text(), QStringLiteral("3.0"));
    QCOMPARE(w->gewSpieleMinusVerlSpiele, 70);
}

void TestKosten::kommaWirdAngenommen()
{
    tischListe(4, 0).schreiben();
    auto w = std::make_unique<MainWindow>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // The restored Turnier list has its sheet with the summary block.
    QCOMPARE(w->abrechnungZeilen4.size(), 8);

    QStringList zwischenstaende;
    // Qt calls slots in the order of their connection. This one comes after the window's own slot,
    // so each entry shows the amount already taken over from the new text.
    connect(w->ui->leKartengeld, &QLineEdit::textChanged, w.get(),
            [&] { zwischenstaende << QString::number(w->kartengeld); });
    // Four changes follow: the emptied field gives 0, "2" gives 2, "2," still gives 2 and "2,5"
    // gives 2.5.
    tippe(w->ui->leKartengeld, QStringLiteral("2,5"));
    QCOMPARE(w->ui->leKartengeld->text(), QStringLiteral("2,5"));
    // The slot runs at every change; the emptied field counts 0.
    QCOMPARE(zwischenstaende, QStringList({"0", "2", "2", "2.5"}));
    QCOMPARE(w->kartengeld, 2.5);
    QCOMPARE(einstellung("Kartengeld").toDouble(), 2.5);
    QCOMPARE(abrechnungsLabel(w.get(), 4, 3), QStringLiteral("Kartengeld 2.5 Euro"));
}

// Typed amounts and factors leave the labels that a build of the sheet writes.
void TestKosten::labelsWieGebaut_data()
{
    QTest::addColumn<int>("spieler");
    QTest::newRow("drei") << 3;
    QTest::newRow("vier") << 4;
}

void TestKosten::labelsWieGebaut()
{
    QFETCH(int, spieler);
    tischListe(spieler, 0).schreiben();
    auto w = std::make_unique<MainWindow>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const auto& block = spieler == 3 ? w->abrechnungZeilen3 : w->abrechnungZeilen4;
    QCOMPARE(block.size(), 8);
    const auto labels = [&block] {
        QStringList l;
        for (const QVector<Zelle>& zeile : block)
            l << zeile.value(0).text->toPlainText();
        return l;
    };
    const QList<QPair<QLineEdit*, QString>> eingaben = {
        {w->ui->lePlKosten1, "2,5"}, {w->ui->lePlKosten3, "4"}, {w->ui->leKartengeld, "1,5"},
        {w->ui->leVerlSpiele1Bis5, "0.5"}, {w->ui->leVerlSpieleAb6, "3,5"},
        {w->ui->lePreisSkat, "12"}, {w->ui->leGewSpieleAbzglVerlSpiele, "60"},
        {w->ui->leVerlSpieleDerGegenspieler3, "45"}, {w->ui->leVerlSpieleDerGegenspieler4, "35"}};
    for (const auto& e : eingaben) {
        tippe(e.first, e.second);
        const QStringList getippt = labels();
        w->blattGebautAus.clear();
        w->listeNeuAufbauen();
        QCOMPARE(getippt, labels());
    }
    QCOMPARE(labels().value(5), QStringLiteral("Platz: 1=2.50, 2=1.50, 3=4.00, 4=3.00 Euro"));
    QCOMPARE(labels().value(3), QStringLiteral("Kartengeld 1.5 Euro"));
    // A restart writes the same labels, however the amounts were typed.
    const QStringList getippt = labels();
    w.reset();
    w = std::make_unique<MainWindow>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const auto& neu = spieler == 3 ? w->abrechnungZeilen3 : w->abrechnungZeilen4;
    QStringList neuGebaut;
    for (const QVector<Zelle>& zeile : neu)
        neuGebaut << zeile.value(0).text->toPlainText();
    QCOMPARE(neuGebaut, getippt);
}

void TestKosten::labelsDerAbrechnung_data()
{
    QTest::addColumn<int>("spieler");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("zeile");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("wert");

    QTest::newRow("Preisskat leer") << 4 << "lePreisSkat" << "" << 6
                                    << "Startgeld 0.0 Euro 1. Serie" << "Preisskat" << 0.0;
    QTest::newRow("Platz 1") << 4 << "lePlKosten1" << "2" << 5
                             << "Platz: 1=2.00, 2=1.50, 3=2.50, 4=3.00 Euro" << "platz1" << 2.0;
    QTest::newRow("Platz 4 dreier") << 3 << "lePlKosten4" << "4,5" << 5
                                    << "Platz: 1=0.00, 2=1.50, 3=2.50, 4=4.50 Euro" << "platz4" << 4.5;
    QTest::newRow("Verl ab 6") << 4 << "leVerlSpieleAb6" << "3,5" << 4
                               << "Verlorene Spiele 1-5 1.0 ab 6 3.5 Euro" << "VerlSpielAb6" << 3.5;
    QTest::newRow("Verl 1-5") << 3 << "leVerlSpiele1Bis5" << "0.5" << 4
                              << "Verlorene Spiele 1-5 0.5 ab 6 2.0 Euro" << "VerlSpiel1Bis5" << 0.5;
    QTest::newRow("Faktor leer") << 4 << "leGewSpieleAbzglVerlSpiele" << "" << 0
                                 << "Punkte gew Spiele abzgl verl. Spiele * "
                                 << "GewSpieleMinusVerlSpiele" << 0.0;
    QTest::newRow("Faktor dreier") << 3 << "leGewSpieleAbzglVerlSpiele" << "60" << 0
                                   << "Punkte gew Spiele abzgl verl. Spiele * 60"
                                   << "GewSpieleMinusVerlSpiele" << 60.0;
    QTest::newRow("Gegenspieler 4") << 4 << "leVerlSpieleDerGegenspieler4" << "25" << 1
                                    << "Punkte verl. Spiele der Gegenspieler * 25"
                                    << "VerlSpieleDerGegenSpieler4" << 25.0;
    QTest::newRow("Gegenspieler 3") << 3 << "leVerlSpieleDerGegenspieler3" << "7" << 1
                                    << "Punkte verl. Spiele der Gegenspieler * 7"
                                    << "VerlSpieleDerGegenSpieler3" << 7.0;
}

void TestKosten::labelsDerAbrechnung()
{
    QFETCH(int, spieler);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, zeile);
    QFETCH(QString, label);
    QFETCH(QString, key);
    QFETCH(double, wert);

    tischListe(spieler, 0).schreiben();
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(w->teilnehmerModel->rowCount(), spieler);
    // The labels of this block start as "alt", which makes a row that was not rewritten easy to
    // recognise.
    baueAbrechnungsBlock(w.get(), spieler);
    // setText emits textChanged only if the text differs from the one shown. A new data row
    // therefore needs a value other than the field's default, or the label stays "alt".
    feld(w.get(), name)->setText(text);
    QCOMPARE(abrechnungsLabel(w.get(), spieler, zeile), label);
    QCOMPARE(einstellung(key).toDouble(), wert);
    // The other rows keep their texts.
    QCOMPARE(abrechnungsLabel(w.get(), spieler, 7), QStringLiteral("alt"));
}

void TestKosten::gegenspielerFaktorNurBeiPassenderTischgroesse()
{
    tischListe(3, 0).schreiben();
    auto w = std::make_unique<MainWindow>();
    baueAbrechnungsBlock(w.get(), 3);
    w->ui->leVerlSpieleDerGegenspieler4->setText(QStringLiteral("35"));
    QCOMPARE(w->verlSpieleDerGegenSpieler4, 35);
    QCOMPARE(einstellung("VerlSpieleDerGegenSpieler4").toInt(), 35);
    // The factor for four is stored at a table of three as well, but this label belongs to the
    // table size in play, so only the factor for three may rewrite it.
    QCOMPARE(abrechnungsLabel(w.get(), 3, 1), QStringLiteral("alt"));
    w->ui->leVerlSpieleDerGegenspieler3->setText(QStringLiteral("45"));
    QCOMPARE(abrechnungsLabel(w.get(), 3, 1),
             QStringLiteral("Punkte verl. Spiele der Gegenspieler * 45"));
}

void TestKosten::ohneAbrechnungsblockNurWertUndSchluessel()
{
    tischListe(4, 1).schreiben();
    auto w = std::make_unique<MainWindow>();
    // With 1 as the second argument the restored list has no summary block, whereas the lists
    // written with 0 can have one.
    QVERIFY(w->abrechnungZeilen4.isEmpty());
    w->ui->lePlKosten2->setText(QStringLiteral("7,5"));
    w->ui->leGewSpieleAbzglVerlSpiele->setText(QStringLiteral("12"));
    QCOMPARE(w->platz2, 7.5);
    QCOMPARE(einstellung("platz2").toDouble(), 7.5);
    QCOMPARE(w->gewSpieleMinusVerlSpiele, 12);
    // The edits must not create rows in the empty block.
    QVERIFY(w->abrechnungZeilen4.isEmpty());
}

void TestKosten::listenname()
{
    tischListe(3, 0).schreiben();
    auto w = std::make_unique<MainWindow>();
    QVERIFY(!w->kopfZellen.isEmpty());
    tippe(w->ui->leListenName, QStringLiteral("Skatclub Kreuz Bube"));
    QCOMPARE(w->vereinsname, QStringLiteral("Skatclub Kreuz Bube"));
    QCOMPARE(einstellung("vereinsname").toString(), QStringLiteral("Skatclub Kreuz Bube"));
    // The header band of the Turnier sheet carries the new name at once.
    QCOMPARE(w->kopfZellen[0].text->toPlainText(), QStringLiteral("Skatclub Kreuz Bube"));
    // The first window is destroyed before the second starts, so the name has to come back from
    // the stored setting.
    w.reset();
    auto neu = std::make_unique<MainWindow>();
    QCOMPARE(neu->ui->leListenName->text(), QStringLiteral("Skatclub Kreuz Bube"));
}

void TestKosten::betragAufJedemGebietsschema_data()
{
    QTest::addColumn<QString>("sprache");
    QTest::addColumn<QString>("gespeichert");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("wert");
    for (const char* sprache : {"C", "de_DE", "en_US"}) {
        QTest::addRow("%s punkt", sprache) << sprache << "2.5" << "1.5" << 1.5;
        QTest::addRow("%s komma", sprache) << sprache << "2,5" << "1,5" << 1.5;
        QTest::addRow("%s ganz", sprache) << sprache << "2" << "7" << 7.0;
    }
}

// The fields take what the program writes into them and what the keeper types, with a point or a
// comma; the settings store is read the same way, whatever the desktop's locale.
void TestKosten::betragAufJedemGebietsschema()
{
    QFETCH(QString, sprache);
    QFETCH(QString, gespeichert);
    QFETCH(QString, text);
    QFETCH(double, wert);
    const QLocale vorher;
    QLocale::setDefault(QLocale(sprache));
    setzeEinstellung(QStringLiteral("Kartengeld"), gespeichert);
    auto w = std::make_unique<MainWindow>();
    QLocale::setDefault(vorher);
    QCOMPARE(w->kartengeld, MainWindow::betragAusText(gespeichert));
    QVERIFY(w->kartengeld > 1.9);
    for (QLineEdit* le : {w->ui->lePlKosten1, w->ui->leKartengeld, w->ui->lePreisSkat}) {
        QVERIFY2(le->hasAcceptableInput(), qPrintable(le->objectName() + QLatin1Char(' ') + le->text()));
        QString t = text;
        int pos = 0;
        QCOMPARE(le->validator()->validate(t, pos), QValidator::Acceptable);
    }
    tippe(w->ui->lePlKosten1, text);
    QCOMPARE(w->ui->lePlKosten1->text(), text);
    QCOMPARE(w->platz1, wert);
    QCOMPARE(einstellung("platz1").toDouble(), wert);
    // A second decimal, letters and group separators stay out.
    for (const char* schlecht : {"1.55", "1,55", "1.000", "x"}) {
        QString t = QString::fromLatin1(schlecht);
        int pos = 0;
        QVERIFY2(w->ui->leKartengeld->validator()->validate(t, pos) != QValidator::Acceptable, schlecht);
    }
}

// Under LANG or LC_ALL de_DE the program sees a German locale, also where the system lacks it.
void TestKosten::gebietsschemaDerUmgebung()
{
    const QString name = qEnvironmentVariableIsEmpty("LC_ALL") ? qEnvironmentVariable("LANG")
                                                                : qEnvironmentVariable("LC_ALL");
    if (!name.startsWith(QLatin1String("de_DE")))
        QSKIP("Nur unter de_DE");
    QCOMPARE(QLocale().language(), QLocale::German);
    QCOMPARE(QLocale().decimalPoint(), QLatin1Char(','));
}

void TestKosten::faktorImStatusbalken_data()
{
    QTest::addColumn<int>("spieler");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("vorDemStart");
    QTest::newRow("gewonnene Spiele, drei") << 3 << "leGewSpieleAbzglVerlSpiele" << false;
    QTest::newRow("gewonnene Spiele, vier") << 4 << "leGewSpieleAbzglVerlSpiele" << false;
    QTest::newRow("Gegenspieler, drei") << 3 << "leVerlSpieleDerGegenspieler3" << false;
    QTest::newRow("Gegenspieler, vier") << 4 << "leVerlSpieleDerGegenspieler4" << false;
    // Games entered after "Neu", before START.
    QTest::newRow("vor dem Start, drei") << 3 << "leGewSpieleAbzglVerlSpiele" << true;
    QTest::newRow("vor dem Start, vier") << 4 << "leVerlSpieleDerGegenspieler4" << true;
}

void TestKosten::faktorImStatusbalken()
{
    QFETCH(int, spieler);
    QFETCH(QString, name);
    QFETCH(bool, vorDemStart);
    DatenbankFixture f = tischListe(spieler, 0);
    if (!vorDemStart) {
        f.spiele = {spielMit(1, 48, 0, 0), spielMit(2, 0, -60, 0), spielMit(3, 0, 0, 24)};
        if (spieler == 4)
            f.spiele << spielMit(4, 0, 0, 0, -24);
    }
    f.schreiben();
    auto w = std::make_unique<MainWindow>();
    if (vorDemStart) {
        MeldungsHelfer meldungen;
        ListenHilfe::neueListe(w.get(), meldungen, spieler);
        ListenHilfe::eintragen(w.get(), meldungen, ListenHilfe::kreuzRecord(w.get(), 0));
        ListenHilfe::eintragen(w.get(), meldungen, ListenHilfe::kreuzRecord(w.get(), 1, false));
        QVERIFY(!w->serieGestartet);
    }
    QVERIFY(einstellung("spielstandmitfabianpunkten").toBool());
    // Right after an entry the game number shows the entered game, a restart the next one.
    const auto anzeige = [&w, vorDemStart] {
        const QStringList a = FensterHilfe::anzeige(w.get());
        return vorDemStart ? a.filter(QRegularExpression(QStringLiteral("^Stand "))) : a;
    };
    const QStringList vorher = anzeige();
    QCOMPARE(vorher.size() >= spieler, true);

    // Typed digit by digit, the standings follow each text, the last one included.
    tippe(feld(w.get(), name), QStringLiteral("17"));
    const QStringList nachher = anzeige();
    QVERIFY(nachher != vorher);
    FensterHilfe::neuStarten(w);
    QCOMPARE(anzeige(), nachher);
}

// The include below brings in the output of moc, which is needed because the Q_OBJECT class is
// declared in a source file.
KLADDO_TEST_MAIN(TestKosten)
#include "tst_kosten.moc"
