/*
 * Declares a modal-capable dialog that reports one switch by signal and stores the other in
 * settings handed to it.
 */
#ifndef DLGSETTINGS_H
#define DLGSETTINGS_H

#include <QDialog>

class QSettings;
class Ui_DlgSettings;

// The settings dialog with its two switches.
class DlgSettings : public QDialog
{
    Q_OBJECT
public:
    DlgSettings(QSettings* settings, bool wlanBenutzen, QWidget* parent = nullptr);
    ~DlgSettings() override;

signals:
    void wlanBenutzen(bool an);

public slots:
    void onSpielstandsanzeige(bool an);
    void onWlanBenutzen(bool an);

private:
    Ui_DlgSettings* ui;
    // Borrowed: the destructor deletes only ui.
    QSettings* settings;
};

#endif
