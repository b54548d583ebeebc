#include "client.h"

#include <QDeadlineTimer>
#include <QNetworkDatagram>
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>

#include "absender.h"
#include "rahmen.h"
#include "verbindung.h"

using Netz::Verbindung;

namespace {

// Greetings that may be pending at once, of accepted and of own connections each. Each holds
// a few KB at most (see Verbindung::maxGruss), so together they stay well below a megabyte.
constexpr int maxOffen = 64;

// One slice of the delivery ends after this many reports or this many ms, whichever is first.
constexpr int scheibeMeldungen = 256;
constexpr qint64 scheibeMs = 20;

// What a waiting report holds besides its text: its entry and the string's header.
constexpr qint64 meldungsKosten = 96;

// How long the end of the client may wait for what was sent to reach the peers.
constexpr int ausklingenMs = 1500;

} // namespace

Client::Client(QString nick)
    : Client(std::move(nick), NetzEinstellung::ausUmgebung())
{
}

Client::Client(QString nick, const NetzEinstellung& einstellung)
    : m_nick(std::move(nick)), e(einstellung)
{
    zustellTakt = new QTimer(this);
    zustellTakt->setSingleShot(true);
    zustellTakt->setInterval(0);
    connect(zustellTakt, &QTimer::timeout, this, &Client::zustellen);
    starten();
}

Client::~Client()
{
    // What was sent still goes out; peers notice the closed sockets. Nothing is reported from
    // here any more.
    endet = true;
    // One deadline is shared by the whole loop, so several slow peers do not each get the full
    // 1500 ms.
    const QDeadlineTimer frist(ausklingenMs);
    for (Verbindung* v : qAsConst(peers))
        v->ausklingen(frist);
    for (Verbindung* v : qAsConst(offen))
        v->schliessen(true);
}

// When the network is off, the address is not IPv4 or listening fails, no timer is started and
// peers stays empty; sendMessage then only emits gesendet.
void Client::starten()
{
    if (e.aus || e.adresse.protocol() != QAbstractSocket::IPv4Protocol)
        return;
    uhr.start();
    // The number tells a restarted client from the earlier one at the same address, and own
    // broadcasts from those of others. Zero is drawn again, so it is never announced.
    while (instanz == 0)
        instanz = QRandomGenerator::global()->generate64();

    server = new QTcpServer(this);
    if (!server->listen(e.adresse, 0)) {
        qWarning("Netz: kein Empfang auf %s: %s", qPrintable(e.adresse.toString()),
                 qPrintable(server->errorString()));
        delete server;
        server = nullptr;
        return;
    }
    connect(server, &QTcpServer::newConnection, this, &Client::neueVerbindungen);
    // Port 0 above let the system choose, so the real port is known only now. The nick must not
    // contain "@": absenderAus would then find three parts and no address, and the peer's beiHallo
    // would close the connection.
    m_vollerNick = QStringLiteral("%1@%2:%3").arg(m_nick, e.adresse.toString(),
                                                  QString::number(server->serverPort()));

    udp = new QUdpSocket(this);
    connect(udp, &QUdpSocket::readyRead, this, &Client::udpLesen);
    bindeUdp();

    takt = new QTimer(this);
    connect(takt, &QTimer::timeout, this, &Client::ankuendigen);
    // The floor of 20 ms keeps a tiny or zero setting from firing the timer without pause. The
    // single shot below spares new clients the wait for the first interval.
    takt->start(qMax(20, e.ankuendigungMs));
    QTimer::singleShot(0, this, &Client::ankuendigen);
}

void Client::bindeUdp()
{
    if (udp->state() == QAbstractSocket::BoundState)
        return;
    // On loopback only datagrams to the own address arrive; otherwise the broadcasts too.
    const bool ok = e.nurLoopback()
        ? udp->bind(e.adresse, e.port)
        : udp->bind(QHostAddress::AnyIPv4, e.port,
                    QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
    if (!ok && !udpGewarnt) {
        udpGewarnt = true;
        qWarning("Netz: Port %u nicht frei: %s", unsigned(e.port), qPrintable(udp->errorString()));
    }
}

void Client::ankuendigen()
{
    bindeUdp();
    const QByteArray d = Netz::ankuendigung({e.adresse, server->serverPort(), instanz});
    for (const QHostAddress& ziel : e.ankuendigungsZiele())
        udp->writeDatagram(d, ziel, e.port);
}

void Client::udpLesen()
{
    // Everything pending is drained, since readyRead is not emitted again for datagrams left
    // unread.
    while (udp->hasPendingDatagrams()) {
        const QNetworkDatagram dg = udp->receiveDatagram(512);
        Netz::Ankuendigung a;
        if (!dg.isValid() || !Netz::leseAnkuendigung(dg.data(), a))
            continue;
        // Only what a peer says of itself, from an address the layer may talk to.
        const QHostAddress von(dg.senderAddress().toIPv4Address());
        // Own broadcasts come back to this socket as well; the instance number sorts them out.
        if (a.instanz == instanz || von != a.adresse || !e.erlaubt(a.adresse))
            continue;
        beiAnkuendigung(a);
    }
}

// A known peer with the same instance needs nothing. The same address with another instance means
// a restart, so the steps below run as for a new peer.
void Client::beiAnkuendigung(const Netz::Ankuendigung& a)
{
    const quint32 schluessel = a.adresse.toIPv4Address();
    Verbindung* bekannt = peers.value(schluessel);
    if (bekannt && bekannt->instanz == a.instanz)
        return;
    // Announcements repeat while a greeting is still outstanding; without this check each one
    // would open a further connection.
    for (Verbindung* v : qAsConst(offen))
        if (v->gegenstelle() == a.adresse)
            return;

    // The lower address connects; the higher answers, so that the lower learns of it.
    if (e.adresse.toIPv4Address() < schluessel) {
        verbinde(a);
        return;
    }
    // Limits the answers per peer: with an interval of 2000 ms at most one goes out every 500 ms,
    // and below 80 ms the floor of 20 applies. The -1 stands for a peer not answered so far.
    const qint64 jetzt = uhr.elapsed();
    const qint64 zuletzt = letzteAntwort.value(schluessel, -1);
    if (zuletzt >= 0 && jetzt - zuletzt < qMax(20, e.ankuendigungMs / 4))
        return;
    letzteAntwort[schluessel] = jetzt;
    udp->writeDatagram(Netz::ankuendigung({e.adresse, server->serverPort(), instanz}), a.adresse,
                       e.port);
}

void Client::verbinde(const Netz::Ankuendigung& a)
{
    if (!e.erlaubt(a.adresse) || offeneVerbindungen(true) >= maxOffen)
        return;
    auto* s = new QTcpSocket;
    // Leave from the own address, so that the peer sees the address of the nick.
    if (!s->bind(e.adresse, 0)) {
        delete s;
        return;
    }
    Verbindung* v = aufnehmen(s, a.adresse, true);
    connect(v, &Verbindung::verbunden, this, [this](Verbindung* w) {
        w->sende(Netz::RahmenArt::Hallo, Netz::hallo(m_vollerNick, instanz));
    });
    s->connectToHost(a.adresse, a.tcpPort);
}

void Client::neueVerbindungen()
{
    while (server->hasPendingConnections()) {
        QTcpSocket* s = server->nextPendingConnection();
        const QHostAddress von(s->peerAddress().toIPv4Address());
        if (!e.erlaubt(von)) {
            s->abort();
            s->deleteLater();
            continue;
        }
        // The accepted connection that has waited longest for its greeting makes room.
        if (offeneVerbindungen(false) >= maxOffen) {
            const auto aelteste = std::find_if(offen.cbegin(), offen.cend(),
                                               [](const Verbindung* v) { return !v->istAusgehend(); });
            if (aelteste != offen.cend())
                (*aelteste)->schliessen();
        }
        aufnehmen(s, von, false);
    }
}

Verbindung* Client::aufnehmen(QTcpSocket* s, const QHostAddress& ziel, bool ausgehend)
{
    auto* v = new Verbindung(s, ziel, e, ausgehend, this);
    v->nummer = ++letzteNummer;
    offen << v;
    connect(v, &Verbindung::hallo, this, &Client::beiHallo);
    connect(v, &Verbindung::text, this, &Client::beiText);
    connect(v, &Verbindung::beendet, this, &Client::beiEnde);
    connect(v, &Verbindung::gewachsen, this, [this](Verbindung* w) { begrenzen(w, 0); });
    return v;
}

void Client::beiHallo(Verbindung* v, const QString& nick, quint64 fremd)
{
    // The nick must name the address the connection really runs to.
    const QString genannt = absenderAus(nick).adresse;
    const QHostAddress adresse(genannt);
    if (genannt.isEmpty() || adresse != v->gegenstelle() || fremd == instanz) {
        v->schliessen();
        return;
    }
    const quint32 schluessel = adresse.toIPv4Address();
    if (Verbindung* alt = peers.value(schluessel)) {
        if (alt->instanz == fremd) {
            // A second connection to the same peer: keep the first.
            v->schliessen();
            return;
        }
        // The peer has started anew; its old connection is stale.
        alt->schliessen();
    }
    for (Verbindung* w : QList<Verbindung*>(offen))
        if (w != v && w->gegenstelle() == adresse)
            w->schliessen();

    if (!v->istAusgehend()) {
        v->sende(Netz::RahmenArt::Hallo, Netz::hallo(m_vollerNick, instanz));
        // Sending may cut it off under the bounds.
        if (!v->istOffen())
            return;
    }
    offen.removeAll(v);
    v->nick = nick;
    v->instanz = fremd;
    v->angemeldet = true;
    peers.insert(schluessel, v);
    melden({Meldung::Neu, nick, QString()});
}

int Client::offeneVerbindungen(bool ausgehend) const
{
    int n = 0;
    for (const Verbindung* v : offen)
        if (v->istAusgehend() == ausgehend)
            ++n;
    return n;
}

void Client::beiText(Verbindung* v, const QString& text)
{
    if (!v->angemeldet || endet)
        return;
    const qint64 kosten = meldungsKosten + qint64(text.size()) * qint64(sizeof(QChar));
    if (wartend.value(v->nummer) + kosten > e.maxWartendBytes) {
        // Like a frame above the cap: the peer is cut off, what it said is dropped.
        verwerfen(v->nummer);
        v->schliessen();
        return;
    }
    if (!begrenzen(v, kosten))
        return;
    wartend[v->nummer] += kosten;
    gesamtWartend += kosten;
    melden({Meldung::Text, v->nick, text, v->nummer, kosten});
}

void Client::verwerfen(quint64 von)
{
    const auto it = wartend.find(von);
    if (it == wartend.end())
        return;
    gesamtWartend -= *it;
    wartend.erase(it);
    QQueue<Meldung> rest;
    rest.reserve(warteschlange.size());
    for (const Meldung& m : qAsConst(warteschlange))
        if (m.art != Meldung::Text || m.von != von)
            rest.enqueue(m);
    warteschlange.swap(rest);
}

qint64 Client::gehalteneBytes() const
{
    qint64 summe = gesamtWartend;
    for (const Verbindung* v : peers)
        summe += v->belegt();
    for (const Verbindung* v : offen)
        summe += v->belegt();
    return summe;
}

// Keeps what all peers hold, with dazu more for v, within the bound: the peer holding most is cut
// off and its waiting texts are dropped, or, for a peer gone already, its waiting texts alone,
// until the rest fits. False when v itself was cut off.
bool Client::begrenzen(Verbindung* v, qint64 dazu)
{
    bool vBleibt = true;
    while (gehalteneBytes() + (vBleibt ? dazu : 0) > e.maxGesamtBytes) {
        QList<Verbindung*> lebend = peers.values();
        lebend += offen;
        QSet<quint64> nummern;
        Verbindung* wer = nullptr;
        quint64 werNummer = 0;
        qint64 meiste = 0;
        for (Verbindung* w : qAsConst(lebend)) {
            nummern.insert(w->nummer);
            const qint64 b = w->belegt() + wartend.value(w->nummer) + (w == v ? dazu : 0);
            if (b > meiste) {
                meiste = b;
                wer = w;
                werNummer = w->nummer;
            }
        }
        for (auto it = wartend.cbegin(); it != wartend.cend(); ++it)
            if (!nummern.contains(it.key()) && it.value() > meiste) {
                meiste = it.value();
                wer = nullptr;
                werNummer = it.key();
            }
        if (meiste <= 0)
            break;
        verwerfen(werNummer);
        if (wer) {
            if (wer == v)
                vBleibt = false;
            wer->schliessen();
        }
    }
    return vBleibt;
}

void Client::beiEnde(Verbindung* v)
{
    offen.removeAll(v);
    for (auto it = peers.begin(); it != peers.end(); ++it)
        if (it.value() == v) {
            peers.erase(it);
            break;
        }
    if (v->angemeldet) {
        v->angemeldet = false;
        melden({Meldung::Weg, v->nick, QString()});
    }
}

void Client::melden(Meldung m)
{
    if (endet)
        return;
    warteschlange.enqueue(std::move(m));
    zustellungPlanen();
}

// Reports keep collecting in the queue meanwhile. Called from a handler, it stops the running
// delivery once that handler returns.
void Client::zustellungAnhalten()
{
    angehalten = true;
}

void Client::zustellungFreigeben()
{
    angehalten = false;
    zustellungPlanen();
}

void Client::zustellungPlanen()
{
    // A delivery under way takes the new report itself when its handler returns.
    if (zustellTakt->isActive() || stellZu || angehalten || warteschlange.isEmpty())
        return;
    zustellTakt->start();
}

void Client::zustellen()
{
    if (stellZu)
        return;
    stellZu = true;
    const QPointer<Client> selbst(this);
    QElapsedTimer scheibe;
    scheibe.start();
    int zugestellt = 0;
    while (!warteschlange.isEmpty() && !angehalten && !endet) {
        // The rest follows from the event loop, so that painting, input and keepalives go on.
        if (zugestellt >= scheibeMeldungen || scheibe.elapsed() >= scheibeMs) {
            stellZu = false;
            zustellungPlanen();
            return;
        }
        ++zugestellt;
        const Meldung m = warteschlange.dequeue();
        if (m.kosten > 0) {
            const auto it = wartend.find(m.von);
            if (it != wartend.end()) {
                gesamtWartend -= m.kosten;
                if ((*it -= m.kosten) <= 0)
                    wartend.erase(it);
            }
        }
        switch (m.art) {
        case Meldung::Neu:
            emit newParticipant(m.nick);
            break;
        case Meldung::Text:
            emit newMessage(m.nick, m.text);
            break;
        case Meldung::Weg:
            emit participantLeft(m.nick);
            break;
        }
        if (!selbst)
            return;
    }
    stellZu = false;
}

void Client::sendMessage(const QString& message)
{
    emit gesendet(message);
    if (peers.isEmpty())
        return;
    const QByteArray bytes = message.toUtf8();
    if (bytes.size() > e.maxTextBytes) {
        qWarning("Netz: Nachricht mit %d Bytes zu gross", bytes.size());
        return;
    }
    const QByteArray r = Netz::rahmen(Netz::RahmenArt::Text, bytes);
    // A peer that takes nothing may be cut off on the way.
    const QList<Verbindung*> an = peers.values();
    for (Verbindung* v : an)
        v->sende(r);
}

QStringList Kladdo::mapFromSpiel(const SpielDaten& s)
{
    // The order is that of the table in ersteAbweichung, which reads these 17 values by position;
    // moving one here means moving it there too.
    const int werte[] = {s.spiel,      s.mit,        s.ohne,     s.hand,     s.schneider,
                         s.angSchneider, s.schwarz,  s.angSchwarz, s.offen,  s.gewonnen,
                         s.verloren,   s.spieler1,   s.spieler2, s.spieler3, s.spieler4,
                         s.eingepasst, s.reizung};
    QStringList l;
    for (int w : werte)
        l << QString::number(w);
    return l;
}
