/*
 * Shows the address ranges of one kind (FGenre) from the shared address table as a two-column list
 * of first and last addresses, below a title row and a creation row. A range is typed in the
 * creation row: the first address waits in FEnAttente until the last one completes it, and the
 * pair goes to SurNouvellePlage. Deletion sends the chosen range ids to SurSuppressionPlages; the
 * list never changes the table itself. Afficher reloads the ids into FArticles, and Aller points
 * FCourant at a row's range before it is drawn.
 */
#include "RelaisIhm/FenetreParametresSecurite/ListeAdressesSecurite.h"

#include "Ihm/Editeurs/SaisiesCellule.h"
#include "Ihm/Listes/TexteCellule.h"
#include "Objets/Services/BoitesMessage.h"
#include "Relais/ParametresSecurite/TexteParametresSecurite.h"

#include <QPointer>

#include <optional>
#include <utility>

TListeAdressesSecurite::TListeAdressesSecurite(QWidget* parent, TAdressesSecurite& table)
    : THvSkinListe(parent), FTable(table) {
    SetRowCount(2);
    // With two fixed rows, grid row 2 is FArticles[0] in Aller.
    SetFixedRows(2);  // the title row, then the creation row
    Liste().SetFixedCols(0);
    SetZeBOptions(AvecCreation | AvecSuppression);
    SetScrollBars(ssVertical);
    for (const char* nom : {"ColIp1", "ColIp2"})
        AjouterColonne(
            QString::fromLatin1(nom), kLargeurColonne,
            [this](TZeBStringList* l, qint32 col, qint32, QRect& r, TListZeBDrawState) { DessinerTitre(*l, col, r); },
            [this](TZeBStringList* l, qint32 col, qint32, QRect& r, TListZeBDrawState) { DessinerCreation(*l, col, r); },
            [this](TZeBStringList* l, qint32 col, qint32, QRect& r, TListZeBDrawState) {
                // CouleurGenre is optional; when it is empty the text keeps the canvas colour.
                if (CouleurGenre) l->Canvas()->ColorerTexte(CouleurGenre(FGenre));
                DessinerAdresse(*l, col, r);
            },
            [this](TZeBStringList* l, qint32 col, qint32 row, TypeToucheDeValidation& touche, bool& continuer) {
                Saisir(*l, col, row, touche, continuer);
            });
    // From the first address to the last, by Enter or Tab (the panel
    // answers for the list's own next cell).
    SurContinuerEdition = [](TZeBStringList*, TListCoord, TypeToucheDeValidation, TListCoord& offset) {
        offset = {1, 0};
    };
    // Saving and restoring FCourant lets a walk over the rows move it and then put it back.
    SurSauverPointeurs = [this](QWidget*) { FSauve = FCourant; };
    SurRestaurerPointeurs = [this](QWidget*) { FCourant = FSauve; };
    SurAccederAuPremier = [this](QWidget*, TListCoord c) { return Aller(c); };
    SurAvancer = [this](QWidget*, TListCoord c) { return Aller(c); };
    SurSuppression = [this](QWidget*) {
        QList<quint32> articles;
        TZeBStringList& l = Liste();
        for (qint32 n = 1; n <= l.NombreLignesSelectionnees(); ++n) {
            const qint32 rang = qint32(l.LigneSelectionnee(n)) - 1;
            if (rang >= 0 && rang < FArticles.size()) articles << FArticles[rang];
        }
        // The selection is emptied first, and nothing is sent when no selected line matched a
        // range.
        l.ViderSelection();
        if (!articles.isEmpty() && SurSuppressionPlages) SurSuppressionPlages(articles);
    };
    Afficher();
}

void TListeAdressesSecurite::Afficher() {
    // Reloading drops any first address still waiting in the creation row.
    FEnAttente.clear();
    FArticles = FTable.PlagesDuType(FGenre);
    Liste().ViderSelection();
    SetNombreLignes(qint32(FArticles.size()), 0, 0);
    Liste().Rafraichir();
}

bool TListeAdressesSecurite::Aller(TListCoord cellule) {
    // Title and creation rows, and rows past the last range, answer false and leave FCourant
    // unchanged.
    const qint32 rang = cellule.Y - Liste().FixedRows();
    if (rang < 0 || rang >= FArticles.size()) return false;
    FCourant = FArticles[rang];
    return true;
}

void TListeAdressesSecurite::DessinerTitre(TZeBStringList& liste, qint32 colonne, QRect& rectangle) {
    TCanevasListe& canevas = *liste.Canvas();
    canevas.Remplir(rectangle);
    canevas.Police.setBold(true);
    DessinerTexte(canevas, rectangle,
                  colonne == 0 ? ListeAdressesSecurite_RS_De.Texte() : ListeAdressesSecurite_RS_A.Texte(),
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void TListeAdressesSecurite::DessinerCreation(TZeBStringList& liste, qint32 colonne, QRect& rectangle) {
    // Only the first column of the creation row shows the waiting first address.
    if (colonne != 0 || FEnAttente.isEmpty()) return;
    DessinerTexte(*liste.Canvas(), rectangle.adjusted(3, 0, -3, 0), FEnAttente, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

void TListeAdressesSecurite::DessinerAdresse(TZeBStringList& liste, qint32 colonne, QRect& rectangle) {
    // Draws the range that the last call to Aller chose.
    const TypeEnregistrementParametreSecuriteClientServeur& plage = FTable.Donnees(FCourant);
    TCanevasListe& canevas = *liste.Canvas();
    canevas.Police.setBold(true);
    DessinerTexte(canevas, rectangle.adjusted(3, 0, -3, 0), colonne == 0 ? plage.IP1 : plage.IP2,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

void TListeAdressesSecurite::Saisir(TZeBStringList& liste, qint32 colonne, qint32 ligne,
                                    TypeToucheDeValidation& touche, bool& continuer) {
    // The list may be destroyed while the cell editor runs, so it is checked again afterwards.
    QPointer<TListeAdressesSecurite> vivante(this);
    QString texte = colonne == 0 ? QString() : FEnAttente;
    const bool saisie =
        SaisirChaineCellule(liste, colonne, ligne, kLongueurAdresse, true, false, ToucheRetourOuTabulation, touche, texte);
    if (!vivante) return;
    continuer = false;
    // A cancelled entry also drops the waiting first address.
    if (!saisie) {
        FEnAttente.clear();
        return;
    }
    // The text is trimmed before it is checked; an unreadable address shows a message and drops
    // the waiting first address.
    const std::optional<QString> lue = TexteParametresSecurite::AdresseNormalisee(texte.trimmed());
    if (!lue) {
        FEnAttente.clear();
        AfficherMessage(ListeAdressesSecurite_RS_AdresseInvalide.Texte(), QString(), BM_Information, kBoutonFermer);
        return;
    }
    const QString& adresse = *lue;
    if (colonne == 0) {
        FEnAttente = adresse;
    } else if (!FEnAttente.isEmpty()) {
        // The waiting address is cleared before the handler runs, so a reload from inside the
        // handler finds the creation row empty.
        const QString debut = std::exchange(FEnAttente, QString());
        if (SurNouvellePlage) SurNouvellePlage(FGenre, debut, adresse);
        // The handler may destroy the list.
        if (!vivante) return;
    }
    // The creation row stays open while the first address waits for the last.
    continuer = !FEnAttente.isEmpty();
}
