// The pure pieces of the second list and the manager link: pairing states, player lines,
// settings items, the first list's data, the cross-check comparison, the draw, the manager's
// settings and the protocol texts as they travel.
#include <QtTest>

#include <QApplication>
#include <QXmlStreamReader>

#include "abgleich.h"
#include "kopplung.h"
#include "nachricht.h"
#include "testhilfe.h"
#include "turnero.h"

namespace {

// The fields of a pairing state in the order of the state table.
QString zustand(const Kopplung& k)
{
    return QStringLiteral("%1 %2 %3 [%4] [%5] %6")
        .arg(k.zweitListeTischNr)
        .arg(k.kopieVonTischNr)
        .arg(k.gekoppelt ? "gekoppelt" : "frei", k.erstlisteIp, k.zweitlisteIp)
        .arg(k.anfrageOffen ? "wartet" : "-");
}

// The common starting game of the comparison tests: 12 times 3 (with 2, plus 1 for the game) is
// 36, won by the second player. The rows change single fields of it.
SpielDaten spiel()
{
    SpielDaten s;
    s.spiel = 12;
    s.mit = 2;
    s.gewonnen = 36;
    s.spieler2 = 36;
    s.reizung = 18;
    return s;
}

// A game check of row 5 with the values of s.
QStringList eintrag(const SpielDaten& s)
{
    // The order is part of the format, since the comparison finds each value by its position. The
    // int array turns the flags into 0 or 1.
    const int w[] = {s.spiel, s.mit, s.ohne, s.hand, s.schneider, s.angSchneider, s.schwarz,
                     s.angSchwarz, s.offen, s.gewonnen, s.verloren, s.spieler1, s.spieler2,
                     s.spieler3, s.spieler4, s.eingepasst, s.reizung};
    // Three leading items, the last of them the row, and 17 values make 20 items. The value of the
    // game is therefore at index 3 and mit at index 4.
    QStringList l = {"7", "2", "5"};
    for (int v : w)
        l << QString::number(v);
    return l;
}

// The document as a reader sees it: its tokens, with neighbouring character data joined
// (a reader may split character data anywhere, for instance at a CDATA section).
QStringList tokens(const QString& xml)
{
    QStringList l;
    QString zeichen;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        // isCharacters() is also true for CDATA sections, so "<![CDATA[1]]>2" and "12" give the
        // same single entry.
        if (r.isCharacters()) {
            zeichen += r.text().toString();
            continue;
        }
        // Collected text is written out before the token that ends it, which keeps the entries in
        // document order.
        if (!zeichen.isEmpty())
            l << QStringLiteral("Characters ") + zeichen;
        zeichen.clear();
        QString t = r.tokenString() + QLatin1Char(' ') + r.name().toString();
        for (const QXmlStreamAttribute& a : r.attributes())
            t += QStringLiteral(" %1=%2").arg(a.name().toString(), a.value().toString());
        if (r.isComment())
            t += QLatin1Char(' ') + r.text().toString();
        l << t;
    }
    // A parse error becomes the last entry, where xmlText() looks for it.
    if (r.hasError())
        l << QStringLiteral("FEHLER ") + r.errorString();
    return l;
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which then runs once per
// row. QFETCH finds a column by its name, and the type there must match the one in addColumn.
class TestKopplung : public QObject
{
    Q_OBJECT

private slots:
    void zustaende();
    void spielerzeilen_data();
    void spielerzeilen();
    void einstellungen();
    void zweitlisteInhalt();
    void abweichung_data();
    void abweichung();
    void auslosung();
    void turnierEinstellungen_data();
    void turnierEinstellungen();
    void xmlText_data();
    void xmlText();
    void pdfText();
};

void TestKopplung::zustaende()
{
    const QString eigene = QStringLiteral("10.0.0.5"), andere = QStringLiteral("10.0.0.6");
    Kopplung k;
    k.erstlisteIp = eigene; // after construction
    QVERIFY(k.darfVerbinden());

    // A request, refused.
    Kopplung r = k;
    // Each case works on its own copy of k, so the cases do not influence each other.
    r.anfragen(7);
    // The table number is set as soon as the request goes out. The number alone does not make a
    // second list yet; the coupling has to be there too.
    QCOMPARE(zustand(r), QStringLiteral("7 0 frei [10.0.0.5] [] wartet"));
    QVERIFY(r.wartetAufAntwort());
    QVERIFY(!r.darfVerbinden());
    QVERIFY(!r.istZweitliste());
    r.abgelehnt();
    // A refusal also clears the own address that stood in erstlisteIp since the start.
    QCOMPARE(zustand(r), QStringLiteral("0 0 frei [] [] -"));
    QVERIFY(r.darfVerbinden());

    // A request, answered: the second list of table 7.
    Kopplung z = k;
    z.anfragen(7);
    // The arguments are the table, the first list's address and the own address. The own address
    // thus moves from erstlisteIp to zweitlisteIp.
    z.alsZweitliste(7, andere, eigene);
    QCOMPARE(zustand(z), QStringLiteral("7 0 gekoppelt [10.0.0.6] [10.0.0.5] -"));
    QVERIFY(z.istZweitliste());
    QVERIFY(!z.istErstliste());
    QVERIFY(!z.wartetAufAntwort());
    QVERIFY(!z.darfVerbinden());

    // Released: kept as a copy, or cleared (the table stays, no request is pending).
    Kopplung kopie = z;
    // trennen() drops the coupling and both addresses but leaves the 7 in zweitListeTischNr.
    // alsKopieBehalten() then moves it to kopieVonTischNr, so it has to come second.
    kopie.trennen();
    kopie.alsKopieBehalten();
    QCOMPARE(zustand(kopie), QStringLiteral("0 7 frei [] [] -"));
    QVERIFY(kopie.darfVerbinden());
    Kopplung geleert = z;
    geleert.trennen();
    QCOMPARE(zustand(geleert), QStringLiteral("7 0 frei [] [] -"));
    QVERIFY(!geleert.wartetAufAntwort());
    // Compared with the refused state, which may connect, only the table number 7 differs; it is
    // enough to block a new connection.
    QVERIFY(!geleert.darfVerbinden());

    // The first list with a second list, and its end.
    Kopplung e = k;
    // A first list has no table number in this state: both numbers stay 0, and the own address
    // stays in erstlisteIp.
    e.alsErstliste(eigene, andere);
    QCOMPARE(zustand(e), QStringLiteral("0 0 gekoppelt [10.0.0.5] [10.0.0.6] -"));
    QVERIFY(e.istErstliste());
    QVERIFY(!e.darfVerbinden());
    e.trennen();
    QCOMPARE(zustand(e), QStringLiteral("0 0 frei [] [] -"));
}

void TestKopplung::spielerzeilen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("gelesen");
    QTest::addColumn<int>("nr");
    QTest::addColumn<QString>("name");

    QTest::newRow("vier felder") << "12|Anna Alt|Ja|Nein" << true << 12 << "Anna Alt";
    // What counts is four fields, not their content: an empty number is read as 0 and an empty
    // name is accepted.
    QTest::newRow("leere felder") << "||Ja|" << true << 0 << "";
    QTest::newRow("nummer keine zahl") << "x|Anna|Ja|Ja" << true << 0 << "Anna";
    QTest::newRow("drei felder") << "12|Anna|Ja" << false << 0 << "";
    // A separator inside a name makes a fifth field, and the whole line is refused.
    QTest::newRow("fuenf felder") << "12|An|na|Ja|Ja" << false << 0 << "";
    QTest::newRow("nur ein name") << "Anna" << false << 0 << "";
}

void TestKopplung::spielerzeilen()
{
    QFETCH(QString, text);
    QFETCH(bool, gelesen);
    QFETCH(int, nr);
    QFETCH(QString, name);
    Spielerzeile s;
    QCOMPARE(leseSpielerzeile(text, &s), gelesen);
    // For refused lines the columns nr and name are only fillers and are not looked at.
    if (gelesen) {
        QCOMPARE(s.mgldNr, nr);
        QCOMPARE(s.name, name);
        // A number read as 0 cannot give back its source, such as "x" or an empty field, so the
        // way back is checked only for real numbers.
        if (nr != 0)
            QCOMPARE(spielerzeileText(s), text);
    }
    // "Bernd" alone is no player line, so the answer for the list depends on the row's text alone.
    QCOMPARE(enthaeltSpielerzeile({QStringLiteral("Bernd"), text}), gelesen);
}

void TestKopplung::einstellungen()
{
    ListenEinstellungen e;
    e.anzahlSpiele = 48;
    e.platz[0] = 1.5;
    e.platz[1] = 10;
    e.platz[2] = 2.24;
    e.platz[3] = 0;
    e.kartengeld = 1;
    e.verlSpiel1Bis5 = 0.5;
    e.verlSpielAb6 = 2;
    e.preisskat = 10;
    e.gewSpieleMinusVerlSpiele = 50;
    e.verlSpieleDerGegenSpieler3 = 40;
    e.verlSpieleDerGegenSpieler4 = 30;
    e.gruppe = QStringLiteral("AB");
    // One decimal, as the fields show it; an amount with more keeps them all.
    QCOMPARE(einstellungsItems(e), QStringList({"48", "1.5", "10.0", "2.24", "0.0", "1.0", "0.5", "2.0", "10.0",
                                                "50", "40", "30", "AB"}));
}

void TestKopplung::zweitlisteInhalt()
{
    ZweitlisteInhalt i;
    // Table and series are the least a message needs; a single item is refused.
    QVERIFY(!leseZweitlisteInhalt({QStringLiteral("5")}, &i));

    // The item "kaputt" is skipped without ending the player list, so Bernd moves up to index 1.
    // What follows the marker is taken as settings, unchanged.
    QVERIFY(leseZweitlisteInhalt({"5", "2", "1|Anna|Ja|Ja", "kaputt", "2|Bernd|Nein|Ja", "3|Carla|Ja|Nein",
                                  "SpielerEnde", "36", "0.0"},
                                 &i));
    QCOMPARE(i.tischNr, 5);
    QCOMPARE(i.serie, 2);
    QCOMPARE(i.spieler.size(), 3);
    QCOMPARE(i.spieler.at(1).name, QStringLiteral("Bernd"));
    QCOMPARE(i.spieler.at(1).mitglied, QStringLiteral("Nein"));
    QVERIFY(i.spielerEnde);
    QCOMPARE(i.einstellungen, QStringList({"36", "0.0"}));

    // Without the marker every item is a player item and no settings follow.
    QVERIFY(leseZweitlisteInhalt({"x", "2", "1|Anna|Ja|Ja", "36"}, &i));
    // A table that is no number is read as 0 and does not make the message fail.
    QCOMPARE(i.tischNr, 0);
    QCOMPARE(i.spieler.size(), 1);
    QVERIFY(!i.spielerEnde);
    QVERIFY(i.einstellungen.isEmpty());

    // A table has four seats at most.
    QStringList viele = {"5", "2"};
    // Both places of %1 get the same number, so n = 4 gives "4|S4|Ja|Ja".
    for (int n = 1; n <= 6; ++n)
        viele << QStringLiteral("%1|S%1|Ja|Ja").arg(n);
    viele << QStringLiteral("SpielerEnde");
    QVERIFY(leseZweitlisteInhalt(viele, &i));
    QCOMPARE(i.spieler.size(), 4);
    QCOMPARE(i.spieler.at(3).name, QStringLiteral("S4"));
    // The marker is still found behind the two surplus players.
    QVERIFY(i.spielerEnde);
    QVERIFY(i.einstellungen.isEmpty());
}

void TestKopplung::abweichung_data()
{
    QTest::addColumn<QStringList>("erst");
    // An empty text means that no difference is reported.
    QTest::addColumn<QString>("warnung");

    const SpielDaten s = spiel();
    QTest::newRow("gleich") << eintrag(s) << QString();
    SpielDaten d = s;
    d.mit = 3;
    d.reizung = 20;
    // Only the first difference is reported: mit is found before the bid. The own value stands to
    // the left of "<>", the first list's to the right.
    QTest::newRow("mit und reizung") << eintrag(d) << "Eintrag bei Spiel 5 Mit 2 <> Mit 3.";
    d = s;
    d.reizung = 20;
    QTest::newRow("reizung") << eintrag(d) << "Eintrag bei Spiel 5 Reizung 18 <> Reizung 20.";
    // A bid of 0 on the other side counts as not entered, so it is not held against the own 18.
    d.reizung = 0;
    QTest::newRow("reizung fehlt") << eintrag(d) << QString();
    d = s;
    d.schneider = true;
    QTest::newRow("schneider") << eintrag(d) << "Eintrag bei Spiel 5 Schneider 0 <> Schneider 1.";
    d = s;
    d.spiel = 24;
    QTest::newRow("spielwert") << eintrag(d) << "Eintrag bei Spiel 5 Spielwert 12 <> Spielwert 24.";
    d = s;
    d.spieler4 = -24;
    QTest::newRow("spieler4") << eintrag(d) << "Eintrag bei Spiel 5 Spieler4 0 <> Spieler4 -24";
    d = s;
    d.eingepasst = true;
    QTest::newRow("eingepasst") << eintrag(d) << "Eintrag bei Spiel 5 Eingepasst 0 <> Eingepasst 1.";
    QStringList keineZahl = eintrag(s);
    // Index 4 is mit, after the three leading items and the value of the game. Text that is no
    // number counts as 0 and shows up as a difference.
    keineZahl[4] = QStringLiteral("x");
    QTest::newRow("keine zahl zaehlt 0") << keineZahl << "Eintrag bei Spiel 5 Mit 2 <> Mit 0.";
    // With 19 of the 20 items the bid is missing. An entry this short is not compared at all and
    // gives no warning.
    QTest::newRow("zu kurz") << QStringList(eintrag(s).mid(0, 19)) << QString();
}

void TestKopplung::abweichung()
{
    QFETCH(QStringList, erst);
    QFETCH(QString, warnung);
    QCOMPARE(ersteAbweichung(spiel(), erst, 5), warnung);
    // Without an own bid the bids are not compared either.
    SpielDaten ohne = spiel();
    // The reverse of the row "reizung fehlt": here the own bid is 0 and the other side has 18.
    // This check does not use the row's data.
    ohne.reizung = 0;
    QStringList gleich = eintrag(spiel());
    QCOMPARE(ersteAbweichung(ohne, gleich, 5), QString());
}

void TestKopplung::auslosung()
{
    Auslosung a;
    // The arguments 7 and 2 are the own table and series. A draw that is too short, for table 8 or
    // for series 3 is refused.
    QVERIFY(!leseAuslosung({QStringLiteral("7")}, 7, 2, &a));
    QVERIFY(!leseAuslosung({"8", "2", "Anna"}, 7, 2, &a));
    QVERIFY(!leseAuslosung({"7", "3", "Anna"}, 7, 2, &a));
    // A draw without names is valid and leaves the list empty.
    QVERIFY(leseAuslosung({"7", "2"}, 7, 2, &a));
    QVERIFY(a.namen.isEmpty());
    // The table is compared as a number, so "07" fits 7. The empty name keeps its place, as the
    // position in the list matters, and a whole player line is passed on uncut.
    QVERIFY(leseAuslosung({"07", "2", "Anna", "", "1|Carla|Ja|Ja"}, 7, 2, &a));
    QCOMPARE(a.tischNr, 7);
    QCOMPARE(a.namen, QStringList({"Anna", "", "1|Carla|Ja|Ja"}));
    // The fifth name is dropped, since a table has four seats.
    QVERIFY(leseAuslosung({"7", "2", "A", "B", "C", "D", "E"}, 7, 2, &a));
    QCOMPARE(a.namen, QStringList({"A", "B", "C", "D"}));
}

void TestKopplung::turnierEinstellungen_data()
{
    QTest::addColumn<QStringList>("daten");
    QTest::addColumn<QStringList>("werte");
    // All values travel in one item. They are only split, not converted, so "1,5" and "2.5" both
    // come out as written.
    const QString zwoelf = QStringLiteral("0|1,5|2.5|3|1|1|2|10|50|40|30|Verein");
    const QStringList erwartet = zwoelf.split(QLatin1Char('|'));
    QTest::newRow("zwoelf werte") << QStringList({"7", "2", zwoelf}) << erwartet;
    // Values after the twelfth are cut off, whereas eleven are too few and give an empty list, the
    // same result as for a wrong table or series.
    QTest::newRow("dreizehn werte") << QStringList({"7", "2", zwoelf + "|mehr"}) << erwartet;
    QTest::newRow("elf werte") << QStringList({"7", "2", "0|1|2|3|1|1|2|10|50|40|30"}) << QStringList();
    QTest::newRow("zwei items") << QStringList({"7", "2"}) << QStringList();
    // The message must have exactly three items; a fourth refuses it even though the values
    // themselves are complete.
    QTest::newRow("vier items") << QStringList({"7", "2", zwoelf, "x"}) << QStringList();
    QTest::newRow("anderer tisch") << QStringList({"8", "2", zwoelf}) << QStringList();
    QTest::newRow("andere serie") << QStringList({"7", "1", zwoelf}) << QStringList();
}

void TestKopplung::turnierEinstellungen()
{
    QFETCH(QStringList, daten);
    QFETCH(QStringList, werte);
    QCOMPARE(leseTurnierEinstellungen(daten, 7, 2), werte);
}

void TestKopplung::xmlText_data()
{
    QTest::addColumn<QString>("xml");
    QTest::newRow("attribute und text")
        << "<?xml version=\"1.0\"?>\n<Kladdo listenname=\"Skat@Bar $5\"><spieler1 name=\"A@b\">x$y@z</spieler1></Kladdo>\n";
    // References are not resolved inside CDATA, so replacing the signs there by references would
    // change the text a reader sees. The "<b>" must also remain text and not become an element.
    QTest::newRow("cdata") << "<a><![CDATA[1@2$3 <b>]]>rest@</a>";
    QTest::newRow("ohne zeichen") << "<a b=\"c\">d</a>";
    // References already present must not be escaped a second time: a reader sees "&@" in the
    // attribute and "@@<" in the element, before and after.
    QTest::newRow("referenzen bleiben") << "<a b=\"&amp;@\">&#64;@&lt;</a>";
}

void TestKopplung::xmlText()
{
    QFETCH(QString, xml);
    const QString gesendet = xmlFuerNachricht(xml);
    QVERIFY(!gesendet.contains(QLatin1Char('@')));
    QVERIFY(!gesendet.contains(QLatin1Char('$')));
    // The text itself may change, so the two documents are compared by what a reader gets from
    // them.
    QCOMPARE(tokens(gesendet), tokens(xml));
    // Two documents broken in the same way would also compare equal, so the input has to parse
    // without error.
    QVERIFY(!tokens(xml).last().startsWith(QLatin1String("FEHLER")));

    // The message carries the name and the whole text as two items.
    Nachricht n;
    n.typ = ProtokollXml;
    n.ipAdresse = QStringLiteral("10.0.0.9");
    n.gruppenId = QStringLiteral("AA");
    n.daten = QStringList({QStringLiteral("Skat.xml"), gesendet});
    // The text goes through the whole way of a message and back; a sign taken for a separator
    // would change the number or content of the items.
    const Nachricht gelesen = parseMessage(messageToString(n));
    QCOMPARE(gelesen.typ, unsigned(ProtokollXml));
    QCOMPARE(gelesen.daten, n.daten);
}

void TestKopplung::pdfText()
{
    QByteArray pdf("%PDF-1.4\n");
    // 37 is odd, so its multiples run through all 256 byte values before they repeat. The 2000
    // bytes therefore include zero bytes and others that could not travel as plain text.
    for (int i = 0; i < 2000; ++i)
        pdf += char(i * 37 % 256);
    const QString text = pdfFuerNachricht(pdf);
    // The first check takes the receiver's way back to the original. The second fixes the form
    // itself: Base64 around the result of qCompress(), including the length that function puts in
    // front. toLatin1() loses nothing, because Base64 is plain ASCII.
    QCOMPARE(qUncompress(QByteArray::fromBase64(text.toLatin1())), pdf);
    QCOMPARE(QByteArray::fromBase64(text.toLatin1()), qCompress(pdf));

    Nachricht n;
    n.typ = ProtokollPdf;
    n.ipAdresse = QStringLiteral("10.0.0.9");
    n.gruppenId = QStringLiteral("AA");
    n.daten = QStringList({QStringLiteral("Skat.pdf"), text});
    QCOMPARE(parseMessage(messageToString(n)).daten, n.daten);
}

KLADDO_TEST_MAIN(TestKopplung)
#include "tst_kopplung.moc"
