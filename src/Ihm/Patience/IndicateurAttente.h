#pragma once
// The wait windows' part of the user-interface services, when there is a
// display: the window service of the message boxes is given it at creation
// and hands it AfficherAttente, MasquerAttente, DesactiverAutresFenetres and
// ReactiverFenetres.
// - The wait indicator: the wait window with its endless gauge, on the skin
//   manager's default skin data. Calls nest: the first shows the window,
//   each later one only changes its text, and the last matching Masquer
//   hides it and frees it once its events are over.
// - The other windows' refusal of input, nested the same way: the first call
//   disables the visible top-level windows, the last enables them again.
// The message functions are not the wait windows': they go to a headless
// stand-in (journalled, never modal).

#include "Ihm/Patience/FenetresDesactivees.h"

#include "Objets/Noyau/ObjetInterfacable.h"
#include "Objets/Outils/Minuteurs.h"
#include "Objets/Services/ServicesInterfaceUtilisateur.h"

#include <QPointer>
#include <QString>

class THvSkinPatience;

class TIndicateurAttente : public TObjetInterfacable, public virtual IServicesInterfaceUtilisateur {
    ORVO_CLASSE(TIndicateurAttente, TObjetInterfacable)

public:
    // The timers outlive the object.
    explicit TIndicateurAttente(IFabriqueMinuteurs& minuteurs = FabriqueMinuteursSysteme());
    ~TIndicateurAttente() override;

    // An empty text shows the window's own ("Traitement en cours ...").
    void AfficherAttente(const QString& texte) override;
    void MasquerAttente() override;
    void DesactiverAutresFenetres() override;
    void ReactiverFenetres() override;

    qint32 AfficherMessage(bool afficher, const QString& texte, const QString& titre, quint8 typeMessage,
                           quint8 boutons, QWidget* controle, bool attendre) override;
    void AfficherMessageAvecDelai(const QString& message, const QString& titre, qint32 delaiMs, quint8 typeMessage,
                                  quint8 boutons, bool attendre) override;
    qint32 AfficherMessageSimple(const QString& texte) override;
    bool MessageEnCours() override;

    int Profondeur() const { return FProfondeur; }
    THvSkinPatience* Fenetre() const;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IServicesInterfaceUtilisateur>(this, iid, obj) ||
               TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    void Liberer();

    IFabriqueMinuteurs& FMinuteurs;
    Ref<IServicesInterfaceUtilisateur> FMessages;
    int FProfondeur = 0;
    QPointer<THvSkinPatience> FFenetre;
    int FDesactivations = 0;
    TFenetresDesactivees FDesactivees;
};
