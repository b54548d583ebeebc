/*
 * Messages are sorted here without touching the window: the decision rests on the sender's name,
 * the text and a VerteilerLage snapshot. entscheideNachricht picks one of two rule sets by the
 * prefix of the sender's name, and each maps the message type to a Handlung or to Keine. Item
 * counts and addresses are tested here, so that the caller can act on the result directly.
 */
#include "verteilung.h"

#include "absender.h"

namespace {

// Types meant for one table need the own address in the header; the player register is taken
// whatever that address is, but just while none is loaded. Settings must also match the current
// group, whereas a draw may bring a new one.
Handlung vomTurnero(const Nachricht& n, const VerteilerLage& lage)
{
    // These types are the manager's alone: only the connected one is heard.
    if (!lage.turneroAbsender)
        return Handlung::Keine;
    const bool anMich = n.ipAdresse == lage.eigeneIp;
    switch (n.typ) {
    case TischVergeben:
        return anMich ? Handlung::TischVergeben : Handlung::Keine;
    case Spielerliste:
        // A register without one usable line would only empty the own one.
        return !lage.spielerListeGeladen && enthaeltSpielerzeile(n.daten) ? Handlung::Spielerliste
                                                                           : Handlung::Keine;
    case Gruppenzuordnung:
        return anMich ? Handlung::Auslosung : Handlung::Keine;
    case TurnierEinstellungen:
        return anMich && n.gruppenId == lage.gruppe ? Handlung::Einstellungen : Handlung::Keine;
    default:
        return Handlung::Keine;
    }
}

Handlung vonKopie(const Nachricht& n, const QString& absender, const VerteilerLage& lage)
{
    const bool anMich = n.ipAdresse == lage.eigeneIp;
    const bool meineGruppe = n.gruppenId == lage.gruppe;
    const Kopplung& k = lage.kopplung;
    // The test for empty matters, since an unset erstlisteIp would otherwise equal a missing
    // sender address.
    const bool vonErstliste = !absender.isEmpty() && absender == k.erstlisteIp;
    // A header that names the sender's own address names the one it really speaks from.
    const bool eigeneAngabe = !absender.isEmpty() && n.ipAdresse == absender;
    switch (n.typ) {
    case Spielstand:
        return Handlung::Spielstand;
    case ZweitlisteAnmelden: {
        // Only a real table number, and only at a first list: neither a second list nor the
        // copy it leaves behind, whose games may differ.
        bool ok = false;
        // An empty list or text such as 12a leaves ok false. The test above zero matters too: a
        // second list shows table 0, and a request for 0 would match it.
        const int tisch = n.daten.value(0).toInt(&ok, 10);
        return ok && tisch > 0 && tisch == lage.tischNr && k.zweitListeTischNr == 0
                && k.kopieVonTischNr == 0 && eigeneAngabe
            ? Handlung::Anfrage
            : Handlung::Keine;
    }
    // The first two items are table and series, so a shorter message cannot describe a list.
    case ZweitlisteDaten:
        return anMich && k.wartetAufAntwort() && n.daten.size() >= 2 ? Handlung::Daten
                                                                     : Handlung::Keine;
    case ZweitlisteAbgelehnt:
        return anMich && k.wartetAufAntwort() && n.daten.size() == 2 ? Handlung::Ablehnung
                                                                     : Handlung::Keine;
    case ZweitlisteAbgemeldet:
        return anMich && k.istErstliste() && !absender.isEmpty() && absender == k.zweitlisteIp
            ? Handlung::Abmeldung
            : Handlung::Keine;
    case TischNummer:
        return eigeneAngabe && lage.bekannteAdressen.contains(n.ipAdresse) ? Handlung::TischNummer
                                                                            : Handlung::Keine;
    // The entry is matched by table, series and group, not by the header's address. With series 2
    // set here, an entry of series 1 is ignored.
    case SpielPruefen:
        return n.daten.size() == 20 && nachrichtenZahl(n.daten.at(0)) == k.zweitListeTischNr
                && nachrichtenZahl(n.daten.at(1)) == lage.serie && meineGruppe
                && k.istZweitliste() && vonErstliste
            ? Handlung::SpielPruefen
            : Handlung::Keine;
    case SpielKopie:
        return anMich && meineGruppe && k.istZweitliste() && vonErstliste && n.daten.size() == 17
            ? Handlung::SpielKopie
            : Handlung::Keine;
    default:
        return Handlung::Keine;
    }
}

} // namespace

Entscheidung entscheideNachricht(const QString& from, const QString& text, const VerteilerLage& lage)
{
    Entscheidung e;
    // The Entscheidung starts as Keine, so an early return means that the message is ignored.
    if (from.isEmpty() || text.isEmpty())
        return e;
    const bool vonTurnero = from.startsWith(QLatin1String("Turnero"));
    if (!vonTurnero && !from.startsWith(QLatin1String("Kladdo")))
        return e;
    e.absenderAdresse = absenderAus(from).adresse;
    e.nachricht = parseMessage(text);
    e.handlung = vonTurnero ? vomTurnero(e.nachricht, lage)
                            : vonKopie(e.nachricht, e.absenderAdresse, lage);
    return e;
}

// The pairing outranks the start: gekoppelt true with serieGestartet false still gives
// SchonZweitliste.
PaarungsAntwort paarungsAntwort(bool gekoppelt, bool serieGestartet)
{
    if (gekoppelt)
        return PaarungsAntwort::SchonZweitliste;
    return serieGestartet ? PaarungsAntwort::Annehmen : PaarungsAntwort::NichtGestartet;
}
