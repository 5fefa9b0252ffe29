#include "RelaisIhm/APropos/AboutBox.h"

#include "Ihm/Aide/LiensExternes.h"
#include "Ihm/AttenteFermeture/AttenteFermeture.h"
#include "Ihm/Boutons/SkinButton.h"
#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/Etiquettes/Label.h"
#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Groupes/GroupBox.h"
#include "Ihm/Images/GestionCacheImages.h"
#include "Ihm/PanneauxSkin/SkinPanel.h"
#include "Ihm/GestionSkin/GestionSkin.h"

#include "Cadre/Utilitaires/PaysDistribution.h"
#include "Objets/Services/InformationApplication.h"
#include "Plateforme/Rtl/ChaineRessource.h"

#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>

#include <algorithm>

ORVO_CHAINE_RESSOURCE(AboutBox, Titre, u"A propos")
ORVO_CHAINE_RESSOURCE(AboutBox, Fermer, u"Fermer")
ORVO_CHAINE_RESSOURCE(AboutBox, Contacter, u"Pour toute information, veuillez contacter :")
ORVO_CHAINE_RESSOURCE(AboutBox, Telephone, u"Tél :")
ORVO_CHAINE_RESSOURCE(AboutBox, Fax, u"Fax :")
ORVO_CHAINE_RESSOURCE(AboutBox, Mail, u"E-mail :")
ORVO_CHAINE_RESSOURCE(AboutBox, SiteWeb, u"Site web :")
ORVO_CHAINE_RESSOURCE(AboutBox, Base, u"Base :")
ORVO_CHAINE_RESSOURCE(AboutBox, VersionBase, u"Version de la base :")
ORVO_CHAINE_RESSOURCE(AboutBox, DerniereModification, u"Dernière modification :")
ORVO_CHAINE_RESSOURCE(AboutBox, TailleFichier, u"Taille du fichier :")
ORVO_CHAINE_RESSOURCE(AboutBox, Commentaire, u"Commentaire sur la base ")
ORVO_CHAINE_RESSOURCE(AboutBox, Masquer, u"Masquer cette fenêtre lors d'un \"Enregistrer sous\"")
ORVO_CHAINE_RESSOURCE(AboutBox, Copyright, u"Copyright © Halvorne %1. Tous droits réservés.")

namespace {

// Width of the picture and of every stacked panel. Placed at x 10, the picture and the base and
// contact panels end at x 400, the edge Disposer aligns the close button with.
constexpr int kLargeurPanneauAPropos = 391;
constexpr int kEcartAPropos = 5;
constexpr int kHauteurLigneAPropos = 16;
constexpr int kEcartValeurAPropos = 4;
constexpr int kHauteurCopyrightAPropos = 20;
// Text colour given to the two clickable contact values.
constexpr TColor kBleuLienAPropos = 0x00FF0000;

// Sized to its text at once: nothing here uses layouts, so later moves and RemplirContact's
// caption heights rely on this size.
QLabel* EtiquetteAPropos(QWidget* parent, const QString& texte = {}) {
    auto* etiquette = new THvLabel(parent);
    etiquette->setText(texte);
    etiquette->adjustSize();
    return etiquette;
}

// Looks like a link (colour, underline, hand cursor) but opens nothing itself; the constructor
// installs the window as its event filter, and the filter handles the click.
QLabel* LienAPropos(QWidget* parent) {
    QLabel* lien = EtiquetteAPropos(parent);
    QPalette palette = lien->palette();
    palette.setColor(QPalette::WindowText, CouleurQt(kBleuLienAPropos));
    lien->setPalette(palette);
    QFont police = lien->font();
    police.setUnderline(true);
    lien->setFont(police);
    lien->setCursor(Qt::PointingHandCursor);
    return lien;
}

// The base's panel: its captions only, nothing fills its values here.
THvSkinPanel* PanneauBaseAPropos(QWidget* parent) {
    auto* panneau = new THvSkinPanel(parent);
    const QString libelles[] = {AboutBox_RS_Base.Texte(), AboutBox_RS_VersionBase.Texte(),
                                AboutBox_RS_DerniereModification.Texte(), AboutBox_RS_TailleFichier.Texte(),
                                AboutBox_RS_Commentaire.Texte(), AboutBox_RS_Masquer.Texte()};
    // Six captions 18 pixels apart from y 4 (4, 22, ..., 94); haut ends at 112, so the panel is
    // 116 high.
    int haut = 4;
    for (const QString& libelle : libelles) {
        EtiquetteAPropos(panneau, libelle)->move(4, haut);
        haut += kHauteurLigneAPropos + 2;
    }
    panneau->resize(kLargeurPanneauAPropos, haut + 4);
    return panneau;
}

QString TitreVersionAPropos() {
    const Ref<IInformationApplication> information = GetInformationApplication();
    // Without the application's information the caption is just two spaces.
    if (!information) return QStringLiteral("  ");
    return QStringLiteral(" ") + information->TitreVersion(information->GetVersion(), 4, QStringLiteral(" ")).trimmed() +
           QStringLiteral(" ");
}

QString TexteCopyrightAPropos() {
    const Ref<IInformationApplication> information = GetInformationApplication();
    // Without information %1 becomes empty, and simplified() folds the two spaces left around it
    // into one.
    return AboutBox_RS_Copyright.Texte().arg(information ? information->GetAnnee() : QString()).simplified();
}

}  // namespace

QString LienSiteWeb(const QString& texte) {
    const QString site = texte.trimmed();
    if (site.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive)) return site;
    if (site.isEmpty() || site.contains(QStringLiteral("://")) || site.contains(u':')) return {};
    return QStringLiteral("https://") + site;
}

TAboutBox::TAboutBox(QWidget* parent)
    : THvSkinFormArrondie(parent),
      FImage(new QLabel(Client())),
      FPanelCopyright(new THvSkinPanel(Client())),
      FCopyright(EtiquetteAPropos(FPanelCopyright, TexteCopyrightAPropos())),
      FPanelBase(PanneauBaseAPropos(Client())),
      FPanelPropos(new THvSkinPanel(Client())),
      FGroupeVersion(new THvSkinGroupBox(FPanelPropos)),
      FPanelInformation(new QWidget(FGroupeVersion)),
      FCommentaires(EtiquetteAPropos(FPanelInformation)),
      FSociete(EtiquetteAPropos(FPanelInformation)),
      FAdresse1(EtiquetteAPropos(FPanelInformation)),
      FAdresse2(EtiquetteAPropos(FPanelInformation)),
      FLibelles{EtiquetteAPropos(FPanelInformation, AboutBox_RS_Telephone.Texte()),
                EtiquetteAPropos(FPanelInformation, AboutBox_RS_Fax.Texte()),
                EtiquetteAPropos(FPanelInformation, AboutBox_RS_Mail.Texte()),
                EtiquetteAPropos(FPanelInformation, AboutBox_RS_SiteWeb.Texte())},
      FValeurs{EtiquetteAPropos(FPanelInformation), EtiquetteAPropos(FPanelInformation), LienAPropos(FPanelInformation),
               LienAPropos(FPanelInformation)},
      FOk(new THvbsSkinButton(Client())) {
    SetCaption(AboutBox_RS_Titre.Texte());
    SetFermer(true);
    // The title bar's close button ends the window with the same result as Fermer.
    OnBoutonFermerTitreClick = [this](QWidget*) { Terminer(kResultatFermer); };

    const Ref<IInformationApplication> information = GetInformationApplication();
    // A missing information service counts as the network edition, as does any genre other than 0;
    // only genre 0 selects the single-station picture.
    const bool reseau = !information || information->GetGenre() != 0;
    const TGraphique image = ChargerImageCache(reseau ? QStringLiteral("AProposZEBReseau")
                                                      : QStringLiteral("AProposZEBMonoposte"),
                                               TClasseGraphique::Jpeg, false);
    FImage->setPixmap(QPixmap::fromImage(image.Image()));
    FImage->resize(kLargeurPanneauAPropos, image.Image().height());
    FPanelCopyright->resize(kLargeurPanneauAPropos, kHauteurCopyrightAPropos);
    // Centres the label in the 20-pixel strip; a 14-pixel label lands at y 3.
    FCopyright->move(3, (kHauteurCopyrightAPropos - FCopyright->height()) / 2);

    FOk->SetCaption(AboutBox_RS_Fermer.Texte());
    FOk->SetDefault(true);
    FOk->SetCancel(true);
    FOk->SetModalResult(kResultatFermer);
    FOk->OnClick = [this] { Terminer(kResultatFermer); };

    FCommentaires->setText(AboutBox_RS_Contacter.Texte());
    FCommentaires->adjustSize();
    // Only the e-mail and web values get the filter; the phone and fax values stay plain text.
    for (QLabel* lien : {FValeurs[2], FValeurs[3]}) lien->installEventFilter(this);
    FGroupeVersion->SetCaption(TitreVersionAPropos());
    // RemplirContact ends with Disposer, so the window has its full height even before any
    // SetMode.
    RemplirContact(RemplirInfosHalvorne(GetPaysDistribution()));
}

void TAboutBox::SetMode(quint8 mode) {
    // Every mode change lays the window out again at once; a mode other than 1 or 2 gives the
    // plain layout.
    FMode = mode;
    Disposer();
}

void TAboutBox::RemplirContact(const TypeInfosHalvorne& infos) {
    const auto texte = [](QLabel* etiquette, const QString& valeur) {
        etiquette->setText(valeur);
        etiquette->adjustSize();
    };
    texte(FSociete, infos.Nom);
    texte(FAdresse1, infos.Adresse1);
    texte(FAdresse2, infos.Adresse2);
    const QString valeurs[] = {infos.Telephone, infos.Fax, infos.AdresseMailSAV, infos.SiteWEB};
    // Indices match FLibelles: 0 phone, 1 fax, 2 e-mail, 3 web site.
    for (int i = 0; i < 4; ++i) texte(FValeurs[i], valeurs[i]);

    // Line after line; an empty address line takes no room. The values lie
    // right of the captions, all as wide as the widest.
    int haut = 0;
    for (QLabel* ligne : {FCommentaires, FSociete, FAdresse1, FAdresse2}) {
        // Only the two address lines may vanish; an empty company name still takes its row.
        // Example: with Adresse2 blank, the captions start at y 48 instead of 64.
        const bool vide = (ligne == FAdresse1 || ligne == FAdresse2) && ligne->text().trimmed().isEmpty();
        ligne->setVisible(!vide);
        if (vide) continue;
        ligne->move(0, haut);
        haut += kHauteurLigneAPropos;
    }
    int largeur = 0;
    // sizeHint gives each caption's text width; every caption is then stretched to the widest, so
    // the four values line up 4 pixels to its right.
    for (QLabel* libelle : FLibelles) largeur = std::max(largeur, libelle->sizeHint().width());
    for (int i = 0; i < 4; ++i) {
        FLibelles[i]->setGeometry(0, haut, largeur, FLibelles[i]->height());
        FValeurs[i]->move(largeur + kEcartValeurAPropos, haut);
        haut += kHauteurLigneAPropos;
    }
    const QMargins marges = FGroupeVersion->contentsMargins();
    // The information widget sits 6 pixels inside each side margin and 2 below the top one, and is
    // exactly as high as the rows.
    FPanelInformation->setGeometry(marges.left() + 6, marges.top() + 2,
                                   kLargeurPanneauAPropos - marges.left() - marges.right() - 12, haut);
    // The group box leaves 4 pixels under the widget, and the contact panel takes its height, so
    // Disposer stacks the final size.
    FGroupeVersion->setGeometry(0, 0, kLargeurPanneauAPropos, marges.top() + haut + 6 + marges.bottom());
    FPanelPropos->resize(kLargeurPanneauAPropos, FGroupeVersion->height());
    Disposer();
}

void TAboutBox::Disposer() {
    // In mode 0 the base panel stays hidden and takes no room in the stack.
    FPanelBase->setVisible(FMode == 1 || FMode == 2);
    FImage->move(10, 5);
    // geometry().bottom() is the last row inside a widget, so +1 starts the next piece just below
    // it; kEcartAPropos adds the gap between panels.
    FPanelCopyright->move(7, FImage->geometry().bottom() + 1);
    int bas = FPanelCopyright->geometry().bottom();
    if (FMode == 1 || FMode == 2) {
        FPanelBase->move(10, bas + 1 + kEcartAPropos);
        bas = FPanelBase->geometry().bottom();
    } else {
        SetCaption(AboutBox_RS_Titre.Texte());
    }
    FPanelPropos->move(10, bas + 1 + kEcartAPropos);
    // 401 - width puts the button's right edge on x 400, level with the right edge of the panels
    // (x 10, width 391).
    FOk->move(401 - FOk->width(), FPanelPropos->geometry().bottom() + 1 + kEcartAPropos);
    // The client height leaves 5 pixels under the button; the width is fixed.
    SetClientSize({kLargeurClient, FOk->geometry().bottom() + 1 + kEcartAPropos});
}

void TAboutBox::showEvent(QShowEvent* evenement) {
    // Laid out again just before showing, so any change since the last SetMode or RemplirContact
    // is taken in.
    Disposer();
    THvSkinFormArrondie::showEvent(evenement);
}

int TAboutBox::Executer() {
    // A window hidden by other means, such as the stop handler that hides modal windows, still
    // returns 2.
    FResultat = kResultatFermer;
    AttendreFermeture(*this);
    return FResultat;
}

void TAboutBox::Terminer(int resultat) {
    // The result is stored before hiding, so it is in place when the wait returns.
    FResultat = resultat;
    hide();
}

bool TAboutBox::eventFilter(QObject* objet, QEvent* evenement) {
    // Only the left button's release counts, and the event is never consumed here: it always goes
    // on to the base class.
    if (evenement->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(evenement)->button() == Qt::LeftButton) {
        // Failures to open a link are not reported.
        if (objet == FValeurs[3]) SansException([&] { OuvrirLienExterne(LienSiteWeb(FValeurs[3]->text())); });
        // A blank e-mail value opens nothing; otherwise the trimmed address follows mailto:.
        if (objet == FValeurs[2] && !FValeurs[2]->text().trimmed().isEmpty())
            SansException([&] { OuvrirLienExterne(QStringLiteral("mailto:") + FValeurs[2]->text().trimmed()); });
    }
    return THvSkinFormArrondie::eventFilter(objet, evenement);
}

bool AfficherAPropos(QObject*, bool avecBase, bool base2) {
    // The QPointer turns null if the window is destroyed while Executer waits, and the final
    // deleteLater is then skipped.
    QPointer<TAboutBox> fenetre;
    // The skin manager's form is preferred; without a manager, or when it yields something other
    // than a TAboutBox, a parentless window is made directly.
    if (const Ref<IGestionSkin> gestion = GetGestionSkin())
        fenetre = dynamic_cast<TAboutBox*>(
            gestion->CreerFiche([](QWidget* proprietaire) { return new TAboutBox(proprietaire); }, nullptr, 1));
    if (!fenetre) fenetre = new TAboutBox;
    fenetre->SetMode(!avecBase ? 0 : base2 ? 2 : 1);
    const int resultat = fenetre->Executer();
    if (fenetre) fenetre->deleteLater();
    return resultat == 1;
}
