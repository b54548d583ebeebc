#include "mainwindow.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The three list modes and the two small input docks they open.

QDockWidget* MainWindow::erzeugeEingabeDock(const QString& name, const QString& beschriftung,
                                            int wert, int minimum, int maximum,
                                            QLineEdit*& feld, QPushButton*& ok,
                                            QPushButton*& abbruch)
{
    auto* dock = new QDockWidget(nullptr);
    dock->setObjectName(name);
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setAllowedAreas(Qt::TopDockWidgetArea);

    auto* behaelter = new QWidget(dock);
    auto* zeile = new QHBoxLayout(behaelter);
    auto* label = new QLabel(beschriftung);
    feld = new QLineEdit;
    feld->setValidator(new QIntValidator(minimum, maximum, feld));
    feld->setText(QString::number(wert));
    ok = new QPushButton(tr("Ok"));
    abbruch = new QPushButton(tr("Abbruch"));
    zeile->addWidget(label, 20);
    zeile->addWidget(feld, 20);
    zeile->addWidget(ok, 30);
    zeile->addWidget(abbruch, 30);
    dock->setWidget(behaelter);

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

void MainWindow::onSetModusTurnier()
{
    modus = 0;
    lblModus->setText(QStringLiteral("Turnier Modus"));
    cmbBierlachsRunde->hide();
    nachrichtenEmpfangEin();

    if (dockZeitLimit) {
        dockZeitLimit->show();
        return;
    }
    QPushButton* ok = nullptr;
    QPushButton* abbruch = nullptr;
    dockZeitLimit = erzeugeEingabeDock(QStringLiteral("dockZeitLimit"),
                                       QStringLiteral("Zeitlimit pro Serie in Minuten eingeben..."),
                                       zeitLimit, 0, 1000, leZeitLimit, ok, abbruch);
    leZeitLimit->setObjectName(QStringLiteral("leZeitLimit"));
    ok->setObjectName(QStringLiteral("pbZeitLimitOk"));
    abbruch->setObjectName(QStringLiteral("pbZeitLimitAbbruch"));
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &MainWindow::onZeitLimitOk);
    connect(abbruch, &QPushButton::clicked, this, &MainWindow::onZeitLimitAbbruch);
    dockZeitLimit->show();
}

void MainWindow::onSetModusErgebnis()
{
    modus = 1;
    lblModus->setText(QStringLiteral("Ergebnis Modus"));
    cmbBierlachsRunde->hide();
    nachrichtenEmpfangAus();
}

void MainWindow::onSetModusBierlachs()
{
    modus = 2;
    lblModus->setText(tr("Bierlachs Modus - %1 Maxpunkte").arg(blPunkte));
    cmbBierlachsRunde->show();
    nachrichtenEmpfangAus();

    if (dockBierlachs) {
        dockBierlachs->show();
        return;
    }
    QPushButton* ok = nullptr;
    QPushButton* abbruch = nullptr;
    dockBierlachs = erzeugeEingabeDock(QStringLiteral("dockBierlachs"),
                                       QStringLiteral("Bierlachs Maximal Punkte eingeben..."),
                                       blPunkte, 100, 1000, leBierlachsMaxPunkte, ok, abbruch);
    leBierlachsMaxPunkte->setObjectName(QStringLiteral("leBierlachsMaxPunkte"));
    ok->setObjectName(QStringLiteral("pbBierlachsOk"));
    abbruch->setObjectName(QStringLiteral("pbBierlachsAbbruch"));
    QPalette p = dockBierlachs->palette();
    p.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::cyan, Qt::SolidPattern));
    dockBierlachs->setPalette(p);
    dockBierlachs->setAutoFillBackground(true);
    connect(ok, &QPushButton::clicked, this, &MainWindow::onBierlachsModusMaxPunkteOk);
    connect(abbruch, &QPushButton::clicked, this, &MainWindow::onBierlachsModusMaxPunkteAbbruch);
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
