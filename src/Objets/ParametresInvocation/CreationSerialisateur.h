#pragma once
// The choice of a parameter serialiser from a type's descriptor, recursively
// through records and arrays, by the type's kind:
// - integer, character, wide character, enumeration: raw of the ordinal's
//   width; float: raw of 4, 8 or 10 bytes; 64-bit integer: raw of 8; set:
//   raw of its byte size;
// - class: object (the class is handed to the classes to declare);
//   interface: interface of its GUID; string: string; wide string: wide string;
// - static array: fixed-size array, or raw of its size when its elements have
//   no type information; dynamic array: dynamic array (raw elements when they
//   have no type information);
// - record: field by field, raw for a field without type information;
// - any other kind, single-byte short strings included: none.
// Single-byte short strings (TypeChaineCourteNAnsi) are declared as records
// with attributes; they are taken for the short-string kind they stand for.
// Wide short strings are records: their count and characters go raw.

#include "Objets/ParametresInvocation/InfosADeclarer.h"
#include "Objets/ParametresInvocation/SerialisateurParametre.h"

#include <QStringList>

ORVO_CHAINE_RESSOURCE(SerialisateurParametre, AucunSerialisateur_SS,
                      u"Aucun sérialiseur ne sait traiter %s, de type %s.")

// The serialiser of a value of the type, under its full dotted name, bound
// to the type; nil when the type's kind has none. A field or element of a
// kind that has none raises SerialisateurParametre_RS_AucunSerialisateur_SS.
// `parReference` is passed down unchanged; the classes met are added to
// `aDeclarer` when one is given.
Ref<ISerialisateurParametre> CreerSerialisateurParametre(const QString& nomComplet, PTypeInfo type,
                                                         bool parReference = false,
                                                         TInfosADeclarer* aDeclarer = nullptr);

// The serialiser of an open-array parameter of that element type.
Ref<ISerialisateurParametre> CreerSerialisateurTableauOuvert(const QString& nomComplet, PTypeInfo typeElement,
                                                             bool parReference = false,
                                                             TInfosADeclarer* aDeclarer = nullptr);

// The class names of the serialisers (the wire carries them upper-cased):
// each is declared at initialisation and readable by name.
QStringList NomsClassesSerialisateursParametres();
