/*
 * Plays a tournament manager through a real Client. The send methods differ in how they lay out
 * the data items, and all go through sende(), which builds the text and hands it to the client. In
 * the other direction the constructor's handlers store what arrives, and empfangen() parses those
 * texts on demand.
 */
#include "hilfe_turnero.h"

#include "client.h"
#include "hilfe_zweitliste.h"

SkriptTurnero::SkriptTurnero(const QString& name, const QHostAddress& adresse,
                             const QList<QHostAddress>& ziele, quint16 port)
    : eigene(adresse)
{
    NetzEinstellung e;
    e.adresse = adresse;
    e.ziele = ziele;
    e.port = port;
    // Announcements and keepalives come every 100 and 200 ms, while a silent peer has 10 s.
    e.ankuendigungMs = 100;
    e.keepaliveMs = 200;
    e.zeitlimitMs = 10000;
    client = std::make_unique<Client>(name, e);
    connect(client.get(), &Client::newMessage, this, [this](const QString& von, const QString& text) {
        // Both lists grow together, so absender and texte match by index.
        absender << von;
        texte << text;
    });
    connect(client.get(), &Client::participantLeft, this, [this](const QString& n) { gegangen << n; });
}

SkriptTurnero::~SkriptTurnero() = default;

QString SkriptTurnero::nick() const
{
    return client->vollerNick();
}

int SkriptTurnero::teilnehmer() const
{
    return client->anzahlTeilnehmer();
}

void SkriptTurnero::sende(unsigned typ, const QString& ip, const QString& gruppe, const QStringList& daten)
{
    client->sendMessage(ZweitlisteHilfe::text(typ, ip, gruppe, daten));
}

void SkriptTurnero::spielerliste(const QStringList& zeilen)
{
    // The manager's own address goes into the address field here, unlike the methods that take an
    // ip.
    sende(Spielerliste, eigene.toString(), QStringLiteral("AA"), zeilen);
}

void SkriptTurnero::auslosung(const QString& ip, const QString& gruppe, int tisch, int serie,
                              const QStringList& namen)
{
    sende(Gruppenzuordnung, ip, gruppe,
          QStringList({QString::number(tisch), QString::number(serie)}) + namen);
}

void SkriptTurnero::einstellungen(const QString& ip, const QString& gruppe, int tisch, int serie,
                                  const QStringList& werte)
{
    // The values travel as one item joined by "|", so the message has three items however many
    // values there are.
    sende(TurnierEinstellungen, ip, gruppe,
          {QString::number(tisch), QString::number(serie), werte.join(QLatin1Char('|'))});
}

void SkriptTurnero::tischVergeben(const QString& ip, int tisch)
{
    sende(TischVergeben, ip, QStringLiteral("AA"), {QString::number(tisch)});
}

QList<Nachricht> SkriptTurnero::empfangen(unsigned typ) const
{
    QList<Nachricht> l;
    for (const QString& t : texte) {
        // Parsed anew on each call; texte keeps the raw form.
        const Nachricht n = parseMessage(t);
        if (typ == 0 || n.typ == typ)
            l << n;
    }
    return l;
}
