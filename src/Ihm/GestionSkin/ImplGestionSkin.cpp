/*
 * Implements the skin manager. After construction it resolves the skin file against the
 * application folder, lets the derived class create the numbered skin data, then subscribes to
 * window colour-set changes and forwards them to skin data 1. Colour sets are kept in two places:
 * a list sorted by name with a French collator, and a map by key. Access by number goes through
 * GetSkinData, which throws EListError outside 0..count-1. A missing or invalid skin file is
 * reported once, through a self-closing message, and leaves the skin data without skin.
 */
#include "Ihm/GestionSkin/ImplGestionSkin.h"

#include "Ihm/Couleurs/UtilitairesCouleur.h"
#include "Ihm/Images/ChargementImage.h"
#include "Ihm/Regions/Skinnable.h"
#include "Ihm/GestionSkin/JeuCouleursFenetreChangeEvent.h"

#include "Objets/Services/BoitesMessage.h"
#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Objets/Outils/RepertoireApplication.h"
#include "Plateforme/Rtl/Chaines.h"

#include <QCollator>
#include <QFileInfo>
#include <QWidget>

#include <algorithm>

namespace {

// The skin message closes itself after five seconds.
constexpr qint32 kDelaiMessageSkinMs = 5000;

// The sets in the order the manager adds them, before sorting.
constexpr int kOrdreAjout[] = {0, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 5, 18, 1, 19, 20};

// Resource names of the title band pictures that AjouterImagesTitre adds to each skin data, as
// bitmaps and without recolouring.
const char16_t* const kImagesTitre[] = {
    u"CroixPourFermetureFenetre", u"MonsieurFiche",          u"OutilsPourBandeauTitre",
    u"PhotoPourBandeauTitre",     u"ContactPourBandeauTitre", u"PunaisePourBandeauTitre",
    u"AssistantSaisieAppreciation", u"PleinEcranPourBandeauTitre"};

// Throws the list-index error for an out-of-range number and never returns.
[[noreturn]] void IndiceHorsLimites(qint64 indice) { throw EListError(MessagesRtl::IndiceHorsLimites(indice)); }

}  // namespace

TGestionSkin::TGestionSkin(const QString& nomFichierSkin, TMulticastEventsManager* gestionnaireEvenements)
    : TObjetInterfacable(true), FNomFichierSkin(nomFichierSkin), FGestionnaireEvenements(gestionnaireEvenements) {
    const auto& predefinis = JeuxCouleursPredefinis();
    for (int numero : kOrdreAjout) FJeuxCouleurs.append(predefinis[numero]);
    // The stable sort keeps sets with equal names in kOrdreAjout order, so positions used by
    // GetNomJeuCouleurs and GetJeuCouleursParNumero follow the sorted names.
    const QCollator& collateur = CollateurFrancais(true);
    std::stable_sort(FJeuxCouleurs.begin(), FJeuxCouleurs.end(),
                     [&](const TJeuxCouleurs& a, const TJeuxCouleurs& b) { return collateur.compare(a.Nom, b.Nom) < 0; });
}

TGestionSkin::~TGestionSkin() {
    // Removes a handler built the same way as the one added in AfterConstruction, so the events
    // manager keeps no handler to a destroyed manager.
    if (FGestionnaireEvenements)
        FGestionnaireEvenements->Event<TJeuCouleursFenetreChangeEvent>().Remove(
            TJeuCouleursFenetreChangeEvent(this, &TGestionSkin::SurChangementJeuCouleursFenetre));
}

void TGestionSkin::AfterConstruction() {
    TObjetInterfacable::AfterConstruction();
    // Order matters: the file is checked first, so that CreerSkinDatas, through CreerSkinData,
    // sees an empty name when the file is missing; the subscription comes last, once skin data
    // exist for the handler to update.
    VerifierFichierSkin();
    CreerSkinDatas();
    if (FGestionnaireEvenements)
        FGestionnaireEvenements->Event<TJeuCouleursFenetreChangeEvent>().Add(
            TJeuCouleursFenetreChangeEvent(this, &TGestionSkin::SurChangementJeuCouleursFenetre));
}

// The manager exists in every mode: its message goes through the program-wide
// self-closing message (journalled when there is no screen), so that a start
// without skin never waits for a click.
void TGestionSkin::SignalerSkin(const QString& texte) {
    // Only the first report is shown; later missing-file or invalid-skin reports are dropped for
    // the life of the manager.
    if (FSkinSignale) return;
    FSkinSignale = true;
    // The information type, not waited for: a start never stops on it.
    AfficherMessageAvecDelai(texte, QString(), kDelaiMessageSkinMs, BM_Information, kBoutonFermer, false);
}

void TGestionSkin::VerifierFichierSkin() {
    // The given name is prefixed by the application folder exactly as returned; no separator is
    // added here.
    FNomFichierSkin = RepertoireApplication() + FNomFichierSkin;
    if (QFileInfo(FNomFichierSkin).isFile()) return;
    SignalerSkin(ImplGestionSkin_RS_FichierSkinAbsent.Texte());
    // Cleared so that CreerSkinData builds skin data without trying to load any file.
    FNomFichierSkin.clear();
}

std::unique_ptr<THvbsSkinData> TGestionSkin::CreerSkinData() {
    auto skinData = std::make_unique<THvbsSkinData>();
    if (FNomFichierSkin.isEmpty()) return skinData;
    try {
        skinData->ChargerFichierSkin(FNomFichierSkin);
    } catch (const ESkinInvalide& e) {
        // Refused whole: the skin data stay without skin, as for a missing file.
        SignalerSkin(e.Message());
    }
    return skinData;
}

void TGestionSkin::SetSkinData(qint32 numero, std::unique_ptr<THvbsSkinData> skinData) {
    AjouterImagesTitre(*skinData);
    skinData->SetSkinJeuxCouleurs(JeuxCouleursPredefinis()[kJeuOlive]);
    // numero may equal the current count, which appends: with 2 skin data, 0 or 1 replaces, 2
    // appends and 3 throws. Pictures and the set are applied before the check, so on a throw the
    // prepared skin data are discarded.
    if (numero < 0 || qsizetype(numero) > qsizetype(FSkinDatas.size())) IndiceHorsLimites(numero);
    if (qsizetype(numero) < qsizetype(FSkinDatas.size()))
        FSkinDatas[numero] = std::move(skinData);
    else
        FSkinDatas.push_back(std::move(skinData));
}

void TGestionSkin::RechargerImagesSkins() {
    // Empty slots are skipped.
    for (const auto& skinData : FSkinDatas)
        if (skinData) skinData->RechargerImages();
}

THvbsSkinData* TGestionSkin::GetSkinData(qint32 numero) {
    // The returned pointer stays owned by the manager and is destroyed if SetSkinData later
    // replaces that slot.
    if (numero < 0 || qsizetype(numero) >= qsizetype(FSkinDatas.size())) IndiceHorsLimites(numero);
    return FSkinDatas[numero].get();
}

QWidget* TGestionSkin::CreerFiche(const TClasseFiche& classe, QWidget* proprietaire, qint32 numero) {
    QWidget* fiche = classe(proprietaire);
    // A class that returns null raises EInvalidCast before any skin is applied.
    if (!fiche) throw EInvalidCast(MessagesRtl::TranstypageIncorrect());
    AppliquerSkinFiche(fiche, numero);
    return fiche;
}

void TGestionSkin::CreerFicheApplication(const TClasseFiche& classe, QWidget*& fiche) {
    // Uses number 1, the dialog skin data, with no owner; the variable is assigned only after
    // creation and skinning both succeed.
    fiche = CreerFiche(classe, nullptr, 1);
}

void TGestionSkin::AppliquerSkinFiche(QWidget* fiche, qint32 numero) {
    // The interface check comes before the number check, so a form without ISkinnable raises
    // EInvalidCast even for a bad number.
    ISkinnable* skinnable = dynamic_cast<ISkinnable*>(fiche);
    if (!skinnable) throw EInvalidCast(MessagesRtl::InterfaceNonSupportee());
    skinnable->SetHvSkinData(GetSkinData(numero));
}

void TGestionSkin::AppliquerCouleursMenu(TCouleursMenu& menu, qint32 numero) {
    const THvbsSkinData* skinData = GetSkinData(numero);
    // GetSkinData already throws on a bad number; null here means an empty slot, which leaves the
    // menu untouched.
    if (!skinData) return;
    const TJeuxCouleurs& jeu = skinData->SkinJeuxCouleurs();
    // EndGradientColor and BarWidth keep whatever the caller had set.
    menu.Degrade = false;
    menu.Color = jeu.CouleurMoyen1;
    menu.BarColor = jeu.CouleurMoyen1;
    menu.SelectedColor = jeu.CouleurFoncee;
    menu.SelectedBorderColor = jeu.CouleurMoyen1;
    menu.SeparatorColor = jeu.CouleurFoncee;
}

void TGestionSkin::AppliquerCouleursMenuDegrade(TCouleursMenu& menu, qint32 numero) {
    const THvbsSkinData* skinData = GetSkinData(numero);
    if (!skinData) return;
    const TJeuxCouleurs& jeu = skinData->SkinJeuxCouleurs();
    // 0.3 and 0.07 points on the 0..100 scales.
    double h, s, l;
    TUtilitairesCouleur::RGBtoHSL(jeu.CouleurLight, h, s, l);
    // The gradient starts from CouleurLight, less saturated and darker, and ends at CouleurMoyen1,
    // more saturated and lighter; for example a light colour at s=50, l=90 starts at s=49.7,
    // l=89.93.
    const TColor clair = TUtilitairesCouleur::HSLtoRGB(h, s - 0.3, l - 0.07);
    TUtilitairesCouleur::RGBtoHSL(jeu.CouleurMoyen1, h, s, l);
    const TColor fin = TUtilitairesCouleur::HSLtoRGB(h, s + 0.3, l + 0.07);
    menu.Degrade = true;
    menu.Color = clair;
    menu.EndGradientColor = fin;
    menu.BarWidth = 10;
    menu.BarColor = jeu.CouleurMoyen1;
    menu.SelectedColor = jeu.CouleurFoncee;
    menu.SelectedBorderColor = jeu.CouleurMoyen1;
    menu.SeparatorColor = jeu.CouleurFoncee;
}

TGraphique* TGestionSkin::GetImageSkin(const QString& nom, qint32 numero) {
    THvbsSkinData* skinData = GetSkinData(numero);
    // A bad number throws in GetSkinData; null comes only from an empty slot or a name that is not
    // there.
    return skinData ? skinData->GetImage(nom) : nullptr;
}

TJeuxCouleurs TGestionSkin::GetJeuCouleursSkin(qint32 numero) { return GetSkinData(numero)->SkinJeuxCouleurs(); }

// Throws EListError while fewer than two skin data exist.
THvbsSkinData* TGestionSkin::GetSkinDataDefaut() { return GetSkinData(1); }

TJeuxCouleurs TGestionSkin::GetJeuCouleursParCle(qint32 cle) {
    const auto it = FJeuxCouleursParCle.find(cle);
    // A key that was never stored raises EListError.
    if (it == FJeuxCouleursParCle.end()) throw EListError(QStringLiteral("Elément introuvable"));
    return it->second;
}

void TGestionSkin::SetJeuCouleurs(qint32 cle, const TJeuxCouleurs& jeu) {
    // The key doubles as a skin data number; the map is written first, so a bad number throws
    // after the set is already stored.
    FJeuxCouleursParCle[cle] = jeu;
    GetSkinData(cle)->SetSkinJeuxCouleurs(jeu);
}

TGraphique TGestionSkin::GetImageRecoloree(const QString& nom, qint32 numero, bool seulementJeu) {
    THvbsSkinData* skinData = GetSkinData(numero);
    // The bitmap is loaded fresh on each call and returned by value; the skin data supply only
    // their current set, into which the Olive artwork is recoloured.
    TGraphique bitmap = ChargerImageRessource(TClasseGraphique::Bitmap, nom);
    skinData->ChangerCouleursImages(bitmap.Image(), JeuxCouleursPredefinis()[kJeuOlive], std::nullopt, seulementJeu);
    return bitmap;
}

void TGestionSkin::AjouterImagesDuModule(THvbsSkinData& skinData, std::span<const char16_t* const> noms) {
    for (const char16_t* nom : noms) {
        const QString n = QString::fromUtf16(nom);
        // Added without recolouring, so the pictures keep the artwork's colours; the name serves
        // both as the resource name and as the lookup name.
        skinData.AjouterImage(ChargerImageRessource(TClasseGraphique::Bitmap, n), n, false);
    }
}

void TGestionSkin::AjouterImagesTitre(THvbsSkinData& skinData) { AjouterImagesDuModule(skinData, kImagesTitre); }

// Counts only the predefined sets; sets stored by key are not part of this list.
qint32 TGestionSkin::NombreJeuxCouleurs() { return qint32(FJeuxCouleurs.size()); }

const TJeuxCouleurs& TGestionSkin::JeuALaPosition(qint32 position) const {
    if (position < 0) IndiceHorsLimites(position);
    static const TJeuxCouleurs aucun;
    // A position past the end gives a shared empty set, whose name is the empty name that
    // GetNomJeuCouleurs returns.
    return position < FJeuxCouleurs.size() ? FJeuxCouleurs.at(position) : aucun;
}

QString TGestionSkin::GetNomJeuCouleurs(qint32 position) { return JeuALaPosition(position).Nom; }

bool TGestionSkin::ChercherJeuCouleurs(const QString& nom, TJeuxCouleurs& jeu) {
    const QCollator& collateur = CollateurFrancais(false);
    for (const TJeuxCouleurs& candidat : FJeuxCouleurs)
        if (collateur.compare(candidat.Nom, nom) == 0) {
            jeu = candidat;
            return true;
        }
    // When nothing matches, jeu is reset to an empty set before false is returned.
    jeu = TJeuxCouleurs();
    return false;
}

TJeuxCouleurs TGestionSkin::GetJeuCouleursParNumero(qint32 position) {
    // A position past the end gives the predefined set Souris rather than an empty one; negative
    // positions still throw in JeuALaPosition.
    if (position >= FJeuxCouleurs.size()) return JeuxCouleursPredefinis()[kJeuSouris];
    return JeuALaPosition(position);
}

void TGestionSkin::SurChangementJeuCouleursFenetre(const TJeuxCouleurs& jeu) {
    // Only skin data 1 follows the window colour change, and nothing happens until it exists.
    if (FSkinDatas.size() > 1 && FSkinDatas[1]) FSkinDatas[1]->SetSkinJeuxCouleurs(jeu);
}

// Null when no such service is registered.
Ref<IGestionSkin> GetGestionSkin() { return GetService<IGestionSkin>(); }
