/*
 * Implements the headless service's self-closing messages and its wait and window counters. The
 * accessor falls back to one shared headless instance when no service is registered.
 */
#include "Objets/Services/ServicesInterfaceUtilisateur.h"

#include "Objets/Services/JournauxEvenements.h"

TServicesInterfaceUtilisateurSansEcran::TServicesInterfaceUtilisateurSansEcran(const IHorloge& horloge)
    : TObjetInterfacable(true), FHorloge(horloge) {}

void TServicesInterfaceUtilisateurSansEcran::AfficherMessageAvecDelai(const QString& message, const QString& titre,
                                                                      qint32 delaiMs, quint32, quint32) {
    ++FNombreMessages;
    FDernierMessage = message;
    // A negative delay counts as zero. Example: at clock 1000 with delaiMs 300, MessageEnCours
    // stays true until the clock reaches 1300.
    FFinMessage = FHorloge.Monotone() + qMax(0, delaiMs);
    Ref<IJournauxEvenements> journaux;
    // Without event journals, the message is only counted and remembered.
    if (TryGetJournauxEvenements(journaux))
        journaux->AjouterEvenement(InterfaceUtilisateur_RS_CategorieMessage.Texte(), I_JournalEvenements_RS_PrioriteInfo.Texte(),
                                   titre, message, 1);
}

bool TServicesInterfaceUtilisateurSansEcran::MessageEnCours() { return FHorloge.Monotone() < FFinMessage; }

void TServicesInterfaceUtilisateurSansEcran::AfficherAttente(const QString&) {
    ++FProfondeurAttente;
    ++FAttentesAffichees;
}

// Clamped at zero, so an unmatched MasquerAttente cannot make the depth negative.
void TServicesInterfaceUtilisateurSansEcran::MasquerAttente() { FProfondeurAttente = qMax(0, FProfondeurAttente - 1); }

Ref<IServicesInterfaceUtilisateur> GetServicesInterfaceUtilisateur() {
    Ref<IServicesInterfaceUtilisateur> service;
    if (TryGetService(service)) return service;
    // Created on the first call that finds no registered service, then kept for the rest of the
    // process.
    static const Ref<IServicesInterfaceUtilisateur> sansEcran = CreerRef<TServicesInterfaceUtilisateurSansEcran>();
    return sansEcran;
}
