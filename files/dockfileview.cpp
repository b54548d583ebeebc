/*
 * Fills a one-column list once, in the constructor, with the XML files of a folder that contain a
 * Kladdo start tag. The slots emit accept or reject without a name, so a receiver has to ask
 * selectedFile, which gives the name without its folder.
 */
#include "dockfileview.h"

#include <QDir>
#include <QFile>
#include <QStandardItemModel>

#include "ui_dockfileview.h"

DockFileView::DockFileView(const QString& verzeichnis, QWidget* parent)
    : QDockWidget(parent), ui(new Ui_DockFileView)
{
    ui->setupUi(this);

    // The layout fills the dock instead of its fixed place in the form.
    QWidget* formInhalt = ui->dockWidgetContents;
    auto* inhalt = new QWidget;
    // setLayout takes the layout and its widgets over to the new parent. This has to come before
    // formInhalt is deleted, as a widget deletes its remaining children.
    inhalt->setLayout(ui->verticalLayout);
    setWidget(inhalt);
    delete formInhalt;
    ui->dockWidgetContents = inhalt;
    ui->layoutWidget = inhalt;

    model = new QStandardItemModel(this);
    model->setHorizontalHeaderItem(0, new QStandardItem(tr("Namen")));
    ui->treeView->setModel(model);

    const QStringList namen =
        QDir(verzeichnis)
            .entryList({QStringLiteral("*.xml")},
                       QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString& name : namen) {
        QFile datei(verzeichnis + QLatin1Char('/') + name);
        if (!datei.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        // The blank keeps out elements whose name merely starts with Kladdo.
        if (datei.readAll().contains("<Kladdo "))
            model->appendRow(new QStandardItem(name));
    }
}

DockFileView::~DockFileView()
{
    delete ui;
}

QString DockFileView::selectedFile() const
{
    const QItemSelectionModel* auswahl = ui->treeView->selectionModel();
    const QModelIndex index = auswahl ? auswahl->currentIndex() : QModelIndex();
    // A row can stay current after its selection is cleared, so both are checked.
    if (!index.isValid() || !auswahl->isSelected(index))
        return QString();
    return index.data().toString();
}

void DockFileView::onOk()
{
    emit accept();
}

void DockFileView::onAbbruch()
{
    emit reject();
}

void DockFileView::onDoubleClicked(QModelIndex)
{
    emit accept();
}
