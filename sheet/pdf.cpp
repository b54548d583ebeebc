#include "mainwindow.h"

#include <QDateEdit>
#include <QGraphicsScene>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSpinBox>

#include "listview.h"
#include "ui_mainwindow.h"

namespace {

// The whole scene on one A4 portrait page without margins, scaled to fit with its aspect
// ratio kept. The view renders the scene it shows, so zoom and scroll position do not matter.
// The file replaces an older one only once it is complete.
bool schreibeBlattPdf(const QString& pfad, ListView* view, QGraphicsScene* scene)
{
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter pdf(&datei);
        pdf.setResolution(view->logicalDpiX());
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(QPageLayout::Portrait);
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&pdf)) {
            datei.cancelWriting();
            return false;
        }
        const QRectF ziel(0, 0, pdf.width(), pdf.height());
        painter.setViewport(ziel.toRect());
        if (view->scene() == scene) {
            const QRect quelle = view->mapFromScene(scene->sceneRect()).boundingRect();
            view->render(&painter, ziel, quelle, Qt::KeepAspectRatio);
        } else {
            painter.setRenderHint(QPainter::Antialiasing);
            scene->render(&painter, ziel, scene->sceneRect(), Qt::KeepAspectRatio);
        }
        painter.end();
    }
    return datei.commit();
}

} // namespace

void MainWindow::onSaveListe(bool info)
{
    if (modus == 2)
        return;
    // A protocol without its players could not be loaded again: nothing is written.
    if (info ? fehlendeSpielerMelden() : !fehlendeSpieler().isEmpty())
        return;
    blattFertigstellen();
    const QString name = QStringLiteral("Skat%1_S%2_T%3.pdf")
                             .arg(ui->deDatum->date().toString(QStringLiteral("dd-MM-yyyy")))
                             .arg(ui->spbSerie->value())
                             .arg(ui->spbTischNr->value());
    QString xmlName = name;
    xmlName.replace(QStringLiteral(".pdf"), QStringLiteral(".xml"));
    pdfDatei = datenVerzeichnis() + QLatin1Char('/') + name;
    xmlDatei = datenVerzeichnis() + QLatin1Char('/') + xmlName;

    // Both files are written before the list keeper hears of them; the protocol file also
    // when the sheet could not be.
    const bool pdfGeschrieben = scene && listView && schreibeBlattPdf(pdfDatei, listView, scene);
    const bool xmlGeschrieben = saveXmlProtokoll();
    if (!info)
        return;
    QStringList fehlt;
    if (!pdfGeschrieben)
        fehlt << pdfDatei;
    if (!xmlGeschrieben)
        fehlt << xmlDatei;
    if (fehlt.isEmpty())
        QMessageBox::information(this, QStringLiteral("INFO"), tr("Datei\n%1").arg(pdfDatei),
                                 QMessageBox::Ok);
    else
        QMessageBox::critical(this, QStringLiteral("FEHLER"),
                              tr("Die Liste wurde nicht vollstaendig gespeichert.\n"
                                 "Nicht geschrieben:\n%1")
                                  .arg(fehlt.join(QLatin1Char('\n'))),
                              QMessageBox::Ok);
}
