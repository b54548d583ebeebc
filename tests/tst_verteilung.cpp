// Which received messages the dispatcher takes, in which state, from whom.
#include <QtTest>

#include <QApplication>

#include "hilfe_zweitliste.h"
#include "nachricht.h"
#include "testhilfe.h"
#include "verteilung.h"

// QTest::addColumn and QFETCH move values through Qt's meta-type system, so the types that serve
// as test columns are declared to it. The macros stand at global scope and ahead of their first
// use in a column.
Q_DECLARE_METATYPE(VerteilerLage)
Q_DECLARE_METATYPE(Handlung)
Q_DECLARE_METATYPE(PaarungsAntwort)

using ZweitlisteHilfe::text;

namespace {

// The address of the simulated list itself. Many messages carry it in the header as the recipient,
// and their refused twins carry fremd there instead.
const QString eigene = QStringLiteral("10.0.0.5");
// Listed in bekannteAdressen by liste(), and the other end of the link in erstliste() and
// zweitliste().
const QString partner = QStringLiteral("10.0.0.6");
// Neither in bekannteAdressen nor part of a link in any situation below, so it stands for a
// stranger or a third copy.
const QString fremd = QStringLiteral("10.0.0.8");
// Senders have the form name@address:port. The manager's address is not in bekannteAdressen
// either, so its messages cannot pass merely as those of a known participant.
const QString turnero = QStringLiteral("Turnero@10.0.0.9:4000");
const QString vonPartner = QStringLiteral("Kladdo@10.0.0.6:4000");
const QString vonFremd = QStringLiteral("Kladdo@10.0.0.8:4000");

// Counts up from "0": 3 gives "0", "1", "2", and 0 gives an empty list. The rows of types 13 and
// 14 probe the number of values, not their contents.
QStringList werte(int anzahl)
{
    QStringList l;
    for (int i = 0; i < anzahl; ++i)
        l << QString::number(i);
    return l;
}

// A game check of the first list: table, series, row, then the values.
QStringList pruefung(const QString& tisch, const QString& serie, int werteAnzahl = 17)
{
    // Three leading items and the default 17 values make the 20 that type 13 needs. A werteAnzahl
    // of 16 or 18 gives 19 or 21, one off on either side.
    return QStringList({tisch, serie, QStringLiteral("3")}) + werte(werteAnzahl);
}

// An unpaired first list of table 7, series 2, group AA, with the manager connected.
VerteilerLage liste()
{
    // The other situations start from this one, so a value changed here shifts nearly every row.
    // spielerListeGeladen keeps its default, and row "4 angenommen" relies on that being false.
    VerteilerLage l;
    l.eigeneIp = eigene;
    l.gruppe = QStringLiteral("AA");
    l.tischNr = 7;
    l.serie = 2;
    l.turneroAbsender = true;
    l.kopplung.erstlisteIp = eigene;
    l.bekannteAdressen = QStringList({eigene, partner});
    return l;
}

// Differs from liste() in this one flag. A message taken with liste() and refused here therefore
// proves that the flag decides, not the sender's name.
VerteilerLage ohneTurnero()
{
    VerteilerLage l = liste();
    l.turneroAbsender = false;
    return l;
}

// The same pairing of situations for the register: only spielerListeGeladen separates this from
// liste().
VerteilerLage registerGeladen()
{
    VerteilerLage l = liste();
    l.spielerListeGeladen = true;
    return l;
}

// The first list of table 7 with its second list at the partner's address.
VerteilerLage erstliste()
{
    // Linking goes through the same call for both addresses, so the own and the partner's address
    // cannot be set apart from each other.
    VerteilerLage l = liste();
    l.kopplung.alsErstliste(eigene, partner);
    return l;
}

// This program has asked to become the second list of table 7.
VerteilerLage wartend()
{
    // tischNr stays 7 while the request is pending. Row "8 an wartende" asks for that very table,
    // so its refusal comes from the request and not from a wrong number.
    VerteilerLage l = liste();
    l.kopplung.anfragen(7);
    return l;
}

// The second list of table 7, whose first list is at the partner's address.
VerteilerLage zweitliste()
{
    // Takes the steps in their real order, first the request and then the link. The own tischNr
    // drops to 0 and table 7 lives on in kopplung alone, which is why row "13 angenommen" with
    // table "7" shows that checks are compared with the linked table.
    VerteilerLage l = wartend();
    l.tischNr = 0;
    l.kopplung.alsZweitliste(7, partner, eigene);
    return l;
}

// Released and cleared without the manager: the table stays, the request is over.
VerteilerLage freigegeben()
{
    // Goes through the full link before trennen(), so row "9 nach freigabe" checks that nothing of
    // the old request still lets data in.
    VerteilerLage l = zweitliste();
    l.kopplung.trennen();
    return l;
}

} // namespace

// QtTest runs entscheiden() once for each row of entscheiden_data(). A row hands sender, text and
// situation to entscheideNachricht() as plain values and names the expected Handlung, so no
// connection is needed. absenderUndNachricht() then looks at the rest of the result, and
// paarungsAntwort() covers the reply to a pairing request.
class TestVerteilung : public QObject
{
    Q_OBJECT

private slots:
    // QtTest finds a data function by the suffix _data on the test's name, so the two must be
    // renamed together.
    void entscheiden_data();
    void entscheiden();
    void absenderUndNachricht();
    void paarungsAntwort_data();
    void paarungsAntwort();
};

void TestVerteilung::entscheiden_data()
{
    // Each row must supply its values in this order and with exactly these types. QFETCH looks the
    // columns up by name, so a renamed column has to change there too.
    QTest::addColumn<QString>("von");
    QTest::addColumn<QString>("nachricht");
    QTest::addColumn<VerteilerLage>("lage");
    QTest::addColumn<Handlung>("erwartet");

    // aa is the group that liste() sets and ab a different one. A row that is accepted with ab
    // shows that its type does not compare the group.
    const QString aa = QStringLiteral("AA");
    const QString ab = QStringLiteral("AB");
    const QStringList register_ = {QStringLiteral("1|Anna|Ja|Nein"), QStringLiteral("2|Bernd|Ja|Ja")};
    // Row "12 bekannt" accepts this same text with the same situation. In the rows on who may
    // speak, the refusal therefore lies with the sender.
    const QString tischNr = text(TischNummer, partner, aa, {QStringLiteral("3")});

    // Who may speak at all.
    QTest::newRow("ohne absender") << QString() << tischNr << liste() << Handlung::Keine;
    QTest::newRow("ohne text") << vonPartner << QString() << liste() << Handlung::Keine;
    // The address is the known partner's, so only the name can lead to the refusal. The next row
    // shows that upper and lower case count as well.
    QTest::newRow("fremder name") << QStringLiteral("Skat@10.0.0.6:1") << tischNr << liste() << Handlung::Keine;
    QTest::newRow("name klein") << QStringLiteral("kladdo@10.0.0.6:1") << tischNr << liste() << Handlung::Keine;
    QTest::newRow("unlesbar") << vonPartner << QStringLiteral("12:10.0.0.6:AA") << liste() << Handlung::Keine;
    QTest::newRow("typ 1") << vonPartner << text(1, eigene, aa, {}) << liste() << Handlung::Keine;

    // Types of the manager: only the connected one, at its address, is heard.
    const QString vergeben = text(TischVergeben, eigene, aa, {QStringLiteral("7")});
    QTest::newRow("3 angenommen") << turnero << vergeben << liste() << Handlung::TischVergeben;
    // Sender, group and item are those of the accepted row; the header address alone names another
    // list.
    QTest::newRow("3 anderer tisch") << turnero << text(TischVergeben, fremd, aa, {"7"}) << liste()
                                     << Handlung::Keine;
    QTest::newRow("3 von kladdo") << vonPartner << vergeben << liste() << Handlung::Keine;
    QTest::newRow("3 nicht verbundener turnero") << turnero << vergeben << ohneTurnero() << Handlung::Keine;
    QTest::newRow("3 turnero mit zusatz") << QStringLiteral("TurneroX@10.0.0.9:1") << vergeben << ohneTurnero()
                                          << Handlung::Keine;

    // Address and group are left empty and the register is still accepted, so type 4 is not
    // filtered by its header.
    const QString spielerliste = text(Spielerliste, QString(), QString(), register_);
    QTest::newRow("4 angenommen") << turnero << spielerliste << liste() << Handlung::Spielerliste;
    // A register that is already loaded is not replaced by a second one.
    QTest::newRow("4 schon geladen") << turnero << spielerliste << registerGeladen() << Handlung::Keine;
    // A player line needs exactly four parts between its bars. These have one, three, five and
    // none filled, so no line is left to take.
    QTest::newRow("4 ohne spielerzeile")
        << turnero << text(Spielerliste, eigene, aa, {"Anna", "1|Bernd|Ja", "2|Carla|Ja|Ja|x", ""}) << liste()
        << Handlung::Keine;
    QTest::newRow("4 leer") << turnero << text(Spielerliste, eigene, aa, {}) << liste() << Handlung::Keine;
    // One line of four parts is enough for the message as a whole, even beside a broken one.
    QTest::newRow("4 eine gute zeile")
        << turnero << text(Spielerliste, eigene, aa, {"Anna", "2|Carla|Ja|Nein"}) << liste()
        << Handlung::Spielerliste;
    QTest::newRow("4 von kladdo") << vonPartner << spielerliste << liste() << Handlung::Keine;
    QTest::newRow("4 nicht verbundener turnero") << turnero << spielerliste << ohneTurnero() << Handlung::Keine;

    // The draw carries group ab to a list of group aa and is accepted. It is tied to the own
    // address, not to the present group.
    const QString auslosung = text(Gruppenzuordnung, eigene, ab, {"7", "2", "Anna", "Bernd", "Carla"});
    QTest::newRow("6 angenommen") << turnero << auslosung << liste() << Handlung::Auslosung;
    QTest::newRow("6 andere adresse")
        << turnero << text(Gruppenzuordnung, fremd, ab, {"7", "2", "Anna"}) << liste() << Handlung::Keine;
    QTest::newRow("6 von kladdo") << vonPartner << auslosung << liste() << Handlung::Keine;
    QTest::newRow("6 nicht verbundener turnero") << turnero << auslosung << ohneTurnero() << Handlung::Keine;

    // Settings are addressed more narrowly than a draw: both the header address and the group have
    // to be the list's own.
    const QString einstellungen = text(TurnierEinstellungen, eigene, aa, {"7", "2", "0|1|2|3|1|1|2|10|50|40|30|V"});
    QTest::newRow("15 angenommen") << turnero << einstellungen << liste() << Handlung::Einstellungen;
    QTest::newRow("15 andere gruppe")
        << turnero << text(TurnierEinstellungen, eigene, ab, {"7", "2", "x"}) << liste() << Handlung::Keine;
    QTest::newRow("15 andere adresse")
        << turnero << text(TurnierEinstellungen, fremd, aa, {"7", "2", "x"}) << liste() << Handlung::Keine;
    QTest::newRow("15 von kladdo") << vonPartner << einstellungen << liste() << Handlung::Keine;
    QTest::newRow("15 nicht verbundener turnero") << turnero << einstellungen << ohneTurnero() << Handlung::Keine;

    // Types of the copies are not taken from the manager.
    QTest::newRow("8 von turnero") << turnero << text(ZweitlisteAnmelden, partner, aa, {"7"}) << liste()
                                   << Handlung::Keine;
    // The partner is a known address, but the manager is the one speaking. The same results line
    // is accepted below from a copy, even one with an unknown address and another group.
    QTest::newRow("7 von turnero") << turnero << text(Spielstand, partner, aa, {"a|1|2|0|0|0|0|-|1"}) << liste()
                                   << Handlung::Keine;

    // Results lines of any copy.
    QTest::newRow("7 angenommen") << vonFremd << text(Spielstand, fremd, ab, {"a|1|2|0|0|0|0|-|1"}) << liste()
                                  << Handlung::Spielstand;

    // Pairing requests: for the own table, as a number, never at a second list.
    QTest::newRow("8 eigener tisch") << vonPartner << text(ZweitlisteAnmelden, partner, ab, {"7"}) << liste()
                                     << Handlung::Anfrage;
    // The item is compared as a number, so "007" is table 7. A comparison of texts would refuse
    // it.
    QTest::newRow("8 mit fuehrenden nullen") << vonPartner << text(ZweitlisteAnmelden, partner, aa, {"007"})
                                             << liste() << Handlung::Anfrage;
    // A linked first list still takes the request as Anfrage. Turning it down is a matter for
    // paarungsAntwort(), which has SchonZweitliste for this case.
    QTest::newRow("8 gekoppelte erstliste") << vonFremd << text(ZweitlisteAnmelden, fremd, aa, {"7"})
                                            << erstliste() << Handlung::Anfrage;
    QTest::newRow("8 anderer tisch") << vonPartner << text(ZweitlisteAnmelden, partner, aa, {"8"}) << liste()
                                     << Handlung::Keine;
    // A text that is no number converts to 0 in Qt. With the own table at 0, "x" or a missing item
    // would match if the conversion result were compared unchecked, and a plain "0" must not match
    // either.
    VerteilerLage tischNull = liste();
    tischNull.tischNr = 0;
    QTest::newRow("8 tisch null") << vonPartner << text(ZweitlisteAnmelden, partner, aa, {"0"}) << tischNull
                                  << Handlung::Keine;
    QTest::newRow("8 keine zahl") << vonPartner << text(ZweitlisteAnmelden, partner, aa, {"x"}) << tischNull
                                  << Handlung::Keine;
    QTest::newRow("8 leer") << vonPartner << text(ZweitlisteAnmelden, partner, aa, {}) << tischNull
                            << Handlung::Keine;
    // The item "0" equals the second list's own tischNr, so a comparison of table numbers alone
    // would let this through.
    QTest::newRow("8 an zweitliste") << vonFremd << text(ZweitlisteAnmelden, fremd, aa, {"0"}) << zweitliste()
                                     << Handlung::Keine;
    QTest::newRow("8 an wartende") << vonFremd << text(ZweitlisteAnmelden, fremd, aa, {"7"}) << wartend()
                                   << Handlung::Keine;
    // The header names the requester: the address the sender really speaks from, or nothing.
    QTest::newRow("8 fremde kopfadresse") << vonPartner << text(ZweitlisteAnmelden, fremd, aa, {"7"}) << liste()
                                          << Handlung::Keine;
    // The header address must equal the one in the sender string. A readable address that belongs
    // to nobody here fails just like an unreadable one.
    QTest::newRow("8 erfundene kopfadresse") << vonPartner << QStringLiteral("8:1.2.3.4:AA$7") << liste()
                                             << Handlung::Keine;
    QTest::newRow("8 kaputte kopfadresse") << vonPartner << QStringLiteral("8:12740.3.?:AA$7") << liste()
                                           << Handlung::Keine;
    QTest::newRow("8 leere kopfadresse") << vonPartner << text(ZweitlisteAnmelden, QString(), aa, {"7"})
                                         << liste() << Handlung::Keine;
    // Neither side yields an address here. Two empty values must not count as equal.
    QTest::newRow("8 absender ohne adresse") << QStringLiteral("Kladdo@rechner") << text(ZweitlisteAnmelden, QString(), aa, {"7"})
                                             << liste() << Handlung::Keine;

    // The first list's data: only for a pending request.
    const QString daten = text(ZweitlisteDaten, eigene, ab, {"7", "2", "1|Anna|Ja|Ja", "SpielerEnde"});
    // The data carries group ab while the waiting list has aa, so the group is not compared at
    // this step.
    QTest::newRow("9 angenommen") << vonPartner << daten << wartend() << Handlung::Daten;
    QTest::newRow("9 ohne anfrage") << vonPartner << daten << liste() << Handlung::Keine;
    QTest::newRow("9 nach freigabe") << vonPartner << daten << freigegeben() << Handlung::Keine;
    // alsZweitliste() has already answered the request, so data arriving a second time finds none
    // pending.
    QTest::newRow("9 schon zweitliste") << vonPartner << daten << zweitliste() << Handlung::Keine;
    QTest::newRow("9 an erstliste") << vonPartner << daten << erstliste() << Handlung::Keine;
    QTest::newRow("9 andere adresse") << vonPartner << text(ZweitlisteDaten, fremd, aa, {"7", "2"}) << wartend()
                                      << Handlung::Keine;
    // Table alone is too few; the series has to follow it. More items are allowed, as the accepted
    // row with four shows.
    QTest::newRow("9 ein item") << vonPartner << text(ZweitlisteDaten, eigene, aa, {"7"}) << wartend()
                                << Handlung::Keine;

    // Refusals: two items, for a pending request.
    const QString abgelehnt = text(ZweitlisteAbgelehnt, eigene, aa, {"7", "Tisch 7 hat schon Zweitliste!"});
    QTest::newRow("10 angenommen") << vonPartner << abgelehnt << wartend() << Handlung::Ablehnung;
    // Unlike the data, a refusal has a fixed length: table and reason, and nothing after them.
    QTest::newRow("10 drei items") << vonPartner << text(ZweitlisteAbgelehnt, eigene, aa, {"7", "a", "b"})
                                   << wartend() << Handlung::Keine;
    QTest::newRow("10 andere adresse") << vonPartner << text(ZweitlisteAbgelehnt, fremd, aa, {"7", "a"})
                                       << wartend() << Handlung::Keine;
    QTest::newRow("10 ohne anfrage") << vonPartner << abgelehnt << liste() << Handlung::Keine;
    // A refusal that arrives after the link is made must not undo it.
    QTest::newRow("10 an zweitliste") << vonPartner << abgelehnt << zweitliste() << Handlung::Keine;

    // Releases: at a linked first list, from its second list.
    const QString abgemeldet = text(ZweitlisteAbgemeldet, eigene, aa, {});
    QTest::newRow("11 angenommen") << vonPartner << abgemeldet << erstliste() << Handlung::Abmeldung;
    // The two copies may hold different groups, so a release is matched by address and role only.
    QTest::newRow("11 andere gruppe") << vonPartner << text(ZweitlisteAbgemeldet, eigene, ab, {}) << erstliste()
                                      << Handlung::Abmeldung;
    // The message is the accepted one word for word. Only the sender's address differs from the
    // linked partner's.
    QTest::newRow("11 von dritter adresse") << vonFremd << abgemeldet << erstliste() << Handlung::Keine;
    QTest::newRow("11 andere adresse") << vonPartner << text(ZweitlisteAbgemeldet, fremd, aa, {}) << erstliste()
                                       << Handlung::Keine;
    QTest::newRow("11 ungekoppelt") << vonPartner << abgemeldet << liste() << Handlung::Keine;
    // The partner is the linked address here too, but as the first list. A release is meant for
    // the first list, so the role decides.
    QTest::newRow("11 an zweitliste") << vonPartner << abgemeldet << zweitliste() << Handlung::Keine;

    // Table numbers of known participants.
    QTest::newRow("12 bekannt") << vonPartner << tischNr << liste() << Handlung::TischNummer;
    // Sender and header agree, but the address is missing from bekannteAdressen.
    QTest::newRow("12 unbekannt") << vonFremd << text(TischNummer, fremd, aa, {"3"}) << liste()
                                  << Handlung::Keine;
    // The header names a known participant while the sender speaks from another address. Knowing
    // the header address is not enough; both have to match.
    QTest::newRow("12 fuer einen anderen") << vonFremd << tischNr << liste() << Handlung::Keine;

    // Game checks: 20 items for the own table, series and group, at a second list from its first.
    QTest::newRow("13 angenommen") << vonPartner << text(SpielPruefen, eigene, aa, pruefung("7", "2"))
                                   << zweitliste() << Handlung::SpielPruefen;
    // The copy meant for the manager carries another header address and is still taken. Type 14
    // below differs in this, since it insists on the own address.
    QTest::newRow("13 kopie fuer turnero") << vonPartner << text(SpielPruefen, fremd, aa, pruefung("7", "2"))
                                           << zweitliste() << Handlung::SpielPruefen;
    QTest::newRow("13 mit 19 items") << vonPartner << text(SpielPruefen, eigene, aa, pruefung("7", "2", 16))
                                     << zweitliste() << Handlung::Keine;
    QTest::newRow("13 mit 21 items") << vonPartner << text(SpielPruefen, eigene, aa, pruefung("7", "2", 18))
                                     << zweitliste() << Handlung::Keine;
    // The series in the message is 3, while every situation here keeps the 2 set by liste().
    QTest::newRow("13 andere serie") << vonPartner << text(SpielPruefen, eigene, aa, pruefung("7", "3"))
                                     << zweitliste() << Handlung::Keine;
    QTest::newRow("13 andere gruppe") << vonPartner << text(SpielPruefen, eigene, ab, pruefung("7", "2"))
                                      << zweitliste() << Handlung::Keine;
    // Table 8 is compared with the 7 held in kopplung, because the second list's own tischNr is 0.
    QTest::newRow("13 anderer tisch") << vonPartner << text(SpielPruefen, eigene, aa, pruefung("8", "2"))
                                      << zweitliste() << Handlung::Keine;
    QTest::newRow("13 von dritter adresse") << vonFremd << text(SpielPruefen, eigene, aa, pruefung("7", "2"))
                                            << zweitliste() << Handlung::Keine;
    // erstlisteIp names the sender, but alsZweitliste() has not run. A matching address by itself
    // makes no link.
    VerteilerLage ungekoppelt = liste();
    ungekoppelt.kopplung.erstlisteIp = partner;
    QTest::newRow("13 an ungekoppelte liste")
        << vonPartner << text(SpielPruefen, eigene, aa, pruefung("0", "2")) << ungekoppelt << Handlung::Keine;
    // A pending request for table 7 is not yet a link, so a check for that table is still refused.
    QTest::newRow("13 an wartende") << vonPartner << text(SpielPruefen, eigene, aa, pruefung("7", "2"))
                                    << wartend() << Handlung::Keine;

    // Game copies: 17 values, at a second list from its first.
    QTest::newRow("14 angenommen") << vonPartner << text(SpielKopie, eigene, aa, werte(17)) << zweitliste()
                                   << Handlung::SpielKopie;
    // Exactly 17 values are needed, so one fewer and one more are both tried.
    QTest::newRow("14 mit 16 werten") << vonPartner << text(SpielKopie, eigene, aa, werte(16)) << zweitliste()
                                      << Handlung::Keine;
    QTest::newRow("14 mit 18 werten") << vonPartner << text(SpielKopie, eigene, aa, werte(18)) << zweitliste()
                                      << Handlung::Keine;
    QTest::newRow("14 andere gruppe") << vonPartner << text(SpielKopie, eigene, ab, werte(17)) << zweitliste()
                                      << Handlung::Keine;
    // Everything but the header address fits, which is the case that type 13 lets pass.
    QTest::newRow("14 andere adresse") << vonPartner << text(SpielKopie, fremd, aa, werte(17)) << zweitliste()
                                       << Handlung::Keine;
    QTest::newRow("14 von dritter adresse") << vonFremd << text(SpielKopie, eigene, aa, werte(17)) << zweitliste()
                                            << Handlung::Keine;
    QTest::newRow("14 an wartende") << vonPartner << text(SpielKopie, eigene, aa, werte(17)) << wartend()
                                    << Handlung::Keine;
    // The first list is linked with this very partner. Copies of games run from first to second
    // list, so they are refused in the other direction.
    QTest::newRow("14 an erstliste") << vonPartner << text(SpielKopie, eigene, aa, werte(17)) << erstliste()
                                     << Handlung::Keine;

    // What only goes to the manager is taken from nobody.
    QTest::newRow("5 von kladdo") << vonPartner << text(SpielerdatenAnfordern, eigene, aa, {"7", "2"}) << liste()
                                  << Handlung::Keine;
    // The items are a file name and its contents. A list takes such a document neither from the
    // manager nor, as the next row shows, from another copy.
    QTest::newRow("16 von turnero") << turnero << text(ProtokollXml, eigene, aa, {"../x.xml", "<a/>"}) << liste()
                                    << Handlung::Keine;
    QTest::newRow("17 von kladdo") << vonPartner << text(ProtokollPdf, eigene, aa, {"/tmp/x.pdf", "QUJD"})
                                   << liste() << Handlung::Keine;
}

// Only the chosen Handlung is compared here. The parsed message and the sender's address are the
// business of absenderUndNachricht().
void TestVerteilung::entscheiden()
{
    QFETCH(QString, von);
    QFETCH(QString, nachricht);
    QFETCH(VerteilerLage, lage);
    QFETCH(Handlung, erwartet);
    QCOMPARE(entscheideNachricht(von, nachricht, lage).handlung, erwartet);
}

void TestVerteilung::absenderUndNachricht()
{
    // The text is written out by hand instead of built with text(), so a mistake shared by builder
    // and parser would still show.
    const Entscheidung e = entscheideNachricht(vonPartner, QStringLiteral("8:10.0.0.6:AB$7"), liste());
    QCOMPARE(e.handlung, Handlung::Anfrage);
    // absenderAdresse comes from the sender string without name and port, ipAdresse from the
    // header. For a request the two must be equal.
    QCOMPARE(e.absenderAdresse, partner);
    QCOMPARE(e.nachricht.ipAdresse, partner);
    QCOMPARE(e.nachricht.gruppenId, QStringLiteral("AB"));
    QCOMPARE(e.nachricht.daten, QStringList({"7"}));

    // A sender without a readable address is no first list, even of a list that has none.
    VerteilerLage l = zweitliste();
    // With erstlisteIp empty, the unreadable sender address would match it if two empty texts
    // counted as equal. The message itself is as valid as in row "14 angenommen".
    l.kopplung.erstlisteIp.clear();
    QCOMPARE(entscheideNachricht(QStringLiteral("Kladdo@rechner"),
                                 text(SpielKopie, eigene, QStringLiteral("AA"), werte(17)), l)
                 .handlung,
             Handlung::Keine);
}

void TestVerteilung::paarungsAntwort_data()
{
    // The rows cover all four combinations. An existing link outweighs the question whether the
    // list has started: true with true and true with false both give SchonZweitliste.
    QTest::addColumn<bool>("gekoppelt");
    QTest::addColumn<bool>("gestartet");
    QTest::addColumn<PaarungsAntwort>("antwort");
    QTest::newRow("gekoppelt") << true << true << PaarungsAntwort::SchonZweitliste;
    QTest::newRow("gekoppelt, nicht gestartet") << true << false << PaarungsAntwort::SchonZweitliste;
    QTest::newRow("gestartet") << false << true << PaarungsAntwort::Annehmen;
    QTest::newRow("nicht gestartet") << false << false << PaarungsAntwort::NichtGestartet;
}

void TestVerteilung::paarungsAntwort()
{
    QFETCH(bool, gekoppelt);
    QFETCH(bool, gestartet);
    QFETCH(PaarungsAntwort, antwort);
    // The leading :: reaches the free function. Inside the class the test slot of the same name
    // hides it.
    QCOMPARE(::paarungsAntwort(gekoppelt, gestartet), antwort);
}

// The class with Q_OBJECT stands in a source file, so the moc code has to be included below it,
// where the class is already complete.
KLADDO_TEST_MAIN(TestVerteilung)
#include "tst_verteilung.moc"
