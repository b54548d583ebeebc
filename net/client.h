#ifndef CLIENT_H
#define CLIENT_H

#include <QObject>
#include <QString>
#include <QStringList>

#include "spieldaten.h"

// The network client: every sent text reaches every other participant.
class Client : public QObject
{
    Q_OBJECT
public:
    explicit Client(QString nick);
    ~Client() override;

    void sendMessage(const QString& message);

signals:
    void newMessage(QString from, QString message);
    void newParticipant(QString nick);
    void participantLeft(QString nick);

private:
    QString m_nick;
};

namespace Kladdo {
// The 17 values of a game in record order as decimal texts, booleans as "0" and "1".
QStringList mapFromSpiel(const SpielDaten& spiel);
}

#endif
