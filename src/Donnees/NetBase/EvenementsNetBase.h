#pragma once
// What a network base announces of itself on its own events manager, and
// what its instantiator is told.

#include "Donnees/NetFormat/ListeNetFormatterClass.h"

#include "Plateforme/Rtl/Interface.h"

#include "Objets/Noyau/MulticastEvent.h"
#include "Objets/Publication/PublisherStd.h"

class TBaseXi;
class TNetBase;

enum TypeEvenementNetBase : quint8 {
    evt_NomBaseChange,
    evt_ChargementBaseChange,  // ENB_Chargee set or cleared
    evt_FinLectureDonnees,     // every file read, before the post-read step
    evt_FinLectureBase,
    evt_FinLectureParametresUtilisateurs,
    evt_DestructionBase,
};

struct TEvenementNetBase : TMethode<TNetBase*, TypeEvenementNetBase> {
    using TMethode::TMethode;
};

// Raised on the owner's events manager, when the base was given one: before
// and after a read of every file, before and after a close.
struct TNotifOpenCloseBaseXi : TMethode<TBaseXi*, TypeOperationOuverture> {
    using TMethode::TMethode;
};

// The instantiator of a base: told when the base is reset, opened
// (published) and closed; it knows the base's file formats.
struct IPersonnalisationNetBase : virtual IInterface {
    ORVO_GUID("{7C1E5A92-3B4D-4F60-8E2A-9D5B6C0F1A37}")
    virtual void SurReinitialisation(TNetBase& base) = 0;
    virtual void SurOuvertureBase(TNetBase& base) = 0;
    virtual void SurFermetureBase(TNetBase& base) = 0;
    virtual void SurFermeture(TNetBase& base) = 0;
    // Null when the instantiator names none.
    virtual Ref<IListeNetFormatterClass> ListeFormatters() = 0;
    virtual bool AccepteBase() = 0;
};

// Before and after a read of every file, given the file list.
struct INetFichier;
struct IFournisseurFluxLecture : virtual IInterface {
    ORVO_GUID("{3F9A2D61-7B8E-4C05-A1D4-6E2B9C8F0D13}")
    virtual void AvantLecture(const QList<INetFichier*>& fichiers) = 0;
    virtual void ApresLecture(const QList<INetFichier*>& fichiers) = 0;
};
