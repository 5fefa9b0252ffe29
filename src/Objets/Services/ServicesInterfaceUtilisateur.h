#pragma once
// What the layers below the windows ask of the user interface: the
// program-wide self-closing message and the wait indicator. The window
// toolkit registers the real service; until then, and in service mode, the
// headless one stands in: it shows nothing and journals the messages.

#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Objets/Noyau/ObjetInterfacable.h"
#include "Objets/Outils/Horloge.h"
#include "Plateforme/Rtl/ChaineRessource.h"

#include <limits>

ORVO_CHAINE_RESSOURCE(InterfaceUtilisateur, CategorieMessage, u"Message")

struct IServicesInterfaceUtilisateur : virtual IInterface {
    ORVO_GUID("{CA089246-ECA6-4CB1-AEF5-355BCD396656}")
    // The self-closing message: closes itself after `delaiMs`.
    virtual void AfficherMessageAvecDelai(const QString& message, const QString& titre, qint32 delaiMs,
                                          quint32 boutons, quint32 genreMessage) = 0;
    // A message box is on screen.
    virtual bool MessageEnCours() = 0;
    // The wait indicator, shown while a nested wait runs; calls nest.
    virtual void AfficherAttente(const QString& texte) = 0;
    virtual void MasquerAttente() = 0;
    // The program's other windows refuse input while a nested wait runs; calls nest.
    virtual void DesactiverAutresFenetres() = 0;
    virtual void ReactiverFenetres() = 0;
};

// Shows nothing: a message goes to the event journals (category "Message")
// and counts as on screen until its delay has passed on the clock.
class TServicesInterfaceUtilisateurSansEcran : public TObjetInterfacable,
                                               public virtual IServicesInterfaceUtilisateur {
    ORVO_CLASSE(TServicesInterfaceUtilisateurSansEcran, TObjetInterfacable)

public:
    // The clock is borrowed and outlives the object.
    explicit TServicesInterfaceUtilisateurSansEcran(const IHorloge& horloge = HorlogeSysteme());

    void AfficherMessageAvecDelai(const QString& message, const QString& titre, qint32 delaiMs, quint32 boutons,
                                  quint32 genreMessage) override;
    bool MessageEnCours() override;
    void AfficherAttente(const QString& texte) override;
    void MasquerAttente() override;
    void DesactiverAutresFenetres() override { ++FFenetresDesactivees; }
    void ReactiverFenetres() override { FFenetresDesactivees = qMax(0, FFenetresDesactivees - 1); }

    qint32 NombreMessages() const { return FNombreMessages; }
    QString DernierMessage() const { return FDernierMessage; }
    qint32 ProfondeurAttente() const { return FProfondeurAttente; }
    qint32 AttentesAffichees() const { return FAttentesAffichees; }
    qint32 FenetresDesactivees() const { return FFenetresDesactivees; }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IServicesInterfaceUtilisateur>(this, iid, obj) ||
               TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    const IHorloge& FHorloge;
    qint64 FFinMessage = std::numeric_limits<qint64>::min();
    qint32 FNombreMessages = 0;
    QString FDernierMessage;
    qint32 FProfondeurAttente = 0;
    qint32 FAttentesAffichees = 0;
    qint32 FFenetresDesactivees = 0;
};

// The registered service, else a process-wide headless one.
Ref<IServicesInterfaceUtilisateur> GetServicesInterfaceUtilisateur();
