// The sheets of the group boxes and of the tab controls.

#include "Planche.h"

#include "Ihm/Affichages/Affichage.h"
#include "Ihm/Affichages/Affichages.h"
#include "Ihm/Affichages/GroupeDeTravail.h"
#include "Ihm/Affichages/Onglet.h"
#include "Ihm/Affichages/Onglets.h"
#include "Ihm/Groupes/CheckBoxGroupBox.h"
#include "Ihm/Groupes/GroupBox.h"
#include "Ihm/Images/ChargementImage.h"
#include "Ihm/Onglets/ControleCollectionAffichage.h"
#include "Ihm/Onglets/ControleOngletsEtAffichages.h"
#include "Ihm/GestionSkin/SkinData.h"

#include <QObject>

namespace {

// The model a tab control shows lives as long as its sheet.
class TPorteurModele : public QObject {
public:
    // Parented to the sheet, so the owned work group goes when the sheet does.
    TPorteurModele(QObject* parent, const QString& id) : QObject(parent), Groupe(Creer<TGroupeDeTravail>(id)) {}
    Possede<TGroupeDeTravail> Groupe;
};

// Skin data of the sheet's own, in the colour set "Violette" (the
// connection window's), its fonts the default ones.
class TSkinPlanche : public QObject {
public:
    explicit TSkinPlanche(QObject* parent) : QObject(parent) { Skin.SetSkinJeuxCouleurs(JeuxCouleursPredefinis()[8]); }
    THvbsSkinData Skin;
};

// Skin data are set only on box types derived from ISkinnable, checked at compile time, so other
// types need no SetHvSkinData.
template <class TBoite>
TBoite* NouvelleBoite(const QString& legende, THvbsSkinData& skin) {
    auto* boite = new TBoite;
    boite->SetCaption(legende);
    boite->setFixedSize(170, 80);
    if constexpr (std::is_base_of_v<ISkinnable, TBoite>) boite->SetHvSkinData(&skin);
    return boite;
}

std::unique_ptr<QWidget> PlancheGroupes(const TContextePlanche&) {
    auto planche = std::make_unique<TPlanche>(3);
    // Owned by the sheet as a QObject child; every box below points at its Skin.
    auto* skin = new TSkinPlanche(planche.get());
    THvbsSkinData& contexte = skin->Skin;
    planche->Ajouter(QStringLiteral("Boîte"), NouvelleBoite<THvCustomGroupBox>(QStringLiteral("Paramètres"), contexte));
    auto* desactivee = NouvelleBoite<THvCustomGroupBox>(QStringLiteral("Paramètres"), contexte);
    desactivee->SetEnabled(false);
    planche->Ajouter(QStringLiteral("Boîte désactivée"), desactivee);
    planche->Ajouter(QStringLiteral("Boîte skinnée"),
                     NouvelleBoite<THvSkinGroupBox>(QStringLiteral("Sécurité <b>&</b>"), contexte));
    planche->Ajouter(QStringLiteral("Boîte à case"),
                     NouvelleBoite<THvCustomCheckBoxGroupBox>(QStringLiteral("Filtrer"), contexte));
    auto* cochee = NouvelleBoite<THvSkinCheckBoxGroupBox>(QStringLiteral("Filtrer les adresses"), contexte);
    cochee->SetCBChecked(true);
    planche->Ajouter(QStringLiteral("Boîte à case skinnée, cochée"), cochee);
    auto* grisee = NouvelleBoite<THvSkinCheckBoxGroupBox>(QStringLiteral("Filtrer"), contexte);
    grisee->SetEnabled(false);
    planche->Ajouter(QStringLiteral("Boîte à case skinnée, désactivée"), grisee);
    // Children go in the order they came: last, the skin data outlive the boxes.
    skin->setParent(nullptr);
    skin->setParent(planche.get());
    planche->adjustSize();
    return planche;
}

// A work group of three tabs, the first with two displays; the middle tab
// is inactive.
TGroupeDeTravail& ConstruireGroupe(TPorteurModele& porteur) {
    TGroupeDeTravail& groupe = *porteur.Groupe;
    // The group's colour set is the one TSkinPlanche uses.
    groupe.SetJeuCouleurs(JeuxCouleursPredefinis()[8]);
    const struct {
        const char* id;
        QString libelle;
    } onglets[] = {{"PARAMCONNEX", QStringLiteral("Paramètres de connexion")},
                   {"JOURNAL", QStringLiteral("Journal")},
                   {"AIDE", QStringLiteral("Aide <i>&</i>")}};
    for (const auto& o : onglets) Creer<TOnglet>(groupe.Onglets(), QString::fromLatin1(o.id))->SetLibelle(o.libelle);
    // The first tab is found by its id, so it must match the one created above.
    auto* premier = groupe.Onglets().ChercherOnglet(QStringLiteral("PARAMCONNEX"));
    for (const char* nom : {"AffichageDansLEtablissement", "AffichageHorsEtablissement"}) {
        auto* affichage = Creer<TAffichage>(premier->Affichages(), QString::fromLatin1(nom));
        // Each display's image is loaded from the resources under its own name, and that name is
        // also its hint.
        affichage->SetImage(THvPngImage(ChargerImageRessource(TClasseGraphique::Png, QString::fromLatin1(nom)).Image()));
        affichage->SetHint(QString::fromLatin1(nom));
    }
    // Makes the first display of the first tab current, then that tab current in the group.
    premier->Affichages().SetAffichageCourant(premier->Affichages().Affichage(0));
    groupe.Onglets().SetOngletCourant(premier);
    // Marks the middle tab inactive.
    TSetupObjetAffichage::SetActif(*groupe.Onglets().ChercherOnglet(QStringLiteral("JOURNAL")), false);
    return groupe;
}

// A tab control at two widths (the narrow one in short captions) over one
// work group; `montrer` hands it the tabs.
template <class TControle>
std::unique_ptr<QWidget> PlancheControle(const QString& legende, int largeur,
                                         void (*montrer)(TControle&, TOnglets&)) {
    // Two controls over one model: one at largeur and one at half of it, e.g. 420 and 210.
    auto planche = std::make_unique<TPlanche>(1);
    TControle* controles[] = {new TControle, new TControle};
    controles[0]->setFixedWidth(largeur);
    planche->Ajouter(legende, controles[0]);
    controles[1]->setFixedWidth(largeur / 2);
    planche->Ajouter(QStringLiteral("Libellés courts"), controles[1]);
    // One holder for both controls, owned by the sheet.
    auto* porteur = new TPorteurModele(planche.get(), QStringLiteral("PRINCIPAL"));
    TGroupeDeTravail& groupe = ConstruireGroupe(*porteur);
    // Short captions are the first three characters of each caption, e.g. "Journal" gives "Jou".
    for (int i = 0; i < groupe.Onglets().Nombre(); ++i)
        groupe.Onglets().Objet(i)->SetLibelleCourt(groupe.Onglets().Objet(i)->Libelle().left(3));
    // Handed the tabs only after the group is built and its short captions are set.
    for (TControle* controle : controles) montrer(*controle, groupe.Onglets());
    planche->adjustSize();
    return planche;
}

std::unique_ptr<QWidget> PlancheControleCollection(const TContextePlanche&) {
    // The collection control is given the whole tab collection.
    return PlancheControle<THvControleCollectionAffichage>(
        QStringLiteral("Onglets"), 420,
        [](THvControleCollectionAffichage& controle, TOnglets& onglets) { controle.SetCollection(&onglets); });
}

// The work group's control: the current tab with its two display buttons.
std::unique_ptr<QWidget> PlancheOngletsEtAffichages(const TContextePlanche&) {
    // This control is given the tabs through SetOnglets, at a wider 460 pixels.
    return PlancheControle<THvControleOngletsEtAffichages>(
        QStringLiteral("Onglet courant et ses affichages"), 460,
        [](THvControleOngletsEtAffichages& controle, TOnglets& onglets) { controle.SetOnglets(&onglets); });
}

}  // namespace

// Pairs each sheet's name with the function that builds it.
std::vector<TypePlanche> PlanchesOnglets() {
    return {
        {QStringLiteral("groupes_boites"), PlancheGroupes},
        {QStringLiteral("onglets_collection"), PlancheControleCollection},
        {QStringLiteral("onglets_affichages"), PlancheOngletsEtAffichages},
    };
}
