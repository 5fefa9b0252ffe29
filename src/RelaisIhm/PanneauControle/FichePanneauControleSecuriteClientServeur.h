#pragma once
// The security control panel: what the black-list and the presence limiter
// hold now, read from the security report text. The connected addresses
// (suspended ones marked, sorted by the list's sort column) and the last
// saturations of the server on the local network. "Rafraîchir" asks the
// owner (the security parameters panel) for a new report through
// SurRafraichir; "Débloquer les IP suspendues" empties the black-list
// through the relay's door, then refreshes.
//
// Addresses, machine identifiers and times come from outside: every cell is
// plain text. A malformed record of a report is left out, the others shown,
// and the anomaly journalled once (until the report's faults change).
//
// Main thread only.

#include "RelaisIhm/AffichagesTemporaires/AffichageTemporaire.h"
#include "Relais/ParametresSecurite/DecodageRapportSecurite.h"
#include "RelaisIhm/PanneauControle/TablesAffichageSecurite.h"

#include "Ihm/Grille/TypesGrille.h"
#include "Ihm/PanneauxSkin/SkinFrame.h"
#include "Plateforme/Rtl/ChaineRessource.h"

#include <functional>

class THvLabel;
class THvSkinListe;
class THvbsSkinButton;
class TZeBStringList;

ORVO_CHAINE_RESSOURCE(PanneauControleSecurite, Rafraichir, u"Rafraîchir")
ORVO_CHAINE_RESSOURCE(PanneauControleSecurite, AdressesConnectees, u"Adresses IP connectées")
ORVO_CHAINE_RESSOURCE(PanneauControleSecurite, DebloquerIP, u"Débloquer les IP suspendues")
ORVO_CHAINE_RESSOURCE(PanneauControleSecurite, TitreSaturations,
                      u"Dernières saturations du serveur sur le réseau local (1 heure)")
ORVO_CHAINE_RESSOURCE(PanneauControleSecurite, RappelNiveau1, u"Rappel du niveau de sécurité : Désactivé")
ORVO_CHAINE_RESSOURCE(PanneauControleSecurite, RappelNiveau2,
                      u"Rappel du niveau de sécurité : Faible (seuil de 200 connexions/seconde)")
ORVO_CHAINE_RESSOURCE(PanneauControleSecurite, RappelNiveau3,
                      u"Rappel du niveau de sécurité : Moyen (seuil de 100 connexions/seconde)")
ORVO_CHAINE_RESSOURCE(PanneauControleSecurite, RappelNiveau4,
                      u"Rappel du niveau de sécurité : Élevé (seuil de 50 connexions/seconde)")
ORVO_CHAINE_RESSOURCE(PanneauControleSecurite, Dernieres60, u"Dernières connexions (60 dernières minutes)")
ORVO_CHAINE_RESSOURCE(PanneauControleSecurite, Dernieres30, u"Dernières connexions (30 dernières minutes)")
ORVO_CHAINE_RESSOURCE(PanneauControleSecurite, Dernieres10, u"Dernières connexions (10 dernières minutes)")
ORVO_CHAINE_RESSOURCE(PanneauControleSecurite, TitreDate, u"Date")
ORVO_CHAINE_RESSOURCE(PanneauControleSecurite, TitreHeure, u"Heure")
ORVO_CHAINE_RESSOURCE(PanneauControleSecurite, TitreIP, u"IP")
ORVO_CHAINE_RESSOURCE(PanneauControleSecurite, HintIP, u"Adresse IP")
ORVO_CHAINE_RESSOURCE(PanneauControleSecurite, TitreEtat, u"État")
ORVO_CHAINE_RESSOURCE(PanneauControleSecurite, HintEtat,
                      u"S : Machine dont l'adresse IP est suspendue, elle n'a momentanément pas accès au serveur")
ORVO_CHAINE_RESSOURCE(PanneauControleSecurite, TitreNbSusp, u"Nb. sus.")
ORVO_CHAINE_RESSOURCE(PanneauControleSecurite, HintNbSusp, u"Nombre de suspensions")
ORVO_CHAINE_RESSOURCE(PanneauControleSecurite, EnregistrementsIgnores,
                      u"Rapport de sécurité : enregistrements mal formés ignorés")

class TFichePanneauControleSecuriteClientServeur : public THvSkinFrame, public IAffichageTemporaire {
public:
    TFichePanneauControleSecuriteClientServeur(QWidget* parent, const TContextePanneau& contexte);
    ~TFichePanneauControleSecuriteClientServeur() override;

    // Set by the owner: reads the report again and shows it (AfficherRapport).
    std::function<void()> SurRafraichir;

    qint32 NiveauSecurite() const { return FNiveauSecurite; }
    // The level the reminder shows (1 to 4; other values leave the captions).
    void SetNiveauSecurite(int niveau);

    // Both tables filled from a report text, then PreparerListes.
    void AfficherRapport(const QString& rapport);
    // Reminder captions, columns, row counts and the sort order.
    void PreparerListes();
    // The "Rafraîchir" action.
    void Actualiser() override;

    // The connected list's order (1 to 4), from its sort column.
    qint32 OrdreTri() const { return FOrdreTri; }
    // How many records share the current record's address.
    quint32 NombreEnregistremenIPDansListeIPPosteConnecteCourant() const;

    const TPostesConnectesAffiches& TablePostesConnectes() const { return FPostesConnectes; }
    const TSaturationsAffichees& TableSaturations() const { return FSaturations; }

    THvLabel* LabelDerniereConnexion;
    THvbsSkinButton* ZeBSpeedButtonRafraichir;
    THvLabel* LabelIPPosteConnecte;
    THvSkinListe* ZeBSortedStringListIPPosteConnecte;
    THvbsSkinButton* HvbsSkinButtonViderListeIPSuspendues1;
    THvLabel* LabelRappelNiveauSecurite;
    THvLabel* Labeltitredernieresaturation;
    THvSkinListe* ZeBStringListSaturation;

protected:
    void resizeEvent(QResizeEvent* evenement) override;

private:
    static constexpr int kLargeurDateSaturation = 220;
    static constexpr int kLargeurDateSaturationMin = 100;

    // The saturations' date column in the width their list has.
    void AjusterColonneDate();
    void ZeBSpeedButtonRafraichirClick();
    void HvbsSkinButtonViderListeIPSuspendues1Click();
    void AfficherRappelNiveau();
    void PreparerListeSaturations();
    void PreparerListePostesConnectes();
    void JournaliserRejets(const QStringList& rejets);

    // The row asked made current: false beyond the last record.
    bool AllerAuPoste(TListCoord cellule);
    bool AllerASaturation(TListCoord cellule);
    void DessinerTitre(TZeBStringList& liste, QRect& rectangle, const QString& titre);
    void DessinerCelluleConnexion(TZeBStringList& liste, qint32 colonne, QRect& rectangle);
    void DessinerCelluleSaturation(TZeBStringList& liste, bool date, QRect& rectangle);

    Ref<IVueServeurRazide> FServeur;
    TPostesConnectesAffiches FPostesConnectes;
    TSaturationsAffichees FSaturations;
    QString FPostesIdentifies;  // the report's identified-machine section, kept
    QStringList FRejetsJournalises;
    qint32 FNiveauSecurite = 3;
    qint32 FOrdreTri = opcHeure;
    quint32 FPosteCourant = 0;       // number of the row being drawn
    quint32 FSaturationCourante = 0;
    bool FPreparation = false;
};
