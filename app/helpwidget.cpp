/*
 * Shows compiled help in a text browser and builds the navigation around it. The browser opens a
 * cached copy of the collection through a help engine and answers page requests from that engine.
 * The surrounding widget takes chapter and keyword views from the same engine and feeds their
 * links back to the browser. A null engine is the shared sign for missing help: the browser then
 * stays empty and the widget builds no navigation.
 */
#include "helpwidget.h"

#include <QAction>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpContentWidget>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpIndexWidget>
#include <QScroller>
#include <QStandardPaths>
#include <QStyle>
#include <QTabWidget>
#include <QTextDocument>
#include <QThread>
#include <QToolBar>

#include "dateisicher.h"

HelpBrowser::HelpBrowser(QWidget* parent)
    : HelpBrowser(sammlungsPfad(), parent)
{
}

HelpBrowser::HelpBrowser(const QString& sammlung, QWidget* parent)
    : QTextBrowser(parent)
{
    // Dragging with the left button scrolls the page, which suits touch screens.
    QScroller::grabGesture(viewport(), QScroller::LeftMouseButtonGesture);

    // The help engine would create an empty collection where none exists;
    // a missing file leaves the help empty instead.
    if (!QFileInfo(sammlung).isFile())
        return;
    engine = new QHelpEngine(arbeitsKopie(sammlung), this);
    engine->setUsesFilterEngine(true);
    // A collection that cannot be set up ends in the same state as a missing one, so the other
    // methods need only one null test.
    if (!engine->setupData()) {
        delete engine;
        engine = nullptr;
    }
}

HelpBrowser::~HelpBrowser()
{
    // The engine reads its chapters and keywords in threads of its own; deleting it while one
    // still reads corrupts the heap.
    if (!engine)
        return;
    QElapsedTimer uhr;
    uhr.start();
    // The engine is a child object, so Qt deletes it after this body has returned. The wait polls
    // every millisecond and gives up after 10 seconds, so that closing cannot hang forever.
    while ((engine->contentModel()->isCreatingContents() || engine->indexModel()->isCreatingIndex())
           && uhr.elapsed() < 10000)
        QThread::msleep(1);
}

QString HelpBrowser::sammlungsPfad()
{
    return QStringLiteral("%1/docs/%2.qhc")
        .arg(QCoreApplication::applicationDirPath(), QStringLiteral("kladdo"));
}

QString HelpBrowser::arbeitsKopie(const QString& sammlung)
{
    // The engine writes into the collection it opens: it registers the books again whenever
    // their time stamps differ from the recorded ones, as after every installation. So it
    // works on a copy, and the installed collection is only read.
    const QFileInfo quelle(sammlung);
    const QDir ordner = quelle.absoluteDir();
    // The collection comes first, then the books sorted by name. The fixed order matters because
    // the record below is compared byte for byte.
    QStringList dateien = {quelle.fileName()};
    dateien += ordner.entryList({QStringLiteral("*.qch")}, QDir::Files, QDir::Name);

    // One line per file holds name, size and modification time in milliseconds. A book growing
    // from 4096 to 5000 bytes changes its line, and so does a new, removed or renamed book.
    QByteArray stand;
    for (const QString& name : dateien) {
        const QFileInfo f(ordner.filePath(name));
        stand += QStringLiteral("%1 %2 %3\n")
                     .arg(name)
                     .arg(f.size())
                     .arg(f.lastModified().toMSecsSinceEpoch())
                     .toUtf8();
    }
    // The folder path is hashed to 40 hex digits and the first 16 name the cache folder, so
    // installations in different folders do not overwrite each other's copies.
    const QByteArray schluessel =
        QCryptographicHash::hash(ordner.absolutePath().toUtf8(), QCryptographicHash::Sha1).toHex();
    const QString kopie = QStringLiteral("%1/hilfe/%2")
                              .arg(QStandardPaths::writableLocation(QStandardPaths::CacheLocation),
                                   QString::fromLatin1(schluessel.left(16)));
    const QString kopierteSammlung = kopie + QLatin1Char('/') + quelle.fileName();
    const QString standDatei = kopie + QStringLiteral("/quelle.txt");

    QFile alt(standDatei);
    // The copy is reused only if the collection is there and the record matches in full.
    if (QFileInfo(kopierteSammlung).isFile() && alt.open(QIODevice::ReadOnly)
        && alt.readAll() == stand)
        return kopierteSammlung;
    alt.close();

    if (!QDir().mkpath(kopie))
        return sammlung;
    for (const QString& name : dateien) {
        QFile q(ordner.filePath(name));
        const QString ziel = kopie + QLatin1Char('/') + name;
        // A failed read or write falls back to the installed collection and leaves the record
        // unwritten.
        if (!q.open(QIODevice::ReadOnly) || !schreibeDateiSicher(ziel, q.readAll(), false))
            return sammlung;
        // With the time stamps of the installed books the engine finds them as recorded.
        QFile z(ziel);
        // ReadWrite keeps the content just written, where WriteOnly would truncate it. The time is
        // set after the writing, which would otherwise replace it.
        if (z.open(QIODevice::ReadWrite))
            z.setFileTime(QFileInfo(q).lastModified(), QFileDevice::FileModificationTime);
    }
    // The record is written last, so it is renewed only once all files have been copied.
    return schreibeDateiSicher(standDatei, stand, false) ? kopierteSammlung : sammlung;
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    // HTML, images and style sheets pass this test; other types get empty bytes. The base class is
    // not called, as it would look for files on disk.
    if (type <= QTextDocument::StyleSheetResource && engine) {
        // Relative names count from the current page: "bild.png" on "doc/a.html" becomes
        // "doc/bild.png".
        const QUrl adresse = name.isRelative() ? source().resolved(name) : name;
        return QVariant(engine->fileData(adresse));
    }
    return QVariant(QByteArray());
}

QHelpIndexModel* HelpBrowser::indexModel() const
{
    return engine ? engine->indexModel() : nullptr;
}

void HelpBrowser::showHelpForKeyword(const QString& id)
{
    if (!engine)
        return;
    // An unknown identifier leaves the current page standing.
    const QList<QHelpLink> dokumente = engine->documentsForIdentifier(id);
    if (dokumente.isEmpty())
        return;
    setSource(dokumente.first().url);
}

HelpWidget::HelpWidget(QWidget* parent)
    : HelpWidget(HelpBrowser::sammlungsPfad(), parent)
{
}

HelpWidget::HelpWidget(const QString& sammlung, QWidget* parent)
    : QSplitter(Qt::Horizontal, parent)
{
    helpBrowser = new HelpBrowser(sammlung, nullptr);
    helpBrowser->setObjectName(QStringLiteral("helpBrowser"));
    QHelpEngine* engine = helpBrowser->helpEngine();
    // After this return toolBar and the three actions stay null, so users of these public members
    // must test them first.
    if (!engine)
        return;

    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("hilfeTabs"));
    tabs->setMinimumWidth(100);
    QHelpContentWidget* kapitel = engine->contentWidget();
    QHelpIndexWidget* stichworte = engine->indexWidget();
    kapitel->setObjectName(QStringLiteral("hilfeKapitel"));
    stichworte->setObjectName(QStringLiteral("hilfeStichworte"));
    stichworte->setResizeMode(QListView::Adjust);
    kapitel->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tabs->addTab(kapitel, tr("Kapitel"));
    tabs->addTab(stichworte, tr("Stichworte"));

    connect(kapitel, &QHelpContentWidget::linkActivated, helpBrowser,
            QOverload<const QUrl&>::of(&QTextBrowser::setSource));
    connect(stichworte, &QHelpIndexWidget::documentActivated, this,
            QOverload<const QHelpLink&, const QString&>::of(&HelpWidget::setSource));

    toolBar = new QToolBar(tr("DocuToolBar"));
    toolBar->setObjectName(QStringLiteral("docuToolBar"));
    toolBar->setOrientation(Qt::Vertical);
    toolBar->setIconSize(QSize(24, 24));
    homeAction = new QAction(QIcon(QStringLiteral(":/Images/Home.png")), tr("Home"), this);
    forwardAction = new QAction(style()->standardIcon(QStyle::SP_ArrowForward), tr("Vorwaerts"), this);
    // Both arrows start disabled because there is no history yet; the browser's signals below
    // switch them.
    forwardAction->setEnabled(false);
    backwardAction = new QAction(style()->standardIcon(QStyle::SP_ArrowBack), tr("Rueckwaerts"), this);
    backwardAction->setEnabled(false);
    toolBar->addAction(homeAction);
    toolBar->addAction(backwardAction);
    toolBar->addAction(forwardAction);

    connect(helpBrowser, &QTextBrowser::forwardAvailable, forwardAction, &QAction::setEnabled);
    connect(helpBrowser, &QTextBrowser::backwardAvailable, backwardAction, &QAction::setEnabled);
    connect(homeAction, &QAction::triggered, this, &HelpWidget::toHome);
    connect(forwardAction, &QAction::triggered, this, &HelpWidget::onForward);
    connect(backwardAction, &QAction::triggered, this, &HelpWidget::onBackward);

    auto* seite = new QWidget;
    auto* seitenZeile = new QHBoxLayout(seite);
    seitenZeile->addWidget(helpBrowser);
    seitenZeile->addWidget(toolBar);
    auto* alles = new QWidget;
    auto* zeile = new QHBoxLayout(alles);
    // The stretch factors share the width 20 to 80, about 200 and 800 of 1000 pixels, as far as
    // the minimum sizes allow.
    zeile->addWidget(tabs, 20);
    zeile->addWidget(seite, 80);
    addWidget(alles);

    findStartPage();
    if (startUrl.isValid())
        helpBrowser->setSource(startUrl);
}

HelpWidget::~HelpWidget()
{
    // Without a collection the browser was never laid into the page.
    if (helpBrowser && !helpBrowser->parent())
        delete helpBrowser;
}

void HelpWidget::findStartPage()
{
    QHelpEngine* engine = helpBrowser->helpEngine();
    if (!engine)
        return;
    // Both keyword and title must match, and the first hit wins. Without one startUrl stays
    // invalid and the constructor loads no page.
    for (const QHelpLink& link : engine->documentsForKeyword(QStringLiteral("Startseite"))) {
        if (link.title == QLatin1String("Kladdo")) {
            startUrl = link.url;
            return;
        }
    }
}

void HelpWidget::toHome()
{
    // QTextBrowser goes to the first page of its history, which is startUrl when the constructor
    // found one.
    helpBrowser->home();
}

void HelpWidget::onForward()
{
    helpBrowser->forward();
}

void HelpWidget::onBackward()
{
    helpBrowser->backward();
}

void HelpWidget::setSource(const QModelIndex& index)
{
    // Only logs the index; the overload below does the navigating.
    qDebug() << index;
}

void HelpWidget::setSource(const QHelpLink& link, const QString&)
{
    helpBrowser->setSource(link.url);
}
