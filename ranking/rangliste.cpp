#include "mainwindow.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "client.h"
#include "nachricht.h"
#include "rangliste.h"
#include "treeview.h"
#include "turniersumme.h"
#include "ui_mainwindow.h"

namespace {

void austragen(QHash<QString, QVector<QStandardItem*>>& index, QStandardItem* name)
{
    const auto it = index.find(name->text());
    if (it == index.end())
        return;
    it->removeOne(name);
    if (it->isEmpty())
        index.erase(it);
}

// Field of the member number in a results line; the zero line has none.
constexpr int mgldNrFeld = 8;

int alsZahl(const QString& text)
{
    return text.toInt();
}

// A money text as sent ("12.50", "0"); a text that is no number counts as 0.
double alsBetrag(const QString& text)
{
    return text.toDouble();
}

} // namespace

MySortFilterProxyModel::MySortFilterProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

bool MySortFilterProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    if (!left.isValid() || !right.isValid() || !left.model() || !right.model())
        return false;
    const QString l = left.model()->data(left, Qt::DisplayRole).toString();
    const QString r = right.model()->data(right, Qt::DisplayRole).toString();
    const int spalte = left.column();
    if (spalte == right.column() && (spalte == Rangliste::Name || spalte == Rangliste::TischPlatz))
        return QString::localeAwareCompare(l, r) > 0;
    if (spalte == right.column() && spalte == Rangliste::Kosten)
        return alsBetrag(l) < alsBetrag(r);
    return alsZahl(l) < alsZahl(r);
}

namespace {

// A list of up to this many lines applies in one piece, whatever it takes; a longer one in
// slices. A slice applies lines for scheibeMs, or as long as the rest of the last slice and the
// event loop after it took, up to hoechstensMs: so the views' own work on a large table, once
// per slice, stays a share of the whole. Putting the rows in place counts too, up to twice
// hoechstensMs a slice.
constexpr int mindestensJeScheibe = 512;
constexpr qint64 scheibeMs = 25;
constexpr qint64 hoechstensMs = 150;

} // namespace

struct RanglistenModell::Lauf {
    // Rows made by this run, in line order, before they go into the model; a dropped
    // row leaves an empty entry.
    QVector<QList<QStandardItem*>> neu;
    QHash<QStandardItem*, int> platz;
    // Rows of the model whose cells changed, and those among them with another table now.
    QSet<QStandardItem*> geaendert;
    QSet<QStandardItem*> tischGeaendert;
};

RanglistenModell::RanglistenModell(QObject* parent)
    : QStandardItemModel(parent)
{
    // The name cells of the rows that come or go.
    const auto jedeZeile = [this](void (RanglistenModell::*tun)(QStandardItem*)) {
        return [this, tun](const QModelIndex& eltern, int erste, int letzte) {
            if (eltern.isValid() || verschiebt)
                return;
            for (int row = erste; row <= letzte; ++row)
                if (QStandardItem* name = item(row, Rangliste::Name))
                    (this->*tun)(name);
        };
    };
    connect(this, &QAbstractItemModel::rowsInserted, this, jedeZeile(&RanglistenModell::aufnehmen));
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            jedeZeile(&RanglistenModell::vergessen));
    // Lines that wait belong to the rows that go with the reset.
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        nachName.clear();
        nachNummer.clear();
        ohneNummer.clear();
        warteschlange.clear();
        naechste = 0;
        wartend = 0;
        takt->stop();
        geleert = wendetAn;
    });

    takt = new QTimer(this);
    takt->setSingleShot(true);
    takt->setInterval(0);
    connect(takt, &QTimer::timeout, this, [this] { anwenden(false); });

    for (int paritaet = 0; paritaet < 2; ++paritaet) {
        const QBrush farbe(paritaet ? QColor(0, 255, 255) : QColor(192, 192, 192), Qt::SolidPattern);
        for (int art = 0; art < 3; ++art) {
            auto* z = new QStandardItem;
            if (art < 2)
                z->setBackground(farbe);
            if (art == 1)
                z->setTextAlignment(Qt::AlignRight);
            if (art == 2)
                z->setTextAlignment(Qt::AlignCenter);
            // A text to be replaced, so that a copy's texts take the place of this one.
            z->setText(QStringLiteral("-"));
            vorlage[paritaet][art] = z;
        }
    }
}

RanglistenModell::~RanglistenModell()
{
    for (auto& art : vorlage)
        qDeleteAll(art, art + 3);
}

void RanglistenModell::aufnehmen(QStandardItem* name)
{
    QVector<QStandardItem*>& namensvettern = nachName[name->text()];
    if (namensvettern.contains(name))
        return;
    namensvettern << name;
    const QString nummer = name->data(Rangliste::MgldNrRolle).toString();
    if (nummer.isEmpty())
        ohneNummer[name->text()] << name;
    else
        nachNummer.insert({name->text(), nummer}, name);
}

void RanglistenModell::vergessen(QStandardItem* name)
{
    austragen(nachName, name);
    austragen(ohneNummer, name);
    const Schluessel schluessel{name->text(), name->data(Rangliste::MgldNrRolle).toString()};
    if (nachNummer.value(schluessel) == name)
        nachNummer.remove(schluessel);
}

void RanglistenModell::nummerGeben(QStandardItem* name, const QString& nummer)
{
    austragen(ohneNummer, name);
    {
        // The number is no text of the row: the views need not hear of it.
        const QSignalBlocker still(name->model());
        name->setData(nummer, Rangliste::MgldNrRolle);
    }
    nachNummer.insert({name->text(), nummer}, name);
}

QStandardItem* RanglistenModell::zelle(QStandardItem* name, int spalte, const Lauf& lauf) const
{
    if (name->model() == this)
        return item(name->row(), spalte);
    return lauf.neu.value(lauf.platz.value(name, -1)).value(spalte);
}

QString RanglistenModell::text(QStandardItem* name, int spalte, const Lauf& lauf) const
{
    const QStandardItem* z = zelle(name, spalte, lauf);
    return z ? z->text() : QString();
}

QStandardItem* RanglistenModell::zeileOhneNummer(const QString& name, const QString& tisch,
                                                 const Lauf& lauf) const
{
    const QVector<QStandardItem*> namensvettern = nachName.value(name);
    for (QStandardItem* n : namensvettern)
        if (text(n, Rangliste::TischNr, lauf) == tisch)
            return n;
    return namensvettern.size() == 1 ? namensvettern.first() : nullptr;
}

QStandardItem* RanglistenModell::vertreter(const QString& name, const QString& tisch,
                                           const Lauf& lauf) const
{
    for (QStandardItem* n : ohneNummer.value(name))
        if (text(n, Rangliste::TischNr, lauf) == tisch)
            return n;
    return nullptr;
}

void RanglistenModell::entfernen(QStandardItem* name, Lauf& lauf)
{
    if (name->model() == this) {
        lauf.geaendert.remove(name);
        lauf.tischGeaendert.remove(name);
        removeRow(name->row());
        return;
    }
    const int i = lauf.platz.take(name);
    vergessen(name);
    qDeleteAll(lauf.neu[i]);
    lauf.neu[i].clear();
}

QString RanglistenModell::tischText(int row) const
{
    const QStandardItem* z = item(row, Rangliste::TischNr);
    return z ? z->text() : QString();
}

int RanglistenModell::tischGrenze(const QString& tisch, bool oben) const
{
    int unten = 0;
    int obenGrenze = rowCount();
    while (unten < obenGrenze) {
        const int mitte = (unten + obenGrenze) / 2;
        const QString t = tischText(mitte);
        if (oben ? tisch < t : !(t < tisch))
            obenGrenze = mitte;
        else
            unten = mitte + 1;
    }
    return unten;
}

bool RanglistenModell::ordnungHaeltNach(int row) const
{
    const QString tisch = tischText(row);
    return (row == 0 || !(tisch < tischText(row - 1)))
        && (row + 1 >= rowCount() || !(tischText(row + 1) < tisch));
}

QList<QStandardItem*> RanglistenModell::neueZeile(const QStringList& felder,
                                                  const QString& nummer) const
{
    // Background by the parity of the table number (a text that is no number counts as 0);
    // the number columns right-aligned, the seat centred and without background.
    QStandardItem* const* art = vorlage[felder[Rangliste::TischNr].toInt() % 2 != 0 ? 1 : 0];
    QList<QStandardItem*> items;
    items.reserve(Rangliste::Spalten);
    for (int spalte = 0; spalte < Rangliste::Spalten; ++spalte) {
        QStandardItem* z = art[spalte == Rangliste::Name ? 0 : spalte == Rangliste::TischPlatz ? 2 : 1]->clone();
        z->setText(felder[spalte]);
        items << z;
    }
    if (!nummer.isEmpty())
        items.first()->setData(nummer, Rangliste::MgldNrRolle);
    return items;
}

void RanglistenModell::zeileAnwenden(const QString& zeile, Lauf& lauf)
{
    const QStringList felder = zeile.split(QLatin1Char('|'));
    // A line without the seat field is not a results line.
    if (felder.size() < 8)
        return;
    const QString& name = felder[Rangliste::Name];
    const QString& tisch = felder[Rangliste::TischNr];
    const QString nummer = felder.value(mgldNrFeld);

    QStandardItem* ziel = nullptr;
    if (nummer.isEmpty()) {
        ziel = zeileOhneNummer(name, tisch, lauf);
    } else {
        ziel = nachNummer.value({name, nummer});
        // The row that the zero line of this player's table made for him.
        if (QStandardItem* platzhalter = vertreter(name, tisch, lauf)) {
            if (ziel) {
                entfernen(platzhalter, lauf);
            } else {
                ziel = platzhalter;
                nummerGeben(ziel, nummer);
            }
        }
    }

    if (!ziel) {
        const QList<QStandardItem*> items = neueZeile(felder, nummer);
        lauf.platz.insert(items.first(), lauf.neu.size());
        lauf.neu << items;
        aufnehmen(items.first());
        return;
    }

    const bool imModell = ziel->model() == this;
    const QString alterTisch = text(ziel, Rangliste::TischNr, lauf);
    {
        // The views hear of the changed rows once the run has ended.
        const QSignalBlocker still(imModell ? this : nullptr);
        for (int spalte = Rangliste::TischNr; spalte <= Rangliste::Kosten; ++spalte)
            if (QStandardItem* z = zelle(ziel, spalte, lauf))
                z->setText(felder[spalte]);
    }
    if (imModell) {
        lauf.geaendert.insert(ziel);
        if (alterTisch != tisch)
            lauf.tischGeaendert.insert(ziel);
    }
}

void RanglistenModell::zeilenEinfuegen(int platz, const QVector<QList<QStandardItem*>>& zeilen,
                                       bool leise)
{
    if (zeilen.isEmpty())
        return;
    // The rows go in at once with their names; their other cells are filled in while the
    // model is silent, and the views hear of them in one change.
    QList<QStandardItem*> namen;
    namen.reserve(zeilen.size());
    for (const QList<QStandardItem*>& z : zeilen)
        namen << z.value(Rangliste::Name);
    invisibleRootItem()->insertRows(platz, namen);
    {
        const QSignalBlocker still(this);
        for (int i = 0; i < zeilen.size(); ++i)
            for (int spalte = Rangliste::TischNr; spalte < zeilen[i].size(); ++spalte)
                if (QStandardItem* z = zeilen[i][spalte])
                    setItem(platz + i, spalte, z);
    }
    if (!leise)
        emit dataChanged(index(platz, Rangliste::TischNr),
                         index(platz + zeilen.size() - 1, Rangliste::Spalten - 1));
}

void RanglistenModell::einordnen(Lauf& lauf)
{
    // The changed rows, in runs of neighbouring rows.
    QVector<int> geaendert;
    geaendert.reserve(lauf.geaendert.size());
    for (QStandardItem* name : qAsConst(lauf.geaendert))
        geaendert << name->row();
    std::sort(geaendert.begin(), geaendert.end());
    QVector<QPair<int, int>> laeufe;
    for (int i = 0; i < geaendert.size();) {
        int j = i + 1;
        while (j < geaendert.size() && geaendert[j] == geaendert[j - 1] + 1)
            ++j;
        laeufe.append({geaendert[i], geaendert[j - 1]});
        i = j;
    }

    // The model keeps its rows in the order a stable sort by the table text gives the rows
    // it held, followed by the new rows in line order. Rows that went to another table and
    // broke that order are taken out and, with the new rows, put in at their place, each run
    // of rows that goes to the same place at once.
    QVector<int> verschoben;
    for (QStandardItem* name : qAsConst(lauf.tischGeaendert))
        if (!ordnungHaeltNach(name->row())) {
            for (QStandardItem* n : qAsConst(lauf.tischGeaendert))
                verschoben << n->row();
            std::sort(verschoben.begin(), verschoben.end());
            break;
        }
    QSet<QString> tische;
    for (const QList<QStandardItem*>& items : qAsConst(lauf.neu))
        if (!items.isEmpty())
            tische.insert(items[Rangliste::TischNr]->text());

    // Changes at many places reach the views as one change of the whole table: each change
    // of its own would cost them a pass over all rows.
    constexpr int hoechstensEinzeln = 8;
    const bool umbau = laeufe.size() + verschoben.size() + tische.size() > hoechstensEinzeln;
    if (umbau) {
        emit layoutAboutToBeChanged();
    } else {
        for (const QPair<int, int>& l : qAsConst(laeufe))
            emit dataChanged(index(l.first, Rangliste::TischNr), index(l.second, Rangliste::Kosten));
    }

    struct Einzuordnen {
        QString tisch;
        int vorher;   // place among all rows before: the old row, or after them all
        int rang;     // rows that stay and came before it
        QList<QStandardItem*> items;
    };
    QVector<Einzuordnen> einzuordnen;
    {
        const QSignalBlocker still(umbau ? this : nullptr);
        const int vorherZeilen = rowCount();
        verschiebt = true;
        for (int i = verschoben.size() - 1; i >= 0; --i) {
            QList<QStandardItem*> items = takeRow(verschoben[i]);
            const QString tisch = items.value(Rangliste::TischNr)
                ? items[Rangliste::TischNr]->text() : QString();
            einzuordnen.append({tisch, verschoben[i], verschoben[i] - i, items});
        }
        verschiebt = false;
        for (int i = 0; i < lauf.neu.size(); ++i)
            if (!lauf.neu[i].isEmpty())
                einzuordnen.append({lauf.neu[i][Rangliste::TischNr]->text(), vorherZeilen + i,
                                    rowCount(), lauf.neu[i]});
        std::sort(einzuordnen.begin(), einzuordnen.end(),
                  [](const Einzuordnen& a, const Einzuordnen& b) {
                      return a.tisch < b.tisch || (a.tisch == b.tisch && a.vorher < b.vorher);
                  });

        // Places among the rows that stay, worked out before anything goes in: among rows of
        // the same table a row keeps its old place, a new row comes last.
        QVector<int> plaetze(einzuordnen.size());
        int unten = 0;
        int oben = 0;
        for (int i = 0; i < einzuordnen.size(); ++i) {
            if (i == 0 || einzuordnen[i].tisch != einzuordnen[i - 1].tisch) {
                unten = tischGrenze(einzuordnen[i].tisch, false);
                oben = tischGrenze(einzuordnen[i].tisch, true);
            }
            plaetze[i] = qBound(unten, einzuordnen[i].rang, oben);
        }
        int eingefuegt = 0;
        for (int i = 0; i < einzuordnen.size();) {
            QVector<QList<QStandardItem*>> block;
            int j = i;
            for (; j < einzuordnen.size() && plaetze[j] == plaetze[i]; ++j)
                block << einzuordnen[j].items;
            zeilenEinfuegen(plaetze[i] + eingefuegt, block, umbau);
            eingefuegt += block.size();
            i = j;
        }
    }
    if (umbau)
        emit layoutChanged();
}

void RanglistenModell::zeilenAnwenden(const QStringList& zeilen)
{
    warteschlange.enqueue(zeilen);
    wartend += zeilen.size();
    // Behind lines that still wait these wait too.
    if (!wendetAn && !takt->isActive())
        anwenden(false);
}

void RanglistenModell::alleAnwenden()
{
    if (!wendetAn)
        anwenden(true);
}

void RanglistenModell::anwenden(bool ganz)
{
    wendetAn = true;
    geleert = false;
    // What the last slice did besides applying lines, and the event loop after it.
    const qint64 nebenbei = ordnenMs + (seitScheibe.isValid() ? seitScheibe.elapsed() : 0);
    const qint64 frist = qBound(scheibeMs, nebenbei, hoechstensMs);
    QElapsedTimer uhr;
    uhr.start();
    ordnenMs = 0;
    int angewandt = 0;
    const auto zeitIstUm = [&] {
        if (ganz || angewandt == 0)
            return false;
        const qint64 ms = uhr.elapsed();
        return ms - ordnenMs >= frist || ms >= 2 * hoechstensMs;
    };
    while (!warteschlange.isEmpty() && !zeitIstUm()) {
        // Each list is a run of its own, as far as the slice takes it. A short list is never
        // split; a long one may be, once its first lines are in.
        const QStringList zeilen = warteschlange.head();
        Lauf lauf;
        int ausDieser = 0;
        while (naechste < zeilen.size() && !geleert
               && (ausDieser < mindestensJeScheibe || !zeitIstUm())) {
            zeileAnwenden(zeilen[naechste++], lauf);
            --wartend;
            ++angewandt;
            ++ausDieser;
        }
        if (geleert) {
            // The rows of this run went with the model; the new ones never were in it.
            for (const QList<QStandardItem*>& items : qAsConst(lauf.neu))
                qDeleteAll(items);
            break;
        }
        if (naechste >= zeilen.size()) {
            warteschlange.dequeue();
            naechste = 0;
        }
        const qint64 vorher = uhr.elapsed();
        einordnen(lauf);
        ordnenMs += uhr.elapsed() - vorher;
    }
    wendetAn = false;
    if (warteschlange.isEmpty()) {
        seitScheibe.invalidate();
        ordnenMs = 0;
    } else {
        seitScheibe.start();
        takt->start();
    }
}

void MainWindow::initRanglisteTab()
{
    auto* vLayout = new QVBoxLayout;
    tvRangliste = new TreeView(nullptr);
    tvRangliste->setObjectName(QStringLiteral("tvRangliste"));
    tvRangliste->setAlternatingRowColors(false);
    tvRangliste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvRangliste->setAllColumnsShowFocus(true);
    tvRangliste->setSortingEnabled(true);
    tvRangliste->setDragDropMode(QAbstractItemView::NoDragDrop);
    tvRangliste->setDragEnabled(false);
    tvRangliste->header()->setSectionsMovable(false);
    tvRangliste->header()->setSectionResizeMode(QHeaderView::Stretch);
    // Every row is one line of text: the view need not measure each row to place the others.
    tvRangliste->setUniformRowHeights(true);

    auto* pbAuswerten = new QPushButton(tr("Reihenfolge auswerten"));
    pbAuswerten->setObjectName(QStringLiteral("pbReihenfolgeAuswerten"));
    auto* pbSpeichern = new QPushButton(tr("Rangliste speichern"));
    pbSpeichern->setObjectName(QStringLiteral("pbRanglisteSpeichern"));
    connect(pbAuswerten, &QPushButton::clicked, this, &MainWindow::onTischreihenfolgeAuswerten);
    connect(pbSpeichern, &QPushButton::clicked, this, &MainWindow::onSaveRangliste);

    auto* hLayout = new QHBoxLayout;
    hLayout->addWidget(pbAuswerten);
    hLayout->addWidget(pbSpeichern);
    vLayout->addWidget(tvRangliste);
    vLayout->addLayout(hLayout);
    ui->tabSpielstaende->setLayout(vLayout);

    // The model lives as long as the program; it has no parent by design.
    ranglisteModel = new RanglistenModell;
    ranglisteProxy = new MySortFilterProxyModel(this);
    ranglisteProxy->setSourceModel(ranglisteModel);
    tvRangliste->setModel(ranglisteProxy);

    setRanglisteHeader();

    connect(this, &MainWindow::spielStandsAnzeigeAufNullSetzen, this,
            &MainWindow::onSpielStandsAnzeigeAufNullSetzen);
}

// The texts must stand in the order of Rangliste::Spalte, since the index serves as the column
// number. Setting a header item also creates the column, so this must run again after each clear()
// of the model, which drops the columns too.
void MainWindow::setRanglisteHeader()
{
    const QStringList texte = {tr("Name"),     tr("Tischnr"),  tr("Serie"),  tr("Punkte"),
                               tr("Gewonnen"), tr("Verloren"), tr("Kosten"), tr("Tisch-Platz")};
    for (int spalte = 0; spalte < texte.size(); ++spalte) {
        auto* kopf = new QStandardItem(texte[spalte]);
        if (spalte == Rangliste::TischPlatz)
            kopf->setTextAlignment(Qt::AlignCenter);
        else if (spalte != Rangliste::Name)
            kopf->setTextAlignment(Qt::AlignRight);
        ranglisteModel->setHorizontalHeaderItem(spalte, kopf);
    }
}

void MainWindow::zeigeSpielstaende(const QStringList& zeilen)
{
    if (auto* modell = qobject_cast<RanglistenModell*>(ranglisteModel))
        modell->zeilenAnwenden(zeilen);
}

// Rows are removed rather than overwritten, so seats and players no longer among the participants
// vanish as well. Without a participant model the table ends up with headers only.
void MainWindow::onSpielStandsAnzeigeAufNullSetzen()
{
    ranglisteModel->clear();
    setRanglisteHeader();

    QStringList zeilen;
    const int tischNr = ui->spbTischNr->value();
    const int serie = ui->spbSerie->value();
    const int anzahl = teilnehmerModel ? teilnehmerModel->rowCount() : 0;
    for (int row = 0; row < anzahl; ++row)
        zeilen << spielstandNullzeile(
            teilnehmerModel->record(row).value(QStringLiteral("Name")).toString(), tischNr, serie);

    sendeSpielstaende(zeilen);
    zeigeSpielstaende(zeilen);
}

void MainWindow::sendeSpielstaende(const QStringList& zeilen)
{
    Nachricht n;
    n.typ = Spielstand;
    n.ipAdresse = eigeneIp;
    n.gruppenId = gruppe;
    n.daten = zeilen;
    const QString text = messageToString(n);
    // Without a client, or when the message gives no text, nothing is sent; the caller still fills
    // its own table.
    if (client && !text.isEmpty())
        client->sendMessage(text);
}
