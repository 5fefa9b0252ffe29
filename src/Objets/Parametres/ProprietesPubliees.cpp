/*
 * Describes the published properties of a class, one TProprietePubliee per position, built from
 * the class's descriptor with empty fillers for index gaps. Each description traces itself as
 * attributes. The list owns its descriptions and keeps them in position order.
 */
#include "Objets/Parametres/ProprietesPubliees.h"

#include "Objets/Serialisation/CustomFormatter.h"

#include "Plateforme/Rtl/Chaines.h"
#include "Plateforme/Rtl/Format.h"

TProprietePubliee::TProprietePubliee(TClass AClasseParente, const QString& ALibelle, const QString& ANomDuType,
                                     TTypeKind AGenre, TClass AClasse, bool AStockee)
    : TObjetInterfacable(false),
      FClasseParente(AClasseParente),
      FLibelle(ALibelle),
      FNomDuType(ANomDuType),
      FGenre(AGenre),
      FClasse(AClasse),
      FStockee(AStockee) {}

// Without type information the type name is empty and the kind is tkUnknown. The property's class
// is kept only for the tkClass kind; any other kind gets TObject.
TProprietePubliee::TProprietePubliee(TClass AClasseParente, const TInfoPropriete& APropriete)
    : TProprietePubliee(
          AClasseParente, APropriete.Nom, APropriete.Type ? MajusculesAscii(APropriete.Type->Nom) : QString(),
          APropriete.Type ? APropriete.Type->Kind : tkUnknown,
          APropriete.Type && APropriete.Type->Kind == tkClass ? APropriete.Type->Classe : TObject::ClasseStatique(),
          APropriete.Stockee) {}

bool TProprietePubliee::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<ITracable>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
}

QString TProprietePubliee::TracerEntete(TCustomTraceur* traceur) {
    QString texte = TracerAttribut(traceur, QStringLiteral("Libelle"), FLibelle);
    texte += TracerAttribut(traceur, QStringLiteral("NomDuType"), FNomDuType);
    texte += TracerAttribut(traceur, QStringLiteral("Type"), NomGenreType(FGenre));
    // Only class kinds carry the "Classe" attribute.
    if (FGenre == tkClass) texte += TracerAttribut(traceur, QStringLiteral("Classe"), FClasse->NomClasse());
    return texte;
}

QString TProprietePubliee::TracerContenu(bool, TCustomTraceur*) { return {}; }

QString TProprietePubliee::Tracer(bool complet, TCustomTraceur* traceur) {
    return TracerObjet(*this, ClassName(), complet, traceur);
}

QString TProprietePubliee::TracerTexte() { return GetTraceActive() ? Tracer(false, nullptr) : QString(); }

// ---- TListeProprietesPubliees

TListeProprietesPubliees::TListeProprietesPubliees(TClass AClasseParente) : FClasseParente(AClasseParente) {
    PTypeInfo info = DescripteurClasse(AClasseParente);
    // A null descriptor raises the error with the class's name, or with an empty name when the
    // class itself is null.
    if (!info)
        throw Exception(Format(MetaInfo_RS_MetaInfoIncomplete_S.Texte(),
                               {AClasseParente ? AClasseParente->NomClasse() : QString()}));
    // A property without index specifier (SansIndex) takes the next position.
    for (const TInfoPropriete& propriete : info->ToutesProprietes()) {
        while (Nombre() < propriete.Index) AjouterProprieteVide();
        // The padding above means that when the list holds 2 elements and the property's index is
        // 5, fillers take positions 2 to 4 and the property lands at 5. When the index is at or
        // below the count, the property is simply appended.
        FElements.emplace_back(Creer<TProprietePubliee>(AClasseParente, propriete));
    }
}

qint32 TListeProprietesPubliees::AjouterProprieteVide() {
    FElements.emplace_back(
        Creer<TProprietePubliee>(FClasseParente, QString(), QString(), tkUnknown, TObject::ClasseStatique(), true));
    // The new element is the last one, so its position is the size minus one.
    return qint32(FElements.size()) - 1;
}
