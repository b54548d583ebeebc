/*
 * Fills and shows the ranking table of the main window. Score lines with fields split by '|' go
 * into a QStandardItemModel, and a sort proxy stands between it and the tree view, so a click on a
 * column header reorders the view while the model keeps its own order. initRanglisteTab has to run
 * first, because it creates the model that the header, fill and reset steps work on. A reset
 * empties that model, builds one zero line per participant, and passes the same lines to the
 * client as a message and to the local table.
 */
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
    // Comparing with 0 instead of 1 also catches negative odd numbers, since -3 % 2 is -1.
    return QBrush(nr % 2 != 0 ? QColor(0, 255, 255) : QColor(192, 192, 192), Qt::SolidPattern);
}

int alsZahl(const QString& text)
{
    return text.toInt();
}

} // namespace

MySortFilterProxyModel::MySortFilterProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

// The proxy calls this with source indexes while sorting. In the text columns the result is turned
// round: for "Anna" and "Berta" it is false, so an ascending sort puts Berta first. In the number
// columns "2" comes before "10", which a text comparison would reverse.
bool MySortFilterProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // False in both directions makes the two cells count as equal.
    if (!left.isValid() || !right.isValid() || !left.model() || !right.model())
        return false;
    const QString l = left.model()->data(left, Qt::DisplayRole).toString();
    const QString r = right.model()->data(right, Qt::DisplayRole).toString();
    const int spalte = left.column();
    if (spalte == right.column()
        && (spalte == Rangliste::Name || spalte == Rangliste::Kosten
            || spalte == Rangliste::TischPlatz))
        return QString::localeAwareCompare(l, r) > 0;
    return alsZahl(l) < alsZahl(r);
}

void MainWindow::initRanglisteTab()
{
    auto* vLayout = new QVBoxLayout;
    // No parent is needed here: setLayout further down hands the view and both buttons to the tab,
    // which then deletes them.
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
    ranglisteModel = new QStandardItemModel;
    ranglisteProxy = new MySortFilterProxyModel(this);
    // The proxy does not take ownership of its source model; it only reads the rows through it.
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
    for (const QString& zeile : zeilen) {
        const QStringList felder = zeile.split(QLatin1Char('|'));
        // A line without the seat field is not a results line.
        if (felder.size() < 8)
            continue;

        // The name is the key of a row and must match in full, including case.
        const QList<QStandardItem*> treffer =
            ranglisteModel->findItems(felder[0], Qt::MatchExactly | Qt::MatchCaseSensitive,
                                      Rangliste::Name);
        if (treffer.size() == 1) {
            const int row = treffer.first()->row();
            // Name and seat are left out, so a seat already worked out survives new scores. Field
            // numbers and column numbers are the same here.
            for (int spalte = Rangliste::TischNr; spalte <= Rangliste::Kosten; ++spalte)
                if (QStandardItem* item = ranglisteModel->item(row, spalte))
                    item->setText(felder[spalte]);
            continue;
        }

        const QBrush farbe = zeilenFarbe(felder[Rangliste::TischNr]);
        QList<QStandardItem*> items;
        for (int spalte = 0; spalte < Rangliste::Spalten; ++spalte) {
            auto* item = new QStandardItem(felder[spalte]);
            // The seat cell keeps the default background and so stands out from the coloured row.
            if (spalte != Rangliste::TischPlatz)
                item->setBackground(farbe);
            if (spalte == Rangliste::TischPlatz)
                item->setTextAlignment(Qt::AlignCenter);
            else if (spalte != Rangliste::Name)
                item->setTextAlignment(Qt::AlignRight);
            items << item;
        }
        ranglisteModel->appendRow(items);
    }
    // The model's own order, by table number as text; the seating relies on it.
    ranglisteModel->sort(Rangliste::TischNr, Qt::AscendingOrder);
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
