// The dock that lists the protocol files of a folder.
#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>

#include "dockfileview.h"
#include "hilfe_xml.h"
#include "testhilfe.h"
#include "ui_dockfileview.h"

using namespace XmlHilfe;

// Each slot fills a temporary folder of its own before it builds a dock on it, so neither depends
// on the other. The checks read the dock's ui and model directly instead of going through its
// public interface.
class TestDockFileView : public QObject
{
    Q_OBJECT

private slots:
    void zeigtNurProtokolle();
    void auswahlUndKnoepfe();
};

void TestDockFileView::zeigtNurProtokolle()
{
    QTemporaryDir ordner;
    schreibeDatei(ordner.filePath(QStringLiteral("a.xml")), erwartetesXml().toUtf8());
    // Well-formed XML with a root element Liste still must not be listed, so the ending alone is
    // not enough. The c.txt below has the right content under the wrong ending, and d.xml is a
    // directory. Only a.xml passes, hence the row count of 1.
    schreibeDatei(ordner.filePath(QStringLiteral("b.xml")), "<?xml version=\"1.0\"?>\n<Liste a=\"1\"/>\n");
    schreibeDatei(ordner.filePath(QStringLiteral("c.txt")), erwartetesXml().toUtf8());
    QDir(ordner.path()).mkdir(QStringLiteral("d.xml"));

    DockFileView dock(ordner.path(), nullptr);
    QCOMPARE(dock.objectName(), QStringLiteral("DockFileView"));
    QCOMPARE(dock.windowTitle(), QStringLiteral("XML Protokoll Dateien"));
    QCOMPARE(dock.features(), QDockWidget::NoDockWidgetFeatures);
    QCOMPARE(dock.allowedAreas(), Qt::RightDockWidgetArea);
    QCOMPARE(dock.ui->label->text(), QStringLiteral("Selektiere XML-Datei"));
    QCOMPARE(dock.ui->pbOk->text(), QStringLiteral("Ok"));
    QCOMPARE(dock.ui->pbAbbruch->text(), QStringLiteral("Abbruch"));
    QVERIFY(dock.widget()->isAncestorOf(dock.ui->treeView));
    QVERIFY(dock.widget()->isAncestorOf(dock.ui->pbAbbruch));
    QCOMPARE(dock.ui->treeView->model(), dock.model);
    QCOMPARE(dock.model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Namen"));
    QCOMPARE(dock.model->rowCount(), 1);
    QCOMPARE(dock.model->index(0, 0).data().toString(), QStringLiteral("a.xml"));
}

void TestDockFileView::auswahlUndKnoepfe()
{
    QTemporaryDir ordner;
    schreibeDatei(ordner.filePath(QStringLiteral("a.xml")), erwartetesXml().toUtf8());
    DockFileView dock(ordner.path(), nullptr);
    // The view needs a shown window so that visualRect() returns a laid-out row to click on.
    dock.show();
    QSignalSpy ok(&dock, &DockFileView::accept);
    QSignalSpy abbruch(&dock, &DockFileView::reject);

    // Ok without a chosen row: accepted, but no file.
    dock.ui->pbOk->click();
    QCOMPARE(ok.size(), 1);
    QVERIFY(dock.selectedFile().isEmpty());

    dock.ui->treeView->setCurrentIndex(dock.model->index(0, 0));
    QCOMPARE(dock.selectedFile(), QStringLiteral("a.xml"));
    QTreeView* liste = dock.ui->treeView;
    // visualRect() counts in viewport coordinates, which is why the clicks below go to the
    // viewport and not to the view.
    const QPoint mitte = liste->visualRect(dock.model->index(0, 0)).center();
    // A double click is a press, a release and the double click itself.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, mitte);
    // The count goes from 1 to 2 over both calls, so the plain click before must select without
    // accepting.
    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, mitte);
    QCOMPARE(ok.size(), 2);
    dock.ui->pbAbbruch->click();
    QCOMPARE(abbruch.size(), 1);
    QCOMPARE(ok.size(), 2);
}

KLADDO_TEST_MAIN(TestDockFileView)
#include "tst_dockfileview.moc"
