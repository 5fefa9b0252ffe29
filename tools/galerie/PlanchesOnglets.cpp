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
#include "Ihm/Skin/SkinData.h"

#include <QObject>

namespace {

// The model a tab control shows lives as long as its sheet.
class TPorteurModele : public QObject {
public:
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
    groupe.SetJeuCouleurs(JeuxCouleursPredefinis()[8]);
    const struct {
        const char* id;
        QString libelle;
    } onglets[] = {{"PARAMCONNEX", QStringLiteral("Paramètres de connexion")},
                   {"JOURNAL", QStringLiteral("Journal")},
                   {"AIDE", QStringLiteral("Aide <i>&</i>")}};
    for (const auto& o : onglets) Creer<TOnglet>(groupe.Onglets(), QString::fromLatin1(o.id))->SetLibelle(o.libelle);
    auto* premier = groupe.Onglets().ChercherOnglet(QStringLiteral("PARAMCONNEX"));
    for (const char* nom : {"AffichageDansLEtablissement", "AffichageHorsEtablissement"}) {
        auto* affichage = Creer<TAffichage>(premier->Affichages(), QString::fromLatin1(nom));
        affichage->SetImage(THvPngImage(ChargerImageRessource(TClasseGraphique::Png, QString::fromLatin1(nom)).Image()));
        affichage->SetHint(QString::fromLatin1(nom));
    }
    premier->Affichages().SetAffichageCourant(premier->Affichages().Affichage(0));
    groupe.Onglets().SetOngletCourant(premier);
    TSetupObjetAffichage::SetActif(*groupe.Onglets().ChercherOnglet(QStringLiteral("JOURNAL")), false);
    return groupe;
}

std::unique_ptr<QWidget> PlancheControleCollection(const TContextePlanche&) {
    auto planche = std::make_unique<TPlanche>(1);
    auto* controle = new THvControleCollectionAffichage;
    controle->setFixedWidth(420);
    planche->Ajouter(QStringLiteral("Onglets"), controle);
    auto* etroit = new THvControleCollectionAffichage;
    etroit->setFixedWidth(200);
    planche->Ajouter(QStringLiteral("Libellés courts"), etroit);
    auto* porteur = new TPorteurModele(planche.get(), QStringLiteral("G"));
    TGroupeDeTravail& groupe = ConstruireGroupe(*porteur);
    for (TObjetAffichage* objet : {groupe.Onglets().Objet(0), groupe.Onglets().Objet(1), groupe.Onglets().Objet(2)})
        objet->SetLibelleCourt(objet->Libelle().left(3));
    controle->SetCollection(&groupe.Onglets());
    etroit->SetCollection(&groupe.Onglets());
    planche->adjustSize();
    return planche;
}

// The work group's control: the current tab with its two display buttons,
// and the same control too narrow, in short captions.
std::unique_ptr<QWidget> PlancheOngletsEtAffichages(const TContextePlanche&) {
    auto planche = std::make_unique<TPlanche>(1);
    auto* controle = new THvControleOngletsEtAffichages;
    controle->setFixedWidth(460);
    planche->Ajouter(QStringLiteral("Onglet courant et ses affichages"), controle);
    auto* etroit = new THvControleOngletsEtAffichages;
    etroit->setFixedWidth(230);
    planche->Ajouter(QStringLiteral("Libellés courts"), etroit);
    auto* porteur = new TPorteurModele(planche.get(), QStringLiteral("PRINCIPAL"));
    TGroupeDeTravail& groupe = ConstruireGroupe(*porteur);
    for (TObjetAffichage* objet : {groupe.Onglets().Objet(0), groupe.Onglets().Objet(1), groupe.Onglets().Objet(2)})
        objet->SetLibelleCourt(objet->Libelle().left(3));
    controle->SetOnglets(&groupe.Onglets());
    etroit->SetOnglets(&groupe.Onglets());
    planche->adjustSize();
    return planche;
}

}  // namespace

std::vector<TypePlanche> PlanchesOnglets() {
    return {
        {QStringLiteral("groupes_boites"), PlancheGroupes},
        {QStringLiteral("onglets_collection"), PlancheControleCollection},
        {QStringLiteral("onglets_affichages"), PlancheOngletsEtAffichages},
    };
}
