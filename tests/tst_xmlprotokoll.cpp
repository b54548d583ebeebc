// Saving the list as PDF and XML protocol, the timed backup, and loading a protocol file.
#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>

#include <memory>
#include <unistd.h>

#include "dockfileview.h"
#include "hilfe_liste.h"
#include "hilfe_xml.h"
#include "listview.h"
#include "mainwindow.h"
#include "testhilfe.h"
#include "ui_dockfileview.h"
#include "ui_mainwindow.h"

using namespace TestHilfe;
using namespace XmlHilfe;

namespace {

const char* const pdfName = "Skat18-12-2026_S2_T7.pdf";
const char* const xmlName = "Skat18-12-2026_S2_T7.xml";

QString imDatenOrdner(const char* name)
{
    return datenOrdner() + QLatin1Char('/') + QString::fromLatin1(name);
}

// Everything of the stored list: the four tables.
QList<QList<QVariantList>> alleTabellen()
{
    QList<QList<QVariantList>> t;
    for (const char* tabelle : {"SpielListe", "Teilnehmer", "Settings", "Spieler"})
        t << abfrage(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(tabelle)));
    return t;
}

QMap<QString, QVariant> alleEinstellungen(QSettings* s)
{
    QMap<QString, QVariant> m;
    for (const QString& k : s->allKeys())
        m.insert(k, s->value(k));
    return m;
}

std::unique_ptr<MainWindow> fensterMitListe(const DatenbankFixture& f)
{
    setzeBetraege();
    f.schreiben();
    MeldungsHelfer start; // a complete list announces "Rundenende erreicht!" at start
    return std::make_unique<MainWindow>();
}

// The sheet the PDF shows: the scene of the list, with a frame and a few cells of our own
// when no sheet has been drawn.
void zeichneBlatt(MainWindow* w)
{
    if (w->listView->scene() != w->scene)
        w->listView->setScene(w->scene);
    if (w->scene->items().isEmpty()) {
        w->scene->addRect(0, 0, 730, 1300, QPen(Qt::black, 5));
        for (int r = 0; r < 40; ++r)
            w->scene->addRect(0, 100 + 30 * r, 730, 30, QPen(Qt::black, 1));
        w->scene->addText(QStringLiteral("Skatclub"))->setPos(10, 10);
    }
}

QString pdfInfo(const QString& pfad)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pfad});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QImage pdfBild(const QString& pfad)
{
    const QString ziel = pfad + QStringLiteral("-bild");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("30"),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                         pfad, ziel});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QImage();
    return QImage(ziel + QStringLiteral(".png"));
}

// The rectangle of all dark pixels.
QRect dunkleFlaeche(const QImage& bild)
{
    QRect r;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (qGray(bild.pixel(x, y)) < 128)
                r |= QRect(x, y, 1, 1);
    return r;
}

// Answers the file dialog that opens next: with a file, or cancelled when empty.
void beantworteDateiDialog(const QString& datei, QStringList* gesehen)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, datei, gesehen] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        if (gesehen->isEmpty())
            *gesehen << dlg->windowTitle() << dlg->directory().absolutePath()
                     << dlg->nameFilters();
        if (datei.isEmpty()) {
            dlg->reject();
        } else {
            // The dialog writes the chosen name into its name field only while that field has
            // no focus, and the focus may arrive at any time after it is shown.
            if (QWidget* fokus = dlg->focusWidget())
                fokus->clearFocus();
            dlg->selectFile(datei);
            static_cast<QDialog*>(dlg)->accept();
        }
        // Should the dialog not take the file yet, the next tick tries again.
        if (!dlg->isVisible()) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

} // namespace

class TestXmlProtokoll : public QObject
{
    Q_OBJECT

private slots:
    void init() { allesLoeschen(); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void speichernSchreibtPdfUndXml_data();
    void speichernSchreibtPdfUndXml();
    void speichernOhneMeldungUndTischNull();
    void bierlachsSpeichertNichts();
    void listeOhneSpiele();
    void sicherungskopie();
    void dateiWirdErstFertigErsetzt();
    void pdfIstEineSeiteA4();
    void schreibenUndLadenGibtGleicheTabellen();
    void vierSpielerErgebnisUndGruppen();
    void schlechteDateiAendertNichts_data();
    void schlechteDateiAendertNichts();
    void dateiDialog();
    void ladenAusDemDock();
};

void TestXmlProtokoll::speichernSchreibtPdfUndXml_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("C") << QStringLiteral("C");
    QTest::newRow("deutsch") << QStringLiteral("de_DE");
}

void TestXmlProtokoll::speichernSchreibtPdfUndXml()
{
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    auto w = fensterMitListe(dreierListe());
    MeldungsHelfer meldungen;
    w->onSaveListe();

    QCOMPARE(w->pdfDatei, imDatenOrdner(pdfName));
    QCOMPARE(w->xmlDatei, imDatenOrdner(xmlName));
    QCOMPARE(meldungen.meldungen.size(), 1);
    QCOMPARE(meldungen.meldungen[0].titel, QStringLiteral("INFO"));
    QCOMPARE(meldungen.meldungen[0].text, QStringLiteral("Datei\n") + imDatenOrdner(pdfName));
    QVERIFY(QFile::exists(w->pdfDatei));

    // The document, in UTF-8 without byte order mark, and one more line break.
    QCOMPARE(w->xmlText, erwartetesXml());
    const QByteArray datei = liesDatei(w->xmlDatei);
    QCOMPARE(QString::fromUtf8(datei), erwartetesXml() + QLatin1Char('\n'));
    QVERIFY(datei.endsWith("</Kladdo>\n\n"));
    QVERIFY(datei.contains("name=\"J\xc3\xb6rg &amp; &quot;Jo&quot;\""));
}

void TestXmlProtokoll::speichernOhneMeldungUndTischNull()
{
    auto w = fensterMitListe(dreierListe());
    MeldungsHelfer meldungen;
    w->onSaveListe(false);
    const QByteArray erste = liesDatei(imDatenOrdner(xmlName));

    // A second save writes the same names again; a second list saves as table 0.
    w->gruppe = QStringLiteral("AC");
    w->onSaveListe(false);
    QVERIFY(liesDatei(imDatenOrdner(xmlName)) != erste);
    QVERIFY(liesDatei(imDatenOrdner(xmlName)).contains("gruppe=\"AC\""));
    w->ui->spbTischNr->setValue(0);
    w->onSaveListe(false);
    QCOMPARE(QFileInfo(w->pdfDatei).fileName(), QStringLiteral("Skat18-12-2026_S2_T0.pdf"));
    QCOMPARE(QFileInfo(w->xmlDatei).fileName(), QStringLiteral("Skat18-12-2026_S2_T0.xml"));
    QVERIFY(QFile::exists(w->pdfDatei) && QFile::exists(w->xmlDatei));
    QVERIFY(meldungen.meldungen.isEmpty());
}

void TestXmlProtokoll::bierlachsSpeichertNichts()
{
    auto w = fensterMitListe(dreierListe());
    MeldungsHelfer meldungen;
    w->modus = 2;
    w->onSaveListe();
    QVERIFY(meldungen.meldungen.isEmpty());
    QVERIFY(w->pdfDatei.isEmpty() && w->xmlDatei.isEmpty());
    QVERIFY(QDir(datenOrdner()).entryList({QStringLiteral("Skat*")}).isEmpty());
}

void TestXmlProtokoll::listeOhneSpiele()
{
    DatenbankFixture f = dreierListe();
    f.spiele.clear();
    auto w = fensterMitListe(f);

    // Without a file name nothing is built.
    w->xmlText = QStringLiteral("alt");
    w->saveXmlProtokoll();
    QCOMPARE(w->xmlText, QStringLiteral("alt"));

    w->onSaveListe(false);
    QVERIFY(w->xmlText.endsWith(QStringLiteral("    <spiele/>\n</Kladdo>\n")));
}

void TestXmlProtokoll::sicherungskopie()
{
    DatenbankFixture f = dreierListe();
    f.spiele.clear();
    auto w = fensterMitListe(f);
    const QString kopie = imDatenOrdner("xmlsicherheitskopie.xml");

    // No game: no backup, an older one stays as it was.
    schreibeDatei(kopie, "alt");
    w->onSicherheitsKopieSpeichern();
    QCOMPARE(liesDatei(kopie), QByteArray("alt"));
    QVERIFY(w->xmlText.isEmpty());

    // With games the timer writes the document, in Bierlachs mode as "Ergebnis".
    w.reset();
    auto w2 = fensterMitListe(dreierListe());
    w2->modus = 2;
    w2->timerSicherheitskopie->setInterval(20);
    QTRY_VERIFY_WITH_TIMEOUT(liesDatei(kopie) != QByteArray("alt"), 5000);
    w2->timerSicherheitskopie->stop();
    QCOMPARE(QString::fromUtf8(liesDatei(kopie)), w2->xmlText + QLatin1Char('\n'));
    QVERIFY(w2->xmlText.contains(QStringLiteral("modus=\"Ergebnis\"")));
    QVERIFY(w2->xmlText.contains(QStringLiteral("<spiel nr=\"4\"")));
}

void TestXmlProtokoll::dateiWirdErstFertigErsetzt()
{
    // The old file is replaced as a whole, never written over: a second name for the old
    // file still shows the old content afterwards.
    auto w = fensterMitListe(dreierListe());
    const QString pfad = imDatenOrdner(xmlName);
    const QString zweiterName = imDatenOrdner("alt.xml");
    schreibeDatei(pfad, "altes Protokoll");
    QCOMPARE(::link(QFile::encodeName(pfad).constData(), QFile::encodeName(zweiterName).constData()), 0);
    w->onSaveListe(false);
    QCOMPARE(liesDatei(zweiterName), QByteArray("altes Protokoll"));
    QCOMPARE(QString::fromUtf8(liesDatei(pfad)), erwartetesXml() + QLatin1Char('\n'));

    // A file that cannot be written leaves nothing behind and the text built all the same.
    w->xmlDatei = datenOrdner() + QStringLiteral("/fehlt/x.xml");
    w->xmlText.clear();
    w->saveXmlProtokoll();
    QCOMPARE(w->xmlText, erwartetesXml());
    QVERIFY(!QFile::exists(w->xmlDatei));
}

void TestXmlProtokoll::pdfIstEineSeiteA4()
{
    auto w = fensterMitListe(dreierListe());
    zeichneBlatt(w.get());
    w->onSaveListe(false);
    const QString info = pdfInfo(w->pdfDatei);
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 842(\\.\\d+)? pts \\(A4\\)"))),
             qPrintable(info));
    const QImage normal = pdfBild(w->pdfDatei);
    QVERIFY(!normal.isNull());
    QVERIFY(normal.width() < normal.height());

    // The whole sheet, scaled to fit the page with its aspect ratio kept...
    const QRect flaeche = dunkleFlaeche(normal);
    const QRectF quelle = w->scene->sceneRect();
    const double massstab = qMin(normal.width() / quelle.width(), normal.height() / quelle.height());
    QVERIFY2(flaeche.height() >= 0.9 * quelle.height() * massstab
                 && flaeche.width() >= 0.9 * quelle.width() * massstab,
             qPrintable(QStringLiteral("%1x%2").arg(flaeche.width()).arg(flaeche.height())));
    QVERIFY(qMax(flaeche.width() / double(normal.width()), flaeche.height() / double(normal.height())) > 0.9);

    // ...at any zoom and scroll position of the view.
    w->listView->scale(5.0, 5.0);
    w->listView->resize(400, 300);
    w->listView->ensureVisible(QRectF(700, 1250, 10, 10));
    w->onSaveListe(false);
    const QImage gross = pdfBild(w->pdfDatei);
    const QRect flaecheGross = dunkleFlaeche(gross);
    QVERIFY2(qAbs(flaecheGross.left() - flaeche.left()) <= 1 && qAbs(flaecheGross.right() - flaeche.right()) <= 1
                 && qAbs(flaecheGross.top() - flaeche.top()) <= 1
                 && qAbs(flaecheGross.bottom() - flaeche.bottom()) <= 1,
             qPrintable(QStringLiteral("%1,%2 %3x%4 / %5,%6 %7x%8")
                            .arg(flaeche.x()).arg(flaeche.y()).arg(flaeche.width()).arg(flaeche.height())
                            .arg(flaecheGross.x()).arg(flaecheGross.y()).arg(flaecheGross.width())
                            .arg(flaecheGross.height())));
}

void TestXmlProtokoll::schreibenUndLadenGibtGleicheTabellen()
{
    auto w = fensterMitListe(dreierListe());
    w->onSaveListe(false);
    const QString datei = w->xmlDatei;
    const QByteArray inhalt = liesDatei(datei);
    const QList<QVariantList> spiele = abfrage(QStringLiteral("SELECT * FROM SpielListe"));
    const QList<QVariantList> teilnehmer = abfrage(QStringLiteral("SELECT * FROM Teilnehmer"));
    QCOMPARE(spiele.size(), 4);
    w.reset();

    // Another machine: another list of four players, other amounts.
    allesLoeschen();
    grosseListe(5).schreiben();
    setzeEinstellung(QStringLiteral("Kartengeld"), 3.0);
    schreibeDatei(datei, inhalt);
    MeldungsHelfer meldungen; // the restored list is complete: "Rundenende erreicht!"
    w = std::make_unique<MainWindow>();
    meldungen.leeren();
    QCOMPARE(w->teilnehmerModel->rowCount(), 4);
    QSignalSpy geber(w.get(), &MainWindow::messageKartengeber);
    // The amount fields' handlers recompute the totals; none of them may run mid-load.
    QList<QSharedPointer<QSignalSpy>> feldHandler;
    for (QLineEdit* feld : {w->ui->leKartengeld, w->ui->leVerlSpiele1Bis5, w->ui->leVerlSpieleAb6,
                            w->ui->lePreisSkat, w->ui->leGewSpieleAbzglVerlSpiele,
                            w->ui->leVerlSpieleDerGegenspieler3, w->ui->leVerlSpieleDerGegenspieler4})
        feldHandler << QSharedPointer<QSignalSpy>::create(feld, &QLineEdit::textChanged);
    w->lePunkte1->setText(QStringLiteral("alt"));
    w->xmlLadeDatei = datei;
    w->loadXmlProtokoll();

    QVERIFY2(meldungen.meldungen.isEmpty(), qPrintable(meldungen.texte().join(QLatin1Char('|'))));
    QCOMPARE(abfrage(QStringLiteral("SELECT * FROM SpielListe")), spiele);
    QCOMPARE(abfrage(QStringLiteral("SELECT * FROM Teilnehmer")), teilnehmer);
    QCOMPARE(abfrage(QStringLiteral("SELECT * FROM Settings")),
             QList<QVariantList>({{1, 7, 2, 36, 0, 0, QStringLiteral("2026-12-18"), QStringLiteral("AB")}}));

    QCOMPARE(w->anzahlSpieler, 3);
    QCOMPARE(w->teilnehmerModel->rowCount(), 3);
    QCOMPARE(w->spielerName(2), QStringLiteral("Jörg & \"Jo\""));
    QCOMPARE(w->uebersichtModel->rowCount(), 4);
    QCOMPARE(w->uebersichtModel->headerData(13, Qt::Horizontal).toString(), QStringLiteral("Bernd"));
    QCOMPARE(w->ui->spbTischNr->value(), 7);
    QCOMPARE(w->ui->spbSerie->value(), 2);
    QCOMPARE(w->ui->spbSpielAnzahl->value(), 36);
    QCOMPARE(w->ui->deDatum->date(), QDate(2026, 12, 18));
    QCOMPARE(w->lblListe->text(), QStringLiteral("XML-Liste Tisch 7"));
    QCOMPARE(w->lblModus->text(), QStringLiteral("Turnier Modus"));
    QCOMPARE(w->modus, 0);
    QCOMPARE(w->zeitLimit, 0);
    QCOMPARE(w->blPunkte, 0);
    QCOMPARE(w->kartengeld, 1.0);
    QCOMPARE(w->ui->leKartengeld->text(), QStringLiteral("1.00"));
    QCOMPARE(w->settings->value(QStringLiteral("Kartengeld")).toDouble(), 1.0);
    QCOMPARE(w->ui->leVerlSpieleDerGegenspieler3->text(), QStringLiteral("40"));
    for (const auto& spy : feldHandler)
        QVERIFY(spy->isEmpty());
    QCOMPARE(w->verlSpieleDerGegenSpieler3, 40);
    QCOMPARE(w->platz2, 1.5);
    QCOMPARE(w->vereinsname, QStringLiteral("Skatclub <Herz>"));
    QCOMPARE(w->gruppe, QStringLiteral("AB"));
    QCOMPARE(w->bierlachsSummen.keys(), QList<int>({0, 1, 2}));
    QCOMPARE(w->geberIndex, 1);
    QCOMPARE(geber.size(), 1);
    QCOMPARE(geber.at(0).at(0).toString(), QStringLiteral("Geber ") + w->kurzName(QStringLiteral("Bernd")));
    QCOMPARE(w->ui->tabWidget->currentWidget(), w->ui->tabSpieleListe);
    // The sheet is drawn again: 36 game rows and the totals row, the loaded games in it.
    QCOMPARE(w->spielRaster.size(), 37);
    QCOMPARE(w->spielRaster[0][0].text->toPlainText(), QStringLiteral("24"));
    QCOMPARE(w->spielRaster[3][0].text->toPlainText(), QStringLiteral("23"));
    QVERIFY(w->spielRaster[4][0].text->toPlainText().isEmpty());
    for (int i = 1; i <= 3; ++i)
        QVERIFY(w->ui->tabWidget->isTabEnabled(i));
    QVERIFY(w->lePunkte1->text().isEmpty());

    // The loaded list saves to the same document again, and the next game is number 5.
    w->onSaveListe(false);
    QCOMPARE(w->xmlText, erwartetesXml());
    ListenHilfe::eintragen(w.get(), meldungen, ListenHilfe::kreuzRecord(w.get(), 0));
    QCOMPARE(ListenHilfe::zeilen(), QList<int>({1, 2, 3, 4, 5}));
    QCOMPARE(w->uebersichtModel->rowCount(), 5);
}

void TestXmlProtokoll::vierSpielerErgebnisUndGruppen()
{
    auto w = fensterMitListe(dreierListe());
    const QString text = QStringLiteral(
        "<?xml version=\"1.0\"?>\n"
        "<Kladdo datum=\"01-02-2027\" tischnr=\"4\" serie=\"1\" modus=\"Ergebnis\" spielanzahl=\"10\" "
        "verein=\"V\" gruppe=\"%1\">\n"
        "    <spieler1 mgldnr=\"1\" name=\"A\" mitglied=\"Ja\" preisskat=\"Nein\"/>\n"
        "    <spieler2 mgldnr=\"2\" name=\"B\" mitglied=\"ja\" preisskat=\"Ja\"/>\n"
        "    <spieler3 mgldnr=\"3\" name=\"C\"/>\n"
        "    <spieler4 mgldnr=\"4\" name=\"D\"/>\n"
        "    <spiele>\n"
        "        <spiel nr=\"2\" spiel=\"10\" gewonnen=\"20\" spieler4=\"20\"/>\n"
        "        <spiel nr=\"1\" spiel=\"9\" verloren=\"36\" spieler3=\"-36\" reizung=\"0\"/>\n"
        "    </spiele>\n"
        "</Kladdo>\n");
    const QString datei = imDatenOrdner("vier.xml");
    schreibeDatei(datei, text.arg(QStringLiteral("ZZ")).toUtf8());
    QSignalSpy geber(w.get(), &MainWindow::messageKartengeber);
    const int zeitLimit = w->zeitLimit;
    w->xmlLadeDatei = datei;
    w->loadXmlProtokoll();

    QCOMPARE(w->anzahlSpieler, 4);
    QCOMPARE(w->modus, 1);
    QCOMPARE(w->lblModus->text(), QStringLiteral("Ergebnis Modus"));
    QCOMPARE(w->zeitLimit, zeitLimit);
    QVERIFY(geber.isEmpty());
    QCOMPARE(abfrage(QStringLiteral("SELECT Zeile, Spiel, Spieler3, Spieler4 FROM SpielListe")),
             QList<QVariantList>({{1, 9, -36, 0}, {2, 10, 0, 20}}));
    QCOMPARE(abfrage(QStringLiteral("SELECT * FROM Teilnehmer")),
             QList<QVariantList>({{1, "A", "Ja", "Nein"}, {2, "B", "Nein", "Ja"},
                                  {3, "C", "Nein", "Nein"}, {4, "D", "Nein", "Nein"}}));
    QCOMPARE(w->ui->cmbGruppenId->currentText(), QStringLiteral("ZZ"));
    QVERIFY(!w->ui->cmbGruppenId->isEnabled());
    QCOMPARE(w->gruppe, QStringLiteral("ZZ"));

    // A group the chooser lists is taken, the chooser left as it is.
    w.reset();
    auto w2 = fensterMitListe(dreierListe());
    schreibeDatei(datei, text.arg(QStringLiteral("AC")).toUtf8());
    const QString vorher = w2->ui->cmbGruppenId->currentText();
    w2->xmlLadeDatei = datei;
    w2->loadXmlProtokoll();
    QCOMPARE(w2->gruppe, QStringLiteral("AC"));
    QCOMPARE(w2->ui->cmbGruppenId->currentText(), vorher);
    QCOMPARE(w2->ui->cmbGruppenId->count(), 6);
}

void TestXmlProtokoll::schlechteDateiAendertNichts_data()
{
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("grund");
    const QString gut = erwartetesXml();
    QTest::newRow("abgeschnitten") << gut.left(gut.size() - 40).toUtf8() << "kein vollstaendiges XML";
    QString fremd = gut;
    fremd.replace(QStringLiteral("Kladdo"), QStringLiteral("Liste"));
    QTest::newRow("andere Wurzel") << fremd.toUtf8() << "Wurzelelement";
    QString fuenf = gut;
    fuenf.replace(QStringLiteral("    <spiele>"),
                  QStringLiteral("<spieler4 name=\"D\"/><spieler5 name=\"E\"/><spiele>"));
    QTest::newRow("fuenf Spieler") << fuenf.toUtf8() << "nennt 5 Spieler";
    QString nan = gut;
    nan.replace(QStringLiteral("preisskat=\"10.00\""), QStringLiteral("preisskat=\"nan\""));
    QTest::newRow("Betrag nan") << nan.toUtf8() << "endliche Zahl";
    QString gruppe = gut;
    gruppe.replace(QStringLiteral("gruppe=\"AB\""), QStringLiteral("gruppe=\"A:B\""));
    QTest::newRow("Gruppe mit Doppelpunkt") << gruppe.toUtf8() << "Gruppen-ID";
    QTest::newRow("keine Datei") << QByteArray() << "kann nicht geoeffnet werden";
}

void TestXmlProtokoll::schlechteDateiAendertNichts()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, grund);
    DatenbankFixture f = grosseListe(5);
    auto w = fensterMitListe(f);
    const QString datei = imDatenOrdner("schlecht.xml");
    if (!inhalt.isEmpty())
        schreibeDatei(datei, inhalt);

    const auto tabellen = alleTabellen();
    const auto einstellungen = alleEinstellungen(w->settings);
    const QString titel = w->lblListe->text();
    const QString feld = w->ui->leKartengeld->text();
    const double kartengeld = w->kartengeld;
    QSignalSpy geber(w.get(), &MainWindow::messageKartengeber);
    QSignalSpy summe(w.get(), &MainWindow::messageSumme1);
    MeldungsHelfer meldungen;
    w->xmlLadeDatei = datei;
    w->loadXmlProtokoll();

    QCOMPARE(meldungen.meldungen.size(), 1);
    QCOMPARE(meldungen.meldungen[0].titel, QStringLiteral("FEHLER"));
    QVERIFY2(meldungen.meldungen[0].text.startsWith(QStringLiteral("Die Datei %1 wurde nicht geladen:\n").arg(datei)),
             qPrintable(meldungen.meldungen[0].text));
    QVERIFY2(meldungen.meldungen[0].text.contains(grund), qPrintable(meldungen.meldungen[0].text));
    QCOMPARE(alleTabellen(), tabellen);
    QCOMPARE(alleEinstellungen(w->settings), einstellungen);
    QCOMPARE(w->lblListe->text(), titel);
    QCOMPARE(w->ui->leKartengeld->text(), feld);
    QCOMPARE(w->kartengeld, kartengeld);
    QCOMPARE(w->teilnehmerModel->rowCount(), 4);
    QCOMPARE(w->uebersichtModel->rowCount(), 5);
    QCOMPARE(w->ui->spbTischNr->value(), 3);
    QVERIFY(geber.isEmpty() && summe.isEmpty());
}

void TestXmlProtokoll::dateiDialog()
{
    auto w = fensterMitListe(dreierListe());
    w->onSaveListe(false);
    const QString datei = w->xmlDatei;
    w->ui->spbTischNr->setValue(9);
    w->lblListe->setText(QStringLiteral("vorher"));

    // Cancelled: nothing changes.
    QStringList gesehen;
    beantworteDateiDialog(QString(), &gesehen);
    w->xmlLadeDatei = QStringLiteral("alt");
    w->onLoadXml();
    QCOMPARE(gesehen, QStringList({"XML-Datei oeffnen...", datenOrdner(), "XML-Dateien (*.xml)"}));
    QVERIFY(w->xmlLadeDatei.isEmpty());
    QCOMPARE(w->lblListe->text(), QStringLiteral("vorher"));

    gesehen.clear();
    beantworteDateiDialog(datei, &gesehen);
    w->onLoadXml();
    QCOMPARE(w->xmlLadeDatei, datei);
    QCOMPARE(w->lblListe->text(), QStringLiteral("XML-Liste Tisch 7"));
    QCOMPARE(w->ui->spbTischNr->value(), 7);
}

void TestXmlProtokoll::ladenAusDemDock()
{
    auto w = fensterMitListe(dreierListe());
    w->onSaveListe(false);
    w->lblListe->setText(QStringLiteral("vorher"));
    QVERIFY(!w->dockFileView);
    w->onLoadXmlOk(); // without a dock nothing happens
    QCOMPARE(w->lblListe->text(), QStringLiteral("vorher"));

    w->dockFileView = new DockFileView(datenOrdner(), w.get());
    w->addDockWidget(Qt::RightDockWidgetArea, w->dockFileView);
    QTreeView* liste = w->dockFileView->ui->treeView;
    QCOMPARE(w->dockFileView->model->rowCount(), 1);
    liste->setCurrentIndex(w->dockFileView->model->index(0, 0));
    QPointer<DockFileView> dock = w->dockFileView;
    w->onLoadXmlOk();
    QVERIFY(!w->dockFileView);
    QCOMPARE(w->xmlLadeDatei, imDatenOrdner(xmlName));
    QCOMPARE(w->lblListe->text(), QStringLiteral("XML-Liste Tisch 7"));
    QTRY_VERIFY(dock.isNull());
}

KLADDO_TEST_MAIN(TestXmlProtokoll)
#include "tst_xmlprotokoll.moc"
