/*
 * Keeps an ordered list of display nodes, each pointing back through FCollection. That link is how
 * insertion refuses a node held elsewhere and how removal and destruction unlink it. Update walks
 * the nodes, lets each handler set visibility and activity, and recurses into children. It reports
 * changes as bit flags and then moves the current node if needed. Addresses are IDs joined by
 * dots, built and split by the static helpers.
 */
#include "Ihm/Affichages/CollectionAffichage.h"

#include "Plateforme/Rtl/Chaines.h"

#include <algorithm>

TCollectionAffichage::~TCollectionAffichage() {
    std::vector<TObjetAffichage*> objets;
    // The list is emptied before any node is freed, and each node's link is cleared, so nothing
    // reached while freeing finds a node that is being freed.
    objets.swap(FList);
    FObjetAffichageCourant = nullptr;
    for (TObjetAffichage* objet : objets) {
        objet->FCollection = nullptr;
        objet->Free();
    }
}

int TCollectionAffichage::Ajouter(TObjetAffichage* objet) { return Inserer(objet, Nombre()); }

int TCollectionAffichage::Inserer(TObjetAffichage* objet, int index) {
    // The ID check goes through Chercher, so "Abc" is refused when "ABC" is already present.
    if (!objet || objet->FCollection || Chercher(objet->ID())) return -1;
    // For example, with three nodes an index of 7 appends at 3, and -2 inserts at 0.
    index = std::clamp(index, 0, Nombre());
    FList.insert(FList.begin() + index, objet);
    objet->FCollection = this;
    return index;
}

int TCollectionAffichage::Supprimer(TObjetAffichage* objet) {
    const auto it = std::find(FList.begin(), FList.end(), objet);
    if (it != FList.end()) {
        FList.erase(it);
        objet->FCollection = nullptr;
        // A current node that left is current no more.
        if (FObjetAffichageCourant == objet) FObjetAffichageCourant = nullptr;
    }
    return Nombre();
}

int TCollectionAffichage::IndexOf(const TObjetAffichage* objet) const {
    const auto it = std::find(FList.begin(), FList.end(), objet);
    return it == FList.end() ? -1 : int(it - FList.begin());
}

int TCollectionAffichage::NombreVisibles() const {
    return int(std::count_if(FList.begin(), FList.end(), [](const TObjetAffichage* o) { return o->Visible(); }));
}

TObjetAffichage* TCollectionAffichage::Objet(int index) const {
    return index >= 0 && index < Nombre() ? FList[size_t(index)] : nullptr;
}

TObjetAffichage* TCollectionAffichage::Chercher(const QString& id) const {
    const QString cle = MajusculesParCaractere(id);
    for (TObjetAffichage* objet : FList)
        if (MajusculesParCaractere(objet->ID()) == cle) return objet;
    return nullptr;
}

void TCollectionAffichage::SetObjetAffichageCourant(TObjetAffichage* objet) {
    // Nil clears the current node; a node of another collection leaves it unchanged.
    if (!objet || objet->FCollection == this) FObjetAffichageCourant = objet;
}

void TCollectionAffichage::Update(TObject* contexte, TChangementsUpdateCollectionAffichage& changements) {
    changements = 0;
    // A handler may add or remove nodes: the walk goes by index.
    for (int i = 0; i < Nombre(); ++i) {
        TObjetAffichage& objet = *FList[size_t(i)];
        const bool visibleAvant = objet.Visible();
        const bool actifAvant = objet.Actif();
        // The captions are copied before the handler runs, so any change it makes sets
        // CUCA_Libelles.
        const QString libelle = objet.FLibelle;
        const QString libelleCourt = objet.FLibelleCourt;
        const QString hint = objet.FHint;
        // The state starts visible, with the node's present activity and no force; the handler may
        // change any of them.
        TEtatMiseAJour etat{true, actifAvant, false};
        if (objet.SurMiseAJour) objet.SurMiseAJour(contexte, objet, etat);
        if (objet.FLibelle != libelle || objet.FLibelleCourt != libelleCourt || objet.FHint != hint)
            changements |= CUCA_Libelles;
        TCollectionAffichage* enfants = objet.Enfants();
        // Children are updated only under a node that will be visible and active. The node then
        // shows only if one of its children is visible, so a submenu whose children all hide hides
        // too.
        if (enfants && enfants->Nombre() > 0 && etat.Visible && etat.Actif) {
            TChangementsUpdateCollectionAffichage changementsEnfants = 0;
            enfants->Update(contexte, changementsEnfants);
            changements |= changementsEnfants;
            etat.Visible = enfants->NombreVisibles() > 0;
        }
        // Force makes the setters run and reports a structure change even when nothing moved.
        if (etat.Visible != visibleAvant || etat.Actif != actifAvant || etat.Force) {
            changements |= CUCA_Structure;
            TSetupObjetAffichage::SetActif(objet, etat.Actif);
            TSetupObjetAffichage::SetVisible(objet, etat.Visible);
        }
    }
    TObjetAffichage* courant = FObjetAffichageCourant;
    // The current node moves only after a structure change; when no activable successor exists, it
    // stays where it is.
    if ((changements & CUCA_Structure) && courant && !(courant->Visible() && courant->Actif()))
        if (TObjetAffichage* suivant = courant->SuivantActivable(true)) FObjetAffichageCourant = suivant;
}

QString TCollectionAffichage::FabriqueAdresse(const QString& adresse, const QString& id) {
    // An empty address with "A" gives ".A".
    return adresse + QLatin1Char('.') + id;
}

QStringList TCollectionAffichage::SplitAdresse(const QString& adresse) {
    QStringList parties;
    const qsizetype n = adresse.size();
    qsizetype i = 0;
    while (true) {
        qsizetype separateurs = 0;
        // A run of dots is skipped as one separator. "a..b" gives "a" and "b", "a.." gives "a" and
        // an empty part, and "a." gives "a" alone.
        for (; i < n && adresse[i] == QLatin1Char('.'); ++i) ++separateurs;
        if (i >= n) {
            if (separateurs >= 2) parties << QString();
            break;
        }
        const qsizetype debut = i;
        while (i < n && adresse[i] != QLatin1Char('.')) ++i;
        parties << adresse.mid(debut, i - debut);
    }
    return parties;
}
