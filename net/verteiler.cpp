/*
 * Received messages enter at appendMessage, which gathers the window's state with verteilerLage,
 * lets entscheideNachricht choose a Handlung and then carries it out; the checks on sender and
 * content lie in that decision, and the branches here rely on them. Pairing state lives in
 * separate window members. kopplung and setzeKopplung carry it into a Kopplung value and back, so
 * that a change is made on a copy and written in one go.
 */
#include "mainwindow.h"

#include <QComboBox>
#include <QMenu>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTimer>

#include "client.h"
#include "kopplung.h"
#include "nachricht.h"
#include "verteilung.h"
#include "ui_mainwindow.h"

// Without a client the message is dropped and the caller is not told. The header address is mostly
// the receiver's, but a pairing request carries the sender's own, which the other side compares
// with where it came from.
void MainWindow::sendeNachricht(unsigned typ, const QString& ip, const QStringList& daten)
{
    if (!client)
        return;
    Nachricht n;
    n.typ = typ;
    n.ipAdresse = ip;
    n.gruppenId = gruppe;
    n.daten = daten;
    client->sendMessage(messageToString(n));
}

// kopplungAktiv is left out, since setzeKopplung derives it from gekoppelt. A new pairing field
// belongs in both methods, or its change would be lost on writing back.
Kopplung MainWindow::kopplung() const
{
    Kopplung k;
    k.zweitListeTischNr = zweitListeTischNr;
    k.kopieVonTischNr = kopieVonTischNr;
    k.gekoppelt = listenGekoppelt;
    k.erstlisteIp = erstlisteIp;
    k.zweitlisteIp = zweitlisteIp;
    k.anfrageOffen = anfrageOffen;
    return k;
}

void MainWindow::setzeKopplung(const Kopplung& k)
{
    zweitListeTischNr = k.zweitListeTischNr;
    kopieVonTischNr = k.kopieVonTischNr;
    listenGekoppelt = k.gekoppelt;
    kopplungAktiv = k.gekoppelt;
    erstlisteIp = k.erstlisteIp;
    zweitlisteIp = k.zweitlisteIp;
    anfrageOffen = k.anfrageOffen;
}

VerteilerLage MainWindow::verteilerLage(const QString& from) const
{
    VerteilerLage l;
    l.eigeneIp = eigeneIp;
    l.gruppe = gruppe;
    l.tischNr = ui->spbTischNr->value();
    l.serie = ui->spbSerie->value();
    l.spielerListeGeladen = spielerListeGeladen;
    l.turneroAbsender = istTurneroAbsender(from);
    l.kopplung = kopplung();
    l.bekannteAdressen = ipTischNr.keys();
    return l;
}

void MainWindow::gruppenBoxRegel()
{
    QComboBox* box = ui->cmbGruppenId;
    if (box->findText(gruppe, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
        return;
    // Adding an item or changing the index makes the box send signals, and a connected handler may
    // write gruppe; the copy restores the group afterwards.
    const QString neu = gruppe;
    box->addItem(neu);
    box->setCurrentIndex(box->count() - 1);
    box->setEnabled(false);
    gruppe = neu;
}

void MainWindow::zweitlisteGegangen()
{
    Kopplung k = kopplung();
    k.trennen();
    setzeKopplung(k);
    menuZweitliste->setEnabled(true);
}

void MainWindow::paarungBeantworten(const Nachricht& anfrage, const QString& absenderAdresse)
{
    // The number goes back as the first of two items, because the asking side takes a refusal only
    // with exactly two.
    const QString tisch = QString::number(nachrichtenZahl(anfrage.daten.value(0)));
    switch (paarungsAntwort(listenGekoppelt, serieGestartet)) {
    case PaarungsAntwort::SchonZweitliste:
        sendeNachricht(ZweitlisteAbgelehnt, absenderAdresse,
                       {tisch, tr("Tisch %1 hat schon Zweitliste!").arg(ui->spbTischNr->value())});
        zweitListeTischNr = 0;
        break;
    case PaarungsAntwort::Annehmen: {
        Kopplung k = kopplung();
        // The dispatcher took the request only from the address its header names.
        k.alsErstliste(eigeneIp, absenderAdresse);
        setzeKopplung(k);
        // Order matters: the other side accepts game copies only once this message has made it a
        // second list, and alleSpieleAnZweitlisteSenden needs the zweitlisteIp stored just above.
        spielerdatenAnZweitlisteSenden(absenderAdresse);
        menuZweitliste->setEnabled(false);
        if (uebersichtModel->rowCount() > 0)
            alleSpieleAnZweitlisteSenden();
        break;
    }
    case PaarungsAntwort::NichtGestartet:
        sendeNachricht(ZweitlisteAbgelehnt, absenderAdresse,
                       {tisch, tr("Protokoll in Erstliste wurde noch nicht gestartet!")});
        break;
    }
}

void MainWindow::appendMessage(QString from, QString message)
{
    const Entscheidung e = entscheideNachricht(from, message, verteilerLage(from));
    const Nachricht& n = e.nachricht;
    switch (e.handlung) {
    case Handlung::Keine:
        break;
    case Handlung::TischVergeben:
        zeigeNetzInfo(tr("Tisch %1 ist schon vergeben!").arg(nachrichtenZahl(n.daten.value(0))));
        break;
    case Handlung::Spielerliste:
        ladeSpielerListe(n.daten);
        break;
    case Handlung::Auslosung:
        // The new group is in force before the draw is applied.
        auslosungUebernehmen(n.daten, n.gruppenId);
        gruppenBoxRegel();
        break;
    case Handlung::Einstellungen:
        uebernehmeEinstellungenVonTurnero(n.daten);
        break;
    case Handlung::Spielstand:
        zeigeSpielstaende(n.daten);
        break;
    case Handlung::Anfrage:
        paarungBeantworten(n, e.absenderAdresse);
        break;
    case Handlung::Daten:
        starteZweitListe(e.absenderAdresse, n.daten);
        gruppe = n.gruppenId;
        gruppenBoxRegel();
        break;
    case Handlung::Ablehnung: {
        // The state changes before the box, which runs the event loop.
        Kopplung k = kopplung();
        k.abgelehnt();
        setzeKopplung(k);
        menuZweitliste->setEnabled(true);
        // The decision lets refusals through only with exactly two items, so index 1 exists.
        zeigeNetzInfo(n.daten.at(1));
        break;
    }
    case Handlung::Abmeldung:
        zweitlisteGegangen();
        zeigeNetzInfo(tr("ZweitListe hat sich abgemeldet."));
        break;
    case Handlung::TischNummer:
        // The address is already a key, as table numbers are taken only from known addresses; the
        // entry is overwritten, none is added.
        ipTischNr[e.absenderAdresse] = nachrichtenZahl(n.daten.value(0));
        break;
    case Handlung::SpielPruefen:
        // One entry is held at a time: a newer one replaces it and restarts the interval.
        erstlisteEintrag = n.daten;
        timerCheckRecord->start();
        break;
    case Handlung::SpielKopie:
        spielAusNachrichtEintragen(n.daten);
        spielEingabeZuruecksetzen();
        break;
    }
}
