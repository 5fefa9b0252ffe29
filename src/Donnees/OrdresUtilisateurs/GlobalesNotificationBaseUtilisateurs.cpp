/*
 * Keeps one callback list per record kind, each in a process-state holder owned by a
 * function-local static. The public Ajouter, Supprimer and Notifier functions only forward to the
 * registry instantiated for their table type, so the four kinds never share a list. Every access
 * reaches the list through Obtenir, handing it Finaliser, which releases the list when the process
 * finalises.
 */
#include "Donnees/OrdresUtilisateurs/GlobalesNotificationBaseUtilisateurs.h"

#include "Objets/Noyau/ClasseFinalisable.h"

namespace {

// One registry: its list lives until the process's finalisation empties it.
template <class T>
class TRegistreNotifications : public TClasseFinalisable {
public:
    using TNotifier = TMethode<TypeGenreModif, quint32, T*>;
    using TListe = TMulticastEventType<TypeGenreModif, quint32, T*>;

    static void Ajouter(const TNotifier& notifier) { Etat().Obtenir(&Finaliser).Add(notifier); }
    static void Supprimer(const TNotifier& notifier) { Etat().Obtenir(&Finaliser).Remove(notifier); }
    static void Notifier(T* table, TypeGenreModif genre, quint32 ident) {
        // Notifier takes the table first, but the list is invoked in the callbacks' own order of
        // arguments: (kind, ident, table).
        Etat().Obtenir(&Finaliser).Invoquer(genre, ident, table);
    }

private:
    // A function-local static, so each template instance, and hence each record kind, has its own
    // holder, made on the first call.
    static TEtatProcessus<TListe>& Etat() {
        static TEtatProcessus<TListe> etat;
        return etat;
    }
    // Empties the holder's list; it is the routine handed to Obtenir on each access.
    static void Finaliser() { Etat().Liberer(); }
};

}  // namespace

// Users' callbacks go to the registry instance keyed by TXiUtilisateur, the table type the
// notifier receives.
void AjouterNotifierChangementUtilisateurs(const TypeNotifierChangementUtilisateurs& notifier) {
    TRegistreNotifications<TXiUtilisateur>::Ajouter(notifier);
}
void SupprimerNotifierChangementUtilisateurs(const TypeNotifierChangementUtilisateurs& notifier) {
    TRegistreNotifications<TXiUtilisateur>::Supprimer(notifier);
}
void NotifierChangementUtilisateurs(TXiUtilisateur* table, TypeGenreModif genre, quint32 ident) {
    TRegistreNotifications<TXiUtilisateur>::Notifier(table, genre, ident);
}

// Groups, profiles and assignments below follow the same pattern, each with its own registry
// instance.
void AjouterNotifierChangementGroupesUtilisateurs(const TypeNotifierChangementGroupesUtilisateurs& notifier) {
    TRegistreNotifications<TXiGroupeUtilisateurs>::Ajouter(notifier);
}
void SupprimerNotifierChangementGroupesUtilisateurs(const TypeNotifierChangementGroupesUtilisateurs& notifier) {
    TRegistreNotifications<TXiGroupeUtilisateurs>::Supprimer(notifier);
}
void NotifierChangementGroupesUtilisateurs(TXiGroupeUtilisateurs* table, TypeGenreModif genre, quint32 ident) {
    TRegistreNotifications<TXiGroupeUtilisateurs>::Notifier(table, genre, ident);
}

void AjouterNotifierChangementProfilsServeurs(const TypeNotifierChangementProfilsServeurs& notifier) {
    TRegistreNotifications<TXiProfilServeur>::Ajouter(notifier);
}
void SupprimerNotifierChangementProfilsServeurs(const TypeNotifierChangementProfilsServeurs& notifier) {
    TRegistreNotifications<TXiProfilServeur>::Supprimer(notifier);
}
void NotifierChangementProfilsServeurs(TXiProfilServeur* table, TypeGenreModif genre, quint32 ident) {
    TRegistreNotifications<TXiProfilServeur>::Notifier(table, genre, ident);
}

void AjouterNotifierChangementAffectationsUtilisateurs(const TypeNotifierChangementAffectationsUtilisateurs& notifier) {
    TRegistreNotifications<TXiAffectationUtilisateur>::Ajouter(notifier);
}
void SupprimerNotifierChangementAffectationsUtilisateurs(
    const TypeNotifierChangementAffectationsUtilisateurs& notifier) {
    TRegistreNotifications<TXiAffectationUtilisateur>::Supprimer(notifier);
}
void NotifierChangementAffectationsUtilisateurs(TXiAffectationUtilisateur* table, TypeGenreModif genre,
                                                quint32 ident) {
    TRegistreNotifications<TXiAffectationUtilisateur>::Notifier(table, genre, ident);
}
