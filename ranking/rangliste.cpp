#include "mainwindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "client.h"
#include "nachricht.h"
#include "rangliste.h"
#include "treeview.h"
#include "turniersumme.h"
#include "ui_mainwindow.h"

namespace {

// Background of a new row: cyan for an odd table number, light grey for an even one
// (a text that is no number counts as table 0).
QBrush zeilenFarbe(const QString& tischNr)
{
    const int nr = tischNr.toInt();
    return QBrush(nr % 2 != 0 ? QColor(0, 255, 255) : QColor(192, 192, 192), Qt::SolidPattern);
}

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

struct RanglistenModell::Lauf {
    // Rows made by this call, in line order, before they go into the model; a dropped
    // row leaves an empty entry.
    QVector<QList<QStandardItem*>> neu;
    QHash<QStandardItem*, int> platz;
};

RanglistenModell::RanglistenModell(QObject* parent)
    : QStandardItemModel(parent)
{
    // The name cells of the rows that come or go.
    const auto jedeZeile = [this](void (RanglistenModell::*tun)(QStandardItem*)) {
        return [this, tun](const QModelIndex& eltern, int erste, int letzte) {
            if (eltern.isValid())
                return;
            for (int row = erste; row <= letzte; ++row)
                if (QStandardItem* name = item(row, Rangliste::Name))
                    (this->*tun)(name);
        };
    };
    connect(this, &QAbstractItemModel::rowsInserted, this, jedeZeile(&RanglistenModell::aufnehmen));
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            jedeZeile(&RanglistenModell::vergessen));
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        nachName.clear();
        nachNummer.clear();
        ohneNummer.clear();
    });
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
    name->setData(nummer, Rangliste::MgldNrRolle);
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
        removeRow(name->row());
        return;
    }
    const int i = lauf.platz.take(name);
    vergessen(name);
    qDeleteAll(lauf.neu[i]);
    lauf.neu[i].clear();
}

int RanglistenModell::einfuegePlatz(const QString& tisch) const
{
    // After every row whose table text is not greater, as a stable sort puts a row appended last.
    int unten = 0;
    int oben = rowCount();
    while (unten < oben) {
        const int mitte = (unten + oben) / 2;
        const QStandardItem* z = item(mitte, Rangliste::TischNr);
        if (tisch < (z ? z->text() : QString()))
            oben = mitte;
        else
            unten = mitte + 1;
    }
    return unten;
}

bool RanglistenModell::ordnungHaeltNach(int row) const
{
    const auto tischText = [this](int r) {
        const QStandardItem* z = item(r, Rangliste::TischNr);
        return z ? z->text() : QString();
    };
    const QString tisch = tischText(row);
    return (row == 0 || !(tisch < tischText(row - 1)))
        && (row + 1 >= rowCount() || !(tischText(row + 1) < tisch));
}

void RanglistenModell::zeilenAnwenden(const QStringList& zeilen)
{
    Lauf lauf;
    bool sortieren = false;
    for (const QString& zeile : zeilen) {
        const QStringList felder = zeile.split(QLatin1Char('|'));
        // A line without the seat field is not a results line.
        if (felder.size() < 8)
            continue;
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

        if (ziel) {
            const QString alterTisch = text(ziel, Rangliste::TischNr, lauf);
            for (int spalte = Rangliste::TischNr; spalte <= Rangliste::Kosten; ++spalte)
                if (QStandardItem* z = zelle(ziel, spalte, lauf))
                    z->setText(felder[spalte]);
            if (!sortieren && alterTisch != tisch && ziel->model() == this)
                sortieren = !ordnungHaeltNach(ziel->row());
            continue;
        }

        const QBrush farbe = zeilenFarbe(tisch);
        QList<QStandardItem*> items;
        for (int spalte = 0; spalte < Rangliste::Spalten; ++spalte) {
            auto* z = new QStandardItem(felder[spalte]);
            if (spalte != Rangliste::TischPlatz)
                z->setBackground(farbe);
            if (spalte == Rangliste::TischPlatz)
                z->setTextAlignment(Qt::AlignCenter);
            else if (spalte != Rangliste::Name)
                z->setTextAlignment(Qt::AlignRight);
            items << z;
        }
        if (!nummer.isEmpty())
            items.first()->setData(nummer, Rangliste::MgldNrRolle);
        lauf.platz.insert(items.first(), lauf.neu.size());
        lauf.neu << items;
        aufnehmen(items.first());
    }

    // The model keeps its rows ordered by table number as text; equal ones keep their order
    // and new rows come after them, as a stable sort of the rows appended at the end does.
    // Many new rows at once are appended and sorted in one go.
    constexpr int einzelnEinfuegenBis = 16;
    sortieren = sortieren || lauf.neu.size() > einzelnEinfuegenBis;
    for (const QList<QStandardItem*>& items : qAsConst(lauf.neu)) {
        if (items.isEmpty())
            continue;
        if (sortieren)
            appendRow(items);
        else
            insertRow(einfuegePlatz(items[Rangliste::TischNr]->text()), items);
    }
    if (sortieren)
        sort(Rangliste::TischNr, Qt::AscendingOrder);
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
    if (client && !text.isEmpty())
        client->sendMessage(text);
}
