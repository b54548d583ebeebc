// The network layer on loopback: several clients in one process, and raw peers that misbehave.
#include <QtTest>

#include <QApplication>
#include <QTcpSocket>

#include <memory>
#include <vector>

#include "client.h"
#include "hilfe_netz.h"
#include "netzeinstellung.h"
#include "rahmen.h"
#include "testhilfe.h"

using namespace NetzHilfe;
using Netz::RahmenArt;
using Netz::RahmenLeser;

namespace {

// Upper bound in milliseconds for one wait. The QTRY macros return as soon as their condition
// holds, so its size costs time only in a failing run. It also separates two kinds of row in
// fremdeGegenstellen: a client timeout of 1000 runs out within it, one of 60000 does not.
constexpr int warten = 20000;

// Takes one argument of each recorded signal, in the order of emission. For newMessage, column 0
// is the sender's nick and column 1 the text; the column must exist in the signal.
QStringList texte(const QSignalSpy& spy, int spalte)
{
    QStringList l;
    for (const QList<QVariant>& args : spy)
        l << args.at(spalte).toString();
    return l;
}

// For results whose order is not fixed. Duplicates collapse in a set, so a caller that cares about
// them has to check the spy's count as well.
QSet<QString> menge(const QSignalSpy& spy, int spalte)
{
    const QStringList l = texte(spy, spalte);
    return QSet<QString>(l.begin(), l.end());
}

// Sets an environment variable for one scope and restores it afterwards.
struct Umgebung {
    // Own copy of the name, since the destructor needs it again after the constructor's pointer
    // argument may be gone.
    QByteArray name;
    QByteArray alt;
    // Tells a variable that was unset from one that was set but empty; qgetenv returns an empty
    // array for both.
    bool warGesetzt;
    // The old state is read in the initializer list, before the body changes the variable. Scopes
    // nest: an inner object for the same name saves the outer object's value and puts it back, as
    // they are destroyed in reverse order.
    Umgebung(const char* n, const QByteArray& wert)
        : name(n), alt(qgetenv(n)), warGesetzt(qEnvironmentVariableIsSet(n))
    {
        // A null array, QByteArray(), asks for the variable to be removed. An empty array that is
        // not null would set it to an empty value, hence isNull and not isEmpty.
        if (wert.isNull())
            qunsetenv(n);
        else
            qputenv(n, wert);
    }
    // Has to undo a set as well as an unset, so the choice depends on the state found at the start
    // and not on the value given for the scope.
    ~Umgebung()
    {
        if (warGesetzt)
            qputenv(name.constData(), alt);
        else
            qunsetenv(name.constData());
    }
};

} // namespace

// Runs the network layer from its parts up to whole clients: first frames, announcements,
// greetings and settings without a connection, then Client objects talking to each other, then raw
// sockets that break the protocol or strain its limits. The class has no members, so each test
// builds its own clients and nothing passes from one to the next. Discovery and delivery run
// through the event loop, so spies are attached before the wait that lets the loop run. Slots
// ending in _data supply the rows for the slot of the same name.
class TestNetz : public QObject
{
    Q_OBJECT

private slots:
    void rahmen();
    void rahmenVorDemGruss();
    void ankuendigungUndHallo();
    void letzteAdresse_data();
    void letzteAdresse();
    void eigeneAdresseAusUmgebung();
    void einstellungAusUmgebung();
    void loopbackBleibtLoopback();
    void ausgeschaltet();
    void dreiTeilnehmer();
    void neustartErsetztAlteVerbindung();
    void fremdeGegenstellen_data();
    void fremdeGegenstellen();
    void zuGrosserTextWirdNichtGesendet();
    void vieleKleineRahmen();
    void langerHandlerUeberDasZeitlimit();
    void zustellungAngehalten();
    void wartendeTexteBegrenzt();
    void letzterTextVorDemEnde_data();
    void letzterTextVorDemEnde();
    void gemeinsameGrenze_data();
    void gemeinsameGrenze();
    void sendetOhneZuLesen();
    void grosseRahmenGebenSpeicherZurueck();
    void langsameVerbindung_data();
    void langsameVerbindung();
};

// Feeds the reader alone, without a socket. A frame is a length of four bytes in big endian, one
// byte for the kind and the payload; the length counts the kind byte too, so an empty payload has
// length 1.
void TestNetz::rahmen()
{
    RahmenLeser leser(100);
    RahmenArt art;
    QByteArray inhalt;

    // One frame fed byte by byte, then two at once.
    const QByteArray a = Netz::rahmen(RahmenArt::Text, "Grand Hand");
    // The payload has 10 bytes, so the frame has 4 + 1 + 10 = 15. Each of the first 14 bytes must
    // leave the reader waiting, whether the cut falls in the length, before the kind or inside the
    // payload.
    for (int i = 0; i < a.size() - 1; ++i) {
        leser.anhaengen(a.mid(i, 1));
        QCOMPARE(leser.naechster(art, inhalt), RahmenLeser::Unvollstaendig);
    }
    leser.anhaengen(a.right(1));
    QCOMPARE(leser.naechster(art, inhalt), RahmenLeser::Fertig);
    QCOMPARE(art, RahmenArt::Text);
    QCOMPARE(inhalt, QByteArray("Grand Hand"));

    // An unknown kind is skipped; an empty payload is fine.
    QByteArray fremd = Netz::rahmen(RahmenArt::Text, "x");
    // Index 4 is the kind byte, right behind the length. The length stays valid, so the reader
    // knows how far to skip.
    fremd[4] = char(99);
    // The last payload has exactly 100 bytes, the cap given to the reader, and still passes. Three
    // frames go in and two come out: the unknown one is passed over within the same call that
    // returns the text.
    leser.anhaengen(Netz::rahmen(RahmenArt::Ping) + fremd + Netz::rahmen(RahmenArt::Text, QByteArray(100, 'z')));
    QCOMPARE(leser.naechster(art, inhalt), RahmenLeser::Fertig);
    QCOMPARE(art, RahmenArt::Ping);
    QVERIFY(inhalt.isEmpty());
    QCOMPARE(leser.naechster(art, inhalt), RahmenLeser::Fertig);
    QCOMPARE(inhalt, QByteArray(100, 'z'));
    QCOMPARE(leser.naechster(art, inhalt), RahmenLeser::Unvollstaendig);

    // Above the cap: an error as soon as the length is in, and it stays an error.
    RahmenLeser gross(100);
    // Only the four length bytes go in. They say 102, which is 101 of payload and one for the
    // kind, so the reader must refuse before any payload has arrived or been stored.
    gross.anhaengen(Netz::rahmen(RahmenArt::Text, QByteArray(101, 'z')).left(4));
    QCOMPARE(gross.naechster(art, inhalt), RahmenLeser::Fehler);
    // A well-formed frame behind the error changes nothing: once a length is refused, there is no
    // known place where the next frame begins.
    gross.anhaengen(Netz::rahmen(RahmenArt::Ping));
    QCOMPARE(gross.naechster(art, inhalt), RahmenLeser::Fehler);

    RahmenLeser null(100);
    // A length of 0 leaves no room for the kind byte, so it is an error and not an empty frame.
    null.anhaengen(QByteArray(4, '\0'));
    QCOMPARE(null.naechster(art, inhalt), RahmenLeser::Fehler);
}

// With a second argument the reader insists on a greeting as the first frame and caps that frame
// separately, here at 10 bytes of payload against 1000 for later ones. The reader in rahmen() has
// one argument and takes a text first.
void TestNetz::rahmenVorDemGruss()
{
    RahmenArt art;
    QByteArray inhalt;
    const QByteArray gruss = Netz::rahmen(RahmenArt::Hallo, QByteArray(10, 'g'));

    // Only the greeting opens a stream, and only a small one.
    for (const QByteArray& erster : {Netz::rahmen(RahmenArt::Ping), Netz::rahmen(RahmenArt::Text, "x"),
                                     Netz::rahmen(RahmenArt(9), "x"),
                                     Netz::rahmen(RahmenArt::Hallo, QByteArray(11, 'g')).left(4)}) {
        // A new reader for each case, because an error sticks.
        RahmenLeser leser(1000, 10);
        // The valid greeting behind the bad start must not rescue the stream. In the last case the
        // length alone, 12 for a payload of 11, is already over the cap. The unknown kind is
        // refused here, although rahmen() shows it skipped without the greeting rule.
        leser.anhaengen(erster + gruss);
        QCOMPARE(leser.naechster(art, inhalt), RahmenLeser::Fehler);
        // On the error the reader also lets go of what it had buffered, so a refused peer ties up
        // no memory here.
        QCOMPARE(leser.gepuffert(), 0);
    }

    // After it every kind up to the full size, in order, also many in one piece.
    RahmenLeser leser(1000, 10);
    // The greeting has exactly 10 bytes of payload, the largest the small cap lets through.
    QByteArray strom = gruss;
    // 20000 keepalives of 5 bytes make 100000 bytes in one append, far above the cap of 1000. The
    // cap applies to the single frame and not to what is buffered.
    for (int i = 0; i < 20000; ++i)
        strom += Netz::rahmen(RahmenArt::Ping);
    // For the reader a later greeting is a frame like the others. Ending the connection over it is
    // up to the client, see the row "zweiter gruss".
    strom += Netz::rahmen(RahmenArt::Text, QByteArray(1000, 't')) + Netz::rahmen(RahmenArt::Hallo, "h");
    leser.anhaengen(strom);
    QCOMPARE(leser.naechster(art, inhalt), RahmenLeser::Fertig);
    QCOMPARE(art, RahmenArt::Hallo);
    QCOMPARE(inhalt, QByteArray(10, 'g'));
    for (int i = 0; i < 20000; ++i) {
        QCOMPARE(leser.naechster(art, inhalt), RahmenLeser::Fertig);
        QCOMPARE(art, RahmenArt::Ping);
    }
    QCOMPARE(leser.naechster(art, inhalt), RahmenLeser::Fertig);
    QCOMPARE(inhalt, QByteArray(1000, 't'));
    QCOMPARE(leser.naechster(art, inhalt), RahmenLeser::Fertig);
    QCOMPARE(art, RahmenArt::Hallo);
    QCOMPARE(leser.naechster(art, inhalt), RahmenLeser::Unvollstaendig);
    // What was taken is no longer held.
    QCOMPARE(leser.gepuffert(), 0);
}

// Pins the bytes of the announcement and not just the round trip, because other programs on the
// network have to read the same line. The instance is written in hexadecimal: 0xfeed becomes
// "feed".
void TestNetz::ankuendigungUndHallo()
{
    Netz::Ankuendigung a{QHostAddress("127.0.0.21"), 40123, 0xfeedULL};
    const QByteArray d = Netz::ankuendigung(a);
    QCOMPARE(d, QByteArray("KLADDO-NETZ 1 127.0.0.21 40123 feed"));
    Netz::Ankuendigung b;
    QVERIFY(Netz::leseAnkuendigung(d, b));
    QCOMPARE(b.adresse, a.adresse);
    QCOMPARE(b.tcpPort, a.tcpPort);
    QCOMPARE(b.instanz, a.instanz);

    // The entries depart from the valid line in one place each: version, keyword, an IPv6 address,
    // port 0, a port above 65535, instance 0, a field too few, a field too many.
    for (const char* falsch : {"KLADDO-NETZ 2 127.0.0.21 40123 feed", "KLADDO 1 127.0.0.21 40123 feed",
                               "KLADDO-NETZ 1 ::1 40123 feed", "KLADDO-NETZ 1 127.0.0.21 0 feed",
                               "KLADDO-NETZ 1 127.0.0.21 70000 feed", "KLADDO-NETZ 1 127.0.0.21 40123 0",
                               "KLADDO-NETZ 1 127.0.0.21 40123", "KLADDO-NETZ 1 127.0.0.21 40123 feed x", ""})
        QVERIFY2(!Netz::leseAnkuendigung(falsch, b), falsch);

    QString nick;
    quint64 instanz = 0;
    // Name and instance must survive the round trip. A greeting that is just the nick is refused,
    // and so is one whose instance is 0, the value the announcement does not accept either.
    QVERIFY(Netz::leseHallo(Netz::hallo(QStringLiteral("Kladdo@127.0.0.21:40123"), 77), nick, instanz));
    QCOMPARE(nick, QStringLiteral("Kladdo@127.0.0.21:40123"));
    QCOMPARE(instanz, quint64(77));
    QVERIFY(!Netz::leseHallo("Kladdo@127.0.0.21:40123", nick, instanz));
    QVERIFY(!Netz::leseHallo("Kladdo\n0", nick, instanz));
}

void TestNetz::letzteAdresse_data()
{
    QTest::addColumn<QStringList>("adressen");
    QTest::addColumn<QString>("erwartet");
    QTest::newRow("keine") << QStringList() << QString();
    QTest::newRow("nur loopback") << QStringList({"127.0.0.1", "::1"}) << QString();
    QTest::newRow("die letzte") << QStringList({"127.0.0.1", "192.168.0.5", "::1", "10.0.0.2", "fe80::1"})
                                << QStringLiteral("10.0.0.2");
    QTest::newRow("loopback am ende") << QStringList({"10.0.0.2", "127.0.0.1"}) << QStringLiteral("10.0.0.2");
    QTest::newRow("nur ipv6") << QStringList({"fd00::2", "fe80::1"}) << QString();
}

void TestNetz::letzteAdresse()
{
    QFETCH(QStringList, adressen);
    QFETCH(QString, erwartet);
    QList<QHostAddress> liste;
    for (const QString& a : adressen)
        liste << QHostAddress(a);
    QCOMPARE(letzteIPv4(liste), erwartet);
}

// A value that is no IPv4 address gives an empty string; there is no fallback to an address of the
// machine. Each block restores the variable before the next one sets it.
void TestNetz::eigeneAdresseAusUmgebung()
{
    {
        Umgebung u("KLADDO_NET_ADDR", "127.0.0.77");
        QCOMPARE(eigeneAdresse(), QStringLiteral("127.0.0.77"));
    }
    {
        Umgebung u("KLADDO_NET_ADDR", "kein-host");
        QCOMPARE(eigeneAdresse(), QString());
    }
    {
        Umgebung u("KLADDO_NET_ADDR", "::1");
        QCOMPARE(eigeneAdresse(), QString());
    }
}

void TestNetz::einstellungAusUmgebung()
{
    Umgebung adr("KLADDO_NET_ADDR", "127.0.0.21");
    // The peer list is split at commas and trimmed. "x" is no address and the blank entry holds
    // none, so both drop out, and the other two keep their order.
    Umgebung peers("KLADDO_NET_PEERS", "127.0.0.22, x,,127.0.0.23");
    Umgebung port("KLADDO_NET_PORT", "47999");
    {
        Umgebung aus("KLADDO_NET_OFF", "1");
        NetzEinstellung e = NetzEinstellung::ausUmgebung();
        QVERIFY(e.aus);
        QCOMPARE(e.adresse, QHostAddress("127.0.0.21"));
        QCOMPARE(e.ziele, QList<QHostAddress>({QHostAddress("127.0.0.22"), QHostAddress("127.0.0.23")}));
        QCOMPARE(e.port, quint16(47999));
    }
    {
        // The null array removes the variable, so this block tests the network being on by
        // default.
        Umgebung aus("KLADDO_NET_OFF", QByteArray());
        // Covers the outer value 47999 for this block. 70000 does not fit into 16 bits; cut down
        // it would be 4464, so the check for the standard port also shows that nothing was
        // truncated.
        Umgebung falscherPort("KLADDO_NET_PORT", "70000");
        NetzEinstellung e = NetzEinstellung::ausUmgebung();
        QVERIFY(!e.aus);
        QCOMPARE(e.port, NetzEinstellung::standardPort);
    }
}

// Guards the machine's real network: a client on a loopback address must neither announce to nor
// accept a host outside loopback, whatever its list of peers says.
void TestNetz::loopbackBleibtLoopback()
{
    NetzEinstellung e;
    e.adresse = QHostAddress("127.0.0.21");
    QVERIFY(e.nurLoopback());
    // Without peers a loopback client announces to nobody: it never broadcasts.
    QVERIFY(e.ankuendigungsZiele().isEmpty());

    e.ziele = {QHostAddress("10.0.0.1"), QHostAddress("127.0.0.22"), QHostAddress("127.255.255.255"),
               QHostAddress("255.255.255.255"), QHostAddress("127.0.0.21"), QHostAddress("192.0.2.2"),
               QHostAddress("127.0.0.22"), QHostAddress("::1")};
    QCOMPARE(e.ankuendigungsZiele(), QList<QHostAddress>({QHostAddress("127.0.0.22")}));
    QVERIFY(e.erlaubt(QHostAddress("127.3.2.1")));
    QVERIFY(!e.erlaubt(QHostAddress("10.0.0.1")));
    QVERIFY(!e.erlaubt(QHostAddress("127.255.255.255")));
    QVERIFY(!e.erlaubt(QHostAddress("0.0.0.0")));
    QVERIFY(!e.erlaubt(QHostAddress("127.0.0.21")));

    // The contrast case: with an address outside loopback, a neighbour on that network is allowed.
    NetzEinstellung lan;
    lan.adresse = QHostAddress("192.0.2.2");
    QVERIFY(!lan.nurLoopback());
    QVERIFY(lan.erlaubt(QHostAddress("192.0.2.3")));
}

// The settings hold a valid address and a target, so the silence can come only from the switch. An
// empty nick marks a client that is not on the network.
void TestNetz::ausgeschaltet()
{
    NetzEinstellung e = einstellung(0, {1});
    e.aus = true;
    Client stumm(QStringLiteral("Kladdo"), e);
    QVERIFY(stumm.vollerNick().isEmpty());
    QSignalSpy gesendet(&stumm, &Client::gesendet);
    stumm.sendMessage(QStringLiteral("12:127.0.0.21:AA$1"));
    // The signal reports a text handed to sendMessage, not its delivery; it is emitted even with
    // the network off.
    QCOMPARE(texte(gesendet, 0), QStringList({"12:127.0.0.21:AA$1"}));

    // A live client next to it finds nobody there: by the time it has found a live peer at
    // another address, announcements have gone both ways.
    Client b(QStringLiteral("Kladdo"), einstellung(1, {0, 2}));
    // Client b announces to address 0, where the switched-off client would be, and to address 2.
    // One join, from c, therefore means that address 0 did not answer.
    QSignalSpy neu(&b, &Client::newParticipant);
    Client c(QStringLiteral("Kladdo"), einstellung(2, {1}));
    QTRY_COMPARE_WITH_TIMEOUT(neu.count(), 1, warten);
    QCOMPARE(neu.at(0).at(0).toString(), c.vollerNick());
    QCOMPARE(b.anzahlTeilnehmer(), 1);

    // Without an own address the client stays silent as well.
    Client ohne(QStringLiteral("Kladdo"), NetzEinstellung());
    QVERIFY(ohne.vollerNick().isEmpty());
}

// The full course with well-behaved clients: mutual discovery, texts to all, one client leaving.
// Client c has no targets of its own, so the others must both find it and make themselves known to
// it.
void TestNetz::dreiTeilnehmer()
{
    // C announces to nobody: it is found through the others' announcements. All three ping
    // every 100 ms, so a short time-out suits them.
    const int zeitlimit = 2000;
    // Held by pointers so that c can be destroyed in the middle of the test while the others live
    // on.
    auto a = std::make_unique<Client>(QStringLiteral("Kladdo"), einstellung(0, {1, 2}, zeitlimit));
    auto b = std::make_unique<Client>(QStringLiteral("Turnero"), einstellung(1, {0, 2}, zeitlimit));
    auto c = std::make_unique<Client>(QStringLiteral("Kladdo"), einstellung(2, {}, zeitlimit));
    // The nick has the form name@address:port. The port is taken out of the nick itself, so this
    // line fixes the form and the next one that a real port is in it.
    QCOMPARE(a->vollerNick(), QStringLiteral("Kladdo@%1:%2").arg(text(0)).arg(tcpPort(a->vollerNick())));
    QVERIFY(tcpPort(a->vollerNick()) > 0);
    QVERIFY(b->vollerNick().startsWith(QStringLiteral("Turnero@%1:").arg(text(1))));

    // No event has been processed since the clients were built, so these spies miss no join.
    QSignalSpy neuA(a.get(), &Client::newParticipant), neuB(b.get(), &Client::newParticipant),
        neuC(c.get(), &Client::newParticipant);
    QTRY_COMPARE_WITH_TIMEOUT(neuA.count(), 2, warten);
    QTRY_COMPARE_WITH_TIMEOUT(neuB.count(), 2, warten);
    QTRY_COMPARE_WITH_TIMEOUT(neuC.count(), 2, warten);
    // Who finds whom first is open, hence sets. The counts awaited above rule out a duplicate that
    // a set would hide.
    QCOMPARE(menge(neuA, 0),
             QSet<QString>({b->vollerNick(), c->vollerNick()}));
    QCOMPARE(menge(neuC, 0),
             QSet<QString>({a->vollerNick(), b->vollerNick()}));

    QSignalSpy vonA(a.get(), &Client::newMessage), vonB(b.get(), &Client::newMessage),
        vonC(c.get(), &Client::newMessage);
    // Texts that a careless layer would damage: an empty one, letters beyond ASCII, 300000
    // characters that cannot be expected in one read, and the separators of the message format
    // together with a line break. They must arrive unchanged.
    const QStringList gesendet = {QStringLiteral("12:%1:AA$7").arg(text(0)), QString(),
                                  QStringLiteral("7:x:AA$Jürgen|1|1|0|0|0|0|-@Ærø|1|1|0|0|0|0|-"),
                                  QString(300000, QLatin1Char('Q')), QStringLiteral("\n$@:\t")};
    for (const QString& t : gesendet)
        a->sendMessage(t);
    b->sendMessage(QStringLiteral("von b"));
    // A last text from each sender: what was sent before it has arrived when it arrives.
    a->sendMessage(QStringLiteral("ende a"));
    b->sendMessage(QStringLiteral("ende b"));
    // Waits for the closing texts instead of a count. A connection keeps its order, so once a
    // sender's closing text is in, everything it sent before has been reported. Between two
    // senders there is no such order, so c has to see both.
    const auto angekommen = [](const QSignalSpy& spy, const QStringList& enden) {
        const QStringList t = texte(spy, 1);
        return std::all_of(enden.cbegin(), enden.cend(), [&t](const QString& e) { return t.contains(e); });
    };
    QTRY_VERIFY_WITH_TIMEOUT(angekommen(vonB, {"ende a"}), warten);
    QTRY_VERIFY_WITH_TIMEOUT(angekommen(vonC, {"ende a", "ende b"}), warten);
    QTRY_VERIFY_WITH_TIMEOUT(angekommen(vonA, {"ende b"}), warten);
    // Takes the closing texts out again so that the lists below can be compared whole. It runs
    // from the back, because removeAt shifts the later entries.
    for (QSignalSpy* spy : {&vonA, &vonB, &vonC})
        for (int i = spy->size() - 1; i >= 0; --i)
            if (spy->at(i).at(1).toString().startsWith(QStringLiteral("ende ")))
                spy->removeAt(i);
    // Every participant was reported once, also after all this traffic.
    QCOMPARE(neuA.count(), 2);
    QCOMPARE(neuB.count(), 2);
    QCOMPARE(neuC.count(), 2);
    QCOMPARE(texte(vonB, 1), gesendet);
    QCOMPARE(texte(vonB, 0), QStringList(QVector<QString>(gesendet.size(), a->vollerNick()).toList()));
    // At c the texts of a and b may be mixed in any way, so the order is checked for one sender
    // alone.
    QStringList beiC;
    for (const QList<QVariant>& args : vonC)
        if (args.at(0).toString() == a->vollerNick())
            beiC << args.at(1).toString();
    QCOMPARE(beiC, gesendet);
    // Nothing comes back to its sender.
    QCOMPARE(texte(vonA, 1), QStringList({"von b"}));
    QCOMPARE(texte(vonA, 0), QStringList({b->vollerNick()}));

    // C leaves: reported once to each of the others.
    const QString nickC = c->vollerNick();
    QSignalSpy wegA(a.get(), &Client::participantLeft), wegB(b.get(), &Client::participantLeft);
    c.reset();
    QTRY_COMPARE_WITH_TIMEOUT(wegA.count(), 1, warten);
    QTRY_COMPARE_WITH_TIMEOUT(wegB.count(), 1, warten);
    // A second report could only come from a connection timing out: wait out twice the
    // clients' time-out.
    QTest::qWait(2 * zeitlimit);
    QCOMPARE(texte(wegA, 0), QStringList({nickC}));
    QCOMPARE(texte(wegB, 0), QStringList({nickC}));
    QCOMPARE(a->anzahlTeilnehmer(), 1);
    QCOMPARE(b->anzahlTeilnehmer(), 1);
}

void TestNetz::neustartErsetztAlteVerbindung()
{
    // The long timeout keeps the hung connection from lapsing through silence while the test waits
    // for the new client. The leave reported below must then come from the new connection taking
    // over.
    Client a(QStringLiteral("Kladdo"), einstellung(0, {1}, 20000));
    QSignalSpy neu(&a, &Client::newParticipant), weg(&a, &Client::participantLeft),
        nachricht(&a, &Client::newMessage);

    // A peer at address 1 greets and then hangs without closing its connection.
    std::unique_ptr<QTcpSocket> alt(roheVerbindung(1, adresse(0), tcpPort(a.vollerNick())));
    // The port in this nick is made up, so the nick differs from the one b will have. What the two
    // connections share is the address, and that is enough for the new one to replace the old.
    const QString altNick = QStringLiteral("Kladdo@%1:1").arg(text(1));
    alt->write(Netz::rahmen(RahmenArt::Hallo, Netz::hallo(altNick, 4711)));
    alt->write(Netz::rahmen(RahmenArt::Text, "vorher"));
    QTRY_COMPARE_WITH_TIMEOUT(neu.count(), 1, warten);
    QCOMPARE(neu.at(0).at(0).toString(), altNick);
    QTRY_COMPARE_WITH_TIMEOUT(nachricht.count(), 1, warten);
    QCOMPARE(nachricht.at(0).at(0).toString(), altNick);

    // The same peer started anew: the stale connection is reported as left, then the new join.
    Client b(QStringLiteral("Kladdo"), einstellung(1, {0}));
    QTRY_COMPARE_WITH_TIMEOUT(neu.count(), 2, warten);
    // Exactly one leave, and by the time the second join is seen it is already there; otherwise
    // the same address would briefly count as two participants.
    QCOMPARE(texte(weg, 0), QStringList({altNick}));
    QCOMPARE(neu.at(1).at(0).toString(), b.vollerNick());
    QCOMPARE(a.anzahlTeilnehmer(), 1);
    b.sendMessage(QStringLiteral("nachher"));
    QTRY_COMPARE_WITH_TIMEOUT(nachricht.count(), 2, warten);
    QCOMPARE(nachricht.at(1).at(1).toString(), QStringLiteral("nachher"));
}

// Each row is what a raw peer writes after connecting, whether the client reports it as joined,
// and which texts get through before the connection is ended.
void TestNetz::fremdeGegenstellen_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("angemeldet");
    QTest::addColumn<QStringList>("nachrichten");
    // The client's timeout; the rows far beyond the wait must be ended at once.
    QTest::addColumn<int>("zeitlimit");

    // The raw peer connects from address 1, so a nick naming that address fits the connection. The
    // first row names address 2 from the same place and is refused.
    const QString nick = QStringLiteral("Kladdo@%1:1").arg(text(1));
    const QByteArray hallo = Netz::rahmen(RahmenArt::Hallo, Netz::hallo(nick, 99));
    QTest::newRow("fremde adresse im gruss")
        << Netz::rahmen(RahmenArt::Hallo, Netz::hallo(QStringLiteral("Kladdo@%1:1").arg(text(2)), 99))
        << false << QStringList() << 1000;
    QTest::newRow("ohne adresse im gruss")
        << Netz::rahmen(RahmenArt::Hallo, Netz::hallo(QStringLiteral("Kladdo"), 99)) << false << QStringList() << 1000;
    QTest::newRow("text vor dem gruss") << Netz::rahmen(RahmenArt::Text, "12:x:AA$1") + hallo << false
                                        << QStringList() << 1000;
    QTest::newRow("kein gruss") << QByteArray() << false << QStringList() << 1000;
    // "a" is reported and "b" is not: frames count up to the breach, and nothing behind it is
    // looked at. The peer has joined by then, so a leave is due.
    QTest::newRow("zweiter gruss") << hallo + Netz::rahmen(RahmenArt::Text, "a") + hallo
                                           + Netz::rahmen(RahmenArt::Text, "b")
                                   << true << QStringList({"a"}) << 1000;
    QTest::newRow("leerer rahmen") << hallo + Netz::rahmen(RahmenArt::Text, "a") + QByteArray(4, '\0')
                                   << true << QStringList({"a"}) << 1000;
    QByteArray riesig = Netz::rahmen(RahmenArt::Text, QByteArray(10, 'x'));
    // Overwrites the length with 0x7fffffff, about 2 GB, while just the kind byte and 10 bytes of
    // payload follow.
    qToBigEndian<quint32>(0x7fffffffu, riesig.data());
    QTest::newRow("rahmen ueber der grenze") << hallo + Netz::rahmen(RahmenArt::Text, "a") + riesig << true
                                             << QStringList({"a"}) << 1000;
    // Greets, then says nothing: gone after the timeout.
    QTest::newRow("verstummt") << hallo << true << QStringList() << 1000;

    // Before the greeting nothing else is taken, and nothing big is held.
    const int lange = 60000;
    QByteArray pings;
    for (int i = 0; i < 100000; ++i)
        pings += Netz::rahmen(RahmenArt::Ping);
    // With a timeout of 60 s and a wait of 20 s, the end of the connection cannot come from the
    // timeout. The valid greeting behind the keepalives must not help, however many of them were
    // taken in with it.
    QTest::newRow("pings vor dem gruss") << pings + hallo << false << QStringList() << lange;
    QByteArray unbekannt = Netz::rahmen(RahmenArt::Ping);
    unbekannt[4] = char(42);
    QTest::newRow("unbekannte art vor dem gruss") << unbekannt + hallo << false << QStringList() << lange;
    // Sends 1 MB of a greeting whose length claims 31 MB. The refusal has to follow from the
    // length, since the rest never comes.
    QByteArray halberRiese = Netz::rahmen(RahmenArt::Hallo, QByteArray(1 << 20, 'r'));
    qToBigEndian<quint32>(31u << 20, halberRiese.data());
    QTest::newRow("riesiger gruss") << halberRiese << false << QStringList() << lange;
    // Here the frame is complete and consistent; it is just over 5000 bytes long, which is too
    // much for a greeting although far below what a text may have.
    QTest::newRow("gruss ueber der grenze")
        << Netz::rahmen(RahmenArt::Hallo, Netz::hallo(nick + QString(5000, QLatin1Char('x')), 99)) << false
        << QStringList() << lange;
}

// The client gets no targets and merely accepts. The leave is awaited before the texts are
// compared, because it is reported after them.
void TestNetz::fremdeGegenstellen()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, angemeldet);
    QFETCH(QStringList, nachrichten);
    QFETCH(int, zeitlimit);

    Client a(QStringLiteral("Kladdo"), einstellung(0, {}, zeitlimit));
    QSignalSpy neu(&a, &Client::newParticipant), weg(&a, &Client::participantLeft),
        nachricht(&a, &Client::newMessage);
    std::unique_ptr<QTcpSocket> roh(roheVerbindung(1, adresse(0), tcpPort(a.vollerNick())));
    QCOMPARE(roh->state(), QAbstractSocket::ConnectedState);
    roh->write(bytes);
    // The client ends every such connection, at the latest after its timeout.
    QTRY_COMPARE_WITH_TIMEOUT(roh->state(), QAbstractSocket::UnconnectedState, warten);
    QTRY_COMPARE_WITH_TIMEOUT(weg.count(), angemeldet ? 1 : 0, warten);
    QCOMPARE(neu.count(), angemeldet ? 1 : 0);
    QCOMPARE(texte(nachricht, 1), nachrichten);
    QCOMPARE(a.anzahlTeilnehmer(), 0);
}

void TestNetz::zuGrosserTextWirdNichtGesendet()
{
    // Just the sender gets the small limit. Client b keeps the usual one and would take 1001
    // bytes, so the text must be stopped in a before it is written.
    NetzEinstellung klein = einstellung(0, {1});
    klein.maxTextBytes = 1000;
    Client a(QStringLiteral("Kladdo"), klein);
    Client b(QStringLiteral("Kladdo"), einstellung(1, {0}));
    QSignalSpy neu(&b, &Client::newParticipant), nachricht(&b, &Client::newMessage);
    QTRY_COMPARE_WITH_TIMEOUT(neu.count(), 1, warten);
    // Swallows the warning and also demands it: QtTest fails the test if the announced message
    // does not appear.
    QTest::ignoreMessage(QtWarningMsg, "Netz: Nachricht mit 1001 Bytes zu gross");
    a.sendMessage(QString(1001, QLatin1Char('x')));
    a.sendMessage(QStringLiteral("klein"));
    // Sent after the large one on the same connection: had that gone out, it came first.
    QTRY_COMPARE_WITH_TIMEOUT(nachricht.count(), 1, warten);
    QCOMPARE(texte(nachricht, 1), QStringList({"klein"}));
}

void TestNetz::vieleKleineRahmen()
{
    // A peer floods with keepalives; another one must not be dropped meanwhile.
    Client a(QStringLiteral("Kladdo"), einstellung(0, {2}, 3000));
    Client b(QStringLiteral("Kladdo"), einstellung(2, {0}, 3000));
    QSignalSpy neu(&a, &Client::newParticipant), weg(&a, &Client::participantLeft),
        nachricht(&a, &Client::newMessage), wegB(&b, &Client::participantLeft);
    QTRY_COMPARE_WITH_TIMEOUT(neu.count(), 1, warten);
    std::unique_ptr<QTcpSocket> roh(roheVerbindung(1, adresse(0), tcpPort(a.vollerNick())));
    const QString nick = QStringLiteral("Kladdo@%1:1").arg(text(1));

    // 8 MB of keepalives in one write, texts between them.
    const QByteArray ping = Netz::rahmen(RahmenArt::Ping);
    QByteArray strom = Netz::rahmen(RahmenArt::Hallo, Netz::hallo(nick, 99));
    QStringList gesendet;
    for (int block = 0; block < 4; ++block) {
        // 400000 frames of 5 bytes make 2 MB for each of the four blocks. The text behind each
        // block shows that the frames before it were worked through in order.
        strom += ping.repeated(400000);
        gesendet << QStringLiteral("nach Block %1").arg(block);
        strom += Netz::rahmen(RahmenArt::Text, gesendet.last().toUtf8());
    }
    roh->write(strom);
    QTRY_COMPARE_WITH_TIMEOUT(nachricht.count(), gesendet.size(), warten);
    b.sendMessage(QStringLiteral("noch da"));
    QTRY_COMPARE_WITH_TIMEOUT(nachricht.count(), gesendet.size() + 1, warten);
    QCOMPARE(texte(nachricht, 1), gesendet + QStringList({"noch da"}));
    // b was awaited before the raw peer connected, so the order of the joins is certain.
    QCOMPARE(texte(neu, 0), QStringList({b.vollerNick(), nick}));
    QCOMPARE(weg.count(), 0);
    QCOMPARE(wegB.count(), 0);
    // Keepalives are allowed in any number after the greeting; the flooding peer is not cut off
    // for them.
    QCOMPARE(roh->state(), QAbstractSocket::ConnectedState);
}

void TestNetz::langerHandlerUeberDasZeitlimit()
{
    // A handler of the first text shows a box that stays open past twice the timeout, with its
    // own event loop; meanwhile the peer sends on.
    constexpr int zeitlimit = 1000;
    Client a(QStringLiteral("Kladdo"), einstellung(0, {1}, zeitlimit));
    Client b(QStringLiteral("Kladdo"), einstellung(1, {0}, zeitlimit));
    QSignalSpy wegA(&a, &Client::participantLeft), wegB(&b, &Client::participantLeft),
        neuA(&a, &Client::newParticipant);
    QTRY_COMPARE_WITH_TIMEOUT(a.anzahlTeilnehmer(), 1, warten);
    QTRY_COMPARE_WITH_TIMEOUT(b.anzahlTeilnehmer(), 1, warten);
    // The participant count can rise before the join is reported, as it does in
    // wartendeTexteBegrenzt while delivery is held. So the report is awaited too.
    QTRY_COMPARE_WITH_TIMEOUT(neuA.count(), 1, warten);

    QStringList erhalten;
    // Counts how many calls of the handler are open at the same time. A second text delivered from
    // inside the box's event loop would raise the maximum to 2.
    int tiefe = 0, hoechsteTiefe = 0;
    connect(&a, &Client::newMessage, this, [&](const QString&, const QString& t) {
        hoechsteTiefe = qMax(hoechsteTiefe, ++tiefe);
        erhalten << t;
        if (t == QLatin1String("Kasten")) {
            QEventLoop kasten;
            // Sent while the handler is still running. They reach a through the inner loop but
            // must wait there until the handler has returned.
            b.sendMessage(QStringLiteral("waehrend 1"));
            b.sendMessage(QStringLiteral("waehrend 2"));
            // 2 * 1000 + 500 = 2500 ms. The inner loop keeps sockets and timers of both clients
            // going, so keepalives still flow; a client that stopped serving its connections
            // during a handler would lose the peer here.
            QTimer::singleShot(2 * zeitlimit + 500, &kasten, &QEventLoop::quit);
            kasten.exec();
        }
        --tiefe;
    });
    b.sendMessage(QStringLiteral("Kasten"));
    QTRY_COMPARE_WITH_TIMEOUT(erhalten.size(), 3, warten + 2 * zeitlimit);
    b.sendMessage(QStringLiteral("danach"));
    QTRY_COMPARE_WITH_TIMEOUT(erhalten.size(), 4, warten);
    QCOMPARE(erhalten, QStringList({"Kasten", "waehrend 1", "waehrend 2", "danach"}));
    // Never handed over while the box was open.
    QCOMPARE(hoechsteTiefe, 1);
    QCOMPARE(wegA.count(), 0);
    QCOMPARE(wegB.count(), 0);
    QCOMPARE(a.anzahlTeilnehmer(), 1);
    QCOMPARE(b.anzahlTeilnehmer(), 1);
}

void TestNetz::zustellungAngehalten()
{
    Client a(QStringLiteral("Kladdo"), einstellung(0, {1}));
    // Held before the event loop runs for the first time, so that not even the join is reported
    // early.
    a.zustellungAnhalten();
    QStringList ereignisse;
    connect(&a, &Client::newParticipant, this, [&](const QString& n) { ereignisse << "+" + n; });
    connect(&a, &Client::newMessage, this, [&](const QString&, const QString& t) { ereignisse << t; });
    connect(&a, &Client::participantLeft, this, [&](const QString& n) { ereignisse << "-" + n; });

    auto b = std::make_unique<Client>(QStringLiteral("Kladdo"), einstellung(1, {0}));
    // Waits on b's side, as a reports nothing while it is held.
    QTRY_COMPARE_WITH_TIMEOUT(b->anzahlTeilnehmer(), 1, warten);
    const QString nickB = b->vollerNick();
    b->sendMessage(QStringLiteral("eins"));
    b->sendMessage(QStringLiteral("zwei"));
    b.reset();
    // Joined, spoken and gone, and nothing reported yet.
    QTRY_COMPARE_WITH_TIMEOUT(a.wartendeMeldungen(), 4, warten);
    // The participant count follows the connections and not the reports: b is already gone here,
    // although even its join has not been reported.
    QCOMPARE(a.anzahlTeilnehmer(), 0);
    QVERIFY(ereignisse.isEmpty());

    // Releasing does not emit from within the call. The reports come later through the event loop,
    // so the caller can finish its own work first.
    a.zustellungFreigeben();
    QVERIFY(ereignisse.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(ereignisse.size(), 4, warten);
    QCOMPARE(ereignisse, QStringList({"+" + nickB, "eins", "zwei", "-" + nickB}));
}

void TestNetz::wartendeTexteBegrenzt()
{
    // While a's delivery is held, b says a little and a raw peer floods; only the flood is cut.
    NetzEinstellung ea = einstellung(0, {1});
    ea.maxWartendBytes = 64 * 1024;
    Client a(QStringLiteral("Kladdo"), ea);
    Client b(QStringLiteral("Kladdo"), einstellung(1, {0}));
    QSignalSpy neu(&a, &Client::newParticipant);
    QTRY_COMPARE_WITH_TIMEOUT(neu.count(), 1, warten);
    QTRY_COMPARE_WITH_TIMEOUT(b.anzahlTeilnehmer(), 1, warten);
    // The queue must be empty before delivery is held, since the counts below start from zero.
    QCOMPARE(a.wartendeMeldungen(), 0);
    a.zustellungAnhalten();
    QStringList ereignisse;
    connect(&a, &Client::newParticipant, this, [&](const QString& n) { ereignisse << "+" + n; });
    connect(&a, &Client::newMessage, this, [&](const QString& von, const QString& t) { ereignisse << von + " " + t; });
    connect(&a, &Client::participantLeft, this, [&](const QString& n) { ereignisse << "-" + n; });

    std::unique_ptr<QTcpSocket> roh(roheVerbindung(2, adresse(0), tcpPort(a.vollerNick())));
    const QString nick = QStringLiteral("Kladdo@%1:1").arg(text(2));
    roh->write(Netz::rahmen(RahmenArt::Hallo, Netz::hallo(nick, 5)));
    QTRY_COMPARE_WITH_TIMEOUT(a.anzahlTeilnehmer(), 2, warten);
    b.sendMessage(QStringLiteral("vorher"));
    // Two reports wait: the raw peer's join and b's first text.
    QTRY_COMPARE_WITH_TIMEOUT(a.wartendeMeldungen(), 2, warten);

    // Below the cap everything is kept; the text that passes it cuts the peer off.
    const QByteArray klein = Netz::rahmen(RahmenArt::Text, QByteArray(400, 'k'));
    // What a waiting text counts for: two bytes for each of its 400 characters and 96 on top, 896
    // in all.
    const qint64 kosten = 96 + 2 * 400;
    // 65536 / 896 gives 73, less one is 72 texts, or 64512 bytes, which stays under the cap. The
    // four more sent below make 76 texts and 68096 bytes, so the cap is passed for certain.
    const int unter = int(ea.maxWartendBytes / kosten) - 1;
    roh->write(klein.repeated(unter));
    QTRY_COMPARE_WITH_TIMEOUT(a.wartendeMeldungen(), 2 + unter, warten);
    QCOMPARE(roh->state(), QAbstractSocket::ConnectedState);
    QVERIFY(a.wartendeBytes() <= ea.maxWartendBytes);
    roh->write(klein.repeated(4));
    QTRY_COMPARE_WITH_TIMEOUT(roh->state(), QAbstractSocket::UnconnectedState, warten);
    b.sendMessage(QStringLiteral("nachher"));
    // The flood's texts are dropped; its join and leave and b's texts stay, in order.
    QTRY_COMPARE_WITH_TIMEOUT(a.wartendeMeldungen(), 4, warten);
    QCOMPARE(a.anzahlTeilnehmer(), 1);
    QVERIFY(a.wartendeBytes() < 4096);
    QVERIFY(ereignisse.isEmpty());

    a.zustellungFreigeben();
    QTRY_COMPARE_WITH_TIMEOUT(ereignisse.size(), 4, warten);
    QCOMPARE(ereignisse, QStringList({"+" + nick, b.vollerNick() + " vorher", "-" + nick,
                                      b.vollerNick() + " nachher"}));
    QCOMPARE(a.wartendeBytes(), 0);
}

void TestNetz::letzterTextVorDemEnde_data()
{
    QTest::addColumn<int>("laenge");
    QTest::newRow("kurz") << 20;
    // More than one write hands to the system.
    QTest::newRow("lang") << 64 * 1024;
}

// Destroying a client must not swallow what it was just given. Programs send their last word and
// quit, with no turn of the event loop in between.
void TestNetz::letzterTextVorDemEnde()
{
    QFETCH(int, laenge);
    auto a = std::make_unique<Client>(QStringLiteral("Kladdo"), einstellung(0, {1}));
    Client b(QStringLiteral("Kladdo"), einstellung(1, {0}));
    QSignalSpy nachricht(&b, &Client::newMessage), weg(&b, &Client::participantLeft);
    QTRY_COMPARE_WITH_TIMEOUT(a->anzahlTeilnehmer(), 1, warten);
    QTRY_COMPARE_WITH_TIMEOUT(b.anzahlTeilnehmer(), 1, warten);

    // Sent, and the client goes before the event loop has run again.
    const QString letzter = QStringLiteral("11:%1:AA$").arg(text(1)) + QString(laenge, QLatin1Char('z'));
    a->sendMessage(letzter);
    a.reset();
    // The leave is the last thing b reports of a, so once it is here the list of texts is final
    // and can be compared exactly.
    QTRY_COMPARE_WITH_TIMEOUT(weg.count(), 1, warten);
    QCOMPARE(texte(nachricht, 1), QStringList({letzter}));
}

// The limits must hold for all peers together. In "texte" 12 peers send 7 MB each, 84 MB against a
// bound of 32. Waiting texts count two bytes per character, so the 112 texts of one peer come to
// about 14 MB, still under its own 16.
void TestNetz::gemeinsameGrenze_data()
{
    constexpr qint64 mb = 1024 * 1024;
    QTest::addColumn<bool>("unfertig");
    QTest::addColumn<int>("flutende");
    // What each flooding peer sends: texts in all, or the part of one frame.
    QTest::addColumn<qint64>("jeGegenstelle");
    QTest::addColumn<qint64>("grenze");
    // The most the process may grow meanwhile; without the bound it grows by all that is sent.
    QTest::addColumn<qint64>("spitze");
    // Each below the bound of one peer (16 MB held), all together far above the common one.
    QTest::newRow("texte") << false << 12 << 7 * mb << 32 * mb << 80 * mb;
    // 16 peers with almost 4 MB each are about 64 MB against a bound of 8. The 1024 bytes held
    // back keep each frame incomplete, so this memory sits in the readers and not among the
    // waiting reports.
    QTest::newRow("unfertige rahmen") << true << 16 << 4 * mb - 1024 << 8 * mb << 32 * mb;
}

void TestNetz::gemeinsameGrenze()
{
    QFETCH(bool, unfertig);
    QFETCH(int, flutende);
    QFETCH(qint64, jeGegenstelle);
    QFETCH(qint64, grenze);
    QFETCH(qint64, spitze);

    NetzEinstellung ea = einstellung(0, {1});
    // Three limits work side by side: what may wait from one peer, the size of a single text, and
    // what the client holds for all peers together. The last one is under test, so the first two
    // are set too high to trigger.
    ea.maxWartendBytes = 16 * 1024 * 1024;
    ea.maxTextBytes = 4 * 1024 * 1024;
    ea.maxGesamtBytes = grenze;
    Client a(QStringLiteral("Kladdo"), ea);
    Client b(QStringLiteral("Kladdo"), einstellung(1, {0}));
    QTRY_COMPARE_WITH_TIMEOUT(a.anzahlTeilnehmer(), 1, warten);
    QTRY_COMPARE_WITH_TIMEOUT(b.anzahlTeilnehmer(), 1, warten);
    QSignalSpy wegB(&b, &Client::participantLeft);

    // Texts of 64 KB each; or the head of one frame of the largest size and nearly all of it.
    const QByteArray textRahmen = Netz::rahmen(RahmenArt::Text, QByteArray(64 * 1024, 'x'));
    // 7 MB / 64 KB = 112 texts for each peer. The row with unfinished frames does not use this
    // number.
    const int texteJe = int(jeGegenstelle / (64 * 1024));
    std::vector<std::unique_ptr<RoheGegenstelle>> flut;
    for (int i = 0; i < flutende; ++i) {
        // Addresses 0 and 1 belong to the clients a and b, so the flood starts at 2.
        flut.push_back(std::make_unique<RoheGegenstelle>(2 + i, adresse(0), tcpPort(a.vollerNick())));
        // The progress of one peer. It is shared because the function below captures by value: a
        // copy of the function must go on counting where the other stopped.
        auto geschrieben = std::make_shared<qint64>(0);
        if (unfertig)
            flut.back()->weiter = [=]() {
                if (*geschrieben >= jeGegenstelle)
                    return QByteArray();
                QByteArray stueck;
                // The first piece starts with the five bytes of head and kind. The length is
                // replaced by the largest allowed, maxTextBytes and one for the kind, so the frame
                // is valid and the client has to wait for it.
                if (*geschrieben == 0) {
                    stueck = Netz::rahmen(RahmenArt::Text, QByteArray()).left(5);
                    qToBigEndian<quint32>(quint32(ea.maxTextBytes + 1), stueck.data());
                }
                // The last piece is shorter: 4193280 bytes are 63 pieces of 65536 and one of
                // 64512. An empty array from this function means that the peer has nothing more to
                // send.
                const qint64 n = qMin<qint64>(64 * 1024, jeGegenstelle - *geschrieben);
                *geschrieben += n;
                return stueck + QByteArray(int(n), 'y');
            };
        else
            flut.back()->weiter = [=]() {
                // In this branch the counter holds texts, not bytes.
                if (*geschrieben >= texteJe)
                    return QByteArray();
                ++*geschrieben;
                return textRahmen;
            };
    }
    auto getrennte = [&] {
        int n = 0;
        for (const auto& f : flut)
            n += f->getrennt() ? 1 : 0;
        return n;
    };
    const QStringList waehrend({"waehrend 1", "waehrend 2", "waehrend 3"});
    // Everything the flood brings has come in: what the peers left hold, and one leave for
    // each peer cut off.
    auto vorbei = [&] {
        qint64 gehaltenSoll = 0;
        int meldungenSoll = flutende + waehrend.size();
        for (const auto& f : flut) {
            // A peer neither done nor cut off is still sending, so the totals would not be final.
            if (!f->fertig() && !f->getrennt())
                return false;
            if (f->getrennt())
                meldungenSoll += 1;
            else if (unfertig)
                gehaltenSoll += jeGegenstelle;
            else
                meldungenSoll += texteJe;
        }
        return a.wartendeMeldungen() == meldungenSoll && a.gehalteneBytes() >= gehaltenSoll;
    };

    // While the box of b's first text is open, the peers flood and b speaks on.
    QStringList vonB;
    int flutTexte = 0;
    qint64 hoechstGehalten = 0, basisKb = 0, spitzeKb = 0;
    bool bisZumEnde = false;
    connect(&a, &Client::newMessage, this, [&](const QString& von, const QString& t) {
        // Texts of the flood come here only after the box has closed; they are counted and
        // compared with what the remaining peers sent.
        if (von != b.vollerNick()) {
            ++flutTexte;
            return;
        }
        vonB << t;
        if (t != QLatin1String("Kasten"))
            return;
        // The order matters: reset the peak, take the baseline, then let the peers start. The peak
        // read after the box then covers the flood and not earlier tests.
        speicherSpitzeZuruecksetzen();
        basisKb = speicherKb("VmRSS");
        for (auto& f : flut)
            f->start();
        for (const QString& w : waehrend)
            b.sendMessage(w);
        QEventLoop kasten;
        QTimer blick;
        // Looks in every 5 ms for two things: the largest amount held at any look, and whether the
        // flood is over.
        connect(&blick, &QTimer::timeout, &kasten, [&] {
            hoechstGehalten = qMax(hoechstGehalten, a.gehalteneBytes());
            if (vorbei()) {
                bisZumEnde = true;
                kasten.quit();
            }
        });
        blick.start(5);
        // Fallback if the expected totals are never reached. The box closes, but bisZumEnde stays
        // false and the check after the wait fails.
        QTimer::singleShot(60000, &kasten, &QEventLoop::quit);
        kasten.exec();
        // VmHWM is the peak of resident memory, VmRSS its current size. This is set last in the
        // handler, so a value above zero also tells the test that the box has closed.
        spitzeKb = speicherKb("VmHWM");
    });
    b.sendMessage(QStringLiteral("Kasten"));
    // Longer than the 60 s after which the box gives up, so that the handler can finish first.
    QTRY_VERIFY_WITH_TIMEOUT(spitzeKb > 0, 90000);
    QVERIFY(bisZumEnde);

    // The peer holding most went first: those left fit, and the bound held throughout.
    const int geblieben = flutende - getrennte();
    // Both ends matter: without a peer cut off the bound was never tested, and without one left
    // the client would have dropped more than it had to.
    QVERIFY2(geblieben >= 1 && geblieben < flutende, qPrintable(QString::number(geblieben)));
    QVERIFY2(hoechstGehalten <= grenze, qPrintable(QString::number(hoechstGehalten)));
    QVERIFY2((spitzeKb - basisKb) * 1024 < spitze,
             qPrintable(QStringLiteral("%1 KB mehr").arg(spitzeKb - basisKb)));

    // b lost nothing, in order; the texts of the peers left are all reported.
    b.sendMessage(QStringLiteral("nachher"));
    QTRY_COMPARE_WITH_TIMEOUT(vonB.size(), waehrend.size() + 2, warten);
    QCOMPARE(vonB, QStringList({"Kasten"}) + waehrend + QStringList({"nachher"}));
    // A frame that never became whole yields no text, so the second row expects none.
    QTRY_COMPARE_WITH_TIMEOUT(flutTexte, unfertig ? 0 : geblieben * texteJe, warten);
    QCOMPARE(a.anzahlTeilnehmer(), 1 + geblieben);
    QCOMPARE(wegB.count(), 0);
    QVERIFY(a.gehalteneBytes() <= grenze);
}

void TestNetz::sendetOhneZuLesen()
{
    // A peer sends pairing requests without end and reads nothing; the list answers each to all.
    NetzEinstellung ea = einstellung(0, {1, 2});
    // Bounds what may wait for one peer that does not read. Without such a bound the answers would
    // pile up as long as requests keep coming.
    ea.maxAusgabeBytes = 1024 * 1024;
    Client a(QStringLiteral("Kladdo"), ea);
    Client manager(QStringLiteral("Turnero"), einstellung(1, {0}));
    Client zweitliste(QStringLiteral("Kladdo"), einstellung(2, {0}));
    QTRY_COMPARE_WITH_TIMEOUT(a.anzahlTeilnehmer(), 2, warten);
    QTRY_COMPARE_WITH_TIMEOUT(manager.anzahlTeilnehmer(), 1, warten);
    QTRY_COMPARE_WITH_TIMEOUT(zweitliste.anzahlTeilnehmer(), 1, warten);
    QSignalSpy wegA(&a, &Client::participantLeft), gesendet(&a, &Client::gesendet);

    RoheGegenstelle r(3, adresse(0), tcpPort(a.vollerNick()), 4096);
    const QByteArray anfrage = Netz::rahmen(RahmenArt::Text, QStringLiteral("8:%1:AA$7").arg(text(3)).toUtf8());
    const QByteArray ping = Netz::rahmen(RahmenArt::Ping);
    // Requests in bursts, each once the list has answered the one before, so that they never
    // pile up at the list; keepalives all the while.
    int anfragen = 0, antwort = 0;
    QTimer takt;
    // The keepalive in each round keeps the peer from looking silent, so that it is cut off for
    // the output it leaves unread and not through the timeout.
    connect(&takt, &QTimer::timeout, this, [&] {
        if (r.getrennt())
            return;
        QByteArray b = ping;
        // The next burst of 1000 goes out once at most 500 requests are unanswered: after the
        // first burst that is at answer 500. The total of 2000000 ends the sending if the peer is
        // never cut off.
        if (anfragen < 2000000 && antwort >= anfragen - 500) {
            b += anfrage.repeated(1000);
            anfragen += 1000;
        }
        r.socket->write(b);
    });
    // A text goes to all participants. Each answer therefore adds to the output of the peer that
    // reads nothing, and the other two must receive it as well.
    connect(&a, &Client::newMessage, this, [&](const QString& von, const QString& t) {
        if (von == r.nick && t.startsWith(QLatin1String("8:")))
            a.sendMessage(QStringLiteral("10:%1:AA$7@Antwort %2").arg(text(3)).arg(++antwort));
    });
    QStringList beimManager, beiDerZweitliste;
    connect(&manager, &Client::newMessage, this, [&](const QString&, const QString& t) { beimManager << t; });
    connect(&zweitliste, &Client::newMessage, this, [&](const QString&, const QString& t) { beiDerZweitliste << t; });
    r.start();
    takt.start(5);

    QTRY_VERIFY_WITH_TIMEOUT(r.getrennt(), warten);
    QTRY_COMPARE_WITH_TIMEOUT(wegA.count(), 1, warten);
    QCOMPARE(wegA.at(0).at(0).toString(), r.nick);
    // The requests had not run out, so it was the bound that ended the connection.
    QVERIFY(anfragen < 2000000);
    a.sendMessage(QStringLiteral("12:%1:AA$3").arg(text(0)));
    // The signal records each text handed over, so this is the exact list that both reading
    // clients must have, the answers from the time of the flood included.
    const QStringList alle = texte(gesendet, 0);
    QVERIFY(alle.size() > 1);
    QTRY_COMPARE_WITH_TIMEOUT(beimManager.size(), alle.size(), warten);
    QTRY_COMPARE_WITH_TIMEOUT(beiDerZweitliste.size(), alle.size(), warten);
    QCOMPARE(beimManager, alle);
    QCOMPARE(beiDerZweitliste, alle);
    QCOMPARE(a.anzahlTeilnehmer(), 2);
    // What was waiting for the dropped peer has been released with it.
    QVERIFY(a.gehalteneBytes() < 64 * 1024);
}

void TestNetz::grosseRahmenGebenSpeicherZurueck()
{
    // Peers that each sent one large text and then idle hold nothing of it afterwards.
    constexpr int anzahl = 4;
    constexpr int groesse = 8 * 1024 * 1024;
    Client a(QStringLiteral("Kladdo"), einstellung(0, {}));
    int erhalten = 0;
    // Counts by size and keeps no copy, as a kept text would show up in the heap measured below.
    connect(&a, &Client::newMessage, this, [&](const QString&, const QString& t) {
        if (t.size() == groesse)
            ++erhalten;
    });
    // Taken with the client in place but before the peers exist, so the growth includes the peers
    // themselves.
    const qint64 vorher = heapBelegt();
    std::vector<std::unique_ptr<RoheGegenstelle>> peers;
    for (int i = 0; i < anzahl; ++i) {
        peers.push_back(std::make_unique<RoheGegenstelle>(1 + i, adresse(0), tcpPort(a.vollerNick())));
        // One flag for each peer, shared with the function so that the text is sent once and later
        // calls return nothing.
        auto fertig = std::make_shared<bool>(false);
        peers.back()->weiter = [fertig]() {
            if (*fertig)
                return QByteArray();
            *fertig = true;
            return Netz::rahmen(RahmenArt::Text, QByteArray(groesse, 'g'));
        };
        peers.back()->start();
    }
    QTRY_COMPARE_WITH_TIMEOUT(erhalten, anzahl, warten);
    QCOMPARE(a.anzahlTeilnehmer(), anzahl);
    QVERIFY2(a.gehalteneBytes() < 256 * 1024, qPrintable(QString::number(a.gehalteneBytes())));
    const qint64 mehr = heapBelegt() - vorher;
    // 4 MB is half of one text. A single connection that kept the buffer of its 8 MB frame would
    // already go over it, even though the peers are still connected.
    QVERIFY2(mehr < 4 * 1024 * 1024, qPrintable(QStringLiteral("%1 Bytes mehr").arg(mehr)));
}

void TestNetz::langsameVerbindung_data()
{
    QTest::addColumn<bool>("senden");
    // The rows are named from the client's side: it receives the slow text in the first and sends
    // it in the second.
    QTest::newRow("empfangen") << false;
    QTest::newRow("senden") << true;
}

void TestNetz::langsameVerbindung()
{
    // A text that takes twice the timeout at 4 KB/s; the peer is silent meanwhile, as its
    // keepalives cannot pass the frame, or are held behind it on a link that carries one
    // direction at a time. Sending, the peer's system holds only about 2 KB for it, so that it
    // takes the text as slowly as it reads.
    QFETCH(bool, senden);
    constexpr int zeitlimit = 2000;
    // 400 bytes each 100 ms: a little over 16384 bytes take about 41 rounds, some 4 s against a
    // timeout of 2 s. Progress within a frame has to count as a sign of life in both directions.
    constexpr int stueck = 400; // every 100 ms
    const QString langerText = QStringLiteral("17:%1:AA$x.pdf@").arg(text(0)) + QString(16 * 1024, QLatin1Char('p'));
    Client a(QStringLiteral("Kladdo"), einstellung(0, {}, zeitlimit));
    QSignalSpy neu(&a, &Client::newParticipant), weg(&a, &Client::participantLeft);
    QStringList erhalten;
    connect(&a, &Client::newMessage, this, [&](const QString&, const QString& t) { erhalten << t; });

    RoheGegenstelle r(1, adresse(0), tcpPort(a.vollerNick()), senden ? 1024 : 0);
    RahmenLeser leser(1 << 20);
    QStringList beiR;
    QTimer takt;
    // Also serves as a flag: it becomes valid when the long text starts, and the timer function
    // reads that to know when the peer must fall silent.
    QElapsedTimer dauer;
    QByteArray rest;
    connect(&takt, &QTimer::timeout, this, [&] {
        if (r.getrennt())
            return;
        if (!senden) {
            // The frame in pieces; keepalives before and after it.
            if (rest.isEmpty() && !erhalten.isEmpty())
                r.socket->write(Netz::rahmen(RahmenArt::Ping));
            r.socket->write(rest.left(stueck));
            rest.remove(0, qMin(stueck, rest.size()));
            return;
        }
        // Takes 400 bytes at a time; speaks only before the long text and once it is whole.
        leser.anhaengen(r.socket->read(stueck));
        RahmenArt art;
        QByteArray inhalt;
        while (leser.naechster(art, inhalt) == RahmenLeser::Fertig)
            if (art == RahmenArt::Text)
                beiR << QString::fromUtf8(inhalt);
        // Speaks before the clock has started or once the text is whole. In between, the client
        // sees nothing from this peer but the slow draining of its output.
        if (!dauer.isValid() || !beiR.isEmpty())
            r.socket->write(Netz::rahmen(RahmenArt::Ping));
        // Answers once: the empty entry raises the size to 2, so the next round does not come in
        // here again. The long text stays at index 0, where it is compared.
        if (beiR.size() == 1) {
            r.socket->write(Netz::rahmen(RahmenArt::Text, "angekommen"));
            beiR << QString();
        }
    });
    r.start();
    takt.start(100);
    QTRY_COMPARE_WITH_TIMEOUT(neu.count(), 1, warten);
    // Started only after the join, so that finding each other does not count towards the duration.
    dauer.start();
    if (senden) {
        a.sendMessage(langerText);
        QTRY_COMPARE_WITH_TIMEOUT(erhalten, QStringList({"angekommen"}), warten);
        QCOMPARE(beiR.value(0), langerText);
    } else {
        // Only fills the buffer; the timer function takes it from there piece by piece, starting
        // with its next round.
        rest = Netz::rahmen(RahmenArt::Text, langerText.toUtf8());
        QTRY_COMPARE_WITH_TIMEOUT(erhalten, QStringList({langerText}), warten);
    }
    // At least 3000 ms, one and a half times the timeout. Had the text gone through faster,
    // keeping the connection would prove nothing.
    QVERIFY2(dauer.elapsed() > 3 * zeitlimit / 2, qPrintable(QString::number(dauer.elapsed())));
    QCOMPARE(weg.count(), 0);
    QVERIFY(!r.getrennt());
}

KLADDO_TEST_MAIN(TestNetz)
#include "tst_netz.moc"
