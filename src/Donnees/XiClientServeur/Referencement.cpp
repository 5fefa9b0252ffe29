/*
 * Binds each reference to a search index on its field. Valide checks a record's number against the
 * referenced table and the forbidden values, and ListeNumerosReferencant searches that index with
 * a scratch record holding the number. Traduire and the text forms build on NumeroReference.
 */
#include "Donnees/XiClientServeur/Referencement.h"

#include "Donnees/XiClientServeur/CleCardinal.h"
#include "Donnees/XiClientServeur/XiClientServeur.h"

#include <QStringList>

TReferencement::TReferencement(TXiClientServeur_& owner, TInfoChamp& champ, TXiClientServeur_& destination,
                               bool nullAutorise)
    : FChamp(champ),
      FOwner(owner),
      FTableDest(&destination),
      FNullAutorise(nullAutorise),
      FIndexRecherche(TrouverOuCreerIndex(owner, champ)) {}

// Scans the table's hooks for a simple-mode comparison index whose first field is this one. A
// unique index is returned at once, otherwise the first non-unique one found is used. Only when
// none exists is an internal index created on the field alone.
TIndexComparaison_* TReferencement::TrouverOuCreerIndex(TXiClientServeur_& owner, TInfoChamp& champ) {
    TIndexComparaison_* trouve = nullptr;
    for (qint32 i = 0; i < owner.NombreHooks(); ++i) {
        auto* index = dynamic_cast<TIndexComparaison_*>(owner.Hook(i));
        if (!index || !EstModeIndexSimple(index->FonctionMode()) || index->Champs().isEmpty() ||
            index->Champs().first() != &champ)
            continue;
        if (index->FonctionMode().Fonction == &TAuxDeclIndex::DeclIndexUnique) return index;
        if (!trouve) trouve = index;
    }
    if (trouve) return trouve;
    auto* index = TIndexComparaison_::CreateParComparateurChamps<TIndexComparaisonInterne_>(
        owner, TComparateurChamps::CreerDepuisInfosChamps({&champ}), DeclModeIndex(false));
    // The articles already there, as if they had been created since.
    for (quint32 numero : owner.ListeNumeros()) {
        index->AvantCreation(numero, owner.DonneesNumero(numero));
        index->ApresCreation(numero);
    }
    return index;
}

quint32 TReferencement::NumeroReference(const void* donnees) const { return LireCardinal(donnees, FChamp); }

void TReferencement::Traduire(void* donnees, const TFonctionTraduction& traduire) const {
    EcrireCardinal(donnees, FChamp, traduire(FTableDest, NumeroReference(donnees)));
}

bool TReferencement::Valide(const void* donnees, quint32 numeroArticle) const {
    if (!FTableDest) return true;
    const quint32 numero = NumeroReference(donnees);
    if (numero == 0) return FNullAutorise || FOwner.NullAutorise();
    if (FValeursInterdites.Contient(numero)) return false;
    // numeroArticle matters only for a self-reference. An article being created as number 12 may
    // name 12 even though the table does not hold it yet.
    return FTableDest->Existe(numero) || (AutoReference() && numero == numeroArticle);
}

QList<quint32> TReferencement::ListeNumerosReferencant(const TXiClientServeur_& table, quint32 numero,
                                                       bool ignorerAutoReference) const {
    // A field holding 0 references no article.
    if (&table != FTableDest || numero == 0) return {};
    // The key is a blank record from the referencing table's scratch buffers, holding only the
    // number in the field. It is given back when cle leaves scope, after the search.
    const TCleCardinal cle(FOwner, FChamp, numero);
    QList<quint32> numeros = FIndexRecherche->ChercherNumeros(cle.Donnees(), 1);
    // removeOne drops a single entry: the article's own number, which appears among the
    // referencing articles because it references itself.
    if (ignorerAutoReference && AutoReference()) numeros.removeOne(numero);
    return numeros;
}

QString TReferencement::ToString() const {
    QString texte = FOwner.ClassName() + QStringLiteral(" : ");
    // Only the reference's own flag is shown here, not a table-wide null allowance.
    if (FNullAutorise) texte += QStringLiteral("(null_ok) ");
    return texte + FChamp.FNomChamp + QStringLiteral(" -> ") +
           (FTableDest ? FTableDest->ClassName() : QStringLiteral("NIL"));
}

QString TReferencement::ToStringAvecNumeros(const QList<quint32>& numeros) const {
    QStringList textes;
    textes.reserve(numeros.size());
    for (quint32 numero : numeros) textes.append(QString::number(numero));
    return ToString() + u'[' + textes.join(QStringLiteral(", ")) + u']';
}
