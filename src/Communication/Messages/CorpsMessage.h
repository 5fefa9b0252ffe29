#pragma once
// What every message body shares: its one error, the checks made before a
// byte of it is used, and the fixed bodies, which are records.
//
// A body comes from an unauthenticated peer. Before use, its size is checked
// against its forms, every count inside it against the bytes that follow it,
// every short string's count against its capacity and every enumeration
// against its values; a body that fails a check raises
// EExceptionCorpsMessage and yields nothing, and no byte past the body is
// ever read. Writing a body that its order's largest size cannot hold raises
// the same error before any byte leaves.
//
// Every body type gives its accepted sizes, TailleMin() and TailleMax() (both
// included): its order's entry in the order table. A body of one record
// checks its record's size against that entry where it is declared
// (CorpsDeOrdre); the others take their sizes from it (TTaillesOrdre).

#include "Communication/Trames/OrdresReseau.h"
#include "Plateforme/Rtl/ChaineRessource.h"
#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/TypeInfo/CodecEnregistrement.h"
#include "Plateforme/TypeInfo/DateTime.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <type_traits>

ORVO_CHAINE_RESSOURCE(CorpsMessage, TailleErronee_SDDD, u"Corps %s malformé : %d octets, %d à %d attendus")
ORVO_CHAINE_RESSOURCE(CorpsMessage, CompteErrone_SSDD, u"Corps %s malformé : %s annonce %d octets, %d suivent")
ORVO_CHAINE_RESSOURCE(CorpsMessage, ChaineErronee_SSDD,
                      u"Corps %s malformé : %s annonce %d caractères pour une capacité de %d")
ORVO_CHAINE_RESSOURCE(CorpsMessage, ValeurErronee_SS, u"Corps %s malformé : %s")
ORVO_CHAINE_RESSOURCE(CorpsMessage, FormeInconnue_SD, u"Corps %s malformé : aucune de ses formes n'a %d octets")
ORVO_CHAINE_RESSOURCE(CorpsMessage, TropGrand_SDD, u"Corps %s trop grand : %d octets, %d au plus")

class EExceptionCorpsMessage : public Exception {
    ORVO_EXCEPTION(EExceptionCorpsMessage, Exception)
};

namespace CorpsMessage {

// `taille` within min..max, else the body is malformed.
void VerifierTaille(const QString& corps, qint64 taille, qint64 min, qint64 max);
// A body whose size is none of its forms.
[[noreturn]] void RefuserForme(const QString& corps, qint64 taille);
// A count read from the body announces exactly the bytes that follow it.
void VerifierCompte(const QString& corps, const QString& champ, qint64 annonce, qint64 suivent);
// A short string's count within its capacity.
void VerifierLongueur(const QString& corps, const QString& champ, qint64 longueur, qint64 capacite);
// A date read from a body is one the date type can show (finite, within the
// years 1 to 9999).
void VerifierDate(const QString& corps, const QString& champ, TDateTime date);
// A body about to be written fits its order's largest size.
void VerifierTailleEcrite(const QString& corps, qint64 taille, qint64 max);
// The read error of the record codec (a value outside its enumeration), as
// a malformed body.
[[noreturn]] void RefuserValeur(const QString& corps, const Exception& erreur);

// The record T from the first sizeof(T) bytes, whose presence the caller checked.
template <class T>
T Decoder(QByteArrayView octets) {
    try {
        return DecoderEnregistrement<T>(octets);
    } catch (const Exception& e) {
        RefuserValeur(DispositionDe<T>()->Nom, e);
    }
}

}  // namespace CorpsMessage

// The base of a body whose sizes are not those of one record: its order's
// entry in the order table.
template <quint32 Ordre>
struct TTaillesOrdre {
    static constexpr quint32 TailleMin() { return DefinitionOrdre(Ordre)->TailleMin; }
    static constexpr quint32 TailleMax() { return DefinitionOrdre(Ordre)->TailleMax; }
};

// The order table accepts for `ordre` exactly the sizes of Corps: asserted
// beside each body of one record, for every order that carries it.
template <class Corps>
constexpr bool CorpsDeOrdre(quint32 ordre) {
    for (const TypeDefinitionOrdre& definition : DefinitionsOrdres())
        if (definition.OrdreID == ordre)
            return definition.TailleMin == Corps::TailleMin() && definition.TailleMax == Corps::TailleMax();
    return false;
}

// The base of a body that is one record, of one size. T declares itself with
// ORVO_RECORD; when it holds short strings it checks their counts in
// `void Verifier() const`, with CorpsMessage::VerifierLongueur.
template <class T>
struct TCorpsFixe {
    static constexpr quint32 TailleMin() { return quint32(sizeof(T)); }
    static constexpr quint32 TailleMax() { return quint32(sizeof(T)); }

    QByteArray Ecrire() const { return EncoderEnregistrement(static_cast<const T&>(*this)); }

    static T Lire(QByteArrayView corps) {
        static_assert(std::is_trivially_copyable_v<T> && std::is_standard_layout_v<T>);
        CorpsMessage::VerifierTaille(DispositionDe<T>()->Nom, corps.size(), TailleMin(), TailleMax());
        T valeur = CorpsMessage::Decoder<T>(corps);
        if constexpr (requires { valeur.Verifier(); }) valeur.Verifier();
        return valeur;
    }
};
