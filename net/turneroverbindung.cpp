#include "mainwindow.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

#include "kopplung.h"
#include "nachricht.h"
#include "turnero.h"
#include "ui_mainwindow.h"
#include "xmlformat.h"

void MainWindow::spielerdatenAnfordern()
{
    const QString tisch = leNeuTischNr->text();
    const QString serie = leNeuSerie->text();
    if (QMessageBox::question(this, QStringLiteral("FRAGE"),
                              tr("Sind Tischnr %1 und Seriennr %2 richtig gesetzt?").arg(tisch, serie),
                              QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    sendeNachricht(SpielerdatenAnfordern, eigeneIp, {tisch, serie});
}

void MainWindow::uebernehmeAuslosung(const QStringList& daten)
{
    auslosungUebernehmen(daten, gruppe);
}

void MainWindow::auslosungUebernehmen(const QStringList& daten, const QString& neueGruppe)
{
    // Nothing is written before the question below has been answered, so a refusal leaves group,
    // names and games as they were.
    Auslosung a;
    const bool passt = leseAuslosung(daten, nachrichtenZahl(leNeuTischNr->text()),
                                     nachrichtenZahl(leNeuSerie->text()), &a);
    QLineEdit* felder[] = {leNeuSpieler1, leNeuSpieler2, leNeuSpieler3, leNeuSpieler4};
    // The first three names as they will read once the draw is in.
    bool vollstaendig = false;
    // A seat that the draw does not reach counts with the text already in its field: with two
    // names sent, i = 2 looks at leNeuSpieler3.
    for (int i = 0; i < 3; ++i)
        vollstaendig = vollstaendig || !(i < a.namen.size() ? a.namen.at(i) : felder[i]->text()).isEmpty();

    // A list with games is replaced only when its keeper agrees; otherwise nothing changes.
    if (passt && vollstaendig) {
        // The rows are numbered from 1 without gaps.
        const int spiele = naechsteZeile() - 1;
        if (spiele > 0
            && QMessageBox::question(
                   this, QStringLiteral("FRAGE"),
                   tr("Auslosung fuer Tisch %1 erhalten.\nDie Liste mit %2 Spielen leeren und die "
                      "Auslosung uebernehmen?")
                       .arg(a.tischNr)
                       .arg(spiele),
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                != QMessageBox::Yes)
            return;
    }
    // The group is taken even from a draw for another table or series; just the names need a
    // match.
    gruppe = neueGruppe;
    if (!passt)
        return;
    // The reader delivers at most four names, so the index stays within the four fields. Fields
    // beyond the sent names keep their text.
    for (int i = 0; i < a.namen.size(); ++i)
        felder[i]->setText(a.namen.at(i));
    if (!vollstaendig) {
        zeigeNetzInfo(tr("Auslosung noch nicht abgeschlossen\noder Tisch %1 nicht vorhanden!")
                          .arg(a.tischNr));
        return;
    }
    onNeuesProtokollOk();
}

void MainWindow::uebernehmeEinstellungenVonTurnero(QStringList daten)
{
    const QStringList werte = leseTurnierEinstellungen(daten, nachrichtenZahl(ui->leTischnrAnzeige->text()),
                                                       nachrichtenZahl(ui->leSerie->text()));
    if (werte.isEmpty())
        return;
    QLineEdit* felder[] = {ui->lePlKosten1,     ui->lePlKosten2,
                           ui->lePlKosten3,     ui->lePlKosten4,
                           ui->leKartengeld,    ui->leVerlSpiele1Bis5,
                           ui->leVerlSpieleAb6, ui->lePreisSkat,
                           ui->leGewSpieleAbzglVerlSpiele, ui->leVerlSpieleDerGegenspieler3,
                           ui->leVerlSpieleDerGegenspieler4, ui->leListenName};
    for (int i = 0; i < 12; ++i) {
        const QString& text = werte.at(i);
        // An amount or factor as a protocol file may hold it, with all its decimals, also
        // where the field's typing would stop; what no list can hold is left out.
        if (i < 8 && !istLadbarerBetrag(text))
            continue;
        if (i >= 8 && i < 11 && !istLadbarerFaktor(text))
            continue;
        felder[i]->setText(text);
    }
}

bool MainWindow::protokollFuerTurnero() const
{
    // A second list holds a copy of its first list's games: the protocol comes from that one.
    return turneroVerbunden && zweitListeTischNr == 0;
}

void MainWindow::protokollAnTurneroSenden()
{
    if (!protokollFuerTurnero())
        return;
    onSaveListe(false);
    if (xmlText.isEmpty())
        return;
    // The XML goes first and does not depend on the PDF: when that file is absent or cannot be
    // opened, the manager still has the protocol. The messages carry bare file names without the
    // local path.
    sendeNachricht(ProtokollXml, turneroIp, {QFileInfo(xmlDatei).fileName(), xmlFuerNachricht(xmlText)});
    QFile pdf(pdfDatei);
    if (pdfDatei.isEmpty() || !pdf.open(QIODevice::ReadOnly))
        return;
    sendeNachricht(ProtokollPdf, turneroIp, {QFileInfo(pdfDatei).fileName(), pdfFuerNachricht(pdf.readAll())});
}
