#include <QApplication>

#include "mainwindow.h"
#include "startzeit.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int rc = 0;
    {
        MainWindow::blattNachDemZeigen = true;
        MainWindow w;
        // Only for the start-up benchmark: report the shown window and end without the
        // closing question.
        StartzeitMelder melder;
        if (qEnvironmentVariableIsSet("KLADDO_STARTZEIT_MELDEN")) {
            w.winId();
            w.windowHandle()->installEventFilter(&melder);
        }
        w.show();
        rc = app.exec();
    }
    return rc;
}
