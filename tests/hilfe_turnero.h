#ifndef HILFE_TURNERO_H
#define HILFE_TURNERO_H

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

#include "nachricht.h"

class Client;

// A scripted tournament manager on the project's own network layer: it joins under a name of
// its choice at a loopback address, sends what a manager sends and keeps every message it
// receives.
class SkriptTurnero : public QObject
{
    Q_OBJECT
public:
    SkriptTurnero(const QString& name, const QHostAddress& adresse, const QList<QHostAddress>& ziele,
                  quint16 port);
    ~SkriptTurnero() override;

    QString nick() const;
    QString adresse() const { return eigene.toString(); }
    int teilnehmer() const;

    void sende(unsigned typ, const QString& ip, const QString& gruppe, const QStringList& daten);
    void spielerliste(const QStringList& zeilen);
    void auslosung(const QString& ip, const QString& gruppe, int tisch, int serie, const QStringList& namen);
    void einstellungen(const QString& ip, const QString& gruppe, int tisch, int serie, const QStringList& werte);
    void tischVergeben(const QString& ip, int tisch);

    // The messages received so far, of one type when typ is not 0.
    QList<Nachricht> empfangen(unsigned typ = 0) const;
    // The raw texts, for checking how a message travelled.
    QStringList texte;
    QStringList absender;
    // The participants reported as gone.
    QStringList gegangen;

private:
    QHostAddress eigene;
    std::unique_ptr<Client> client;
};

#endif
