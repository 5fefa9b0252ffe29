// The list's ghosts: the drag ghost (what a drag carries, coloured by where
// the pointer is), the title ghost of a right click, the drag timer that
// starts a drag, and the list's own hints suspended meanwhile.

#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Fantome/Fantome.h"
#include "Ihm/Listes/CustomAbstractList.h"

#include <QToolTip>

namespace {

constexpr TColor kRouge = 0x0000FF, kVert = 0x008000, kMarine = 0x800000, kBlancFantome = 0xFFFFFF;

// An empty text is replaced by twelve spaces, so the ghost never shows an empty text.
QString TexteOuEspaces(const QString& texte) { return texte.isEmpty() ? QString(12, QLatin1Char(' ')) : texte; }

}  // namespace

// Returns null when there is no ghost, or when the held object is not a TFantome.
TFantome* TZeBCustomAbstractList::Fantome() const { return dynamic_cast<TFantome*>(FFantome.data()); }

void TZeBCustomAbstractList::FermerFantome() {
    QPointer<TFantome> fantome = Fantome();
    // The pointer is cleared before destruction, so code run during DetruireFantome finds no
    // ghost.
    FFantome.clear();
    DetruireFantome(fantome);
}

void TZeBCustomAbstractList::SuspendreHints(bool suspendre) {
    // Repeated calls with the same value do nothing, so a second suspend cannot overwrite the
    // saved tooltip with an empty one.
    if (suspendre == FHintsSuspendus) return;
    FHintsSuspendus = suspendre;
    if (suspendre) {
        FShowHintSauve = !toolTip().isEmpty();
        FHintSauve = toolTip();
        setToolTip({});
        QToolTip::hideText();
    } else {
        setToolTip(FHintSauve);
    }
}

// ---- Creation, colours, placement ----------------------------------------

void TZeBCustomAbstractList::CreerFantomeGlissement() {
    // Any earlier ghost is closed first, so only one ghost exists at a time.
    FermerFantome();
    auto* fantome = new TFantome(this);
    fantome->SetEnPlace(true);
    fantome->SetBulle(false);
    fantome->SetMultiLigne(FCouleursPanneau);
    fantome->setFont(font());
    fantome->resize(DefaultColWidth() + (FCouleursPanneau ? 16 : 0), DefaultRowHeight());
    fantome->SetTexte(QStringLiteral("Sélection"));
    // The first colour depends on the kind of drag. ColorerFantomeGlissement recolours the ghost
    // as the pointer moves.
    fantome->SetCouleur(FEtatInteraction == eiGlisserDeplacement ? kVert : kRouge);
    fantome->SetCouleurTexte(kBlancFantome);
    FFantome = fantome;
}

void TZeBCustomAbstractList::CreerFantomeTitre() {
    FermerFantome();
    auto* fantome = new TFantome(this);
    fantome->SetAncreEnBas(true);
    fantome->SetEnPlace(true);
    fantome->SetBulle(true);
    fantome->SetMultiLigne(FCouleursPanneau);
    QFont police = font();
    police.setFamily(QStringLiteral("Arial"));
    police.setBold(false);
    police.setItalic(false);
    fantome->setFont(police);
    fantome->SetCouleurTexte(0x000000);
    if (FCouleursPanneau)
        fantome->resize(DefaultColWidth() + 21, DefaultRowHeight() + 5);
    else
        fantome->resize(DefaultColWidth(), DefaultRowHeight());
    // The bubble background follows FCouleursPanneau, and CreerFantomeTitre sets no text.
    fantome->SetCouleur(FCouleursPanneau ? kBlancFantome : 0xE1FFFF);
    FFantome = fantome;
}

void TZeBCustomAbstractList::CouleursFantomeParDefaut(const QPoint& pointClient, TColor& fond, TColor& forme) const {
    // pointClient is in client coordinates, so the test uses the client rectangle with its origin
    // at zero. Outside it, the colour depends on whether the drag deletes or moves.
    if (QRect(QPoint(), QSize(Geometrie().LargeurClient(), Geometrie().HauteurClient())).contains(pointClient))
        fond = kMarine;
    else
        fond = FEtatInteraction == eiGlisserSuppression ? kRouge : kVert;
    forme = kBlancFantome;
}

void TZeBCustomAbstractList::ColorerFantomeGlissement(const QPoint& pointClient, const QPoint& pointEcran) {
    TFantome* fantome = Fantome();
    if (!fantome) return;
    // The ghost's current colours are passed in, so a handler can change only one of them.
    TColor fond = fantome->Couleur(), forme = fantome->CouleurTexte();
    if (SurAccederCouleursFantome)
        SurAccederCouleursFantome(this, fond, forme);
    else
        CouleursFantomeParDefaut(pointClient, fond, forme);
    fantome->SetCouleur(fond);
    fantome->SetCouleurTexte(forme);
    PlacerFantome(*fantome, pointEcran, false);
}

void TZeBCustomAbstractList::DemarrerGlissement() {
    // Releasing the timer makes the drag start only once per press.
    FMinuteurGlissement.reset();
    const TListCoord cellule = FCellulePression;
    // Only delete and move drags can start, each after its own request. Any other state starts
    // nothing.
    const bool permis = FEtatInteraction == eiGlisserSuppression   ? RequeteSuppression(cellule)
                        : FEtatInteraction == eiGlisserDeplacement ? RequeteDeplacement(cellule)
                                                                   : false;
    if (!permis) return;
    SuspendreHints(true);
    FGlissementEnCours = true;
    CreerFantomeGlissement();
    TFantome* fantome = Fantome();
    fantome->SetTexte(TexteOuEspaces(SurAccederInfoFantome ? SurAccederInfoFantome(this, cellule.X, cellule.Y) : QString()));
    const QPoint pointClient = VersClient(mapFromGlobal(FPointPression));
    // In this mode the ghost's text follows the cell under the pointer, starting with the pressed
    // cell.
    if (FShowZebLigne && SurAccederInfoFantome) {
        FCelluleFantome = cellule;
        ColorerFantomeSelonPosition(*fantome, FPointPression, mapFromGlobal(FPointPression), height(), width());
    } else {
        ColorerFantomeGlissement(pointClient, FPointPression);
    }
    fantome->show();
}

void TZeBCustomAbstractList::SuivreGlissement(const QPoint& pointClient, const QPoint& pointEcran) {
    TFantome* fantome = Fantome();
    // Nothing happens until DemarrerGlissement has made the ghost.
    if (!fantome) return;
    if (FShowZebLigne && SurAccederInfoFantome) {
        const TListCoord cellule = CelluleSousPoint(pointClient.x(), pointClient.y());
        // The text is asked for again only when the pointer enters another cell.
        if (!(cellule == FCelluleFantome)) {
            FCelluleFantome = cellule;
            fantome->hide();
            fantome->SetTexte(TexteOuEspaces(SurAccederInfoFantome(this, cellule.X, cellule.Y)));
            fantome->show();
        }
        // Adding ClientOrigine turns the client point into widget coordinates, as mapFromGlobal
        // gives in DemarrerGlissement.
        ColorerFantomeSelonPosition(*fantome, pointEcran, pointClient + ClientOrigine(), height(), width());
    } else if (!fantome->Texte().isEmpty()) {
        ColorerFantomeGlissement(pointClient, pointEcran);
    }
}

void TZeBCustomAbstractList::PlacerFantomeTitre(TListCoord cellule) {
    TFantome* fantome = Fantome();
    if (!fantome) return;
    QRect r = RectangleCellule(cellule.X, cellule.Y);
    QPoint point;
    if (FCouleursPanneau) {
        // With panel colours, the ghost is centred above the cell.
        point = QPoint(r.center().x() - fantome->width() / 2, r.top() - fantome->height());
    } else {
        // When the widget is too short for one data row below the fixed rows, the ghost covers the
        // cell itself. For example, 1 fixed row of height 20 in a list 35 high gives 35 < 40.
        const bool basse = height() < (FixedRows() + 1) * DefaultRowHeight();
        const QRect dessous = basse ? r : RectangleCellule(cellule.X, cellule.Y + 1);
        // When the cell below has an empty rectangle, the cell itself is used.
        point = (dessous.isEmpty() ? r : dessous).topLeft();
    }
    PlacerFantome(*fantome, mapToGlobal(point), true);
}

void TZeBCustomAbstractList::ArmerMinuteurGlissement(qint64 intervalle, const QPoint& pointEcran, TListCoord cellule) {
    // The pointer and cell are kept for DemarrerGlissement. Assigning a new timer releases any
    // earlier one.
    FPointPression = pointEcran;
    FCellulePression = cellule;
    // SansException keeps an exception from leaving the timer callback.
    FMinuteurGlissement = FMinuteurs.CreerMinuteur([this] { SansException([&] { DemarrerGlissement(); }); }, true);
    FMinuteurGlissement->Demarrer(intervalle);
}

void TZeBCustomAbstractList::ArreterMinuteurGlissement() { FMinuteurGlissement.reset(); }
