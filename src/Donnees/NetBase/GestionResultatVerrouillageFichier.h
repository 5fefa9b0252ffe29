#pragma once
// What a base's opening attempts come to under its list of modes: each
// failed mode is told with the files that failed and the mode tried next
// (none after the last), a successful one with its mode. The handler decides
// what the caller of the opening sees; the opening itself never raises for
// a lock.

#include "Donnees/NetFormat/FichierNet.h"

#include "Objets/Noyau/ObjetInterfacable.h"

#include "Plateforme/Rtl/ChaineRessource.h"

#include <QStringList>

#include <optional>

class TNetBase;

ORVO_CHAINE_RESSOURCE(GestionVerrouillage, LectureSeule_S, u"Le fichier %s est en lecture seule.")
ORVO_CHAINE_RESSOURCE(GestionVerrouillage, EnCoursDUtilisation_S, u"Le fichier %s est en cours d'utilisation.")
ORVO_CHAINE_RESSOURCE(GestionVerrouillage, PasLeDroitDEcrire_S,
                      u"Vous ne possédez pas les droits permettant d'écrire le fichier %s")

struct IGestionResultatVerrouillageFichier : virtual IInterface {
    ORVO_GUID("{4B7E2C19-8A3D-4F56-B1E0-7C9D2A5F3E84}")
    // `echecs`: the paths of the files that failed, in file order.
    virtual void SurEchec(TNetBase& base, TypeModeOuvertureFichier mode, const QStringList& echecs,
                          std::optional<TypeModeOuvertureFichier> modeSuivant) = 0;
    virtual void SurSucces(TNetBase& base, TypeModeOuvertureFichier mode) = 0;
};

// The user base's handler: after the last mode, the first failed file is
// told (its name without folder) as read-only, in use, or not writable here
// when it does not exist, in EExceptionVerrouillageFichier.
class TGestionnaireResultatVerrouillageFichierUTI : public TObjetInterfacable,
                                                    public virtual IGestionResultatVerrouillageFichier {
    ORVO_CLASSE(TGestionnaireResultatVerrouillageFichierUTI, TObjetInterfacable)

public:
    TGestionnaireResultatVerrouillageFichierUTI() : TObjetInterfacable(true) {}

    void SurEchec(TNetBase& base, TypeModeOuvertureFichier mode, const QStringList& echecs,
                  std::optional<TypeModeOuvertureFichier> modeSuivant) override;
    void SurSucces(TNetBase&, TypeModeOuvertureFichier) override {}

    // The message for the file at that path.
    static QString Message(const QString& chemin);

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;
};
