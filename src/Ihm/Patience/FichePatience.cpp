/*
 * Builds and runs the wait window. The constructor lays out the client area from top to bottom:
 * the text line, the trace panel (a read-only memo with its own scroll bar), the gauge panel with
 * its percentage and the button panel. CreerFichePatience chooses which panels show. showEvent
 * disables the other windows and sizes the client from TailleAffichee. TerminerTraitement waits on
 * a local TAttenteFermeture reached through FAttente, which InterrompreClick finishes. hideEvent
 * enables the other windows again and counts as an interruption.
 */
#include "Ihm/Patience/FichePatience.h"

#include "Ihm/AttenteFermeture/AttenteFermeture.h"
#include "Ihm/Boutons/SkinButton.h"
#include "Ihm/ControlesSkin/SkinGauge.h"
#include "Ihm/ControlesSkin/SkinScrollBar.h"
#include "Ihm/Memo/SkinMemo.h"

#include "Plateforme/Rtl/ChaineRessource.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ORVO_CHAINE_RESSOURCE(FichePatience, Patientez, u"Patientez")
ORVO_CHAINE_RESSOURCE(FichePatience, Chargement, u"Chargement...")
ORVO_CHAINE_RESSOURCE(FichePatience, Interrompre, u"&Interrompre")
ORVO_CHAINE_RESSOURCE(FichePatience, Fermer, u"&Fermer")
ORVO_CHAINE_RESSOURCE(FichePatience, FinDeTraitement, u"Fin de traitement")

namespace {

// A panel of fixed height with the same contents margin on all four sides.
QWidget* PanneauFixe(int hauteur, int marge) {
    auto* panneau = new QWidget;
    panneau->setFixedHeight(hauteur);
    panneau->setContentsMargins(marge, marge, marge, marge);
    return panneau;
}

QLabel* EtiquetteFiche(const QString& texte) {
    auto* etiquette = new QLabel(texte);
    // As plain text, an '&' or any markup in the text shows as typed.
    etiquette->setTextFormat(Qt::PlainText);
    return etiquette;
}

}  // namespace

TFichePatience::TFichePatience(QWidget* parent)
    : THvSkinFormArrondie(parent),
      FTexte(EtiquetteFiche(FichePatience_RS_Chargement.Texte())),
      FPanelBouton(PanneauFixe(kHauteurBouton, 0)),
      FPanelGauge(PanneauFixe(kHauteurJauge, 4)),
      FPanelTrace(new QWidget),
      FBouton(new THvbsSkinButton(FPanelBouton)),
      FJauge(new THvbsSkinGauge),
      FPourcent(EtiquetteFiche(QStringLiteral("0%"))),
      FMemo(new THvSkinMemo),
      FBarre(new THvbsSkinScrollBar) {
    SetResizeable(true);
    SetCaption(FichePatience_RS_Patientez.Texte());
    SetAide(false);
    SetConfiguration(false);
    SetFermer(true);
    setWindowFlag(Qt::WindowStaysOnTopHint);

    // The 10-pixel side margins of this layout are the 2 * 10 that TailleAffichee adds to the
    // text's width.
    auto* pere = new QVBoxLayout(Client());
    pere->setContentsMargins(10, 0, 10, 0);
    pere->setSpacing(0);
    FTexte->setFixedHeight(kHauteurTexte);
    pere->addWidget(FTexte);

    FPanelTrace->setContentsMargins(4, 4, 4, 4);
    auto* trace = new QHBoxLayout(FPanelTrace);
    trace->setContentsMargins(4, 4, 4, 4);
    trace->setSpacing(0);
    FMemo->setReadOnly(true);
    // The memo uses FBarre as its vertical scroll bar, placed at its right in the same row.
    FMemo->SetVScrollBar(FBarre);
    FBarre->setFixedWidth(19);
    trace->addWidget(FMemo);
    trace->addWidget(FBarre);
    // With stretch 1, the trace panel takes any extra height; the other rows have fixed heights.
    pere->addWidget(FPanelTrace, 1);

    auto* jauge = new QVBoxLayout(FPanelGauge);
    jauge->setContentsMargins(4, 4, 4, 4);
    jauge->setSpacing(0);
    FJauge->setFixedHeight(16);
    FJauge->SetHvCouleur(0x0033FF33);
    FPourcent->setFixedHeight(26);
    FPourcent->setAlignment(Qt::AlignCenter);
    jauge->addWidget(FJauge);
    jauge->addWidget(FPourcent);
    pere->addWidget(FPanelGauge);

    auto* bouton = new QHBoxLayout(FPanelBouton);
    bouton->setContentsMargins(0, 8, 0, 8);
    bouton->addStretch();
    bouton->addWidget(FBouton);
    bouton->addStretch();
    FBouton->SetDefault(true);
    FBouton->SetCaption(FichePatience_RS_Interrompre.Texte());
    FBouton->OnClick = [this] { InterrompreClick(); };
    pere->addWidget(FPanelBouton);
}

void TFichePatience::SetTexte(const QString& texte) { FTexte->setText(texte); }
QString TFichePatience::Texte() const { return FTexte->text(); }

void TFichePatience::SetModeFermer(bool fermer) {
    FModeFermer = fermer;
    FBouton->SetCaption(fermer ? FichePatience_RS_Fermer.Texte() : FichePatience_RS_Interrompre.Texte());
}

void TFichePatience::AjouterTrace(const QString& texte) {
    // Example: with TraceEnTete, the trace "a\r\n" plus "b\r\n" becomes "b\r\na\r\n". The memo
    // then shows "b\na", with each '\r' removed and the last '\n' dropped so no empty line is left
    // at the end.
    FTrace = FTraceEnTete ? texte + FTrace : FTrace + texte;
    QString affiche = FTrace;
    affiche.remove(u'\r');
    if (affiche.endsWith(u'\n')) affiche.chop(1);
    FMemo->setPlainText(affiche);
    // The repaint shows the new line at once, even while the caller's treatment keeps the event
    // loop from running.
    FMemo->repaint();
}

void TFichePatience::InterrompreClick() {
    FInterrompu = true;
    // FAttente is set only while TerminerTraitement waits; at other times only the flag is set.
    if (FAttente) FAttente->Finir();
}

void TFichePatience::TerminerTraitement() {
    SetModeFermer(true);
    FInterrompu = false;
    FBouton->setEnabled(true);
    AjouterTrace(FichePatience_RS_FinDeTraitement.Texte() + QStringLiteral("\r\n"));
    if (!isVisible()) return;  // nobody could close it
    // The wait object lives on this function's stack, and FAttente lets InterrompreClick reach it
    // while the wait lasts.
    TAttenteFermeture attente(*this);
    FAttente = &attente;
    if (attente.Attendre()) FAttente = nullptr;
}

// Example: button enabled, gauge hidden, trace shown gives a height of 45 + 0 + 300 + 51 = 396 and
// a width of max(text + 30, 590). The button's height counts when it is enabled, not when its
// panel is visible.
QSize TFichePatience::TailleAffichee() const {
    const bool trace = !FPanelTrace->isHidden();
    const int hauteur = (FBouton->isEnabled() ? kHauteurBouton : 0) + (FPanelGauge->isHidden() ? 0 : kHauteurJauge) +
                        (trace ? kHauteurTrace : 0) + kHauteurBase;
    const int texte = QFontMetrics(FTexte->font()).horizontalAdvance(FTexte->text()) + 2 * 10 + 10;
    return {std::max(texte, trace ? 590 : 250), hauteur};
}

void TFichePatience::showEvent(QShowEvent* evenement) {
    // The fiche is a window of its own, so every other visible, enabled top-level window is
    // disabled before the size is set.
    FDesactivees.Desactiver(this);
    SetClientSize(TailleAffichee());
    THvSkinFormArrondie::showEvent(evenement);
}

void TFichePatience::hideEvent(QHideEvent* evenement) {
    FDesactivees.Reactiver();
    // Hiding sets Interrompu and ends any running wait, so TerminerTraitement returns.
    InterrompreClick();
    THvSkinFormArrondie::hideEvent(evenement);
}

std::unique_ptr<TFichePatience> CreerFichePatience(THvbsSkinData* skinData, const QString& caption,
                                                   const QString& texte, bool jauge, bool interruptible, bool trace,
                                                   bool traceEnTete) {
    auto fiche = std::make_unique<TFichePatience>();
    if (skinData) fiche->SetHvSkinData(skinData);
    fiche->SetCaption(caption);
    fiche->SetTexte(texte);
    // Example for the report window: jauge false, interruptible false, trace true. The gauge is
    // hidden, the button is disabled but its panel shows because of the trace, and the mode is
    // Fermer.
    fiche->PanelGauge()->setVisible(jauge);
    fiche->BtnInterrompre()->setEnabled(interruptible);
    fiche->PanelBouton()->setVisible(trace || interruptible);
    fiche->PanelTrace()->setVisible(trace);
    fiche->SetTraceEnTete(traceEnTete);
    fiche->SetModeFermer(!interruptible);
    return fiche;
}
