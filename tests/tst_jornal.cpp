// The journal of entered games: the JSON file, its name and when it is written.
#include <QtTest>

#include <QApplication>
#include <QCborValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

#include "hilfe_liste.h"
#include "hilfe_xml.h"
#include "mainwindow.h"
#include "skatjornal.h"
#include "testhilfe.h"

using namespace TestHilfe;
using namespace XmlHilfe;

namespace {

// Values go by position: spiel, mit, hand, gewonnen, verloren, spieler1 to spieler3, eingepasst,
// reizung. QList::value() returns an invalid QVariant past the end, so a list that is too short
// leaves 0 or false in the remaining fields.
SpielDaten spiel(const QVariantList& w)
{
    SpielDaten s;
    s.spiel = w.value(0).toInt();
    s.mit = w.value(1).toInt();
    s.hand = w.value(2).toBool();
    s.gewonnen = w.value(3).toInt();
    s.verloren = w.value(4).toInt();
    s.spieler1 = w.value(5).toInt();
    s.spieler2 = w.value(6).toInt();
    s.spieler3 = w.value(7).toInt();
    s.eingepasst = w.value(8).toBool();
    s.reizung = w.value(9).toInt();
    return s;
}

// Text that does not parse gives a null document, whose object() is empty. A test then fails on a
// compared value instead of crashing.
QJsonObject liesJson(const QString& pfad)
{
    return QJsonDocument::fromJson(liesDatei(pfad)).object();
}

// What the series start does with the journal.
void serienStart(MainWindow* w, int tisch, int serie)
{
    // Has to come before the name and numbers below change, because the games so far belong under
    // the old table and series. zweiSerien() relies on this order.
    if (!w->spielJornal.spiele.isEmpty())
        w->spielJornal.saveJornal(SkatJornal::Json);
    // The path carries no suffix; saveJornal() adds ".json" or ".dat" according to the format.
    w->jornalPfad = w->datenVerzeichnis() + QStringLiteral("/jornal");
    w->spielJornal.setJornalName(w->jornalPfad);
    w->spielJornal.tischnr = tisch;
    w->spielJornal.seriennr = serie;
}

} // namespace

class TestJornal : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so three times
    // for dateiWieVomSchreiber().
    void init() { allesLoeschen(); }

    void abendMitSpielen();
    void nameVomStartAn();
    void eingetragenesSpiel();
    void zweiSerien();
    void schreibFehlerUndLeeresJornal();
    void cbor();
    void dateiWieVomSchreiber_data();
    void dateiWieVomSchreiber();
};

void TestJornal::abendMitSpielen()
{
    dreierListe().schreiben();
    // The day is taken before and after the window is built, so the check also holds when midnight
    // falls in between.
    const QDate vorher = QDate::currentDate();
    auto w = std::make_unique<MainWindow>();
    QVERIFY(w->spielJornal.datum >= vorher && w->spielJornal.datum <= QDate::currentDate());
    serienStart(w.get(), 7, 2);
    const QString datei = datenOrdner() + QStringLiteral("/jornal.json");
    QVERIFY(!QFile::exists(datei));

    // Grand with 1, Hand, won 72 with bid 30 by seat 2; seat 3 dealt.
    w->geberIndex = 2;
    // geberIndex counts from 0, so 2 is the third seat, and it must be set before the entry. The
    // points 72 stand in the place of spieler2, hence "Bernd" as declarer in the text below.
    w->spielInJornalEintragen(1, spiel({24, 1, true, 72, 0, 0, 72, 0, false, 30}), 0);
    // QJsonObject sorts its keys by character code, which puts "Datum" with its capital before
    // "seriennr". Fields that are 0 or false, here verloren and eingepasst, have no line. Only the
    // quotes in the dealer's name are escaped; the umlaut and the ampersand stay as they are.
    const QString text = QStringLiteral(
        "{\n"
        "    \"Datum\": \"%1\",\n"
        "    \"seriennr\": 2,\n"
        "    \"spiele\": [\n"
        "        {\n"
        "            \"geber\": \"Jörg & \\\"Jo\\\"\",\n"
        "            \"gewonnen\": 72,\n"
        "            \"hand\": true,\n"
        "            \"mit\": 1,\n"
        "            \"reizwert\": 30,\n"
        "            \"spieler\": \"Bernd\",\n"
        "            \"spielnr\": 1,\n"
        "            \"spielwert\": 24,\n"
        "            \"type\": \"normal\"\n"
        "        }\n"
        "    ],\n"
        "    \"tischnr\": 7\n"
        "}\n").arg(w->spielJornal.datum.toString(QStringLiteral("dd-MM-yyyy")));
    QCOMPARE(QString::fromUtf8(liesDatei(datei)), text);

    // A passed-in game, then a lost game without bid by seat 1; every game stays in the file.
    w->geberIndex = 0;
    w->spielInJornalEintragen(2, spiel({0, 0, false, 0, 0, 0, 0, 0, true, 0}), 0);
    w->geberIndex = 1;
    w->spielInJornalEintragen(3, spiel({12, 2, false, 0, 72, -72, 0, 0, false, 0}), 0);
    const QJsonArray spiele = liesJson(datei).value(QStringLiteral("spiele")).toArray();
    QCOMPARE(spiele.size(), 3);
    // A passed-in game keeps just its mark, dealer and type; even its number 2 is left out.
    QCOMPARE(spiele.at(1).toObject(),
             QJsonObject({{"eingepasst", true}, {"geber", "Anna"}, {"type", "normal"}}));
    // The game was entered with bid 0, but 18 is expected in the file, the lowest bid in Skat. The
    // -72 in the place of spieler1 makes Anna the declarer.
    QCOMPARE(spiele.at(2).toObject(),
             QJsonObject({{"geber", "Bernd"}, {"mit", 2}, {"reizwert", 18}, {"spieler", "Anna"},
                          {"spielnr", 3}, {"spielwert", 12}, {"type", "normal"},
                          {"verloren", 72}}));
    QCOMPARE(w->spielJornal.spiele.size(), 3);
    QVERIFY(!w->spielJornal.spiele.at(0).parent());

    // Control characters of names are dropped in the file.
    w->spielJornal.spiele[0].spieler = QStringLiteral("Ber\x01nd\n");
    QVERIFY(w->spielJornal.saveJornal(SkatJornal::Json));
    QCOMPARE(liesJson(datei).value(QStringLiteral("spiele")).toArray().at(0).toObject()
                 .value(QStringLiteral("spieler")).toString(),
             QStringLiteral("Bernd"));
}

void TestJornal::nameVomStartAn()
{
    // Without a series start the journal goes into the data folder, not the working folder.
    dreierListe().schreiben();
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(w->jornalPfad, datenOrdner() + QStringLiteral("/jornal"));
    // The name stays empty until the first entry, which takes it over from jornalPfad.
    QVERIFY(w->spielJornal.name.isEmpty());
    w->spielInJornalEintragen(5, spiel({12, 1, false, 24, 0, 24, 0, 0, false, 18}), 0);
    QCOMPARE(w->spielJornal.name, w->jornalPfad);
    QVERIFY(QFile::exists(datenOrdner() + QStringLiteral("/jornal.json")));
    // An empty name plus the suffix would give a file called just ".json" in the working folder.
    QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral(".json"))));
    QCOMPARE(liesJson(datenOrdner() + QStringLiteral("/jornal.json"))
                 .value(QStringLiteral("tischnr")).toInt(), 1);
}

void TestJornal::eingetragenesSpiel()
{
    // A game entered on the entry page reaches the journal with its declarer and dealer.
    ListenHilfe::liste(3).schreiben();
    auto w = std::make_unique<MainWindow>();
    MeldungsHelfer meldungen;
    // Read before the entry, so the expected dealer does not depend on what entering a game does
    // to geberIndex.
    const QString geber = w->spielerName(w->geberIndex);
    ListenHilfe::eintragen(w.get(), meldungen, ListenHilfe::kreuzRecord(w.get(), 1, true, 20));
    const QJsonArray spiele = liesJson(datenOrdner() + QStringLiteral("/jornal.json"))
                                  .value(QStringLiteral("spiele")).toArray();
    QCOMPARE(spiele.size(), 1);
    // The 24 points are the value 12 of a clubs game times 2: with 1, plus 1 for the game. There
    // is no "hand" key because the game was not played as one.
    QCOMPARE(spiele.at(0).toObject(),
             QJsonObject({{"geber", geber}, {"gewonnen", 24}, {"mit", 1}, {"reizwert", 20},
                          {"spieler", w->spielerName(1)}, {"spielnr", 1}, {"spielwert", 12},
                          {"type", "normal"}}));
}

void TestJornal::zweiSerien()
{
    // The second series start saves with the numbers of the first, then takes its own.
    dreierListe().schreiben();
    auto w = std::make_unique<MainWindow>();
    const QString datei = datenOrdner() + QStringLiteral("/jornal.json");
    serienStart(w.get(), 7, 1);
    w->spielInJornalEintragen(1, spiel({12, 1, false, 24, 0, 24, 0, 0, false, 18}), 0);
    // The entry above has already written the file. Once it is removed, the values read below can
    // only come from the save in the second series start.
    QFile::remove(datei);
    serienStart(w.get(), 8, 2);
    QCOMPARE(liesJson(datei).value(QStringLiteral("tischnr")).toInt(), 7);
    QCOMPARE(liesJson(datei).value(QStringLiteral("seriennr")).toInt(), 1);
    w->spielInJornalEintragen(1, spiel({10, 1, false, 20, 0, 0, 20, 0, false, 18}), 0);
    const QJsonObject o = liesJson(datei);
    QCOMPARE(o.value(QStringLiteral("tischnr")).toInt(), 8);
    QCOMPARE(o.value(QStringLiteral("seriennr")).toInt(), 2);
    // The second series adds to the same list, so both games are there although each was entered
    // with number 1.
    QCOMPARE(o.value(QStringLiteral("spiele")).toArray().size(), 2);
}

void TestJornal::schreibFehlerUndLeeresJornal()
{
    SkatJornal j;
    QVERIFY(!j.saveJornal(SkatJornal::Json)); // no name, no game
    // This folder is not created, so opening the file must fail. The process id keeps the path
    // unique among tests running at the same time.
    j.name = QDir::tempPath() + QStringLiteral("/kladdo-ohne-ordner-%1/jornal")
                                    .arg(QCoreApplication::applicationPid());
    QVERIFY(!j.saveJornal(SkatJornal::Json)); // no game: nothing written, nothing reported
    SkatSpiel s;
    s.spiel.eingepasst = true;
    j.spiele << s;
    // Must stand before the call that warns. Qt Test also fails the test if the announced message
    // never comes, so this checks the report as well as the return value.
    QTest::ignoreMessage(QtWarningMsg, "Kann Jornaldatei nicht speichern.");
    QVERIFY(!j.saveJornal(SkatJornal::Json));

    // The opposite case to the first check: there is a game but no name, and the save has to
    // refuse instead of writing ".json".
    SkatJornal ohneName;
    ohneName.spiele << s;
    QVERIFY(!ohneName.saveJornal(SkatJornal::Json));
    QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral(".json"))));
}

void TestJornal::cbor()
{
    SkatJornal j;
    j.name = datenOrdner() + QStringLiteral("/jornal");
    SkatSpiel s;
    s.spiel = spiel({23, 0, true, 35, 0, 0, 0, 35, false, 35});
    s.spielnr = 4;
    s.spieler = QStringLiteral("Carla");
    s.geber = QStringLiteral("Anna");
    j.spiele << s;
    QVERIFY(j.saveJornal(SkatJornal::Cbor));
    // The contents are compared, not the bytes: the CBOR is turned back into JSON and must equal
    // what write() fills in.
    QJsonObject erwartet;
    j.write(erwartet);
    QCOMPARE(QCborValue::fromCbor(liesDatei(j.name + QStringLiteral(".dat"))).toJsonValue().toObject(),
             erwartet);
    QVERIFY(!QFile::exists(j.name + QStringLiteral(".json")));
}


void TestJornal::dateiWieVomSchreiber_data()
{
    QTest::addColumn<int>("spiele");
    // One game needs no separator between entries, two need exactly one, and forty run through the
    // combinations of fields below.
    QTest::newRow("ein Spiel") << 1;
    QTest::newRow("zwei Spiele") << 2;
    QTest::newRow("ein Abend") << 40;
}

// The file is put together from the games' own texts; it must be what the toolkit's writer
// makes of the whole journal, also after an entry has changed since its last save.
void TestJornal::dateiWieVomSchreiber()
{
    QFETCH(int, spiele);
    SkatJornal j;
    j.name = datenOrdner() + QStringLiteral("/vergleich");
    j.tischnr = 12;
    j.seriennr = 3;
    // Captures j by reference, so each call renders the journal as it is at that moment,
    // independently of saveJornal().
    const auto ganz = [&j] {
        QJsonObject o;
        j.write(o);
        return QJsonDocument(o).toJson(QJsonDocument::Indented);
    };
    for (int i = 1; i <= spiele; ++i) {
        SkatSpiel s;
        // The remainders vary which fields are present. For i = 2 the game has value 24, with 2,
        // lost 144 and bid 20; for i = 5 it is passed in with value 0, with 1 and bid 23; each
        // third game is a hand game.
        s.spiel = spiel({i % 5 ? 24 : 0, i % 4, i % 3 == 0, i % 2 ? 72 : 0, i % 2 ? 0 : 144,
                         i % 2 ? 72 : -144, 0, 0, i % 5 == 0, 18 + i});
        s.spielnr = i;
        // Quotes and the backslash need JSON escapes, the umlaut needs UTF-8, and the games with
        // an even number have no declarer's name at all.
        s.spieler = i % 2 ? QStringLiteral("Jörg & \"Jo\"") : QString();
        s.geber = QStringLiteral("Anna\\Berger");
        j.spiele.append(s);
        // Saving after each added game means that the earlier ones have been written before, so
        // the file is compared at each length from 1 up to the row's number.
        QVERIFY(j.saveJornal(SkatJornal::Json));
        QCOMPARE(liesDatei(j.name + QStringLiteral(".json")), ganz());
    }
    // The first game is changed directly in the list, with no call to announce it. Its bid goes
    // from 19 to 99, and the save has to pick up both new values.
    j.spiele[0].geber = QStringLiteral("Bernd");
    j.spiele[0].spiel.reizung = 99;
    QVERIFY(j.saveJornal(SkatJornal::Json));
    QCOMPARE(liesDatei(j.name + QStringLiteral(".json")), ganz());
}

KLADDO_TEST_MAIN(TestJornal)
#include "tst_jornal.moc"
