#pragma once
// The small wait window built in code: a text, an optional information line,
// a progress gauge or the endless gauge, the logo on the left, "Veuillez
// patienter." and an optional interrupt button, driven through IProgression
// (CreerProgression, SkinPatience.h). While it shows, the program's other
// windows refuse input; Escape hides it; a press anywhere drags it.
//
// The options byte (kOption...) chooses what shows and how the gauge moves;
// the throttled refresh reads the clock of the timers it is given.

#include "Ihm/Patience/FenetresDesactivees.h"

#include "Objets/Outils/Minuteurs.h"

#include <QString>
#include <QWidget>

class QLabel;

class THvMerePatience : public QWidget {
public:
    static constexpr quint8 kOptionBouton = 0x01;
    static constexpr quint8 kOptionJaugeInfinie = 0x02;
    static constexpr quint8 kOptionDecompte = 0x04;
    static constexpr quint8 kOptionInformation = 0x08;
    static constexpr quint8 kOptionRafraichissementLimite = 0x10;
    static constexpr quint8 kOptionPourcentage = 0x20;
    static constexpr quint8 kOptionTexteProgression = 0x40;
    static constexpr quint8 kOptionReste = 0x80;
    static constexpr qint64 kIntervalleRafraichissementMs = 500;
    static constexpr int kLargeurMin = 400;
    static constexpr int kHauteurMin = 80;

    ~THvMerePatience() override;

    bool GetInterrompu() const { return FInterrompu; }
    void SetTexte(const QString& texte);
    void SetTexteInfoProgression(const QString& texte);
    void SetValeur(quint32 valeur);
    void SetValeurMin(quint32 valeur);
    void SetValeurMax(quint32 valeur);
    void Avancer(quint32 pas);
    void SetOptions(quint8 options);
    quint8 GetOptions() const { return FOptions; }
    void Afficher();
    void Masquer() { hide(); }

    quint32 ValeurMin() const { return FValeurMin; }
    quint32 ValeurMax() const { return FValeurMax; }
    quint32 Valeur() const { return FValeur; }
    // The parts, for the layout and for tests.
    QLabel* Texte() const { return FTexte; }
    QLabel* TexteInfoProgression() const { return FInfo; }
    QLabel* Patientez() const { return FPatientez; }
    QLabel* Logo() const { return FLogo; }
    QWidget* Jauge() const { return FJauge; }
    QWidget* JaugeInfinie() const { return FJaugeInfinie; }
    QWidget* Bouton() const { return FBouton; }
    // The client size the texts and parts ask for.
    QSize TailleAjustee() const;

protected:
    // Built by Initialiser, which the most derived constructor calls.
    THvMerePatience(QWidget* parent, IFabriqueMinuteurs& minuteurs);
    void Initialiser(const QString& texte, quint8 options);

    virtual QWidget* CreerJauge() = 0;
    virtual QWidget* CreerJaugeInfinie() = 0;
    virtual QWidget* CreerBouton() = 0;
    virtual void CreerRegion();
    virtual void MettreAJourVisibilite();
    // Copies the values into the gauge.
    virtual void RafraichirJauge() = 0;
    virtual void Disposer() = 0;

    IFabriqueMinuteurs& Minuteurs() const { return FMinuteurs; }
    // Sets the flag the interrupt button sets.
    void Interrompre() { FInterrompu = true; }
    bool Decompte() const { return FOptions & kOptionDecompte; }

    void showEvent(QShowEvent* evenement) override;
    void hideEvent(QHideEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;

private:
    void Ajuster();
    void RafraichirSiPermis();
    void Rafraichir();

    IFabriqueMinuteurs& FMinuteurs;
    QLabel* FTexte = nullptr;
    QLabel* FInfo = nullptr;
    QLabel* FPatientez = nullptr;
    QWidget* FJauge = nullptr;
    QWidget* FJaugeInfinie = nullptr;
    QLabel* FLogo = nullptr;
    QWidget* FBouton = nullptr;
    quint8 FOptions = 0;
    TFenetresDesactivees FDesactivees;
    bool FInterrompu = false;
    quint32 FValeurMin = 0;
    quint32 FValeurMax = 100;
    quint32 FValeur = 0;
    qint64 FDernierRafraichissement = 0;
    bool FRafraichi = false;
};
