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

// An article of the other table as it goes into this one: each reference
// renumbered through the idents. Made when needed, one at a time: a whole
// base's records are not copied aside first. No table refers to itself, so
// the renumbering does not depend on what the merge of its own table did.
template <class T>
T Entrant(TXiClientServeur<T>& autre, quint32 numero, const TReferencement::TFonctionTraduction& traduire) {
    T donnees = autre.Donnees(numero);
    for (const Possede<TReferencement>& reference : autre.ReferencesSortantes())
        reference->Traduire(&donnees, traduire);
    return donnees;
}

// Deletes the articles whose ident the incoming articles (the other table's,
// in number order) lack, modifies those they hold, creates the others. The
// answer: how many changes were refused.
template <class T>
qint32 Fusionner(TXiClientServeur<T>& table, TXiClientServeur<T>& autre, const QList<quint32>& entrants,
                 const TReferencement::TFonctionTraduction& traduire) {
    QSet<quint32> idents;
    idents.reserve(entrants.size());
    for (quint32 n : entrants) idents.insert(autre.Donnees(n).Ident);
    for (quint32 numero : table.ListeNumeros())
        if (table.Existe(numero) && !idents.contains(table.Donnees(numero).Ident)) table.Supprimer(numero);

    qint32 refuses = 0;
    QList<quint32> nouveaux;
    for (quint32 n : entrants) {
        const quint32 numero = table.NumeroDepuisIdent(autre.Donnees(n).Ident);
        if (numero == 0)
            nouveaux.append(n);
        else if (!table.Modifier(numero, Entrant(autre, n, traduire)))
            ++refuses;
    }
    for (quint32 n : nouveaux)
        if (table.Creer(Entrant(autre, n, traduire)) == 0) ++refuses;
    return refuses;
}

// Every article goes (with what references it), then every incoming article
// comes in.
template <class T>
qint32 Reconstruire(TXiClientServeur<T>& table, TXiClientServeur<T>& autre, const QList<quint32>& entrants,
                    const TReferencement::TFonctionTraduction& traduire) {
    for (quint32 numero : table.ListeNumeros())
        if (table.Existe(numero)) table.Supprimer(numero);
    qint32 refuses = 0;
    for (quint32 n : entrants)
        if (table.Creer(Entrant(autre, n, traduire)) == 0) ++refuses;
    return refuses;
}

template <class T>
void FusionnerTable(TXiClientServeur<T>& table, TXiClientServeur<T>& autre,
                    const TReferencement::TFonctionTraduction& traduire) {
    const QList<quint32> entrants = autre.ListeNumeros();
    if (Fusionner(table, autre, entrants, traduire) != 0)
        Journaliser(table, Reconstruire(table, autre, entrants, traduire));
    // Idents made here later must not take one that came in.
    table.DepasserIdent(autre.CompteurIdents());
    for (quint32 n : entrants) table.DepasserIdent(autre.Donnees(n).Ident);
}

}  // namespace

TBaseXiUtilisateurs::TBaseXiUtilisateurs(qint32 option, qint32 mode, const TypeOptionsDynamiques& options)
    : TBaseXi(option), FMode(mode), FOptions(options) {
    Construire();
}

void TBaseXiUtilisateurs::CreerTables() {
    auto utilisateurs = Possede<TXiUtilisateur>(new TXiUtilisateur(FMode, FOptions));
    auto groupes = Possede<TXiGroupeUtilisateurs>(new TXiGroupeUtilisateurs(FMode, FOptions));
    auto profils = Possede<TXiProfilServeur>(new TXiProfilServeur(FMode, FOptions));
    auto affectations = Possede<TXiAffectationUtilisateur>(
        new TXiAffectationUtilisateur(FMode, *profils, *utilisateurs, *groupes, FOptions));
    FUtilisateurs = AjouterTable(std::move(utilisateurs));
    FGroupes = AjouterTable(std::move(groupes));
    FProfils = AjouterTable(std::move(profils));
    FAffectations = AjouterTable(std::move(affectations));
}

void TBaseXiUtilisateurs::ApresReferences() {
    DefinirGestionnaireArticlesInitiaux(typeid(TXiProfilServeur),
                                        CreerRef<TGestionnaireProfilsServeursInitiauxMonoProfil>(*this));
    DefinirGestionnaireArticlesInitiaux(typeid(TXiUtilisateur), CreerRef<TGestionnaireUtilisateursInitiaux>(*this));
    DefinirGestionnaireArticlesInitiaux(typeid(TXiAffectationUtilisateur),
                                        CreerRef<TGestionnaireAffectationsUtilisateursInitiauxMonoProfil>(*this));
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
    // A number of the other base's table becomes the number of the same ident
    // in this base's table of that class (0 when unknown).
    const TReferencement::TFonctionTraduction traduire = [this](TXiClientServeur_* destination, quint32 numero) {
        TXiClientServeur_* ici = destination ? Table(typeid(*destination)) : nullptr;
        return ici ? ici->NumeroDepuisIdent(destination->IdentDepuisNumero(numero)) : 0u;
    };
    FusionnerTable(*FUtilisateurs, *autre.FUtilisateurs, traduire);
    FusionnerTable(*FGroupes, *autre.FGroupes, traduire);
    FusionnerTable(*FProfils, *autre.FProfils, traduire);
    FusionnerTable(*FAffectations, *autre.FAffectations, traduire);
}
