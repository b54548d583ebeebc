// Saving the list as PDF and XML protocol, the timed backup, and loading a protocol file.
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeView>

#include <memory>
#include <unistd.h>

#include "dockfileview.h"
#include "hilfe_blatt.h"
#include "hilfe_fenster.h"
#include "hilfe_liste.h"
#include "hilfe_namen.h"
#include "hilfe_xml.h"
#include "listview.h"
#include "rangliste.h"
#include "mainwindow.h"
#include "testhilfe.h"
#include "treeview.h"
#include "ui_dockfileview.h"
#include "ui_mainwindow.h"

using namespace TestHilfe;
using namespace XmlHilfe;

namespace {

// Names that onSaveListe builds for the list of dreierListe(): date 18-12-2026, series 2, table 7.
// They follow the table field at the time of saving, so the same list saved as table 0 ends in
// "_T0".
const char* const pdfName = "Skat18-12-2026_S2_T7.pdf";
const char* const xmlName = "Skat18-12-2026_S2_T7.xml";

// The result is compared as text with w->pdfDatei, w->xmlDatei and the message boxes, so it has to
// be spelled the way the program spells its paths, with a forward slash.
QString imDatenOrdner(const char* name)
{
    return datenOrdner() + QLatin1Char('/') + QString::fromLatin1(name);
}

// Everything of the stored list: the four tables.
QList<QList<QVariantList>> alleTabellen()
{
    // One entry per table and one QVariantList per row, so a single QCOMPARE notices a changed
    // value as well as an added or lost row.
    QList<QList<QVariantList>> t;
    for (const char* tabelle : {"SpielListe", "Teilnehmer", "Settings", "Spieler"})
        t << abfrage(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(tabelle)));
    return t;
}

// A QMap keeps its keys sorted, so two snapshots compare equal whatever order allKeys() returns. A
// key that was added or removed makes them differ just as a changed value does.
QMap<QString, QVariant> alleEinstellungen(QSettings* s)
{
    QMap<QString, QVariant> m;
    for (const QString& k : s->allKeys())
        m.insert(k, s->value(k));
    return m;
}

// Amounts and tables are written before the window is built, because the window shows the stored
// list right after construction. A test that wants another stored state has to write it before it
// creates its MainWindow.
std::unique_ptr<MainWindow> fensterMitListe(const DatenbankFixture& f)
{
    setzeBetraege();
    f.schreiben();
    // The helper lives until the return value has been built, so it takes the boxes of the
    // constructor. A MeldungsHelfer that the test creates afterwards starts with an empty record
    // and counts just the messages of the test itself.
    MeldungsHelfer start; // a complete list announces "Rundenende erreicht!" at start
    return std::make_unique<MainWindow>();
}

// The sheet the PDF shows: the scene of the list, with a frame and a few cells of our own
// when no sheet has been drawn.
void zeichneBlatt(MainWindow* w)
{
    if (w->listView->scene() != w->scene)
        w->listView->setScene(w->scene);
    // A sheet that the window has drawn is left alone, so calling this on a filled scene adds
    // nothing to it.
    if (w->scene->items().isEmpty()) {
        w->scene->addRect(0, 0, 730, 1300, QPen(Qt::black, 5));
        // The rows run from y=100 down to the frame: the last one, r=39, starts at 100+30*39=1270
        // and ends at 1300, the lower edge. The drawing thus reaches all four borders, which the
        // measurements on the rendered PDF rely on.
        for (int r = 0; r < 40; ++r)
            w->scene->addRect(0, 100 + 30 * r, 730, 30, QPen(Qt::black, 1));
        w->scene->addText(QStringLiteral("Skatclub"))->setPos(10, 10);
    }
}

// Runs the external program pdfinfo and returns its output. If it is not installed, takes longer
// than 30 seconds or reports an error, the result is an empty string, and the caller's pattern
// checks fail on it.
QString pdfInfo(const QString& pfad)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pfad});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Renders the PDF to a PNG next to it and loads that. A second call for the same PDF writes to the
// same picture name, so the image returned belongs to the latest save. On failure a null image
// comes back, which callers test with isNull().
QImage pdfBild(const QString& pfad)
{
    const QString ziel = pfad + QStringLiteral("-bild");
    QProcess p;
    // At 30 dpi an A4 page of 595 x 842 points becomes about 248 x 351 pixels (595*30/72 and
    // 842*30/72), small enough to scan pixel by pixel. With -singlefile the program adds just
    // ".png" to the target name and no page number.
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
    // Starts as a null rectangle, and uniting a null rectangle with a pixel gives that pixel. An
    // image without dark pixels therefore returns a rectangle of width and height 0, which fails
    // the size checks of the caller.
    QRect r;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (qGray(bild.pixel(x, y)) < 128)
                r |= QRect(x, y, 1, 1);
    return r;
}

// Answers the file dialog that opens next: with a file, or cancelled when empty.
std::unique_ptr<DialogHelfer> beantworteDateiDialog(const QString& datei, QStringList* gesehen)
{
    // Has to be called before the dialog is opened, since a modal dialog blocks the test until
    // somebody closes it. The first function finds the dialog, the second notes what it shows and
    // the third answers it. The list behind gesehen is written to later, so it must outlive the
    // helper; datei is copied.
    return std::make_unique<DialogHelfer>(
        [] { return offenerDialog<QFileDialog>(); },
        [gesehen](QDialog* d) {
            // The cast is unchecked and holds because the finder above returns nothing but an open
            // QFileDialog.
            auto* dlg = static_cast<QFileDialog*>(d);
            *gesehen << dlg->windowTitle() << dlg->directory().absolutePath() << dlg->nameFilters();
        },
        [datei](QDialog* d) {
            auto* dlg = static_cast<QFileDialog*>(d);
            // An empty name stands for the user pressing Cancel: the dialog is rejected and no
            // file is entered.
            if (datei.isEmpty()) {
                dlg->reject();
                return;
            }
            // selectFile leaves the name field alone while it has the focus.
            dlg->selectFile(datei);
            // "fileNameEdit" is the object name inside Qt's own file dialog. A native system
            // dialog has no such child, in which case the name set by selectFile has to do.
            if (auto* feld = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                feld->setText(datei);
            // Called through the QDialog pointer because accept() is protected in QFileDialog but
            // public in QDialog; the virtual call still reaches the file dialog's own version.
            d->accept();
        });
}


// The sheet's texts: game grid, summary blocks and header band.
void blattTexte(MainWindow* w, QStringList& t)
{
    // The block name goes in front of each cell, since the same row and column occur in several
    // blocks. An entry reads "abrechnung3 3:1=0.25": block, row, column, text. Entries are
    // appended to t, so a caller can collect other lines before and after.
    const auto blatt = [&t](const char* name, const QVector<QVector<Zelle>>& raster) {
        for (const QString& zelle : BlattHilfe::texte(raster))
            t << QLatin1String(name) + QLatin1Char(' ') + zelle;
    };
    blatt("blatt", w->spielRaster);
    blatt("abrechnung3", w->abrechnungZeilen3);
    blatt("abrechnung4", w->abrechnungZeilen4);
    // qAsConst keeps the range loop from detaching the window's container, which would copy it
    // just for reading.
    for (const Zelle& z : qAsConst(w->kopfZellen))
        t << QStringLiteral("kopfzelle=") + BlattHilfe::text(z);
}

// What the list keeper sees of the list, one line per thing: set-up fields and amounts, mode,
// title, players, overview, sheet, standings, ranking and the state of the pages.
QStringList fensterStand(MainWindow* w)
{
    // Used to show that nothing changed: a snapshot taken before an action is compared with one
    // taken after it, or after a restart. Anything missing here can change unnoticed by those
    // tests, so new visible state of the list belongs in this function.
    Ui_MainWindow* ui = w->ui;
    QStringList t;
    const auto zeile = [&t](const char* name, const QVariant& wert) {
        // Both texts are inserted in one arg() call, so a value that contains "%2" is not taken
        // for a place marker.
        t << QStringLiteral("%1=%2").arg(QLatin1String(name), wert.toString());
    };
    zeile("titel", w->lblListe->text());
    zeile("modus", QStringLiteral("%1 %2").arg(w->modus).arg(w->lblModus->text()));
    zeile("tisch", ui->spbTischNr->value());
    zeile("serie", ui->spbSerie->value());
    zeile("spiele", QStringLiteral("%1 %2").arg(ui->spbSpielAnzahl->value()).arg(ui->spbSpielAnzahl->isEnabled()));
    zeile("datum", ui->deDatum->date());
    // The object name serves as the label, which lets a failed comparison say which field differs
    // and lets tests look for entries such as "leKartengeld=3.0".
    for (QLineEdit* feld : {ui->leKartengeld, ui->leVerlSpiele1Bis5, ui->leVerlSpieleAb6, ui->lePreisSkat,
                            ui->leGewSpieleAbzglVerlSpiele, ui->leVerlSpieleDerGegenspieler4,
                            ui->leVerlSpieleDerGegenspieler3})
        t << feld->objectName() + QLatin1Char('=') + feld->text();
    // These are the numbers the window calculates with, listed besides the texts of the fields. A
    // field put back without its amount, or the other way round, shows up as a difference.
    zeile("betraege", QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                          .arg(w->kartengeld).arg(w->verlSpiel1Bis5).arg(w->verlSpielAb6).arg(w->preisskat)
                          .arg(w->gewSpieleMinusVerlSpiele).arg(w->verlSpieleDerGegenSpieler4)
                          .arg(w->verlSpieleDerGegenSpieler3).arg(w->platz2).arg(w->vereinsname));
    zeile("zeitlimit", QStringLiteral("%1 %2").arg(w->zeitLimit).arg(w->blPunkte));
    zeile("gruppe", QStringLiteral("%1 %2 %3 %4").arg(w->gruppe, ui->cmbGruppenId->currentText())
                        .arg(ui->cmbGruppenId->count()).arg(ui->cmbGruppenId->isEnabled()));
    zeile("sitze", QStringLiteral("%1 %2 %3").arg(w->anzahlSpieler).arg(w->geberIndex)
                       .arg(w->bierlachsSummen.size()));
    for (int c = 0; c < 4; ++c)
        t << QStringLiteral("teilnehmer%1=").arg(c) + ListenHilfe::spalte(w->teilnehmerModel, c).join(QLatin1Char('|'));
    // Columns 12 to 15 of the overview carry the players' names as headers, column 12 for the
    // first seat.
    for (int c = 12; c < 16; ++c)
        t << QStringLiteral("kopf%1=").arg(c) + w->uebersichtModel->headerData(c, Qt::Horizontal).toString();
    for (int r = 0; r < w->uebersichtModel->rowCount(); ++r)
        t << QStringLiteral("uebersicht%1=").arg(r) + ListenHilfe::uebersichtZeile(w, r).join(QLatin1Char('|'));
    blattTexte(w, t);
    // isHidden() reports a field that was hidden itself. isVisible() would also be false for a
    // child whose window is not on the screen and could not tell the two apart.
    for (QLineEdit* stand : {w->lePunkte1, w->lePunkte2, w->lePunkte3, w->lePunkte4})
        t << QStringLiteral("stand=%1 %2").arg(stand->text()).arg(stand->isHidden());
    // The ranking model may be missing; the pointer is tested first in the loop condition, so no
    // lines are added then.
    for (int c = 0; w->ranglisteModel && c < w->ranglisteModel->columnCount(); ++c)
        t << QStringLiteral("rangliste%1=%2:").arg(c).arg(w->ranglisteModel->headerData(c, Qt::Horizontal).toString())
                 + ListenHilfe::spalte(w->ranglisteModel, c).join(QLatin1Char('|'));
    zeile("bierlachsrunde", w->cmbBierlachsRunde->isHidden());
    // Which pages are open is part of the state, and so is the current page below. A test that
    // switches pages has to switch back before it compares.
    for (int i = 0; i < ui->tabWidget->count(); ++i)
        t << QStringLiteral("seite%1=%2").arg(i).arg(ui->tabWidget->isTabEnabled(i));
    zeile("aktuelleSeite", ui->tabWidget->currentIndex());
    // An entry waiting on the entry page is not thrown away.
    zeile("listenwechsel", w->listenWechsel);
    return t;
}

// What a load takes and a restart shows again: the amount and list-name fields with their
// amounts and settings keys, the sheet with its header band and summary block, the standings,
// the dealer and which standings field is marked.
QStringList geladeneAnzeige(MainWindow* w)
{
    // Compared between a window that has just loaded a file and a freshly started one. The list
    // title is left out on purpose of that comparison: it reads "XML-Liste" after a load and
    // "Erstliste" for a list found at the start.
    Ui_MainWindow* ui = w->ui;
    QStringList t;
    for (QLineEdit* feld : {ui->lePlKosten1, ui->lePlKosten2, ui->lePlKosten3, ui->lePlKosten4,
                            ui->leKartengeld, ui->leVerlSpiele1Bis5, ui->leVerlSpieleAb6, ui->lePreisSkat,
                            ui->leGewSpieleAbzglVerlSpiele, ui->leVerlSpieleDerGegenspieler4,
                            ui->leVerlSpieleDerGegenspieler3, ui->leListenName})
        t << feld->objectName() + QLatin1Char('=') + feld->text();
    t << QStringLiteral("betraege=%1 %2 %3 %4 %5 %6 %7 %8 %9")
             .arg(w->platz1).arg(w->platz2).arg(w->platz3).arg(w->platz4).arg(w->kartengeld)
             .arg(w->verlSpiel1Bis5).arg(w->verlSpielAb6).arg(w->preisskat).arg(w->vereinsname);
    // Read from the window's settings object and not from its fields, so an amount that is shown
    // but was not stored is noticed. A key that does not exist yields an empty value.
    for (const char* key : {"platz1", "platz2", "platz3", "platz4", "Kartengeld", "VerlSpiel1Bis5",
                            "VerlSpielAb6", "Preisskat", "GewSpieleMinusVerlSpiele",
                            "VerlSpieleDerGegenSpieler4", "VerlSpieleDerGegenSpieler3", "vereinsname"})
        t << QStringLiteral("key %1=").arg(QLatin1String(key))
                 + w->settings->value(QString::fromLatin1(key)).toString();
    blattTexte(w, t);
    // The three parts are always separated by blanks, also when the last two are empty. A visible,
    // unmarked field thus ends in two blanks, "stand=Anna: -98-G0-V1  ", and a hidden empty one
    // reads "stand= verborgen "; expected strings have to contain these blanks.
    for (QLineEdit* stand : {w->lePunkte1, w->lePunkte2, w->lePunkte3, w->lePunkte4})
        t << QStringLiteral("stand=%1 %2 %3")
                 .arg(stand->text())
                 .arg(stand->isHidden() ? QStringLiteral("verborgen") : QString())
                 .arg(stand->palette().color(QPalette::Disabled, QPalette::Base) == Qt::green
                          ? QStringLiteral("markiert") : QString());
    // Message and index are listed together so that the announced dealer and the stored seat
    // cannot drift apart: "geber=Geber Bernd 1" names the second seat.
    t << QStringLiteral("geber=%1 %2").arg(w->statusLeiste->currentMessage()).arg(w->geberIndex);
    t << QStringLiteral("spielnr=%1").arg(w->ui->lcdNumber->intValue());
    return t;
}

// The Settings row that a load stored is the one the window writes from what it shows.
void settingsWieImFenster(MainWindow* w)
{
    // The row is read first, then the window overwrites it with settingsSpeichern() and it is read
    // again. The order matters: after the second step the row written by the load is gone. A
    // failed check returns from this helper only, the calling test runs on and is reported as
    // failed.
    const QList<QVariantList> gespeichert = abfrage(QStringLiteral("SELECT * FROM Settings"));
    QCOMPARE(gespeichert.size(), 1);
    QVERIFY(w->settingsSpeichern());
    QCOMPARE(abfrage(QStringLiteral("SELECT * FROM Settings")), gespeichert);
}

// What the set-up controls allow: seat moves, START, the number of games, table and series,
// the mode menu, and whether the list counts as started.
QStringList bedienung(MainWindow* w)
{
    Ui_MainWindow* ui = w->ui;
    QStringList t;
    // The casts give the buttons and spin boxes one common type, without which the braced list has
    // no element type to deduce.
    for (QWidget* knopf : {static_cast<QWidget*>(ui->pbUp), static_cast<QWidget*>(ui->pbDown),
                           static_cast<QWidget*>(ui->pbStartSpiel), static_cast<QWidget*>(ui->spbSpielAnzahl),
                           static_cast<QWidget*>(ui->spbSerie), static_cast<QWidget*>(ui->spbTischNr)})
        t << QStringLiteral("%1=%2").arg(knopf->objectName()).arg(knopf->isEnabled());
    t << QStringLiteral("menuModus=%1").arg(w->menuModus->isEnabled());
    t << QStringLiteral("serieGestartet=%1").arg(w->serieGestartet);
    return t;
}

// "Neu" with the players of the list kept: the window is in set-up, seats, START and the
// mode menu are open.
void neuMitDenSpielern(MainWindow* w)
{
    MeldungsHelfer meldungen;
    // The answer is set before onNewProtokoll() and the click on pbNeu, because a question box
    // blocks until it is answered.
    meldungen.antworte(QMessageBox::Yes);
    w->onNewProtokoll();
    // Has to be ticked before the click on pbNeu, which acts on the state the box has at that
    // moment.
    w->chkSpielerBeibehalten->setChecked(true);
    w->pbNeu->click();
    QVERIFY(meldungen.texte().filter(QStringLiteral("FEHLER")).isEmpty());
    // The preconditions of the calling tests: they want to see a load close what is open here.
    // QVERIFY leaves this function only, so callers ask QTest::currentTestFailed() afterwards and
    // stop.
    QVERIFY(w->ui->pbUp->isEnabled() && w->ui->pbStartSpiel->isEnabled() && w->menuModus->isEnabled());
}

void waehleSitz(MainWindow* w, int r)
{
    // r counts seats from 0. Current index and selected row are set together, so a handler finds
    // the seat whichever of the two it looks at.
    QTableView* v = w->ui->tblViewSpieler;
    v->selectionModel()->setCurrentIndex(v->model()->index(r, 1),
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// A write of the program that fails: another program holds the write lock, a trigger refuses
// a row or drops it without an error, or the commit finds a reference that is not there.
class Schreibfehler
{
public:
    explicit Schreibfehler(const QString& art) : art(art) {}

    // Puts the fault named by art in place. "sperre", "still" and "commit" are special cases;
    // anything else is taken as the name of a table whose inserts are refused. Triggers are stored
    // in the database itself, so they act on the window's writes too. Undo with loesen() before
    // the window is expected to save again.
    void setzen(MainWindow* w)
    {
        if (art == QLatin1String("sperre")) {
            sperre = std::make_unique<SchreibSperre>();
        } else if (art == QLatin1String("still")) {
            // RAISE(IGNORE) skips the row and reports no error. The insert looks successful, so
            // the loss can be noticed only by checking what is in the table afterwards.
            abfrage(QStringLiteral("CREATE TRIGGER fehler BEFORE INSERT ON Teilnehmer BEGIN SELECT RAISE(IGNORE); END"));
        } else if (art == QLatin1String("commit")) {
            // IF NOT EXISTS is needed because setzen() can run twice in one test, while loesen()
            // drops the trigger and leaves these two tables.
            abfrage(QStringLiteral("CREATE TABLE IF NOT EXISTS eltern (id INTEGER PRIMARY KEY)"));
            // A deferred reference is checked at the commit and not at the insert. The row 99 that
            // the trigger adds has no parent in eltern, so each single insert succeeds and the
            // commit is the first statement to fail.
            abfrage(QStringLiteral("CREATE TABLE IF NOT EXISTS kind (id REFERENCES eltern(id) DEFERRABLE INITIALLY DEFERRED)"));
            abfrage(QStringLiteral("CREATE TRIGGER fehler AFTER INSERT ON Settings BEGIN INSERT INTO kind VALUES (99); END"));
            QVERIFY(QSqlQuery(w->db).exec(QStringLiteral("PRAGMA foreign_keys=ON")));
        } else {
            // ABORT makes the insert fail with the text "Platte voll", which the tests then expect
            // to find in the message box.
            abfrage(QStringLiteral("CREATE TRIGGER fehler BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'Platte voll'); END")
                        .arg(art));
        }
    }

    // Removes each kind of fault without asking which one was set: resetting an empty pointer,
    // dropping a trigger that does not exist and switching off foreign keys that are off do no
    // harm.
    void loesen(MainWindow* w)
    {
        // The lock goes first, since dropping the trigger is itself a write to the database.
        sperre.reset();
        abfrage(QStringLiteral("DROP TRIGGER IF EXISTS fehler"));
        QVERIFY(QSqlQuery(w->db).exec(QStringLiteral("PRAGMA foreign_keys=OFF")));
    }

private:
    QString art;
    // Set only between setzen() and loesen() for the kind "sperre". If a test returns early, the
    // destructor still gives the lock back before the next test starts.
    std::unique_ptr<SchreibSperre> sperre;
};
} // namespace

// Qt Test runs each private slot as a test of its own; a slot ending in _data supplies the rows
// for the slot of the same name. Tests share nothing but the data folder, the settings and the
// database, which init() clears before each row.
class TestXmlProtokoll : public QObject
{
    Q_OBJECT

private slots:
    void init() { allesLoeschen(); }
    // Runs after a failed test too. speichernSchreibtPdfUndXml changes the default locale, and
    // without this step the following tests would format numbers in German.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void speichernSchreibtPdfUndXml_data();
    void speichernSchreibtPdfUndXml();
    void speichernOhneMeldungUndTischNull();
    void tischNullGeladenBleibtNachNeustart();
    void speichernMeldetFehler_data();
    void speichernMeldetFehler();
    void bierlachsSpeichertNichts();
    void listeOhneSpiele();
    void sicherungskopie();
    void dateiWirdErstFertigErsetzt();
    void pdfIstEineSeiteA4();
    void schreibenUndLadenGibtGleicheTabellen();
    void vierSpielerErgebnisUndGruppen();
    void schlechteDateiAendertNichts_data();
    void schlechteDateiAendertNichts();
    void ladenZeigtWasNeustartZeigt_data();
    void ladenZeigtWasNeustartZeigt();
    void ladenOhneSpieleZeigtWasNeustartZeigt();
    void ladenSperrtWieNeustart_data();
    void ladenSperrtWieNeustart();
    void sitzwechselNachLadenAendertNichts();
    void nichtGespeichertHeisstNichtGeladen_data();
    void nichtGespeichertHeisstNichtGeladen();
    void dateiDialog();
    void ladenAusDemDock();
    void betraegeMitAllenStellen();
    void faktorNachDemLaden_data();
    void faktorNachDemLaden();
};

// German writes decimals with a comma. Both rows are compared with the same expected document, so
// amounts in the file must not follow the user's locale.
void TestXmlProtokoll::speichernSchreibtPdfUndXml_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("C") << QStringLiteral("C");
    QTest::newRow("deutsch") << QStringLiteral("de_DE");
}

void TestXmlProtokoll::speichernSchreibtPdfUndXml()
{
    QFETCH(QString, locale);
    // Set before the window is built, so that reading the stored amounts happens under this locale
    // as well.
    QLocale::setDefault(QLocale(locale));
    auto w = fensterMitListe(dreierListe());
    MeldungsHelfer meldungen;
    w->onSaveListe();

    QCOMPARE(w->pdfDatei, imDatenOrdner(pdfName));
    QCOMPARE(w->xmlDatei, imDatenOrdner(xmlName));
    // A successful save shows one box for both files, and its text names the PDF.
    QCOMPARE(meldungen.meldungen.size(), 1);
    QCOMPARE(meldungen.meldungen[0].titel, QStringLiteral("INFO"));
    QCOMPARE(meldungen.meldungen[0].text, QStringLiteral("Datei\n") + imDatenOrdner(pdfName));
    QVERIFY(QFile::exists(w->pdfDatei));

    // The document, in UTF-8 without byte order mark, and one more line break.
    QCOMPARE(w->xmlText, erwartetesXml());
    const QByteArray datei = liesDatei(w->xmlDatei);
    // xmlText ends in a line break already and writing adds another, hence the comparison with one
    // more and the two at the end of the file below.
    QCOMPARE(QString::fromUtf8(datei), erwartetesXml() + QLatin1Char('\n'));
    QVERIFY(datei.endsWith("</Kladdo>\n\n"));
    // Checked on the raw bytes: C3 B6 is the UTF-8 form of the umlaut, and ampersand and quotes
    // inside the attribute have to be escaped for the file to be readable again.
    QVERIFY(datei.contains("name=\"J\xc3\xb6rg &amp; &quot;Jo&quot;\""));
}

void TestXmlProtokoll::speichernOhneMeldungUndTischNull()
{
    auto w = fensterMitListe(dreierListe());
    MeldungsHelfer meldungen;
    // The argument false saves without the INFO box; the check at the end of the test finds no
    // message after three such saves.
    w->onSaveListe(false);
    const QByteArray erste = liesDatei(imDatenOrdner(xmlName));

    // A second save writes the same names again; a second list saves as table 0.
    w->gruppe = QStringLiteral("AC");
    // Date, series and table are unchanged, so the name is the same. The changed group makes the
    // content differ, which proves that the existing file was replaced.
    w->onSaveListe(false);
    QVERIFY(liesDatei(imDatenOrdner(xmlName)) != erste);
    QVERIFY(liesDatei(imDatenOrdner(xmlName)).contains("gruppe=\"AC\""));
    w->ui->spbTischNr->setMinimum(0); // as a second list does
    w->ui->spbTischNr->setValue(0);
    w->onSaveListe(false);
    QCOMPARE(QFileInfo(w->pdfDatei).fileName(), QStringLiteral("Skat18-12-2026_S2_T0.pdf"));
    QCOMPARE(QFileInfo(w->xmlDatei).fileName(), QStringLiteral("Skat18-12-2026_S2_T0.xml"));
    QVERIFY(QFile::exists(w->pdfDatei) && QFile::exists(w->xmlDatei));
    QVERIFY(meldungen.meldungen.isEmpty());
}

void TestXmlProtokoll::tischNullGeladenBleibtNachNeustart()
{
    // The protocol of a second list names table 0; loaded as a first list it keeps its games.
    auto w = fensterMitListe(dreierListe());
    // A spin box clamps values to its range. Without lowering the minimum first, setting 0 would
    // leave the table at 1.
    w->ui->spbTischNr->setMinimum(0);
    w->ui->spbTischNr->setValue(0);
    w->onSaveListe(false);
    const QString datei = w->xmlDatei;
    // The content is kept in memory because the data is cleared below; the file is then written
    // again for the new window to load.
    const QByteArray inhalt = liesDatei(datei);
    QVERIFY(inhalt.contains("tischnr=\"0\""));
    // The window is destroyed before the tables are cleared and filled again, so that it cannot
    // work on them in between.
    w.reset();

    allesLoeschen();
    dreierListe().schreiben();
    schreibeDatei(datei, inhalt);
    MeldungsHelfer meldungen;
    w = std::make_unique<MainWindow>();
    // The new window is a first list, whose table field starts at 1. This is what the 0 in the
    // file meets.
    QCOMPARE(w->ui->spbTischNr->minimum(), 1);
    w->xmlLadeDatei = datei;
    w->loadXmlProtokoll();
    // Table 0 from the file becomes 1 in the field, in the title and in the stored row. If the row
    // kept the 0 while the window shows 1, the two would disagree and settingsWieImFenster would
    // fail.
    QCOMPARE(w->ui->spbTischNr->value(), 1);
    QCOMPARE(w->lblListe->text(), QStringLiteral("XML-Liste Tisch 1"));
    QCOMPARE(abfrage(QStringLiteral("SELECT TischNr FROM Settings")).value(0).value(0).toInt(), 1);
    settingsWieImFenster(w.get());
    w.reset();

    // The restart is the real check: the four games must still be shown and must still be in the
    // table.
    w = std::make_unique<MainWindow>();
    QCOMPARE(w->uebersichtModel->rowCount(), 4);
    QCOMPARE(abfrage(QStringLiteral("SELECT COUNT(*) FROM SpielListe")).value(0).value(0).toInt(), 4);
}

// The flags say which file is expected to be missing. In the last row a single cause, the folder's
// permissions, blocks both files, so both flags are set there.
void TestXmlProtokoll::speichernMeldetFehler_data()
{
    // What stands in the way: a folder of the file's name, or a folder that takes no files.
    QTest::addColumn<bool>("pdfGesperrt");
    QTest::addColumn<bool>("xmlGesperrt");
    QTest::addColumn<bool>("ordnerSchreibgeschuetzt");
    QTest::newRow("PDF") << true << false << false;
    QTest::newRow("XML") << false << true << false;
    QTest::newRow("beide") << true << true << false;
    QTest::newRow("Datenordner schreibgeschuetzt") << true << true << true;
}

void TestXmlProtokoll::speichernMeldetFehler()
{
    QFETCH(bool, pdfGesperrt);
    QFETCH(bool, xmlGesperrt);
    QFETCH(bool, ordnerSchreibgeschuetzt);
    // Permissions do not stop root, so under root the save would succeed and the expectations
    // below could not hold.
    if (ordnerSchreibgeschuetzt && ::geteuid() == 0)
        QSKIP("Fuer root sperren Zugriffsrechte nichts.");
    auto w = fensterMitListe(dreierListe());
    zeichneBlatt(w.get());
    const QString pdf = imDatenOrdner(pdfName);
    const QString xml = imDatenOrdner(xmlName);
    // Kept so that exactly these permissions can be put back after the save.
    const QFile::Permissions rechte = QFile::permissions(datenOrdner());
    if (ordnerSchreibgeschuetzt) {
        // Without the write permission no file can be created in the folder, while reading and
        // entering it still work for the checks.
        QVERIFY(QFile::setPermissions(datenOrdner(), QFile::ReadOwner | QFile::ExeOwner));
    } else {
        // A folder that bears the file's name blocks that one file and leaves the rest of the data
        // folder writable, so the two outputs can fail independently.
        if (pdfGesperrt)
            QVERIFY(QDir().mkpath(pdf));
        if (xmlGesperrt)
            QVERIFY(QDir().mkpath(xml));
    }
    MeldungsHelfer meldungen;
    w->onSaveListe();
    // The results are collected and the permissions restored before the first check. A failing
    // QCOMPARE leaves the test at once, and the folder would then stay locked for the tests that
    // follow.
    const bool pdfDa = QFileInfo(pdf).isFile();
    const QByteArray xmlInhalt = liesDatei(xml);
    QFile::setPermissions(datenOrdner(), rechte);

    // No word of success: one error box that names every file not written.
    QCOMPARE(meldungen.meldungen.size(), 1);
    QCOMPARE(meldungen.meldungen[0].titel, QStringLiteral("FEHLER"));
    const QString text = meldungen.meldungen[0].text;
    // Checked in both directions: a blocked file must be named and a written one must not.
    QCOMPARE(text.contains(pdf), pdfGesperrt);
    QCOMPARE(text.contains(xml), xmlGesperrt);
    // The other file is written all the same.
    QCOMPARE(pdfDa, !pdfGesperrt);
    QCOMPARE(xmlInhalt.isEmpty(), xmlGesperrt);
    if (!xmlGesperrt)
        QCOMPARE(QString::fromUtf8(xmlInhalt), erwartetesXml() + QLatin1Char('\n'));
    // No half-written file is left behind.
    QStringList dateien;
    // The expected list follows the order of entryList, which sorts by name, so the PDF comes
    // before the XML. QDir::Files leaves out the folders created above as obstacles, and anything
    // else with "Skat" in its name would make the lists differ.
    if (!pdfGesperrt)
        dateien << QString::fromLatin1(pdfName);
    if (!xmlGesperrt)
        dateien << QString::fromLatin1(xmlName);
    QCOMPARE(QDir(datenOrdner()).entryList(QDir::Files).filter(QStringLiteral("Skat")), dateien);
}

void TestXmlProtokoll::bierlachsSpeichertNichts()
{
    auto w = fensterMitListe(dreierListe());
    MeldungsHelfer meldungen;
    // Mode 2 is Bierlachs. onSaveListe ends there without a box, without setting file names and
    // without creating a file.
    w->modus = 2;
    w->onSaveListe();
    QVERIFY(meldungen.meldungen.isEmpty());
    QVERIFY(w->pdfDatei.isEmpty() && w->xmlDatei.isEmpty());
    QVERIFY(QDir(datenOrdner()).entryList({QStringLiteral("Skat*")}).isEmpty());
}

void TestXmlProtokoll::ladenOhneSpieleZeigtWasNeustartZeigt()
{
    // A file without games, loaded over a list with games whose last declarer is marked.
    DatenbankFixture ohne = dreierListe();
    // Step one produces the file: a list without games is saved and its text kept. A second window
    // with games then loads it.
    ohne.spiele.clear();
    auto w = fensterMitListe(ohne);
    w->onSaveListe(false);
    const QByteArray text = w->xmlText.toUtf8();
    w.reset();
    w = fensterMitListe(dreierListe());
    // Gives the old list a marked standings field, and the check below makes sure the game counter
    // is beyond 1. Both must be reset by the load, which could not be seen if they were in their
    // initial state already.
    w->setPunkteHighlited(1);
    QVERIFY(w->ui->lcdNumber->intValue() > 1);

    MeldungsHelfer meldungen;
    w->xmlLadeDatei = schreibeDatei(imDatenOrdner("ohne.xml"), text);
    w->loadXmlProtokoll();
    QCOMPARE(w->uebersichtModel->rowCount(), 0);
    QStringList geladen = geladeneAnzeige(w.get());
    QVERIFY2(geladen.contains(QStringLiteral("spielnr=1")), qPrintable(geladen.join(QLatin1Char('\n'))));
    QCOMPARE(geladen.filter(QStringLiteral("markiert")).size(), 0);

    // The load runs the totals of the empty sheet: no points, the places by seat among the
    // members (Anna, Jörg), no card money in series 2. A restart leaves the block empty
    // until the first game; everything else it shows as the load does.
    const QStringList werte = geladen.filter(QRegularExpression(QStringLiteral("^abrechnung3 \\d+:[1-9]")));
    QCOMPARE(werte.size(), 8 * 3);
    // With no points for anybody the first member takes place 1 at 0.00 and the second member
    // place 2 at 1.50. The last row is the sum, so the third player ends with 1.50 as well.
    for (const char* zelle : {"abrechnung3 2:1=0", "abrechnung3 2:3=0", "abrechnung3 3:1=0.00",
                              "abrechnung3 5:1=0.00", "abrechnung3 5:2=0.00", "abrechnung3 5:3=1.50",
                              "abrechnung3 7:3=1.50"})
        QVERIFY2(werte.contains(QLatin1String(zelle)), zelle);
    // These cells are taken out of the snapshot so that the rest can be compared directly with the
    // window after a restart, where they are empty.
    for (const QString& wert : werte)
        geladen.removeOne(wert);

    w.reset();
    w = std::make_unique<MainWindow>();
    QCOMPARE(geladeneAnzeige(w.get()), geladen);
}

void TestXmlProtokoll::ladenSperrtWieNeustart_data()
{
    QTest::addColumn<bool>("mitSpielen");
    QTest::newRow("mit Spielen") << true;
    QTest::newRow("ohne Spiele") << false;
}

void TestXmlProtokoll::ladenSperrtWieNeustart()
{
    // "Laden" after "Neu": the loaded list is started as a restart shows it, with its seat
    // order, its number of games and, once it holds games, its mode fixed.
    QFETCH(bool, mitSpielen);
    // The window starts with four players and five games, a different list from the one in the
    // file, and "Neu" then opens the set-up controls. The load has to close them again.
    auto w = fensterMitListe(grosseListe(5));
    neuMitDenSpielern(w.get());
    if (QTest::currentTestFailed())
        return;
    QString text = erwartetesXml();
    if (!mitSpielen)
        text.replace(QRegularExpression(QStringLiteral("<spiele>.*</spiele>"),
                                        QRegularExpression::DotMatchesEverythingOption),
                     QStringLiteral("<spiele/>"));
    MeldungsHelfer meldungen;
    w->xmlLadeDatei = schreibeDatei(imDatenOrdner("geladen.xml"), text.toUtf8());
    w->loadXmlProtokoll();
    QCOMPARE(meldungen.texte().filter(QStringLiteral("nicht geladen")), QStringList());
    QCOMPARE(w->uebersichtModel->rowCount(), mitSpielen ? 4 : 0);
    const QStringList geladen = bedienung(w.get());
    QVERIFY2(geladen.contains(QStringLiteral("pbUp=0")), qPrintable(geladen.join(QLatin1Char(' '))));
    // With games loaded the mode is fixed (menuModus=0), without games it can still be changed
    // (menuModus=1), although the seats are closed in both cases.
    QVERIFY(geladen.contains(QStringLiteral("menuModus=%1").arg(!mitSpielen)));

    w.reset();
    w = std::make_unique<MainWindow>();
    QCOMPARE(bedienung(w.get()), geladen);
}

void TestXmlProtokoll::sitzwechselNachLadenAendertNichts()
{
    // "Neu" with the players kept leaves the seat buttons open; the loaded list holds four
    // games. A seat move, by the button or by the slot, then a game and its deletion, and a
    // restart: the stored games keep their players.
    auto w = fensterMitListe(grosseListe(5));
    neuMitDenSpielern(w.get());
    if (QTest::currentTestFailed())
        return;
    MeldungsHelfer meldungen;
    w->xmlLadeDatei = schreibeDatei(imDatenOrdner("geladen.xml"), erwartetesXml().toUtf8());
    w->loadXmlProtokoll();
    const auto tabellen = alleTabellen();
    const QStringList vorher = fensterStand(w.get());
    const QStringList staende = {w->lePunkte1->text(), w->lePunkte2->text(), w->lePunkte3->text()};
    // The standings are game points plus Seeger-Fabian points with the factors 50 and 40. Anna:
    // -48 and one lost game, -48-50=-98. Bernd: 96, one game won and one lost by an opponent,
    // 96+50+40=186. Jörg: 23+50+40=113.
    QCOMPARE(staende, QStringList({"Anna: -98-G0-V1", "Bernd: 186-G1-V0", "Jörg: 113-G1-V0"}));
    meldungen.leeren();

    w->ui->tabWidget->setCurrentWidget(w->ui->tabEinstellungen);
    waehleSitz(w.get(), 1);
    // A click on a disabled button does nothing, so the click tests the button and the direct call
    // below tests that the slot refuses by itself.
    w->ui->pbUp->click();
    w->onUp();
    waehleSitz(w.get(), 1);
    w->onDown();
    QCOMPARE(meldungen.meldungen.size(), 0);
    QCOMPARE(alleTabellen(), tabellen);
    // The snapshot contains the current page, so the page is switched back before the comparison.
    w->ui->tabWidget->setCurrentWidget(w->ui->tabSpieleListe);
    QStringList nachher = fensterStand(w.get());
    QCOMPARE(nachher, vorher);

    // The next game is game 5, shown as such; deleting it leaves the four loaded games.
    ListenHilfe::eintragen(w.get(), meldungen, ListenHilfe::kreuzRecord(w.get(), 0));
    QCOMPARE(ListenHilfe::zeilen(), QList<int>({1, 2, 3, 4, 5}));
    QCOMPARE(w->uebersichtModel->rowCount(), 5);
    QCOMPARE(ListenHilfe::uebersichtZeile(w.get(), 4).value(0), QStringLiteral("5"));
    QCOMPARE(ListenHilfe::uebersichtZeile(w.get(), 4).value(12), QStringLiteral("24"));
    // The game to delete is the current row of the overview, so the last row is made current
    // before the button is clicked.
    w->tvUebersicht->selectionModel()->setCurrentIndex(w->uebersichtModel->index(4, 0),
                                                       QItemSelectionModel::ClearAndSelect);
    // Must be set before the click, because the deletion asks back and waits for the answer.
    meldungen.antworte(QMessageBox::Yes);
    w->pbEintragLoeschen->click();
    QCOMPARE(alleTabellen(), tabellen);
    QCOMPARE(w->uebersichtModel->rowCount(), 4);

    // The restart reads everything from the database again. Had a seat move reached the tables,
    // the points would now stand under other names.
    w.reset();
    w = std::make_unique<MainWindow>();
    QCOMPARE(QStringList({w->lePunkte1->text(), w->lePunkte2->text(), w->lePunkte3->text()}), staende);
    QCOMPARE(ListenHilfe::spalte(w->teilnehmerModel, 1), QStringList({"Anna", "Bernd", "Jörg & \"Jo\""}));
    QCOMPARE(w->uebersichtModel->headerData(12, Qt::Horizontal).toString(), QStringLiteral("Anna"));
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
    // Bierlachs mode stops onSaveListe but not the backup, which is expected to be written all the
    // same.
    w2->modus = 2;
    // Shortens the running timer to 20 ms; the test never starts it, so it also shows that the
    // window does. QTRY_VERIFY processes events while waiting, without which the timer could not
    // fire.
    w2->timerSicherheitskopie->setInterval(20);
    QTRY_VERIFY_WITH_TIMEOUT(liesDatei(kopie) != QByteArray("alt"), 5000);
    w2->timerSicherheitskopie->stop();
    QCOMPARE(QString::fromUtf8(liesDatei(kopie)), w2->xmlText + QLatin1Char('\n'));
    QVERIFY(w2->xmlText.contains(QStringLiteral("modus=\"Ergebnis\"")));
    // Game 4 is the last one of the list, so its presence shows the games were written to the end.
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
    // A hard link gives the same file a second name. Writing into the old file would show under
    // both names, replacing it by a new file changes just the first. Both names have to be on the
    // same file system, as they are in one folder.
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
    // Fails here when pdftoppm is missing or could not read the file, before the size of an empty
    // image is used for the calculations below.
    QVERIFY(!normal.isNull());
    QVERIFY(normal.width() < normal.height());

    // The whole sheet, scaled to fit the page with its aspect ratio kept...
    const QRect flaeche = dunkleFlaeche(normal);
    const QRectF quelle = w->scene->sceneRect();
    // The smaller of the two ratios lets the whole sheet fit. For a sheet of 730 x 1300 on 248 x
    // 351 pixels these are 0.34 and 0.27, so 0.27 applies: the height fills the page and the width
    // takes about 197 pixels.
    const double massstab = qMin(normal.width() / quelle.width(), normal.height() / quelle.height());
    QVERIFY2(flaeche.height() >= 0.9 * quelle.height() * massstab
                 && flaeche.width() >= 0.9 * quelle.width() * massstab,
             qPrintable(QStringLiteral("%1x%2").arg(flaeche.width()).arg(flaeche.height())));
    // At least one direction must be used almost fully. Without this check a sheet that is
    // complete but far too small on the page would depend on the scene rectangle alone.
    QVERIFY(qMax(flaeche.width() / double(normal.width()), flaeche.height() / double(normal.height())) > 0.9);

    // ...at any zoom and scroll position of the view.
    w->listView->scale(5.0, 5.0);
    w->listView->resize(400, 300);
    w->listView->ensureVisible(QRectF(700, 1250, 10, 10));
    w->onSaveListe(false);
    const QImage gross = pdfBild(w->pdfDatei);
    const QRect flaecheGross = dunkleFlaeche(gross);
    // One pixel of difference per edge is allowed for rounding in the rendering.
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
    // The tables as they were when the file was saved; the load in the other window has to
    // reproduce them row by row.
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
    // Drops the announcement of the constructor, so that the check after the load sees the load's
    // own messages only.
    meldungen.leeren();
    QCOMPARE(w->teilnehmerModel->rowCount(), 4);
    QSignalSpy geber(w.get(), &MainWindow::messageKartengeber);
    // The amount fields' handlers recompute the totals; none of them may run mid-load.
    QList<QSharedPointer<QSignalSpy>> feldHandler;
    // A QSignalSpy cannot be copied, so the list holds shared pointers. The spies must be
    // connected before the load; afterwards each of them has to be empty although the texts of the
    // fields did change.
    for (QLineEdit* feld : {w->ui->leKartengeld, w->ui->leVerlSpiele1Bis5, w->ui->leVerlSpieleAb6,
                            w->ui->lePreisSkat, w->ui->leGewSpieleAbzglVerlSpiele,
                            w->ui->leVerlSpieleDerGegenspieler3, w->ui->leVerlSpieleDerGegenspieler4})
        feldHandler << QSharedPointer<QSignalSpy>::create(feld, &QLineEdit::textChanged);
    // A marker text: the load must write this field anew.
    w->lePunkte1->setText(QStringLiteral("alt"));
    w->xmlLadeDatei = datei;
    w->loadXmlProtokoll();

    QVERIFY2(meldungen.meldungen.isEmpty(), qPrintable(meldungen.texte().join(QLatin1Char('|'))));
    QCOMPARE(abfrage(QStringLiteral("SELECT * FROM SpielListe")), spiele);
    QCOMPARE(abfrage(QStringLiteral("SELECT * FROM Teilnehmer")), teilnehmer);
    // The date is stored as 2026-12-18, while the file and its name carry it as 18-12-2026. Table
    // 7, series 2, 36 games and group AB are taken from the file too.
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
    // The amount fields and the summary labels show one decimal, as after typing.
    QCOMPARE(w->ui->leKartengeld->text(), QStringLiteral("1.0"));
    QCOMPARE(w->ui->leVerlSpiele1Bis5->text(), QStringLiteral("1.5"));
    // The amount has to reach the settings as well, otherwise the next start would show the 3.0
    // from before.
    QCOMPARE(w->settings->value(QStringLiteral("Kartengeld")).toDouble(), 1.0);
    QCOMPARE(w->abrechnungZeilen3.size(), 8);
    QCOMPARE(w->abrechnungZeilen3[3][0].text->toPlainText(), QStringLiteral("Kartengeld 1.0 Euro"));
    QCOMPARE(w->abrechnungZeilen3[4][0].text->toPlainText(),
             QStringLiteral("Verlorene Spiele 1-5 1.5 ab 6 2.0 Euro"));
    QCOMPARE(w->abrechnungZeilen3[6][0].text->toPlainText(),
             QStringLiteral("Startgeld 10.0 Euro 1. Serie"));
    QCOMPARE(w->ui->leVerlSpieleDerGegenspieler3->text(), QStringLiteral("40"));
    for (const auto& spy : feldHandler)
        QVERIFY(spy->isEmpty());
    QCOMPARE(w->verlSpieleDerGegenSpieler3, 40);
    QCOMPARE(w->platz2, 1.5);
    QCOMPARE(w->vereinsname, QStringLiteral("Skatclub <Herz>"));
    QCOMPARE(w->gruppe, QStringLiteral("AB"));
    QCOMPARE(w->bierlachsSummen.keys(), QList<int>({0, 1, 2}));
    // Four games at a table of three bring the deal to the second seat (4 mod 3 = 1), and the
    // announcement below names the player sitting there, once.
    QCOMPARE(w->geberIndex, 1);
    QCOMPARE(geber.size(), 1);
    QCOMPARE(geber.at(0).at(0).toString(), QStringLiteral("Geber ") + w->kurzName(QStringLiteral("Bernd")));
    QCOMPARE(w->ui->tabWidget->currentWidget(), w->ui->tabSpieleListe);
    // The sheet is drawn again: 36 game rows and the totals row, the loaded games in it.
    QCOMPARE(w->spielRaster.size(), 37);
    QCOMPARE(w->spielRaster[0][0].text->toPlainText(), QStringLiteral("24"));
    QCOMPARE(w->spielRaster[3][0].text->toPlainText(), QStringLiteral("23"));
    // Four games are loaded, so the fifth row of the sheet must be empty, although the list before
    // had five games.
    QVERIFY(w->spielRaster[4][0].text->toPlainText().isEmpty());
    for (int i = 1; i <= 3; ++i)
        QVERIFY(w->ui->tabWidget->isTabEnabled(i));
    // The standings of the loaded list, with Seeger-Fabian points; the fourth field of the
    // list before is emptied.
    QCOMPARE(w->lePunkte1->text(), QStringLiteral("Anna: -98-G0-V1"));
    QCOMPARE(w->lePunkte2->text(), QStringLiteral("Bernd: 186-G1-V0"));
    QVERIFY(w->lePunkte4->text().isEmpty());

    // The loaded list saves to the same document again, and the next game is number 5.
    w->onSaveListe(false);
    // Closes the circle: what was loaded is written back as the identical document. A detail lost
    // by the load would be missing here.
    QCOMPARE(w->xmlText, erwartetesXml());
    ListenHilfe::eintragen(w.get(), meldungen, ListenHilfe::kreuzRecord(w.get(), 0));
    QCOMPARE(ListenHilfe::zeilen(), QList<int>({1, 2, 3, 4, 5}));
    QCOMPARE(w->uebersichtModel->rowCount(), 5);
}

void TestXmlProtokoll::vierSpielerErgebnisUndGruppen()
{
    auto w = fensterMitListe(dreierListe());
    // A hand-written file that differs from what the program saves: the games are in reverse
    // order, attributes are left out, and one "ja" is in lower case. %1 is filled with the group
    // for each of the two loads.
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
    // A file in Ergebnis mode leaves the time limit of the window as it was, unlike the load in
    // Turnier mode, which sets it to 0.
    QCOMPARE(w->zeitLimit, zeitLimit);
    // Two games of ten: the dealer of the loaded list is announced in Ergebnis mode too.
    QCOMPARE(geber.size(), 1);
    // Two games at a table of four bring the deal to the third seat, C.
    QCOMPARE(geber.at(0).at(0).toString(), QStringLiteral("Geber C"));
    // The standing is the value of the one game won, 20, with nothing added to it.
    QCOMPARE(w->lePunkte4->text(), QStringLiteral("D: 20-G1-V0"));
    // The rows are numbered by the attribute nr and stored in that order, not in the order of the
    // file. Points that the file does not give are stored as 0.
    QCOMPARE(abfrage(QStringLiteral("SELECT Zeile, Spiel, Spieler3, Spieler4 FROM SpielListe")),
             QList<QVariantList>({{1, 9, -36, 0}, {2, 10, 0, 20}}));
    // Just the exact spelling "Ja" counts. The lower-case "ja" of B is stored as "Nein", and so is
    // an attribute that is absent, as for C and D.
    QCOMPARE(abfrage(QStringLiteral("SELECT * FROM Teilnehmer")),
             QList<QVariantList>({{1, "A", "Ja", "Nein"}, {2, "B", "Nein", "Ja"},
                                  {3, "C", "Nein", "Nein"}, {4, "D", "Nein", "Nein"}}));
    // ZZ is not among the groups of the chooser, so it is shown there and the chooser is locked.
    QCOMPARE(w->ui->cmbGruppenId->currentText(), QStringLiteral("ZZ"));
    QVERIFY(!w->ui->cmbGruppenId->isEnabled());
    QCOMPARE(w->gruppe, QStringLiteral("ZZ"));
    settingsWieImFenster(w.get());

    // A group the chooser lists is taken, the chooser left as it is.
    w.reset();
    auto w2 = fensterMitListe(dreierListe());
    schreibeDatei(datei, text.arg(QStringLiteral("AC")).toUtf8());
    const QString vorher = w2->ui->cmbGruppenId->currentText();
    w2->xmlLadeDatei = datei;
    w2->loadXmlProtokoll();
    QCOMPARE(w2->gruppe, QStringLiteral("AC"));
    QCOMPARE(w2->ui->cmbGruppenId->currentText(), vorher);
    // The number of entries is unchanged, so loading AC added no second entry for it.
    QCOMPARE(w2->ui->cmbGruppenId->count(), 6);
    settingsWieImFenster(w2.get());
}

void TestXmlProtokoll::schlechteDateiAendertNichts_data()
{
    // Each row pairs the bytes of a bad file with a piece of the reason that the message has to
    // give. The files are derived from the valid document by one change, so nothing but that
    // change can be the cause of the refusal.
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("grund");
    const QString gut = erwartetesXml();
    // The last 40 characters include the closing tag of the root element, so the parser meets the
    // end of the file too early.
    QTest::newRow("abgeschnitten") << gut.left(gut.size() - 40).toUtf8() << "kein vollstaendiges XML";
    QString fremd = gut;
    fremd.replace(QStringLiteral("Kladdo"), QStringLiteral("Liste"));
    QTest::newRow("andere Wurzel") << fremd.toUtf8() << "Wurzelelement";
    QString fuenf = gut;
    // The valid document has three players; the two inserted here make five, one more than a table
    // holds.
    fuenf.replace(QStringLiteral("    <spiele>"),
                  QStringLiteral("<spieler4 name=\"D\"/><spieler5 name=\"E\"/><spiele>"));
    QTest::newRow("fuenf Spieler") << fuenf.toUtf8() << "nennt 5 Spieler";
    QString nan = gut;
    nan.replace(QStringLiteral("preisskat=\"10.00\""), QStringLiteral("preisskat=\"nan\""));
    QTest::newRow("Betrag nan") << nan.toUtf8() << "endliche Zahl";
    QString gruppe = gut;
    gruppe.replace(QStringLiteral("gruppe=\"AB\""), QStringLiteral("gruppe=\"A:B\""));
    QTest::newRow("Gruppe mit Doppelpunkt") << gruppe.toUtf8() << "Gruppen-ID";
    // Empty content is the sign for the test to write no file at all, which leads to the error on
    // opening.
    QTest::newRow("keine Datei") << QByteArray() << "kann nicht geoeffnet werden";
    // Works on a copy of the valid text, and replace() changes each occurrence of alt. A pattern
    // that does not occur would leave the document valid, and the row would fail because the file
    // is loaded.
    const auto mit = [&gut](const QString& alt, const QString& neu) {
        QString t = gut;
        return t.replace(alt, neu).toUtf8();
    };
    QTest::newRow("Name mit Tabulator")
        << mit(QStringLiteral("name=\"Bernd\""), QStringLiteral("name=\"Bernd&#9;Ott\""))
        << "\"spieler2\": Der Spielername \"Bernd?Ott\"";
    QTest::newRow("Faktor int-Grenze")
        << mit(QStringLiteral("gewsp-verlsp=\"50\""), QStringLiteral("gewsp-verlsp=\"2147483647\""))
        << "nicht zwischen 0 und 200";
    QTest::newRow("Attributname mit $")
        << mit(QStringLiteral(" spiel=\"24\""), QStringLiteral(" sp$iel=\"24\"")) << "kein XML-Name";
    QTest::newRow("langer Wert")
        << mit(QStringLiteral("gruppe=\"AB\""),
               QStringLiteral("gruppe=\"%1:\"").arg(QString(5000000, QLatin1Char('A'))))
        << "Gruppen-ID \"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA...\"";
    // Blanks after the root element are allowed in XML, so the document is valid and its size is
    // the only reason to refuse it.
    QTest::newRow("9 MB") << (gut.toUtf8() + QByteArray(9 * 1024 * 1024, ' ')) << "groesser als 8 MB";
    for (const NamenHilfe::SchlechterName& n : NamenHilfe::schlechteNamen(true)) {
        QString t = gut;
        t.replace(QStringLiteral("name=\"Bernd\""),
                  QStringLiteral("name=\"%1\"").arg(NamenHilfe::alsXmlAttribut(n.name)));
        // The expected reason depends on the name: a character that XML cannot hold stops the
        // parser, an empty name is reported as missing, and the others get as far as the check of
        // the player's name.
        QTest::newRow(n.fall) << NamenHilfe::xmlDatei(t)
                              << (!NamenHilfe::inXml(n.name) ? QStringLiteral("kein vollstaendiges XML-Dokument")
                                  : n.fehler == NamenHilfe::Fehler::Leer ? QStringLiteral("hat keinen Namen")
                                                                         : QStringLiteral("\"spieler2\": Der Spielername"));
    }
    QTest::newRow("US-ASCII mit UTF-8")
        << mit(QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<?xml version=\"1.0\" encoding=\"US-ASCII\"?>"))
        << "Zeichenkodierung \"US-ASCII\"";
    QTest::newRow("Kartengeld 1e300")
        << mit(QStringLiteral("kartengeld=\"1.00\""), QStringLiteral("kartengeld=\"1e300\"")) << "nicht zwischen 0 und 100";
    QTest::newRow("Preisskat negativ")
        << mit(QStringLiteral("preisskat=\"10.00\""), QStringLiteral("preisskat=\"-50\"")) << "nicht zwischen 0 und 100";
}

void TestXmlProtokoll::schlechteDateiAendertNichts()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, grund);
    // Four players and five games at table 3; these numbers are checked again at the end of the
    // test.
    DatenbankFixture f = grosseListe(5);
    auto w = fensterMitListe(f);
    const QString datei = imDatenOrdner("schlecht.xml");
    // For the row without content no file exists when the load starts.
    if (!inhalt.isEmpty())
        schreibeDatei(datei, inhalt);

    // Tables, settings and shown values are noted before the load. The three places are written
    // separately, so each has to be compared.
    const auto tabellen = alleTabellen();
    const auto einstellungen = alleEinstellungen(w->settings);
    const QString titel = w->lblListe->text();
    const QString feld = w->ui->leKartengeld->text();
    const double kartengeld = w->kartengeld;
    // The signals would announce a dealer or new totals to whoever listens, so a refused file must
    // not emit them even when the fields end up unchanged.
    QSignalSpy geber(w.get(), &MainWindow::messageKartengeber);
    QSignalSpy summe(w.get(), &MainWindow::messageSumme1);
    MeldungsHelfer meldungen;
    w->xmlLadeDatei = datei;
    w->loadXmlProtokoll();

    QCOMPARE(meldungen.meldungen.size(), 1);
    QCOMPARE(meldungen.meldungen[0].titel, QStringLiteral("FEHLER"));
    QVERIFY2(meldungen.meldungen[0].text.startsWith(QStringLiteral("Die Datei %1 wurde nicht geladen:\n").arg(datei)),
             qPrintable(meldungen.meldungen[0].text));
    QVERIFY2(meldungen.meldungen[0].text.contains(grund), qPrintable(meldungen.meldungen[0].text.left(300)));
    // Limits the length of the message to the path plus 300 characters, which the row with five
    // million letters would exceed if its value were quoted in full.
    QVERIFY(meldungen.meldungen[0].text.size() < datei.size() + 300);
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

void TestXmlProtokoll::ladenZeigtWasNeustartZeigt_data()
{
    QTest::addColumn<int>("spielerVorher");
    // With four players before, the load must also empty and hide the fourth standings field; with
    // three the number of seats stays the same.
    QTest::newRow("vier Spieler vorher") << 4;
    QTest::newRow("drei Spieler vorher") << 3;
}

void TestXmlProtokoll::ladenZeigtWasNeustartZeigt()
{
    // The window shows a list with other amounts, another list name and a game just entered
    // (its declarer marked, the next dealer announced); the file has other places and name.
    QFETCH(int, spielerVorher);
    DatenbankFixture f = spielerVorher == 4 ? grosseListe(5) : dreierListe();
    f.anzahlSpiele = 36;
    setzeBetraege();
    // These three come after setzeBetraege(), as they replace some of the amounts it has stored.
    // They differ from the file, so a value left over from the old list would be noticed.
    setzeEinstellung(QStringLiteral("Kartengeld"), 3.0);
    setzeEinstellung(QStringLiteral("platz2"), 0.5);
    setzeEinstellung(QStringLiteral("vereinsname"), QStringLiteral("Alter Club"));
    f.schreiben();
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    // Enters a game by the buttons, as a user does: the third player as declarer, then done, then
    // into the list. This leaves a marked field and a just announced dealer, which a window fresh
    // from a start would not have. The answer Yes has to be ready before the last click.
    w->ui->tbSpieler3->click();
    w->ui->pbFertig->click();
    meldungen.antworte(QMessageBox::Yes);
    w->ui->pbInListeEintragen->click();
    QCOMPARE(ListenHilfe::zeilen().size(), f.spiele.size() + 1);
    // Makes sure that there is a mark for the load to remove.
    QCOMPARE(geladeneAnzeige(w.get()).filter(QStringLiteral("markiert")).size(), 1);

    QString text = erwartetesXml();
    // The places get values that neither the old list nor the usual document has, so the expected
    // texts below can come from this file only.
    text.replace(QStringLiteral("platz1=\"0.00\""), QStringLiteral("platz1=\"1.60\""));
    text.replace(QStringLiteral("platz4=\"3.00\""), QStringLiteral("platz4=\"4.50\""));
    text.replace(QStringLiteral("verein=\"Skatclub &lt;Herz&gt;\""), QStringLiteral("verein=\"Club B\""));
    w->xmlLadeDatei = schreibeDatei(imDatenOrdner("andere.xml"), text.toUtf8());
    meldungen.leeren();
    w->loadXmlProtokoll();
    // After an entered game the dealer is announced in a box as well.
    QCOMPARE(meldungen.texte(), QStringList({QStringLiteral("Geber Bernd")}));

    const QStringList geladen = geladeneAnzeige(w.get());
    // The same amount appears in three forms: the field shows at least one decimal (1.6), the
    // summary block at least two (1.60), and the settings keep the plain number (1 for a card
    // money of 1.0).
    for (const QString& zeile :
         {QStringLiteral("lePlKosten1=1.6"), QStringLiteral("lePlKosten2=1.5"),
          QStringLiteral("lePlKosten4=4.5"), QStringLiteral("leKartengeld=1.0"),
          QStringLiteral("leListenName=Club B"), QStringLiteral("key platz1=1.6"),
          QStringLiteral("key platz2=1.5"), QStringLiteral("key platz4=4.5"),
          QStringLiteral("key Kartengeld=1"), QStringLiteral("key vereinsname=Club B"),
          QStringLiteral("abrechnung3 5:0=Platz: 1=1.60, 2=1.50, 3=2.50, 4=4.50 Euro"),
          QStringLiteral("kopfzelle=Club B"),
          QStringLiteral("stand=Anna: -98-G0-V1  "), QStringLiteral("stand=Bernd: 186-G1-V0  "),
          QStringLiteral("stand= verborgen "), QStringLiteral("geber=Geber Bernd 1")})
        QVERIFY2(geladen.contains(zeile), qPrintable(zeile));

    // A restart shows the same.
    w.reset();
    meldungen.leeren();
    w = std::make_unique<MainWindow>();
    QCOMPARE(geladeneAnzeige(w.get()), geladen);
}

void TestXmlProtokoll::nichtGespeichertHeisstNichtGeladen_data()
{
    // fehler is the kind handed to Schreibfehler, meldung a piece of the reason shown to the user.
    // The text is SQLite's own, or that of the trigger; for the row dropped silently there is no
    // database error, so the program has to notice it and find its own words.
    QTest::addColumn<QString>("fehler");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("Schreibsperre") << "sperre" << "database is locked";
    QTest::newRow("Spiel abgelehnt") << "SpielListe" << "Platte voll";
    QTest::newRow("Spieler abgelehnt") << "Teilnehmer" << "Platte voll";
    QTest::newRow("Spieler still verworfen") << "still" << "nicht gespeichert";
    QTest::newRow("Settings abgelehnt") << "Settings" << "Platte voll";
    QTest::newRow("Commit scheitert") << "commit" << "FOREIGN KEY";
}

void TestXmlProtokoll::nichtGespeichertHeisstNichtGeladen()
{
    QFETCH(QString, fehler);
    QFETCH(QString, meldung);
    // The window shows five games of four players at table 3 with a card money of 3.0; the
    // file holds another list.
    setzeBetraege();
    setzeEinstellung(QStringLiteral("Kartengeld"), 3.0);
    grosseListe(5).schreiben();
    MeldungsHelfer meldungen; // the list is complete: "Rundenende erreicht!"
    auto w = std::make_unique<MainWindow>();
    const QString datei = schreibeDatei(imDatenOrdner("andere.xml"), erwartetesXml().toUtf8());
    const auto tabellen = alleTabellen();
    const auto einstellungen = alleEinstellungen(w->settings);
    const QStringList vorher = fensterStand(w.get());
    // Checks that the snapshot is filled with the old list. Comparing two snapshots that lack
    // these entries would prove little.
    QVERIFY(vorher.contains(QStringLiteral("titel=Erstliste Tisch 3")));
    QVERIFY(vorher.contains(QStringLiteral("uebersicht4=5|12|1||||||||24|||24||||18")));
    QVERIFY(vorher.contains(QStringLiteral("blatt 4:14=48")));
    QVERIFY(vorher.contains(QStringLiteral("leKartengeld=3.0")));

    const auto laden = [&] {
        meldungen.leeren();
        w->xmlLadeDatei = datei;
        w->loadXmlProtokoll();
    };
    // Used after each failed load: one error box with the reason, and tables, settings and window
    // exactly as before. A failed check leaves this function only, therefore the test asks
    // currentTestFailed() after calling it.
    const auto nichtGeladen = [&] {
        QCOMPARE(meldungen.meldungen.size(), 1);
        QCOMPARE(meldungen.meldungen[0].titel, QStringLiteral("FEHLER"));
        QVERIFY2(meldungen.meldungen[0].text.startsWith(
                     QStringLiteral("Die Datei %1 wurde nicht geladen:\n").arg(datei)),
                 qPrintable(meldungen.meldungen[0].text));
        QVERIFY2(meldungen.meldungen[0].text.contains(meldung), qPrintable(meldungen.meldungen[0].text));
        QCOMPARE(alleTabellen(), tabellen);
        QCOMPARE(alleEinstellungen(w->settings), einstellungen);
        QCOMPARE(fensterStand(w.get()), vorher);
    };

    Schreibfehler f(fehler);
    f.setzen(w.get());
    if (QTest::currentTestFailed())
        return;
    QSignalSpy geber(w.get(), &MainWindow::messageKartengeber);
    QSignalSpy summe(w.get(), &MainWindow::messageSumme1);
    laden();
    nichtGeladen();
    if (QTest::currentTestFailed())
        return;
    // The window must not announce a dealer or totals of a list that was not stored.
    QVERIFY(geber.isEmpty() && summe.isEmpty());
    // The fault is removed before the restart, so that the new window starts on a database it can
    // write to.
    f.loesen(w.get());

    // A restart finds the list from before.
    w.reset();
    w = std::make_unique<MainWindow>();
    QCOMPARE(fensterStand(w.get()), vorher);

    // The same failure again, then none: the file loads.
    f.setzen(w.get());
    laden();
    nichtGeladen();
    // Comes before the check for failure, so the fault is gone in either case.
    f.loesen(w.get());
    if (QTest::currentTestFailed())
        return;
    // Also shows that the failed attempts left nothing behind that blocks a write, such as an open
    // transaction.
    laden();
    QVERIFY2(meldungen.meldungen.isEmpty(), qPrintable(meldungen.texte().join(QLatin1Char('|'))));
    QCOMPARE(ListenHilfe::zeilen(), QList<int>({1, 2, 3, 4}));
    QCOMPARE(abfrage(QStringLiteral("SELECT MgldNr FROM Teilnehmer")),
             QList<QVariantList>({{11}, {12}, {13}}));
    // The row from the file, compared first as stored by the load; the helper below then lets the
    // window write it again from its fields.
    const QList<QVariantList> settingsZeile = {{1, 7, 2, 36, 0, 0, QStringLiteral("2026-12-18"), QStringLiteral("AB")}};
    QCOMPARE(abfrage(QStringLiteral("SELECT * FROM Settings")), settingsZeile);
    settingsWieImFenster(w.get());
    QCOMPARE(w->lblListe->text(), QStringLiteral("XML-Liste Tisch 7"));
    QCOMPARE(w->uebersichtModel->rowCount(), 4);
    QCOMPARE(w->spielRaster[0][0].text->toPlainText(), QStringLiteral("24"));
    QCOMPARE(w->ui->leKartengeld->text(), QStringLiteral("1.0"));
    QCOMPARE(w->settings->value(QStringLiteral("Kartengeld")).toDouble(), 1.0);
}

void TestXmlProtokoll::dateiDialog()
{
    auto w = fensterMitListe(dreierListe());
    w->onSaveListe(false);
    const QString datei = w->xmlDatei;
    // Table 9 and the title "vorher" differ from the file, so it is visible whether a load has
    // taken place.
    w->ui->spbTischNr->setValue(9);
    w->lblListe->setText(QStringLiteral("vorher"));

    // Cancelled: nothing changes.
    QStringList gesehen;
    // Created before onLoadXml(), which does not return until its dialog has been closed.
    auto helfer = beantworteDateiDialog(QString(), &gesehen);
    w->xmlLadeDatei = QStringLiteral("alt");
    w->onLoadXml();
    // False if the dialog never appeared. Without this check a slot that opens nothing would pass
    // as cancelled.
    QVERIFY(helfer->fertig());
    QCOMPARE(gesehen, QStringList({"XML-Datei oeffnen...", datenOrdner(), "XML-Dateien (*.xml)"}));
    // Cancelling clears the name that was there, so the path of an earlier load is not left
    // behind.
    QVERIFY(w->xmlLadeDatei.isEmpty());
    QCOMPARE(w->lblListe->text(), QStringLiteral("vorher"));

    gesehen.clear();
    helfer = beantworteDateiDialog(datei, &gesehen);
    w->onLoadXml();
    QVERIFY(helfer->fertig());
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

    // The window is the parent, so the dock cannot outlive it. The folder is the one the list was
    // just saved to.
    w->dockFileView = new DockFileView(datenOrdner(), w.get());
    w->addDockWidget(Qt::RightDockWidgetArea, w->dockFileView);
    QTreeView* liste = w->dockFileView->ui->treeView;
    // The save also put a PDF into the folder; one row means the dock lists the XML file alone.
    QCOMPARE(w->dockFileView->model->rowCount(), 1);
    liste->setCurrentIndex(w->dockFileView->model->index(0, 0));
    // A QPointer becomes null when its object is destroyed, which lets the test watch the dock
    // after the window has let go of it.
    QPointer<DockFileView> dock = w->dockFileView;
    w->onLoadXmlOk();
    QVERIFY(!w->dockFileView);
    QCOMPARE(w->xmlLadeDatei, imDatenOrdner(xmlName));
    QCOMPARE(w->lblListe->text(), QStringLiteral("XML-Liste Tisch 7"));
    // The window forgets the dock at once, but the object itself may go later in the event loop,
    // which QTRY_VERIFY keeps running while it waits.
    QTRY_VERIFY(dock.isNull());
}

// Amounts of a file with two and three decimals, some below what their field takes while typing:
// shown, stored, counted and written back as they came, and a restart shows the same.
void TestXmlProtokoll::betraegeMitAllenStellen()
{
    auto w = fensterMitListe(dreierListe());
    QString text = erwartetesXml();
    // Series 1 is chosen because start money is charged in the first series only; in series 2 the
    // 0.05 would not appear in the sums below.
    const QList<QPair<QString, QString>> ersetzungen = {
        {"serie=\"2\"", "serie=\"1\""},           {"kartengeld=\"1.00\"", "kartengeld=\"0.25\""},
        {"verlsp1-5=\"1.50\"", "verlsp1-5=\"0.125\""}, {"verlspab6=\"2.00\"", "verlspab6=\"12.345\""},
        {"preisskat=\"10.00\"", "preisskat=\"0.05\""}, {"platz2=\"1.50\"", "platz2=\"1.25\""},
        {"platz3=\"2.50\"", "platz3=\"2.125\""}};
    for (const auto& e : ersetzungen) {
        // replace() does nothing when the pattern is absent. Without this check a changed document
        // would let the test run with the usual amounts.
        QVERIFY2(text.contains(e.first), qPrintable(e.first));
        text.replace(e.first, e.second);
    }
    MeldungsHelfer meldungen;
    w->xmlLadeDatei = schreibeDatei(imDatenOrdner("betraege.xml"), text.toUtf8());
    w->loadXmlProtokoll();
    QCOMPARE(w->lblListe->text(), QStringLiteral("XML-Liste Tisch 7"));
    QCOMPARE(w->ui->spbSerie->value(), 1);

    // The fields, the amounts and the settings store.
    Ui_MainWindow* ui = w->ui;
    // felder, texte, betraege, schluessel and werte belong together by index: entry i is the
    // field, its text, the window's amount, its settings key and the expected number. A new amount
    // has to be added at the same place in each, and to the loop's limit.
    const QList<QLineEdit*> felder = {ui->lePlKosten1, ui->lePlKosten2, ui->lePlKosten3, ui->lePlKosten4,
                                      ui->leKartengeld, ui->leVerlSpiele1Bis5, ui->leVerlSpieleAb6,
                                      ui->lePreisSkat};
    // At least one decimal is shown and further ones are kept: 3.00 from the file reads "3.0",
    // while 12.345 is not rounded.
    const QStringList texte = {"0.0", "1.25", "2.125", "3.0", "0.25", "0.125", "12.345", "0.05"};
    const double* betraege[] = {&w->platz1, &w->platz2, &w->platz3, &w->platz4, &w->kartengeld,
                                &w->verlSpiel1Bis5, &w->verlSpielAb6, &w->preisskat};
    const char* schluessel[] = {"platz1", "platz2", "platz3", "platz4", "Kartengeld",
                                "VerlSpiel1Bis5", "VerlSpielAb6", "Preisskat"};
    const double werte[] = {0.0, 1.25, 2.125, 3.0, 0.25, 0.125, 12.345, 0.05};
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(felder[i]->text(), texte[i]);
        QCOMPARE(*betraege[i], werte[i]);
        QCOMPARE(einstellung(QString::fromLatin1(schluessel[i])).toDouble(), werte[i]);
    }

    // The summary block: Anna lost one game, Anna and Jörg are members (Jörg first by points),
    // Anna and Bernd play for the start money.
    QStringList block;
    blattTexte(w.get(), block);
    // The sums in row 7 add up rows 3 to 6. Anna: 0.25 card money + 0.125 for one lost game + 1.25
    // for place 2 + 0.05 start money = 1.675. Bernd: 0.25 + 0.05 = 0.30. Jörg is first among the
    // members at 0.00 and pays the 0.25 card money.
    for (const QString& zeile : {
             QStringLiteral("abrechnung3 3:0=Kartengeld 0.25 Euro"),
             QStringLiteral("abrechnung3 4:0=Verlorene Spiele 1-5 0.125 ab 6 12.345 Euro"),
             QStringLiteral("abrechnung3 5:0=Platz: 1=0.00, 2=1.25, 3=2.125, 4=3.00 Euro"),
             QStringLiteral("abrechnung3 6:0=Startgeld 0.05 Euro 1. Serie"),
             QStringLiteral("abrechnung3 3:1=0.25"), QStringLiteral("abrechnung3 3:3=0.25"),
             QStringLiteral("abrechnung3 4:1=0.125"), QStringLiteral("abrechnung3 4:2=0.00"),
             QStringLiteral("abrechnung3 5:1=1.25"), QStringLiteral("abrechnung3 5:3=0.00"),
             QStringLiteral("abrechnung3 6:1=0.05"), QStringLiteral("abrechnung3 6:2=0.05"),
             QStringLiteral("abrechnung3 6:3=0.00"), QStringLiteral("abrechnung3 7:1=1.675"),
             QStringLiteral("abrechnung3 7:2=0.30"), QStringLiteral("abrechnung3 7:3=0.25")})
        QVERIFY2(block.contains(zeile), qPrintable(zeile + QLatin1Char('\n') + block.join(QLatin1Char('\n'))));

    // The results lines carry the money without the start money.
    QStringList kosten;
    const QStringList namen = ListenHilfe::spalte(w->ranglisteModel, Rangliste::Name);
    for (int i = 0; i < namen.size(); ++i)
        kosten << namen.at(i) + QLatin1Char('=') + ListenHilfe::spalte(w->ranglisteModel, Rangliste::Kosten).at(i);
    // The ranking is ordered by result; sorting the lines by name keeps the expected list
    // independent of that order.
    kosten.sort();
    // The sums from the block less the 0.05 start money: 1.675-0.05=1.625 and 0.30-0.05=0.25.
    QCOMPARE(kosten, QStringList({"Anna=1.625", "Bernd=0.25", QStringLiteral("Jörg & \"Jo\"=0.25")}));

    // The second list counts with the same money.
    QStringList anZweitliste;
    w->einstellungenAnhaengen(anZweitliste);
    // The eight amounts follow the first entry of the list, in the order of felder and with the
    // same texts, so no decimals are lost on the way.
    QCOMPARE(anZweitliste.mid(1, 8), texte);

    // The next save writes the file as it came.
    w->onSaveListe(false);
    // The file has at least two decimals, so 3.00 keeps its zeros and 0.125 its third digit. A
    // rounding anywhere between load and save would show here.
    QCOMPARE(w->xmlText, text);
    QCOMPARE(liesDatei(w->xmlDatei), (text + QLatin1Char('\n')).toUtf8());

    const QStringList geladen = geladeneAnzeige(w.get());
    w.reset();
    w = std::make_unique<MainWindow>();
    QCOMPARE(geladeneAnzeige(w.get()), geladen);
    QVERIFY(meldungen.meldungen.isEmpty());
}

void TestXmlProtokoll::faktorNachDemLaden_data()
{
    QTest::addColumn<int>("spieler");
    QTest::addColumn<QString>("feld");
    QTest::addColumn<QString>("stand");
    // Anna lost one game, Bernd and Jörg won one each (Dora none).
    QTest::newRow("drei, gewonnene Spiele") << 3 << "leGewSpieleAbzglVerlSpiele" << "Anna: -65-G0-V1";
    QTest::newRow("drei, Gegenspieler") << 3 << "leVerlSpieleDerGegenspieler3" << "Bernd: 163-G1-V0";
    QTest::newRow("vier, gewonnene Spiele") << 4 << "leGewSpieleAbzglVerlSpiele" << "Anna: -65-G0-V1";
    QTest::newRow("vier, Gegenspieler") << 4 << "leVerlSpieleDerGegenspieler4" << "Dora: 17-G0-V0";
}

// A Seeger-Fabian factor typed after "Laden": the standings follow it as a restart shows them.
void TestXmlProtokoll::faktorNachDemLaden()
{
    QFETCH(int, spieler);
    QFETCH(QString, feld);
    QFETCH(QString, stand);
    QString text = erwartetesXml();
    // The fourth player is inserted before the games. She has no points in them, so the points of
    // the others stay as they are.
    if (spieler == 4)
        text.replace(QStringLiteral("    <spiele>\n"),
                     QStringLiteral("    <spieler4 mgldnr=\"14\" name=\"Dora\" mitglied=\"Ja\" preisskat=\"Ja\"/>\n"
                                    "    <spiele>\n"));
    MeldungsHelfer meldungen;
    auto w = std::make_unique<MainWindow>();
    w->xmlLadeDatei = schreibeDatei(imDatenOrdner("faktor.xml"), text.toUtf8());
    w->loadXmlProtokoll();
    QCOMPARE(w->teilnehmerModel->rowCount(), spieler);
    // The factors count in the standings only while this setting is on; otherwise typing 17 would
    // change nothing.
    QVERIFY(einstellung("spielstandmitfabianpunkten").toBool());
    // Takes w by reference, so after neuStarten has replaced the window the same function reads
    // the new one.
    const auto staende = [&w] { return FensterHilfe::anzeige(w.get()).filter(QRegularExpression(QStringLiteral("^Stand "))); };
    const QStringList vorher = staende();
    QCOMPARE(vorher.size(), spieler);

    auto* le = w->findChild<QLineEdit*>(feld);
    QVERIFY(le);
    // The factor is typed by key events and not by setText(), so it passes through the field like
    // user input: Delete removes the selected old value, then 1 and 7 arrive one after the other.
    le->setFocus();
    le->selectAll();
    QTest::keyClick(le, Qt::Key_Delete);
    QTest::keyClicks(le, QStringLiteral("17"));
    const QStringList nachher = staende();
    QVERIFY(nachher != vorher);
    // Exactly one standings line may carry the expected result, which also fixes which player it
    // belongs to.
    QVERIFY2(nachher.filter(QStringLiteral(": ") + stand).size() == 1, qPrintable(nachher.join(QLatin1Char('\n'))));

    // The new window reads the factor and the list from what was stored, so equal standings show
    // that the typed value was saved and not merely displayed.
    FensterHilfe::neuStarten(w);
    QCOMPARE(staende(), nachher);
    QVERIFY2(meldungen.meldungen.isEmpty(), qPrintable(meldungen.texte().join(QLatin1Char('|'))));
}

// The class with Q_OBJECT is defined in a .cpp file, so the code generated by moc has to be
// included here, after the class, or the linker would miss its meta-object.
KLADDO_TEST_MAIN(TestXmlProtokoll)
#include "tst_xmlprotokoll.moc"
