/*
 * Stores named objects and named interfaces in two hashes. A lookup of a name that is missing
 * raises EListError. Setting a null value removes the name, so a later lookup of it raises too.
 */
#include "Objets/Serialisation/ContexteSerialisation.h"

#include "Plateforme/Rtl/Exceptions.h"

namespace {
template <class Valeur>
Valeur Trouver(const QHash<QString, Valeur>& dictionnaire, const QString& nom) {
    const auto it = dictionnaire.constFind(nom);
    if (it == dictionnaire.constEnd()) throw EListError(ContexteSerialisation_RS_ElementIntrouvable.Texte());
    return it.value();
}

template <class Valeur>
void Placer(QHash<QString, Valeur>& dictionnaire, const QString& nom, const Valeur& valeur) {
    // A null value unsets the name instead of being stored.
    if (valeur)
        dictionnaire.insert(nom, valeur);
    else
        dictionnaire.remove(nom);
}
}  // namespace

bool TContexteSerialisation::ChercherInterface(const TGUID& iid, void** obj) {
    // The context's own interface is tried first, then those of the base class.
    return ChercherParmi<IContexteSerialisation>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
}

TObject* TContexteSerialisation::GetObjet(const QString& nom) { return Trouver(FObjets, nom); }

void TContexteSerialisation::SetObjet(const QString& nom, TObject* objet) { Placer(FObjets, nom, objet); }

Ref<IInterface> TContexteSerialisation::GetInterface(const QString& nom) { return Trouver(FInterfaces, nom); }

void TContexteSerialisation::SetInterface(const QString& nom, const Ref<IInterface>& valeur) {
    Placer(FInterfaces, nom, valeur);
}
