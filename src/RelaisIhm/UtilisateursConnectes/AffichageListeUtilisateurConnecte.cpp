/*
 * Holds the rows of the connected-users list, numbered from 1 in the order they are added. It
 * derives, lazily, the sorted ranks of the rows shown and an index of connections by parent ident.
 * Ajouter, Vider and a change of Affiche clear FOrdonne. The const readers call Ordonner, which
 * rebuilds both views only when that flag is false, so a batch of additions costs one sort.
 * Deploye is stored but does not affect the order.
 */
#include "RelaisIhm/UtilisateursConnectes/AffichageListeUtilisateurConnecte.h"

#include <algorithm>
#include <tuple>

void TAffichageListeUtilisateurConnecte::Vider() {
    FLignes.clear();
    FOrdonne = false;
}

quint32 TAffichageListeUtilisateurConnecte::Ajouter(const TLigneUtilisateurConnecte& ligne) {
    TypeAffUtilisateurConnecte affichee;
    // Copies the base part only; the new row keeps Affiche and Deploye at their default true.
    static_cast<TLigneUtilisateurConnecte&>(affichee) = ligne;
    FLignes.append(affichee);
    FOrdonne = false;
    // The count after appending is the new row's number: the first row added gets 1.
    return quint32(FLignes.size());
}

bool TAffichageListeUtilisateurConnecte::Lire(quint32 numero, TypeAffUtilisateurConnecte& ligne) const {
    // Number 0 is never a row; the callers use it to mean "none".
    if (numero < 1 || numero > quint32(FLignes.size())) return false;
    ligne = FLignes[qsizetype(numero) - 1];
    return true;
}

void TAffichageListeUtilisateurConnecte::Ordonner() const {
    if (FOrdonne) return;
    FAffichees.clear();
    FParParent.clear();
    for (quint32 numero = 1; numero <= quint32(FLignes.size()); ++numero) {
        const TypeAffUtilisateurConnecte& ligne = FLignes[qsizetype(numero) - 1];
        if (ligne.Affiche) FAffichees.append(numero);
        // Presences are never indexed as children; only connections are filed under their parent's
        // ident.
        if (!ligne.Present) FParParent[ligne.IdentConnexionParent].append(numero);
    }
    // False sorts before true, so connections come before presences. Rows with equal keys are
    // ordered by identity text, and stable_sort keeps the order of addition for full ties.
    std::stable_sort(FAffichees.begin(), FAffichees.end(), [this](quint32 a, quint32 b) {
        const TypeAffUtilisateurConnecte& p = FLignes[qsizetype(a) - 1];
        const TypeAffUtilisateurConnecte& q = FLignes[qsizetype(b) - 1];
        const auto cle = [](const TypeAffUtilisateurConnecte& l) {
            return std::make_tuple(l.Present, l.IdentConnexionParent, l.IdentConnexion, l.GenreUtilisateur);
        };
        if (cle(p) != cle(q)) return cle(p) < cle(q);
        return QString::compare(p.StrIdentite, q.StrIdentite) < 0;
    });
    FOrdonne = true;
}

bool TAffichageListeUtilisateurConnecte::LireLigneAffichee(qint32 rang, quint32& numero,
                                                           TypeAffUtilisateurConnecte& ligne) const {
    Ordonner();
    // Ranks count only the rows shown. Outside 1 to the number shown, the rank gives 0 and false.
    numero = rang >= 1 && rang <= FAffichees.size() ? FAffichees[rang - 1] : 0;
    return numero != 0 && Lire(numero, ligne);
}

qint32 TAffichageListeUtilisateurConnecte::NombreLignesAffichees() const {
    Ordonner();
    return qint32(FAffichees.size());
}

QList<quint32> TAffichageListeUtilisateurConnecte::Enfants(quint32 numero) const {
    TypeAffUtilisateurConnecte cle;
    // A presence or a bad number has no children.
    if (!Lire(numero, cle) || cle.Present) return {};
    Ordonner();
    // The list is taken from the index under this row's own IdentConnexionParent. Only the rows
    // whose EstEnfant is true are kept, whether they are shown or not.
    QList<quint32> enfants = FParParent.value(cle.IdentConnexionParent);
    enfants.removeIf([this](quint32 n) { return !FLignes[qsizetype(n) - 1].EstEnfant(); });
    return enfants;
}

void TAffichageListeUtilisateurConnecte::SetDeploye(quint32 numero, bool valeur) {
    if (numero < 1 || numero > quint32(FLignes.size())) return;
    FLignes[qsizetype(numero) - 1].Deploye = valeur;
}

void TAffichageListeUtilisateurConnecte::SetAffiche(quint32 numero, bool valeur) {
    if (numero < 1 || numero > quint32(FLignes.size())) return;
    TypeAffUtilisateurConnecte& ligne = FLignes[qsizetype(numero) - 1];
    // Setting the same value leaves the sorted views as they are.
    if (ligne.Affiche == valeur) return;
    ligne.Affiche = valeur;
    FOrdonne = false;
}
