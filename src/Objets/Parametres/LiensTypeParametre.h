#pragma once
// The two meta-information extensions that link a value type and the
// parameter class that holds its values:
// - on the parameter class's meta-information, IAvecMetaInfoTypeDonnee: the
//   value type's meta-information (counted);
// - on the value type's meta-information, IAvecClasseParametre: the
//   parameter class's meta-information, not counted, so that the type does
//   not keep the class alive. The link is cleared when the class's
//   meta-information goes, so that it never outlives it.

#include "Objets/Noyau/MetaInfo.h"

struct IAvecMetaInfoTypeDonnee : virtual IInterface {
    ORVO_GUID("{562E19EB-E9DE-4043-8C4C-C79148289B61}")
    virtual Ref<IMetaInfo> GetMetaInfoTypeDonnee() = 0;
    virtual void SetMetaInfoTypeDonnee(const Ref<IMetaInfo>& metaInfo) = 0;
};

struct IAvecClasseParametre : virtual IInterface {
    ORVO_GUID("{C4474EA3-44F0-4A50-B99A-5DFF3744F4F9}")
    // A counted reference; nil once cleared.
    virtual Ref<IMetaInfoClasse> GetClasseParametre() = 0;
    // Not counted.
    virtual void SetClasseParametre(IMetaInfoClasse* metaInfo) = 0;
    // Whether the link leads to the object of that identity (its IInterface).
    virtual bool DesigneClasseParametre(IInterface* identite) = 0;
};

class TAvecMetaInfoTypeDonnee : public TObjetInterfacable, public virtual IAvecMetaInfoTypeDonnee {
    ORVO_CLASSE(TAvecMetaInfoTypeDonnee, TObjetInterfacable)

public:
    explicit TAvecMetaInfoTypeDonnee(const Ref<IMetaInfo>& metaInfo) : TObjetInterfacable(true), FMetaInfo(metaInfo) {}
    // Clears the type's link when it leads to the meta-information that this
    // extension belongs to (then being destroyed: only its identity is used).
    ~TAvecMetaInfoTypeDonnee() override;

    Ref<IMetaInfo> GetMetaInfoTypeDonnee() override { return FMetaInfo; }
    void SetMetaInfoTypeDonnee(const Ref<IMetaInfo>& metaInfo) override { FMetaInfo = metaInfo; }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    Ref<IMetaInfo> FMetaInfo;
};

class TAvecClasseParametre : public TObjetInterfacable, public virtual IAvecClasseParametre {
    ORVO_CLASSE(TAvecClasseParametre, TObjetInterfacable)

public:
    TAvecClasseParametre() : TObjetInterfacable(true) {}

    Ref<IMetaInfoClasse> GetClasseParametre() override { return FMetaInfo; }
    void SetClasseParametre(IMetaInfoClasse* metaInfo) override;
    bool DesigneClasseParametre(IInterface* identite) override { return identite && identite == FIdentite; }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    IMetaInfoClasse* FMetaInfo = nullptr;
    IInterface* FIdentite = nullptr;  // taken while the object lives, compared only
};

// Links the parameter class's meta-information to the value type's, once:
// nothing when the class has its link already; the type keeps the first
// class linked to it.
void LierTypeEtClasseParametre(IMetaInfoClasse* metaInfoClasse, const Ref<IMetaInfo>& metaInfoType);
