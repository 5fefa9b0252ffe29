#pragma once
// What the control panel's address cell shows for a record, without any
// widget. Sorted by address, an address's records read as a group: the
// address record in bold, a lone machine record as "address - machine", and
// the machine records of an address that has several in italics, indented
// under it. Other orders show each record alone: the address, then
// " - " and the machine for a machine record.

#include "Relais/ParametresSecurite/DecodageRapportSecurite.h"

struct TypeTexteCellulePoste {
    QString Texte;
    bool Gras = false;
    bool Italique = false;
};

// `memeAdresse`: how many records of the table share the record's address.
TypeTexteCellulePoste TexteAdressePoste(const TypePointeurAffichageIPPosteConnecte& poste, qint32 ordre,
                                        quint32 memeAdresse);
