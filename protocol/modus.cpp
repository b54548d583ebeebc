#include "mainwindow.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlTableModel>
#include <QStandardItemModel>

// The three list modes and the two small input docks they open.

QDockWidget* MainWindow::erzeugeEingabeDock(const QString& name, const QString& beschriftung,
                                            int wert, int minimum, int maximum,
                                            const QString& feldName, QLineEdit*& feld,
                                            void (MainWindow::*ok)(), void (MainWindow::*abbruch)())
{
    auto* dock = new QDockWidget(nullptr);
    dock->setObjectName(name);
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setAllowedAreas(Qt::TopDockWidgetArea);

    auto* behaelter = new QWidget(dock);
    auto* zeile = new QHBoxLayout(behaelter);
    auto* label = new QLabel(beschriftung);
    feld = new QLineEdit;
    feld->setObjectName(feldName);
    feld->setValidator(new QIntValidator(minimum, maximum, feld));
    feld->setText(QString::number(wert));
    // "dockZeitLimit" has the buttons "pbZeitLimitOk" and "pbZeitLimitAbbruch".
    const QString knopf = QStringLiteral("pb") + name.mid(4);
    auto* pbOk = new QPushButton(tr("Ok"));
    pbOk->setObjectName(knopf + QStringLiteral("Ok"));
    auto* pbAbbruch = new QPushButton(tr("Abbruch"));
    pbAbbruch->setObjectName(knopf + QStringLiteral("Abbruch"));
    zeile->addWidget(label, 20);
    zeile->addWidget(feld, 20);
    zeile->addWidget(pbOk, 30);
    zeile->addWidget(pbAbbruch, 30);
    dock->setWidget(behaelter);
    connect(pbOk, &QPushButton::clicked, this, ok);
    connect(pbAbbruch, &QPushButton::clicked, this, abbruch);

    addDockWidget(Qt::TopDockWidgetArea, dock);
    return dock;
}

void MainWindow::entferneDock(QDockWidget*& dock)
{
    if (!dock)
        return;
    removeDockWidget(dock);
    dock->deleteLater();
    dock = nullptr;
}

// A stored list without games shows the standings of its new mode, and once it is started
// also its sheet, as a start shows them: no START comes to draw the sheet any more. In
// Bierlachs mode the view keeps what it shows.
void MainWindow::standNachModus(int vorher)
{
    if (!uebersichtModel || uebersichtModel->rowCount() != 0 || !teilnehmerModel
        || teilnehmerModel->isDirty() || teilnehmerModel->rowCount() != anzahlSpieler)
        return;
    spielstandWieBeimStart();
    if (serieGestartet && modus != vorher) {
        if (anzahlSpieler == 4)
            erstelleListe4();
        else
            erstelleListe3();
    }
}

void MainWindow::onSetModusTurnier()
{
    const int vorher = modus;
    modus = 0;
    lblModus->setText(QStringLiteral("Turnier Modus"));
    cmbBierlachsRunde->hide();
    nachrichtenEmpfangEin();
    standNachModus(vorher);

    if (dockZeitLimit) {
        dockZeitLimit->show();
        return;
    }
    dockZeitLimit = erzeugeEingabeDock(QStringLiteral("dockZeitLimit"),
                                       QStringLiteral("Zeitlimit pro Serie in Minuten eingeben..."),
                                       zeitLimit, 0, 1000, QStringLiteral("leZeitLimit"), leZeitLimit,
                                       &MainWindow::onZeitLimitOk, &MainWindow::onZeitLimitAbbruch);
    dockZeitLimit->findChild<QPushButton*>(QStringLiteral("pbZeitLimitOk"))->setAutoDefault(true);
    dockZeitLimit->show();
}

void MainWindow::onSetModusErgebnis()
{
    const int vorher = modus;
    modus = 1;
    lblModus->setText(QStringLiteral("Ergebnis Modus"));
    cmbBierlachsRunde->hide();
    nachrichtenEmpfangAus();
    standNachModus(vorher);
}

void MainWindow::onSetModusBierlachs()
{
    const int vorher = modus;
    modus = 2;
    lblModus->setText(tr("Bierlachs Modus - %1 Maxpunkte").arg(blPunkte));
    cmbBierlachsRunde->show();
    nachrichtenEmpfangAus();
    standNachModus(vorher);

    if (dockBierlachs) {
        dockBierlachs->show();
        return;
    }
    dockBierlachs = erzeugeEingabeDock(QStringLiteral("dockBierlachs"),
                                       QStringLiteral("Bierlachs Maximal Punkte eingeben..."),
                                       blPunkte, 100, 1000, QStringLiteral("leBierlachsMaxPunkte"),
                                       leBierlachsMaxPunkte, &MainWindow::onBierlachsModusMaxPunkteOk,
                                       &MainWindow::onBierlachsModusMaxPunkteAbbruch);
    QPalette p = dockBierlachs->palette();
    p.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::cyan, Qt::SolidPattern));
    dockBierlachs->setPalette(p);
    dockBierlachs->setAutoFillBackground(true);
    dockBierlachs->show();
}

void MainWindow::onBierlachsModusMaxPunkteOk()
{
    if (leBierlachsMaxPunkte && !leBierlachsMaxPunkte->text().isEmpty())
        blPunkte = leBierlachsMaxPunkte->text().toInt();
    entferneDock(dockBierlachs);
    leBierlachsMaxPunkte = nullptr;
    lblModus->setText(tr("Bierlachs Modus - %1 Maxpunkte").arg(blPunkte));
    QCoreApplication::processEvents();
}

void MainWindow::onBierlachsModusMaxPunkteAbbruch()
{
    entferneDock(dockBierlachs);
    leBierlachsMaxPunkte = nullptr;
}
