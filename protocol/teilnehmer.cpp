#include "mainwindow.h"

#include <algorithm>

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QValidator>

#include "combodelegate.h"
#include "datenbank.h"
#include "spielerzeile.h"
#include "sql.h"
#include "ui_mainwindow.h"

namespace {

// Keeps out of a name what no player may have: such a keystroke or paste is refused, and a
// name of blanks is not finished, so Enter does not take it.
class SpielerNameValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& text, int&) const override
    {
        switch (pruefeSpielerName(text)) {
        case SpielerNamePruefung::Gut:
            return Acceptable;
        case SpielerNamePruefung::Leer:
            return Intermediate;
        default:
            return Invalid;
        }
    }
};

// The editor of the name column; it writes only a name that the rule takes.
class SpielerNameDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* le = qobject_cast<QLineEdit*>(editor))
            le->setValidator(new SpielerNameValidator(le));
        return editor;
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override
    {
        auto* le = qobject_cast<QLineEdit*>(editor);
        if (le && !istGueltigerSpielerName(le->text()))
            return;
        QStyledItemDelegate::setModelData(editor, model, index);
    }
};

} // namespace

void MainWindow::initTeilnehmerModell()
{
    QSqlTableModel* alt = teilnehmerModel;
    teilnehmerModel = new QSqlTableModel(this, db);
    teilnehmerModel->setObjectName(QStringLiteral("teilnehmerModel"));
    teilnehmerModel->setTable(QStringLiteral("Teilnehmer"));
    teilnehmerModel->setEditStrategy(QSqlTableModel::OnManualSubmit);
    teilnehmerModel->select();
    connect(teilnehmerModel, &QSqlTableModel::primeInsert, this, &MainWindow::onTeilnehmerInserted);

    QTableView* view = ui->tblViewSpieler;
    QAbstractItemDelegate* altDelegate1 = view->itemDelegateForColumn(1);
    QAbstractItemDelegate* altDelegate2 = view->itemDelegateForColumn(2);
    QAbstractItemDelegate* altDelegate3 = view->itemDelegateForColumn(3);
    view->setModel(teilnehmerModel);
    view->setItemDelegateForColumn(1, new SpielerNameDelegate(view));
    view->setItemDelegateForColumn(2, new ComboDelegate(view));
    view->setItemDelegateForColumn(3, new ComboDelegate(view));
    delete altDelegate1;
    delete altDelegate2;
    delete altDelegate3;
    if (alt) {
        alt->disconnect(this);
        alt->deleteLater();
    }

    QHeaderView* kopf = view->horizontalHeader();
    kopf->setMinimumSectionSize(100);
    kopf->setStretchLastSection(true);
    view->setColumnWidth(0, 200);
    kopf->setSectionResizeMode(QHeaderView::ResizeToContents);

    if (teilnehmerModel->rowCount() == 0)
        teilnehmerModel->insertRows(0, 4);
    setTeilnehmerUeberschriften();
}

void MainWindow::setTeilnehmerUeberschriften()
{
    if (!teilnehmerModel)
        return;
    teilnehmerModel->setHeaderData(0, Qt::Horizontal, tr("MtgldNr"));
    teilnehmerModel->setHeaderData(1, Qt::Horizontal, tr("Spielername"));
    teilnehmerModel->setHeaderData(2, Qt::Horizontal, tr("Mitglied"));
    teilnehmerModel->setHeaderData(3, Qt::Horizontal, tr("Preisskat"));
    if (!standardSchrift) {
        ui->tblViewSpieler->setFont(schrift);
        ui->tblViewSpieler->horizontalHeader()->setFont(schrift);
        ui->tblViewSpieler->verticalHeader()->setFont(schrift);
    }
    ui->tblViewSpieler->hideColumn(0);
}

void MainWindow::onTeilnehmerInserted(int row, QSqlRecord& rec)
{
    rec.setValue(QStringLiteral("Mitglied"), QStringLiteral("Ja"));
    rec.setValue(QStringLiteral("Preisskat"), QStringLiteral("Ja"));
    if (row >= 0 && row < 4)
        rec.setValue(QStringLiteral("MgldNr"), row + 1);
    for (const char* feld : {"Name", "Mitglied", "Preisskat", "MgldNr"})
        rec.setGenerated(QString::fromLatin1(feld), true);
    // Stores the rows before this one; the new row waits for its name.
    teilnehmerModel->submitAll();
}

void MainWindow::on3erListe(bool an)
{
    if (!an)
        return;
    anzahlSpieler = 3;
    ui->spbSpielAnzahl->setValue(modus == 0 ? 36 : 10);
    if (teilnehmerModel && teilnehmerModel->rowCount() == 4) {
        teilnehmerModel->removeRows(3, 1);
        teilnehmerModel->submitAll();
    }
    lePunkte4->hide();
    ui->tbSpieler4->hide();
}

void MainWindow::on4erListe(bool an)
{
    if (!an)
        return;
    anzahlSpieler = 4;
    ui->spbSpielAnzahl->setValue(modus == 0 ? 48 : 10);
    ui->tbSpieler4->show();
    lePunkte4->show();
    if (teilnehmerModel && teilnehmerModel->rowCount() == 3)
        teilnehmerModel->insertRows(3, 1);
}

namespace {

// Exchanges two rows of the players model field by field.
void tauscheZeilen(QSqlTableModel* m, int a, int b)
{
    const QSqlRecord ra = m->record(a);
    const QSqlRecord rb = m->record(b);
    for (int c = 0; c < 4; ++c) {
        m->setData(m->index(a, c), rb.value(c));
        m->setData(m->index(b, c), ra.value(c));
    }
}

} // namespace

// The table has no key, so the model would write an exchange of two stored rows as two updates
// found by their old values, and the second would also hit the row the first had just changed;
// two players of equal rows would both be hit by one update. The table is written anew instead,
// in row order. As a submission, it stops at the first row the table would refuse (no name or
// no number); that row and the ones after it stay pending in the model.
// The rows from the first on that the table takes: each has a number and a name.
static int speicherbareZeilen(const QSqlTableModel* m)
{
    int n = 0;
    while (n < m->rowCount() && !m->record(n).isNull(QStringLiteral("Name"))
           && !m->record(n).isNull(QStringLiteral("MgldNr")))
        ++n;
    return n;
}

QString MainWindow::teilnehmerSpeichern(const std::function<QString()>& dazu)
{
    QSqlTableModel* m = teilnehmerModel;
    if (!m)
        return dazu ? dazu() : QString();
    QList<QSqlRecord> zeilen;
    for (int r = 0; r < m->rowCount(); ++r)
        zeilen << m->record(r);
    const int speicherbar = speicherbareZeilen(m);

    const QString fehler = inTransaktion(db, [&] {
        QSqlQuery q(db);
        QString text;
        if (!sqlAusfuehren(q, QStringLiteral("DELETE FROM Teilnehmer")))
            text = q.lastError().text();
        q.prepare(QStringLiteral(
            "INSERT INTO Teilnehmer (MgldNr, Name, Mitglied, Preisskat) VALUES (?, ?, ?, ?)"));
        for (int r = 0; text.isEmpty() && r < speicherbar; ++r) {
            for (int c = 0; c < 4; ++c)
                q.addBindValue(zeilen[r].value(c));
            text = Datenbank::speicherFehler(q, sqlAusfuehren(q));
        }
        if (text.isEmpty() && dazu)
            text = dazu();
        return text;
    });
    if (!fehler.isEmpty())
        return fehler;

    m->select();
    for (int r = speicherbar; r < zeilen.size(); ++r) {
        m->insertRows(r, 1);
        for (int c = 0; c < 4; ++c)
            m->setData(m->index(r, c), zeilen[r].value(c));
    }
    return QString();
}

// Moves the player of row von to row nach (a neighbour), stores the seat order and resets
// the dealer. A move that is not stored is taken back.
void MainWindow::verschiebeSpieler(int von, int nach)
{
    // A seat that cannot be stored yet keeps its place: the new order would not last.
    if (std::max(von, nach) >= speicherbareZeilen(teilnehmerModel))
        return;
    // The stored games keep their scores in the columns of the seats: once there is one, the
    // seat order stays, whatever left the buttons enabled.
    {
        QSqlQuery q(db);
        if (!sqlAusfuehren(q, QStringLiteral("SELECT COUNT(*) FROM SpielListe")) || !q.next()) {
            QMessageBox::critical(this, QStringLiteral("FEHLER"),
                                  tr("Die neue Sitzordnung wurde nicht gespeichert:\n%1")
                                      .arg(q.lastError().text()));
            return;
        }
        if (q.value(0).toInt() > 0)
            return;
    }
    const bool vorherGespeichert = !teilnehmerModel->isDirty();
    tauscheZeilen(teilnehmerModel, von, nach);
    const QString fehler = teilnehmerSpeichern();
    if (!fehler.isEmpty()) {
        if (vorherGespeichert)
            teilnehmerModel->select();
        else
            tauscheZeilen(teilnehmerModel, von, nach);
        ui->tblViewSpieler->selectRow(von);
        QMessageBox::critical(this, QStringLiteral("FEHLER"),
                              tr("Die neue Sitzordnung wurde nicht gespeichert:\n%1").arg(fehler));
        return;
    }
    ui->tblViewSpieler->selectRow(nach);
    initUebersichtKopf(true);
    // Standings shown follow the seats; a window without a list shows none.
    if (!lePunkte1->text().isEmpty())
        aktualisiereSpielstand(false);
    geberIndex = 0;
    emit messageKartengeber(tr("Geber %1").arg(kurzName(spielerName(0))));
}

void MainWindow::onUp()
{
    if (!teilnehmerModel)
        return;
    const int r = ui->tblViewSpieler->selectionModel()->currentIndex().row();
    if (r > 0)
        verschiebeSpieler(r, r - 1);
}

void MainWindow::onDown()
{
    if (!teilnehmerModel)
        return;
    const int r = ui->tblViewSpieler->selectionModel()->currentIndex().row();
    if (r >= 0 && r < teilnehmerModel->rowCount() - 1)
        verschiebeSpieler(r, r + 1);
}

void MainWindow::onSpielerDoubleClicked(const QModelIndex& index)
{
    if (index.isValid() && index.column() == 1)
        ui->tblViewSpieler->setEditTriggers(QAbstractItemView::NoEditTriggers);
    else
        ui->tblViewSpieler->setEditTriggers(QAbstractItemView::DoubleClicked);
}
