/*
 * Counts nested AfficherAttente and MasquerAttente calls in FProfondeur and keeps at most one wait
 * window in FFenetre. That window is built on the first call and released when the count falls
 * back to zero. DesactiverAutresFenetres and ReactiverFenetres keep their own count around
 * FDesactivees. The message functions only forward to the headless service made at construction.
 */
#include "Ihm/Patience/IndicateurAttente.h"

#include "Ihm/Patience/SkinPatience.h"
#include "Ihm/GestionSkin/GestionSkin.h"

#include "Objets/Services/SansEcran.h"

TIndicateurAttente::TIndicateurAttente(IFabriqueMinuteurs& minuteurs)
    : TObjetInterfacable(true),
      FMinuteurs(minuteurs),
      FMessages(CreerRef<TServicesInterfaceUtilisateurSansEcran>()) {}

TIndicateurAttente::~TIndicateurAttente() { Liberer(); }

THvSkinPatience* TIndicateurAttente::Fenetre() const { return FFenetre; }

void TIndicateurAttente::AfficherAttente(const QString& texte) {
    ++FProfondeur;
    // Also taken when the window was deleted elsewhere: QPointer then reads null, so a new window
    // is built while the depth keeps counting.
    if (!FFenetre) {
        const Ref<IGestionSkin> gestion = GetGestionSkin();
        // Without a skin manager the window gets null skin data.
        FFenetre = new THvSkinPatience(nullptr, gestion ? gestion->GetSkinDataDefaut() : nullptr,
                                       THvMerePatience::kOptionJaugeInfinie,
                                       texte.isEmpty() ? HvPatience_RS_TraitementEnCours.Texte() : texte, FMinuteurs);
        FFenetre->Afficher();
        return;
    }
    if (!texte.isEmpty()) FFenetre->SetTexte(texte);
}

void TIndicateurAttente::MasquerAttente() {
    // Unmatched calls are ignored: with Afficher, Afficher, Masquer, Masquer, Masquer, the second
    // Masquer frees the window and the third does nothing.
    if (FProfondeur == 0) return;
    if (--FProfondeur == 0) Liberer();
}

void TIndicateurAttente::Liberer() {
    if (THvSkinPatience* fenetre = FFenetre) {
        fenetre->hide();
        // Freed when control returns to the event loop, not during this call.
        fenetre->deleteLater();
    }
    FFenetre = nullptr;
}

void TIndicateurAttente::DesactiverAutresFenetres() {
    // Only the first call disables the windows; it passes nullptr where the wait windows pass
    // themselves.
    if (FDesactivations++ == 0) FDesactivees.Desactiver(nullptr);
}

void TIndicateurAttente::ReactiverFenetres() {
    if (FDesactivations == 0) return;
    if (--FDesactivations == 0) FDesactivees.Reactiver();
}

qint32 TIndicateurAttente::AfficherMessage(bool afficher, const QString& texte, const QString& titre,
                                           quint8 typeMessage, quint8 boutons, QWidget* controle, bool attendre) {
    return FMessages->AfficherMessage(afficher, texte, titre, typeMessage, boutons, controle, attendre);
}

void TIndicateurAttente::AfficherMessageAvecDelai(const QString& message, const QString& titre, qint32 delaiMs,
                                                  quint8 typeMessage, quint8 boutons, bool attendre) {
    FMessages->AfficherMessageAvecDelai(message, titre, delaiMs, typeMessage, boutons, attendre);
}

qint32 TIndicateurAttente::AfficherMessageSimple(const QString& texte) {
    return FMessages->AfficherMessageSimple(texte);
}

bool TIndicateurAttente::MessageEnCours() { return FMessages->MessageEnCours(); }
