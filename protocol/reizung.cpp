/*
 * Shows a dock at the top for picking a bid and puts the picked value into leReizung; only one
 * dock can be open at a time.
 */
#include "mainwindow.h"

#include <QLineEdit>

#include "dockreizung.h"

void MainWindow::onDockReizung()
{
    if (dockReizung)
        return;
    dockReizung = new DockReizung;
    dockReizung->setFeatures(QDockWidget::NoDockWidgetFeatures);
    addDockWidget(Qt::TopDockWidgetArea, dockReizung);
    dockReizung->setAllowedAreas(Qt::TopDockWidgetArea);
    connect(dockReizung, &DockReizung::reizWertSelected, this, &MainWindow::onSelectedReizWert);
    dockReizung->show();
}

void MainWindow::onSelectedReizWert(int wert)
{
    if (dockReizung) {
        dockReizung->disconnect(this);
        removeDockWidget(dockReizung);
        // The dock is the sender of the running signal, so its deletion waits for the event loop.
        dockReizung->deleteLater();
        dockReizung = nullptr;
    }
    if (wert == 0)
        leReizung->clear();
    else
        leReizung->setText(QString::number(wert));
}
