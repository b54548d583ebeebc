/*
 * Fills the window's settings fields from a per-user store and writes the current value of an
 * amount or point field back when its key is missing. Each table pairs a key with the address of
 * its field, so one loop serves all entries of a type. The store created here stays in use through
 * the settings pointer, also by the dialog, so loading has to come before any other use of that
 * pointer.
 */
#include "mainwindow.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include "dlgsettings.h"

void MainWindow::ladeEinstellungen()
{
    settings = new QSettings(QSettings::NativeFormat, QSettings::UserScope,
                             QStringLiteral("Kladdo"), QStringLiteral("Kladdo"));

    databasePath = QStringLiteral("%1/Kladdo").arg(
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (!QDir(databasePath).exists())
        QDir().mkpath(databasePath);
    settings->setValue(QStringLiteral("databasepath"), databasePath);

    const struct { const char* key; double* wert; } betraege[] = {
        {"platz1", &platz1}, {"platz2", &platz2}, {"platz3", &platz3}, {"platz4", &platz4},
        {"Kartengeld", &kartengeld}, {"VerlSpiel1Bis5", &verlSpiel1Bis5},
        {"VerlSpielAb6", &verlSpielAb6}, {"Preisskat", &preisskat},
    };
    for (const auto& b : betraege) {
        const QString key = QString::fromLatin1(b.key);
        // A missing key leaves the field at its initial value and stores that: without "platz2",
        // the field stays 1.5 and 1.5 is written. A stored text that is no number becomes 0.0, not
        // the initial value.
        if (settings->contains(key))
            *b.wert = betragAusText(settings->value(key).toString());
        else
            settings->setValue(key, *b.wert);
    }
    const struct { const char* key; int* wert; } punkte[] = {
        {"GewSpieleMinusVerlSpiele", &gewSpieleMinusVerlSpiele},
        {"VerlSpieleDerGegenSpieler3", &verlSpieleDerGegenSpieler3},
        {"VerlSpieleDerGegenSpieler4", &verlSpieleDerGegenSpieler4},
    };
    for (const auto& p : punkte) {
        const QString key = QString::fromLatin1(p.key);
        if (settings->contains(key))
            *p.wert = settings->value(key).toInt();
        else
            settings->setValue(key, *p.wert);
    }

    settings->setValue(QStringLiteral("sicherheitskopieintervall"), 5);
    if (!settings->contains(QStringLiteral("spielstandmitfabianpunkten")))
        settings->setValue(QStringLiteral("spielstandmitfabianpunkten"), true);
    vereinsname = settings->value(QStringLiteral("vereinsname"), QStringLiteral("MeinVerein")).toString();
}

void MainWindow::onEinstellungen()
{
    DlgSettings dlg(settings, wlanBenutzen, this);
    dlg.setObjectName(QStringLiteral("dlgSettings"));
    connect(&dlg, &DlgSettings::wlanBenutzen, this, &MainWindow::onWlanBenutzen);
    // The dialog is modal, so this runs after it closes. Setting the interval of a running timer
    // restarts its countdown with the new length.
    if (dlg.exec() == QDialog::Accepted) {
        aktualisiereSpielstand(false);
        timerSicherheitskopie->setInterval(sicherheitskopieIntervallMs());
    }
}
