#ifndef ABSENDER_H
#define ABSENDER_H

#include <QString>

// Name and address of a participant text "name@host" as the network client names it.
struct Absender {
    QString name;
    QString adresse;
};

// Only a text that splits into exactly two parts at "@" has a name; its address is the first
// part of the host, split at ":", that is an IPv4 address in dotted form. Otherwise the
// fields stay empty.
Absender absenderAus(const QString& text);

#endif
