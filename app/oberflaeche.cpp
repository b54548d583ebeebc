/*
 * Builds the main window beyond what the form supplies (list sheet, overview tree, tool bar,
 * status bar, menus) and then sets its style and font. erzeugeOberflaeche has to run first,
 * because it fills the ui pointers that the rest reads. erzeugeToolBar has to run before
 * setzeStil, since on a small screen setzeStil calls setzeSchrift, which uses toolBar without a
 * check. turneroVerbunden must be settled before the pages and the menus are built: each reads it
 * once and then leaves out or disables its part. Most widgets are created without a parent and get
 * one from the layout or bar that takes them in.
 */
#include "mainwindow.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>

#include "helpwidget.h"
#include "listview.h"
#include "treeview.h"
#include "ui_mainwindow.h"
#include "version.h"

namespace {

// Applied on larger screens only; on small ones the check boxes keep the size the style gives
// them.
const char* const checkBoxRegel = "QCheckBox::indicator{width:50px; height:50px;}";
const char* const toolButtonRegeln =
    "QToolButton {border:2px solid #8f8f91;border-radius: 6px;background-color: "
    "qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #eee8aa, stop: 1 #b0b76b);}"
    "QToolButton:checked {background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, "
    "stop: 0 #008fff, stop: 1 #87ceeb);}";

// The width a line edit needs to show the whole text in its font, frame and margins
// included.
int feldBreiteFuer(const QLineEdit* le, const QString& text)
{
    // The style computes the size from this option, so it has to describe the edit as the edit
    // would describe itself when painted.
    QStyleOptionFrame opt;
    opt.initFrom(le);
    // An edit without a frame gets line width 0, so no frame width is handed to the style.
    opt.lineWidth = le->hasFrame() ? le->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, le)
                                   : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    if (le->isReadOnly())
        opt.state |= QStyle::State_ReadOnly;
    const QFontMetricsF fm(le->font());
    const QMargins rand = le->textMargins();
    // The edit keeps two pixels beside its text on either side, one for the cursor, and the
    // glyphs' overhang.
    const qreal breite = fm.horizontalAdvance(text) + 2 * 2 + 1 + qMax(0.0, -fm.minLeftBearing())
        + qMax(0.0, -fm.minRightBearing()) + rand.left() + rand.right();
    // The text width is rounded up, so that a fraction of a pixel never cuts off the last glyph.
    // With an advance of 80.3, no overhang and no margins, 80.3 + 5 = 85.3 becomes 86, and the
    // style adds its frame to that. The height comes from the size hint and does not matter to the
    // caller.
    return le->style()
        ->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(qCeil(breite), le->sizeHint().height()),
                           le)
        .width();
}

// Keeps the message area of the status bar for the dealer: the status tips of the menus,
// all empty, would clear it whenever a menu entry is passed over.
class StatusTippSperre : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject*, QEvent* ereignis) override
    {
        // True ends the handling of a status tip before the main window can pass it to its status
        // bar; every other event goes on as usual.
        return ereignis->type() == QEvent::StatusTip;
    }
};

// Moves a layout, with the widgets it manages, from its container onto the page,
// so the page fills its tab (setLayout takes it from the widget that had it).
void layoutAufSeite(QLayout* layout, QWidget* seite)
{
    // The page must not have a layout yet: Qt would keep the old one and only print a warning.
    seite->setLayout(layout);
}

} // namespace

// Sets up all pages of the tab widget. Widgets go into the form's layouts first, and the layouts
// then move to their pages, taking the widgets along as children of the page.
void MainWindow::erzeugeOberflaeche()
{
    // Has to come first: every ui pointer used below is filled here.
    ui->setupUi(this);

    listView = new ListView(nullptr);
    listView->setObjectName(QStringLiteral("listView"));
    scene = new QGraphicsScene(nullptr);
    scene->setObjectName(QStringLiteral("scene"));

    pbVergroessern = new QPushButton(tr("Vergroessern"));
    pbVergroessern->setObjectName(QStringLiteral("pbVergroessern"));
    // Holding the button down repeats clicked, so the zoom goes on step by step until it is
    // released.
    pbVergroessern->setAutoRepeat(true);
    pbVerkleinern = new QPushButton(tr("Verkleinern"));
    pbVerkleinern->setObjectName(QStringLiteral("pbVerkleinern"));
    pbVerkleinern->setAutoRepeat(true);
    auto* zoomZeile = new QHBoxLayout;
    zoomZeile->addWidget(pbVergroessern);
    zoomZeile->addWidget(pbVerkleinern);
    connect(pbVergroessern, &QPushButton::clicked, this, &MainWindow::onZoomIn);
    connect(pbVerkleinern, &QPushButton::clicked, this, &MainWindow::onZoomOut);

    listView->setRenderHint(QPainter::Antialiasing);

    cmbBierlachsRunde = new QComboBox(nullptr);
    cmbBierlachsRunde->setObjectName(QStringLiteral("cmbBierlachsRunde"));
    cmbBierlachsRunde->setEditable(false);

    ui->vlSpielListe->addWidget(cmbBierlachsRunde);
    ui->vlSpielListe->addWidget(listView);
    ui->vlSpielListe->addLayout(zoomZeile);
    // A hidden widget takes no room in its layout, so the list starts at the top of the page until
    // the box is shown.
    cmbBierlachsRunde->hide();
    // The box is still empty here. The first item added later moves the index from -1 to 0 and so
    // already calls the slot.
    connect(cmbBierlachsRunde, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MainWindow::bierlachsIndexChanged);

    for (const char* id : {"AA", "AB", "AC", "AD", "AE", "EF"})
        ui->cmbGruppenId->addItem(QString::fromLatin1(id));

    erzeugeNeuesProtokollSeite();

    layoutAufSeite(ui->vlEinstellungen, ui->tabEinstellungen);

    tvUebersicht = new TreeView(nullptr);
    tvUebersicht->setObjectName(QStringLiteral("tvUebersicht"));
    connect(tvUebersicht, &QTreeView::doubleClicked, this, &MainWindow::onUebersichtDoubleClicked);
    tvUebersicht->setAlternatingRowColors(true);

    pbEintragAendern = new QPushButton(tr("Eintrag aendern"));
    pbEintragAendern->setObjectName(QStringLiteral("pbEintragAendern"));
    connect(pbEintragAendern, &QPushButton::clicked, this, &MainWindow::onSpielEintragBearbeiten);
    pbEintragLoeschen = new QPushButton(tr("Eintrag loeschen"));
    pbEintragLoeschen->setObjectName(QStringLiteral("pbEintragLoeschen"));
    connect(pbEintragLoeschen, &QPushButton::clicked, this, &MainWindow::onSpielEintragLoeschen);
    auto* knopfZeile = new QHBoxLayout;
    knopfZeile->addWidget(pbEintragAendern);
    knopfZeile->addWidget(pbEintragLoeschen);

    ui->vlUebersicht->addWidget(tvUebersicht);
    ui->vlUebersicht->addLayout(knopfZeile);
    layoutAufSeite(ui->vlUebersicht, ui->tabUebersicht);
    layoutAufSeite(ui->vlSpiel, ui->tabSpieleintrag);
    layoutAufSeite(ui->vlSpielListe, ui->tabSpieleListe);

    auto* zentral = new QVBoxLayout;
    zentral->addWidget(ui->tabWidget);
    ui->centralwidget->setLayout(zentral);

    erzeugeButtonGruppen();

    // Connected only after the pages above are filled, because taking out a tab further down can
    // change the current index and call the slot at once.
    connect(ui->tabWidget, &QTabWidget::currentChanged, this, &MainWindow::onTabChanged);

    helpWidget = new HelpWidget(nullptr);
    helpWidget->setObjectName(QStringLiteral("helpWidget"));
    auto* hilfeLayout = new QVBoxLayout;
    hilfeLayout->addWidget(helpWidget);
    ui->tabBeschreibung->setLayout(hilfeLayout);

    QFont f = ui->leSpielBeschreibung->font();
    // 75 percent of the normal letter width, so more text fits into the field. It holds until
    // setzeSchrift gives the field another font.
    f.setStretch(75);
    ui->leSpielBeschreibung->setFont(f);

    if (!turneroVerbunden) {
        // Looked up by page and not by a fixed number, so the order of the tabs in the form may
        // change.
        const int i = ui->tabWidget->indexOf(ui->tabSpielstaende);
        ui->tabWidget->setTabEnabled(i, false);
        ui->tabSpielstaende->hide();
        // Takes the tab out but does not delete the page, so ui->tabSpielstaende stays a valid
        // pointer. The tabs behind it move down by one, which matters to code that compares tab
        // numbers.
        ui->tabWidget->removeTab(i);
        ui->lblGruppenId->hide();
        ui->cmbGruppenId->hide();
    }
}

void MainWindow::erzeugeToolBar()
{
    toolBar = new QToolBar(nullptr);
    toolBar->setObjectName(QStringLiteral("toolBar"));

    pbReizung = new QPushButton(tr("Reizung"));
    pbReizung->setObjectName(QStringLiteral("pbReizung"));
    leReizung = new QLineEdit;
    leReizung->setObjectName(QStringLiteral("leReizung"));
    leReizung->setReadOnly(true);
    // Accepts whole numbers from 18 to 264, so 17 and 265 do not count as acceptable input. A
    // validator checks what is typed; setText goes past it. The field owns it and deletes it.
    leReizung->setValidator(new QIntValidator(18, 264, leReizung));
    leReizung->setMaximumWidth(100);
    lblModus = new QLabel(tr("Turniermodus"));
    lblModus->setObjectName(QStringLiteral("lblModus"));
    lblModus->setAlignment(Qt::AlignCenter);
    lblListe = new QLabel(tr("Liste"));
    lblListe->setObjectName(QStringLiteral("lblListe"));
    leRestZeit = new QLineEdit;
    leRestZeit->setObjectName(QStringLiteral("leRestZeit"));
    leRestZeit->setReadOnly(true);
    leNetzStatus = new QLineEdit;
    leNetzStatus->setObjectName(QStringLiteral("leNetzStatus"));
    leNetzStatus->setReadOnly(true);

    auto* behaelter = new QWidget;
    behaelter->setObjectName(QStringLiteral("toolBarWidget"));
    auto* zeile = new QHBoxLayout(behaelter);
    // The stretch factors of the row add up to 100 and can be read as percentages: four tens, 20
    // for the time, 40 for the network state. leReizung stops growing at its maximum width of 100
    // pixels, and the others share what it leaves.
    zeile->addWidget(lblListe, 10);
    zeile->addWidget(pbReizung, 10);
    zeile->addWidget(leReizung, 10);
    zeile->addWidget(lblModus, 10);
    zeile->addWidget(leRestZeit, 20);
    zeile->addWidget(leNetzStatus, 40);

    // One palette serves both fields: setPalette takes a copy, so leReizung stays red when the
    // text colour is changed to green for leRestZeit afterwards.
    QPalette p = leReizung->palette();
    p.setColor(QPalette::All, QPalette::Text, Qt::red);
    leReizung->setPalette(p);
    p.setColor(QPalette::All, QPalette::Text, Qt::darkGreen);
    leRestZeit->setPalette(p);

    toolBar->addWidget(behaelter);
    addToolBar(Qt::TopToolBarArea, toolBar);

    // The remaining time is read whole: the field takes the room its text needs.
    connect(leRestZeit, &QLineEdit::textChanged, leRestZeit, [this](const QString& text) {
        // Measured with the font the field has when the text changes. An empty text sets the
        // minimum back to 0, so the field gives its room back to the row.
        leRestZeit->setMinimumWidth(text.isEmpty() ? 0 : feldBreiteFuer(leRestZeit, text));
    });

    connect(pbReizung, &QPushButton::clicked, this, &MainWindow::onDockReizung);
}

void MainWindow::erzeugeStatusBar()
{
    statusLeiste = new QStatusBar(nullptr);
    statusLeiste->setObjectName(QStringLiteral("statusLeiste"));
    // Holds the addresses of the four members, so the loop can store each new field in its member:
    // i = 0 fills lePunkte1 and names it "lePunkte1".
    QLineEdit** felder[] = {&lePunkte1, &lePunkte2, &lePunkte3, &lePunkte4};
    for (int i = 0; i < 4; ++i) {
        auto* le = new QLineEdit;
        le->setObjectName(QStringLiteral("lePunkte%1").arg(i + 1));
        // Disabled, as the field only displays; text set by the program still appears.
        le->setEnabled(false);
        le->setAlignment(Qt::AlignLeft);
        *felder[i] = le;
    }
    connect(this, &MainWindow::messageKartengeber, this, &MainWindow::showKartengeber);
    connect(this, &MainWindow::messageSumme1, this, &MainWindow::setPunkte1);
    connect(this, &MainWindow::messageSumme2, this, &MainWindow::setPunkte2);
    connect(this, &MainWindow::messageSumme3, this, &MainWindow::setPunkte3);
    connect(this, &MainWindow::messageSumme4, this, &MainWindow::setPunkte4);
    // Permanent widgets stand at the right, outside the area for passing messages, so a message
    // does not cover them. The index keeps them in the order 1 to 4.
    for (int i = 0; i < 4; ++i)
        statusLeiste->insertPermanentWidget(i, *felder[i], 0);
    // The window takes ownership and drops a status bar it had before.
    setStatusBar(statusLeiste);
    statusLeiste->setSizeGripEnabled(false);
    // Watches the window itself, which is where the tips would be turned into messages; as its
    // child, the filter is deleted with it.
    installEventFilter(new StatusTippSperre(this));
}

void MainWindow::erzeugeMenues()
{
    QMenuBar* leiste = menuBar();

    menuListe = leiste->addMenu(tr("Liste"));
    menuListe->setObjectName(QStringLiteral("menuListe"));
    menuListe->addAction(tr("Neu"), this, &MainWindow::onNewProtokoll);
    menuListe->addSeparator();
    menuListe->addAction(tr("Laden"), this, &MainWindow::onLoadXml);
    // The lambda supplies the argument. Connected directly, the slot would be handed the checked
    // flag of triggered, which is false for an entry like this.
    menuListe->addAction(tr("Speichern"), this, [this] { onSaveListe(true); });
    menuListe->addSeparator();
    menuListe->addAction(tr("Datenbank zuruecksetzen"), this, &MainWindow::onDeleteDatabase);
    menuListe->addAction(tr("Info Kladdo"), this, &MainWindow::infoKladdo);
    menuListe->addAction(tr("Einstellungen"), this, &MainWindow::onEinstellungen);

    menuZweitliste = leiste->addMenu(tr("Zweitliste"));
    menuZweitliste->setObjectName(QStringLiteral("menuZweitliste"));
    menuZweitliste->addAction(tr("Verbinden"), this, &MainWindow::startZweitProtokoll);
    menuZweitliste->addAction(tr("Trennen"), this, [this] { onZweitListeFreigeben(true); });
    menuZweitliste->addAction(tr("Leeren"), this, &MainWindow::onClearProtokoll);
    if (!turneroVerbunden)
        menuZweitliste->setEnabled(false);

    menuModus = leiste->addMenu(tr("Modus"));
    menuModus->setObjectName(QStringLiteral("menuModus"));
    QAction* turnier = menuModus->addAction(tr("Turnier"), this, &MainWindow::onSetModusTurnier);
    QAction* ergebnis = menuModus->addAction(tr("Ergebnis"), this, &MainWindow::onSetModusErgebnis);
    QAction* bierlachs = menuModus->addAction(tr("Bierlachs"), this, &MainWindow::onSetModusBierlachs);
    // Must precede setChecked, which shows no effect on an entry that is not checkable.
    turnier->setCheckable(true);
    // Only marks the entry: setChecked emits toggled and not triggered, so onSetModusTurnier is
    // not called here.
    turnier->setChecked(true);
    ergebnis->setCheckable(true);
    // An action group is exclusive by default: choosing one mode takes the mark off the other two.
    auto* gruppeModus = new QActionGroup(this);
    gruppeModus->setObjectName(QStringLiteral("modusGruppe"));
    gruppeModus->addAction(turnier);
    gruppeModus->addAction(ergebnis);
    gruppeModus->addAction(bierlachs);
    bierlachs->setCheckable(true);

    // Object names so that a test or a script finds every entry.
    const QList<QPair<QAction*, const char*>> namen = {
        {turnier, "actionTurnier"}, {ergebnis, "actionErgebnis"}, {bierlachs, "actionBierlachs"}};
    for (const auto& n : namen)
        n.first->setObjectName(QString::fromLatin1(n.second));
    // In the order of the addAction calls above, separators left out. An entry added to the menu
    // needs its name at the same place here, or the later names shift and the index runs past the
    // end.
    const char* listeNamen[] = {"actionNeu", "actionLaden", "actionSpeichern",
                                "actionDatenbankZuruecksetzen", "actionInfoKladdo",
                                "actionEinstellungen"};
    int i = 0;
    // i moves on only for real entries: after "Neu" it is 1, the separator leaves it there, and
    // "Laden" gets "actionLaden".
    for (QAction* a : menuListe->actions())
        if (!a->isSeparator())
            a->setObjectName(QString::fromLatin1(listeNamen[i++]));
    // This menu has no separators, so the loop does not skip any; a separator added to it would
    // use up a name.
    const char* zweitNamen[] = {"actionVerbinden", "actionTrennen", "actionLeeren"};
    i = 0;
    for (QAction* a : menuZweitliste->actions())
        a->setObjectName(QString::fromLatin1(zweitNamen[i++]));
}

bool MainWindow::istKleinerBildschirm(const QSize& verfuegbar)
{
    // The shorter side decides, so turning the screen does not change the answer. 1366 x 768 is
    // small because of 768; 1280 x 1000 is not, as 1000 is just over the limit.
    return qMin(verfuegbar.width(), verfuegbar.height()) <= 999;
}

// Chooses style sheet and font by the size of the primary screen. Without a screen it leaves both
// as they are.
void MainWindow::setzeStil()
{
    QScreen* bildschirm = QGuiApplication::primaryScreen();
    if (!bildschirm)
        return;
    // The available area excludes task bars and panels: a screen 1080 high with 90 taken by panels
    // leaves 990 and counts as small.
    if (istKleinerBildschirm(bildschirm->availableGeometry().size())) {
        standardSchrift = false;
        schrift = QApplication::font();
        // Replaces the point size of the application font with a fixed height in pixels; family
        // and weight stay.
        schrift.setPixelSize(20);
        setzeSchrift(schrift);
        qApp->setStyleSheet(QString::fromLatin1(toolButtonRegeln));
    } else {
        // Each setStyleSheet call replaces the whole sheet of the application, so both rule sets
        // have to go in as one string.
        qApp->setStyleSheet(QString::fromLatin1(checkBoxRegel) + QString::fromLatin1(toolButtonRegeln));
    }
}

// Gives the font to every widget listed. A widget that is not listed gets it only if it inherits
// it from a listed parent.
void MainWindow::setzeSchrift(const QFont& font)
{
    toolBar->setIconSize(QSize(24, 24));

    // Members that may not have been created yet must be null here, not uninitialised: the loop
    // skips null, and header() is asked for only when its tree exists. The ui widgets must exist,
    // as some of them are dereferenced while the list is built.
    const QList<QWidget*> eintrag = {
        ui->tb1, ui->tb2, ui->tb3, ui->tb4, ui->tb5, ui->tb6, ui->tb7, ui->tb8, ui->tb9,
        ui->tb10, ui->tb11, ui->tbMit, ui->tbOhne,
        ui->tbKreuz, ui->tbPik, ui->tbHerz, ui->tbKaro, ui->tbGrang, ui->tbNull, ui->tbEingepasst,
        ui->tbHand, ui->tbOffen, ui->tbSchneider, ui->tbSchneiderAngesagt, ui->tbSchneiderSchwarz,
        ui->tbSchwarzAngesagt, ui->tbGewonnen, ui->tbVerloren,
        ui->tbSpieler1, ui->tbSpieler2, ui->tbSpieler3, ui->tbSpieler4,
        ui->pbFertig, ui->pbInListeEintragen, ui->lblSpielNr, ui->leSpielBeschreibung, ui->lcdNumber,
        lePunkte1, lePunkte2, lePunkte3, lePunkte4, statusLeiste, ui->tabWidget, tvSpielerAuswahl,
        lblListe, lblModus, leRestZeit, leNetzStatus, pbReizung, leReizung,
        ui->tabWidget->widget(0),
        ui->label, ui->label_2, ui->label_3, ui->label_4, ui->label_5, ui->label_6, ui->label_7,
        ui->label_8, ui->label_9, ui->label_10, ui->label_11, ui->label_12, ui->label_13,
        ui->leSerie, ui->leKartengeld, ui->leVerlSpiele1Bis5, ui->leVerlSpieleAb6, ui->lePreisSkat,
        ui->leGewSpieleAbzglVerlSpiele, ui->leVerlSpieleDerGegenspieler3,
        ui->leVerlSpieleDerGegenspieler4, ui->spbTischNr, ui->spbSpielAnzahl,
        ui->pbUp, ui->pbDown, ui->tblViewSpieler, ui->tblViewSpieler->verticalHeader(),
        ui->tblViewSpieler->horizontalHeader(), ui->deDatum, ui->leTischnrAnzeige,
        tvUebersicht, tvUebersicht ? tvUebersicht->header() : nullptr,
        pbEintragAendern, pbEintragLoeschen, pbVergroessern, pbVerkleinern,
        pbNeu, pbNeuAbbruch, pbAnfordern, pbSpielerAusTextdatei, chkSpielerBeibehalten,
        tvSpielerAuswahl ? tvSpielerAuswahl->header() : nullptr, menuBar()};
    for (QWidget* w : eintrag)
        if (w)
            w->setFont(font);
    ui->pbUp->setIconSize(QSize(16, 16));
    ui->pbDown->setIconSize(QSize(16, 16));
}

void MainWindow::infoKladdo()
{
    const QString version = QStringLiteral("%1.%2.%3")
                                .arg(programmVersion.major)
                                .arg(programmVersion.minor)
                                .arg(programmVersion.patch);
    // The version is filled in after translation, so a translated text has to keep the %1.
    QMessageBox box(QMessageBox::Information, QStringLiteral("Kladdo"),
                    tr("Kladdo - Skatlisten fuer Verein und Turnier\n"
                       "Version %1\n"
                       "https://kladdo.example\n"
                       "Anregungen - Fehler melden\n"
                       "kladdo@kladdo.example")
                        .arg(version),
                    QMessageBox::Ok, this);
    // Blocks until the box is closed, which is why it can live on the stack.
    box.exec();
}
