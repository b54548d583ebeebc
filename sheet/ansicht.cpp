#include "mainwindow.h"

#include <QTransform>

#include "listview.h"

// The zoom of the sheet view: a plain scale, never combined with the previous one.
void MainWindow::applyZoom()
{
    listView->setTransform(QTransform().scale(zoomFaktor, zoomFaktor));
}

void MainWindow::onZoomIn()
{
    zoomFaktor += 0.2;
    if (zoomFaktor > 5.0) {
        zoomFaktor = 5.0;
        return;
    }
    applyZoom();
}

void MainWindow::onZoomOut()
{
    zoomFaktor -= 0.2;
    if (zoomFaktor < 0.5) {
        zoomFaktor = 0.5;
        return;
    }
    applyZoom();
}
