#include <QApplication>

#include "mainwindow.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int rc = 0;
    {
        MainWindow w;
        w.show();
        rc = app.exec();
    }
    return rc;
}
