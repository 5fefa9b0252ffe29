/*
 * Every move of the cursor ends in Placer. It fills the window from the article, or clears it and
 * publishes Fait when the number names none, and otherwise publishes Cree or AutreCle through the
 * table. Moves by rank remember the index; moves by number forget it, so their status is never
 * AutreCle.
 */
#include "Donnees/Curseurs/GestionCourant.h"

#include "Donnees/Curseurs/XiCourant.h"
#include "Donnees/Index/IndexComparaison.h"
#include "Donnees/Tables/StatutXi.h"

bool TGestionCourant_::Placer(quint32 numero) {
    const TArticleXi_* article = FXi.Article(numero, TXi_::maNil);
    if (!article) {
        Quitter();
        FXi.PublierStatut(StatutXi::Fait);
        return false;
    }
    FNumeroArticleCourant = numero;
    const void* donnees = FXi.DonneesArticle(article);
    // The window still holds what was sought.
    const bool autreCle = FIndexCourant && FIndexCourant->Comparaison()(FPointeurFenetre, donnees, 0) != 0;
    // The copy comes after that comparison, which reads the window's old key.
    FXi.Descripteur().Copier(donnees, FPointeurFenetre);
    FXi.PublierStatut(autreCle ? StatutXi::AutreCle : StatutXi::Cree);
    return true;
}

void TGestionCourant_::Quitter() {
    FNumeroArticleCourant = 0;
    FXi.Descripteur().Effacer(FPointeurFenetre);
}

bool TGestionCourant_::Acceder(quint32 numero) {
    OublierIndex();
    return Placer(numero);
}

bool TGestionCourant_::AccederParRang(TIndexXi& index, qint32 rang) {
    FIndexCourant = &index;
    return Placer(index.NumeroAuRang(rang));
}

bool TGestionCourant_::AccederAuPremier(TIndexXi& index) { return AccederParRang(index, 1); }

bool TGestionCourant_::AccederAuDernier(TIndexXi& index) { return AccederParRang(index, index.NombreArticles()); }

bool TGestionCourant_::Avancer(TIndexXi& index) {
    // From the last rank this asks for Count + 1. TIndexComparaison_ answers number 0 there, so
    // Placer clears the window and the status becomes 0, which ends the walk.
    return AccederParRang(index, index.RangDuNumero(FNumeroArticleCourant) + 1);
}

bool TGestionCourant_::Reculer(TIndexXi& index) {
    const qint32 rang = index.RangDuNumero(FNumeroArticleCourant);
    return AccederParRang(index, rang > 0 ? rang - 1 : index.NombreArticles());
}

qint32 TGestionCourant_::Chercher(TIndexComparaison_& index) {
    bool trouve;
    // trouve goes unused. Placer's comparison of the window with the article found sets status 1
    // or 2, and a rank past the end gives 0.
    const qint32 rang = index.RangCle(FPointeurFenetre, 0, trouve);
    AccederParRang(index, rang);
    return rang;
}

bool TGestionCourant_::Restaurer() {
    if (FPileSauvegarde.empty()) return false;
    const quint32 numero = FPileSauvegarde.back();
    FPileSauvegarde.pop_back();
    Acceder(numero);
    return true;
}

quint32 TGestionCourant_::CreerEtAcceder() {
    const quint32 numero = FXi.Creer(FPointeurFenetre);
    if (numero != 0) FNumeroArticleCourant = numero;
    return numero;
}

bool TGestionCourant_::NonModifie() const {
    if (!FXi.Options().ControleCurseurs || FNumeroArticleCourant == 0) return true;
    const TArticleXi_* article = FXi.Article(FNumeroArticleCourant, TXi_::maNil);
    // Field by field: the bytes between fields mean nothing.
    return article && FXi.InfosChamps().CompareContenus(FXi.DonneesArticle(article), FPointeurFenetre).isEmpty();
}
