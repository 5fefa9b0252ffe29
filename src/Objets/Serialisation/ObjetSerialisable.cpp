/*
 * Implements the empty root content, the optional leading marker, and the errors raised when a
 * class's written name cannot be trusted. Its interface lookup lists its own interfaces before
 * asking TObjetInterfacable. The two refusal functions build their message from resource strings.
 */
#include "Objets/Serialisation/ObjetSerialisable.h"

#include "Plateforme/Rtl/Format.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

void TObjetSerialisable::Serialiser(IFormatter*, TCustomFormatSerialisation&) {}

void TObjetSerialisable::Deserialiser(IFormatter*, TCustomFormatSerialisation&) {}

bool TObjetSerialisable::ChercherInterface(const TGUID& iid, void** obj) {
    // The first match in the list wins; only unmatched GUIDs go to the parent.
    return ChercherParmi<IFSComplet, IAvecMetaInfoClasse>(this, iid, obj) ||
           TObjetInterfacable::ChercherInterface(iid, obj);
}

// One Boolean False is written: one byte inline when the formatter writes straight to memory.
qint32 TObjetSerialisable::SerialiserBase(IFormatter* formatter) { return formatter->WriteBoolean(false); }

qint32 TObjetSerialisable::DeserialiserBase(IFormatter* formatter) {
    // The value is discarded; a failed read still shows in the result and the status.
    bool ignore = false;
    return formatter->ReadBoolean(ignore);
}

// ---- declarations

namespace {
// The C++ name of a class: a class without its own declaration may lack its
// class reference too, and would then be named as its ancestor.
QString NomCpp(const std::type_info& classe) {
    int etat = 0;
    // Demangling allocates with malloc, so the pointer is released with std::free.
    const std::unique_ptr<char, decltype(&std::free)> nom(abi::__cxa_demangle(classe.name(), nullptr, nullptr, &etat),
                                                          &std::free);
    // A non-zero status or a null result falls back to the raw implementation name.
    return QString::fromLatin1(etat == 0 && nom ? nom.get() : classe.name());
}
}  // namespace

void RefuserClasseSansDeclarationPropre(const std::type_info& classe, TClass ancetre) {
    throw Exception(
        Format(ObjetSerialisable_RS_ClasseSansDeclarationPropre_SS.Texte(), {NomCpp(classe), ancetre->NomClasse()}));
}

void RefuserClasseNonDeclaree(TClass classe) {
    throw Exception(Format(ObjetSerialisable_RS_ClasseNonDeclaree_S.Texte(), {classe->NomClasse()}));
}

void DeclarerObjetSerialisable() {
    TracerMessageModule(QStringLiteral("Initialisation du module ObjetSerialisable."));
    // Called from the unit's declaration so that a fresh process can read the root class.
    TObjetSerialisable::DeclarerMetaInfoClasse();
}
