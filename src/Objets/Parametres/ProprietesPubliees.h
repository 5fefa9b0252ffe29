#pragma once
// The published properties of a class as serializable objects see them:
// one description per position, from the class's descriptor (ancestors'
// properties first, Plateforme/TypeInfo/Proprietes.h), with empty fillers
// where the index specifiers leave a gap.

#include "Objets/Parametres/TraceObjet.h"
#include "Objets/Noyau/ObjetInterfacable.h"

#include "Plateforme/TypeInfo/Proprietes.h"

#include <vector>

class TProprietePubliee : public TObjetInterfacable, public virtual ITracable {
    ORVO_CLASSE(TProprietePubliee, TObjetInterfacable)

public:
    // Owned by its list.
    TProprietePubliee(TClass AClasseParente, const QString& ALibelle, const QString& ANomDuType, TTypeKind AGenre,
                      TClass AClasse, bool AStockee);
    // From a property of the class: its type's name upper-cased, and for a
    // class type its class (TObject for any other type).
    TProprietePubliee(TClass AClasseParente, const TInfoPropriete& APropriete);

    TClass ClasseParente() const { return FClasseParente; }
    const QString& Libelle() const { return FLibelle; }
    const QString& NomDuType() const { return FNomDuType; }
    TTypeKind Genre() const { return FGenre; }
    TClass Classe() const { return FClasse; }
    bool Stockee() const { return FStockee; }

    // ---- ITracable: "Libelle", "NomDuType", "Type" (the kind's name) and,
    // for a class type, "Classe".
    bool GetTraceActive() override { return FTrace.Active(); }
    void SetTraceActive(bool active) override { FTrace.SetActive(active); }
    QString TracerEntete(TCustomTraceur* traceur) override;
    QString TracerContenu(bool complet, TCustomTraceur* traceur) override;
    QString Tracer(bool complet, TCustomTraceur* traceur) override;
    QString TracerTexte() override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    TClass FClasseParente;
    QString FLibelle;
    QString FNomDuType;
    TTypeKind FGenre;
    TClass FClasse;
    bool FStockee;
    TTraceObjet FTrace;
};

class TListeProprietesPubliees {
public:
    // The properties of the class in the order its descriptor gives: before
    // a property whose index is beyond the next position, empty elements up
    // to it. A class whose descriptor was never built raises
    // MetaInfo_RS_MetaInfoIncomplete_S with its name.
    explicit TListeProprietesPubliees(TClass AClasseParente);
    TListeProprietesPubliees(const TListeProprietesPubliees&) = delete;
    TListeProprietesPubliees& operator=(const TListeProprietesPubliees&) = delete;

    // An element with empty name and type name, kind tkUnknown and class
    // TObject; its position.
    qint32 AjouterProprieteVide();

    qint32 Nombre() const { return qint32(FElements.size()); }
    TProprietePubliee& Element(qint32 index) const { return *FElements.at(std::size_t(index)); }
    TClass ClasseParente() const { return FClasseParente; }

private:
    TClass FClasseParente;
    std::vector<Possede<TProprietePubliee>> FElements;
};
