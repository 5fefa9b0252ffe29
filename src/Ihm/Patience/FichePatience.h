#pragma once
// The wait window of long treatments: a rounded skinned window with a line
// of text, an optional gauge, an optional trace of messages and a button
// ("&Interrompre", or "&Fermer" once the treatment ends). While it shows,
// the program's other windows refuse input. TerminerTraitement waits in a
// nested event loop until the user closes it.

#include "Ihm/Formes/SkinFormArrondie.h"
#include "Ihm/Patience/FenetresDesactivees.h"

#include <QString>

#include <memory>

class QLabel;
class TAttenteFermeture;
class THvbsSkinButton;
class THvbsSkinGauge;
class THvbsSkinScrollBar;
class THvSkinMemo;

class TFichePatience : public THvSkinFormArrondie {
public:
    static constexpr int kHauteurTexte = 41;
    static constexpr int kHauteurBouton = 45;
    static constexpr int kHauteurJauge = 44;
    static constexpr int kHauteurTrace = 300;
    static constexpr int kHauteurBase = 51;

    explicit TFichePatience(QWidget* parent = nullptr);

    void SetTexte(const QString& texte);
    QString Texte() const;
    // Set by the button and by hiding the window; the caller polls it.
    bool Interrompu() const { return FInterrompu; }
    bool ModeFermer() const { return FModeFermer; }
    void SetModeFermer(bool fermer);
    // New trace text goes on top.
    bool TraceEnTete() const { return FTraceEnTete; }
    void SetTraceEnTete(bool enTete) { FTraceEnTete = enTete; }
    const QString& Trace() const { return FTrace; }
    // Callers end their lines themselves.
    void AjouterTrace(const QString& texte);
    // The closing state ("&Fermer", "Fin de traitement"), then waits until
    // the user closes the window (or it goes).
    void TerminerTraitement();
    void InterrompreClick();

    QWidget* PanelBouton() const { return FPanelBouton; }
    QWidget* PanelGauge() const { return FPanelGauge; }
    QWidget* PanelTrace() const { return FPanelTrace; }
    THvbsSkinButton* BtnInterrompre() const { return FBouton; }
    THvbsSkinGauge* ProgressBar() const { return FJauge; }
    THvSkinMemo* Memo() const { return FMemo; }
    // The client size shown windows take.
    QSize TailleAffichee() const;

protected:
    void showEvent(QShowEvent* evenement) override;
    void hideEvent(QHideEvent* evenement) override;

private:
    QLabel* FTexte;
    QWidget* FPanelBouton;
    QWidget* FPanelGauge;
    QWidget* FPanelTrace;
    THvbsSkinButton* FBouton;
    THvbsSkinGauge* FJauge;
    QLabel* FPourcent;
    THvSkinMemo* FMemo;
    THvbsSkinScrollBar* FBarre;
    bool FInterrompu = false;
    bool FModeFermer = false;
    bool FTraceEnTete = false;
    QString FTrace;
    TFenetresDesactivees FDesactivees;
    TAttenteFermeture* FAttente = nullptr;  // while TerminerTraitement waits
};

// A wait window, hidden, for the caller to show and free.
std::unique_ptr<TFichePatience> CreerFichePatience(THvbsSkinData* skinData, const QString& caption,
                                                   const QString& texte, bool jauge, bool interruptible, bool trace,
                                                   bool traceEnTete);
