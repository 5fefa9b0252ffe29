#pragma once
// The connected-users list: a skinned list panel over the display table,
// filled by a data source. Relay rows show how many connections pass
// through them and fold them away on a modification request (double
// click); selected rows are disconnected through the data source, after one
// confirmation, by the connection idents read before the question. The
// selection follows the connections, not the ranks: a refill or a fold keeps
// the rows of the connections still shown selected, and drops the others.
// The durations shown are repainted every second.

#include "RelaisIhm/UtilisateursConnectes/ActionAffichageUtilisateurConnecte.h"
#include "RelaisIhm/UtilisateursConnectes/AffichageListeUtilisateurConnecte.h"
#include "RelaisIhm/UtilisateursConnectes/TextesUtilisateurConnecte.h"

#include "Ihm/ListesSkin/SkinListe.h"
#include "Ihm/PanneauxSkin/SkinFrame.h"
#include "Objets/Outils/Horloge.h"

#include <QPointer>
#include <QSet>

#include <memory>

class QMenu;
class QTimer;

class TFrameUtilisateurConnecte : public THvSkinFrame, public IActualisable {
public:
    explicit TFrameUtilisateurConnecte(QWidget* parent = nullptr, THvbsSkinData* skinData = nullptr);
    ~TFrameUtilisateurConnecte() override;

    // The previous source forgets the frame; the new one refreshes it and
    // gives the own ident; then the list is refreshed.
    void SetAction(Ref<IActionAffichageUtilisateurConnecte> action);
    // Refills the table and shows its rows.
    void Actualiser() override;

    // The list; another panel may take it in (the frame frees it all the same).
    THvSkinListe& ListeConnections() { return *FListe; }
    TAffichageListeUtilisateurConnecte& Table() { return *FTable; }
    qint32 IdentConnexionPropre() const { return FIdentPropre; }
    // 1: rows may be disconnected.
    qint32 ModeDeconnexion() const { return FModeDeconnexion; }
    void SetModeDeconnexion(qint32 mode) { FModeDeconnexion = mode; }
    // The clock of the durations shown (borrowed; the machine's by default).
    void SetHorloge(const IHorloge& horloge) { FHorloge = &horloge; }

    // Folds or unfolds a relay row's connections (at that rank of the rows
    // shown); false for any other row.
    bool BasculerDeploiement(qint32 rang);
    // Asks once, then disconnects the selected rows that may be, the last
    // selected first.
    void DeconnecterSelection();
    // The popup menu's content for the selection.
    void ConstruireMenu(QMenu& menu);

private:
    enum class TColonne { Poste, EtatCnx, Base, Mode, NomUtil, DureeCnx };

    // A row's connection: presence or connection, and ident (a present
    // client and a connected one may share an ident).
    static qint64 CleConnexion(const TypeAffUtilisateurConnecte& ligne) {
        return (qint64(ligne.Present ? 0 : 1) << 32) | quint32(ligne.IdentConnexion);
    }

    void ConstruireColonnes();
    void BrancherListe();
    QSet<qint64> ConnexionsSelectionnees();
    bool AllerA(TListCoord cellule);
    QList<TypeAffUtilisateurConnecte> LignesSelectionnees();
    void DessinerTitre(TZeBStringList& liste, qint32 colonne, qint32 ligne, QRect& rectangle);
    void DessinerCellule(TZeBStringList& liste, TColonne colonne, QRect& rectangle, TListZeBDrawState etat);
    void DessinerEtat(TZeBStringList& liste, const QRect& rectangle, const QString& decalage);
    QString TexteHint(qint32 rang, const QString& nomColonne);
    // Shows the table's rows, those of these connections selected.
    void RedessinerLignes(const QSet<qint64>& selection);

    QPointer<THvSkinListe> FListe;
    std::unique_ptr<TAffichageListeUtilisateurConnecte> FTable;
    Ref<IActionAffichageUtilisateurConnecte> FAction;
    qint32 FIdentPropre = 0;
    qint32 FModeDeconnexion = 1;
    const IHorloge* FHorloge;
    QTimer* FMinuteurDurees;
    // The row the list's walk stands on, and the one saved around a walk.
    TypeAffUtilisateurConnecte FLigne;
    quint32 FNumero = 0;
    quint32 FNumeroSauve = 0;
};
