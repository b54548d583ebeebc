#include "mainwindow.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLCDNumber>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QToolButton>

#include "treeview.h"
#include "ui_mainwindow.h"

namespace {

enum Ausrichtung { Keine, Rechts, Mitte, Links };

const Ausrichtung spaltenAusrichtung[18] = {
    Keine, Rechts, Rechts, Rechts, Mitte, Mitte, Mitte, Mitte, Mitte, Mitte,
    Rechts, Rechts, Rechts, Rechts, Rechts, Rechts, Rechts, Links};

Qt::Alignment alsQt(Ausrichtung a)
{
    switch (a) {
    case Rechts:
        return Qt::AlignRight;
    case Mitte:
        return Qt::AlignCenter;
    case Links:
        return Qt::AlignLeft;
    default:
        return {};
    }
}

QString zahlOderLeer(int v)
{
    return v != 0 ? QString::number(v) : QString();
}

QString kreuzOderLeer(bool b)
{
    return b ? QStringLiteral("X") : QString();
}

// The texts of columns 1 to 17 of an overview row.
QStringList zeilenTexte(const QSqlRecord& rec, bool reizungImmer)
{
    QStringList t;
    for (int c = 0; c < 18; ++c)
        t << QString();
    if (rec.value(QStringLiteral("Eingepasst")).toBool()) {
        t[1] = QStringLiteral("-");
        for (int c = 12; c <= 15; ++c)
            t[c] = QStringLiteral("-");
        t[16] = QStringLiteral("X");
        return t;
    }
    t[1] = QString::number(rec.value(QStringLiteral("Spiel")).toInt());
    t[2] = zahlOderLeer(rec.value(QStringLiteral("Mit")).toInt());
    t[3] = zahlOderLeer(rec.value(QStringLiteral("Ohne")).toInt());
    const char* flags[] = {"Hand", "Schneider", "AngSchneider", "Schwarz", "AngSchwarz", "Offen"};
    for (int i = 0; i < 6; ++i)
        t[4 + i] = kreuzOderLeer(rec.value(QString::fromLatin1(flags[i])).toBool());
    t[10] = zahlOderLeer(rec.value(QStringLiteral("Gewonnen")).toInt());
    t[11] = zahlOderLeer(rec.value(QStringLiteral("Verloren")).toInt());
    for (int i = 0; i < 4; ++i)
        t[12 + i] = zahlOderLeer(rec.value(QStringLiteral("Spieler%1").arg(i + 1)).toInt());
    const int reizung = rec.value(QStringLiteral("Reizung")).toInt();
    t[17] = reizungImmer ? QString::number(reizung) : (reizung > 0 ? QString::number(reizung) : QString());
    return t;
}

} // namespace

void MainWindow::initUebersicht()
{
    ui->deDatum->setDate(QDate::currentDate());
    ui->deDatum->setReadOnly(true);
    ui->leTischnrAnzeige->setText(QStringLiteral("%1").arg(ui->spbTischNr->value()));
    ui->leSerie->setText(QStringLiteral("%1").arg(ui->spbSerie->value()));
    connect(ui->spbSerie, &QSpinBox::textChanged, ui->leSerie,
            &QLineEdit::setText);
    connect(ui->spbTischNr, &QSpinBox::textChanged,
            ui->leTischnrAnzeige, &QLineEdit::setText);
    uebersichtModel = new QStandardItemModel(this);
    uebersichtModel->setObjectName(QStringLiteral("uebersichtModel"));
    tvUebersicht->setModel(uebersichtModel);
    tvUebersicht->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

void MainWindow::initUebersichtKopf(bool mitNamen)
{
    uebersichtModel->clear();
    QStringList kopf = {tr("Nr"), tr("Spiel"), tr("Mit"), tr("Ohne"), tr("Hand"), tr("Schneider"),
                        tr("AngSchn"), tr("Schwarz"), tr("AngSchw"), tr("Offen"), tr("Gew"),
                        tr("Verl"), QStringLiteral("Spieler1"), QStringLiteral("Spieler2"),
                        QStringLiteral("Spieler3"), QStringLiteral("Spieler4"), tr("Eingepasst"),
                        tr("Reizung")};
    const int zeilen = teilnehmerModel ? teilnehmerModel->rowCount() : 0;
    if (mitNamen && zeilen > 0) {
        QToolButton* knoepfe[] = {ui->tbSpieler1, ui->tbSpieler2, ui->tbSpieler3, ui->tbSpieler4};
        for (int i = 0; i < 3; ++i) {
            kopf[12 + i] = spielerName(i);
            knoepfe[i]->setText(kopf[12 + i]);
        }
        if (zeilen == 4) {
            kopf[15] = spielerName(3);
            knoepfe[3]->setText(kopf[15]);
        }
    }
    uebersichtModel->setHorizontalHeaderLabels(kopf);
    if (zeilen == 3)
        tvUebersicht->hideColumn(15);
}

void MainWindow::uebersichtZeileAnhaengen(int nr, const QSqlRecord& rec)
{
    if (rec.isEmpty())
        return;
    const QStringList texte = zeilenTexte(rec, false);
    QList<QStandardItem*> zeile;
    for (int c = 0; c < 18; ++c) {
        auto* item = new QStandardItem(c == 0 ? QStringLiteral("%1").arg(nr) : texte[c]);
        if (spaltenAusrichtung[c] != Keine)
            item->setTextAlignment(alsQt(spaltenAusrichtung[c]));
        zeile << item;
    }
    uebersichtModel->appendRow(zeile);
    ui->lcdNumber->display(rec.value(QStringLiteral("Zeile")).toInt() + 1);
}

// Corrections and deletions.
void MainWindow::uebersichtZeileAktualisieren(int, const QSqlRecord&) {}
void MainWindow::spielZumBearbeitenLaden(int, const QSqlRecord&) {}
void MainWindow::setMitOhneAnzahl(int) {}
void MainWindow::onUebersichtDoubleClicked(const QModelIndex&) {}
void MainWindow::onSpielEintragBearbeiten() {}
void MainWindow::onSpielEintragLoeschen() {}
