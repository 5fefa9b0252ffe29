/*
 * Holds the locked state and ties it to the activity watcher. SetVerrouille and
 * SetSurveillanceActive both end in Surveiller, which starts or stops the watcher. The watcher's
 * inactivity event comes back as SetVerrouille(true), which stops it again and tells the change.
 * The delay menu and lock button are built through IOutilsVerrouillageIhm when it is registered.
 */
#include "Relais/Verrouillage/VerrouillageAdmin.h"

#include "Objets/Collections/MappingCardinalString.h"

TVerrouillageAdmin::TVerrouillageAdmin(bool libererAZero, bool surveillance,
                                       Ref<IPersistanceParametresApplicatif> parametres,
                                       TMulticastEventsManager& evenements, IFabriqueMinuteurs& minuteurs,
                                       TControleurActiviteUtilisateur::TApplicationActive applicationActive)
    : TObjetInterfacable(libererAZero), FEvenements(evenements) {
    // Without surveillance, the lock still works but has no watcher and no subscription.
    if (!surveillance) return;
    // A delay of 0 lets the watcher take the stored delay or 180.
    FControleur = CreerRef<TControleurActiviteUtilisateurVerrouillageIU>(std::move(parametres), 0, evenements,
                                                                         minuteurs, std::move(applicationActive));
    // The same Methode is removed in the destructor, so the event never calls a destroyed lock.
    FEvenements.Event<TNotificationVerrouillageIU>().Add(Methode(this, &TVerrouillageAdmin::SurVerrouillageIU));
}

TVerrouillageAdmin::~TVerrouillageAdmin() {
    if (FControleur)
        FEvenements.Event<TNotificationVerrouillageIU>().Remove(Methode(this, &TVerrouillageAdmin::SurVerrouillageIU));
}

bool TVerrouillageAdmin::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IVerrouillageAdministrationAuthentification>(this, iid, obj) ||
           TObjetInterfacable::ChercherInterface(iid, obj);
}

void TVerrouillageAdmin::SetVerrouille(bool verrouille) {
    // Setting the same state tells nothing.
    if (verrouille == FVerrouille) return;
    FVerrouille = verrouille;
    const auto notifier = [this] { FEvenements.Event<TNotificationChangementVerrouillageIU>().Invoquer(); };
    // The change is told even when Surveiller throws, and the exception then goes on.
    try {
        Surveiller();
    } catch (...) {
        notifier();
        throw;
    }
    notifier();
}

void TVerrouillageAdmin::SetDelai(quint32 secondes) {
    if (!FControleur) return;
    FControleur->SetDelai(secondes);
    // A running watcher starts again with the new delay; an idle one takes
    // it when it starts.
    Surveiller();
}

void TVerrouillageAdmin::SetSurveillanceActive(bool active) {
    FSurveillanceDemandee = active;
    Surveiller();
}

void TVerrouillageAdmin::Surveiller() {
    if (!FControleur) return;
    // Locking stops the watcher, so an idle locked application cannot lock itself again.
    if (FSurveillanceDemandee && !FVerrouille)
        FControleur->Demarrer();
    else
        FControleur->Arreter();
}

void TVerrouillageAdmin::RemplirMenuDelais(THvPopupMenu* menu, TGestionnaireMenuDelais gestionnaire) {
    const Ref<IOutilsVerrouillageIhm> outils = GetOutilsVerrouillageIhm();
    if (!menu || !FControleur || !outils) return;
    TMappingCardinalString delais;
    delais.SetValeur(180, QStringLiteral("3 min"));
    delais.SetValeur(300, QStringLiteral("5 min"));
    delais.SetValeur(600, QStringLiteral("10 min"));
    delais.SetValeur(1200, QStringLiteral("20 min"));
    delais.SetValeur(1800, QStringLiteral("30 min"));
    delais.SetValeur(3600, QStringLiteral("60 min"));
    outils->ViderMenu(*menu);
    // A current delay outside the list, such as 240, leaves no item marked.
    const quint32 courant = FControleur->GetDelai();
    for (TIterateurMappingClef cles(delais); cles.HasNext();) {
        const quint32 delai = cles.Next();
        // A given handler replaces the lock's own handler, so the delay is then not set here.
        outils->AjouterItemMenu(*menu, delais.GetValeur(delai), delai, delai == courant,
                                [this, delai, gestionnaire](THvPopupMenu& menuItem) {
                                    if (gestionnaire)
                                        gestionnaire(delai);
                                    else
                                        SurChoixDelai(menuItem, delai);
                                });
    }
}

void TVerrouillageAdmin::SurChoixDelai(THvPopupMenu& menu, quint32 secondes) {
    // Choosing the delay already set changes nothing and keeps the menu as it is.
    if (!FControleur || secondes == FControleur->GetDelai()) return;
    SetDelai(secondes);
    // Refilled without a handler, so later clicks keep going to SurChoixDelai.
    RemplirMenuDelais(&menu, {});
}

void TVerrouillageAdmin::CreerMenuDelais(QWidget* proprietaire, QPointer<THvPopupMenu>& menu,
                                         TGestionnaireMenuDelais gestionnaire, THvbsSkinData* donneesSkin) {
    const Ref<IOutilsVerrouillageIhm> outils = GetOutilsVerrouillageIhm();
    if (!FControleur || !outils) return;
    // A null menu from CreerMenu is left unfilled by RemplirMenuDelais.
    RemplirMenuDelais(outils->CreerMenu(proprietaire, menu, donneesSkin), std::move(gestionnaire));
}

void TVerrouillageAdmin::LibererMenuDelais(QPointer<THvPopupMenu>& menu) {
    if (const Ref<IOutilsVerrouillageIhm> outils = GetOutilsVerrouillageIhm()) outils->LibererMenu(menu);
}

void TVerrouillageAdmin::ActualiserBoutonVerrou(THvFlatBoutonImage* bouton) {
    const Ref<IOutilsVerrouillageIhm> outils = GetOutilsVerrouillageIhm();
    if (!bouton || !outils) return;
    // The picture names are looked up in the language module by the toolkit.
    if (FVerrouille)
        outils->AppliquerAspectBouton(*bouton, QStringLiteral("VerrouillerApplicationDeverrouiller"),
                                      QStringLiteral("Déverrouiller l'accès à l'application"));
    else
        outils->AppliquerAspectBouton(*bouton, QStringLiteral("VerrouillerApplication"),
                                      QStringLiteral("Verrouiller l'accès à l'application"));
}
