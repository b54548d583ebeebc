// The player register from the text file and from the tournament manager's list.
#include <QtTest>

#include <QPushButton>
#include <QStandardItemModel>
#include <QStandardPaths>

#include <memory>

#include "hilfe_liste.h"
#include "hilfe_namen.h"
#include "mainwindow.h"
#include "spielerquellen.h"
#include "testhilfe.h"

using namespace TestHilfe;

namespace {

// The standard location need not exist yet, so the folder is created before its path is returned.
// The path has no slash at the end; callers add one with the file name.
QString ordner(QStandardPaths::StandardLocation ort)
{
    const QString d = QStandardPaths::writableLocation(ort);
    QDir().mkpath(d);
    return d;
}

// Opening with WriteOnly empties an existing file, so a second call replaces the content. The file
// is closed when f goes out of scope, which puts the bytes on disk before the window reads them. A
// failed QVERIFY marks the test as failed but leaves only this helper.
void dateiSchreiben(QStandardPaths::StandardLocation ort, const QByteArray& inhalt)
{
    QFile f(ordner(ort) + QStringLiteral("/KladdoSpieler.txt"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// The trailing underscore is needed because "register" is a C++ keyword. A row holds the number,
// the name and the two flags for membership and Preisskat, in the order the table returns them.
QList<QVariantList> register_()
{
    return abfrage(QStringLiteral("SELECT * FROM Spieler"));
}

// The names offered for selection live in a model of their own, so tests compare it beside the
// table to see that both were renewed together.
QStringList bekannteSpieler(MainWindow* w)
{
    return ListenHilfe::spalte(w->spielerAuswahlModel);
}

} // namespace

// Checks two ways into the same Spieler table. The parsing functions are tested directly with data
// rows, then the window loads a text file or a list of lines and the tests compare the table, the
// selection model and the messages. Names from the file are sorted and numbered from 100; lines of
// the other list keep their order and their own numbers.
class TestSpielerQuellen : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        allesLoeschen();
        // The whole download folder is removed, since a KladdoSpieler.txt left there would be read
        // by a test that expects no file. ordner() creates the folder again when a test needs it.
        QDir(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)).removeRecursively();
    }

    void namenAusDatei_data();
    void namenAusDatei();
    void registerZeile_data();
    void registerZeile();
    void textdatei();
    void textdateiDokumenteVorDownloads();
    void textdateiAusDownloads();
    void ohneTextdateiBleibtAlles();
    void textdateiMitVerbotenenZeichen();
    void listeVomTurnero();
    void leereListeAendertNichts();
};

// Each row gives the raw bytes of a file, the accepted names in sorted order and the rejected ones
// in the order of the file. Blank lines appear in neither list.
void TestSpielerQuellen::namenAusDatei_data()
{
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QStringList>("namen");
    QTest::addColumn<QStringList>("abgelehnt");
    // A line of blanks is as good as an empty one.
    QTest::newRow("Beispiel") << QByteArray("M\xc3\xbcller Hans\n\nBecker Eva\n  \n")
                              << QStringList({"Becker Eva", QStringLiteral("Müller Hans")})
                              << QStringList();
    QTest::newRow("CR LF") << QByteArray("M\xc3\xbcller Hans\r\n\r\nBecker Eva\r\n  ")
                           << QStringList({"Becker Eva", QStringLiteral("Müller Hans")})
                           << QStringList();
    // The order follows the character codes and no language rules: capitals come before small
    // letters, and "Ö" (U+00D6) comes after "z".
    QTest::newRow("Gross vor klein, Umlaut nach z")
        << QByteArray("zora\nAnna\n\xc3\x96tzi\nZeno\nberta") << QStringList({"Anna", "Zeno", "berta", "zora", QStringLiteral("Ötzi")})
        << QStringList();
    // The length 13 is given because the constructor would otherwise stop at the NUL. The line
    // ends there for the reader: "Eva" is kept, "Rest" is dropped without being reported, and the
    // next line is read as usual.
    QTest::newRow("NUL") << QByteArray("Eva\0Rest\nOtto", 13) << QStringList({"Eva", "Otto"})
                         << QStringList();
    // Equal names are not merged; both stay in the result.
    QTest::newRow("gleiche Namen") << QByteArray("Eva\nEva") << QStringList({"Eva", "Eva"})
                                   << QStringList();
    QTest::newRow("Trennzeichen") << QByteArray("A|B\nEva\nx@y\nGeld$\n")
                                  << QStringList({"Eva"})
                                  << QStringList({"A|B", "x@y", "Geld$"});
    QTest::newRow("leer") << QByteArray() << QStringList() << QStringList();
    // Bytes that are no UTF-8 (Latin-1, a stray continuation byte, a sequence cut at the line
    // end, an overlong form, an encoded surrogate) keep the line out, each shown as U+FFFD.
    const QString ersatz(QChar::ReplacementCharacter);
    QTest::newRow("Latin-1") << QByteArray("Eva\nK\xf6nig\nOtto\n") << QStringList({"Eva", "Otto"})
                             << QStringList({"K" + ersatz + "nig"});
    // The first literal is split because the "E" of "Eva" would otherwise be read as a further hex
    // digit. Each invalid byte gives its own replacement character: two for the overlong form,
    // three for the surrogate.
    QTest::newRow("kein UTF-8")
        << QByteArray("\x80" "Eva\r\nOt\xc3\r\nOtto\n\xc0\xafx\n\xed\xa0\x80y\nAnna")
        << QStringList({"Anna", "Otto"})
        << QStringList({ersatz + "Eva", "Ot" + ersatz, ersatz.repeated(2) + "x",
                        ersatz.repeated(3) + "y"});
    // Here the replacement character itself is properly encoded in the file. The name is valid, so
    // finding U+FFFD in the decoded text is not enough to reject a line.
    QTest::newRow("Ersatzzeichen als UTF-8") << QByteArray("K\xef\xbf\xbdnig")
                                             << QStringList({"K" + ersatz + "nig"}) << QStringList();
    // Visible characters beside invisible ones make a name; the longest a field takes passes.
    const QString laengster(32767, QLatin1Char('x'));
    QTest::newRow("sichtbar und unsichtbar") << QByteArray("\xe2\x80\x8b" "Eva\xef\xbb\xbf\n")
                                             << QStringList({QStringLiteral("\u200BEva\uFEFF")})
                                             << QStringList();
    QTest::newRow("32767 Zeichen") << laengster.toUtf8() << QStringList({laengster}) << QStringList();
    // A line break ends a line of the file, so that name cannot stand in one. A half of a
    // surrogate pair comes as bytes that are no UTF-8, and the warning shows them so.
    for (const NamenHilfe::SchlechterName& n : NamenHilfe::schlechteNamen(true)) {
        if (n.name.contains(QLatin1Char('\n')))
            continue;
        const QByteArray bytes = NamenHilfe::alsUtf8Bytes(n.name);
        // A name that counts as empty is skipped like a blank line, so no rejection is expected
        // for it. The others must be reported in the form their bytes decode to.
        const QStringList weg = n.fehler == NamenHilfe::Fehler::Leer ? QStringList()
                                                                     : QStringList{QString::fromUtf8(bytes)};
        QTest::newRow(n.fall) << QByteArray("Eva\n" + bytes + "\nOtto\n") << QStringList({"Eva", "Otto"})
                              << weg;
    }
}

void TestSpielerQuellen::namenAusDatei()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(QStringList, namen);
    QFETCH(QStringList, abgelehnt);
    QStringList weg;
    // The accepted names are the return value, while the rejected ones come through the pointer.
    QCOMPARE(namenAusSpielerDatei(inhalt, &weg), namen);
    QCOMPARE(weg, abgelehnt);
}

// A line has the form number|name|member|Preisskat. For rows that are not read, the remaining
// columns are only fillers, since the test stops before it compares them.
void TestSpielerQuellen::registerZeile_data()
{
    QTest::addColumn<QString>("zeile");
    QTest::addColumn<bool>("gelesen");
    QTest::addColumn<int>("nr");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("mitglied");
    QTest::addColumn<bool>("preisskat");
    QTest::newRow("Ja Nein") << "17|Anna Berg|Ja|Nein" << true << 17 << "Anna Berg" << true << false;
    // Only the exact spelling "Ja" counts as yes, so "ja" gives false.
    QTest::newRow("klein ja") << "5|Karl Ott|ja|Ja" << true << 5 << "Karl Ott" << false << true;
    // A number that cannot be read becomes 0 and does not cost the player his entry.
    QTest::newRow("keine Zahl") << "x|Eva|Ja|Ja" << true << 0 << "Eva" << true << true;
    // Fields after the fourth are ignored, whereas fewer than four make the line unreadable.
    QTest::newRow("mehr Felder") << "3|Eva|Ja|Ja|mehr" << true << 3 << "Eva" << true << true;
    // Four fields are there, but the name is empty, and that is enough to refuse the line.
    QTest::newRow("leere Felder") << "|||" << false << 0 << "" << false << false;
    QTest::newRow("drei Felder") << "3|Eva|Ja" << false << 0 << "" << false << false;
    QTest::newRow("nur Name") << "Eva" << false << 0 << "" << false << false;
    QTest::newRow("Name mit $") << "3|E$va|Ja|Ja" << false << 0 << "" << false << false;
    // A "|" would only move the fields.
    QTest::newRow("32767 Zeichen") << QStringLiteral("3|%1|Ja|Nein").arg(QString(32767, QLatin1Char('x')))
                                   << true << 3 << QString(32767, QLatin1Char('x')) << true << false;
    for (const NamenHilfe::SchlechterName& n : NamenHilfe::schlechteNamen(true))
        if (!n.name.contains(QLatin1Char('|')))
            QTest::newRow(n.fall) << QStringLiteral("3|%1|Ja|Ja").arg(n.name) << false << 0 << ""
                                  << false << false;
}

void TestSpielerQuellen::registerZeile()
{
    QFETCH(QString, zeile);
    QFETCH(bool, gelesen);
    QFETCH(int, nr);
    QFETCH(QString, name);
    QFETCH(bool, mitglied);
    QFETCH(bool, preisskat);
    RegisterSpieler s;
    QCOMPARE(leseRegisterZeile(zeile, &s), gelesen);
    // After a refusal only the return value matters; the content of s is not checked.
    if (!gelesen)
        return;
    QCOMPARE(s.mgldNr, nr);
    QCOMPARE(s.name, name);
    QCOMPARE(s.mitglied, mitglied);
    QCOMPARE(s.preisskat, preisskat);
}

void TestSpielerQuellen::textdatei()
{
    ListenHilfe::liste(3).schreiben();
    dateiSchreiben(QStandardPaths::DocumentsLocation,
                   QByteArray("M\xc3\xbcller Hans\r\n\r\nBecker Eva\r\n  \r\n"));
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    // Starting a new list asks a question, so its answer has to be queued first.
    meldungen.antworte(QMessageBox::Yes);
    w->onNewProtokoll();
    w->pbSpielerAusTextdatei->click();
    // The numbers are given after sorting: "Becker Eva" stands second in the file but gets 100.
    // The file has no flags, so both are set to 1.
    QCOMPARE(register_(), QList<QVariantList>({{100, "Becker Eva", 1, 1},
                                               {101, QStringLiteral("Müller Hans"), 1, 1}}));
    QCOMPARE(bekannteSpieler(w.get()), QStringList({"Becker Eva", QStringLiteral("Müller Hans")}));
    QCOMPARE(w->spielerAuswahlModel->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("Vorname Nachname"));
    // The list keeps its players.
    QCOMPARE(w->spielerName(0), QStringLiteral("Anna"));

    // A file without a name empties the register.
    dateiSchreiben(QStandardPaths::DocumentsLocation, QByteArray("\n\n"));
    w->spielerAusTextDateiLaden();
    QVERIFY(register_().isEmpty());
    QCOMPARE(w->spielerAuswahlModel->rowCount(), 0);
}

// With a file in both folders only the one in the documents folder is read; the two are not
// merged.
void TestSpielerQuellen::textdateiDokumenteVorDownloads()
{
    ListenHilfe::liste(3).schreiben();
    dateiSchreiben(QStandardPaths::DocumentsLocation, "Dokument");
    dateiSchreiben(QStandardPaths::DownloadLocation, "Download");
    auto w = std::make_unique<MainWindow>();
    w->spielerAusTextDateiLaden();
    QCOMPARE(register_(), QList<QVariantList>({{100, "Dokument", 1, 1}}));
}

// Without a file in the documents folder the one in the downloads is taken, with the same sorting:
// "Eva" gets 100 although "Otto" stands first.
void TestSpielerQuellen::textdateiAusDownloads()
{
    ListenHilfe::liste(3).schreiben();
    dateiSchreiben(QStandardPaths::DownloadLocation, "Otto\nEva");
    auto w = std::make_unique<MainWindow>();
    w->spielerAusTextDateiLaden();
    QCOMPARE(register_(), QList<QVariantList>({{100, "Eva", 1, 1}, {101, "Otto", 1, 1}}));
}

void TestSpielerQuellen::ohneTextdateiBleibtAlles()
{
    ListenHilfe::liste(3).schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    const auto vorher = register_();
    w->spielerAusTextDateiLaden();
    QCOMPARE(register_(), vorher);
    QCOMPARE(w->spielerAuswahlModel->rowCount(), 0);

    // A folder in place of the file cannot be read either.
    QDir().mkpath(ordner(QStandardPaths::DocumentsLocation) + QStringLiteral("/KladdoSpieler.txt"));
    w->spielerAusTextDateiLaden();
    QCOMPARE(register_(), vorher);
    // Neither case shows a message.
    QVERIFY(meldungen.meldungen.isEmpty());
}

void TestSpielerQuellen::textdateiMitVerbotenenZeichen()
{
    ListenHilfe::liste(3).schreiben();
    const auto liste = abfrage(QStringLiteral("SELECT * FROM Teilnehmer"));
    // One character more than the longest name allowed.
    const QByteArray zuLang = QByteArray(32768, 'x') + "\n";
    // Only "Eva" can be taken. The line of blanks and the one with nothing but a byte order mark
    // (EF BB BF) count as empty, so the warning does not list them; the other lines are rejected
    // and named there.
    dateiSchreiben(QStandardPaths::DocumentsLocation,
                   "Eva\nA|B\nOtto@home\nTab\there\n \t \nK\xf6nig\n\xef\xbb\xbf\nIda\xef\xbf\xbe\n" + zuLang);
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    w->spielerAusTextDateiLaden();
    QCOMPARE(register_(), QList<QVariantList>({{100, "Eva", 1, 1}}));
    QCOMPARE(bekannteSpieler(w.get()), QStringList({"Eva"}));
    QCOMPARE(meldungen.meldungen.size(), 1);
    QCOMPARE(meldungen.meldungen[0].titel, QStringLiteral("WARNUNG"));
    // Rejected names are made fit for display: the tab and the character U+FFFE appear as "?", a
    // byte that is no UTF-8 as U+FFFD, and the name of 32768 characters is cut to 40 with "..."
    // after it.
    QCOMPARE(meldungen.meldungen[0].text,
             QStringLiteral("Diese Namen enthalten ein Steuerzeichen, ein ungueltiges Zeichen, "
                            "eines der Zeichen | @ $ oder "
                            "Bytes, die kein UTF-8 sind, oder sind laenger als 32767 Zeichen und "
                            "wurden nicht uebernommen:\nA|B\nOtto@home\nTab?here\nK\uFFFDnig\nIda?\n")
                 + QString(40, QLatin1Char('x')) + QStringLiteral("..."));
    // The list itself is not touched.
    QCOMPARE(abfrage(QStringLiteral("SELECT * FROM Teilnehmer")), liste);
}

void TestSpielerQuellen::listeVomTurnero()
{
    ListenHilfe::liste(3).schreiben();
    auto w = std::make_unique<MainWindow>();
    QVERIFY(!w->spielerListeGeladen);
    // Good and bad lines are mixed. The empty line, the one with two fields and the names that are
    // blank, invisible, too long or hold a tab drop out one by one, without stopping the lines
    // after them.
    w->ladeSpielerListe({QStringLiteral("17|Anna Berg|Ja|Nein"), QString(),
                         QStringLiteral("5|Karl Ott|ja|Ja"), QStringLiteral("kurz|Zeile"),
                         QStringLiteral("9| |Ja|Ja"), QStringLiteral("9|Tab\there|Ja|Ja"),
                         QStringLiteral("9|\uFEFF|Ja|Ja"),
                         QStringLiteral("9|%1|Ja|Ja").arg(QString(32768, QLatin1Char('x'))),
                         QStringLiteral("x|Eva|Nein|Nein")});
    // The order is that of the lines, not sorted as with the text file. The numbers come from the
    // lines, with 0 for the "x".
    QCOMPARE(register_(), QList<QVariantList>({{17, "Anna Berg", 1, 0}, {5, "Karl Ott", 0, 1},
                                               {0, "Eva", 0, 0}}));
    QCOMPARE(bekannteSpieler(w.get()), QStringList({"Anna Berg", "Karl Ott", "Eva"}));
    QCOMPARE(w->spielerAuswahlModel->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("Vorname Nachname"));
    QVERIFY(w->spielerListeGeladen);
}

void TestSpielerQuellen::leereListeAendertNichts()
{
    ListenHilfe::liste(3).schreiben();
    auto w = std::make_unique<MainWindow>();
    const auto vorher = register_();
    // Three ways to bring no usable line: no lines at all, one empty line, and one with too few
    // fields. None of them may empty the register, unlike a text file without names.
    w->ladeSpielerListe({});
    w->ladeSpielerListe({QString()});
    w->ladeSpielerListe({QStringLiteral("1|zu kurz")});
    // Nor does a list of names that no player may have.
    QStringList schlecht;
    // A "|" in the name would split it into two fields and make a different line, so such names
    // are left out.
    for (const NamenHilfe::SchlechterName& n : NamenHilfe::schlechteNamen(true))
        if (!n.name.contains(QLatin1Char('|')))
            schlecht << QStringLiteral("1|%1|Ja|Ja").arg(n.name);
    w->ladeSpielerListe(schlecht);
    QCOMPARE(register_(), vorher);
    // The flag is set only by a list that gave at least one player, so the useless ones before do
    // not count as loaded.
    QVERIFY(!w->spielerListeGeladen);
    // A later list of the same run is still taken.
    w->ladeSpielerListe({QStringLiteral("8|Ida|Ja|Ja")});
    QCOMPARE(register_(), QList<QVariantList>({{8, "Ida", 1, 1}}));
    QVERIFY(w->spielerListeGeladen);
}

// As the class with Q_OBJECT stands in this source file, its moc output has to be included after
// it.
KLADDO_TEST_MAIN(TestSpielerQuellen)
#include "tst_spielerquellen.moc"
