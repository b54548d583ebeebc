#include "mainwindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "treeview.h"
#include "ui_mainwindow.h"

void MainWindow::erzeugeNeuesProtokollSeite()
{
    spielerAuswahlModel = new QStandardItemModel(this);
    spielerAuswahlModel->setObjectName(QStringLiteral("spielerAuswahlModel"));
    tvSpielerAuswahl = new TreeView;
    tvSpielerAuswahl->setObjectName(QStringLiteral("tvSpielerAuswahl"));
    tvSpielerAuswahl->setModel(spielerAuswahlModel);

    leNeuSerie = new QLineEdit(QStringLiteral("1"));
    leNeuSerie->setObjectName(QStringLiteral("leNeuSerie"));
    leNeuTischNr = new QLineEdit(QStringLiteral("1"));
    leNeuTischNr->setObjectName(QStringLiteral("leNeuTischNr"));
    QLineEdit** namen[] = {&leNeuSpieler1, &leNeuSpieler2, &leNeuSpieler3, &leNeuSpieler4};
    for (int i = 0; i < 4; ++i) {
        *namen[i] = new QLineEdit;
        (*namen[i])->setObjectName(QStringLiteral("leNeuSpieler%1").arg(i + 1));
    }

    chkSpielerBeibehalten = new QCheckBox(tr("Spieler beibehalten"));
    chkSpielerBeibehalten->setObjectName(QStringLiteral("chkSpielerBeibehalten"));
    pbNeu = new QPushButton(tr("Neu"));
    pbNeu->setObjectName(QStringLiteral("pbNeu"));
    pbNeuAbbruch = new QPushButton(tr("Abbruch"));
    pbNeuAbbruch->setObjectName(QStringLiteral("pbNeuAbbruch"));
    pbAnfordern = new QPushButton(tr("Anfordern"));
    pbAnfordern->setObjectName(QStringLiteral("pbAnfordern"));
    connect(pbNeu, &QPushButton::clicked, this, &MainWindow::onNeuesProtokollOk);
    connect(pbNeuAbbruch, &QPushButton::clicked, this, &MainWindow::onNeuesProtokollAbbruch);
    connect(pbAnfordern, &QPushButton::clicked, this, &MainWindow::spielerdatenAnfordern);
    connect(leNeuSpieler3, &QLineEdit::textEdited, this, &MainWindow::onCommunication);
    if (!turneroVerbunden)
        pbAnfordern->hide();

    pbSpielerAusTextdatei = new QPushButton(tr("Spieler aus Textdatei laden"));
    pbSpielerAusTextdatei->setObjectName(QStringLiteral("pbSpielerAusTextdatei"));
    connect(pbSpielerAusTextdatei, &QPushButton::clicked, this, &MainWindow::spielerAusTextDateiLaden);
    tbSpielerUebernehmen = new QToolButton;
    tbSpielerUebernehmen->setObjectName(QStringLiteral("tbSpielerUebernehmen"));
    tbSpielerUebernehmen->setIcon(QIcon(QStringLiteral(":/Images/Left.png")));
    tbSpielerUebernehmen->setIconSize(QSize(36, 36));
    tbSpielerUebernehmen->setToolButtonStyle(Qt::ToolButtonIconOnly);
    connect(tbSpielerUebernehmen, &QToolButton::clicked, this, &MainWindow::onSpielerSelected);

    auto* felder = new QGridLayout;
    felder->setVerticalSpacing(10);
    felder->addWidget(new QLabel(tr("Serie")), 0, 0);
    felder->addWidget(leNeuSerie, 0, 1);
    felder->addWidget(new QLabel(tr("TischNr")), 1, 0);
    felder->addWidget(leNeuTischNr, 1, 1);
    for (int i = 0; i < 4; ++i) {
        felder->addWidget(new QLabel(tr("Spieler%1").arg(i + 1)), 2 + i, 0);
        felder->addWidget(*namen[i], 2 + i, 1);
    }
    auto* links = new QVBoxLayout;
    links->addLayout(felder);
    links->addWidget(chkSpielerBeibehalten);
    links->addSpacing(20);
    auto* oben = new QHBoxLayout;
    oben->addLayout(links);
    oben->addWidget(tbSpielerUebernehmen);
    oben->addWidget(tvSpielerAuswahl);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(pbNeu);
    knoepfe->addWidget(pbNeuAbbruch);
    knoepfe->addWidget(pbAnfordern);
    knoepfe->addWidget(pbSpielerAusTextdatei);
    auto* seite = new QVBoxLayout;
    seite->addLayout(oben);
    seite->addLayout(knoepfe);
    ui->tabNeu->setLayout(seite);

    leNeuSerie->setValidator(new QIntValidator(1, 10, leNeuSerie));
    leNeuTischNr->setValidator(new QIntValidator(1, 200, leNeuTischNr));

    const int i = ui->tabWidget->indexOf(ui->tabNeu);
    ui->tabWidget->setTabEnabled(i, false);
    ui->tabWidget->removeTab(i);
    neuSeite = ui->tabNeu;
    neuSeite->hide();
}

// Opening and starting a new protocol.
void MainWindow::onNewProtokoll() {}
void MainWindow::onSpielerSelected() {}
void MainWindow::onNeuesProtokollOk() {}

void MainWindow::setTabWidgetNeuToHide()
{
    const int i = ui->tabWidget->indexOf(neuSeite);
    if (i >= 0) {
        ui->tabWidget->setTabEnabled(i, false);
        ui->tabWidget->removeTab(i);
    }
}

void MainWindow::onNeuesProtokollAbbruch()
{
    setTabWidgetNeuToHide();
}
