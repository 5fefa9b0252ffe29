/*
 * Holds the out-of-line members of the object and Cardinal lists, and the functions that raise
 * range and sort errors for the header's templates.
 */
#include "Objets/Collections/Listes.h"

#include "Plateforme/Rtl/Exceptions.h"

namespace DetailListes {

void ErreurEtendue() { throw ERangeError(MessagesRtl::ErreurEtendue()); }

}  // namespace DetailListes

void TypeListeObjet::AjouterTableau(const QList<TObject*>& objets) {
    for (TObject* objet : objets) Ajouter(objet);
}

qint32 TypeListeObjet::Supprimer(TObject* objet) {
    // The kept references go into a fresh list, which then replaces this one, so other copies keep
    // the old array untouched.
    TypeListeObjet restants;
    for (qint32 i = 0; i < FCount; ++i)
        if (FItems.at(i) != objet) restants.Ajouter(FItems.at(i));
    // With 5 elements of which 2 match, restants holds 3, so 2 is answered.
    const qint32 supprimes = FCount - restants.FCount;
    *this = restants;
    return supprimes;
}

quint32 TypeListeCardinal::GetItem(qint32 index) const {
    // With 4 elements, -1 becomes 3, while -5 becomes -1 and raises.
    index = NormaliserIndex(index);
    if (index < 0 || index >= FCount) DetailListes::ErreurEtendue();
    return FItems.at(index);
}

namespace DetailListes {

void ErreurIntervalleTri(const char* message) { throw Exception(QString::fromLatin1(message)); }

void ErreurContratComparaison() {
    throw Exception(QStringLiteral("Comparison method violates its general contract!"));
}

}  // namespace DetailListes
