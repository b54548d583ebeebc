#include "mainwindow.h"

#include <QDoubleValidator>
#include <QIntValidator>
#include <QLineEdit>
#include <QSettings>
#include <QSignalBlocker>
#include <QSqlTableModel>

#include "ui_mainwindow.h"
#include "xmlformat.h"

// Money, tournament points and list name: the fields of the settings page, their
// settings keys and the labels of the sheet's summary block.

namespace {

// Summary rows whose first cell carries the label of an amount or factor.
enum AbrechnungsZeile {
    ZeileGewSpiele = 0,
    ZeileGegenspieler = 1,
    ZeileKartengeld = 3,
    ZeileVerlSpiele = 4,
    ZeilePlatz = 5,
    ZeilePreisskat = 6,
};

// One decimal as typed, more when the amount came with more (a file, the manager).
QString eineStelle(double wert)
{
    return betragAlsText(wert, 1);
}

// An amount with a point or a comma, whatever the desktop's locale: the program itself writes
// the point, the list keeper may type either.
class Betragspruefer : public QDoubleValidator
{
public:
    Betragspruefer(double minimum, QObject* eltern) : QDoubleValidator(minimum, 100.0, 1, eltern)
    {
        setNotation(QDoubleValidator::StandardNotation);
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        setLocale(c);
    }

    State validate(QString& text, int& pos) const override
    {
        QString t = text;
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        return QDoubleValidator::validate(t, pos);
    }
};

void betragsValidator(QLineEdit* le, double minimum)
{
    le->setValidator(new Betragspruefer(minimum, le));
}

} // namespace

double MainWindow::betragAusText(const QString& text)
{
    bool ok = false;
    const double wert = liesBetrag(text, &ok);
    return ok ? wert : 0.0;
}

void MainWindow::initKostenfelder()
{
    betragsValidator(ui->lePreisSkat, 0.5);
    betragsValidator(ui->leVerlSpiele1Bis5, 0.5);
    betragsValidator(ui->leVerlSpieleAb6, 0.5);
    betragsValidator(ui->leKartengeld, 0.5);
    for (QLineEdit* le : {ui->lePlKosten1, ui->lePlKosten2, ui->lePlKosten3, ui->lePlKosten4})
        betragsValidator(le, 0.0);

    {
        // The list name is only read at start; its key is written by an edit.
        const QSignalBlocker sperre(ui->leListenName);
        ui->leListenName->setText(vereinsname);
    }
    ui->lePlKosten1->setText(eineStelle(platz1));
    ui->lePlKosten2->setText(eineStelle(platz2));
    ui->lePlKosten3->setText(eineStelle(platz3));
    ui->lePlKosten4->setText(eineStelle(platz4));
    ui->lePreisSkat->setText(eineStelle(preisskat));
    ui->leVerlSpiele1Bis5->setText(eineStelle(verlSpiel1Bis5));
    ui->leVerlSpieleAb6->setText(eineStelle(verlSpielAb6));
    ui->leKartengeld->setText(eineStelle(kartengeld));

    for (QLineEdit* le : {ui->leGewSpieleAbzglVerlSpiele, ui->leVerlSpieleDerGegenspieler4,
                          ui->leVerlSpieleDerGegenspieler3})
        le->setValidator(new QIntValidator(1, 200, le));
    ui->leGewSpieleAbzglVerlSpiele->setText(QString::number(gewSpieleMinusVerlSpiele));
    ui->leVerlSpieleDerGegenspieler4->setText(QString::number(verlSpieleDerGegenSpieler4));
    ui->leVerlSpieleDerGegenspieler3->setText(QString::number(verlSpieleDerGegenSpieler3));
}

void MainWindow::betragUebernehmen(QLineEdit* feld, double& wert, const char* key)
{
    wert = betragAusText(feld->text());
    settings->setValue(QString::fromLatin1(key), wert);
}

void MainWindow::punkteUebernehmen(const QString& text, int& wert, const char* key)
{
    wert = text.toInt();
    settings->setValue(QString::fromLatin1(key), wert);
    // Seeger-Fabian standings shown count with the new factor, as a restart shows them; a
    // window without a list shows none.
    if (modus == 0 && teilnehmerModel && lePunkte1 && !lePunkte1->text().isEmpty())
        aktualisiereSpielstand(false);
}

void MainWindow::setzeAbrechnungsText(int zeile, int nurBeiSpielern)
{
    if (!teilnehmerModel)
        return;
    const int spieler = teilnehmerModel->rowCount();
    if (nurBeiSpielern != 0 && spieler != nurBeiSpielern)
        return;
    blattFertigstellen();
    const bool dreier = spieler == 3;
    QVector<QVector<Zelle>>& block = dreier ? abrechnungZeilen3 : abrechnungZeilen4;
    if (block.size() <= zeile || block[zeile].isEmpty())
        return;
    // Written as the build writes it, so that typing and a build show one label.
    Zelle zelle = block[zeile][0];
    zelle.setText(abrechnungsTexte(dreier ? 3 : 4).value(zeile), QVariant(), Qt::AlignLeft);
    if (dreier)
        berechneAbrechnung3();
    else
        berechneAbrechnung4();
}

void MainWindow::zeigePlatzKosten()
{
    setzeAbrechnungsText(ZeilePlatz);
}

void MainWindow::onKostenPlatz1(QString)
{
    betragUebernehmen(ui->lePlKosten1, platz1, "platz1");
    zeigePlatzKosten();
}

void MainWindow::onKostenPlatz2(QString)
{
    betragUebernehmen(ui->lePlKosten2, platz2, "platz2");
    zeigePlatzKosten();
}

void MainWindow::onKostenPlatz3(QString)
{
    betragUebernehmen(ui->lePlKosten3, platz3, "platz3");
    zeigePlatzKosten();
}

void MainWindow::onKostenPlatz4(QString)
{
    betragUebernehmen(ui->lePlKosten4, platz4, "platz4");
    zeigePlatzKosten();
}

void MainWindow::onKartenGeld()
{
    betragUebernehmen(ui->leKartengeld, kartengeld, "Kartengeld");
    setzeAbrechnungsText(ZeileKartengeld);
}

void MainWindow::onVerlSpiel1Bis5()
{
    betragUebernehmen(ui->leVerlSpiele1Bis5, verlSpiel1Bis5, "VerlSpiel1Bis5");
    setzeAbrechnungsText(ZeileVerlSpiele);
}

void MainWindow::onVerlSpielAb6()
{
    betragUebernehmen(ui->leVerlSpieleAb6, verlSpielAb6, "VerlSpielAb6");
    setzeAbrechnungsText(ZeileVerlSpiele);
}

void MainWindow::onPreisSkat()
{
    betragUebernehmen(ui->lePreisSkat, preisskat, "Preisskat");
    setzeAbrechnungsText(ZeilePreisskat);
}

void MainWindow::onPunkteGewSpiele(QString text)
{
    punkteUebernehmen(text, gewSpieleMinusVerlSpiele, "GewSpieleMinusVerlSpiele");
    setzeAbrechnungsText(ZeileGewSpiele);
}

void MainWindow::onPunkteVerlSpieleGegenSpieler4(QString text)
{
    punkteUebernehmen(text, verlSpieleDerGegenSpieler4, "VerlSpieleDerGegenSpieler4");
    setzeAbrechnungsText(ZeileGegenspieler, 4);
}

void MainWindow::onPunkteVerlSpieleGegenSpieler3(QString text)
{
    punkteUebernehmen(text, verlSpieleDerGegenSpieler3, "VerlSpieleDerGegenSpieler3");
    setzeAbrechnungsText(ZeileGegenspieler, 3);
}

void MainWindow::onListenName(QString text)
{
    vereinsname = text;
    settings->setValue(QStringLiteral("vereinsname"), vereinsname);
    aktualisiereKopfzeile();
}
