/*
 * Turns the checked buttons of the entry page into a valued game record. onFertig() checks player
 * and dealer, starts a fresh spielRecord, has seiteLesen() collect the input and bewerten() value
 * it, and enables pbInListeEintragen only for an accepted game. The button groups must exist
 * before that, because the input is read through their ids. The slots taking a bool keep the
 * buttons consistent with the chosen game and level, so that the page offers only combinations
 * that fit together.
 */
#include "mainwindow.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "spielwert.h"
#include "ui_mainwindow.h"

namespace {

// The entry page's buttons as the input of the game value.
Spielwert::Eingabe seiteLesen(const MainWindow* w, int spielId, bool offen)
{
    const Ui_MainWindow* ui = w->ui;
    Spielwert::Eingabe e;
    e.spielId = spielId;
    // checkedId() is -1 for a group without a checked button; a passed game can arrive with
    // spielerId -1.
    e.mitOhneId = w->grpMitOhne->checkedId();
    e.matadore = w->grpMatadore->checkedId();
    e.hand = ui->tbHand->isChecked();
    e.offen = offen;
    e.schneider = ui->tbSchneider->isChecked();
    e.angSchneider = ui->tbSchneiderAngesagt->isChecked();
    e.schwarz = ui->tbSchneiderSchwarz->isChecked();
    e.angSchwarz = ui->tbSchwarzAngesagt->isChecked();
    e.gewonnen = ui->tbGewonnen->isChecked();
    e.spielerId = w->grpSpieler->checkedId();
    const QString reizung = w->leReizung->text();
    // An empty field means no bid was picked, and the default of Eingabe stays.
    if (!reizung.isEmpty())
        e.reizung = reizung.toInt();
    return e;
}

// Values the game into the record; an overbid game is announced and stays refused.
Spielwert::Ergebnis bewerten(MainWindow* w, const Spielwert::Eingabe& e)
{
    const Spielwert::Ergebnis r = Spielwert::berechne(e);
    // The values are copied before the verdict is looked at, so a refused game may also leave
    // values in spielRecord; callers must go by angenommen.
    for (auto it = r.werte.cbegin(); it != r.werte.cend(); ++it)
        w->spielRecord.setValue(it.key(), it.value());
    if (!r.angenommen)
        QMessageBox::information(w, QStringLiteral("INFORMATION"), r.meldung);
    return r;
}

} // namespace

void MainWindow::erzeugeButtonGruppen()
{
    // The ids set here are the language between page and valuation: seiteLesen() and onFertig()
    // pass them on as they are. Changing one means changing its counterpart in Spielwert.
    grpMitOhne = new QButtonGroup(this);
    grpMitOhne->setObjectName(QStringLiteral("grpMitOhne"));
    grpMitOhne->addButton(ui->tbMit, 20);
    grpMitOhne->addButton(ui->tbOhne, 21);
    grpMitOhne->setExclusive(true);

    grpMatadore = new QButtonGroup(this);
    grpMatadore->setObjectName(QStringLiteral("grpMatadore"));
    QToolButton* matadore[] = {ui->tb1, ui->tb2, ui->tb3, ui->tb4, ui->tb5, ui->tb6,
                               ui->tb7, ui->tb8, ui->tb9, ui->tb10, ui->tb11};
    // The id equals the number of matadors, tb1 has 1 and tb11 has 11, so checkedId() can be used
    // as a count.
    for (int i = 0; i < 11; ++i)
        grpMatadore->addButton(matadore[i], i + 1);

    grpGewVerl = new QButtonGroup(this);
    grpGewVerl->setObjectName(QStringLiteral("grpGewVerl"));
    grpGewVerl->addButton(ui->tbGewonnen, 30);
    grpGewVerl->addButton(ui->tbVerloren, 31);

    grpSpieler = new QButtonGroup(this);
    grpSpieler->setObjectName(QStringLiteral("grpSpieler"));
    // The ids run in seat order, so the distance from the first one is the seat: tbSpieler3 has
    // 42, and 42 - 40 = 2, the row of the third player.
    grpSpieler->addButton(ui->tbSpieler1, 40);
    grpSpieler->addButton(ui->tbSpieler2, 41);
    grpSpieler->addButton(ui->tbSpieler3, 42);
    grpSpieler->addButton(ui->tbSpieler4, 43);

    grpSpiel = new QButtonGroup(this);
    grpSpiel->setObjectName(QStringLiteral("grpSpiel"));
    grpSpiel->addButton(ui->tbKaro, 50);
    grpSpiel->addButton(ui->tbHerz, 51);
    grpSpiel->addButton(ui->tbPik, 52);
    grpSpiel->addButton(ui->tbKreuz, 53);
    grpSpiel->addButton(ui->tbGrang, 54);
    grpSpiel->addButton(ui->tbNull, 55);
    grpSpiel->addButton(ui->tbEingepasst, 56);
}

// Grand has at most four matadors: a checked 5 to 11 gives its check to 4.
static void grandMatadoreBegrenzen(MainWindow* w)
{
    // With 7 checked, checking tb4 releases tb7, as the group is exclusive. With nothing checked
    // the id is -1 and the page stays as it is.
    if (w->grpMatadore->checkedId() > Spielwert::maxGrandMatadore)
        w->ui->tb4->setChecked(true);
}

// Switches on everything that an open Grand includes. With Schneider at the end of the list,
// onSchneider() would clear Schwarz and the Schneider announcement again.
bool MainWindow::setzeOuvertAnsagen()
{
    // Schneider first: switching it on releases the two buttons that follow it.
    for (QToolButton* b : {ui->tbHand, ui->tbSchneider, ui->tbSchneiderSchwarz,
                           ui->tbSchneiderAngesagt, ui->tbSchwarzAngesagt})
        if (!b->isChecked())
            b->setChecked(true);
    return true;
}

// Values a game that needs a player and returns its description. An empty string tells the caller
// that the game was refused, after bewerten() has shown the reason.
QString MainWindow::berechneSpielwert(int spielId, bool offen)
{
    Spielwert::Eingabe e = seiteLesen(this, spielId, offen);
    // The id becomes a table row; for a row outside the table spielerName() gives an empty name.
    e.spielerName = spielerName(e.spielerId - Spielwert::ErsterSpieler);
    const Spielwert::Ergebnis r = bewerten(this, e);
    return r.angenommen ? r.beschreibung : QString();
}

void MainWindow::onFertig()
{
    // Only an accepted game arms "Übernehmen" and the automatic question again.
    timerWartenAufEintrag->stop();
    ui->pbInListeEintragen->setEnabled(false);

    const int spielerId = grpSpieler->checkedId();
    // A passed game has no declarer, so it alone may go on without a checked player.
    if (!ui->tbEingepasst->isChecked() && spielerId == -1) {
        QMessageBox::warning(this, QStringLiteral("WARNUNG"), tr("Kein Spieler selektiert!"));
        return;
    }
    // At a table of four the dealer does not play: with geberIndex 2 the button with id 42 is
    // refused. geberIndex follows from the number of listed games, so the check is left out in
    // bearbeitungsModus.
    if (!bearbeitungsModus && anzahlSpieler == 4 && spielerId != -1
        && geberIndex == spielerId - Spielwert::ErsterSpieler) {
        QMessageBox::warning(this, QStringLiteral("WARNUNG"),
                             tr("%1 hat gegeben!").arg(grpSpieler->checkedButton()->text()));
        return;
    }

    spielRecord = db.record(QStringLiteral("SpielListe"));
    const int spielId = grpSpiel->checkedId();
    const bool offen = ui->tbOffen->isChecked();
    // These two take the name from the button, if one is checked, and do not start the timer.
    if (spielId == Spielwert::Eingepasst || spielId == Spielwert::Null) {
        Spielwert::Eingabe e = seiteLesen(this, spielId, offen);
        if (QAbstractButton* b = grpSpieler->checkedButton())
            e.spielerName = b->text();
        const Spielwert::Ergebnis r = bewerten(this, e);
        if (!r.angenommen)
            return;
        zeigeSpielBeschreibung(r.beschreibung);
        ui->pbInListeEintragen->setEnabled(true);
        return;
    }

    if (spielId == Spielwert::Grand && offen) {
        // The buttons must be set before the valuation, because seiteLesen() reads them from the
        // page.
        setzeOuvertAnsagen();
        const QString text = berechneSpielwert(spielId, true);
        if (text.isEmpty())
            return;
        zeigeSpielBeschreibung(text);
        ui->pbInListeEintragen->setEnabled(true);
        return;
    }

    const QString text = berechneSpielwert(spielId, offen);
    // A refused game hands its empty text on as well, while the branches above return first.
    zeigeSpielBeschreibung(text);
    if (text.isEmpty())
        return;
    // Gives the user ten seconds before the timer fires; another onFertig() or
    // spielEingabeZuruecksetzen() stops it earlier.
    if (!bearbeitungsModus)
        timerWartenAufEintrag->start(10000);
    ui->pbInListeEintragen->setEnabled(true);
}

// Schneider and Schwarz enabled as the buttons they follow stand, so that no "Angesagt"
// counts without its level.
static void stufenNachStandSperren(Ui_MainWindow* ui)
{
    const bool schneider = ui->tbSchneider->isChecked();
    if (!schneider) {
        ui->tbSchneiderAngesagt->setChecked(false);
        ui->tbSchneiderSchwarz->setChecked(false);
    }
    ui->tbSchneiderAngesagt->setEnabled(schneider);
    ui->tbSchneiderSchwarz->setEnabled(schneider);
    // Schwarz builds on Schneider. With Schneider on and Schwarz off, the Schwarz button can be
    // pressed, but its announcement is cleared and locked.
    const bool schwarz = schneider && ui->tbSchneiderSchwarz->isChecked();
    if (!schwarz)
        ui->tbSchwarzAngesagt->setChecked(false);
    ui->tbSchwarzAngesagt->setEnabled(schwarz);
}

// The buttons without a meaning in a Null game. Hand and Offen are left out, as Null can be played
// with both; onEingepasst() adds them itself.
static QList<QToolButton*> ohneMatadoreUndStufen(Ui_MainWindow* ui)
{
    return {ui->tb1, ui->tb2, ui->tb3, ui->tb4, ui->tb5, ui->tb6, ui->tb7, ui->tb8, ui->tb9,
            ui->tb10, ui->tb11, ui->tbMit, ui->tbOhne, ui->tbSchneider, ui->tbSchneiderAngesagt,
            ui->tbSchneiderSchwarz, ui->tbSchwarzAngesagt};
}

// Both directions start with the dependent buttons unchecked, so a Schwarz or an announcement from
// an earlier choice never comes back with Schneider.
void MainWindow::onSchneider(bool an)
{
    ui->tbSchneiderSchwarz->setChecked(false);
    ui->tbSchneiderSchwarz->setEnabled(an);
    ui->tbSchneiderAngesagt->setEnabled(an);
    ui->tbSchneiderAngesagt->setChecked(false);
}

void MainWindow::onSchwarz(bool an)
{
    if (!an)
        ui->tbSchwarzAngesagt->setChecked(false);
    ui->tbSchwarzAngesagt->setEnabled(an);
}

void MainWindow::onGrang(bool an)
{
    for (QToolButton* b : {ui->tb5, ui->tb6, ui->tb7, ui->tb8, ui->tb9, ui->tb10, ui->tb11})
        b->setEnabled(!an);
    // Disabling a button does not uncheck it: a 7 checked before would still be read as seven
    // matadors.
    if (an)
        grandMatadoreBegrenzen(this);
}

// Locks the buttons but keeps their checks, so the earlier choice is there again when another game
// is picked.
void MainWindow::onNull(bool an)
{
    for (QToolButton* b : ohneMatadoreUndStufen(ui))
        b->setEnabled(!an);
    // The loop has just enabled every button of the list, including levels whose base is off; this
    // locks those again and must come after it.
    if (!an)
        stufenNachStandSperren(ui);
}

void MainWindow::onEingepasst(bool an)
{
    QList<QToolButton*> knoepfe = ohneMatadoreUndStufen(ui);
    // Without a declarer there is nothing to win or lose, so these four are locked as well.
    knoepfe << ui->tbHand << ui->tbOffen << ui->tbGewonnen << ui->tbVerloren;
    for (QToolButton* b : knoepfe)
        b->setEnabled(!an);
    if (!an)
        stufenNachStandSperren(ui);
}
