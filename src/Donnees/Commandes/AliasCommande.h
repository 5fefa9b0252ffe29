#pragma once
// The short names of command classes. A command class's meta-information
// and the meta-information of its short name ("MA", ...) reach each other
// through two extensions, neither counting the other: the class's
// IAvecAliasCommande gives the alias, the alias's IAliasCommande gives the
// class. A formatter that writes command files names a command by its alias
// (AliasOuMetaInfo) and reads an alias back to its class (MetaInfoDeAlias);
// other formatters keep the class names.

#include "Donnees/Commandes/ReferencementMutuel.h"
#include "Objets/Noyau/MetaInfo.h"

#include "Plateforme/Rtl/ChaineRessource.h"

ORVO_CHAINE_RESSOURCE(AliasCommande, AliasDejaPris_SS, u"L'alias de commande %s désigne déjà la classe %s.")

struct IAvecAliasCommande : virtual IInterface {
    ORVO_GUID("{F820CAB7-61CB-4359-88EE-9530DA93E395}")
    // Nil once the alias's meta-information is gone.
    virtual Ref<IMetaInfo> GetMetaInfoAlias() = 0;
};

struct IAliasCommande : virtual IInterface {
    ORVO_GUID("{DD33E7A4-1156-4ADD-8829-CD02BA0ED3C7}")
    // Nil once the class's meta-information is gone.
    virtual Ref<IMetaInfo> GetMetaInfoClasse() = 0;
};

// The extension of a command class's meta-information: the alias that its
// link holds. It clears the other side's link when it goes (its own
// meta-information with it).
class TDelegueAvecAliasCommande : public TObjetInterfacable, public virtual IAvecAliasCommande {
    ORVO_CLASSE(TDelegueAvecAliasCommande, TObjetInterfacable)

public:
    explicit TDelegueAvecAliasCommande(const Ref<ILienInterfaces>& lienAlias)
        : TObjetInterfacable(true), FLien(lienAlias) {}
    ~TDelegueAvecAliasCommande() override;

    Ref<IMetaInfo> GetMetaInfoAlias() override { return Supports<IMetaInfo>(FLien->GetInterface()); }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    Ref<ILienInterfaces> FLien;
};

// The extension of an alias's meta-information: the class that its link holds.
class TDelegueAliasCommande : public TObjetInterfacable, public virtual IAliasCommande {
    ORVO_CLASSE(TDelegueAliasCommande, TObjetInterfacable)

public:
    explicit TDelegueAliasCommande(const Ref<ILienInterfaces>& lienClasse)
        : TObjetInterfacable(true), FLien(lienClasse) {}
    ~TDelegueAliasCommande() override;

    Ref<IMetaInfo> GetMetaInfoClasse() override { return Supports<IMetaInfo>(FLien->GetInterface()); }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    Ref<ILienInterfaces> FLien;
};

// Links the class's meta-information and the alias's, once: nothing when
// the class has its alias already. An alias that stands for another class
// already raises AliasCommande_RS_AliasDejaPris_SS (two classes under one
// short name would read back as one), and nothing is linked. Callers hold
// the meta-information lock.
void LierAliasCommande(IMetaInfo* metaInfoClasse, const Ref<IMetaInfo>& metaInfoAlias);

// The meta-information under which a command file names the class: its
// alias when it has one, else itself (nil stays nil).
Ref<IMetaInfo> AliasOuMetaInfo(IMetaInfo* metaInfo);
// The meta-information that a name read from a command file stands for:
// the class of an alias, else itself.
Ref<IMetaInfo> MetaInfoDeAlias(const Ref<IMetaInfo>& metaInfo);
