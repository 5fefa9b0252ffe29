#pragma once
// What a client-server table hands its changes to when they must go further
// than memory: the network tables of a base attach themselves to their
// record table as its persistence, so that changes made through the table
// go through the network layer (idents given, commands recorded).

#include "Plateforme/Rtl/Interface.h"

#include <QString>

struct IPersistanceXi : virtual IInterface {
    ORVO_GUID("{138BD8AB-C48E-4CFB-A310-A11BED962A40}")
    // The record is filled back from the stored article.
    virtual quint32 Creer(void* donnees) = 0;
    virtual void Modifier(quint32 numero, void* donnees) = 0;
    virtual void Supprimer(quint32 numero) = 0;
    // The network name of the table.
    virtual QString Nom() = 0;
};

struct IXiClientServeur : virtual IInterface {
    ORVO_GUID("{A2413BD6-3364-4962-806E-9F975AB2BE78}")
    // Nil when none is attached.
    virtual Ref<IPersistanceXi> GetPersistance() = 0;
    virtual void SetPersistance(const Ref<IPersistanceXi>& persistance) = 0;
};
