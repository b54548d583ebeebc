// The cross-check: a seeded random run of what a list keeper does (enter, correct, delete,
// restart, "Neu", START, mode, amounts, seat moves, "Speichern", "Laden", reset) at three and
// four players. After every step the window must show what a fresh start on a copy of its
// database and settings store shows: title, mode, dealer, standings, amounts, players, the
// overview, the game number and the sheet (its texts, where they stand, and its picture);
// right after "Laden" also the set-up controls.
// The fresh window runs in a child process (this executable with "--abbild"), as the
// connection name and the data folder are fixed per process; it writes what it shows.
//
// A difference that bekannteAbweichung() names is known and not mended yet: the run notes
// it, starts the window again and goes on, and the row ends as an expected failure. Any
// other difference fails the row with the seed, the step, the steps so far and the field.
//
// By hand: KLADDO_ABGLEICH_SEEDS (a number of seeds 1..n, or a list "7,12,"),
// KLADDO_ABGLEICH_SCHRITTE (steps per run, 25), KLADDO_ABGLEICH_SPIELER (3 or 4),
// KLADDO_ABGLEICH_STRENG=1 (no difference is known), KLADDO_ABGLEICH_WEITER=1 (every
// difference is printed as "ABWEICHUNG|seed|players|step|action|field|kind|text" and the
// run goes on after it). A long run needs QTEST_FUNCTION_TIMEOUT raised.
#include <QtTest>

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDirIterator>
#include <QDockWidget>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSettings>
#include <QSpinBox>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QWindow>

#include <cstdio>
#include <unistd.h>
#include <memory>

#include "listview.h"
#include "mainwindow.h"
#include "testhilfe.h"
#include "treeview.h"
#include "ui_mainwindow.h"

using namespace TestHilfe;

namespace {

// One shown value: its field name and its text.
using Feld = QPair<QString, QString>;

struct Abbild {
    QList<Feld> felder;
    QImage blatt;
};

bool hervorgehoben(const QLineEdit* le)
{
    return le->palette().color(QPalette::Disabled, QPalette::Base) == QColor(Qt::green);
}

// The captions of the form, the restore and the menu name the same mode in three ways.
QString modusText(QString t)
{
    t.replace(QStringLiteral("Turniermodus"), QStringLiteral("Turnier Modus"));
    t.replace(QStringLiteral("Ergebnis Mode"), QStringLiteral("Ergebnis Modus"));
    t.replace(QStringLiteral("MaxPunkte"), QStringLiteral("Maxpunkte"));
    return t;
}

// The texts "0" of the totals row: the zero row that a series start writes and a fresh
// build does not (compared on their own, not in the picture).
QList<QGraphicsTextItem*> nullZeile(MainWindow* w)
{
    QList<QGraphicsTextItem*> l;
    if (w->spielRaster.isEmpty())
        return l;
    for (const Zelle& z : w->spielRaster.last())
        if (z.text && z.text->isVisible() && z.text->toPlainText() == QLatin1String("0"))
            l << z.text;
    return l;
}

// The value cells of the summary block that show a text.
QList<QGraphicsTextItem*> abrechnungsWerte(MainWindow* w)
{
    QList<QGraphicsTextItem*> l;
    for (const auto* block : {&w->abrechnungZeilen3, &w->abrechnungZeilen4})
        for (const QVector<Zelle>& zeile : *block)
            for (int c = 1; c < zeile.size(); ++c)
                if (zeile[c].text && zeile[c].text->isVisible() && !zeile[c].text->toPlainText().isEmpty())
                    l << zeile[c].text;
    return l;
}

// The title "Runde %1" of the round sheet that the view shows, if it shows one.
QGraphicsTextItem* rundenTitel(MainWindow* w, QGraphicsScene* szene)
{
    if (!szene)
        return nullptr;
    for (const BierlachsRunde& runde : qAsConst(w->bierlachsRunden)) {
        if (runde.scene != szene)
            continue;
        for (QGraphicsItem* i : szene->items()) {
            auto* t = qgraphicsitem_cast<QGraphicsTextItem*>(i);
            if (t && t->pos() == QPointF(50, w->rundenTitelY)
                && t->toPlainText().startsWith(QLatin1String("Runde ")))
                return t;
        }
    }
    return nullptr;
}

// What the window shows, field by field, and the sheet as drawn. Without the summary
// block's values, their texts are left out.
Abbild abbilden(MainWindow* w, bool ohneAbrechnung = false)
{
    Abbild a;
    auto feld = [&a](const QString& name, const QString& wert) { a.felder << Feld(name, wert); };
    Ui_MainWindow* ui = w->ui;
    feld(QStringLiteral("Titel"), w->windowTitle());
    // The game pages: a list not started yet locks them, and what they hold is not seen.
    const int blattSeite = ui->tabWidget->indexOf(ui->tabSpieleListe);
    feld(QStringLiteral("Seiten"), ui->tabWidget->isTabEnabled(blattSeite) && ui->tabSpieleListe->isEnabled()
                                       ? QStringLiteral("frei")
                                       : QStringLiteral("gesperrt"));
    feld(QStringLiteral("Liste"), w->lblListe->text());
    feld(QStringLiteral("Modus"), modusText(w->lblModus->text()));
    feld(QStringLiteral("Spiel-Nr"), QString::number(ui->lcdNumber->intValue()));
    feld(QStringLiteral("Geber"), w->statusLeiste->currentMessage());
    QLineEdit* punkte[] = {w->lePunkte1, w->lePunkte2, w->lePunkte3, w->lePunkte4};
    QStringList markiert;
    for (int i = 0; i < 4; ++i) {
        feld(QStringLiteral("Stand %1").arg(i + 1),
             punkte[i]->isVisibleTo(w) ? punkte[i]->text() : QStringLiteral("<verborgen>"));
        if (punkte[i]->isVisibleTo(w) && hervorgehoben(punkte[i]))
            markiert << QString::number(i + 1);
    }
    // The declarer of the game taken over last; a start highlights no one.
    feld(QStringLiteral("Stand hervorgehoben"), markiert.isEmpty() ? QStringLiteral("-") : markiert.join(QLatin1Char(',')));
    const QList<QPair<const char*, QLineEdit*>> betraege = {
        {"Platz 1", ui->lePlKosten1},
        {"Platz 2", ui->lePlKosten2},
        {"Platz 3", ui->lePlKosten3},
        {"Platz 4", ui->lePlKosten4},
        {"Kartengeld", ui->leKartengeld},
        {"Verl. Spiele 1-5", ui->leVerlSpiele1Bis5},
        {"Verl. Spiele ab 6", ui->leVerlSpieleAb6},
        {"Preisskat", ui->lePreisSkat},
        {"Gew. Spiele", ui->leGewSpieleAbzglVerlSpiele},
        {"Gegenspieler 4er", ui->leVerlSpieleDerGegenspieler4},
        {"Gegenspieler 3er", ui->leVerlSpieleDerGegenspieler3},
        {"Listenname", ui->leListenName},
    };
    // An amount typed with a decimal comma is the amount the start shows with a point.
    for (const auto& b : betraege)
        feld(QString::fromLatin1(b.first), b.second == ui->leListenName
                                                ? b.second->text()
                                                : QString(b.second->text()).replace(QLatin1Char(','), QLatin1Char('.')));
    feld(QStringLiteral("Spielanzahl"), QString::number(ui->spbSpielAnzahl->value()));
    // The set-up controls: what a list keeper may still change of the list.
    feld(QStringLiteral("Bedienung"), QStringLiteral("Nach oben %1, Nach unten %2, START %3, Spielanzahl %4, Modus %5")
                                          .arg(ui->pbUp->isEnabled()).arg(ui->pbDown->isEnabled())
                                          .arg(ui->pbStartSpiel->isEnabled()).arg(ui->spbSpielAnzahl->isEnabled())
                                          .arg(w->menuModus->isEnabled()));
    feld(QStringLiteral("TischNr"), QString::number(ui->spbTischNr->value()));
    feld(QStringLiteral("Serie"), QString::number(ui->spbSerie->value()));
    feld(QStringLiteral("Datum"), ui->deDatum->date().toString(Qt::ISODate));
    feld(QStringLiteral("Kopf Tisch"), ui->leTischnrAnzeige->text());
    feld(QStringLiteral("Kopf Serie"), ui->leSerie->text());

    QStringList teilnehmer;
    if (w->teilnehmerModel)
        for (int r = 0; r < w->teilnehmerModel->rowCount(); ++r) {
            QStringList z;
            for (int c = 0; c < 4; ++c)
                z << w->teilnehmerModel->index(r, c).data().toString();
            teilnehmer << z.join(QLatin1Char('|'));
        }
    feld(QStringLiteral("Spielertabelle"), teilnehmer.join(QStringLiteral(", ")));

    QStringList kopf;
    for (int c = 0; c < w->uebersichtModel->columnCount(); ++c)
        if (!w->tvUebersicht->isColumnHidden(c))
            kopf << w->uebersichtModel->headerData(c, Qt::Horizontal).toString();
    feld(QStringLiteral("Uebersicht Kopf"), kopf.join(QLatin1Char('|')));
    feld(QStringLiteral("Uebersicht Zeilen"), QString::number(w->uebersichtModel->rowCount()));
    for (int r = 0; r < w->uebersichtModel->rowCount(); ++r) {
        QStringList z;
        for (int c = 0; c < w->uebersichtModel->columnCount(); ++c)
            if (!w->tvUebersicht->isColumnHidden(c))
                z << w->uebersichtModel->index(r, c).data().toString();
        feld(QStringLiteral("Uebersicht %1").arg(r + 1), z.join(QLatin1Char('|')));
    }

    feld(QStringLiteral("Bierlachsrunden"),
         w->cmbBierlachsRunde->isVisibleTo(w)
             ? QStringLiteral("%1 Runden, %2").arg(w->cmbBierlachsRunde->count()).arg(w->cmbBierlachsRunde->currentText())
             : QStringLiteral("<verborgen>"));

    // The totals row of the sheet, cell by cell.
    QStringList summen;
    if (!w->spielRaster.isEmpty())
        for (const Zelle& z : w->spielRaster.last())
            summen << (z.text && z.text->isVisible() ? z.text->toPlainText() : QString());
    feld(QStringLiteral("Blatt Summenzeile"), summen.join(QLatin1Char('|')));
    // The game rows that show something, cell by cell.
    QStringList zeilen;
    for (int r = 0; r + 1 < w->spielRaster.size(); ++r) {
        QStringList z;
        for (int c = 0; c < w->spielRaster[r].size(); ++c) {
            const Zelle& zelle = w->spielRaster[r][c];
            if (zelle.text && zelle.text->isVisible() && !zelle.text->toPlainText().isEmpty())
                z << QStringLiteral("%1=%2").arg(c).arg(zelle.text->toPlainText());
        }
        if (!z.isEmpty())
            zeilen << QStringLiteral("%1: %2").arg(r + 1).arg(z.join(QLatin1Char(' ')));
    }
    feld(QStringLiteral("Blatt Zeilen"), zeilen.join(QLatin1Char('\n')));

    QGraphicsScene* szene = w->listView->scene();
    // The title of a round sheet on its own: each window numbers a round by the series it
    // shows.
    QGraphicsTextItem* titel = rundenTitel(w, szene);
    feld(QStringLiteral("Blatt Runde"), titel ? titel->toPlainText() : QStringLiteral("-"));
    QList<QGraphicsTextItem*> nullen = nullZeile(w);
    if (ohneAbrechnung)
        nullen += abrechnungsWerte(w);
    if (titel)
        nullen << titel;
    for (QGraphicsTextItem* t : nullen)
        t->setVisible(false);
    QStringList texte;
    if (szene) {
        for (QGraphicsItem* i : szene->items()) {
            auto* t = qgraphicsitem_cast<QGraphicsTextItem*>(i);
            if (!t || !t->isVisible() || t->toPlainText().isEmpty())
                continue;
            const QPointF p = t->mapToScene(QPointF(0, 0));
            texte << QStringLiteral("%1,%2 \"%3\"").arg(p.x()).arg(p.y()).arg(t->toPlainText());
        }
        texte.sort();
        feld(QStringLiteral("Blatt Rechteck"), QStringLiteral("%1,%2 %3x%4")
                                                    .arg(szene->sceneRect().x())
                                                    .arg(szene->sceneRect().y())
                                                    .arg(szene->sceneRect().width())
                                                    .arg(szene->sceneRect().height()));
        const QRectF r = szene->sceneRect();
        a.blatt = QImage(r.size().toSize(), QImage::Format_ARGB32);
        a.blatt.fill(Qt::white);
        QPainter p(&a.blatt);
        szene->render(&p, QRectF(QPointF(0, 0), r.size()), r);
    } else {
        feld(QStringLiteral("Blatt Rechteck"), QStringLiteral("<keine Szene>"));
    }
    for (QGraphicsTextItem* t : nullen)
        t->setVisible(true);
    feld(QStringLiteral("Blatt Texte"), texte.join(QLatin1Char('\n')));
    return a;
}

QByteArray alsJson(const Abbild& a)
{
    QJsonArray l;
    for (const Feld& f : a.felder)
        l.append(QJsonArray{f.first, f.second});
    return QJsonDocument(l).toJson();
}

QList<Feld> ausJson(const QByteArray& json)
{
    QList<Feld> l;
    for (const QJsonValue& v : QJsonDocument::fromJson(json).array())
        l << Feld(v.toArray().at(0).toString(), v.toArray().at(1).toString());
    return l;
}

// The child's environment: the copied folder as its home, offscreen and off the network.
void umgebungFuer(const QString& h)
{
    heimSetzen(h);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("KLADDO_NET_ADDR");
    qputenv("KLADDO_NET_OFF", "1");
}

// Waits until the window is on the screen and its sheet has been built, as after a start.
bool fertigGezeigt(MainWindow* w)
{
    w->show();
    if (!QTest::qWaitForWindowExposed(w, 10000))
        return false;
    QElapsedTimer t;
    t.start();
    while (w->blattAusstehend && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return !w->blattAusstehend;
}

// The sheet as drawn, unpacked: writing and reading a PNG per step would cost the most.
bool bildSchreiben(const QImage& bild, const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QDataStream d(&f);
    d << qint32(bild.width()) << qint32(bild.height());
    d.writeRawData(reinterpret_cast<const char*>(bild.constBits()), int(bild.sizeInBytes()));
    return d.status() == QDataStream::Ok;
}

QImage bildLesen(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return QImage();
    QDataStream d(&f);
    qint32 breite = 0, hoehe = 0;
    d >> breite >> hoehe;
    QImage bild(breite, hoehe, QImage::Format_ARGB32);
    if (bild.isNull() || d.readRawData(reinterpret_cast<char*>(bild.bits()), int(bild.sizeInBytes())) != int(bild.sizeInBytes()))
        return QImage();
    return bild;
}

// The child: a fresh start on the given folder; writes zustand.json and the sheet (blatt.bild).
int abbildProzess(int argc, char** argv)
{
    const QString heim = QString::fromLocal8Bit(argv[2]);
    const QString ausgabe = QString::fromLocal8Bit(argv[3]);
    umgebungFuer(heim);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        if (!text.contains(QLatin1String("propagateSizeHints")))
            fprintf(stderr, "%s\n", qPrintable(text));
    });
    // A start that waits on something nobody answers ends with code 5 instead of hanging.
    QTimer frist;
    frist.setSingleShot(true);
    QObject::connect(&frist, &QTimer::timeout, [] {
        fprintf(stderr, "Der frische Start wartet noch nach 20 s: %s\n",
                qPrintable(QApplication::activeModalWidget() ? QApplication::activeModalWidget()->windowTitle()
                                                             : QStringLiteral("ohne offenes Fenster")));
        _exit(5);
    });
    frist.start(20000);
    MeldungsHelfer meldungen;
    MainWindow::blattNachDemZeigen = true;
    auto w = std::make_unique<MainWindow>();
    if (!fertigGezeigt(w.get()))
        return 2;
    QCoreApplication::processEvents();
    const Abbild a = abbilden(w.get());
    QFile json(ausgabe + QStringLiteral("/zustand.json"));
    if (!json.open(QIODevice::WriteOnly) || json.write(alsJson(a)) < 0)
        return 3;
    json.close();
    if (!a.blatt.isNull() && !bildSchreiben(a.blatt, ausgabe + QStringLiteral("/blatt.bild")))
        return 4;
    QFile texte(ausgabe + QStringLiteral("/meldungen.txt"));
    if (texte.open(QIODevice::WriteOnly))
        texte.write(meldungen.texte().join(QLatin1Char('\n')).toUtf8());
    w.reset();
    return 0;
}

void ordnerKopieren(const QString& von, const QString& nach)
{
    QDir().mkpath(nach);
    QDirIterator it(von, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString datei = it.next();
        // The index of the write-ahead log belongs to the open connection.
        if (datei.endsWith(QLatin1String("-shm")))
            continue;
        const QString ziel = nach + datei.mid(von.size());
        QDir().mkpath(QFileInfo(ziel).path());
        QFile::copy(datei, ziel);
    }
}

// ---------------------------------------------------------------------------------------
// The run.

const QStringList namenVorrat = {QStringLiteral("Anna"),  QStringLiteral("Bernd"),
                                 QStringLiteral("Carla"), QStringLiteral("Dora"),
                                 QStringLiteral("Emil"),  QStringLiteral("Frida"),
                                 QStringLiteral("Gustav"), QStringLiteral("Hanna")};

class Lauf
{
public:
    Lauf(quint32 seed, int spieler) : zufall(seed), sitzZufall(seed + 1000003u), seed(seed), spieler(spieler) {}

    QRandomGenerator zufall;
    // The seat moves tried right after "Laden" draw from their own sequence, so that the
    // other steps of a seed stay as they are.
    QRandomGenerator sitzZufall;
    bool sitzNachLaden = false;
    quint32 seed;
    int spieler;
    std::unique_ptr<MainWindow> w;
    QStringList schritte;
    QStringList gespeichert; // files that "Speichern" wrote in this run
    int geladenAnzahl = 0;
    QString fehler;          // the first mismatch, with everything needed to replay it

    // A page the list keeper can open: its tab and the page itself are enabled; it is opened.
    bool seiteOffen(QWidget* seite)
    {
        QTabWidget* tabs = w->ui->tabWidget;
        const int i = tabs->indexOf(seite);
        if (i < 0 || !tabs->isTabEnabled(i) || !seite->isEnabled())
            return false;
        tabs->setCurrentIndex(i);
        return true;
    }

    int zahl(int bis) { return int(zufall.bounded(quint32(bis))); }
    bool munze() { return zufall.bounded(2u) == 1; }

    void fensterBauen()
    {
        MeldungsHelfer meldungen;
        MainWindow::blattNachDemZeigen = true;
        w = std::make_unique<MainWindow>();
        fertigGezeigt(w.get());
        QCoreApplication::processEvents();
    }

    void fensterSchliessen()
    {
        MeldungsHelfer meldungen;
        meldungen.antworte(QMessageBox::Yes);
        w->close();
        w.reset();
    }

    QAction* aktion(QMenu* menu, const QString& text)
    {
        for (QAction* a : menu->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }

    // A list of this run's size, as "Neu" sets it up.
    QString neu()
    {
        MeldungsHelfer meldungen;
        meldungen.antworte(QMessageBox::Yes);
        aktion(w->menuListe, QStringLiteral("Neu"))->trigger();
        if (w->ui->tabWidget->currentWidget() != w->neuSeite)
            return QStringLiteral("Neu (abgelehnt: Seite nicht offen)");
        QStringList namen = namenVorrat;
        for (int i = namen.size() - 1; i > 0; --i)
            namen.swapItemsAt(i, zahl(i + 1));
        namen = namen.mid(0, spieler);
        QLineEdit* felder[] = {w->leNeuSpieler1, w->leNeuSpieler2, w->leNeuSpieler3, w->leNeuSpieler4};
        const bool behalten = w->chkSpielerBeibehalten->isEnabled() && zahl(4) == 0;
        w->chkSpielerBeibehalten->setChecked(behalten);
        for (int i = 0; i < 4; ++i)
            felder[i]->setText(behalten ? QString() : namen.value(i));
        const int tisch = 1 + zahl(20);
        const int serie = 1 + zahl(3);
        w->leNeuTischNr->setText(QString::number(tisch));
        w->leNeuSerie->setText(QString::number(serie));
        w->pbNeu->click();
        // A refused "Neu" leaves its page open with the list as it was; it is closed again.
        const bool abgelehnt = w->ui->tabWidget->currentWidget() == w->neuSeite;
        if (abgelehnt)
            w->pbNeuAbbruch->click();
        return QStringLiteral("Neu %1 Tisch %2 Serie %3%4%5")
            .arg(behalten ? QStringLiteral("(Spieler beibehalten)") : namen.join(QLatin1Char(',')))
            .arg(tisch)
            .arg(serie)
            .arg(meldungTexte(meldungen), abgelehnt ? QStringLiteral(" (abgelehnt)") : QString());
    }

    static QString meldungTexte(const MeldungsHelfer& m)
    {
        QStringList l;
        for (const auto& x : m.meldungen)
            if (x.titel != QLatin1String("FRAGE"))
                l << QString(x.text).replace(QLatin1Char('\n'), QLatin1Char(' '));
        return l.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(l.join(QStringLiteral("; ")));
    }

    QString eintragen()
    {
        Ui_MainWindow* ui = w->ui;
        if (!seiteOffen(ui->tabSpieleintrag) || !ui->pbFertig->isEnabled())
            return QString();
        MeldungsHelfer meldungen;
        const int art = zahl(10);
        QString text;
        QToolButton* sitze[] = {ui->tbSpieler1, ui->tbSpieler2, ui->tbSpieler3, ui->tbSpieler4};
        QList<int> frei;
        for (int i = 0; i < w->anzahlSpieler; ++i)
            if (sitze[i]->isEnabled())
                frei << i;
        if (frei.isEmpty())
            return QString();
        const int sitz = frei.at(zahl(frei.size()));
        if (art == 0) {
            ui->tbEingepasst->click();
            text = QStringLiteral("eingepasst");
        } else {
            QToolButton* spiele[] = {ui->tbKreuz, ui->tbPik, ui->tbHerz, ui->tbKaro, ui->tbGrang, ui->tbNull};
            const char* namen[] = {"Kreuz", "Pik", "Herz", "Karo", "Grand", "Null"};
            const int s = art == 9 ? 5 : zahl(5);
            spiele[s]->click();
            text = QString::fromLatin1(namen[s]);
            if (s != 5) {
                QToolButton* matadore[] = {ui->tb1, ui->tb2, ui->tb3, ui->tb4};
                const bool mit = munze();
                (mit ? ui->tbMit : ui->tbOhne)->click();
                const int m = zahl(s == 4 ? 4 : 3);
                matadore[m]->click();
                text += QStringLiteral(" %1 %2").arg(mit ? QStringLiteral("mit") : QStringLiteral("ohne")).arg(m + 1);
            }
            const bool gewonnen = zahl(3) != 0;
            (gewonnen ? ui->tbGewonnen : ui->tbVerloren)->click();
            sitze[sitz]->click();
            text += QStringLiteral(" %1 Sitz %2").arg(gewonnen ? QStringLiteral("gewonnen") : QStringLiteral("verloren")).arg(sitz + 1);
        }
        ui->pbFertig->click();
        if (!ui->pbInListeEintragen->isEnabled())
            return QStringLiteral("Fertig abgelehnt: %1%2").arg(text, meldungTexte(meldungen));
        meldungen.antworte(QMessageBox::Yes);
        const int vorher = w->uebersichtModel->rowCount();
        ui->pbInListeEintragen->click();
        if (w->uebersichtModel->rowCount() > vorher)
            hervorgehobenerSitz = art == 0 ? QStringLiteral("-") : QString::number(sitz + 1);
        return QStringLiteral("eintragen %1%2").arg(text, meldungTexte(meldungen));
    }

    QString korrigieren()
    {
        const int n = w->uebersichtModel->rowCount();
        if (n == 0 || !seiteOffen(w->ui->tabUebersicht))
            return QString();
        const int zeile = 1 + zahl(n);
        MeldungsHelfer meldungen;
        meldungen.antworte(QMessageBox::Yes);
        w->onUebersichtDoubleClicked(w->uebersichtModel->index(zeile - 1, 0));
        if (!w->bearbeitungsModus)
            return QStringLiteral("korrigieren %1 (nicht geladen)%2").arg(zeile).arg(meldungTexte(meldungen));
        Ui_MainWindow* ui = w->ui;
        QString text;
        if (ui->tbEingepasst->isChecked() || ui->tbNull->isChecked() || zahl(3) == 0) {
            ui->tbEingepasst->click();
            text = QStringLiteral("zu eingepasst");
            if (ui->tbEingepasst->isChecked() && zahl(2) == 0) {
                ui->tbKreuz->click();
                ui->tbMit->click();
                ui->tb1->click();
                ui->tbGewonnen->click();
                ui->tbSpieler1->click();
                text = QStringLiteral("zu Kreuz mit 1 gewonnen Sitz 1");
            }
        } else {
            (ui->tbGewonnen->isChecked() ? ui->tbVerloren : ui->tbGewonnen)->click();
            text = QStringLiteral("gewonnen/verloren getauscht");
        }
        ui->pbFertig->click();
        if (!ui->pbInListeEintragen->isEnabled())
            return QStringLiteral("korrigieren %1 %2: Fertig abgelehnt%3").arg(zeile).arg(text, meldungTexte(meldungen));
        meldungen.antworte(QMessageBox::Yes);
        const int sitz = w->grpSpieler->checkedId() - 40;
        ui->pbInListeEintragen->click();
        if (!w->bearbeitungsModus)
            hervorgehobenerSitz = sitz >= 0 && sitz < 4 ? QString::number(sitz + 1) : QStringLiteral("-");
        return QStringLiteral("korrigieren %1 %2%3").arg(zeile).arg(text, meldungTexte(meldungen));
    }

    QString loeschen()
    {
        const int n = w->uebersichtModel->rowCount();
        if (n == 0 || !seiteOffen(w->ui->tabUebersicht))
            return QString();
        const int zeile = zahl(3) == 0 ? n : 1 + zahl(n);
        MeldungsHelfer meldungen;
        w->tvUebersicht->selectionModel()->setCurrentIndex(w->uebersichtModel->index(zeile - 1, 0),
                                                           QItemSelectionModel::ClearAndSelect);
        meldungen.antworte(QMessageBox::Yes);
        w->pbEintragLoeschen->click();
        return QStringLiteral("loeschen %1 von %2%3").arg(zeile).arg(n).arg(meldungTexte(meldungen));
    }

    QString start()
    {
        if (!w->ui->pbStartSpiel->isEnabled())
            return QString();
        MeldungsHelfer meldungen;
        meldungen.antworte(QMessageBox::Yes);
        w->ui->pbStartSpiel->click();
        return QStringLiteral("START") + meldungTexte(meldungen);
    }

    QString modus()
    {
        if (!w->menuModus->isEnabled())
            return QString();
        MeldungsHelfer meldungen;
        const int m = zahl(3);
        const QString namen[] = {QStringLiteral("Turnier"), QStringLiteral("Ergebnis"), QStringLiteral("Bierlachs")};
        aktion(w->menuModus, namen[m])->trigger();
        QString text = QStringLiteral("Modus %1").arg(namen[m]);
        if (m == 0 && w->dockZeitLimit && munze()) {
            w->dockZeitLimit->findChild<QPushButton*>(QStringLiteral("pbZeitLimitOk"))->click();
            text += QStringLiteral(", Zeitlimit Ok");
        } else if (m == 2 && w->dockBierlachs) {
            const int punkte = 100 * (1 + zahl(6));
            QLineEdit* le = w->dockBierlachs->findChild<QLineEdit*>(QStringLiteral("leBierlachsMaxPunkte"));
            le->selectAll();
            QTest::keyClicks(le, QString::number(punkte));
            w->dockBierlachs->findChild<QPushButton*>(QStringLiteral("pbBierlachsOk"))->click();
            text += QStringLiteral(", Maxpunkte %1").arg(punkte);
        }
        return text + meldungTexte(meldungen);
    }

    QString betrag()
    {
        Ui_MainWindow* ui = w->ui;
        if (!seiteOffen(ui->tabEinstellungen))
            return QString();
        MeldungsHelfer meldungen;
        QLineEdit* felder[] = {ui->lePlKosten1, ui->lePlKosten2, ui->lePlKosten3, ui->lePlKosten4,
                               ui->leKartengeld, ui->leVerlSpiele1Bis5, ui->leVerlSpieleAb6,
                               ui->lePreisSkat, ui->leGewSpieleAbzglVerlSpiele,
                               ui->leVerlSpieleDerGegenspieler4, ui->leVerlSpieleDerGegenspieler3,
                               ui->leListenName};
        const int f = zahl(12);
        QLineEdit* le = felder[f];
        if (!le->isEnabled())
            return QString();
        QString wert;
        if (f == 11)
            wert = QStringLiteral("Runde %1").arg(1 + zahl(9));
        else if (f >= 8)
            wert = QString::number(10 + 5 * zahl(12));
        else
            wert = QStringLiteral("%1%2%3").arg((f < 4 ? 0 : 1) + zahl(12)).arg(QLocale().decimalPoint()).arg(5 * zahl(2));
        le->setFocus();
        le->selectAll();
        QTest::keyClick(le, Qt::Key_Delete);
        QTest::keyClicks(le, wert);
        QTest::keyClick(le, Qt::Key_Return);
        ui->tabWidget->setFocus();
        return QStringLiteral("Betrag %1 = %2%3").arg(le->objectName(), wert, meldungTexte(meldungen));
    }

    // A seat moved up or down by its button. Right after "Laden" (trotzSperre) a list that
    // holds games has its seat moved through the slot when the button is locked: the move
    // must change nothing then, whatever left a button open.
    QString sitzTauschen(QRandomGenerator& z, bool trotzSperre = false)
    {
        Ui_MainWindow* ui = w->ui;
        if (!w->teilnehmerModel || w->teilnehmerModel->rowCount() < 2)
            return QString();
        const bool hoch = z.bounded(2u) == 1;
        QPushButton* knopf = hoch ? ui->pbUp : ui->pbDown;
        const bool gesperrt = !knopf->isEnabled();
        if ((gesperrt && !(trotzSperre && w->uebersichtModel->rowCount() > 0)) || !seiteOffen(ui->tabEinstellungen))
            return QString();
        MeldungsHelfer meldungen;
        const int r = int(z.bounded(quint32(w->teilnehmerModel->rowCount())));
        ui->tblViewSpieler->selectionModel()->setCurrentIndex(w->teilnehmerModel->index(r, 1),
                                                              QItemSelectionModel::ClearAndSelect);
        if (!gesperrt)
            knopf->click();
        else if (hoch)
            w->onUp();
        else
            w->onDown();
        return QStringLiteral("Sitz %1 %2%3%4").arg(r + 1)
            .arg(hoch ? QStringLiteral("nach oben") : QStringLiteral("nach unten"),
                 gesperrt ? QStringLiteral(" (Knopf gesperrt, ueber den Slot)") : QString(), meldungTexte(meldungen));
    }

    QString speichern()
    {
        MeldungsHelfer meldungen;
        aktion(w->menuListe, QStringLiteral("Speichern"))->trigger();
        if (!w->xmlDatei.isEmpty() && QFile::exists(w->xmlDatei) && !gespeichert.contains(w->xmlDatei))
            gespeichert << w->xmlDatei;
        return QStringLiteral("Speichern %1%2").arg(QFileInfo(w->xmlDatei).fileName(), meldungTexte(meldungen));
    }

    QString laden()
    {
        if (gespeichert.isEmpty())
            return QString();
        const QString datei = gespeichert.at(zahl(gespeichert.size()));
        // A copy, so that a later "Speichern" of another list may not change what is loaded.
        const QString kopie = QStringLiteral("%1/laden-%2.xml").arg(QDir::homePath()).arg(++geladenAnzahl);
        QFile::copy(datei, kopie);
        MeldungsHelfer meldungen;
        // What "Laden" does once its open-file dialog has returned the file.
        w->xmlLadeDatei = kopie;
        w->loadXmlProtokoll();
        const QString texte = meldungTexte(meldungen);
        return QStringLiteral("Laden %1%2%3").arg(QFileInfo(datei).fileName(), texte,
                                                 texte.contains(QLatin1String("nicht geladen")) ? QStringLiteral(" (abgelehnt)") : QString());
    }

    QString zuruecksetzen()
    {
        MeldungsHelfer meldungen;
        meldungen.antworte(QMessageBox::Yes);
        aktion(w->menuListe, QStringLiteral("Datenbank zuruecksetzen"))->trigger();
        return QStringLiteral("Datenbank zuruecksetzen") + meldungTexte(meldungen);
    }

    QString neustart()
    {
        fensterSchliessen();
        fensterBauen();
        return QStringLiteral("Neustart");
    }

    // One random step that applies to the window as it stands.
    QString schritt()
    {
        if (sitzNachLaden) {
            sitzNachLaden = false;
            const QString t = sitzTauschen(sitzZufall, true);
            if (!t.isEmpty())
                return t;
        }
        // weights: enter, correct, delete, restart, Neu, START, mode, amount, seat, save, load, reset
        static const int gewichte[] = {30, 6, 8, 6, 4, 5, 4, 5, 4, 3, 3, 1};
        int summe = 0;
        for (int g : gewichte)
            summe += g;
        for (int versuch = 0; versuch < 50; ++versuch) {
            int z = zahl(summe);
            int art = 0;
            while (z >= gewichte[art])
                z -= gewichte[art++];
            QString t;
            switch (art) {
            case 0: t = eintragen(); break;
            case 1: t = korrigieren(); break;
            case 2: t = loeschen(); break;
            case 3: t = neustart(); break;
            case 4: t = neu(); break;
            case 5: t = start(); break;
            case 6: t = modus(); break;
            case 7: t = betrag(); break;
            case 8: t = sitzTauschen(zufall); break;
            case 9: t = speichern(); break;
            case 10: t = laden(); break;
            default: t = zuruecksetzen(); break;
            }
            if (!t.isEmpty())
                return t;
        }
        return neu();
    }

    QString verlauf() const
    {
        QStringList l;
        for (int i = 0; i < schritte.size(); ++i)
            l << QStringLiteral("  %1. %2").arg(i + 1).arg(schritte.at(i));
        return l.join(QLatin1Char('\n'));
    }

    // The fresh start on a copy of the data folder and the settings store.
    bool frischerStart(QList<Feld>& felder, QImage& blatt, QString& meldungen, QString& problem)
    {
        if (w->settings)
            w->settings->sync();
        QTemporaryDir kopie(QDir::tempPath() + QStringLiteral("/kladdo-gegenprobe-XXXXXX"));
        const QString heim = kopie.path() + QStringLiteral("/heim");
        ordnerKopieren(QDir::homePath() + QStringLiteral("/Documents/Kladdo"), heim + QStringLiteral("/Documents/Kladdo"));
        ordnerKopieren(QDir::homePath() + QStringLiteral("/.config/Kladdo"), heim + QStringLiteral("/.config/Kladdo"));
        const QString ausgabe = kopie.path() + QStringLiteral("/aus");
        QDir().mkpath(ausgabe);
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--abbild"), heim, ausgabe});
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished(5000);
            problem = QStringLiteral("der frische Start endet nicht");
            return false;
        }
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            problem = QStringLiteral("der frische Start endet mit %1").arg(p.exitCode());
            return false;
        }
        QFile json(ausgabe + QStringLiteral("/zustand.json"));
        if (!json.open(QIODevice::ReadOnly)) {
            problem = QStringLiteral("kein Zustand des frischen Starts");
            return false;
        }
        felder = ausJson(json.readAll());
        blatt = bildLesen(ausgabe + QStringLiteral("/blatt.bild"));
        QFile m(ausgabe + QStringLiteral("/meldungen.txt"));
        if (m.open(QIODevice::ReadOnly))
            meldungen = QString::fromUtf8(m.readAll());
        return true;
    }

    // The first difference; empty when the two agree where they must.
    QString vergleichen(const Abbild& live, const QList<Feld>& frisch, const QImage& blatt, bool mitBild = true)
    {
        QMap<QString, QString> f;
        QStringList reihenfolge;
        for (const Feld& x : frisch) {
            f.insert(x.first, x.second);
            reihenfolge << x.first;
        }
        frischerModus = f.value(QStringLiteral("Modus"));
        // The restore of an Ergebnis or Bierlachs list starts at series 1; an Ergebnis list
        // has as many games as are stored, so that it is complete and names no dealer.
        const bool ergebnis = frischerModus.startsWith(QLatin1String("Ergebnis"));
        const bool bierlachs = frischerModus.startsWith(QLatin1String("Bierlachs"));
        auto wieDerStartEsWill = [&](const QString& name, const QString& frischerWert) {
            if ((ergebnis || bierlachs) && (name == QLatin1String("Serie") || name == QLatin1String("Kopf Serie")))
                return frischerWert == QLatin1String("1");
            if (ergebnis && name == QLatin1String("Spielanzahl"))
                return true;
            if (ergebnis && name == QLatin1String("Geber"))
                return frischerWert.isEmpty();
            return false;
        };
        const bool gesperrt = std::any_of(live.felder.begin(), live.felder.end(), [](const Feld& x) {
            return x.first == QLatin1String("Seiten") && x.second == QLatin1String("gesperrt");
        });
        // The restored Ergebnis sheet has as many rows as there are games: only its rows and
        // totals are compared, not where they stand.
        // An Ergebnis series starts without a sheet, drawn with its first game.
        const bool ergebnisOhneSpiele = ergebnis
            && std::any_of(live.felder.begin(), live.felder.end(), [](const Feld& x) {
                   return x.first == QLatin1String("Uebersicht Zeilen") && x.second == QLatin1String("0");
               });
        // A Bierlachs list, with games or without: between two round ends the view keeps the
        // scene it shows, the last round sheet drawn or the list's own scene, and no game is
        // drawn; round sheets live in memory only. A start whose stored games have not ended a
        // round draws none, so the sheet is not compared then. A round that they have ended
        // both draw, and it is compared.
        const bool bierlachsOhneRunde = bierlachs
            && f.value(QStringLiteral("Blatt Rechteck")) == QLatin1String("<keine Szene>");
        // The list's own grid is not drawn in Bierlachs mode: a start has none, while the
        // window keeps the one it had.
        auto bierlachsListenRaster = [bierlachs, &f](const QString& name) {
            return bierlachs && (name == QLatin1String("Blatt Summenzeile") || name == QLatin1String("Blatt Zeilen"))
                && f.value(name).isEmpty();
        };
        auto nurZeilen = [=](const QString& name) {
            return (ergebnis && (name == QLatin1String("Blatt Rechteck") || name == QLatin1String("Blatt Texte")))
                || ((ergebnisOhneSpiele || bierlachsOhneRunde) && name.startsWith(QLatin1String("Blatt")))
                || bierlachsListenRaster(name);
        };
        auto aufGesperrterSeite = [gesperrt](const QString& name) {
            return gesperrt && (name.startsWith(QLatin1String("Blatt")) || name.startsWith(QLatin1String("Uebersicht"))
                                || name == QLatin1String("Seiten") || name == QLatin1String("Spiel-Nr"));
        };
        // "Neu" leaves the list in set-up until START, while a start counts a stored list as
        // started; a loaded list is started as a start shows it.
        auto ohneBedienung = [this](const QString& name) {
            return name == QLatin1String("Bedienung") && !lage.geradeGeladen;
        };
        for (const Feld& x : live.felder) {
            const QString& name = x.first;
            if (aufGesperrterSeite(name) || nurZeilen(name) || ohneBedienung(name))
                continue;
            feldName = name;
            if (!f.contains(name))
                return QStringLiteral("Feld \"%1\": im Fenster \"%2\", beim frischen Start nicht da").arg(name, x.second);
            const QString g = f.value(name);
            if (g == x.second)
                continue;
            feldLive = x.second;
            feldFrisch = g;
            if (wieDerStartEsWill(name, g))
                continue;
            // The start begins a Bierlachs list at series 1, and the round that its stored
            // games have ended with it: each numbers the round by the series it shows.
            if (bierlachs && name == QLatin1String("Blatt Runde")
                && x.second == QStringLiteral("Runde %1").arg(w->ui->spbSerie->value())
                && g == QStringLiteral("Runde %1").arg(f.value(QStringLiteral("Serie"))))
                continue;
            // A reset list is "Leere Liste" until the next start, which finds no list.
            if (name == QLatin1String("Liste") && x.second == QLatin1String("Leere Liste") && g == QLatin1String("Liste"))
                continue;
            // After a new game the display shows its number, a start the next one.
            if (name == QLatin1String("Spiel-Nr") && x.second.toInt() == g.toInt() - 1 && lcdNachEintrag)
                continue;
            if (name == QLatin1String("Stand hervorgehoben") && x.second == hervorgehobenerSitz)
                continue;
            // A corrected game without a bid shows "0" as its bid, an appended one nothing.
            if (name.startsWith(QLatin1String("Uebersicht ")) && lage.korrigiert
                && x.second.endsWith(QLatin1String("|0")) && x.second.chopped(1) == g)
                continue;
            // A complete list announces its end instead of the dealer and leaves the status
            // bar as it was: the last dealer stays, while a start has shown none. A Bierlachs
            // round that has ended asks for the next round instead, and its sheet gives the
            // list as many games as the round has.
            if (name == QLatin1String("Geber") && g.isEmpty() && x.second.startsWith(QLatin1String("Geber "))
                && w->uebersichtModel->rowCount() == w->ui->spbSpielAnzahl->value())
                continue;
            // A loaded list is titled as such until the next start.
            if (name == QLatin1String("Liste") && x.second.startsWith(QLatin1String("XML-Liste "))
                && g == QStringLiteral("Erstliste ") + x.second.mid(10))
                continue;
            if (name == QLatin1String("Blatt Summenzeile") && nurNullzeile(x.second, g))
                continue;
            if (name == QLatin1String("Blatt Texte") || name == QLatin1String("Blatt Zeilen"))
                return QStringLiteral("Feld \"%1\": %2").arg(name, textUnterschied(x.second, g));
            return QStringLiteral("Feld \"%1\": im Fenster \"%2\", beim frischen Start \"%3\"").arg(name, x.second, g);
        }
        if (gesperrt || ergebnis || bierlachsOhneRunde)
            return QString();
        feldName = QStringLiteral("Blatt Bild");
        for (const QString& name : reihenfolge)
            if (std::none_of(live.felder.begin(), live.felder.end(), [&](const Feld& x) { return x.first == name; }))
                return feldName = name, QStringLiteral("Feld \"%1\": beim frischen Start \"%2\", im Fenster nicht da").arg(name, f.value(name));
        if (live.blatt == blatt || !mitBild)
            return QString();
        if (live.blatt.size() != blatt.size())
            return QStringLiteral("Blatt: Bild %1x%2 im Fenster, %3x%4 beim frischen Start")
                .arg(live.blatt.width()).arg(live.blatt.height()).arg(blatt.width()).arg(blatt.height());
        QRect anders;
        int pixel = 0;
        for (int y = 0; y < blatt.height(); ++y)
            for (int x = 0; x < blatt.width(); ++x)
                if (live.blatt.pixel(x, y) != blatt.pixel(x, y)) {
                    anders |= QRect(x, y, 1, 1);
                    ++pixel;
                }
        if (pixel == 0)
            return QString();
        // The texts of the sheet where the pictures differ: drawn in one, hidden in the other.
        QStringList dort;
        QGraphicsScene* szene = w->listView->scene();
        if (szene) {
            const QRectF bereich = QRectF(anders).translated(szene->sceneRect().topLeft());
            for (QGraphicsItem* i : szene->items(bereich))
                if (auto* t = qgraphicsitem_cast<QGraphicsTextItem*>(i))
                    if (t->isVisible() && !t->toPlainText().isEmpty())
                        dort << QStringLiteral("\"%1\" bei %2,%3").arg(t->toPlainText())
                                    .arg(t->mapToScene(QPointF(0, 0)).x()).arg(t->mapToScene(QPointF(0, 0)).y());
        }
        return QStringLiteral("Blatt: %1 Bildpunkte anders in %2,%3 %4x%5 (Szene), bei gleichen Texten; dort im Fenster: %6")
            .arg(pixel).arg(anders.x() + (szene ? szene->sceneRect().x() : 0)).arg(anders.y() + (szene ? szene->sceneRect().y() : 0))
            .arg(anders.width()).arg(anders.height()).arg(dort.mid(0, 6).join(QStringLiteral(", ")));
    }

    static bool nurNullzeile(const QString& live, const QString& frisch)
    {
        const QStringList a = live.split(QLatin1Char('|'));
        const QStringList b = frisch.split(QLatin1Char('|'));
        if (a.size() != b.size())
            return false;
        for (int i = 0; i < a.size(); ++i)
            if (a[i] != b[i] && !(a[i] == QLatin1String("0") && b[i].isEmpty()))
                return false;
        return true;
    }

    static QString textUnterschied(const QString& live, const QString& frisch)
    {
        const QStringList a = live.split(QLatin1Char('\n'));
        const QStringList b = frisch.split(QLatin1Char('\n'));
        QStringList nurLive, nurFrisch;
        for (const QString& t : a)
            if (!b.contains(t))
                nurLive << t;
        for (const QString& t : b)
            if (!a.contains(t))
                nurFrisch << t;
        return QStringLiteral("nur im Fenster %1 [%2]; nur beim frischen Start %3 [%4]")
            .arg(nurLive.size()).arg(nurLive.mid(0, 8).join(QStringLiteral(", ")))
            .arg(nurFrisch.size()).arg(nurFrisch.mid(0, 8).join(QStringLiteral(", ")));
    }

    bool lcdNachEintrag = false;
    QString feldName; // the field of the last difference, and its two texts
    QString feldLive;
    QString feldFrisch;
    QString frischerModus;
    QString hervorgehobenerSitz = QStringLiteral("-");

    // What happened since the window last stood where a fresh start stands; the known
    // differences below are told apart by it.
    struct Lage {
        bool geloeschtSeitAufbau = false; // a game deleted since the sheet was last built anew
        bool vorStartEingetragen = false; // a game entered before START
        bool geladen = false;             // "Laden" since the last start
        bool faktorGeaendert = false;     // a point factor typed since the standings were written
        bool betragGetippt = false;       // an amount typed since the sheet was last built
        bool leerGeloescht = false;       // the last game deleted since the sheet was last built
        bool geloeschtSeitEintrag = false;
        bool neuSeitEintrag = false;      // "Neu" or reset since the last game taken over
        bool sitzSeitStand = false;       // a seat moved since the standings were written
        bool modusUngespeichert = false;  // a mode chosen and not yet in the Settings row
        bool korrigiert = false;          // a correction since the last start
        bool modusGewechselt = false;     // a mode chosen since the list was set up
        bool zurueckgesetzt = false;      // reset, and no list set up since
        bool geradeGeladen = false;       // the last step was "Laden"
    } lage;

    void lageNachSchritt(const QString& t, int zeilenVorher)
    {
        auto ist = [&t](const char* a) { return t.startsWith(QLatin1String(a)); };
        const bool gestartet = ist("Neustart");
        const bool neueListe = ((ist("Neu ") || ist("Laden")) && !t.contains(QLatin1String("(abgelehnt")))
            || ist("Datenbank");
        lage.geradeGeladen = false;
        if (gestartet || neueListe) {
            lage = Lage();
            lage.geladen = lage.geradeGeladen = sitzNachLaden = ist("Laden");
            lage.zurueckgesetzt = ist("Datenbank");
            lage.neuSeitEintrag = ist("Neu ") || ist("Datenbank");
            hervorgehobenerSitz = QStringLiteral("-");
        }
        if (ist("START"))
            lage.geloeschtSeitAufbau = lage.leerGeloescht = lage.betragGetippt = false;
        // A START that was refused stores nothing, the mode neither.
        if ((ist("START") && w->serieGestartet) || (ist("eintragen ") && zeilenVorher == 0) || gestartet
            || neueListe)
            lage.modusUngespeichert = false;
        if (ist("Modus"))
            lage.modusUngespeichert = lage.modusGewechselt = true;
        // The reset drops the Settings row: the mode lives in the window alone until the next.
        if (ist("Datenbank") && w->modus != 0)
            lage.modusUngespeichert = true;
        if (ist("eintragen ") || ist("korrigieren ") || ist("loeschen ")) {
            lage.faktorGeaendert = lage.sitzSeitStand = false;
            if (!ist("loeschen "))
                lage.geloeschtSeitEintrag = lage.neuSeitEintrag = false;
        }
        if (ist("eintragen ") && !w->serieGestartet)
            lage.vorStartEingetragen = true;
        if (ist("korrigieren "))
            lage.korrigiert = true;
        if (ist("loeschen ")) {
            lage.geloeschtSeitAufbau = lage.geloeschtSeitEintrag = true;
            if (w->uebersichtModel->rowCount() == 0)
                lage.leerGeloescht = true;
        }
        if (ist("Betrag ")) {
            if (t.contains(QLatin1String("leGewSpiele")) || t.contains(QLatin1String("Gegenspieler")))
                lage.faktorGeaendert = true;
            else
                lage.betragGetippt = true;
        }
        if (ist("Sitz "))
            lage.sitzSeitStand = true;

        if (t.startsWith(QLatin1String("eintragen ")))
            lcdNachEintrag = true;
        else if (!ist("Betrag") && !ist("Speichern") && !ist("Modus") && !ist("Sitz") && !ist("Fertig abgelehnt")
                 && !t.contains(QLatin1String("(abgelehnt")))
            lcdNachEintrag = false;
    }

    // The differences known and not mended yet, each named by what it is; empty for any other.
    // None is known now. KLADDO_ABGLEICH_STRENG=1 ignores the list.
    QString bekannteAbweichung()
    {
        return QString();
    }

    bool weiter = qEnvironmentVariableIsSet("KLADDO_ABGLEICH_WEITER");
    bool streng = qEnvironmentVariableIsSet("KLADDO_ABGLEICH_STRENG");
    QStringList bekannt; // the known differences met, one line each

    // Runs the steps; false with fehler set at the first difference that is not known.
    bool laufen(int anzahl)
    {
        allesLoeschen();
        fensterBauen();
        schritte << neu();
        for (int i = 0; i <= anzahl; ++i) {
            if (i > 0) {
                const int zeilenVorher = w->uebersichtModel->rowCount();
                const QString t = schritt();
                schritte << t;
                if (weiter)
                    qInfo().noquote() << QStringLiteral("Schritt %1: %2").arg(schritte.size()).arg(t);
                lageNachSchritt(t, zeilenVorher);
            }
            QCoreApplication::processEvents();
            // A mode chosen from the menu is stored with the next Settings row (series start,
            // first game, close): until then a fresh start shows the stored one.
            if (lage.modusUngespeichert)
                continue;
            // Typing an amount or a factor, and "Laden", run the totals of a Turnier list also
            // without games; the restore runs them only for a list that holds a game and leaves
            // the block's values empty: the values and the picture are not compared then.
            const bool abrechnungOhneSpiele = w->modus == 0 && w->uebersichtModel->rowCount() == 0
                && (lage.betragGetippt || lage.faktorGeaendert || lage.geladen);
            const Abbild live = abbilden(w.get(), abrechnungOhneSpiele);
            QList<Feld> frisch;
            QImage blatt;
            QString meldungen, problem;
            QString unterschied;
            feldName.clear();
            if (!frischerStart(frisch, blatt, meldungen, problem))
                unterschied = problem;
            else
                unterschied = vergleichen(live, frisch, blatt, !abrechnungOhneSpiele);
            if (unterschied.isEmpty())
                continue;
            fehler = QStringLiteral("Seed %1, %2 Spieler, nach Schritt %3: %4\n"
                                    "Schritte:\n%5%6")
                         .arg(seed).arg(spieler).arg(schritte.size()).arg(unterschied, verlauf(),
                              meldungen.isEmpty() ? QString() : QStringLiteral("\nMeldungen beim frischen Start: ") + meldungen);
            const QString art = feldName.isEmpty() || streng ? QString() : bekannteAbweichung();
            if (weiter)
                qInfo().noquote() << QStringLiteral("ABWEICHUNG|%1|%2|%3|%4|%5|%6|%7")
                                         .arg(seed).arg(spieler).arg(schritte.size())
                                         .arg(schritte.last().section(QLatin1Char(' '), 0, 0), feldName,
                                              art.isEmpty() ? QStringLiteral("?") : art, unterschied)
                                  << "\n" << fehler;
            if (art.isEmpty() && !weiter)
                return false;
            if (!art.isEmpty())
                bekannt << QStringLiteral("%1 (Schritt %2, Feld \"%3\")").arg(art).arg(schritte.size()).arg(feldName);
            // Start again where a fresh start stands, and go on.
            schritte << QStringLiteral("Neustart (nach Abweichung)");
            neustart();
            lageNachSchritt(schritte.last(), 0);
        }
        return true;
    }

    ~Lauf()
    {
        if (w)
            fensterSchliessen();
    }
};

QList<quint32> seeds()
{
    const QByteArray e = qgetenv("KLADDO_ABGLEICH_SEEDS");
    QList<quint32> l;
    if (e.contains(',')) {
        for (const QByteArray& s : e.split(','))
            if (!s.trimmed().isEmpty())
                l << s.trimmed().toUInt();
    } else if (e.isEmpty()) {
        // Runs that meet many different faults within their first steps.
        l << 63 << 74 << 19 << 88;
    } else {
        for (int i = 1; i <= e.toInt(); ++i)
            l << quint32(i);
    }
    return l;
}

} // namespace

class TestGegenprobe : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void wieFrischGestartet_data();
    void wieFrischGestartet();
};

namespace {
QtMessageHandler testAusgabe = nullptr;

// The offscreen platform says so for every window shown; the test shows many.
void ohneFensterHinweis(QtMsgType typ, const QMessageLogContext& ort, const QString& text)
{
    if (text.contains(QLatin1String("propagateSizeHints")))
        return;
    if (testAusgabe)
        testAusgabe(typ, ort, text);
}
} // namespace

void TestGegenprobe::initTestCase()
{
    testAusgabe = qInstallMessageHandler(ohneFensterHinweis);
}

void TestGegenprobe::wieFrischGestartet_data()
{
    QTest::addColumn<int>("spieler");
    QTest::addColumn<quint32>("seed");
    const QByteArray nurSpieler = qgetenv("KLADDO_ABGLEICH_SPIELER");
    for (int spieler : {3, 4}) {
        if (!nurSpieler.isEmpty() && nurSpieler.toInt() != spieler)
            continue;
        for (quint32 s : seeds())
            QTest::newRow(qPrintable(QStringLiteral("%1 Spieler, Seed %2").arg(spieler).arg(s))) << spieler << s;
    }
}

void TestGegenprobe::wieFrischGestartet()
{
    QFETCH(int, spieler);
    QFETCH(quint32, seed);
    const QByteArray e = qgetenv("KLADDO_ABGLEICH_SCHRITTE");
    const int schritte = e.isEmpty() ? 25 : e.toInt();
    Lauf lauf(seed, spieler);
    const bool gleich = lauf.laufen(schritte);
    if (!gleich)
        qInfo().noquote() << lauf.fehler; // whole, as a failure message is cut short
    QVERIFY2(gleich, qPrintable(lauf.fehler));
    if (!lauf.bekannt.isEmpty()) {
        // Known differences, each followed by a restart: the run went on past them.
        QEXPECT_FAIL("", qPrintable(QStringLiteral("bekannte Abweichungen: ") + lauf.bekannt.join(QStringLiteral("; "))), Continue);
        QVERIFY2(lauf.bekannt.isEmpty(), qPrintable(lauf.fehler));
    }
}

int main(int argc, char** argv)
{
    if (argc >= 4 && qstrcmp(argv[1], "--abbild") == 0)
        return abbildProzess(argc, argv);
    TestHilfe::frischeUmgebung();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestHilfe::Waechter waechter;
    TestGegenprobe tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_gegenprobe.moc"
