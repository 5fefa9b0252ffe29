/*
 * Fills the hooks of THvMerePatience with a skinned progress gauge, an endless gauge and a skinned
 * interrupt button, gives the window a rounded bordered outline, and places the parts in Disposer.
 * THvSkinPatience lets skin data set the window's colours. CreerProgression wraps a new, still
 * hidden window in a reference-counted IProgression. Calls through it reach the window only while
 * the window exists, and releasing it hides the window and schedules its deletion.
 * FenetreDeProgression gets the window back from such an object.
 */
#include "Ihm/Patience/SkinPatience.h"

#include "Ihm/Boutons/SkinButton.h"
#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/ControlesSkin/SkinGauge.h"
#include "Ihm/Couleurs/JeuxCouleurs.h"
#include "Ihm/Dessin/Polices.h"
#include "Ihm/Patience/GaugeInfinie.h"
#include "Ihm/GestionSkin/SkinData.h"

#include "Objets/Noyau/ObjetInterfacable.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>

#include <climits>

ORVO_CHAINE_RESSOURCE(HvPatience, Interrompre, u"&Interrompre")

namespace {

// Caps values for the int gauge: 3000000000 gives 2147483647.
int VersEntier(quint32 valeur) { return int(std::min<quint32>(valeur, INT_MAX)); }

// What callers hold: the window while it lasts.
class TProgressionPatience : public TObjetInterfacable, public virtual IProgression {
    ORVO_CLASSE(TProgressionPatience, TObjetInterfacable)

public:
    explicit TProgressionPatience(THvSkinPatience* fenetre) : TObjetInterfacable(true), FFenetre(fenetre) {}
    // The window is freed from the event loop rather than inside the caller's release.
    ~TProgressionPatience() override {
        if (THvSkinPatience* fenetre = FFenetre) {
            fenetre->hide();
            fenetre->deleteLater();
        }
    }

    THvSkinPatience* Fenetre() const { return FFenetre; }

    bool GetInterrompu() override { return FFenetre && FFenetre->GetInterrompu(); }
    void SetTexte(const QString& texte) override { Appliquer([&](THvSkinPatience& f) { f.SetTexte(texte); }); }
    void SetTexteInfoProgression(const QString& texte) override {
        Appliquer([&](THvSkinPatience& f) { f.SetTexteInfoProgression(texte); });
    }
    void SetValeur(quint32 valeur) override { Appliquer([&](THvSkinPatience& f) { f.SetValeur(valeur); }); }
    void SetValeurMin(quint32 valeur) override { Appliquer([&](THvSkinPatience& f) { f.SetValeurMin(valeur); }); }
    void SetValeurMax(quint32 valeur) override { Appliquer([&](THvSkinPatience& f) { f.SetValeurMax(valeur); }); }
    void Avancer(quint32 pas) override { Appliquer([&](THvSkinPatience& f) { f.Avancer(pas); }); }
    void SetOptions(quint8 options) override { Appliquer([&](THvSkinPatience& f) { f.SetOptions(options); }); }
    quint8 GetOptions() override { return FFenetre ? FFenetre->GetOptions() : 0; }
    void Afficher() override { Appliquer([](THvSkinPatience& f) { f.Afficher(); }); }
    void Masquer() override { Appliquer([](THvSkinPatience& f) { f.Masquer(); }); }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IProgression>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    // QPointer reads null once the window is destroyed, and the call is then dropped.
    template <class F>
    void Appliquer(F&& f) {
        if (THvSkinPatience* fenetre = FFenetre) f(*fenetre);
    }
    QPointer<THvSkinPatience> FFenetre;
};

}  // namespace

THvCustomPatienceSkinnable::THvCustomPatienceSkinnable(QWidget* parent, THvbsSkinData* skinData, quint8 options,
                                                       const QString& texte, IFabriqueMinuteurs& minuteurs)
    : THvMerePatience(parent, minuteurs),
      TAvecArrondi(this),
      TAvecSkinnable(this),
      FColor(JeuxCouleursPredefinis()[kJeuSouris].CouleurClaire) {
    // Run here, so the hooks it calls resolve to this class's overrides; the skin data is applied
    // only after the parts exist.
    Initialiser(texte, options);
    if (skinData) SetHvSkinData(skinData);
}

void THvCustomPatienceSkinnable::CreerRegion() {
    SetRayonCourbure(8);
    SetParentRayonCourbure(false);
    SetParentCoinsArrondis(false);
    SetBordure(true);
    SetLargeurBordure(2);
    GetCouleurBordure().SetCouleurActive(JeuxCouleursPredefinis()[kJeuSouris].CouleurFoncee);
    setContentsMargins(kBordure, kBordure, kBordure, kBordure);
    setMinimumSize(416, 96);
}

void THvCustomPatienceSkinnable::SetColor(TColor couleur) {
    FColor = couleur;
    update();
}

QWidget* THvCustomPatienceSkinnable::CreerJauge() {
    auto* jauge = new THvbsSkinGauge(this);
    jauge->resize(jauge->width(), 16);
    jauge->setFont(PolicePoints(QStringLiteral("Arial"), 10));
    // Both texts start off; MettreAJourVisibilite turns them on from the options.
    jauge->SetShowProgressText(false);
    jauge->SetShowPercent(false);
    jauge->SetHvCouleur(0x0033FF33);
    return jauge;
}

QWidget* THvCustomPatienceSkinnable::CreerJaugeInfinie() {
    auto* jauge = new THvGaugeInfinie(this, Minuteurs());
    // Kept stopped until MettreAJourVisibilite starts it from the options.
    jauge->SetStartAuto(false);
    jauge->resize(jauge->width(), 16);
    jauge->SetCouleurFond(0x00FFFFFF);
    jauge->SetNbImage(3);
    // Set before the colour, so that the Recolorer call in SetCouleur changes the picture.
    jauge->SetChangeCouleurPicture(true);
    jauge->SetCouleur(0x000000FF);
    return jauge;
}

QWidget* THvCustomPatienceSkinnable::CreerBouton() {
    auto* bouton = new THvbsSkinButton(this);
    bouton->resize(bouton->width(), 25);
    bouton->SetCaption(HvPatience_RS_Interrompre.Texte());
    // Only sets the flag; callers read it through GetInterrompu.
    bouton->OnClick = [this] { Interrompre(); };
    return bouton;
}

// These casts hold because CreerJauge, CreerJaugeInfinie and CreerBouton built these exact types.
THvbsSkinGauge* THvCustomPatienceSkinnable::JaugeSkin() const { return static_cast<THvbsSkinGauge*>(Jauge()); }
THvGaugeInfinie* THvCustomPatienceSkinnable::JaugeSansFin() const {
    return static_cast<THvGaugeInfinie*>(JaugeInfinie());
}
THvbsSkinButton* THvCustomPatienceSkinnable::BoutonInterrompre() const {
    return static_cast<THvbsSkinButton*>(Bouton());
}

void THvCustomPatienceSkinnable::MettreAJourVisibilite() {
    THvMerePatience::MettreAJourVisibilite();
    // On a hidden window SetStartAuto(true) only records the setting; the gauge's showEvent starts
    // it when the window shows.
    JaugeSansFin()->SetStartAuto(GetOptions() & kOptionJaugeInfinie);
    JaugeSkin()->SetShowProgressText(GetOptions() & kOptionTexteProgression);
    JaugeSkin()->SetShowPercent(GetOptions() & kOptionPourcentage);
}

void THvCustomPatienceSkinnable::RafraichirJauge() {
    THvbsSkinGauge* jauge = JaugeSkin();
    jauge->SetMinValue(VersEntier(ValeurMin()));
    jauge->SetMaxValue(VersEntier(ValeurMax()));
    jauge->SetValue(VersEntier(Valeur()));
    // The remainder is shown only when counting up: with a maximum of 100, a value of 30 shows 70
    // and a value of 120 shows 0. When counting down, the value itself is shown.
    const bool reste = (GetOptions() & kOptionReste) && !Decompte();
    jauge->SetProgressText(QString::number(reste ? ValeurMax() - std::min(Valeur(), ValeurMax()) : Valeur()));
}

void THvCustomPatienceSkinnable::Disposer() {
    // Resizes during construction arrive before Initialiser has built the labels.
    if (!Texte()) return;  // not built yet
    SetMAJRegion(true);
    const QRect client = contentsRect();
    const QPoint o = client.topLeft();
    const bool logo = Logo() && !Logo()->pixmap().isNull();
    // The logo is a square as high as the content, placed at its left. Text and gauges shift right
    // of it only when it holds a picture: content 80 high gives x0 = 84.
    const int x0 = logo ? client.height() + 4 : 0;
    if (Logo()) Logo()->setGeometry(QRect(o, QSize(client.height(), client.height())));
    Texte()->move(o + QPoint(x0, 0));
    int y = Texte()->height() + 4;
    if (!TexteInfoProgression()->isHidden()) {
        TexteInfoProgression()->move(o + QPoint(x0, y));
        y += TexteInfoProgression()->height() + 4;
    }
    for (QWidget* jauge : {JaugeInfinie(), Jauge()}) {
        if (jauge->isHidden()) {
            // A hidden gauge is moved out of view above the window and keeps its x.
            jauge->move(jauge->x(), -100);
            continue;
        }
        jauge->setGeometry(o.x() + x0, o.y() + y, client.width() - x0, jauge->height());
        y += jauge->height() + 4;
    }
    Patientez()->move(o + QPoint(x0, y));
    // The button sits on the same row, 4 px to the right of "Veuillez patienter.".
    Bouton()->move(o + QPoint(x0 + Patientez()->width() + 4, y));
    update();
}

void THvCustomPatienceSkinnable::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), CouleurQt(FColor));
    // The background is filled first, so the rounded outline is applied over it.
    AppliquerArrondis(true, &painter, FRegion, rect());
}

// The base gets null skin data, so the first skin data is applied only once the callback below is
// set, and that callback already sets the colours.
THvSkinPatience::THvSkinPatience(QWidget* parent, THvbsSkinData* skinData, quint8 options, const QString& texte,
                                 IFabriqueMinuteurs& minuteurs)
    : THvCustomPatienceSkinnable(parent, nullptr, options, texte, minuteurs) {
    Skinnable().SetOnInitialiseSkinData([this](THvbsSkinData* skin) {
        SetColor(skin->SkinJeuxCouleurs().CouleurLight);
        GetCouleurBordure().SetCouleurActive(skin->SkinJeuxCouleurs().CouleurFoncee);
    });
    if (skinData) SetHvSkinData(skinData);
}

Ref<IProgression> CreerProgression(THvbsSkinData* skinData, quint8 options, const QString& texte,
                                   IFabriqueMinuteurs& minuteurs) {
    // The window is not shown here; the caller calls Afficher.
    return CreerRef<TProgressionPatience>(new THvSkinPatience(nullptr, skinData, options, texte, minuteurs));
}

THvSkinPatience* FenetreDeProgression(IProgression* progression) {
    auto* objet = dynamic_cast<TProgressionPatience*>(progression);
    // Null for other IProgression implementations and for a null pointer.
    return objet ? objet->Fenetre() : nullptr;
}
