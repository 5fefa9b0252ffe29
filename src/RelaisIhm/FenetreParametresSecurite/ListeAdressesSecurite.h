#pragma once
// One address list of the security panel: the ranges of one list kind (its
// Genre), a title row "De" / "A", one row per range, and a creation row
// where a range is typed bound after bound. The first bound waits until
// the second is valid; an invalid bound says "Adresse invalide" and keeps
// nothing. The list only reads the panel's table: new ranges and deletions
// go to the panel, which changes the table and rebuilds the lists.

#include "RelaisIhm/FenetreParametresSecurite/EnregistrementParametreSecuriteClientServeur.h"

#include "Ihm/ListesSkin/SkinListe.h"

#include "Plateforme/Rtl/ChaineRessource.h"

#include <functional>

ORVO_CHAINE_RESSOURCE(ListeAdressesSecurite, AdresseInvalide, u"Adresse invalide")
ORVO_CHAINE_RESSOURCE(ListeAdressesSecurite, De, u"De")
ORVO_CHAINE_RESSOURCE(ListeAdressesSecurite, A, u"A")

class TListeAdressesSecurite : public THvSkinListe {
public:
    static constexpr int kLongueurAdresse = 15;
    static constexpr qint32 kLargeurColonne = 100;

    // The table is the panel's and outlives the list.
    TListeAdressesSecurite(QWidget* parent, TAdressesSecurite& table);

    quint32 Genre() const { return FGenre; }
    void SetGenre(quint32 genre) { FGenre = genre; }
    // The colour of the addresses (a TColor).
    std::function<TColor(quint32 genre)> CouleurGenre;
    // A range typed in (both bounds normalised); the panel creates it.
    std::function<void(quint32 genre, const QString& debut, const QString& fin)> SurNouvellePlage;
    // The selected ranges' articles; the panel deletes them.
    std::function<void(const QList<quint32>& articles)> SurSuppressionPlages;

    // The rows read again from the table; the pending first bound dropped.
    void Afficher();
    const QList<quint32>& Articles() const { return FArticles; }
    const QString& PremiereAdresseEnAttente() const { return FEnAttente; }

private:
    void DessinerTitre(TZeBStringList& liste, qint32 colonne, QRect& rectangle);
    void DessinerCreation(TZeBStringList& liste, qint32 colonne, QRect& rectangle);
    void DessinerAdresse(TZeBStringList& liste, qint32 colonne, QRect& rectangle);
    void Saisir(TZeBStringList& liste, qint32 colonne, qint32 ligne, TypeToucheDeValidation& touche, bool& continuer);
    bool Aller(TListCoord cellule);

    TAdressesSecurite& FTable;
    quint32 FGenre = 0;
    QList<quint32> FArticles;  // the shown ranges, row by row
    quint32 FCourant = 0;      // the article of the row being drawn
    quint32 FSauve = 0;
    QString FEnAttente;
};
