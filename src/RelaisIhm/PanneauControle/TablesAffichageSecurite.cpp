#include "RelaisIhm/PanneauControle/TablesAffichageSecurite.h"

#include "Objets/Outils/Comparaisons.h"

#include <vector>

namespace {

using TypePosteAffiche = TypePointeurAffichageIPPosteConnecte;

qint32 ComparerSaturationsAffichees(const void*, const void* a, const void* b, qint32) {
    // Newest first.
    return ComparerValeurs(double(static_cast<const TypePointeurAffichageDateHeureSaturation*>(b)->DateHeureSaturation),
                           double(static_cast<const TypePointeurAffichageDateHeureSaturation*>(a)->DateHeureSaturation));
}

const TypePosteAffiche& PosteAffiche(const void* article) { return *static_cast<const TypePosteAffiche*>(article); }

qint32 ComparerAdressesAffichees(const TypePosteAffiche& p, const TypePosteAffiche& q) {
    if (const qint32 r = ComparerValeurs(ValeurAdressePosteConnecte(p), ValeurAdressePosteConnecte(q))) return r;
    return ComparerValeurs(QString::compare(p.IdentifiantMachine, q.IdentifiantMachine, Qt::CaseSensitive), 0);
}

qint32 ComparerPostesParHeure(const void*, const void* a, const void* b, qint32) {
    if (const qint32 r = ComparerValeurs(double(PosteAffiche(b).Heure), double(PosteAffiche(a).Heure))) return r;
    return ComparerAdressesAffichees(PosteAffiche(a), PosteAffiche(b));
}

qint32 ComparerPostesParAdresse(const void*, const void* a, const void* b, qint32) {
    return ComparerAdressesAffichees(PosteAffiche(a), PosteAffiche(b));
}

qint32 ComparerPostesParEtat(const void*, const void* a, const void* b, qint32) {
    if (const qint32 r = ComparerValeurs(PosteAffiche(b).EnBlackListe, PosteAffiche(a).EnBlackListe)) return r;
    return ComparerAdressesAffichees(PosteAffiche(a), PosteAffiche(b));
}

qint32 ComparerPostesParSuspensions(const void*, const void* a, const void* b, qint32) {
    if (const qint32 r = ComparerValeurs(PosteAffiche(b).NombreSuspension, PosteAffiche(a).NombreSuspension)) return r;
    return ComparerAdressesAffichees(PosteAffiche(a), PosteAffiche(b));
}

}  // namespace

TXiPointeurAffichageDateHeureSaturation::TXiPointeurAffichageDateHeureSaturation() {
    FParDate = CreerIndex(TFonctionComparaison{&ComparerSaturationsAffichees, nullptr}, DeclModeIndex(false));
}

void TXiPointeurAffichageDateHeureSaturation::Remplir(
    const QList<TypePointeurAffichageDateHeureSaturation>& saturations) {
    Vider();
    for (const TypePointeurAffichageDateHeureSaturation& saturation : saturations) Creer(saturation);
    while (FParDate->NombreArticles() > kNombreMaxSaturations)
        Supprimer(FParDate->NumeroAuRang(FParDate->NombreArticles()));
}

// Not unique: a report may name a record twice; equal keys keep the
// report's order.
TXiPointeurAffichageIPPosteConnecte::TXiPointeurAffichageIPPosteConnecte() {
    FParHeure = CreerIndex(TFonctionComparaison{&ComparerPostesParHeure, nullptr}, DeclModeIndex(false));
    FParAdresse = CreerIndex(TFonctionComparaison{&ComparerPostesParAdresse, nullptr}, DeclModeIndex(false));
    FParEtat = CreerIndex(TFonctionComparaison{&ComparerPostesParEtat, nullptr}, DeclModeIndex(false));
    FParSuspensions = CreerIndex(TFonctionComparaison{&ComparerPostesParSuspensions, nullptr}, DeclModeIndex(false));
}

void TXiPointeurAffichageIPPosteConnecte::Remplir(const QList<TypePointeurAffichageIPPosteConnecte>& postes) {
    Vider();
    QHash<quint32, quint32> machines;  // machine records by address
    FNombreParAdresse.clear();
    for (const TypePosteAffiche& poste : postes) {
        Creer(poste);
        ++FNombreParAdresse[ValeurAdressePosteConnecte(poste)];
        if (!poste.IdentifiantMachine.isEmpty()) ++machines[ValeurAdressePosteConnecte(poste)];
    }
    std::vector<quint32> seuls;
    for (const quint32 numero : FParHeure->ListeNumeros()) {
        const TypePosteAffiche& poste = Donnees(numero);
        const quint32 adresse = ValeurAdressePosteConnecte(poste);
        if (poste.IdentifiantMachine.isEmpty() && FNombreParAdresse.value(adresse) == 2 && machines.value(adresse) == 1)
            seuls.push_back(numero);
    }
    for (const quint32 numero : seuls) {
        --FNombreParAdresse[ValeurAdressePosteConnecte(Donnees(numero))];
        Supprimer(numero);
    }
}

TIndexComparaison_& TXiPointeurAffichageIPPosteConnecte::Index(qint32 ordre) const {
    switch (ordre) {
        case opcAdresse: return *FParAdresse;
        case opcEtat: return *FParEtat;
        case opcSuspensions: return *FParSuspensions;
        default: return *FParHeure;
    }
}

quint32 TXiPointeurAffichageIPPosteConnecte::NombreMemeAdresse(const TypePointeurAffichageIPPosteConnecte& poste) const {
    return FNombreParAdresse.value(ValeurAdressePosteConnecte(poste));
}
