// The text form of network messages and the game values they carry.
#include <QtTest>

#include <QApplication>

#include "client.h"
#include "nachricht.h"
#include "testhilfe.h"

// Makes the message type storable in a QVariant, which addColumn and QFETCH need to carry it from
// a data table to its test.
Q_DECLARE_METATYPE(Nachricht)

class TestNachricht : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots itself; a slot ending in _data fills the table, and its
    // partner runs once for each row.
    void lesen_data();
    void lesen();
    void schreiben_data();
    void schreiben();
    void typNamen();
    void spielWerte();
};

namespace {
// Takes the fields in the order they have in the text, so a table row can state a whole message in
// one expression.
Nachricht nachricht(unsigned typ, const QString& ip, const QString& gruppe, const QStringList& daten)
{
    Nachricht n;
    n.typ = typ;
    n.ipAdresse = ip;
    n.gruppenId = gruppe;
    n.daten = daten;
    return n;
}
} // namespace

// The text is type:address:group$items with @ between the items. A row gives the text, the fields
// expected from it, and whether writing those fields restores it.
void TestNachricht::lesen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Nachricht>("erwartet");
    // Whether messageToString gives the same text back.
    QTest::addColumn<bool>("umkehrbar");

    // What a refused text yields: type 0 and no fields. It takes a missing or second $, or a
    // header without exactly three fields, to get there.
    const Nachricht leer = nachricht(0, QString(), QString(), QStringList());
    QTest::newRow("tischnummer") << "12:192.168.0.5:AA$5"
                                 << nachricht(12, "192.168.0.5", "AA", {"5"}) << true;
    // Nothing after the $ still counts as one empty item, not as an empty list.
    QTest::newRow("ohne items") << "11:10.0.0.2:AB$" << nachricht(11, "10.0.0.2", "AB", {""}) << true;
    QTest::newRow("mehrere items") << "7:10.0.0.3:AA$Anna|1|2|40|3|1|1.50|-|7@Bernd|1|2|0|0|0|0|-"
                                   << nachricht(7, "10.0.0.3", "AA",
                                                {"Anna|1|2|40|3|1|1.50|-|7", "Bernd|1|2|0|0|0|0|-"})
                                   << true;
    QTest::newRow("leere items bleiben") << "13:1.2.3.4:AA$@@x@"
                                         << nachricht(13, "1.2.3.4", "AA", {"", "", "x", ""}) << true;
    QTest::newRow("doppelpunkt im item") << "16:1.2.3.4:AA$a.xml@<?xml a=\"1:2\"?>"
                                         << nachricht(16, "1.2.3.4", "AA", {"a.xml", "<?xml a=\"1:2\"?>"})
                                         << true;
    // Three empty header fields are enough for the form. The empty type is read as 0, so the text
    // is not expected back.
    QTest::newRow("leerer kopf") << "::$" << nachricht(0, "", "", {""}) << false;
    QTest::newRow("ohne dollar") << "12:192.168.0.5:AA" << leer << false;
    QTest::newRow("zwei dollar") << "12:192.168.0.5:AA$5$6" << leer << false;
    QTest::newRow("drei dollar") << "$$$" << leer << false;
    QTest::newRow("zwei kopffelder") << "12:192.168.0.5$5" << leer << false;
    QTest::newRow("vier kopffelder") << "12:192.168.0.5:AA:B$5" << leer << false;
    QTest::newRow("leerer text") << "" << leer << false;
    // A type that is not a plain decimal number does not refuse the message: x, -12 and 0xC each
    // become 0 while address, group and items are still read.
    QTest::newRow("typ keine zahl") << "x:10.0.0.1:AA$1@2" << nachricht(0, "10.0.0.1", "AA", {"1", "2"})
                                    << false;
    QTest::newRow("typ negativ") << "-12:10.0.0.1:AA$1" << nachricht(0, "10.0.0.1", "AA", {"1"}) << false;
    QTest::newRow("typ hexadezimal") << "0xC:10.0.0.1:AA$1" << nachricht(0, "10.0.0.1", "AA", {"1"})
                                     << false;
    // Type 17 is split at the first @ only, into a name and its content; a later @, as in QU@JD@,
    // stays in the content.
    QTest::newRow("pdf") << "17:10.0.0.9:AA$x.pdf@QUJD" << nachricht(17, "10.0.0.9", "AA", {"x.pdf", "QUJD"})
                         << true;
    QTest::newRow("pdf nur am ersten @") << "17:10.0.0.9:AA$x.pdf@QU@JD@"
                                         << nachricht(17, "10.0.0.9", "AA", {"x.pdf", "QU@JD@"}) << true;
    // Without an @ the same text lands in both items, so writing them would give QUJD@QUJD and not
    // the input.
    QTest::newRow("pdf ohne @") << "17:10.0.0.9:AA$QUJD" << nachricht(17, "10.0.0.9", "AA", {"QUJD", "QUJD"})
                                << false;
    QTest::newRow("pdf leer") << "17:10.0.0.9:AA$" << nachricht(17, "10.0.0.9", "AA", {"", ""}) << false;
    QTest::newRow("@ in anderem typ teilt") << "16:10.0.0.9:AA$a@b.xml@text"
                                            << nachricht(16, "10.0.0.9", "AA", {"a", "b.xml", "text"}) << true;
    QTest::newRow("typ 1 wird gelesen") << "1:10.0.0.9:AA$x" << nachricht(1, "10.0.0.9", "AA", {"x"}) << true;
}

void TestNachricht::lesen()
{
    QFETCH(QString, text);
    QFETCH(Nachricht, erwartet);
    QFETCH(bool, umkehrbar);

    // QString compares null and empty as equal, so the null fields of a refused message also match
    // empty ones.
    const Nachricht n = parseMessage(text);
    QCOMPARE(n.typ, erwartet.typ);
    QCOMPARE(n.ipAdresse, erwartet.ipAdresse);
    QCOMPARE(n.gruppenId, erwartet.gruppenId);
    QCOMPARE(n.daten, erwartet.daten);
    if (umkehrbar)
        QCOMPARE(messageToString(n), text);
}

void TestNachricht::schreiben_data()
{
    QTest::addColumn<Nachricht>("n");
    QTest::addColumn<QString>("text");

    // An empty list and a list with one empty item give the same text; reading it back yields the
    // second.
    QTest::newRow("ohne items endet mit $") << nachricht(11, "10.0.0.2", "AB", {}) << "11:10.0.0.2:AB$";
    QTest::newRow("ein leeres item") << nachricht(11, "10.0.0.2", "AB", {""}) << "11:10.0.0.2:AB$";
    QTest::newRow("leere adresse") << nachricht(12, "", "AA", {"0"}) << "12::AA$0";
    QTest::newRow("items mit @") << nachricht(5, "10.0.0.2", "AA", {"3", "1"}) << "5:10.0.0.2:AA$3@1";
    // An item holding @ or $ is written as it is, so its borders are lost: 4 and a@b$c become
    // 4@a@b$c.
    QTest::newRow("nichts escaped") << nachricht(10, "10.0.0.2", "AA", {"4", "a@b$c"})
                                    << "10:10.0.0.2:AA$4@a@b$c";
    // The header is filled in one pass: markers in a field stay as they are.
    QTest::newRow("prozent im kopf") << nachricht(9, "%3", "%1", {"x"}) << "9:%3:%1$x";
    QTest::newRow("typ 17") << nachricht(17, "10.0.0.1", "AA", {"Skat.pdf", "eJw="})
                            << "17:10.0.0.1:AA$Skat.pdf@eJw=";
}

void TestNachricht::schreiben()
{
    QFETCH(Nachricht, n);
    QFETCH(QString, text);
    QCOMPARE(messageToString(n), text);
}

void TestNachricht::typNamen()
{
    // The numbers go over the network as text, so renumbering a type would break the exchange with
    // a program that uses the old ones.
    const QList<QPair<unsigned, unsigned>> typen = {
        {TischVergeben, 3},        {Spielerliste, 4},          {SpielerdatenAnfordern, 5},
        {Gruppenzuordnung, 6},     {Spielstand, 7},            {ZweitlisteAnmelden, 8},
        {ZweitlisteDaten, 9},      {ZweitlisteAbgelehnt, 10},  {ZweitlisteAbgemeldet, 11},
        {TischNummer, 12},         {SpielPruefen, 13},         {SpielKopie, 14},
        {TurnierEinstellungen, 15}, {ProtokollXml, 16},        {ProtokollPdf, 17}};
    for (const auto& t : typen)
        QCOMPARE(t.first, t.second);
}

void TestNachricht::spielWerte()
{
    SpielDaten s;
    s.spiel = 12;
    s.mit = 2;
    s.ohne = 0;
    s.hand = true;
    s.schneider = true;
    s.angSchneider = false;
    s.schwarz = false;
    s.angSchwarz = false;
    s.offen = true;
    s.gewonnen = 0;
    s.verloren = 120;
    s.spieler1 = 0;
    s.spieler2 = -120;
    s.spieler3 = 0;
    s.spieler4 = 0;
    s.eingepasst = false;
    s.reizung = 18;
    // Gives 17 strings in the order of the assignments above, with flags as 1 or 0. Receivers go
    // by position, so the order is part of the message format.
    const QStringList werte = Kladdo::mapFromSpiel(s);
    QCOMPARE(werte, QStringList({"12", "2", "0", "1", "1", "0", "0", "0", "1", "0", "120", "0",
                                 "-120", "0", "0", "0", "18"}));

    // A game check as the first list sends it, read back by position.
    Nachricht n;
    n.typ = SpielPruefen;
    n.ipAdresse = QStringLiteral("127.0.0.9");
    n.gruppenId = QStringLiteral("AA");
    // Three leading items move the game values up by three: 3 + 17 = 20 items, and spieler2, value
    // 12 of the game, is found at 15.
    n.daten << "7" << "1" << "3" << werte;
    const Nachricht r = parseMessage(messageToString(n));
    QCOMPARE(r.typ, unsigned(SpielPruefen));
    QCOMPARE(r.daten.size(), 20);
    QCOMPARE(r.daten.mid(3), werte);
    QCOMPARE(r.daten.at(15).toInt(), -120);

    // A fresh SpielDaten must give zeros throughout, which holds only while its members have
    // initial values.
    QCOMPARE(Kladdo::mapFromSpiel(SpielDaten()), QStringList(QVector<QString>(17, "0").toList()));
}

KLADDO_TEST_MAIN(TestNachricht)
#include "tst_nachricht.moc"
