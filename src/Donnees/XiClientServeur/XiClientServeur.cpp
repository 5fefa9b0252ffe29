/*
 * Implements the client-server table in three parts: translation between idents and article
 * numbers through an index on the Cardinal "ident" field, the ident counter that level snapshots
 * save and restore, and the links between referencing and referenced tables. Each outgoing
 * reference is owned by the referencing table. The destination table keeps a borrowed pointer to
 * it in its incoming list, so both lists must change together, as declaration and destruction do.
 * A deletion with a check reads the incoming list before it goes to the persistence or to the
 * plain deletion.
 */
#include "Donnees/XiClientServeur/XiClientServeur.h"

#include "Donnees/XiClientServeur/CleCardinal.h"
#include "Donnees/XiClientServeur/ExceptionsXiCS.h"
#include "Donnees/XiClientServeur/HookReferencements.h"
#include "Donnees/Tables/ExceptionsXi.h"
#include "Donnees/Tables/StatutXi.h"
#include "Plateforme/Rtl/Format.h"

#include <algorithm>
#include <limits>

// Format fills the %s markers: the field name in the first string, then the index's class name and
// the table's class name in the third.
ORVO_CHAINE_RESSOURCE(XiCS, ChampReferencementInvalide_S,
                      u"Référencement impossible : le champ \"%s\" n'existe pas ou n'est pas un Cardinal")
ORVO_CHAINE_RESSOURCE(XiCS, CompteurIdentsEpuise, u"Plus aucun ident disponible")
ORVO_CHAINE_RESSOURCE(XiCS, IndexAutreTable_SS, u"L'index %s n'appartient pas à la table %s")

TXiClientServeur_::TXiClientServeur_(const TDescripteurArticle& descripteur, const TypeOptionsDynamiques& options,
                                     TypeModeIndexIdent modeIndexIdent)
    : TXiCourant(descripteur, options) {
    TInfoChamp* champ = InfosChamps().GetInfoChamp(QStringLiteral("ident"));
    // When EstCardinal rejects the field, the table has no ident: FChampIdent and FIndexIdent stay
    // nil, and every conversion answers 0.
    if (!EstCardinal(champ)) return;
    FChampIdent = champ;
    // The index compares on the ident field alone, and it is declared unique only in Unique mode.
    if (modeIndexIdent != TypeModeIndexIdent::Aucun)
        FIndexIdent = TIndexComparaison_::CreateParComparateurChamps(
            *this, TComparateurChamps::CreerDepuisInfosChamps({champ}),
            DeclModeIndex(modeIndexIdent == TypeModeIndexIdent::Unique));
}

TXiClientServeur_::~TXiClientServeur_() {
    // Another table's reference into this one loses its destination, so that table never follows a
    // pointer to a destroyed table; self-references are skipped because this table owns them and
    // they go with it.
    for (TReferencement* entrante : FReferencesEntrantes)
        if (&entrante->Owner() != this) entrante->FTableDest = nullptr;
    for (const Possede<TReferencement>& sortante : FReferencesSortantes) {
        TXiClientServeur_* destination = sortante->TableDestination();
        // A nil destination has already been destroyed and has cleared it (above), so only living
        // other tables are unlinked from.
        if (destination && destination != this) destination->FReferencesEntrantes.removeOne(sortante.get());
    }
}

bool TXiClientServeur_::ChercherInterface(const TGUID& iid, void** obj) {
    // The IXiClientServeur interface is answered here before the base class is asked.
    return ChercherParmi<IXiClientServeur>(this, iid, obj) || TXiCourant::ChercherInterface(iid, obj);
}

void TXiClientServeur_::VerifierIndex(const TIndexComparaison_& index) const {
    if (&index.Table() != this)
        throw EArgumentException(Format(XiCS_RS_IndexAutreTable_SS.Texte(), {index.ClassName(), ClassName()}));
}

// ---------------------------------------------------------------------------
// Idents.

quint32 TXiClientServeur_::NumeroDepuisIdent(quint32 ident) {
    if (!FIndexIdent || ident == 0) return 0;
    // The ident is laid into a key record on the ident field, so the index compares it as it would
    // an article.
    const TCleCardinal cle(*this, *FChampIdent, ident);
    return FIndexIdent->ChercherNumero(cle.Donnees());
}

quint32 TXiClientServeur_::IdentDepuisNumero(quint32 numero) const {
    if (!FIndexIdent) return 0;
    const TArticleXi_* article = Article(numero, maNil);
    // A nil article gives 0, like a table without an index.
    return article ? LireCardinal(DonneesArticle(article), *FChampIdent) : 0;
}

quint32 TXiClientServeur_::NumeroDepuisIdentExistant(quint32 ident) {
    if (ident == 0) return 0;
    const quint32 numero = NumeroDepuisIdent(ident);
    // Ident 0 was handled above, so a 0 here means an unknown ident or a table without an index.
    if (numero == 0) throw EExceptionArticleInexistant(this, ident);
    return numero;
}

quint32 TXiClientServeur_::IdentDepuisNumeroExistant(quint32 numero) const {
    if (numero == 0) return 0;
    // Existence is checked first: a missing article raises, but an existing one in a table without
    // an index still answers 0.
    if (!Existe(numero)) throw EExceptionArticleInexistant(this, numero);
    return IdentDepuisNumero(numero);
}

// The counter is part of the table's state: a level asked for opens first,
// so that rolling it back gives the idents back.
quint32 TXiClientServeur_::NouvelIdent() {
    // 0 means no ident: the counter never wraps round to it.
    if (FCompteurIdents == std::numeric_limits<quint32>::max()) throw EOverflow(XiCS_RS_CompteurIdentsEpuise.Texte());
    OuvrirNiveauEnAttente();
    // For example, with the counter at 41 the level opens holding 41 and the call answers 42;
    // rolling back restores 41, so 42 is given out again.
    return ++FCompteurIdents;
}

void TXiClientServeur_::FixerCompteurIdents(quint32 valeur) {
    // The level is opened before the write, as in NouvelIdent, so a rollback also undoes a counter
    // fixed on reading or by DepasserIdent.
    OuvrirNiveauEnAttente();
    FCompteurIdents = valeur;
}

std::unique_ptr<TInstantaneXi> TXiClientServeur_::CreerInstantane() const {
    return std::make_unique<TInstantaneXiClientServeur>();
}

void TXiClientServeur_::CopierEtat(TInstantaneXi& instantane, TSensCopie sens) {
    // The base state is copied first in both directions; the cast holds for snapshots made by
    // CreerInstantane.
    TXiCourant::CopierEtat(instantane, sens);
    auto& etat = static_cast<TInstantaneXiClientServeur&>(instantane);
    if (sens == TSensCopie::VersInstantane)
        etat.CompteurIdents = FCompteurIdents;
    else
        FCompteurIdents = etat.CompteurIdents;
}

// ---------------------------------------------------------------------------
// References.

void TXiClientServeur_::DeclarerReferencement(const QString& champ, TXiClientServeur_& destination,
                                              bool nullAutorise) {
    const QList<TInfoChamp*> champs = InfosChamps().GetChamps(champ);
    // An empty list means no field of that name. One non-Cardinal element of "Tab[*]" rejects the
    // whole declaration, before anything is added.
    if (champs.isEmpty() || !std::all_of(champs.begin(), champs.end(), EstCardinal))
        throw Exception(Format(XiCS_RS_ChampReferencementInvalide_S.Texte(), {champ}));
    // The hook is added only at the first declaration, and later ones reuse it.
    if (!FHookReferencements) {
        FHookReferencements =
            static_cast<THookReferencements*>(AjouterHook(Possede<THookXi>(new THookReferencements(*this))));
    }
    for (TInfoChamp* info : champs) {
        FReferencesSortantes.push_back(
            Possede<TReferencement>(new TReferencement(*this, *info, destination, nullAutorise)));
        // The destination borrows the reference this table has just taken ownership of, and each
        // destructor unlinks its own side.
        destination.FReferencesEntrantes.append(FReferencesSortantes.back().get());
    }
}

bool TXiClientServeur_::EstReference(quint32 numero) const {
    // The search stops at the first incoming reference that lists some referencing article.
    return std::any_of(FReferencesEntrantes.begin(), FReferencesEntrantes.end(), [&](const TReferencement* entrante) {
        return !entrante->ListeNumerosReferencant(*this, numero, true).isEmpty();
    });
}

qint32 TXiClientServeur_::NombreReferencants(quint32 numero) const {
    qint32 nombre = 0;
    // The sizes of the lists from every incoming reference are summed.
    for (const TReferencement* entrante : FReferencesEntrantes)
        nombre += qint32(entrante->ListeNumerosReferencant(*this, numero, true).size());
    return nombre;
}

void TXiClientServeur_::SupprimerAvecControle(quint32 numero) {
    // Article 0 skips the check. The check precedes both paths, so a referenced article is refused
    // before the persistence sees it.
    if (numero != 0 && EstReference(numero)) throw EExceptionReferencementArticleSurSuppression(*this, numero);
    if (FPersistance) {
        FPersistance->Supprimer(numero);
        return;
    }
    if (Supprimer(numero)) return;
    // A false from Supprimer is told apart by the status: a hook's refusal, otherwise a missing
    // article.
    if (Statut() == StatutXi::SuppressionRefusee) throw EExceptionSuppressionImpossible();
    throw EExceptionArticleInexistant(this, numero);
}
