/*
 * Builds and reads the bytes peers exchange: length-prefixed TCP frames, the UDP announcement and
 * the greeting. Received bytes go into anhaengen, then naechster is called until it returns
 * something other than Fertig. Taking a frame only advances lesePos; the buffer is compacted when
 * no whole frame is left. The first error is final for a reader, while the functions for
 * announcement and greeting simply return false on data that does not fit.
 */
#include "rahmen.h"

#include <QList>
#include <QtEndian>

namespace Netz {

namespace {
const QByteArray kennung = QByteArrayLiteral("KLADDO-NETZ");
const QByteArray version = QByteArrayLiteral("1");
}

QByteArray rahmen(RahmenArt art, const QByteArray& inhalt)
{
    QByteArray r(5, Qt::Uninitialized);
    // The length counts the kind byte: a payload of 3 bytes gives length 4 and 8 bytes in all, an
    // empty ping length 1 and 5 bytes.
    qToBigEndian<quint32>(quint32(inhalt.size() + 1), r.data());
    r[4] = char(art);
    r += inhalt;
    return r;
}

void RahmenLeser::anhaengen(const QByteArray& bytes)
{
    if (!kaputt)
        puffer += bytes;
}

void RahmenLeser::leeren()
{
    kaputt = true;
    puffer = QByteArray();
    lesePos = 0;
}

RahmenLeser::Ergebnis RahmenLeser::fehler()
{
    leeren();
    return Fehler;
}

// Drops the frames taken, once per batch: each byte is moved at most once after it came in.
// A buffer that has carried a large frame is given back once little of it is in use: it keeps
// only what is left.
void RahmenLeser::verdichten()
{
    constexpr qint64 freigabeAb = 64 * 1024;
    const qint64 rest = puffer.size() - lesePos;
    // With a capacity of 1 MB and 100 KB left, the rest is copied into a new small buffer; with
    // 300 KB left, the large one stays and only its front is removed.
    if (puffer.capacity() > freigabeAb && rest < puffer.capacity() / 4) {
        puffer = rest > 0 ? QByteArray(puffer.constData() + lesePos, int(rest)) : QByteArray();
        lesePos = 0;
        return;
    }
    if (lesePos == 0)
        return;
    puffer.remove(0, int(lesePos));
    lesePos = 0;
}

RahmenLeser::Ergebnis RahmenLeser::naechster(RahmenArt& art, QByteArray& inhalt)
{
    for (;;) {
        if (kaputt)
            return Fehler;
        const qint64 rest = puffer.size() - lesePos;
        if (rest < 4) {
            verdichten();
            return Unvollstaendig;
        }
        const quint32 laenge = qFromBigEndian<quint32>(puffer.constData() + lesePos);
        const qint64 grenze = grussFehlt ? maxGruss : max;
        // The cap applies to the payload, hence the extra 1: with a greeting cap of 4096, length
        // 4097 passes and 4098 is an error. The comparison is in 64 bits because a quint32 may
        // exceed the range of int.
        if (laenge == 0 || qint64(laenge) > grenze + 1)
            return fehler();
        if (rest < 4 + qint64(laenge)) {
            verdichten();
            return Unvollstaendig;
        }
        const quint8 a = quint8(puffer.at(int(lesePos) + 4));
        // Taken before lesePos moves past the frame. The move comes first so that a skipped frame
        // is consumed too.
        const int anfang = int(lesePos) + 5;
        lesePos += 4 + qint64(laenge);
        if (grussFehlt) {
            if (a != quint8(RahmenArt::Hallo))
                return fehler();
            grussFehlt = false;
        } else if (a < quint8(RahmenArt::Hallo) || a > quint8(RahmenArt::Ping)) {
            continue;
        }
        art = RahmenArt(a);
        inhalt = puffer.mid(anfang, int(laenge) - 1);
        return Fertig;
    }
}

QByteArray ankuendigung(const Ankuendigung& a)
{
    return kennung + ' ' + version + ' ' + a.adresse.toString().toLatin1() + ' '
        + QByteArray::number(a.tcpPort) + ' ' + QByteArray::number(a.instanz, 16);
}

bool leseAnkuendigung(const QByteArray& daten, Ankuendigung& a)
{
    if (daten.size() > 200)
        return false;
    const QList<QByteArray> teile = daten.split(' ');
    // split keeps empty parts, so a doubled space gives six parts and is refused. The output a is
    // written only after every check has passed.
    if (teile.size() != 5 || teile.at(0) != kennung || teile.at(1) != version)
        return false;
    QHostAddress adresse;
    if (!adresse.setAddress(QString::fromLatin1(teile.at(2)))
        || adresse.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    bool ok = false;
    const uint port = teile.at(3).toUInt(&ok);
    // Checked before narrowing to 16 bits, where 70000 would turn into 4464.
    if (!ok || port == 0 || port > 65535)
        return false;
    const quint64 instanz = teile.at(4).toULongLong(&ok, 16);
    if (!ok || instanz == 0)
        return false;
    a.adresse = adresse;
    a.tcpPort = quint16(port);
    a.instanz = instanz;
    return true;
}

QByteArray hallo(const QString& nick, quint64 instanz)
{
    return nick.toUtf8() + '\n' + QByteArray::number(instanz, 16);
}

bool leseHallo(const QByteArray& daten, QString& nick, quint64& instanz)
{
    // The last line break separates, since hex digits contain none: a nick may itself hold one. An
    // empty nick is refused along with a missing separator.
    const int nl = daten.lastIndexOf('\n');
    if (nl <= 0)
        return false;
    bool ok = false;
    // instanz is overwritten even when the result is false; nick is not.
    instanz = daten.mid(nl + 1).toULongLong(&ok, 16);
    if (!ok || instanz == 0)
        return false;
    nick = QString::fromUtf8(daten.left(nl));
    return true;
}

} // namespace Netz
