/*
 * Builds the main window, defers the drawing of a restored sheet until the window is visible, and
 * takes everything down again on closing. The constructor runs in a fixed order: settings first,
 * then widgets and network, then timers, and the database after them. On show, an event filter
 * waits for the first exposure and then queues the sheet build. Closing asks the user and saves;
 * the destructor cuts the signals before it frees what their slots use.
 */
#include "mainwindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QSettings>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTime>
#include <QTimer>
#include <QWindow>

#include "client.h"
#include "ui_mainwindow.h"

// The images live in the core library, whose resource object the linker would drop.
static void ladeBilder()
{
    Q_INIT_RESOURCE(resources);
}

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), ui(new Ui_MainWindow)
{
    ladeBilder();
    QCoreApplication::setOrganizationName(QStringLiteral("Kladdo"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("kladdo.example"));
    QCoreApplication::setApplicationName(QStringLiteral("Kladdo"));

    // Creates the settings object that the interval calculation below reads; without it the backup
    // timer would get the fallback of 300000 ms.
    ladeEinstellungen();
    erzeugeOberflaeche();
    erzeugeToolBar();
    erzeugeStatusBar();
    erzeugeMenues();
    starteNetzwerk();
    setzeStil();
    initKostenfelder();
    initUebersicht();
    initRanglisteTab();

    timerWartenAufEintrag = new QTimer(this);
    timerWartenAufEintrag->setObjectName(QStringLiteral("timerWartenAufEintrag"));
    timerWartenAufEintrag->setSingleShot(true);
    timerWartenAufEintrag->setInterval(10000);
    connect(timerWartenAufEintrag, &QTimer::timeout, this, &MainWindow::onWartenAufEintrag);

    timerSicherheitskopie = new QTimer(this);
    timerSicherheitskopie->setObjectName(QStringLiteral("timerSicherheitskopie"));
    timerSicherheitskopie->setInterval(sicherheitskopieIntervallMs());
    connect(timerSicherheitskopie, &QTimer::timeout, this,
            &MainWindow::onSicherheitsKopieSpeichern);
    // This is the one timer the constructor starts itself; the other three only get their interval
    // and slot here.
    timerSicherheitskopie->start();

    timerCheckRecord = new QTimer(this);
    timerCheckRecord->setObjectName(QStringLiteral("timerCheckRecord"));
    timerCheckRecord->setInterval(5000);
    connect(timerCheckRecord, &QTimer::timeout, this,
            &MainWindow::CheckRecordGegenRecordVonErsterListe);

    stopZeit = QDateTime();
    timerZeitLimit = new QTimer(this);
    timerZeitLimit->setObjectName(QStringLiteral("timerZeitLimit"));
    timerZeitLimit->setInterval(300000);
    connect(timerZeitLimit, &QTimer::timeout, this, &MainWindow::onZeigeRestZeitLimit);

    oeffneDatenbank();

    setWindowTitle(QStringLiteral("Kladdo"));
    erstlisteIp = eigeneIp;
    setMinimumSize(size());
    datenPfad = datenVerzeichnis();
    setzeJornalPfad();
    // The flag is set before the client releases its messages, so that their handling already
    // finds the window marked as complete.
    fensterAufgebaut = true;
    // What came over the network while the window was being built is handled now, in order.
    if (client)
        client->zustellungFreigeben();
}

// The timers are children of the window and are destroyed only by the base class, after this body
// has run. They are therefore stopped by hand first, while their slots can still run on intact
// members.
MainWindow::~MainWindow()
{
    // Nothing may reach a slot of this window while its members go.
    for (QTimer* t : {timerWartenAufEintrag, timerSicherheitskopie, timerCheckRecord, timerZeitLimit})
        if (t)
            t->stop();
    if (ui && ui->tabWidget)
        ui->tabWidget->disconnect(this);
    if (teilnehmerModel)
        teilnehmerModel->disconnect(this);
    if (uebersichtModel)
        uebersichtModel->disconnect(this);
    if (client)
        client->disconnect(this);

    // Release the database connection, so that a later window can open it again.
    schliesseDatenbank();

    delete ui;
    ui = nullptr;
    delete settings;
    settings = nullptr;
    delete client;
    client = nullptr;
}

QString MainWindow::datenVerzeichnis() const
{
    const QString pfad = QStringLiteral("%1/Kladdo").arg(
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (!QDir(pfad).exists())
        QDir().mkpath(pfad);
    return pfad;
}

// Without settings or without the key the result is 300000 ms. A stored 5 also gives 300000, a 0
// or a text that is no number is raised to 1 and gives 60000, and 1440 gives 86400000, which fits
// an int.
int MainWindow::sicherheitskopieIntervallMs() const
{
    if (!settings || !settings->contains(QStringLiteral("sicherheitskopieintervall")))
        return 300000;
    // At least one minute; at most a day, which also keeps the product in range.
    const int minuten = settings->value(QStringLiteral("sicherheitskopieintervall")).toInt();
    return qBound(1, minuten, 24 * 60) * 60000;
}

bool MainWindow::blattNachDemZeigen = false;

// The native window handle is needed for the filter. Showing the window again while the sheet
// still waits is harmless, because installing the same filter twice does not make it run twice.
void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The waiting sheet is built once the window is on the screen.
    if (blattAusstehend && windowHandle())
        windowHandle()->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* o, QEvent* e)
{
    // An expose event also arrives when a window gets hidden, hence the isExposed check. The
    // filter removes itself so that later exposures queue no further build, and the zero timer
    // lets this event finish before the build starts.
    if (o == windowHandle() && e->type() == QEvent::Expose && windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        QTimer::singleShot(0, this, &MainWindow::blattFertigstellen);
    }
    return QMainWindow::eventFilter(o, e);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    const auto antwort = QMessageBox::question(this, QStringLiteral("FRAGE"),
                                               tr("%1 beenden?").arg(windowTitle()),
                                               QMessageBox::Yes | QMessageBox::No);
    // Dismissing the box with Escape counts as No, and the ignored event keeps the window open
    // with nothing saved.
    if (antwort != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    settingsSpeichern();
    // A number other than 0 means that a second list is held; false releases it without a further
    // question.
    if (zweitListeTischNr != 0)
        onZweitListeFreigeben(false);
    settings->setValue(QStringLiteral("spielstopzeit"), QStringLiteral("openend"));
    event->accept();
}
