// The help viewer on the compiled help book and on small probe collections.
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpIndexWidget>
#include <QImage>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>

#include <memory>

#include "helpwidget.h"
#include "mainwindow.h"
#include "testhilfe.h"
#include "ui_mainwindow.h"

using namespace TestHilfe;

namespace {

// Builds the path from the directory of the test program, so it does not depend on the working
// directory of the run.
QString probe(const char* name)
{
    return QStringLiteral("%1/../docs/probe/%2.qhc")
        .arg(QCoreApplication::applicationDirPath(), QString::fromLatin1(name));
}

QString titel(HelpWidget* h)
{
    return h->helpBrowser->documentTitle();
}

// The file name leaves out the fragment; where the anchor matters, the test reads it from the
// source URL.
QString seite(HelpWidget* h)
{
    return h->helpBrowser->source().fileName();
}

// Reads the page straight from the collection, without opening it in the browser or changing its
// history. It needs an existing help engine. A page that is not in the book gives an empty text,
// which makes the contains() checks fail.
QString inhalt(HelpWidget* h, const QString& datei)
{
    return QString::fromUtf8(h->helpBrowser->helpEngine()->fileData(
        QUrl(QStringLiteral("qthelp://example.kladdo.hilfe/doc/") + datei)));
}

// Clicks the first link of the shown page that points to href, as the list keeper would.
void klickeLink(HelpWidget* h, const QString& href)
{
    QTextBrowser* b = h->helpBrowser;
    // Positions in the text are usable for clicking once the page is laid out in an exposed
    // window. The size leaves room for the links to be visible without scrolling. A later call in
    // the same test finds the window open and skips this.
    if (!h->isVisible()) {
        h->resize(1000, 800);
        h->show();
        QVERIFY(QTest::qWaitForWindowExposed(h));
    }
    for (QTextBlock block = b->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // The target is compared as written in the page, including a fragment:
            // "modi.html#zeitlimit" is not found by "modi.html".
            if (f.charFormat().anchorHref() != href)
                continue;
            QTextCursor c(b->document());
            // Aims at the middle of the link text: a fragment at position 100 with 12 characters
            // is clicked at 106, well away from the edges, where the click could miss it.
            c.setPosition(f.position() + f.length() / 2);
            const QPoint punkt = b->cursorRect(c).center();
            QTest::mouseClick(b->viewport(), Qt::LeftButton, Qt::NoModifier, punkt);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("kein Link auf %1").arg(href)));
}

// Selects the keyword in the index view and activates it as a double click would.
void stichwortAktivieren(HelpWidget* h, const QString& stichwort)
{
    QHelpIndexWidget* index = h->helpBrowser->helpEngine()->indexWidget();
    index->filterIndices(stichwort);
    QModelIndex i;
    // The filter can leave other keywords that merely contain the text, so the entry is picked by
    // exact comparison.
    for (int r = 0; r < index->model()->rowCount(); ++r)
        if (index->model()->index(r, 0).data().toString() == stichwort)
            i = index->model()->index(r, 0);
    // A failed check in a helper leaves just the helper. The test is marked as failed but runs on
    // in its caller.
    QVERIFY2(i.isValid(), qPrintable(stichwort));
    index->setCurrentIndex(i);
    index->activateCurrentItem();
}

} // namespace

// Most tests build a HelpWidget on its own, either on the default collection or on a given path.
// The last one goes through MainWindow, because the page shown at the first start is decided
// there.
class TestHilfeBuch : public QObject
{
    Q_OBJECT

private slots:
    void init() { allesLoeschen(); }

    void aufbauUndStartseite();
    void kapitelUndStichworte();
    void navigation();
    void bilderUndRessourcenNurAusDerSammlung();
    void kennungen();
    void stichwortMitZweiSeitenOeffnetNichts();
    void zweiteStartseiteZaehlt();
    void titelMitKleinbuchstabeZaehltNicht();
    void fehlendeSammlung();
    void sammlungWirdNurGelesen();
    void inhaltDesBuches();
    void kurzanleitungBeimErstenStart();
};

void TestHilfeBuch::aufbauUndStartseite()
{
    HelpWidget h(nullptr);
    // The engine pointer tells whether the collection could be opened; it is null in
    // fehlendeSammlung(), where the splitter also has no children and the tool bar is missing.
    QVERIFY(h.helpBrowser->helpEngine());
    QCOMPARE(h.orientation(), Qt::Horizontal);
    QCOMPARE(h.count(), 1);
    auto* tabs = h.findChild<QTabWidget*>();
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Kapitel"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Stichworte"));
    QCOMPARE(tabs->minimumWidth(), 100);
    QCOMPARE(h.toolBar->windowTitle(), QStringLiteral("DocuToolBar"));
    QCOMPARE(h.toolBar->orientation(), Qt::Vertical);
    QCOMPARE(h.toolBar->iconSize(), QSize(24, 24));
    QStringList aktionen;
    for (QAction* a : h.toolBar->actions())
        aktionen << a->text();
    QCOMPARE(aktionen, QStringList({"Home", "Rueckwaerts", "Vorwaerts"}));
    QVERIFY(!h.homeAction->icon().isNull());

    QVERIFY(h.startUrl.isValid());
    QCOMPARE(h.startUrl.scheme(), QStringLiteral("qthelp"));
    QCOMPARE(h.helpBrowser->source(), h.startUrl);
    QCOMPARE(titel(&h), QStringLiteral("Kladdo"));
    // Showing the start page must not leave an entry in the history, so neither direction is
    // possible yet.
    QVERIFY(!h.backwardAction->isEnabled());
    QVERIFY(!h.forwardAction->isEnabled());
}

void TestHilfeBuch::kapitelUndStichworte()
{
    HelpWidget h(nullptr);
    QHelpEngine* engine = h.helpBrowser->helpEngine();
    QHelpContentModel* kapitel = engine->contentModel();
    // The help engine fills the content model in the background, so the rows appear some time
    // after the constructor. The same holds for the keyword model below.
    QTRY_VERIFY_WITH_TIMEOUT(kapitel->rowCount() > 0, 10000);
    const QModelIndex buch = kapitel->index(0, 0);
    QCOMPARE(buch.data().toString(), QStringLiteral("Kladdo"));
    // This list hides the helper function of the same name, which is why the helper is called with
    // a leading :: further down.
    QStringList titel;
    for (int r = 0; r < kapitel->rowCount(buch); ++r)
        titel << kapitel->index(r, 0, buch).data().toString();
    QCOMPARE(titel, QStringList({"Kurzanleitung", "Eine Liste einrichten",
                                 "Spiele eintragen und korrigieren", "Die Modi", "Dateien",
                                 "Netzwerk"}));

    // A chapter opens its page.
    const QModelIndex dateien = kapitel->index(4, 0, buch);
    // The signal of the view is emitted directly, which tests the connection to the browser
    // without having to hit the row with the mouse. Index 4 is the fifth chapter, "Dateien".
    emit engine->contentWidget()->activated(dateien);
    QCOMPARE(seite(&h), QStringLiteral("dateien.html"));
    QCOMPARE(::titel(&h), QStringLiteral("Dateien"));

    // A keyword with one page opens it.
    QTRY_VERIFY_WITH_TIMEOUT(engine->indexModel()->rowCount() > 20, 10000);
    stichwortAktivieren(&h, QStringLiteral("Bierlachs"));
    // The keyword leads to an anchor inside the page of the modes, so both the page and the
    // fragment are checked.
    QCOMPARE(h.helpBrowser->source().fragment(), QStringLiteral("bierlachs"));
    QCOMPARE(seite(&h), QStringLiteral("modi.html"));
}

void TestHilfeBuch::navigation()
{
    HelpWidget h(nullptr);
    // A relative link opens the page of that name beside the current one.
    klickeLink(&h, QStringLiteral("kurzanleitung.html"));
    QTRY_COMPARE(titel(&h), QStringLiteral("Kurzanleitung"));
    QCOMPARE(h.helpBrowser->source().scheme(), QStringLiteral("qthelp"));
    QCOMPARE(h.helpBrowser->source().host(), h.startUrl.host());
    // Leaving the start page makes the way back available, while there is nothing to go forward to
    // yet.
    QVERIFY(h.backwardAction->isEnabled());
    QVERIFY(!h.forwardAction->isEnabled());
    klickeLink(&h, QStringLiteral("liste.html"));
    QTRY_COMPARE(seite(&h), QStringLiteral("liste.html"));
    klickeLink(&h, QStringLiteral("modi.html#zeitlimit"));
    QTRY_COMPARE(titel(&h), QStringLiteral("Die Modi Turnier, Ergebnis und Bierlachs"));

    // The history now holds the start page, the quick guide, liste.html and modi.html. One step
    // back gives liste.html, and one step forward gives modi.html again.
    h.backwardAction->trigger();
    QCOMPARE(seite(&h), QStringLiteral("liste.html"));
    QVERIFY(h.forwardAction->isEnabled());
    h.forwardAction->trigger();
    QCOMPARE(seite(&h), QStringLiteral("modi.html"));
    h.homeAction->trigger();
    QCOMPARE(titel(&h), QStringLiteral("Kladdo"));
    QCOMPARE(h.helpBrowser->source(), h.startUrl);
}

void TestHilfeBuch::bilderUndRessourcenNurAusDerSammlung()
{
    HelpWidget h(nullptr);
    // A page has to be open first, because the names below are relative to it.
    h.helpBrowser->showHelpForKeyword(QStringLiteral("Kurzanleitung"));
    const QVariant bild = h.helpBrowser->loadResource(QTextDocument::ImageResource,
                                                      QUrl(QStringLiteral("bilder/kreuz.png")));
    // The resource arrives as the bytes of the file and not as a decoded image, so decoding it is
    // part of the check.
    QVERIFY(!QImage::fromData(bild.toByteArray()).isNull());
    const QVariant stil = h.helpBrowser->loadResource(QTextDocument::StyleSheetResource,
                                                      QUrl(QStringLiteral("kladdo.css")));
    QVERIFY(stil.toByteArray().contains("font-family"));

    // Nothing comes from the file system, and no other kind of resource is loaded.
    QFile datei(datenOrdner() + QStringLiteral("/bild.png"));
    QVERIFY(datei.open(QIODevice::WriteOnly));
    // The file gets the bytes of a working image. An empty result then means that the file was
    // refused, not that its content could not be read.
    datei.write(bild.toByteArray());
    datei.close();
    QCOMPARE(h.helpBrowser->loadResource(QTextDocument::ImageResource,
                                         QUrl::fromLocalFile(datei.fileName())).toByteArray(),
             QByteArray());
    // liste.html exists in the book, as navigation() shows, so the empty result here and in the
    // next check is due to the resource type. In the last check the type is allowed but the page
    // does not exist.
    QCOMPARE(h.helpBrowser->loadResource(QTextDocument::MarkdownResource,
                                         QUrl(QStringLiteral("liste.html"))).toByteArray(),
             QByteArray());
    QCOMPARE(h.helpBrowser->loadResource(QTextDocument::UserResource,
                                         QUrl(QStringLiteral("liste.html"))).toByteArray(),
             QByteArray());
    QCOMPARE(h.helpBrowser->loadResource(QTextDocument::HtmlResource,
                                         QUrl(QStringLiteral("gibtsnicht.html"))).toByteArray(),
             QByteArray());
}

void TestHilfeBuch::kennungen()
{
    HelpWidget h(nullptr);
    h.helpBrowser->showHelpForKeyword(QStringLiteral("Kurzanleitung"));
    QCOMPARE(titel(&h), QStringLiteral("Kurzanleitung"));
    // An unknown keyword leaves the current page in place instead of showing an empty or an error
    // page.
    h.helpBrowser->showHelpForKeyword(QStringLiteral("Unbekannt"));
    QCOMPARE(titel(&h), QStringLiteral("Kurzanleitung"));
    QVERIFY(h.helpBrowser->indexModel());
}

void TestHilfeBuch::stichwortMitZweiSeitenOeffnetNichts()
{
    HelpWidget h(nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(h.helpBrowser->helpEngine()->indexModel()->rowCount() > 20, 10000);
    // This keyword belongs to two pages. Since neither can be preferred, the browser stays on the
    // start page.
    stichwortAktivieren(&h, QStringLiteral("Zeitlimit"));
    QCOMPARE(h.helpBrowser->source(), h.startUrl);
}

void TestHilfeBuch::zweiteStartseiteZaehlt()
{
    // In this collection the page with the title "Kladdo" is start.html, so the start page is
    // found by its title and not by a fixed file name.
    HelpWidget h(probe("zweite"), nullptr);
    QCOMPARE(h.startUrl.fileName(), QStringLiteral("start.html"));
    QCOMPARE(titel(&h), QStringLiteral("Kladdo"));
}

void TestHilfeBuch::titelMitKleinbuchstabeZaehltNicht()
{
    HelpWidget h(probe("klein"), nullptr);
    QVERIFY(h.helpBrowser->helpEngine());
    // No page counts as the start page here although the collection itself opens. The URL stays
    // invalid, and Home must cope with that by doing nothing.
    QVERIFY(!h.startUrl.isValid());
    QVERIFY(h.helpBrowser->source().isEmpty());
    h.homeAction->trigger();
    QVERIFY(h.helpBrowser->source().isEmpty());
    // An identifier without documents leaves the browser as it is.
    h.helpBrowser->showHelpForKeyword(QStringLiteral("Kurzanleitung"));
    QVERIFY(h.helpBrowser->source().isEmpty());
}

void TestHilfeBuch::fehlendeSammlung()
{
    const QString pfad = datenOrdner() + QStringLiteral("/docs/kladdo.qhc");
    HelpWidget h(pfad, nullptr);
    QVERIFY(!h.helpBrowser->helpEngine());
    QVERIFY(!h.helpBrowser->indexModel());
    QCOMPARE(h.count(), 0);
    QVERIFY(!h.toolBar);
    QVERIFY(!h.startUrl.isValid());
    // The browser exists even without an engine, so the calls that reach for the collection have
    // to tolerate the null pointer and give an empty result.
    h.helpBrowser->showHelpForKeyword(QStringLiteral("Kurzanleitung"));
    QVERIFY(h.helpBrowser->source().isEmpty());
    QCOMPARE(h.helpBrowser->loadResource(QTextDocument::HtmlResource, QUrl(QStringLiteral("a.html")))
                 .toByteArray(),
             QByteArray());
    // No empty collection is left behind.
    QVERIFY(!QFile::exists(pfad));
}

void TestHilfeBuch::sammlungWirdNurGelesen()
{
    // An installed collection: copied files with new time stamps, which makes the help engine
    // register its books again when it opens the collection itself.
    const QString ordner = datenOrdner() + QStringLiteral("/installiert/docs");
    QVERIFY(QDir().mkpath(ordner));
    // The old target is removed first, because QFile::copy() does not overwrite an existing file.
    // The book is copied under its own name into the folder of the collection.
    const auto installiere = [&ordner](const QString& sammlung, const QString& buch) {
        const QString ziel = ordner + QStringLiteral("/kladdo.qhc");
        QFile::remove(ziel);
        return QFile::copy(sammlung, ziel)
            && QFile::copy(QFileInfo(sammlung).absolutePath() + QLatin1Char('/') + buch,
                           ordner + QLatin1Char('/') + buch);
    };
    QVERIFY(installiere(QCoreApplication::applicationDirPath() + QStringLiteral("/docs/kladdo.qhc"),
                        QStringLiteral("kladdo.qch")));
    const QString pfad = ordner + QStringLiteral("/kladdo.qhc");
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::ReadOnly));
    // The full content is kept and not just the size, since registering books can change the file
    // without changing its length.
    const QByteArray vorher = datei.readAll();
    datei.close();
    const QDateTime geaendert = QFileInfo(pfad).lastModified();

    // The second round shows that the first one has left nothing behind that disturbs a later
    // start. The widget is destroyed at the end of each round, before the files are compared.
    for (int start = 0; start < 2; ++start) {
        HelpWidget h(pfad, nullptr);
        QVERIFY(h.helpBrowser->helpEngine());
        QCOMPARE(titel(&h), QStringLiteral("Kladdo"));
        h.helpBrowser->showHelpForKeyword(QStringLiteral("Kurzanleitung"));
        QCOMPARE(titel(&h), QStringLiteral("Kurzanleitung"));
    }
    QVERIFY(datei.open(QIODevice::ReadOnly));
    QVERIFY(datei.readAll() == vorher);
    datei.close();
    QCOMPARE(QFileInfo(pfad).lastModified(), geaendert);
    // The exact list of files also rules out temporary files or copies left beside the collection.
    QCOMPARE(QDir(ordner).entryList(QDir::Files), QStringList({"kladdo.qch", "kladdo.qhc"}));

    // Another collection installed in its place is shown at the next start: this one has no
    // quick guide.
    QVERIFY(installiere(probe("zweite"), QStringLiteral("zweite.qch")));
    // The path is the same as before and only the content differs, so nothing remembered from the
    // first collection may be used. kladdo.qch still lies in the folder, but its quick guide must
    // not be found.
    HelpWidget h(pfad, nullptr);
    QVERIFY(h.helpBrowser->helpEngine());
    QCOMPARE(h.startUrl.fileName(), QStringLiteral("start.html"));
    h.helpBrowser->showHelpForKeyword(QStringLiteral("Kurzanleitung"));
    QCOMPARE(h.helpBrowser->source(), h.startUrl);
}

void TestHilfeBuch::inhaltDesBuches()
{
    HelpWidget h(nullptr);
    const QString netz = inhalt(&h, QStringLiteral("netzwerk.html"));
    // The umlaut makes this also a check that the pages are stored as UTF-8, which is how the
    // helper decodes them.
    QVERIFY(netz.contains(QStringLiteral("Der Zugangscode schützt nichts.")));
    QVERIFY(netz.contains(QStringLiteral("Einstellungsdatei")));
    // The book quotes these messages word for word, so the list keeper can look up what appears on
    // the screen.
    QVERIFY(inhalt(&h, QStringLiteral("modi.html")).contains(QStringLiteral("Rundenende! Neue Runde?")));
    QVERIFY(inhalt(&h, QStringLiteral("modi.html")).contains(QStringLiteral("Spielzeit abgelaufen!")));
    QVERIFY(inhalt(&h, QStringLiteral("liste.html")).contains(QStringLiteral("START")));
}

void TestHilfeBuch::kurzanleitungBeimErstenStart()
{
    // No fixture is written here. The window starts on the cleared state from init(), which is
    // what makes it a first start.
    auto w = std::make_unique<MainWindow>();
    QCOMPARE(w->ui->tabWidget->currentWidget(), w->ui->tabBeschreibung);
    QVERIFY(w->helpWidget->isAncestorOf(w->helpWidget->helpBrowser));
    // The quick guide takes the place of the start page that the widget opens by itself in the
    // other tests.
    QCOMPARE(w->helpWidget->helpBrowser->documentTitle(), QStringLiteral("Kurzanleitung"));
    // Home goes back to the start page shown first.
    w->helpWidget->homeAction->trigger();
    QCOMPARE(w->helpWidget->helpBrowser->documentTitle(), QStringLiteral("Kladdo"));
}

KLADDO_TEST_MAIN(TestHilfeBuch)
#include "tst_hilfe.moc"
