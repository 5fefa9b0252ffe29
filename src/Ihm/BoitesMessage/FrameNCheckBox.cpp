/*
 * Lays out a scrollable message frame. It holds word-wrapped labels for the texts, an indented
 * panel with a named list of check boxes, radio buttons and buttons, and a bottom check box, all
 * on one panel that a vertical skin scroll bar moves. Width changes go through RegleLargeur, which
 * resizes every control to the width the bar leaves. Text and list changes go through
 * DisposerVerticalement, which stacks the visible parts from the top, clamps the frame between the
 * minimum and maximum heights and shows the bar when the content overflows. Each finished layout
 * calls SurChangementTaille so the owning box can fit itself. Entries are found by name, ignoring
 * case.
 */
#include "Ihm/BoitesMessage/FrameNCheckBox.h"

#include "Ihm/Boutons/SkinButton.h"
#include "Ihm/Cases/CustomCBRB.h"
#include "Ihm/ControlesSkin/SkinScrollBar.h"
#include "Ihm/Dessin/Polices.h"

#include <QLabel>
#include <QPalette>
#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

namespace {

// Labels and the list panel both end 15 pixels short of the messages panel's right edge: 15 + (w -
// 30) and 30 + (w - 45).
constexpr int kGaucheLibelles = 15;
constexpr int kGaucheCheckBoxBas = 7;
constexpr int kGaucheCheckBox = 30;
constexpr int kRetraitLibelles = 30;
constexpr int kRetraitCheckBox = 45;
constexpr int kEcartLibelles = 15;
// The list panel starts 7 pixels above where a next label would go, eating into the last label's
// 15-pixel gap.
constexpr int kRemonteeCheckBox = 7;
constexpr int kEcartCheckBox = 5;
constexpr int kEcartListe = 4;
constexpr int kEcartBas = 4;
constexpr int kPolice = 9;

// Line breaks as the texts come (CR LF, CR alone) shown as line breaks.
QString TexteAffiche(const QString& texte) {
    QString affiche = texte;
    affiche.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    affiche.replace(u'\r', u'\n');
    return affiche;
}

}  // namespace

// The list panel and the bottom check box are children of the messages panel, so they scroll with
// it. The bar is a child of the frame and does not move.
TFrameNCheckBox::TFrameNCheckBox(QWidget* parent)
    : THvFrame(parent),
      FScrollBar(new THvbsSkinScrollBar(this, sbVertical)),
      FPanelMessages(new QWidget(this)),
      FPanelCheckBox(new QWidget(FPanelMessages)),
      FCheckBoxBas(new THvSkinCheckBox(FPanelMessages)) {
    // The bar stays hidden until DisposerVerticalement finds the content taller than FHauteurMax.
    FScrollBar->resize(kLargeurBarre, FScrollBar->height());
    FScrollBar->SetParams(0, 100, 0, 0);
    FScrollBar->SetSmallChange(1);
    FScrollBar->hide();
    // Scrolling moves the whole messages panel up by the bar's position. With a range of 0 to
    // (content height - FHauteurMax), the last line can reach the frame's bottom.
    FScrollBar->OnChange = [this] { FPanelMessages->move(0, -FScrollBar->Position()); };
    FPanelCheckBox->hide();
    FPanelMessages->move(0, 0);
    // List controls take this font; AjouterCase copies it onto each check box and radio button.
    FPanelMessages->setFont(PolicePoints(QStringLiteral("Arial"), kPolice));
    for (int i = 0; i < int(FLibelles.size()); ++i) {
        auto* libelle = new QLabel(FPanelMessages);
        libelle->setTextFormat(Qt::PlainText);
        libelle->setWordWrap(true);
        libelle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        const bool titre = i == TitreMessage || i == TitreQuestion;
        libelle->setFont(PolicePoints(QStringLiteral("Arial"), kPolice, titre ? fsBold : 0));
        QPalette palette = libelle->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        libelle->setPalette(palette);
        libelle->move(kGaucheLibelles, 0);
        libelle->hide();
        FLibelles[i] = libelle;
    }
    FPanelCheckBox->move(kGaucheCheckBox, 0);
    FCheckBoxBas->SetAutoSize(true);
    FCheckBoxBas->SetWordWrap(true);
    FCheckBoxBas->move(kGaucheCheckBoxBas, 0);
    FCheckBoxBas->hide();
    // Widths come first because label heights depend on width, then the texts, then the vertical
    // stacking.
    RegleLargeur();
    AppliquerTextes();
    DisposerVerticalement();
}

TFrameNCheckBox::~TFrameNCheckBox() = default;

// TexteCheckBoxBas has no QLabel, so this gives null for it.
QLabel* TFrameNCheckBox::Libelle(TTexte texte) const { return texte < TexteCheckBoxBas ? FLibelles[texte] : nullptr; }

// ---- Texts

void TFrameNCheckBox::SetTexte(TTexte texte, const QString& valeur) {
    // An unchanged text triggers no new layout.
    if (FTextes[texte] == valeur) return;
    FTextes[texte] = valeur;
    // Only the bottom check box gets its font reset, to a pixel size converted from 9 points.
    if (texte == TexteCheckBoxBas) {
        QFont police = FCheckBoxBas->font();
        police.setPixelSize(PixelsDePoints(kPolice));
        FCheckBoxBas->setFont(police);
    }
    AppliquerTextes();
    DisposerVerticalement();
}

void TFrameNCheckBox::AppliquerTextes() {
    for (int i = 0; i < int(FLibelles.size()); ++i) {
        // An empty text hides its label, so the stacking leaves no gap for it. The label keeps its
        // width, and only its height is measured again.
        FLibelles[i]->setVisible(!FTextes[i].isEmpty());
        FLibelles[i]->setText(TexteAffiche(FTextes[i]));
        Retailler(FLibelles[i], FLibelles[i]->width());
    }
    FCheckBoxBas->setVisible(!FTextes[TexteCheckBoxBas].isEmpty());
    FCheckBoxBas->SetCaption(FTextes[TexteCheckBoxBas]);
}

bool TFrameNCheckBox::CheckBoxBasChecked() const { return FCheckBoxBas->Checked(); }
void TFrameNCheckBox::SetCheckBoxBasChecked(bool coche) { FCheckBoxBas->SetChecked(coche); }

// ---- Sizes

void TFrameNCheckBox::SetLargeur(int largeur) {
    // A negative width counts as 0.
    FLargeur = qMax(0, largeur);
    RegleLargeur();
    DisposerVerticalement();
}
void TFrameNCheckBox::SetHauteurMin(int hauteur) {
    // RegleLargeur applies the height limits to the frame; the layout then decides again whether
    // the bar is needed.
    FHauteurMin = qMax(0, hauteur);
    RegleLargeur();
    DisposerVerticalement();
}
void TFrameNCheckBox::SetHauteurMax(int hauteur) {
    FHauteurMax = qMax(0, hauteur);
    RegleLargeur();
    DisposerVerticalement();
}

// A word-wrapping control of that width, its height following its text.
void TFrameNCheckBox::Retailler(QWidget* controle, int largeur) {
    largeur = qMax(0, largeur);
    if (auto* libelle = qobject_cast<QLabel*>(controle)) {
        // Measured free of the height it was given (Qt bounds the measure by it).
        libelle->setMinimumHeight(0);
        libelle->setMaximumHeight(QWIDGETSIZE_MAX);
        // An empty label gets height 0 instead of a measured one.
        const int hauteur = libelle->text().isEmpty() ? 0 : libelle->heightForWidth(largeur);
        libelle->setFixedSize(largeur, qMax(0, hauteur));
        return;
    }
    // For check boxes and radio buttons, the caption is taken off while the width is set with
    // auto-size off. Both then come back, so auto-size works from the new width.
    if (auto* cas = dynamic_cast<THvCustomCBRB*>(controle)) {
        const QString caption = cas->Caption();
        cas->SetCaption(QString());
        cas->SetAutoSize(false);
        cas->resize(largeur, cas->height());
        cas->SetAutoSize(true);
        cas->SetCaption(caption);
        return;
    }
    controle->resize(largeur, controle->height());
}

void TFrameNCheckBox::RegleLargeur() {
    setMinimumHeight(FHauteurMin);
    setMaximumHeight(qMax(FHauteurMin, FHauteurMax));
    resize(FLargeur, height());
    // The bar plus 2 pixels comes off the width while the bar is shown. For example, FLargeur 400
    // gives labels 400 - kLargeurBarre - 2 - 30 wide with the bar and 370 without it.
    const int w = FLargeur - (FScrollBar->isVisibleTo(this) ? kLargeurBarre + 2 : 0);
    FPanelMessages->resize(w, FPanelMessages->height());
    for (QLabel* libelle : FLibelles) Retailler(libelle, w - kRetraitLibelles);
    Retailler(FCheckBoxBas, w - kRetraitLibelles);
    FPanelCheckBox->resize(qMax(0, w - kRetraitCheckBox), FPanelCheckBox->height());
    // Only check boxes and radio buttons are fitted again; buttons keep their width. An indented
    // entry gets the width left to the right of its indent.
    for (const TEntree& entree : FListe)
        if (entree.Controle && dynamic_cast<THvCustomCBRB*>(entree.Controle.data()))
            Retailler(entree.Controle, FPanelCheckBox->width() - entree.Controle->x());
    DisposerCheckBox();
}

void TFrameNCheckBox::DisposerCheckBox() {
    // Stacks the live entries 4 pixels apart in list order, and the panel's height keeps 2 pixels
    // of the last gap. Two 20-pixel entries give y = 48 and a 46-pixel panel; an empty list gives
    // 0.
    int y = 0;
    for (const TEntree& entree : FListe) {
        if (!entree.Controle) continue;
        entree.Controle->move(entree.Controle->x(), y);
        y += entree.Controle->height() + kEcartListe;
    }
    FPanelCheckBox->resize(FPanelCheckBox->width(), FListe.empty() ? 0 : y - 2);
}

void TFrameNCheckBox::DisposerVerticalement() {
    FPanelMessages->move(0, 0);
    int y = 0;
    for (QLabel* libelle : FLibelles) {
        // Hidden labels, the empty texts, take no room.
        if (libelle->isHidden()) continue;
        libelle->move(kGaucheLibelles, y);
        y += libelle->height() + kEcartLibelles;
    }
    if (!FPanelCheckBox->isHidden()) {
        // With no label above it, the list starts at the top. Otherwise it rises 7 pixels: one
        // 30-pixel label gives y 45, so the list sits at 38.
        const int haut = y == 0 ? 0 : y - kRemonteeCheckBox;
        FPanelCheckBox->move(kGaucheCheckBox, haut);
        const int hauteur = FPanelCheckBox->height();
        // An empty list panel adds no gap below itself.
        y = haut + hauteur + (hauteur == 0 ? 0 : kEcartCheckBox);
    }
    if (!FCheckBoxBas->isHidden()) {
        // When the content is shorter, the bottom check box is pushed down to end kEcartBas above
        // the minimum height. FHauteurMin 200 and a 20-pixel box put it at 176, unless the content
        // already ends lower.
        const int haut = qMax(y, FHauteurMin - FCheckBoxBas->height() - kEcartBas);
        FCheckBoxBas->move(kGaucheCheckBoxBas, haut);
        y = haut + FCheckBoxBas->height();
    }
    const bool barre = FScrollBar->isVisibleTo(this);
    // The bar's presence changes the width, hence the heights: redone once
    // (narrower labels are never shorter, so it does not swing back).
    if ((y > FHauteurMax) != barre && FProfondeur == 0) {
        // The depth guard allows only one nested pass. Labels are emptied so RegleLargeur measures
        // them at height 0, and AppliquerTextes then puts the texts back at the new width.
        const QScopedValueRollback garde(FProfondeur, 1);
        FScrollBar->setVisible(!barre);
        for (QLabel* libelle : FLibelles) libelle->clear();
        RegleLargeur();
        AppliquerTextes();
        DisposerVerticalement();
        return;
    }
    // The panel keeps the full content height while the frame is clamped. Content of 500 with
    // limits 100 to 300 gives a 300-pixel frame and a bar range of 0 to 200.
    FPanelMessages->resize(FPanelMessages->width(), y);
    resize(FLargeur, std::clamp(y, FHauteurMin, qMax(FHauteurMin, FHauteurMax)));
    if (FScrollBar->isVisibleTo(this)) {
        // The bar spans FHauteurMax, not the clamped height; raise keeps it above the messages
        // panel.
        FScrollBar->setGeometry(FLargeur - kLargeurBarre + 1, 0, kLargeurBarre, FHauteurMax);
        FScrollBar->SetParams(0, y - FHauteurMax, 0, 0);
        FScrollBar->raise();
    }
    ChangerTaille();
}

void TFrameNCheckBox::ChangerTaille() {
    if (SurChangementTaille) SurChangementTaille();
}

// ---- The list

void TFrameNCheckBox::Ajouter(QWidget* controle, const QString& nom, int position, const TEvenement& surClic) {
    TEntree entree{nom, controle, surClic};
    // Out-of-range positions, negative ones included, append to the end.
    if (position < 0 || position > int(FListe.size()))
        FListe.push_back(std::move(entree));
    else
        FListe.insert(FListe.begin() + position, std::move(entree));
    // The list panel is shown on the first addition and hidden again when Supprimer empties the
    // list.
    controle->show();
    DisposerCheckBox();
    FPanelCheckBox->show();
    DisposerVerticalement();
}

void TFrameNCheckBox::AjouterCase(THvCustomCBRB* controle, const QString& texte, int niveau, const QString& nom,
                                  int position, bool coche, const TEvenement& surClic) {
    controle->SetWordWrap(true);
    if (auto* skinnable = dynamic_cast<ISkinnable*>(controle)) skinnable->SetUseSkinFont(false);
    // Each level indents by kRetraitNiveau; negative levels count as 0.
    controle->move(qMax(0, niveau) * kRetraitNiveau, 0);
    controle->setFont(FPanelMessages->font());
    controle->SetChecked(coche);
    // The name defaults to the text. Lookups ignore case, so when names clash, the first live
    // entry wins.
    const QString nomEntree = nom.isEmpty() ? texte : nom;
    // The handler is looked up by name at each click, so that SetOnClick holds.
    controle->OnClick = [this, nomEntree](QWidget* emetteur) {
        if (const TEntree* entree = Chercher(nomEntree); entree && entree->SurClic) entree->SurClic(emetteur);
    };
    controle->SetAutoSize(false);
    // Same width fitting as Retailler, done before the caption is set so the first auto-size
    // already works at the panel's width.
    controle->resize(qMax(0, FPanelCheckBox->width() - controle->x()), controle->height());
    controle->SetAutoSize(true);
    controle->SetCaption(texte);
    Ajouter(controle, nomEntree, position, surClic);
}

void TFrameNCheckBox::AjouterUneCheckBox(const QString& texte, int niveau, const QString& nom, int position,
                                         bool coche, const TEvenement& surClic) {
    AjouterCase(new THvSkinCheckBox(FPanelCheckBox), texte, niveau, nom, position, coche, surClic);
}

void TFrameNCheckBox::AjouterUnRadioButton(const QString& texte, int niveau, const QString& nom, int position,
                                           bool coche, const TEvenement& surClic) {
    AjouterCase(new THvSkinRadioButton(FPanelCheckBox), texte, niveau, nom, position, coche, surClic);
}

void TFrameNCheckBox::AjouterUnBouton(const QString& titre, const QString& nom, int position,
                                      const TEvenement& surClic) {
    auto* bouton = new THvbsSkinButton(FPanelCheckBox);
    bouton->SetGroupeAlignement(gaGauche);
    bouton->move(0, 0);
    bouton->SetCaption(titre);
    const QString nomEntree = nom.isEmpty() ? titre : nom;
    // A button's handler gets the button itself as the sender, and is looked up by name at each
    // click like the cases'.
    bouton->OnClick = [this, nomEntree, bouton] {
        if (const TEntree* entree = Chercher(nomEntree); entree && entree->SurClic) entree->SurClic(bouton);
    };
    Ajouter(bouton, nomEntree, position, surClic);
}

void TFrameNCheckBox::Supprimer(const QString& nom) {
    // Unlike Chercher, this also matches entries whose control is gone, and only the first match
    // is removed.
    const auto it = std::find_if(FListe.begin(), FListe.end(), [&](const TEntree& e) {
        return e.Nom.compare(nom, Qt::CaseInsensitive) == 0;
    });
    if (it == FListe.end()) return;
    QWidget* controle = it->Controle;
    FListe.erase(it);
    // It may be inside its own click: freed once its events are over.
    if (controle) {
        controle->hide();
        controle->deleteLater();
    }
    if (FListe.empty()) FPanelCheckBox->hide();
    DisposerCheckBox();
    DisposerVerticalement();
}

const TFrameNCheckBox::TEntree* TFrameNCheckBox::Chercher(const QString& nom) const {
    const auto it = std::find_if(FListe.begin(), FListe.end(), [&](const TEntree& e) {
        // Entries whose control was freed elsewhere are skipped.
        return e.Controle && e.Nom.compare(nom, Qt::CaseInsensitive) == 0;
    });
    return it == FListe.end() ? nullptr : &*it;
}
TFrameNCheckBox::TEntree* TFrameNCheckBox::Chercher(const QString& nom) {
    return const_cast<TEntree*>(std::as_const(*this).Chercher(nom));
}

QWidget* TFrameNCheckBox::Controle(const QString& nom) const {
    const TEntree* entree = Chercher(nom);
    return entree ? entree->Controle.data() : nullptr;
}

bool TFrameNCheckBox::GetChecked(const QString& nom) const {
    const auto* cas = dynamic_cast<THvCustomCBRB*>(Controle(nom));
    return cas && cas->Checked();
}
void TFrameNCheckBox::SetChecked(const QString& nom, bool coche) {
    if (auto* cas = dynamic_cast<THvCustomCBRB*>(Controle(nom))) cas->SetChecked(coche);
}
bool TFrameNCheckBox::GetEnabled(const QString& nom) const {
    const QWidget* controle = Controle(nom);
    return controle && controle->isEnabled();
}
void TFrameNCheckBox::SetEnabled(const QString& nom, bool actif) {
    if (QWidget* controle = Controle(nom)) controle->setEnabled(actif);
}
int TFrameNCheckBox::GetGroupe(const QString& nom) const {
    const auto* radio = dynamic_cast<THvCustomRadioButton*>(Controle(nom));
    return radio ? radio->GroupeIndex() : 0;
}
void TFrameNCheckBox::SetGroupe(const QString& nom, int groupe) {
    if (auto* radio = dynamic_cast<THvCustomRadioButton*>(Controle(nom))) radio->SetGroupeIndex(groupe);
}
TFrameNCheckBox::TEvenement TFrameNCheckBox::GetOnClick(const QString& nom) const {
    const TEntree* entree = Chercher(nom);
    // Handlers can be read and replaced only for check boxes and radio buttons; a button keeps the
    // handler it was added with.
    return entree && dynamic_cast<THvCustomCBRB*>(entree->Controle.data()) ? entree->SurClic : TEvenement();
}
void TFrameNCheckBox::SetOnClick(const QString& nom, const TEvenement& surClic) {
    TEntree* entree = Chercher(nom);
    if (entree && dynamic_cast<THvCustomCBRB*>(entree->Controle.data())) entree->SurClic = surClic;
}

int TFrameNCheckBox::GetNbCheckBox() const {
    // Counts the shown controls, buttons included.
    return int(std::count_if(FListe.begin(), FListe.end(),
                             [](const TEntree& e) { return e.Controle && !e.Controle->isHidden(); }));
}

QString TFrameNCheckBox::GetNom(int n) const {
    // n counts from 1 over the same visible entries GetNbCheckBox counts; 0 or a value past the
    // end gives an empty name.
    int rang = 0;
    for (const TEntree& entree : FListe)
        if (entree.Controle && !entree.Controle->isHidden() && ++rang == n) return entree.Nom;
    return {};
}
