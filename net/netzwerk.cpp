/*
 * Joins the main window to the network client: it tracks which peers are present and switches the
 * form between local use and use with a connected manager. Joins and leaves arrive as client
 * signals and maintain ipTischNr, a map from address to table number that also holds the own
 * entry, along with turneroVerbunden and turneroIp. Message receipt is a separate connection that
 * can be switched off while joins and leaves are still followed. starteNetzwerk creates the client
 * that the receipt methods depend on. A leave can also end the pairing with another list.
 */
#include "mainwindow.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>

#include "absender.h"
#include "client.h"
#include "kopplung.h"
#include "netzeinstellung.h"
#include "treeview.h"
#include "ui_mainwindow.h"

namespace {
const QString nameKladdo = QStringLiteral("Kladdo");
const QString nameTurnero = QStringLiteral("Turnero");
}

void MainWindow::starteNetzwerk()
{
    client = new Client(nameKladdo);
    // Nothing reaches the window before its construction has finished.
    client->zustellungAnhalten();
    connect(client, &Client::newParticipant, this, &MainWindow::newParticipant);
    nachrichtenEmpfangEin();
    connect(client, &Client::participantLeft, this, &MainWindow::rechnerAbmeldung);

    // Without an own address no own entry is made; the later comparisons with eigeneIp then find
    // nothing to protect.
    eigeneIp = eigeneAdresse();
    if (!eigeneIp.isEmpty())
        ipTischNr[eigeneIp] = ui->spbTischNr->value();
}

void MainWindow::eigeneTischNrAktualisieren()
{
    // Tests before writing because operator[] would insert a missing key, and newParticipant and
    // rechnerAbmeldung judge contact by the size of the map.
    if (ipTischNr.contains(eigeneIp))
        ipTischNr[eigeneIp] = ui->spbTischNr->value();
}

void MainWindow::nachrichtenEmpfangEin()
{
    // One connection at most, so that every message is dispatched once.
    if (!client || empfangsVerbindung)
        return;
    empfangsVerbindung = connect(client, &Client::newMessage, this, &MainWindow::appendMessage);
}

// The result is true only if receipt was on, so a caller can tell whether there is anything to
// switch back on.
bool MainWindow::nachrichtenEmpfangAus()
{
    if (!empfangsVerbindung)
        return false;
    disconnect(empfangsVerbindung);
    // The cleared handle tests as false, which lets nachrichtenEmpfangEin connect again.
    empfangsVerbindung = QMetaObject::Connection();
    return true;
}

bool MainWindow::istTurneroAbsender(const QString& from) const
{
    const Absender a = absenderAus(from);
    // The name alone is not enough: a second peer called "Turnero" at another address fails the
    // comparison. The flag is needed too, because turneroIp keeps its last value after the manager
    // has left.
    return turneroVerbunden && a.name == nameTurnero && !a.adresse.isEmpty()
        && a.adresse == turneroIp;
}

// While locked, the names come from the manager: typing, picking and the text file import are off,
// and the button that requests them is shown instead.
void MainWindow::setzeNamensfelderGesperrt(bool gesperrt)
{
    for (QWidget* w : std::initializer_list<QWidget*>{tvSpielerAuswahl, leNeuSpieler1, leNeuSpieler2,
                                                      leNeuSpieler3, leNeuSpieler4})
        w->setEnabled(!gesperrt);
    pbSpielerAusTextdatei->setVisible(!gesperrt);
    pbAnfordern->setVisible(gesperrt);
}

void MainWindow::newParticipant(QString nick)
{
    if (nick.isEmpty())
        return;
    // An address already in the map is passed over, so a repeated join neither resets its table
    // number to 0 nor runs the manager's setup again.
    const Absender a = absenderAus(nick);
    if ((a.name.startsWith(nameKladdo) || a.name.startsWith(nameTurnero))
        && !ipTischNr.contains(a.adresse)) {
        // The manager is the one peer named exactly "Turnero", known by the address it joined
        // with; a second one while it is connected is an ordinary participant.
        if (a.name == nameTurnero && !a.adresse.isEmpty() && !turneroVerbunden) {
            leNetzStatus->setText(tr("Verbunden Turnero %1").arg(a.adresse));
            turneroIp = a.adresse;
            turneroVerbunden = true;
            zeigeSpielstaendeUndGruppe();
            if (ranglisteModel) {
                // clear() removes the header along with the rows, so the header is set again right
                // after.
                ranglisteModel->clear();
                setRanglisteHeader();
            }
            setzeNamensfelderGesperrt(true);
        }
        qDebug() << "Neuer Participant" << a.name << a.adresse;
        // 0 stands until a table number is known for this peer.
        ipTischNr[a.adresse] = 0;
    }
    // The own entry counts as one, so a size of 2 means one other peer.
    if (!turneroVerbunden && ipTischNr.size() > 1)
        leNetzStatus->setText(tr("Kontakt zu anderen Protokollen."));
}

void MainWindow::rechnerAbmeldung(QString nick)
{
    const Absender a = absenderAus(nick);
    // The own entry belongs to no peer, whatever its name.
    if ((a.name == nameKladdo || a.name == nameTurnero) && ipTischNr.contains(a.adresse)
        && (eigeneIp.isEmpty() || a.adresse != eigeneIp)) {
        qDebug() << "Participant abgemeldet" << a.adresse;
        ipTischNr.remove(a.adresse);
        // The address is compared as well, so the leave of a second "Turnero" does not unlock the
        // names while the connected one is still there.
        if (a.name == nameTurnero && turneroVerbunden && a.adresse == turneroIp) {
            turneroVerbunden = false;
            setzeNamensfelderGesperrt(false);
            leNetzStatus->setText(tr("Getrennt Turnero."));
        }
    }
    // Runs after the removal above, so a size of 1 is what remains. When the manager was the last
    // peer, this text replaces the one just set.
    if (!turneroVerbunden && ipTischNr.size() == 1)
        leNetzStatus->setText(tr("Kein Kontakt zu anderen Protokollen."));
    // A list of the pairing that is gone, however it went (ended, killed, or silent past the
    // time limit), ends the pairing on this side too, and the keeper is told.
    if (a.name != nameKladdo || a.adresse.isEmpty())
        return;
    const Kopplung k = kopplung();
    if (k.istErstliste() && a.adresse == zweitlisteIp) {
        zweitlisteGegangen();
        leNetzStatus->setText(tr("ZweitListe hat sich abgemeldet."));
        // Comes last because the box runs its own event loop: further signals may be handled
        // before it returns, and by then zweitlisteGegangen has already run.
        zeigeNetzWarnung(tr("Die Zweitliste %1 antwortet nicht mehr; die Kopplung ist aufgehoben.")
                             .arg(a.adresse));
    } else if (k.istZweitliste() && a.adresse == erstlisteIp) {
        erstlisteGegangen();
    }
}

// Only messages stop when this is off; turneroVerbunden is still kept up to date, so switching on
// again can restore the lock from it.
void MainWindow::onWlanBenutzen(bool an)
{
    wlanBenutzen = an;
    if (an) {
        nachrichtenEmpfangEin();
        if (turneroVerbunden)
            setzeNamensfelderGesperrt(true);
    } else {
        if (turneroVerbunden)
            setzeNamensfelderGesperrt(false);
        nachrichtenEmpfangAus();
    }
}

void MainWindow::setEinstellungenEnabled(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui->spbSpielAnzahl, ui->lePlKosten1, ui->lePlKosten2, ui->lePlKosten3,
             ui->lePlKosten4, ui->leKartengeld, ui->leVerlSpiele1Bis5, ui->leVerlSpieleAb6,
             ui->lePreisSkat, ui->leGewSpieleAbzglVerlSpiele, ui->leVerlSpieleDerGegenspieler3,
             ui->leVerlSpieleDerGegenspieler4, ui->cmbGruppenId})
        w->setEnabled(enabled);
}

void MainWindow::zeigeSpielstaendeUndGruppe()
{
    ui->tabWidget->setTabEnabled(4, true);
    // A page that is shown already keeps its one tab.
    if (ui->tabWidget->indexOf(ui->tabSpielstaende) < 0)
        ui->tabWidget->insertTab(4, ui->tabSpielstaende, tr("Spielstaende"));
    // Looks the page up again, since one that was already shown need not sit at index 4.
    ui->tabWidget->setTabEnabled(ui->tabWidget->indexOf(ui->tabSpielstaende), true);
    menuZweitliste->setEnabled(true);
    ui->lblGruppenId->show();
    ui->cmbGruppenId->show();
    ui->tabWidget->setCurrentWidget(ui->tabEinstellungen);
}

void MainWindow::onChangeGruppenId(QString text)
{
    gruppe = text;
}

// Read from the settings at each call, so a changed value counts from the next input on. The
// fallback applies only when the key is missing; a value stored as empty comes back empty.
QString MainWindow::zugangsCode() const
{
    return settings->value(QStringLiteral("zugangscode"), QStringLiteral("-!918273!-")).toString();
}

void MainWindow::onCommunication(QString text)
{
    const QString code = zugangsCode();
    // With an empty code nothing matches, not even an empty text.
    if (code.isEmpty() || text != code)
        return;
    setTabWidgetNeuToHide();
    zeigeSpielstaendeUndGruppe();
}

namespace {

// Texts from the network are shown as they are, never read as markup.
void klartextBox(QWidget* eltern, QMessageBox::Icon art, const QString& titel, const QString& text)
{
    QMessageBox box(art, titel, text, QMessageBox::Ok, eltern);
    // The default format would guess from the content: a name such as "<b>x</b>" would lose its
    // tags and appear bold.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

void MainWindow::zeigeNetzInfo(const QString& text)
{
    klartextBox(this, QMessageBox::Information, QStringLiteral("INFO"), text);
}

void MainWindow::zeigeNetzWarnung(const QString& text)
{
    klartextBox(this, QMessageBox::Warning, QStringLiteral("WARNUNG"), text);
}
