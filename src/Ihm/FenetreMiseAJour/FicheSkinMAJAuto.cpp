/*
 * Shows the automatic-update window and moves it through the offer, download, done, failure and
 * up-to-date modes held in FMode; each switch changes which labels, gauge and buttons are visible.
 * TInterfaceMiseAJourFenetre creates the window on demand and fills it with AfficherOffre or
 * AfficherAJour. It then waits in ExecuterModal, reads the answer and any stored download error,
 * and frees the window with Liberer before rethrowing that error. The install button first starts
 * the download, which runs inside its click, and closing the window during that run cancels it.
 * Progress reports reach the window through queued calls.
 */
#include "Ihm/FenetreMiseAJour/FicheSkinMAJAuto.h"

#include "Ihm/Aide/LiensExternes.h"
#include "Ihm/AttenteFermeture/AttenteFermeture.h"
#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/Boutons/SkinButton.h"
#include "Ihm/Cases/CustomCBRB.h"
#include "Ihm/ControlesSkin/SkinGauge.h"
#include "Ihm/Dessin/Polices.h"
#include "Ihm/GestionSkin/GestionSkin.h"

#include "Cadre/MiseAJour/MajAutomatique.h"
#include "Objets/Services/BoitesMessage.h"
#include "Plateforme/Rtl/ChaineRessource.h"

#include <QCloseEvent>
#include <QLabel>

// The user-visible texts are named resources, and each is read with Texte() where the window shows
// it.
ORVO_CHAINE_RESSOURCE(FicheSkinneeMAJAuto, Titre, u"Mise à jour automatique")
ORVO_CHAINE_RESSOURCE(FicheSkinneeMAJAuto, DisponibleDepuis, u"Une nouvelle mise à jour est disponible depuis le ")
ORVO_CHAINE_RESSOURCE(FicheSkinneeMAJAuto, SurLeSite, u" sur le site ")
ORVO_CHAINE_RESSOURCE(FicheSkinneeMAJAuto, Ameliorations, u"Voir les améliorations apportées par cette mise à jour")
ORVO_CHAINE_RESSOURCE(FicheSkinneeMAJAuto, Assistance,
                      u" La mise à jour est toujours possible à partir de la commande \"Assistance > Mettre à jour\".")
ORVO_CHAINE_RESSOURCE(FicheSkinneeMAJAuto, Prevenir,
                      u"Me prévenir des mises à jour disponibles lors du lancement du logiciel")
ORVO_CHAINE_RESSOURCE(FicheSkinneeMAJAuto, Telecharger, u"Télécharger la mise à jour")
ORVO_CHAINE_RESSOURCE(FicheSkinneeMAJAuto, Installer, u"Installer la mise à jour")
ORVO_CHAINE_RESSOURCE(FicheSkinneeMAJAuto, Fermer, u"Fermer")
ORVO_CHAINE_RESSOURCE(FicheSkinneeMAJAuto, EnTelechargement, u"Téléchargement de la mise à jour")
ORVO_CHAINE_RESSOURCE(FicheSkinneeMAJAuto, Termine, u"Téléchargement terminé.")
ORVO_CHAINE_RESSOURCE(FicheSkinneeMAJAuto, Impossible, u"Accès au serveur de mise à jour impossible!")
ORVO_CHAINE_RESSOURCE(FicheSkinneeMAJAuto, Refuse,
                      u"Une erreur est survenue lors du téléchargement de la nouvelle version du logiciel.")

namespace {

constexpr int kMargeFiche = 16;
constexpr int kLargeurTexte = TFicheSkinMAJAuto::kLargeurClient - 2 * kMargeFiche;
constexpr int kHauteurAJourEnMoins = 70;
constexpr TColor kVertTermine = 0x00008000;

QLabel* EtiquetteMAJ(QWidget* parent, const QRect& place) {
    auto* etiquette = new QLabel(parent);
    etiquette->setTextFormat(Qt::PlainText);
    etiquette->setWordWrap(true);
    etiquette->setGeometry(place);
    return etiquette;
}

void Colorer(QLabel& etiquette, TColor couleur) {
    QPalette palette = etiquette.palette();
    palette.setColor(QPalette::WindowText, CouleurQt(couleur));
    etiquette.setPalette(palette);
}

}  // namespace

// FDate and FProgression share the spot at y = 34: the download layout hides the date and moves
// the progress label onto it.
TFicheSkinMAJAuto::TFicheSkinMAJAuto(QWidget* parent)
    : THvSkinFormArrondie(parent),
      FVersion(EtiquetteMAJ(Client(), {kMargeFiche, 8, kLargeurTexte, 24})),
      FDate(EtiquetteMAJ(Client(), {kMargeFiche, 34, kLargeurTexte, 32})),
      FLien(EtiquetteMAJ(Client(), {kMargeFiche, 68, kLargeurTexte, 18})),
      FAssistance(EtiquetteMAJ(Client(), {kMargeFiche, 88, kLargeurTexte, 32})),
      FProgression(EtiquetteMAJ(Client(), {kMargeFiche, 34, kLargeurTexte, 18})),
      FJauge(new THvbsSkinGauge(Client())),
      FAlerte(new THvSkinCheckBox(Client())),
      FInstaller(new THvbsSkinButton(Client())),
      FAnnuler(new THvbsSkinButton(Client())) {
    SetCaption(FicheSkinneeMAJAuto_RS_Titre.Texte());
    SetClientSize({kLargeurClient, kHauteurClient});
    QFont gras = FVersion->font();
    gras.setBold(true);
    FVersion->setFont(gras);
    FLien->setText(FicheSkinneeMAJAuto_RS_Ameliorations.Texte());
    Colorer(*FLien, 0x00FF0000);
    FLien->setCursor(Qt::PointingHandCursor);
    FLien->installEventFilter(this);
    FAssistance->setText(FicheSkinneeMAJAuto_RS_Assistance.Texte());
    FJauge->setGeometry(kMargeFiche, 64, kLargeurTexte, 16);
    FJauge->SetMinValue(0);
    FJauge->SetMaxValue(100);
    FAlerte->setGeometry(kMargeFiche, 126, kLargeurTexte, 18);
    FAlerte->SetCaption(FicheSkinneeMAJAuto_RS_Prevenir.Texte());
    // Each click writes the setting at once, in every mode where the box is shown.
    FAlerte->OnClick = [this](QWidget*) { SetMajAutomatiqueActivee(FAlerte->Checked()); };

    FAnnuler->SetCaption(FicheSkinneeMAJAuto_RS_Fermer.Texte());
    FAnnuler->SetCancel(true);
    FAnnuler->SetModalResult(kReponseFermer);
    FAnnuler->setGeometry(kLargeurClient - kMargeFiche - 90, kHauteurClient - 34, 90, 25);
    // Closing cancels a download under way (closeEvent).
    FAnnuler->OnClick = [this] { close(); };
    FInstaller->SetCaption(FicheSkinneeMAJAuto_RS_Telecharger.Texte());
    FInstaller->SetDefault(true);
    // Install sits left of the close button with an 8-pixel gap, and both tops are 34 pixels above
    // the client's bottom.
    FInstaller->setGeometry(FAnnuler->x() - 8 - 180, kHauteurClient - 34, 180, 25);
    FInstaller->OnClick = [this] { ClicInstaller(); };
}

void TFicheSkinMAJAuto::ClicInstaller() {
    // In offer mode the click starts the download; once the download is done it ends the wait with
    // kReponseInstaller; in any other mode it does nothing.
    if (FMode == TModeMAJAuto::Offre)
        LancerTelechargement();
    else if (FMode == TModeMAJAuto::Telecharge)
        FinModal(kReponseInstaller);
}

// Runs inside the click, in the download's own wait, which lets the user
// close the window: the cancellation then ends the wait with EAbort.
void TFicheSkinMAJAuto::LancerTelechargement() {
    // Without a download object nothing starts. The QPointer tells whether the window was freed
    // during the wait, and if so an error is ignored. An error raised while the window is alive is
    // stored for ProposerMiseAJour to rethrow, and the window closes.
    if (!FTelechargement) return;
    PasserEnTelechargement();
    const QPointer<TFicheSkinMAJAuto> garde(this);
    bool present = false;
    try {
        present = FTelechargement->Telecharger();
    } catch (const EAbort&) {
        return;  // closed by the user, who needs no message
    } catch (...) {
        if (!garde) return;
        FErreur = std::current_exception();
        EchecTelechargement();
        return;
    }
    // The outcome is shown only if the window still exists and is still in download mode: true
    // leads to the done layout, false to the refused message.
    if (!garde || FMode != TModeMAJAuto::Telechargement) return;
    if (present)
        TelechargementTermine();
    else
        TelechargementRefuse();
}

void TFicheSkinMAJAuto::AfficherOffre(const QString& texteVersion, const QString& date, const QString& urlDetail,
                                      ITelechargementMaj* telechargement) {
    FMode = TModeMAJAuto::Offre;
    FTelechargement = telechargement;
    // Clears any error from an earlier offer, so that ProposerMiseAJour rethrows only one raised
    // by this download.
    FErreur = nullptr;
    FVersion->setText(texteVersion);
    FDate->setText(FicheSkinneeMAJAuto_RS_DisponibleDepuis.Texte() + date + FicheSkinneeMAJAuto_RS_SurLeSite.Texte() +
                   TMAJAuto::HoteEditeur());
    FUrlDetail = urlDetail;
    FLien->setVisible(!urlDetail.isEmpty());
    FAlerte->SetChecked(MajAutomatiqueActivee());
    FJauge->SetValue(0);
    FJauge->hide();
    FProgression->hide();
}

void TFicheSkinMAJAuto::AfficherAJour(const QString& texte) {
    FMode = TModeMAJAuto::AJour;
    FVersion->setText(texte);
    FAlerte->SetChecked(MajAutomatiqueActivee());
    // Only the version text, the check box and the close button stay visible.
    for (QWidget* w : std::initializer_list<QWidget*>{FInstaller, FDate, FLien, FAssistance, FJauge, FProgression}) w->hide();
    FInstaller->setEnabled(false);
    // The close button's right edge goes where the install button's ended, 8 pixels left of its
    // own, and the button rises 70 pixels, as do the check box and the client height.
    FAnnuler->move(FInstaller->geometry().right() + 1 - FAnnuler->width(), FAnnuler->y() - kHauteurAJourEnMoins);
    FAlerte->move(FAlerte->x(), FAlerte->y() - kHauteurAJourEnMoins);
    SetClientSize({kLargeurClient, kHauteurClient - kHauteurAJourEnMoins});
}

void TFicheSkinMAJAuto::PasserEnTelechargement() {
    FMode = TModeMAJAuto::Telechargement;
    FProgression->setText(FicheSkinneeMAJAuto_RS_EnTelechargement.Texte());
    FProgression->move(FDate->pos());
    // The gauge goes 4 pixels below the progress label, which takes the date's place.
    FJauge->move(FDate->x(), FProgression->geometry().bottom() + 4);
    for (QWidget* w : std::initializer_list<QWidget*>{FDate, FLien, FAlerte, FAssistance}) w->hide();
    FProgression->show();
    FJauge->show();
    // Nothing re-enters the download; "Fermer" stays, to cancel it.
    FInstaller->setEnabled(false);
    // repaint, unlike update, paints at once, before the download call starts in the same click.
    repaint();
}

void TFicheSkinMAJAuto::Progresser(qint64 recus, qint64 total) {
    // Example: 512 of 2048 bytes gives 25. A zero or negative total gives 0, and clamping keeps
    // the value within the gauge's 0..100 range if more arrives than announced.
    const qint64 pourcentage = total > 0 ? std::clamp<qint64>(recus * 100 / total, 0, 100) : 0;
    FJauge->SetValue(int(pourcentage));
    repaint();
}

void TFicheSkinMAJAuto::TelechargementTermine() {
    FMode = TModeMAJAuto::Telecharge;
    FProgression->setText(FicheSkinneeMAJAuto_RS_Termine.Texte());
    QFont gras = FProgression->font();
    gras.setBold(true);
    FProgression->setFont(gras);
    Colorer(*FProgression, kVertTermine);
    FInstaller->SetCaption(FicheSkinneeMAJAuto_RS_Installer.Texte());
    // From here on, a click on it ends the wait with kReponseInstaller through ClicInstaller.
    FInstaller->SetModalResult(kReponseInstaller);
    FInstaller->setEnabled(true);
    FAnnuler->setEnabled(true);
    repaint();
}

// The download was refused (no HTTPS, no digest or another one): the update
// journalled why; the user reads that it failed and closes the window.
void TFicheSkinMAJAuto::TelechargementRefuse() {
    FMode = TModeMAJAuto::Echec;
    FJauge->hide();
    // Twice the height leaves room for the longer, wrapped message.
    FProgression->resize(FProgression->width(), 2 * FProgression->height());
    FProgression->setText(FicheSkinneeMAJAuto_RS_Refuse.Texte());
    FAnnuler->setEnabled(true);
    repaint();
}

void TFicheSkinMAJAuto::EchecTelechargement() {
    FMode = TModeMAJAuto::Echec;
    FProgression->setText(FicheSkinneeMAJAuto_RS_Impossible.Texte());
    repaint();
    // Closes the window; ProposerMiseAJour then rethrows the error stored in FErreur.
    Terminer();
}

void TFicheSkinMAJAuto::Terminer() { close(); }

int TFicheSkinMAJAuto::ExecuterModal() {
    // Reset first, so that a window closed without a button answers kReponseFermer.
    FResultat = kReponseFermer;
    // Freed while it waited: nothing of it may be touched.
    if (!AttendreFermeture(*this)) return kReponseFermer;
    return FResultat;
}

void TFicheSkinMAJAuto::FinModal(int resultat) {
    FResultat = resultat;
    hide();
}

void TFicheSkinMAJAuto::closeEvent(QCloseEvent* evenement) {
    // Only a running download is cancelled, which makes Telecharger end with EAbort inside
    // LancerTelechargement.
    if (FMode == TModeMAJAuto::Telechargement && FTelechargement) FTelechargement->Annuler();
    THvSkinFormArrondie::closeEvent(evenement);
}

bool TFicheSkinMAJAuto::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == FLien) {
        if (evenement->type() == QEvent::Enter || evenement->type() == QEvent::Leave) {
            QFont police = FLien->font();
            police.setUnderline(evenement->type() == QEvent::Enter);
            FLien->setFont(police);
        } else if (evenement->type() == QEvent::MouseButtonRelease) {
            OuvrirLienExterne(FUrlDetail);
        }
    }
    return THvSkinFormArrondie::eventFilter(objet, evenement);
}

TInterfaceMiseAJourFenetre::~TInterfaceMiseAJourFenetre() { Liberer(); }

TFicheSkinMAJAuto& TInterfaceMiseAJourFenetre::FenetrePrete() {
    if (!FFenetre) {
        // Created on first use, and given skin 1 when a skin manager provides one.
        FFenetre = new TFicheSkinMAJAuto;
        if (const Ref<IGestionSkin> gestion = GetGestionSkin())
            if (THvbsSkinData* skin = gestion->GetSkinData(1)) FFenetre->SetHvSkinData(skin);
    }
    return *FFenetre;
}

void TInterfaceMiseAJourFenetre::Liberer() {
    if (TFicheSkinMAJAuto* fenetre = FFenetre) {
        // Terminer closes the window first, cancelling a running download; deleteLater leaves the
        // actual freeing to the event loop.
        fenetre->Terminer();
        fenetre->deleteLater();
    }
    FFenetre = nullptr;
}

void TInterfaceMiseAJourFenetre::AfficherMessage(const QString& texte) {
    Liberer();
    ::AfficherMessage(texte, QString(), BM_Information, kBoutonFermer);
}

bool TInterfaceMiseAJourFenetre::ProposerMiseAJour(const TypeOffreMiseAJour& offre, const QString& texteVersion,
                                                   ITelechargementMaj& telechargement) {
    TFicheSkinMAJAuto& fenetre = FenetrePrete();
    fenetre.AfficherOffre(texteVersion, offre.Date, offre.UrlDetail, &telechargement);
    const QPointer<TFicheSkinMAJAuto> garde(&fenetre);
    const int reponse = fenetre.ExecuterModal();
    // Every result is read through the QPointer before Liberer frees the window. Installing
    // requires the install answer in done mode, and only then is the check box setting saved.
    const bool installer =
        garde && reponse == TFicheSkinMAJAuto::kReponseInstaller && fenetre.Mode() == TModeMAJAuto::Telecharge;
    const std::exception_ptr erreur = garde ? fenetre.ErreurTelechargement() : nullptr;
    if (installer) SetMajAutomatiqueActivee(fenetre.CBAlerteMaj()->Checked());
    Liberer();
    // The stored error is rethrown only after the window is gone.
    if (erreur) std::rethrow_exception(erreur);
    return installer;
}

void TInterfaceMiseAJourFenetre::AfficherAJour(const QString& texte) {
    TFicheSkinMAJAuto& fenetre = FenetrePrete();
    fenetre.AfficherAJour(texte);
    fenetre.ExecuterModal();
    Liberer();
}

void TInterfaceMiseAJourFenetre::Progression(qint64 recus, qint64 total) {
    // A copy of the QPointer travels with the queued call, so a report that arrives after the
    // window was freed is dropped.
    if (!FFenetre) return;
    QMetaObject::invokeMethod(
        FFenetre.data(), [fenetre = FFenetre, recus, total] {
            if (fenetre) fenetre->Progresser(recus, total);
        },
        Qt::QueuedConnection);
}
