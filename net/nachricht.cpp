#include "nachricht.h"

// The message format of the network link.
QString messageToString(const Nachricht&)
{
    return QString();
}

Nachricht parseMessage(const QString&)
{
    return Nachricht();
}
