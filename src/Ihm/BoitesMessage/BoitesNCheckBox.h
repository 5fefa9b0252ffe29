#pragma once
// The boxes the program-wide message functions show: each has a
// TFrameNCheckBox as content, reached through INCheckBoxable, and follows
// the frame's size. Their self-closing variants (TAvecDelai) add IDelai: a
// timer, on the injectable timers, that closes the box with the result 1
// after a delay.

#include "Ihm/Dialogues/SkinBoiteDeDialogue.h"
#include "Ihm/BoitesMessage/FrameNCheckBox.h"
#include "Ihm/BoitesMessage/Message.h"
#include "Objets/Outils/Minuteurs.h"

#include <memory>
#include <utility>

// The check-box content of a box: nil operations when the box's content is
// another frame (reading gives empty texts and false).
class INCheckBoxable {
public:
    // The box owns the helper and outlives it.
    explicit INCheckBoxable(THvCustomBoiteDeDialogue* boite);

    TFrameNCheckBox* NCheckBox() const;
    QString Texte(TFrameNCheckBox::TTexte texte) const;
    void SetTexte(TFrameNCheckBox::TTexte texte, const QString& valeur);
    void SetTitreMessage(const QString& titre) { SetTexte(TFrameNCheckBox::TitreMessage, titre); }
    void SetTexteMessage(const QString& texte) { SetTexte(TFrameNCheckBox::TexteMessage, texte); }
    int Largeur() const;
    void SetLargeur(int largeur);

protected:
    ~INCheckBoxable() = default;

private:
    THvCustomBoiteDeDialogue* FBoite;
};

// "Confirmation" or "Information", then " - " and the application's name
// and year when its identity is registered.
QString TitreNCheckBox(const QString& base);

class THvSkinBoiteDeDialogueNCheckBox : public THvCustomSkinBoiteDeDialogue, public INCheckBoxable {
public:
    THvSkinBoiteDeDialogueNCheckBox(QWidget* proprietaire, THvBDBoutons boutons, const QString& titre,
                                    THvbsSkinData* skinData = nullptr);
};

class THvConfirmationNCheckBox : public THvcustomConfirmation, public INCheckBoxable {
public:
    explicit THvConfirmationNCheckBox(QWidget* proprietaire = nullptr, THvBDBoutons boutons = {HvBYes, HvBNo},
                                      THvbsSkinData* skinData = nullptr);
};

class THvInformationNCheckBox : public THvCustomInformation, public INCheckBoxable {
public:
    explicit THvInformationNCheckBox(QWidget* proprietaire = nullptr, THvbsSkinData* skinData = nullptr);
};

class THvMrFicheNCheckBox : public THvMrFiche, public INCheckBoxable {
public:
    THvMrFicheNCheckBox(QWidget* proprietaire, const QString& titre, THvbsSkinData* skinData = nullptr);
};

// The delay of a self-closing box, in milliseconds.
class IDelai {
public:
    // 0 without timer; the interval last set, also after expiry.
    virtual qint32 GetDelai() const = 0;
    // 0 frees the timer; otherwise (re)starts it with that interval.
    virtual void SetDelai(qint32 millisecondes) = 0;
    // The box's modal result becomes 1; shown modally, it closes. A box
    // still queued closes at the first expiry after it is shown.
    virtual void Expirer() = 0;

protected:
    ~IDelai() = default;
};

class THvCustomDelai {
public:
    // The box owns the helper and outlives it; the timers outlive both.
    THvCustomDelai(THvCustomBoiteDeDialogue* boite, IFabriqueMinuteurs& minuteurs)
        : FBoite(boite), FMinuteurs(minuteurs) {}

    qint32 GetDelai() const { return FMinuteur ? FDelai : 0; }
    void SetDelai(qint32 millisecondes);
    void Expirer();

private:
    THvCustomBoiteDeDialogue* FBoite;
    IFabriqueMinuteurs& FMinuteurs;
    std::unique_ptr<IMinuteur> FMinuteur;
    qint32 FDelai = 0;
};

template <class TBoite>
class TAvecDelai : public TBoite, public IDelai {
public:
    template <class... TArguments>
    explicit TAvecDelai(IFabriqueMinuteurs& minuteurs, TArguments&&... arguments)
        : TBoite(std::forward<TArguments>(arguments)...), FDelai(this, minuteurs) {}
    ~TAvecDelai() override { FDelai.SetDelai(0); }

    qint32 GetDelai() const override { return FDelai.GetDelai(); }
    void SetDelai(qint32 millisecondes) override { FDelai.SetDelai(millisecondes); }
    void Expirer() override { FDelai.Expirer(); }

private:
    THvCustomDelai FDelai;
};

using THvSkinBoiteDeDialogueNCheckBoxAvecDelai = TAvecDelai<THvSkinBoiteDeDialogueNCheckBox>;
using THvConfirmationNCheckBoxAvecDelai = TAvecDelai<THvConfirmationNCheckBox>;
using THvInformationNCheckBoxAvecDelai = TAvecDelai<THvInformationNCheckBox>;
using THvMrFicheNCheckBoxAvecDelai = TAvecDelai<THvMrFicheNCheckBox>;
