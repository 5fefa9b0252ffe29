/*
 * Gives all parameter serialisers their shared behaviour: interface lookup, container reset
 * through ViderValeur, a class-name trace block, a guard that raises while no C++ type is bound,
 * and a helper that wraps trace content in a named block.
 */
#include "Objets/ParametresInvocation/SerialisateurParametre.h"

#include "Plateforme/Rtl/Format.h"

TSerialisateurParametre::TSerialisateurParametre(bool) : TObjetSerialisable(true) {}

bool TSerialisateurParametre::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<ISerialisateurParametre, IFSTraceInfoInvocation>(this, iid, obj) ||
           TObjetSerialisable::ChercherInterface(iid, obj);
}

void TSerialisateurParametre::ReinitialiserConteneur(TConteneurParametre& conteneur, bool liberer) {
    // The call is virtual, so a descendant's ViderValeur clears the container's value.
    ViderValeur(conteneur.AdresseValeur(), liberer);
}

void TSerialisateurParametre::Tracer(IFormatter* formatter) {
    TracerBloc(formatter, QStringLiteral("Classe"), [&] { formatter->WriteString(ClassName()); });
}

PTypeInfo TSerialisateurParametre::TypeLie() const {
    if (!FType) throw Exception(Format(SerialisateurParametre_RS_NonLie_S.Texte(), {ClassName()}));
    return FType;
}

void TSerialisateurParametre::RefuserType(PTypeInfo type) const {
    throw EInvalidCast(Format(SerialisateurParametre_RS_TypeIncompatible_SS.Texte(),
                              {ClassName(), type ? type->Nom : QStringLiteral("?")}));
}

void TracerBloc(IFormatter* formatter, const QString& nom, const std::function<void()>& contenu) {
    // If contenu raises, FinEcritureBloc is not reached.
    formatter->DebutEcritureBloc(nom);
    contenu();
    formatter->FinEcritureBloc();
}
