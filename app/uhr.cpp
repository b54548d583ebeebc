/*
 * Holds one moment for the whole process: while it is valid jetzt returns it, otherwise the system
 * clock.
 */
#include "uhr.h"

namespace {

QDateTime gestellt;

} // namespace

namespace Uhr {

QDateTime jetzt()
{
    return gestellt.isValid() ? gestellt : QDateTime::currentDateTime();
}

void stelle(const QDateTime& zeit)
{
    gestellt = zeit;
}

void vorstellen(qint64 sekunden)
{
    gestellt = jetzt().addSecs(sekunden);
}

void laufen()
{
    gestellt = QDateTime();
}

} // namespace Uhr
