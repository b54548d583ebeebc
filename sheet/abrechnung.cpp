#include "mainwindow.h"

#include <QSpinBox>
#include <QSqlRecord>
#include <QSqlTableModel>

#include "turniersumme.h"
#include "ui_mainwindow.h"

namespace {

constexpr int abrechnungsZeilen = 8;

// The block of an n-player sheet: eight rows of a label and n value cells.
bool blockVollstaendig(const QVector<QVector<Zelle>>& block, int n)
{
    if (block.size() != abrechnungsZeilen)
        return false;
    for (const QVector<Zelle>& zeile : block)
        if (zeile.size() != n + 1)
            return false;
    return true;
}

bool flagGesetzt(const QSqlTableModel* model, int zeile, const QString& feld)
{
    if (!model || zeile < 0 || zeile >= model->rowCount())
        return false;
    return model->record(zeile).value(feld).toString() == QLatin1String("Ja");
}

// Points as whole numbers, money with two decimals; the value goes along as item data.
void schreibeWert(Zelle& zelle, int punkte)
{
    zelle.setText(QString::number(punkte), QVariant(punkte), Qt::AlignRight);
}

void schreibeWert(Zelle& zelle, double betrag)
{
    zelle.setText(betragText(betrag), QVariant(betrag), Qt::AlignRight);
}

} // namespace

bool MainWindow::istMitglied(int zeile) const
{
    return flagGesetzt(teilnehmerModel, zeile, QStringLiteral("Mitglied"));
}

bool MainWindow::istPreisskat(int zeile) const
{
    return flagGesetzt(teilnehmerModel, zeile, QStringLiteral("Preisskat"));
}

void MainWindow::berechneAbrechnung3()
{
    berechneAbrechnung(3, abrechnungZeilen3);
}

void MainWindow::berechneAbrechnung4()
{
    berechneAbrechnung(4, abrechnungZeilen4);
}

void MainWindow::berechneAbrechnung(int n, QVector<QVector<Zelle>>& block)
{
    if (modus != 0)
        return;
    blattFertigstellen();
    // Without its summary block (cleared list, sheet not built yet) the table has nothing to show.
    if (!blockVollstaendig(block, n))
        return;

    QVector<TurnierSpieler> spieler(n);
    const QVector<SpielerBilanz> bilanzen = spielerBilanzen(n);
    for (int i = 0; i < n; ++i) {
        TurnierSpieler& s = spieler[i];
        s.bilanz = bilanzen.value(i);
        s.mitglied = istMitglied(i);
        s.preisskat = istPreisskat(i);
        s.name = spielerName(i);
        s.mgldNr = spielerMgldNr(i);
    }

    TurnierBetraege betraege;
    betraege.gewSpieleMinusVerlSpiele = gewSpieleMinusVerlSpiele;
    betraege.gegenspieler = n == 3 ? verlSpieleDerGegenSpieler3 : verlSpieleDerGegenSpieler4;
    betraege.kartengeld = kartengeld;
    betraege.verlSpiel1Bis5 = verlSpiel1Bis5;
    betraege.verlSpielAb6 = verlSpielAb6;
    betraege.preisskat = preisskat;
    betraege.platz[0] = platz1;
    betraege.platz[1] = platz2;
    betraege.platz[2] = platz3;
    betraege.platz[3] = platz4;

    const int serie = ui->spbSerie->value();
    const QVector<TurnierSumme> summen = berechneTurnierSummen(spieler, betraege, serie);

    // Row by row, each player in seat order; the totals and the sums get their colour first.
    const auto zeile = [&](int r, auto TurnierSumme::*wert, const QColor& farbe) {
        for (int i = 0; i < n; ++i) {
            if (farbe.isValid())
                block[r][i + 1].setColor(farbe);
            schreibeWert(block[r][i + 1], summen[i].*wert);
        }
    };
    zeile(0, &TurnierSumme::gewMinusVerl, QColor());
    zeile(1, &TurnierSumme::gegenspieler, QColor());
    zeile(2, &TurnierSumme::gesamt, Qt::cyan);
    zeile(3, &TurnierSumme::kartengeld, QColor());
    zeile(4, &TurnierSumme::verlSpiele, QColor());
    zeile(5, &TurnierSumme::platz, QColor());
    zeile(6, &TurnierSumme::startgeld, QColor());
    zeile(7, &TurnierSumme::summe, Qt::red);

    // A second list, now or before, keeps its results to itself; at four players it still
    // shows them in its own ranking.
    const bool ersteListe = zweitListeTischNr == 0 && kopieVonTischNr == 0;
    if (!ersteListe && n == 3)
        return;
    const int tischNr = ui->spbTischNr->value();
    QStringList zeilen;
    for (int i = 0; i < n; ++i)
        zeilen << spielstandzeile(spieler[i], summen[i], tischNr, serie);
    zeigeSpielstaende(zeilen);
    if (ersteListe)
        sendeSpielstaende(zeilen);
}
