// The sheets of the lists: the ghosts the lists show.

#include "Planche.h"

#include "Ihm/Dessin/Polices.h"
#include "Ihm/Fantome/Fantome.h"

namespace {

// A ghost as a list makes and places it, then shown in a cell of the
// sheet, where it is a plain child of its size.
struct TModeleFantome {
    QString Legende;
    QString Texte;
    QSize Taille;
    TColor Fond, Encre;
    bool Bulle, MultiLigne, EnPlace, AncreEnBas, AvecPointe, PointeADroite;
};

std::unique_ptr<QWidget> PlancheFantomes(const TContextePlanche&) {
    auto planche = std::make_unique<TPlanche>(4);
    const QString selection = QStringLiteral("Sélection");
    const QString titre = QStringLiteral("Nom de l'établissement\r\nsur deux lignes");
    const TModeleFantome modeles[] = {
        {QStringLiteral("suppression"), selection, {64, 24}, 0x000000FF, 0x00FFFFFF, false, false, true, false, false,
         false},
        {QStringLiteral("déplacement"), selection, {64, 24}, 0x00008000, 0x00FFFFFF, false, false, true, false, false,
         false},
        {QStringLiteral("sur la liste"), QStringLiteral("<b>Dupont</b> & Cie"), {80, 24}, 0x0000FFFF, 0x00000000,
         false, true, true, false, false, false},
        {QStringLiteral("skin, hors liste"), selection, {80, 24}, 0x000000FF, 0x00FFFFFF, false, true, true, false,
         false, false},
        {QStringLiteral("titre"), titre, {64, 24}, 0x00E1FFFF, 0x00000000, true, false, true, true, false, false},
        {QStringLiteral("titre, skin"), titre, {300, 29}, 0x00FFFFFF, 0x00000000, true, true, true, true, false,
         false},
        {QStringLiteral("pointe à gauche"), titre, {300, 40}, 0x00E1FFFF, 0x00000000, false, true, false, false, true,
         false},
        {QStringLiteral("pointe à droite"), titre, {300, 40}, 0x00E1FFFF, 0x00000000, false, true, false, false, true,
         true},
    };
    for (const TModeleFantome& m : modeles) {
        auto* fantome = new TFantome(nullptr);
        fantome->resize(m.Taille);
        if (m.Bulle) fantome->setFont(PolicePoints(QStringLiteral("Arial"), 8));
        fantome->SetTexte(m.Texte);
        fantome->SetCouleur(m.Fond);
        fantome->SetCouleurTexte(m.Encre);
        fantome->SetEnPlace(m.EnPlace);
        fantome->SetAncreEnBas(m.AncreEnBas);
        fantome->SetPointeADroite(m.PointeADroite);
        fantome->SetMultiLigne(m.MultiLigne);
        fantome->SetAvecPointe(m.AvecPointe);
        fantome->SetBulle(m.Bulle);
        PlacerFantome(*fantome, QPoint(200, 200), false);
        fantome->setFixedSize(fantome->size());
        planche->Ajouter(m.Legende, fantome);
    }
    return planche;
}

}  // namespace

std::vector<TypePlanche> PlanchesListes() { return {{QStringLiteral("listes_fantomes"), PlancheFantomes}}; }
