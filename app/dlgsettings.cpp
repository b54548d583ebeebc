/*
 * Fills two switches from their current state and acts on a change at once: one slot writes to the
 * settings, the other emits a signal. Rejecting the dialog therefore undoes neither.
 */
#include "dlgsettings.h"

#include <QSettings>

#include "ui_dlgsettings.h"

DlgSettings::DlgSettings(QSettings* s, bool wlan, QWidget* parent)
    : QDialog(parent), ui(new Ui_DlgSettings), settings(s)
{
    ui->setupUi(this);
    QPalette p = palette();
    p.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::cyan));
    setPalette(p);
    setAutoFillBackground(true);
    ui->chkWlanBenutzen->setChecked(wlan);
    // False applies only without a stored key.
    ui->chkSpielstandsAnzeige->setChecked(
        settings->value(QStringLiteral("spielstandmitfabianpunkten"), false).toBool());
}

DlgSettings::~DlgSettings()
{
    delete ui;
}

void DlgSettings::onSpielstandsanzeige(bool an)
{
    settings->setValue(QStringLiteral("spielstandmitfabianpunkten"), an);
}

void DlgSettings::onWlanBenutzen(bool an)
{
    emit wlanBenutzen(an);
}
