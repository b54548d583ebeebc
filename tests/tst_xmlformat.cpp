// The protocol file format: the writer's text and the reader with its checks, without a window.
#include <QtTest>

#include <QApplication>
#include <QBuffer>
#include <QLocale>

#include <array>
#include <clocale>

#include "hilfe_namen.h"
#include "hilfe_xml.h"
#include "mainwindow.h"
#include "spielerzeile.h"
#include "testhilfe.h"
#include "xmlformat.h"

using namespace TestHilfe;

namespace {

// The values here and the text of XmlHilfe::erwartetesXml() describe the same list. Changing one
// side alone breaks the byte comparison in schreibenByteGenau() and the expectations in
// lesenGibtGeschriebenesZurueck().
XmlListe fixtureListe()
{
    XmlListe l;
    l.datum = QDate(2026, 12, 18);
    l.tischnr = 7;
    l.serie = 2;
    l.modus = 0;
    l.spielanzahl = 36;
    l.kartengeld = 1.0;
    l.verlSpiel1Bis5 = 1.5;
    l.verlSpielAb6 = 2.0;
    l.preisskat = 10.0;
    l.gewSpieleMinusVerlSpiele = 50;
    // Both factors go to attributes that differ only in their last digit, verlspgegensp_4 and
    // verlspgegensp_3. Unequal values make an exchange visible.
    l.verlSpieleDerGegenSpieler4 = 30;
    l.verlSpieleDerGegenSpieler3 = 40;
    // The index is one less than the number in the attribute: platz[0] is "platz1" and platz[3] is
    // "platz4".
    l.platz[0] = 0.0;
    l.platz[1] = 1.5;
    l.platz[2] = 2.5;
    l.platz[3] = 3.0;
    // The angle brackets have to be escaped in the file, so the list name tests that on every
    // write and read.
    l.verein = QStringLiteral("Skatclub <Herz>");
    l.gruppe = QStringLiteral("AB");
    return l;
}

// The writer takes "Ja" and "Nein" as text, while the reader gives booleans back. The two flags
// are translated here, and the comparison in lesenGibtGeschriebenesZurueck() translates them once
// more.
QList<XmlTeilnehmer> fixtureTeilnehmer()
{
    QList<XmlTeilnehmer> t;
    for (const Spieler& s : XmlHilfe::dreierListe().teilnehmer)
        t << XmlTeilnehmer{s.nr, s.name, s.mitglied ? QStringLiteral("Ja") : QStringLiteral("Nein"),
                           s.preisskat ? QStringLiteral("Ja") : QStringLiteral("Nein")};
    return t;
}

// Maps the values by position, so w needs at least 17 entries in exactly this order. Two swapped
// lines of the same type would still compile and only show up in the document.
SpielDaten alsSpiel(const QVariantList& w)
{
    SpielDaten s;
    s.spiel = w[0].toInt();
    s.mit = w[1].toInt();
    s.ohne = w[2].toInt();
    s.hand = w[3].toBool();
    s.schneider = w[4].toBool();
    s.angSchneider = w[5].toBool();
    s.schwarz = w[6].toBool();
    s.angSchwarz = w[7].toBool();
    s.offen = w[8].toBool();
    // Won and lost are whole numbers here, unlike the flags before them.
    s.gewonnen = w[9].toInt();
    s.verloren = w[10].toInt();
    s.spieler1 = w[11].toInt();
    s.spieler2 = w[12].toInt();
    s.spieler3 = w[13].toInt();
    s.spieler4 = w[14].toInt();
    s.eingepasst = w[15].toBool();
    s.reizung = w[16].toInt();
    return s;
}

// The row number of a game becomes its "nr" in the file. The fixture has four games, numbered 1 to
// 4.
QList<XmlSpiel> fixtureSpiele()
{
    QList<XmlSpiel> l;
    for (const SpielZeile& z : XmlHilfe::dreierListe().spiele)
        l << XmlSpiel{z.zeile, alsSpiel(z.werte)};
    return l;
}

QByteArray utf8(const QString& text)
{
    return text.toUtf8();
}

// bytes is taken by value because QBuffer wants a pointer to a changeable array, which must live
// as long as the buffer. The return value says whether the reader accepted the file; e and fehler
// carry the result or the reason.
bool lies(QByteArray bytes, XmlGelesen& e, QString& fehler)
{
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::ReadOnly);
    return liesXmlProtokoll(&puffer, e, fehler);
}

// A refused file gives a warning and an empty result, but does not end the test. Callers therefore
// check spieler.size() or use value() before they rely on an entry.
XmlGelesen liesGut(const QByteArray& bytes)
{
    XmlGelesen e;
    QString fehler;
    if (!lies(bytes, e, fehler))
        qWarning().noquote() << "nicht gelesen:" << fehler.left(300);
    return e;
}

// Encodes as UTF-8, which fits a document without a declared encoding. Text in another encoding
// has to go through the QByteArray overload.
XmlGelesen liesGut(const QString& text)
{
    return liesGut(text.toUtf8());
}

// The fixture document with one piece of text replaced.
QString ersetzt(const QString& alt, const QString& neu)
{
    // QString::replace changes every occurrence, so alt has to be unique in the document. The
    // closing quote helps: nr="1" does not match inside mgldnr="11". Text that is missing stops
    // the whole program, because the test would otherwise run on the unchanged document and could
    // pass for the wrong reason.
    QString t = XmlHilfe::erwartetesXml();
    if (!t.contains(alt))
        qFatal("nicht im Dokument: %s", qPrintable(alt));
    return t.replace(alt, neu);
}

// The desktop's number formats that the file must not depend on, as a data column.
void localeSpalte()
{
    // The two locales differ in the decimal sign, a point against a comma, which is what could
    // leak into an amount.
    QTest::addColumn<QString>("locale");
    QTest::newRow("C") << QStringLiteral("C");
    QTest::newRow("deutsch") << QStringLiteral("de_DE");
}

// The row's locale, for Qt and for the C library.
void setzeLocale(const QString& locale)
{
    // Qt and the C library keep separate locales, so both are set. If the system lacks the named
    // one, setlocale changes nothing and the Qt half still applies.
    QLocale::setDefault(QLocale(locale));
    std::setlocale(LC_ALL, (locale + QStringLiteral(".UTF-8")).toLatin1().constData());
}

// Must match the document including indentation and line end. It serves both as text to cut out
// and as the place in front of which another player is inserted.
const QString zeileSpieler3 = QStringLiteral(
    "    <spieler3 mgldnr=\"13\" name=\"Jörg &amp; &quot;Jo&quot;\" mitglied=\"Ja\" "
    "preisskat=\"Nein\"/>\n");

} // namespace

// The tests turn around one document, XmlHilfe::erwartetesXml(). The writer must produce it from
// the fixture values, the reader must give those values back, and ersetzt() derives most variants
// and bad files from it. Reading runs through lies(), which reports a refusal, or liesGut(), which
// expects success.
class TestXmlFormat : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this after each test function and each data row, also after a failed comparison
    // has left the function early. A German locale therefore does not carry over into the next
    // test.
    void cleanup()
    {
        QLocale::setDefault(QLocale::c());
        std::setlocale(LC_ALL, "C");
    }

    void schreibenByteGenau_data();
    void schreibenByteGenau();
    void schreibenRandfaelle();
    void lesenGibtGeschriebenesZurueck();
    void lesenNachDenRegelnDerDatei();
    void lesenOhneZeilenumbrueche();
    void betraegeAufJedemLocale_data();
    void betraegeAufJedemLocale();
    void schlechteDateien_data();
    void schlechteDateien();
    void grosseDateiUngelesen();
    void betragMitSeinenStellen_data();
    void betragMitSeinenStellen();
    void betraegeGehenWieGelesenZurueck_data();
    void betraegeGehenWieGelesenZurueck();
    void ladbareWerte_data();
    void ladbareWerte();
};

void TestXmlFormat::schreibenByteGenau_data()
{
    localeSpalte();
}

void TestXmlFormat::schreibenByteGenau()
{
    QFETCH(QString, locale);
    setzeLocale(locale);
    // Makes sure that the locale took effect. Without this the German row could silently repeat
    // the C row.
    QCOMPARE(QLocale().decimalPoint(), locale == QLatin1String("C") ? QChar('.') : QChar(','));

    // Both rows expect the same text, so the decimal sign of the desktop must not reach the file.
    const QString text = xmlProtokollText(fixtureListe(), fixtureTeilnehmer(), fixtureSpiele());
    QCOMPARE(text, XmlHilfe::erwartetesXml());
}

void TestXmlFormat::schreibenRandfaelle()
{
    // No games: "spiele" as an empty-element tag; every mode but Turnier is "Ergebnis".
    XmlListe l = fixtureListe();
    // Mode 0 is "Turnier" in the fixture. The value 2 is written as "Ergebnis", and the reader
    // later gives 1 for that word, so the number itself does not survive.
    l.modus = 2;
    l.kartengeld = 0.005;
    const QString leer = xmlProtokollText(l, fixtureTeilnehmer(), {});
    QVERIFY(leer.contains(QStringLiteral("modus=\"Ergebnis\"")));
    // An amount with more than two decimals keeps them.
    QVERIFY(leer.contains(QStringLiteral("kartengeld=\"0.005\"")));
    // The check at the end of the text also pins the indentation and the final line end.
    QVERIFY(leer.endsWith(QStringLiteral("    <spiele/>\n</Kladdo>\n")));

    // Control characters are dropped from every text, so the file stays readable.
    QList<XmlTeilnehmer> t = fixtureTeilnehmer();
    // The hex escape ends at the n, which is no hex digit, so the character is U+0001 followed by
    // "na". XML 1.0 does not allow that character at all, and a raw line end in an attribute would
    // come back as a blank.
    t[0].name = QStringLiteral("An\x01na\n");
    l.verein = QStringLiteral("Club\t1");
    const QString text = xmlProtokollText(l, t, {});
    QVERIFY(text.contains(QStringLiteral("name=\"Anna\"")));
    QVERIFY(text.contains(QStringLiteral("verein=\"Club1\"")));
    // Reading the text again proves that it is a valid document and not merely one without the
    // unwanted characters.
    QCOMPARE(liesGut(text).spieler.at(0).name, QStringLiteral("Anna"));
}

void TestXmlFormat::lesenGibtGeschriebenesZurueck()
{
    // Reads the fixed document instead of fresh output of the writer, so that equal mistakes in
    // writer and reader cannot cancel out.
    const XmlGelesen e = liesGut(XmlHilfe::erwartetesXml());
    const XmlListe& l = e.liste;
    QCOMPARE(l.datum, QDate(2026, 12, 18));
    QCOMPARE(l.tischnr, 7);
    QCOMPARE(l.serie, 2);
    QCOMPARE(l.modus, 0);
    QCOMPARE(l.spielanzahl, 36);
    QCOMPARE(l.kartengeld, 1.0);
    QCOMPARE(l.verlSpiel1Bis5, 1.5);
    QCOMPARE(l.verlSpielAb6, 2.0);
    QCOMPARE(l.preisskat, 10.0);
    QCOMPARE(l.gewSpieleMinusVerlSpiele, 50);
    QCOMPARE(l.verlSpieleDerGegenSpieler4, 30);
    QCOMPARE(l.verlSpieleDerGegenSpieler3, 40);
    // One comparison covers all four places and their order.
    QCOMPARE(QList<double>({l.platz[0], l.platz[1], l.platz[2], l.platz[3]}),
             QList<double>({0.0, 1.5, 2.5, 3.0}));
    QCOMPARE(l.verein, QStringLiteral("Skatclub <Herz>"));
    QVERIFY(e.mitGruppe);
    QCOMPARE(l.gruppe, QStringLiteral("AB"));
    // kopfTexte keeps an attribute's text as the file has it, under the attribute's name. Here
    // "1.50" stands beside the number 1.5 in verlSpiel1Bis5.
    QCOMPARE(e.kopfTexte.value(QStringLiteral("verlsp1-5")), QStringLiteral("1.50"));

    // Checked first, because the loop below indexes three entries.
    QCOMPARE(e.spieler.size(), 3);
    const QList<XmlTeilnehmer> t = fixtureTeilnehmer();
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(e.spieler[i].name, t[i].name);
        QCOMPARE(e.spieler[i].mgldnr, t[i].mgldnr);
        QCOMPARE(e.spieler[i].mitglied, t[i].mitglied == QLatin1String("Ja"));
        QCOMPARE(e.spieler[i].preisskat, t[i].preisskat == QLatin1String("Ja"));
    }
    const QList<XmlSpiel> spiele = fixtureSpiele();
    // The games are keyed by their number in the file and not by a position starting at 0.
    QCOMPARE(e.spiele.keys(), QList<int>({1, 2, 3, 4}));
    // The message names the game that differs, since one comparison covers all its fields.
    for (const XmlSpiel& s : spiele)
        QVERIFY2(e.spiele.value(s.nr) == s.spiel, qPrintable(QString::number(s.nr)));
}

void TestXmlFormat::lesenNachDenRegelnDerDatei()
{
    // The players keep the order of their elements, not their numbers.
    QString t = XmlHilfe::erwartetesXml();
    // Must equal the line in the document. Unlike ersetzt(), remove() says nothing if the text is
    // missing; the changed order of names below would reveal it.
    const QString zeile1 = QStringLiteral(
        "    <spieler1 mgldnr=\"11\" name=\"Anna\" mitglied=\"Ja\" preisskat=\"Ja\"/>\n");
    t.remove(zeile1);
    // With the first line moved in front of "spieler3" the elements stand in the order 2, 1, 3, so
    // Bernd has to come before Anna.
    t.insert(t.indexOf(zeileSpieler3), zeile1);
    XmlGelesen e = liesGut(t);
    QCOMPARE(e.spieler.size(), 3);
    QCOMPARE(e.spieler[0].name, QStringLiteral("Bernd"));
    QCOMPARE(e.spieler[1].name, QStringLiteral("Anna"));

    // A bid below 1 is 0; only "Ergebnis" is Ergebnis; a decimal comma reads as a point;
    // a date that is none stays invalid; without "gruppe" the group is not taken.
    t = ersetzt(QStringLiteral("reizung=\"30\""), QStringLiteral("reizung=\"-5\""));
    // Small initial letter on purpose: the word is compared exactly, so this is not "Ergebnis" and
    // the mode becomes 0.
    t.replace(QStringLiteral("modus=\"Turnier\""), QStringLiteral("modus=\"ergebnis\""));
    t.replace(QStringLiteral("kartengeld=\"1.00\""), QStringLiteral("kartengeld=\"1,50\""));
    // The format writes day, month, year. The reverse order gives an invalid date, yet the file as
    // a whole is still accepted.
    t.replace(QStringLiteral("datum=\"18-12-2026\""), QStringLiteral("datum=\"2026-12-18\""));
    t.replace(QStringLiteral(" gruppe=\"AB\""), QString());
    e = liesGut(t);
    QCOMPARE(e.spiele.value(1).reizung, 0);
    QCOMPARE(e.liste.modus, 0);
    // The raw text keeps its comma, while the number next to it is already converted.
    QCOMPARE(e.kopfTexte.value(QStringLiteral("kartengeld")), QStringLiteral("1,50"));
    QCOMPARE(e.liste.kartengeld, 1.5);
    QVERIFY(!e.liste.datum.isValid());
    // mitGruppe lets a caller tell a file without the attribute from one that names a group.
    QVERIFY(!e.mitGruppe);
    QCOMPARE(liesGut(ersetzt(QStringLiteral("modus=\"Turnier\""),
                             QStringLiteral("modus=\"Ergebnis\""))).liste.modus, 1);

    // Four players; other elements are ignored.
    t = ersetzt(QStringLiteral("    <spiele>\n"),
                QStringLiteral("    <spieler4 mgldnr=\"14\" name=\"Dora\" mitglied=\"Nein\" "
                               "preisskat=\"Ja\"/>\n    <notiz text=\"x\"/>\n    <spiele>\n"));
    // The added "notiz" element stands between the players and the games. Neither may be lost
    // because of it.
    e = liesGut(t);
    QCOMPARE(e.spieler.size(), 4);
    QCOMPARE(e.spieler[3].name, QStringLiteral("Dora"));
    QVERIFY(!e.spieler[3].mitglied);

    // Control characters in the list name and the group go as the next save drops them.
    t = ersetzt(QStringLiteral("verein=\"Skatclub &lt;Herz&gt;\""),
                QStringLiteral("verein=\"Skat&#9;club&#10;\""));
    // The carriage return is given as a character reference, because a raw one in an attribute
    // would be turned into a blank by the XML rules. U+2028 is a line separator and has to go as
    // well.
    t.replace(QStringLiteral("gruppe=\"AB\""), QStringLiteral("gruppe=\"A&#13;B\u2028\""));
    e = liesGut(t);
    QCOMPARE(e.liste.verein, QStringLiteral("Skatclub"));
    QCOMPARE(e.liste.gruppe, QStringLiteral("AB"));
    QVERIFY(e.mitGruppe);
    // Takes over only the cleaned list name. If the two documents match, the other head values
    // came through the reader unchanged and the writer had nothing more to drop.
    XmlListe zurueck = fixtureListe();
    zurueck.verein = e.liste.verein;
    QCOMPARE(xmlProtokollText(e.liste, fixtureTeilnehmer(), fixtureSpiele()),
             xmlProtokollText(zurueck, fixtureTeilnehmer(), fixtureSpiele()));

    // An encoding that holds the file's bytes is taken: Latin-1 declared and written.
    QString latein = XmlHilfe::erwartetesXml();
    // Declaration and bytes have to change together. With only the declaration replaced, the UTF-8
    // bytes of the umlaut would be read as two Latin-1 characters.
    latein.replace(QStringLiteral("<?xml version=\"1.0\"?>"),
                   QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    // toLatin1() yields a QByteArray, which selects the overload that passes the bytes on as they
    // are.
    e = liesGut(latein.toLatin1());
    QCOMPARE(e.spieler.size(), 3);
    QCOMPARE(e.spieler[2].name, QStringLiteral("Jörg & \"Jo\""));

    // The name rule lets a name pass that has a visible character beside invisible ones, and
    // one of the longest length a field takes.
    const QString sichtbar = QStringLiteral("\u200BAnna\uFEFF");
    // Exactly maxSpielerNameLaenge characters, the last length that is still allowed.
    const QString laengster(maxSpielerNameLaenge, QLatin1Char('x'));
    for (const QString& name : {sichtbar, laengster}) {
        e = liesGut(ersetzt(QStringLiteral("name=\"Bernd\""), QStringLiteral("name=\"%1\"").arg(name)));
        // value() gives an empty player if the file was refused, so the comparison fails cleanly
        // instead of reading past the end.
        QCOMPARE(e.spieler.value(1).name, name);
    }
}

void TestXmlFormat::betraegeAufJedemLocale_data()
{
    localeSpalte();
}

void TestXmlFormat::betraegeAufJedemLocale()
{
    // An amount with a point or a comma reads alike, as an amount field reads its text.
    QFETCH(QString, locale);
    setzeLocale(locale);
    // Covers a comma, surrounding blanks and a missing leading zero, each with the number expected
    // in both locales.
    const QList<QPair<QString, double>> faelle = {
        {QStringLiteral("2.50"), 2.5}, {QStringLiteral("2,5"), 2.5}, {QStringLiteral(" 7.5 "), 7.5},
        {QStringLiteral("100,0"), 100.0}, {QStringLiteral("0"), 0.0}, {QStringLiteral(".5"), 0.5},
        {QStringLiteral("0.05"), 0.05}};
    for (const auto& f : faelle) {
        const XmlGelesen e = liesGut(ersetzt(QStringLiteral("preisskat=\"10.00\""),
                                             QStringLiteral("preisskat=\"%1\"").arg(f.first)));
        // The warning in liesGut() does not fail the test, so the number of players shows whether
        // the file was accepted at all.
        QVERIFY2(e.spieler.size() == 3, qPrintable(f.first));
        QCOMPARE(e.liste.preisskat, f.second);
        // Ties the file to the input fields: the same text has to mean the same amount in both
        // places.
        QCOMPARE(e.liste.preisskat, MainWindow::betragAusText(f.first));
    }
    // A thousands separator is not understood, so "1.234,5" is no amount. liesBetrag() reports
    // this through ok, while betragAusText() falls back to 0.0.
    for (const QString& text : {QStringLiteral("1.234,5"), QStringLiteral("abc"), QString()}) {
        // Starts as true so that the check only passes if liesBetrag() really clears it.
        bool ok = true;
        liesBetrag(text, &ok);
        QVERIFY2(!ok, qPrintable(text));
        QCOMPARE(MainWindow::betragAusText(text), 0.0);
    }
}

void TestXmlFormat::lesenOhneZeilenumbrueche()
{
    // Any layout reads alike, also "spiel" elements with content.
    QString t = XmlHilfe::erwartetesXml();
    // Removes only white space between two tags. Blanks inside attribute values, as in the list
    // name, stay.
    t.replace(QRegularExpression(QStringLiteral(">\\s+<")), QStringLiteral("><"));
    // Turns an empty element into one with text and an end tag. The reader has to skip the content
    // and still find all four games.
    t.replace(QStringLiteral("reizung=\"23\"/>"), QStringLiteral("reizung=\"23\">x</spiel>"));
    const XmlGelesen e = liesGut(t);
    QCOMPARE(e.spieler.size(), 3);
    QCOMPARE(e.spiele.size(), 4);
    QCOMPARE(e.spiele.value(4).spieler3, 23);
}

void TestXmlFormat::schlechteDateien_data()
{
    // grund is a part of the expected message, not the whole of it, so a row pins the cause
    // without repeating the full wording.
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("grund");

    const QString gut = XmlHilfe::erwartetesXml();
    // The cut falls 20 characters after the start of the third game, in the middle of its tag. Two
    // complete games before it do not save the file.
    QTest::newRow("abgeschnitten") << utf8(gut.left(gut.indexOf(QStringLiteral("<spiel nr=\"3\"")) + 20))
                                   << "kein vollstaendiges XML-Dokument";
    QTest::newRow("leer") << utf8(QString()) << "kein vollstaendiges XML-Dokument";
    QTest::newRow("kein XML") << utf8("Anna;Bernd;Carla\n") << "kein vollstaendiges XML-Dokument";
    QString fremd = gut;
    // Start and end tag change together. With just one of them replaced, the file would fail as
    // broken XML and never reach the check of the root's name.
    fremd.replace(QStringLiteral("<Kladdo "), QStringLiteral("<Skat "));
    fremd.replace(QStringLiteral("</Kladdo>"), QStringLiteral("</Skat>"));
    QTest::newRow("andere Wurzel") << utf8(fremd) << "das Wurzelelement heisst \"Skat\"";
    QTest::newRow("zwei Spieler") << utf8(ersetzt(zeileSpieler3, QString())) << "nennt 2 Spieler";
    // Adds numbers 4 and 5 to the three players of the fixture, placed in front of the games
    // because later players are not counted.
    QString fuenf;
    for (int i = 4; i <= 5; ++i)
        fuenf += QStringLiteral("    <spieler%1 mgldnr=\"%1\" name=\"S%1\"/>\n").arg(i);
    QTest::newRow("fuenf Spieler") << utf8(ersetzt(QStringLiteral("    <spiele>\n"), fuenf + "    <spiele>\n"))
                                   << "nennt 5 Spieler";
    // Renaming the second player leaves two elements called "spieler1", which is reported before
    // any gap in the numbering.
    QTest::newRow("Spieler zweimal") << utf8(ersetzt(QStringLiteral("<spieler2 "), QStringLiteral("<spieler1 ")))
                                     << "\"spieler1\" steht zweimal";
    // Three players are a valid count, but 1, 2, 4 leaves a gap.
    QTest::newRow("Spieler 1, 2, 4") << utf8(ersetzt(QStringLiteral("<spieler3 "), QStringLiteral("<spieler4 ")))
                                     << "nicht von 1 bis 3 nummeriert";
    // A single blank counts as no name.
    QTest::newRow("leerer Name") << utf8(ersetzt(QStringLiteral("name=\"Bernd\""), QStringLiteral("name=\" \"")))
                                 << "\"spieler2\" hat keinen Namen";
    QTest::newRow("Spielnummer 0") << utf8(ersetzt(QStringLiteral("nr=\"1\""), QStringLiteral("nr=\"0\"")))
                                   << "Der Wert 0 von \"nr\" liegt nicht zwischen 1 und 1000";
    // The value exceeds the range of int, so the conversion already fails. That is why the message
    // speaks of no whole number and not of the limits 1 and 1000.
    QTest::newRow("Spielnummer ueber int")
        << utf8(ersetzt(QStringLiteral("nr=\"4\""), QStringLiteral("nr=\"99999999999\"")))
        << "\"99999999999\" von \"nr\" ist keine ganze Zahl";
    QTest::newRow("Spielnummer zweimal") << utf8(ersetzt(QStringLiteral("nr=\"4\""), QStringLiteral("nr=\"3\"")))
                                         << "Spiel Nummer 3 steht zweimal";
    // Four games numbered 1, 2, 3, 5 are each in range, so only the check of the whole sequence
    // can find the gap.
    QTest::newRow("Luecke") << utf8(ersetzt(QStringLiteral("nr=\"4\""), QStringLiteral("nr=\"5\"")))
                            << "nicht von 1 bis 4 durchnummeriert";
    QTest::newRow("Spiel ohne Nummer") << utf8(ersetzt(QStringLiteral("nr=\"4\" "), QString()))
                                       << "\"nr\" fehlt";
    QTest::newRow("Betrag nan") << utf8(ersetzt(QStringLiteral("kartengeld=\"1.00\""), QStringLiteral("kartengeld=\"nan\"")))
                                << "\"nan\" von \"kartengeld\" ist keine endliche Zahl";
    // 1e999 is too large for a double. It has to be reported as not finite instead of passing on
    // as infinity.
    QTest::newRow("Betrag unendlich") << utf8(ersetzt(QStringLiteral("platz2=\"1.50\""), QStringLiteral("platz2=\"1e999\"")))
                                      << "von \"platz2\" ist keine endliche Zahl";
    QTest::newRow("Gruppe mit Doppelpunkt") << utf8(ersetzt(QStringLiteral("gruppe=\"AB\""), QStringLiteral("gruppe=\"A:B\"")))
                                            << "Gruppen-ID \"A:B\"";
    QTest::newRow("Gruppe mit Dollar") << utf8(ersetzt(QStringLiteral("gruppe=\"AB\""), QStringLiteral("gruppe=\"AB$\"")))
                                       << "Gruppen-ID \"AB$\"";
    QTest::newRow("Spielwert 13") << utf8(ersetzt(QStringLiteral("spiel=\"24\""), QStringLiteral("spiel=\"13\"")))
                                  << "13 ist kein Spielwert";
    QTest::newRow("Matadore 12") << utf8(ersetzt(QStringLiteral("mit=\"2\""), QStringLiteral("mit=\"12\"")))
                                 << "Der Wert 12 von \"mit\"";
    // The text is a proper whole number, so this is refused by the range and not by the
    // conversion.
    QTest::newRow("Punkte zu hoch") << utf8(ersetzt(QStringLiteral("spieler2=\"96\""), QStringLiteral("spieler2=\"5000\"")))
                                    << "Der Wert 5000 von \"spieler2\"";
    QTest::newRow("Punkte keine Zahl") << utf8(ersetzt(QStringLiteral("spieler1=\"-48\""), QStringLiteral("spieler1=\"-4x\"")))
                                       << "\"-4x\" von \"spieler1\" ist keine ganze Zahl";
    QTest::newRow("Tisch 150") << utf8(ersetzt(QStringLiteral("tischnr=\"7\""), QStringLiteral("tischnr=\"150\"")))
                               << "Der Wert 150 von \"tischnr\" liegt nicht zwischen 0 und 99";
    QTest::newRow("ohne Serie") << utf8(ersetzt(QStringLiteral(" serie=\"2\""), QString())) << "\"serie\" fehlt";
    // The four games of the fixture are valid in themselves but do not fit a list that is declared
    // to have 3.
    QTest::newRow("mehr Spiele als die Liste")
        << utf8(ersetzt(QStringLiteral("spielanzahl=\"36\""), QStringLiteral("spielanzahl=\"3\"")))
        << "4 Spiele, die Liste aber nur 3";
    // Moves the players behind the games: the opening tag goes, an empty "spiele" is put before
    // the first player, and the closing tag goes too, which keeps the document well formed. The
    // message "nennt 0 Spieler" shows that players found after the games do not count.
    QString nachSpielen = ersetzt(QStringLiteral("    <spiele>\n"), QString());
    nachSpielen.replace(QStringLiteral("    <spieler1 "), QStringLiteral("    <spiele/>\n    <spieler1 "));
    nachSpielen.replace(QStringLiteral("    </spiele>\n"), QString());
    QTest::newRow("Spieler nach den Spielen") << utf8(nachSpielen) << "nennt 0 Spieler";

    // A head with few attributes is enough here, and spielanzahl is set to 1000 so that the
    // declared length is not what stops the file first.
    QString viele = QStringLiteral("<?xml version=\"1.0\"?>\n<Kladdo tischnr=\"1\" serie=\"1\" "
                                   "spielanzahl=\"1000\"><spieler1 name=\"A\"/><spieler2 name=\"B\"/>"
                                   "<spieler3 name=\"C\"/><spiele>");
    // Game 1001 breaks two limits at once, the count and the range of "nr". The expected message
    // names the count, so that check has to come first.
    for (int i = 1; i <= 1001; ++i)
        viele += QStringLiteral("<spiel nr=\"%1\" spiel=\"12\"/>").arg(i);
    viele += QStringLiteral("</spiele></Kladdo>\n");
    QTest::newRow("1001 Spiele") << utf8(viele) << "mehr als 1000 Spiele";

    // Every player name that a list would not take.
    for (const NamenHilfe::SchlechterName& n : NamenHilfe::schlechteNamen(true)) {
        // The order of the cases follows the reader. A name with characters that XML forbids fails
        // in the parser, before any rule for names applies; a blank one is reported as missing;
        // every other one is quoted in its displayable form.
        const QString grund = !NamenHilfe::inXml(n.name)
            ? QStringLiteral("kein vollstaendiges XML-Dokument")
            : n.fehler == NamenHilfe::Fehler::Leer
            ? QStringLiteral("\"spieler2\" hat keinen Namen")
            : QStringLiteral("\"spieler2\": Der Spielername \"%1\"").arg(n.gezeigt);
        QTest::newRow(n.fall)
            << NamenHilfe::xmlDatei(ersetzt(QStringLiteral("name=\"Bernd\""),
                       QStringLiteral("name=\"%1\"").arg(NamenHilfe::alsXmlAttribut(n.name))))
            << grund;
    }

    // Point factors beyond what their fields take.
    QTest::newRow("Faktor int-Grenze")
        << utf8(ersetzt(QStringLiteral("gewsp-verlsp=\"50\""), QStringLiteral("gewsp-verlsp=\"2147483647\"")))
        << "Der Wert 2147483647 von \"gewsp-verlsp\" liegt nicht zwischen 0 und 200";
    // With 200 as the highest factor, 201 is the first one refused. The row with -1 does the same
    // at the lower end.
    QTest::newRow("Faktor 201")
        << utf8(ersetzt(QStringLiteral("verlspgegensp_4=\"30\""), QStringLiteral("verlspgegensp_4=\"201\"")))
        << "Der Wert 201 von \"verlspgegensp_4\" liegt nicht zwischen 0 und 200";
    QTest::newRow("Faktor negativ")
        << utf8(ersetzt(QStringLiteral("verlspgegensp_3=\"40\""), QStringLiteral("verlspgegensp_3=\"-1\"")))
        << "Der Wert -1 von \"verlspgegensp_3\" liegt nicht zwischen 0 und 200";

    // Money amounts beyond what their fields take, or no number: "Laden" takes what a save
    // writes again.
    const QList<std::array<const char*, 4>> betraege = {
        {"Kartengeld 1e300", "kartengeld=\"1.00\"", "kartengeld=\"1e300\"",
         "Der Betrag 1e300 von \"kartengeld\" liegt nicht zwischen 0 und 100"},
        {"Preisskat negativ", "preisskat=\"10.00\"", "preisskat=\"-50\"",
         "Der Betrag -50 von \"preisskat\" liegt nicht zwischen 0 und 100"},
        {"Platz ueber 100", "platz4=\"3.00\"", "platz4=\"100,1\"",
         "Der Betrag 100,1 von \"platz4\" liegt nicht zwischen 0 und 100"},
        {"Verlorene Spiele -0.5", "verlspab6=\"2.00\"", "verlspab6=\"-0.5\"",
         "Der Betrag -0.5 von \"verlspab6\" liegt nicht zwischen 0 und 100"},
        {"Betrag keine Zahl", "verlsp1-5=\"1.50\"", "verlsp1-5=\"1,5 Euro\"",
         "Der Betrag \"1,5 Euro\" von \"verlsp1-5\" ist keine endliche Zahl"},
        {"Betrag leer", "platz1=\"0.00\"", "platz1=\"\"",
         "Der Betrag \"\" von \"platz1\" ist keine endliche Zahl"}};
    // An entry holds the row name, the attribute as in the fixture, its replacement and the
    // expected message. The message quotes the value as the file has it, so "100,1" keeps its
    // comma.
    for (const auto& b : betraege)
        QTest::newRow(b[0]) << utf8(ersetzt(QString::fromUtf8(b[1]), QString::fromUtf8(b[2])))
                            << QString::fromUtf8(b[3]);

    // Bytes that the encoding of the file cannot hold.
    const QString erklaert = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>");
    // The bytes are valid UTF-8, but the umlaut in the third name does not exist in US-ASCII, so
    // the declaration is what fails.
    QTest::newRow("US-ASCII mit UTF-8")
        << utf8(ersetzt(QStringLiteral("<?xml version=\"1.0\"?>"), erklaert.arg("US-ASCII")))
        << "Zeile 1: Die Datei nennt die Zeichenkodierung \"US-ASCII\", enthaelt aber Zeichen, "
           "die darin nicht stehen koennen.";
    // The opposite case: the declaration says UTF-8, but the umlaut is written as the single
    // Latin-1 byte, which is no valid UTF-8 sequence.
    QByteArray latein = ersetzt(QStringLiteral("<?xml version=\"1.0\"?>"), erklaert.arg("UTF-8")).toLatin1();
    QTest::newRow("UTF-8 mit Latin-1") << latein
                                       << "Die Datei nennt die Zeichenkodierung \"UTF-8\"";
    // Without a declaration XML takes the file as UTF-8. The message therefore must not claim that
    // the file names an encoding.
    QTest::newRow("ohne Angabe mit Latin-1") << XmlHilfe::erwartetesXml().toLatin1()
                                             << "Zeile 1: Die Datei enthaelt Bytes, die kein UTF-8 sind, und nennt keine "
                                                "andere Zeichenkodierung.";

    // Attribute names that are no XML names: the stream reader lets them pass.
    const QList<QPair<const char*, QString>> attributNamen = {
        {"Attributname mit $", QStringLiteral("sp$iel")},
        {"Attributname mit Backslash", QStringLiteral("sp\\iel")},
        {"Attributname mit NUL", QStringLiteral("sp") + QChar(0) + QStringLiteral("iel")}};
    for (const auto& a : attributNamen)
        QTest::newRow(a.first)
            << utf8(ersetzt(QStringLiteral(" spiel=\"24\""), QStringLiteral(" %1=\"24\"").arg(a.second)))
            << "ist kein XML-Name; die Datei ist kein vollstaendiges XML-Dokument";

    // More attributes than the format gives an element.
    QTest::newRow("Spiel mit 19 Attributen")
        << utf8(ersetzt(QStringLiteral("reizung=\"30\""), QStringLiteral("reizung=\"30\" x=\"1\"")))
        << "Zeile 7: \"spiel\" hat 19 Attribute, das Format kennt hoechstens 18";
    // A player has number, name and two flags, so one more attribute makes five. The count is
    // reported even though the extra name itself is a valid one.
    QTest::newRow("Spieler mit 5 Attributen")
        << utf8(ersetzt(QStringLiteral("name=\"Bernd\""), QStringLiteral("name=\"Bernd\" x=\"1\"")))
        << "Zeile 4: \"spieler2\" hat 5 Attribute, das Format kennt hoechstens 4";
    // The root has 18 attributes already, so 100000 more give the 100018 in the message.
    QString tausende;
    for (int i = 0; i < 100000; ++i)
        tausende += QStringLiteral(" a%1=\"\"").arg(i);
    QTest::newRow("100000 Attribute")
        << utf8(ersetzt(QStringLiteral("<Kladdo "), QStringLiteral("<Kladdo") + tausende + QLatin1Char(' ')))
        << "Zeile 2: \"Kladdo\" hat 100018 Attribute, das Format kennt hoechstens 18";

    // Too large for a protocol, and a long value quoted only by its start.
    QTest::newRow("9 MB")
        << utf8(ersetzt(QStringLiteral("verein=\"Skatclub &lt;Herz&gt;\""),
                   QStringLiteral("verein=\"%1\"").arg(QString(9 * 1024 * 1024, QLatin1Char('x')))))
        << "groesser als 8 MB";
    // Five million digits stay below the 8 MB limit, so the file is read and the number check has
    // to cope with the length.
    QTest::newRow("langer Wert")
        << utf8(ersetzt(QStringLiteral("tischnr=\"7\""),
                   QStringLiteral("tischnr=\"%1\"").arg(QString(5000000, QLatin1Char('7')))))
        << "Der Wert \"7777777777777777777777777777777777777777...\" von \"tischnr\" ist keine "
           "ganze Zahl";
}

void TestXmlFormat::schlechteDateien()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, grund);
    XmlGelesen e;
    QString fehler;
    QVERIFY(!lies(inhalt, e, fehler));
    QVERIFY2(fehler.contains(grund), qPrintable(fehler.left(300)));
    // A refused file leaves nothing behind, so a caller cannot end up with half a list.
    QVERIFY(e.spieler.isEmpty() && e.spiele.isEmpty());
    // A message box lays the text out at once: it stays short whatever the file holds.
    QVERIFY2(fehler.size() < 300, qPrintable(fehler.left(300)));
}

void TestXmlFormat::grosseDateiUngelesen()
{
    // Refused by its size, before a byte is read.
    QByteArray bytes = XmlHilfe::erwartetesXml().toUtf8();
    // Blanks after the root element are allowed in XML. The document stays valid, and its size is
    // the only ground for refusal.
    bytes.append(QByteArray(9 * 1024 * 1024, ' '));
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::ReadOnly);
    XmlGelesen e;
    QString fehler;
    QVERIFY(!liesXmlProtokoll(&puffer, e, fehler));
    QCOMPARE(fehler, QStringLiteral("Die Datei ist groesser als 8 MB und damit kein Kladdo-Protokoll."));
    // The unchanged position proves that the size was asked for and no content was read.
    QCOMPARE(puffer.pos(), 0);

    // Just below the bound a file is read as any other.
    bytes = XmlHilfe::erwartetesXml().toUtf8();
    // Pads to exactly 8 * 1024 * 1024 bytes, so the limit itself still passes.
    bytes.append(QByteArray(8 * 1024 * 1024 - bytes.size(), ' '));
    QBuffer knapp(&bytes);
    knapp.open(QIODevice::ReadOnly);
    // Reuses e and fehler from the refused call, which must not disturb a later successful one.
    QVERIFY2(liesXmlProtokoll(&knapp, e, fehler), qPrintable(fehler));
    QCOMPARE(e.spiele.size(), 4);
}

void TestXmlFormat::betragMitSeinenStellen_data()
{
    QTest::addColumn<double>("wert");
    // The smallest number of decimals to write, not a fixed one: 1.5 with 2 becomes "1.50", while
    // 0.25 with 1 stays "0.25".
    QTest::addColumn<int>("stellen");
    QTest::addColumn<QString>("text");
    QTest::newRow("eine Stelle") << 1.5 << 1 << "1.5";
    QTest::newRow("ganz") << 10.0 << 1 << "10.0";
    QTest::newRow("null, zwei Stellen") << 0.0 << 2 << "0.00";
    QTest::newRow("eine von zweien") << 1.5 << 2 << "1.50";
    QTest::newRow("gross") << 1234.5 << 2 << "1234.50";
    QTest::newRow("zwei statt einer") << 0.25 << 1 << "0.25";
    QTest::newRow("0.05") << 0.05 << 1 << "0.05";
    QTest::newRow("drei statt einer") << 12.345 << 1 << "12.345";
    QTest::newRow("drei statt zweier") << 12.345 << 2 << "12.345";
    QTest::newRow("0.005") << 0.005 << 2 << "0.005";
    QTest::newRow("neun") << 0.123456789 << 1 << "0.123456789";
    // Sums and products of amounts carry no rounding noise into the text.
    QTest::newRow("summe") << 0.1 + 0.2 << 2 << "0.30";
    // As a double the product may lie a tiny step beside 37.035. The text must show the short
    // decimal number and not that remainder.
    QTest::newRow("produkt") << 3 * 12.345 << 2 << "37.035";
    QTest::newRow("summe dreier Stellen") << 0.25 + 0.125 + 1.25 + 0.05 << 2 << "1.675";
}

// An amount is written with the decimals the format gives it, and with all it has beyond them.
void TestXmlFormat::betragMitSeinenStellen()
{
    QFETCH(double, wert);
    QFETCH(int, stellen);
    QFETCH(QString, text);
    // One loop instead of a column, because the text must be the same under both locales.
    // cleanup() restores the default afterwards.
    for (const char* locale : {"C", "de_DE"}) {
        setzeLocale(QString::fromLatin1(locale));
        QCOMPARE(betragAlsText(wert, stellen), text);
    }
    bool ok = false;
    // QCOMPARE allows doubles a tiny relative difference. So 0.1 + 0.2 matches the 0.3 that is
    // read back from "0.30".
    QCOMPARE(liesBetrag(text, &ok), wert);
    QVERIFY(ok);
}

void TestXmlFormat::betraegeGehenWieGelesenZurueck_data()
{
    // Holds the attribute with its fixture value, which ersetzt() needs to find it. gelesen is put
    // in for reading and geschrieben is expected after writing.
    QTest::addColumn<QString>("attribut");
    QTest::addColumn<QString>("gelesen");
    QTest::addColumn<QString>("geschrieben");
    QTest::newRow("kartengeld zwei") << "kartengeld=\"1.00\"" << "0.25" << "0.25";
    QTest::newRow("kartengeld 0.05") << "kartengeld=\"1.00\"" << "0.05" << "0.05";
    QTest::newRow("verlsp1-5 drei") << "verlsp1-5=\"1.50\"" << "1.125" << "1.125";
    QTest::newRow("verlspab6 drei") << "verlspab6=\"2.00\"" << "12.345" << "12.345";
    // A comma is accepted on reading, but the writer puts a point.
    QTest::newRow("preisskat komma") << "preisskat=\"10.00\"" << "7,125" << "7.125";
    QTest::newRow("platz3 drei") << "platz3=\"2.50\"" << "2.125" << "2.125";
    // One decimal is filled up to the two of the format, so the text changes although the amount
    // does not.
    QTest::newRow("platz4 eine") << "platz4=\"3.00\"" << "4.5" << "4.50";
}

// What a file holds comes back unrounded in the document written from it.
void TestXmlFormat::betraegeGehenWieGelesenZurueck()
{
    QFETCH(QString, attribut);
    QFETCH(QString, gelesen);
    QFETCH(QString, geschrieben);
    // Cuts at the equals sign: kartengeld="1.00" gives kartengeld.
    const QString name = attribut.section(QLatin1Char('='), 0, 0);
    const XmlGelesen e = liesGut(ersetzt(attribut, QStringLiteral("%1=\"%2\"").arg(name, gelesen)));
    QCOMPARE(e.spieler.size(), 3);
    // Only the head comes from the file that was read. Players and games are the fixture's, so a
    // difference can only stem from the head.
    const QString text = xmlProtokollText(e.liste, fixtureTeilnehmer(), fixtureSpiele());
    // Compares the whole document, so a changed amount must not alter any other attribute either.
    QCOMPARE(text, ersetzt(attribut, QStringLiteral("%1=\"%2\"").arg(name, geschrieben)));
}

void TestXmlFormat::ladbareWerte_data()
{
    // betrag and faktor are the verdicts on the same text for a money amount from 0 to 100 and a
    // whole factor from 0 to 200.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("betrag");
    QTest::addColumn<bool>("faktor");
    QTest::newRow("0") << "0" << true << true;
    QTest::newRow("0.25") << "0.25" << true << false;
    QTest::newRow("1,75") << "1,75" << true << false;
    QTest::newRow("12.345") << "12.345" << true << false;
    // The highest amount is also a valid factor. The row with 200 then separates the two limits,
    // and 100.01 and 201 lie just beyond them.
    QTest::newRow("100") << "100" << true << true;
    QTest::newRow("100.01") << "100.01" << false << false;
    QTest::newRow("200") << "200" << false << true;
    QTest::newRow("201") << "201" << false << false;
    QTest::newRow("-0.5") << "-0.5" << false << false;
    QTest::newRow("-1") << "-1" << false << false;
    QTest::newRow("inf") << "inf" << false << false;
    QTest::newRow("nan") << "nan" << false << false;
    QTest::newRow("leer") << "" << false << false;
    QTest::newRow("viel") << "viel" << false << false;
}

// What a protocol file may hold, as the manager's settings are checked against it.
void TestXmlFormat::ladbareWerte()
{
    QFETCH(QString, text);
    QFETCH(bool, betrag);
    QFETCH(bool, faktor);
    // Both checks get the same text, since a row such as "0.25" is fine as an amount and wrong as
    // a factor.
    QCOMPARE(istLadbarerBetrag(text), betrag);
    QCOMPARE(istLadbarerFaktor(text), faktor);
    // The reader takes exactly these.
    XmlGelesen e;
    QString fehler;
    // Puts the text into a real file, so that the quick check and the reader cannot drift apart. A
    // limit changed in one of them fails here.
    QCOMPARE(lies(utf8(ersetzt(QStringLiteral("kartengeld=\"1.00\""),
                               QStringLiteral("kartengeld=\"%1\"").arg(text))),
                  e, fehler),
             betrag);
    // The same for a point factor, in a fresh copy of the document where the amount has its valid
    // value again.
    QCOMPARE(lies(utf8(ersetzt(QStringLiteral("gewsp-verlsp=\"50\""),
                               QStringLiteral("gewsp-verlsp=\"%1\"").arg(text))),
                  e, fehler),
             faktor);
}

// Stands after the class because the macro names it, and the moc code that follows needs the full
// definition as well.
KLADDO_TEST_MAIN(TestXmlFormat)
#include "tst_xmlformat.moc"
