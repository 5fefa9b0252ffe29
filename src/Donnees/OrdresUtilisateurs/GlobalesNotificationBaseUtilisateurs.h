#pragma once
// The process-wide registries of the user base's changes, one per kind of
// record: the client and server components add their callbacks when they
// are made and remove them when they go; each change applied by a change
// order is announced to every callback of its kind, in registration order.
// Main thread only.

#include "Donnees/Utilisateurs/XiUtilisateurs.h"
#include "Objets/Noyau/MulticastEvent.h"

enum TypeGenreModif : quint8 { GM_Creation, GM_Modification, GM_Suppression };
ORVO_ENUM(TypeGenreModif, GM_Creation, GM_Modification, GM_Suppression)

// (kind, ident of the changed article, its table)
using TypeNotifierChangementUtilisateurs = TMethode<TypeGenreModif, quint32, TXiUtilisateur*>;
using TypeNotifierChangementGroupesUtilisateurs = TMethode<TypeGenreModif, quint32, TXiGroupeUtilisateurs*>;
using TypeNotifierChangementProfilsServeurs = TMethode<TypeGenreModif, quint32, TXiProfilServeur*>;
using TypeNotifierChangementAffectationsUtilisateurs =
    TMethode<TypeGenreModif, quint32, TXiAffectationUtilisateur*>;

// Ajouter appends (a callback may be there twice). Supprimer removes the
// first entry of the same object and method, keeping the others' order;
// nothing when there is none. Notifier calls every callback with (kind,
// ident, table).
void AjouterNotifierChangementUtilisateurs(const TypeNotifierChangementUtilisateurs& notifier);
void SupprimerNotifierChangementUtilisateurs(const TypeNotifierChangementUtilisateurs& notifier);
void NotifierChangementUtilisateurs(TXiUtilisateur* table, TypeGenreModif genre, quint32 ident);

void AjouterNotifierChangementGroupesUtilisateurs(const TypeNotifierChangementGroupesUtilisateurs& notifier);
void SupprimerNotifierChangementGroupesUtilisateurs(const TypeNotifierChangementGroupesUtilisateurs& notifier);
void NotifierChangementGroupesUtilisateurs(TXiGroupeUtilisateurs* table, TypeGenreModif genre, quint32 ident);

void AjouterNotifierChangementProfilsServeurs(const TypeNotifierChangementProfilsServeurs& notifier);
void SupprimerNotifierChangementProfilsServeurs(const TypeNotifierChangementProfilsServeurs& notifier);
void NotifierChangementProfilsServeurs(TXiProfilServeur* table, TypeGenreModif genre, quint32 ident);

void AjouterNotifierChangementAffectationsUtilisateurs(const TypeNotifierChangementAffectationsUtilisateurs& notifier);
void SupprimerNotifierChangementAffectationsUtilisateurs(
    const TypeNotifierChangementAffectationsUtilisateurs& notifier);
void NotifierChangementAffectationsUtilisateurs(TXiAffectationUtilisateur* table, TypeGenreModif genre,
                                                quint32 ident);
