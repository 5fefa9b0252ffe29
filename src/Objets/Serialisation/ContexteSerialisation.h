#pragma once
// The serialisation context of a read: two dictionaries keyed by
// case-sensitive names, of objects (borrowed) and of counted interfaces.

#include "Objets/Noyau/ObjetInterfacable.h"
#include "Objets/Serialisation/Formatter.h"

#include "Plateforme/Rtl/ChaineRessource.h"

#include <QHash>

ORVO_CHAINE_RESSOURCE(ContexteSerialisation, ElementIntrouvable, u"Elément introuvable")

class TContexteSerialisation : public TObjetInterfacable, public virtual IContexteSerialisation {
    ORVO_CLASSE(TContexteSerialisation, TObjetInterfacable)

public:
    explicit TContexteSerialisation(bool libererAZero = true) : TObjetInterfacable(libererAZero) {}

    // Raise EListError (ContexteSerialisation_RS_ElementIntrouvable) for a
    // name never set.
    TObject* GetObjet(const QString& nom) override;
    void SetObjet(const QString& nom, TObject* objet) override;
    Ref<IInterface> GetInterface(const QString& nom) override;
    void SetInterface(const QString& nom, const Ref<IInterface>& valeur) override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    QHash<QString, TObject*> FObjets;
    QHash<QString, Ref<IInterface>> FInterfaces;
};
