#include "client.h"

// The network layer carries no texts yet.
Client::Client(QString nick)
    : m_nick(std::move(nick))
{
}

Client::~Client() = default;

void Client::sendMessage(const QString&) {}

QStringList Kladdo::mapFromSpiel(const SpielDaten&)
{
    return QStringList();
}
