// The sheets of flat image buttons, title bands, check boxes and radio
// buttons.

#include "Planche.h"

#include "Ihm/Bandeaux/SkinPanelTitre.h"
#include "Ihm/BoutonsImage/FlatBoutonImage.h"
#include "Ihm/Cases/CustomCBRB.h"
#include "Ihm/Couleurs/JeuxCouleurs.h"
#include "Ihm/Images/ChargementImage.h"
#include "Ihm/GestionSkin/SkinData.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>

#include <type_traits>

namespace {

// Sends the control an enter event directly, without moving the real mouse, so it draws its
// hovered look for the capture. The local, window and screen points are all (1, 1), which lies
// inside any control at least two pixels wide.
void SurvolerPlanche(QWidget* w) {
    QEnterEvent entree(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(w, &entree);
}

// A left-button press with no release after it, so the control stays in its held state. The left
// button is both the button that acts and the only one reported down.
void TenirPlanche(QWidget* w) {
    QMouseEvent appui(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(w, &appui);
}

// Skin data of the sheet's own, in the colour set "Olive" the artwork is
// drawn in: the environment's skin data has no colour set chosen, and
// choosing one there would change every theme's sheets.
THvbsSkinData* SkinPlanche(QWidget& planche) {
    // The skin data sits inside a QObject so that parenting it to the sheet ties its life to the
    // sheet's. The returned pointer is valid only while the sheet exists.
    struct TSkinPlanche : QObject {
        THvbsSkinData Skin;
    };
    auto* porteur = new TSkinPlanche;
    porteur->setParent(&planche);
    // Picks the set by name. If no predefined set is called "Olive", the skin keeps no colour set.
    // If several are, the last one wins.
    for (const TJeuxCouleurs& jeu : JeuxCouleursPredefinis())
        if (jeu.Nom == QStringLiteral("Olive")) porteur->Skin.SetSkinJeuxCouleurs(jeu);
    return &porteur->Skin;
}

// One strip's six frames, each forced by the state that shows it.
std::unique_ptr<QWidget> PlancheBoutonsImage(const TContextePlanche&) {
    auto planche = std::make_unique<TPlanche>(6);
    // Indexed by the frame number, so there must be at least as many captions as
    // THvFlatBoutonImage::kNombreVignettes.
    const QString legendes[] = {QStringLiteral("normal"), QStringLiteral("désactivé"), QStringLiteral("tenu"),
                                QStringLiteral("enfoncé"), QStringLiteral("survolé"),
                                QStringLiteral("enfoncé survolé")};
    const QString bandes[] = {QStringLiteral("CroixPourFermetureFenetre"), QStringLiteral("MonsieurFiche"),
                              QStringLiteral("PunaisePourBandeauTitre")};
    // Each of the three strips adds one cell per frame, in frame order.
    for (const QString& nom : bandes)
        for (int vignette = 0; vignette < THvFlatBoutonImage::kNombreVignettes; ++vignette) {
            auto* bouton = new THvFlatBoutonImage;
            bouton->ChargerImageBmp(nom);
            bouton->SetGroupIndex(1 + vignette);  // alone in its cell: no exclusivity
            planche->Ajouter(legendes[vignette], bouton);
            // The frame number picks the forced state. 0 stays normal, 1 is disabled, 2 is held, 3
            // is down, 4 is hovered, and 5 is both down and hovered, because it passes the tests
            // on this line and the next.
            if (vignette == 1) bouton->setEnabled(false);
            if (vignette == 2) TenirPlanche(bouton);
            if (vignette == 3 || vignette == 5) bouton->SetDown(true);
            if (vignette >= 4) SurvolerPlanche(bouton);
        }
    // A lone button whose caption carries markup tags. Its cell's legend says the tags are to show
    // as plain text.
    auto* legende = new THvFlatBoutonImage;
    legende->ChargerImageBmp(QStringLiteral("CroixPourFermetureFenetre"));
    legende->SetCaption(QStringLiteral("<b>A</b>"));
    planche->Ajouter(QStringLiteral("légende en texte brut"), legende);
    return planche;
}

// A check box or radio button in a state: checked or not (grayed for
// check boxes), enabled or not, held or not.
template <class C>
C* CasePlanche(TPlanche& planche, const QString& legende, TCheckBoxState etat, bool actif, bool tenu,
               THvbsSkinData* skin) {
    auto* controle = new C;
    // Only skinnable kinds take skin data. For the custom kinds the call is not compiled, and
    // their callers pass nullptr.
    if constexpr (std::is_base_of_v<ISkinnable, C>) controle->SetHvSkinData(skin);
    // Grayed is allowed on every control so that the cbGrayed row can be set. The radio-button
    // passes never ask for it.
    controle->SetAllowGrayed(true);
    controle->SetState(etat);
    controle->SetCaption(legende);
    controle->setEnabled(actif);
    planche.Ajouter(legende, controle);
    // The hold is sent after the control is in the sheet, so the press reaches it in its final
    // place.
    if (tenu) TenirPlanche(controle);
    return controle;
}

std::unique_ptr<QWidget> PlancheCases(const TContextePlanche&) {
    auto planche = std::make_unique<TPlanche>(6);
    THvbsSkinData* skin = SkinPlanche(*planche);
    struct Etat {
        const char* nom;
        TCheckBoxState etat;
        bool actif, tenu;
    };
    // One row per state: name, check state, enabled, held. Each of the four passes below walks
    // this table in order.
    const Etat etats[] = {{"Non cochée", TCheckBoxState::cbUnchecked, true, false},
                          {"Cochée", TCheckBoxState::cbChecked, true, false},
                          {"Grisée", TCheckBoxState::cbGrayed, true, false},
                          {"Tenue", TCheckBoxState::cbUnchecked, true, true},
                          {"Désactivée", TCheckBoxState::cbUnchecked, false, false},
                          {"Désactivée cochée", TCheckBoxState::cbChecked, false, false}};
    for (const Etat& e : etats)
        CasePlanche<THvCustomCheckBox>(*planche, QString::fromUtf8(e.nom), e.etat, e.actif, e.tenu, nullptr);
    for (const Etat& e : etats)
        CasePlanche<THvSkinCheckBox>(*planche, QString::fromUtf8(e.nom), e.etat, e.actif, e.tenu, skin);
    // The radio-button passes skip the grayed row. Each therefore adds five cells against the
    // check boxes' six, giving 6 + 6 + 5 + 5 = 22 cells before the last two.
    for (const Etat& e : etats)
        if (e.etat != TCheckBoxState::cbGrayed)
            CasePlanche<THvCustomRadioButton>(*planche, QString::fromUtf8(e.nom), e.etat, e.actif, e.tenu, nullptr);
    for (const Etat& e : etats)
        if (e.etat != TCheckBoxState::cbGrayed)
            CasePlanche<THvSkinRadioButton>(*planche, QString::fromUtf8(e.nom), e.etat, e.actif, e.tenu, skin);
    // The caption has markup tags and an ampersand. The control is made transparent over the
    // sheet.
    auto* riche = CasePlanche<THvCustomCheckBox>(*planche, QStringLiteral("<b>&Texte</b> brut"),
                                                  TCheckBoxState::cbChecked, true, false, nullptr);
    riche->SetTransparent(true);
    auto* enLigne = CasePlanche<THvCustomCheckBox>(*planche, QStringLiteral("Légende longue passant à la ligne"),
                                                    TCheckBoxState::cbUnchecked, true, false, nullptr);
    // The 90 by 17 size is set while AutoSize is off. Word wrap and AutoSize are then turned on,
    // so the control fits itself to the caption wrapped within that width.
    enLigne->SetAutoSize(false);
    enLigne->resize(90, 17);
    enLigne->SetWordWrap(true);
    enLigne->SetAutoSize(true);
    return planche;
}

// The title bands: the plain band with its gradient and picture, the main
// windows' bands (principal, secondary) and the dialog band, active and
// inactive, each with its command buttons and a named one.
std::unique_ptr<QWidget> PlancheTitres(const TContextePlanche&) {
    auto planche = std::make_unique<TPlanche>(1);
    THvbsSkinData* skin = SkinPlanche(*planche);
    // Gives each band the same 360 by 22 size, all four command buttons and its title. It returns
    // the band so the call can be passed straight to Ajouter.
    auto garnir = [](THvCustomPanelTitre* bandeau, const QString& titre) {
        bandeau->resize(360, 22);
        bandeau->SetBoutonFermer(true);
        bandeau->SetBoutonAide(true);
        bandeau->SetBoutonMaximiser(true);
        bandeau->SetBoutonPunaise(true);
        bandeau->SetCaption(titre);
        // The outline the first paint applies, so that the capture shows it.
        QRegion region;
        // The region is only an out parameter here and is dropped.
        bandeau->AppliquerArrondis(true, nullptr, region, bandeau->rect());
        return bandeau;
    };
    // The plain band is not skinned and takes no skin data. Its picture is set after garnir.
    auto* simple = garnir(new THvPanelTitre, QStringLiteral("Bandeau simple <b>en texte brut</b>"));
    simple->SetImage(ChargerImageRessource(TClasseGraphique::Bitmap, QStringLiteral("OutilsPourBandeauTitre")));
    planche->Ajouter(QStringLiteral("simple, dégradé et image"), simple);
    auto* principal = new THvSkinPanelTitre;
    principal->SetHvSkinData(skin);
    planche->Ajouter(QStringLiteral("principal"), garnir(principal, QStringLiteral("Bandeau principal")));
    auto* secondaire = new THvSkinPanelTitre;
    secondaire->SetHvSkinData(skin);
    // The same skinned band as above, switched to the secondary title type.
    secondaire->SetTypeTitre(EnumTypeTitre::TT_Secondaire);
    planche->Ajouter(QStringLiteral("secondaire"), garnir(secondaire, QStringLiteral("Bandeau secondaire")));
    auto* actif = new THvSkinPanelTitreDlg;
    actif->SetHvSkinData(skin);
    planche->Ajouter(QStringLiteral("dialogue actif"),
                     garnir(actif, QStringLiteral("Dialogue actif dont le titre est assez long pour passer à la "
                                                  "ligne dans le bandeau")));
    auto* inactif = new THvSkinPanelTitreDlg;
    inactif->SetHvSkinData(skin);
    // The only setting that differs from the active dialog band.
    inactif->SetActive(false);
    planche->Ajouter(QStringLiteral("dialogue inactif"), garnir(inactif, QStringLiteral("Dialogue inactif")));
    return planche;
}

}  // namespace

// Pairs each sheet name with the function that builds it.
std::vector<TypePlanche> PlanchesBandeaux() {
    return {{QStringLiteral("bandeaux_boutons_image"), PlancheBoutonsImage},
            {QStringLiteral("bandeaux_cases"), PlancheCases},
            {QStringLiteral("bandeaux_titres"), PlancheTitres}};
}
