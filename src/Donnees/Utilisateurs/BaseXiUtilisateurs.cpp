#include "Donnees/Utilisateurs/BaseXiUtilisateurs.h"

#include "Donnees/Utilisateurs/ArticlesInitiauxUtilisateurs.h"
#include "Objets/Services/JournauxEvenements.h"
#include "Plateforme/Rtl/ChaineRessource.h"
#include "Plateforme/Rtl/Format.h"

#include <QSet>

ORVO_CHAINE_RESSOURCE(BaseUti, CategorieBase, u"Base")
ORVO_CHAINE_RESSOURCE(BaseUti, PrioriteAvertissement, u"Avertissement")
ORVO_CHAINE_RESSOURCE(BaseUti, TableReconstruite_S, u"Table %s reconstruite lors de la synchronisation")
ORVO_CHAINE_RESSOURCE(BaseUti, ArticlesRefuses_D, u"%d article(s) refusé(s)")

namespace {

template <class T>
void MarquerNonSynchronises(TXiClientServeur<T>& table) {
    for (quint32 numero : table.ListeNumeros()) {
        T donnees = table.Donnees(numero);
        donnees.Synchronise = false;
        table.Modifier(numero, donnees);
    }
}

template <class T>
void SupprimerNonSynchronises(TXiClientServeur<T>& table) {
    for (quint32 numero : table.ListeNumeros())
        if (table.Existe(numero) && !table.Donnees(numero).Synchronise) table.Supprimer(numero);
}

void Journaliser(const TXi_& table, qint32 refuses) {
    Ref<IJournauxEvenements> journaux;
    if (!TryGetJournauxEvenements(journaux)) return;
    journaux->AjouterEvenement(BaseUti_RS_CategorieBase.Texte(), BaseUti_RS_PrioriteAvertissement.Texte(),
                               Format(BaseUti_RS_TableReconstruite_S.Texte(), {table.ClassName()}),
                               Format(BaseUti_RS_ArticlesRefuses_D.Texte(), {refuses}), 0);
}

// The records of the other table, in number order, as they go into this one.
template <class T, class Traduire>
QList<T> RecordsEntrants(TXiClientServeur<T>& autre, Traduire traduire) {
    QList<T> records;
    for (quint32 numero : autre.ListeNumeros()) {
        T donnees = autre.Donnees(numero);
        traduire(donnees);
        records.append(donnees);
    }
    return records;
}

// Deletes the articles whose ident the incoming records lack, modifies those
// they hold, creates the others. The answer: how many changes were refused.
template <class T>
qint32 Fusionner(TXiClientServeur<T>& table, const QList<T>& entrants) {
    QSet<quint32> idents;
    for (const T& donnees : entrants) idents.insert(donnees.Ident);
    for (quint32 numero : table.ListeNumeros())
        if (table.Existe(numero) && !idents.contains(table.Donnees(numero).Ident)) table.Supprimer(numero);

    qint32 refuses = 0;
    QList<const T*> nouveaux;
    for (const T& donnees : entrants) {
        const quint32 numero = table.NumeroDepuisIdent(donnees.Ident);
        if (numero == 0)
            nouveaux.append(&donnees);
        else if (!table.Modifier(numero, donnees))
            ++refuses;
    }
    for (const T* donnees : nouveaux)
        if (table.Creer(*donnees) == 0) ++refuses;
    return refuses;
}

// Every article goes (with what references it), then every incoming record
// comes in.
template <class T>
qint32 Reconstruire(TXiClientServeur<T>& table, const QList<T>& entrants) {
    for (quint32 numero : table.ListeNumeros())
        if (table.Existe(numero)) table.Supprimer(numero);
    qint32 refuses = 0;
    for (const T& donnees : entrants)
        if (table.Creer(donnees) == 0) ++refuses;
    return refuses;
}

template <class T, class Traduire>
void FusionnerTable(TXiClientServeur<T>& table, TXiClientServeur<T>& autre, Traduire traduire) {
    const QList<T> entrants = RecordsEntrants(autre, traduire);
    if (Fusionner(table, entrants) != 0) Journaliser(table, Reconstruire(table, entrants));
    // Idents made here later must not take one that came in.
    quint32 compteur = qMax(table.CompteurIdents(), autre.CompteurIdents());
    for (const T& donnees : entrants) compteur = qMax(compteur, donnees.Ident);
    if (compteur != table.CompteurIdents()) table.FixerCompteurIdents(compteur);
}

// A number of the other base's table, as the number of the same ident here
// (0 when unknown).
quint32 Traduire(quint32 numero, const TXiClientServeur_& autre, TXiClientServeur_& table) {
    return table.NumeroDepuisIdent(autre.IdentDepuisNumero(numero));
}

}  // namespace

TBaseXiUtilisateurs::TBaseXiUtilisateurs(qint32 option, qint32 mode, const TypeOptionsDynamiques& options)
    : TBaseXi(option), FMode(mode), FOptions(options) {
    Construire();
}

void TBaseXiUtilisateurs::CreerTables() {
    auto utilisateurs = Possede<TXiUtilisateur>(new TXiUtilisateur(FOptions));
    auto groupes = Possede<TXiGroupeUtilisateurs>(new TXiGroupeUtilisateurs(FOptions));
    auto profils = Possede<TXiProfilServeur>(new TXiProfilServeur(FOptions));
    auto affectations =
        Possede<TXiAffectationUtilisateur>(new TXiAffectationUtilisateur(*profils, *utilisateurs, *groupes, FOptions));
    FUtilisateurs = AjouterTable(std::move(utilisateurs));
    FGroupes = AjouterTable(std::move(groupes));
    FProfils = AjouterTable(std::move(profils));
    FAffectations = AjouterTable(std::move(affectations));
}

void TBaseXiUtilisateurs::ApresReferences() {
    DefinirGestionnaireArticlesInitiaux(typeid(TXiProfilServeur),
                                        Possede<TGestionnaireArticlesInitiaux>(
                                            new TGestionnaireProfilsServeursInitiauxMonoProfil(*this)));
    DefinirGestionnaireArticlesInitiaux(
        typeid(TXiUtilisateur), Possede<TGestionnaireArticlesInitiaux>(new TGestionnaireUtilisateursInitiaux(*this)));
    DefinirGestionnaireArticlesInitiaux(typeid(TXiAffectationUtilisateur),
                                        Possede<TGestionnaireArticlesInitiaux>(
                                            new TGestionnaireAffectationsUtilisateursInitiauxMonoProfil(*this)));
}

void TBaseXiUtilisateurs::MarquerNonSynchronises() {
    ::MarquerNonSynchronises(*FUtilisateurs);
    ::MarquerNonSynchronises(*FGroupes);
    ::MarquerNonSynchronises(*FProfils);
    ::MarquerNonSynchronises(*FAffectations);
}

void TBaseXiUtilisateurs::SupprimerNonSynchronises() {
    ::SupprimerNonSynchronises(*FUtilisateurs);
    ::SupprimerNonSynchronises(*FGroupes);
    ::SupprimerNonSynchronises(*FProfils);
    ::SupprimerNonSynchronises(*FAffectations);
}

void TBaseXiUtilisateurs::FusionnerDepuis(TBaseXiUtilisateurs& autre) {
    auto tel = [](auto&) {};
    FusionnerTable(*FUtilisateurs, *autre.FUtilisateurs, tel);
    FusionnerTable(*FGroupes, *autre.FGroupes, tel);
    FusionnerTable(*FProfils, *autre.FProfils, tel);
    FusionnerTable(*FAffectations, *autre.FAffectations, [&](TypeAffectationUtilisateur& affectation) {
        affectation.NumeroProfilServeur = Traduire(affectation.NumeroProfilServeur, *autre.FProfils, *FProfils);
        affectation.NumeroUtilisateur = Traduire(affectation.NumeroUtilisateur, *autre.FUtilisateurs, *FUtilisateurs);
        affectation.NumeroGroupeUtilisateurs =
            Traduire(affectation.NumeroGroupeUtilisateurs, *autre.FGroupes, *FGroupes);
    });
}
