#pragma once
// The content of the program's message boxes: a bold title line, the
// message, an optional question with its own bold title, any number of check
// boxes, radio buttons and buttons added by name, an optional check box at
// the bottom, and a vertical scroll bar shown when the content is taller
// than HauteurMax. Texts are plain text.

#include "Ihm/Activation/Frame.h"

#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class QLabel;
class THvbsSkinScrollBar;
class THvCustomCBRB;
class THvSkinCheckBox;

class TFrameNCheckBox : public THvFrame {
public:
    using TEvenement = std::function<void(QWidget* emetteur)>;

    static constexpr int kLargeurDefaut = 418;
    static constexpr int kHauteurMinDefaut = 118;
    static constexpr int kHauteurMaxDefaut = 418;
    static constexpr int kLargeurBarre = 19;
    static constexpr int kRetraitNiveau = 8;

    explicit TFrameNCheckBox(QWidget* parent = nullptr);
    ~TFrameNCheckBox() override;

    enum TTexte { TitreMessage, TexteMessage, TitreQuestion, TexteQuestion, TexteCheckBoxBas };
    const QString& Texte(TTexte texte) const { return FTextes[texte]; }
    void SetTexte(TTexte texte, const QString& valeur);

    bool CheckBoxBasChecked() const;
    void SetCheckBoxBasChecked(bool coche);

    int Largeur() const { return FLargeur; }
    void SetLargeur(int largeur);
    int HauteurMin() const { return FHauteurMin; }
    void SetHauteurMin(int hauteur);
    int HauteurMax() const { return FHauteurMax; }
    void SetHauteurMax(int hauteur);

    // Controls added by name; positions count from 0, a negative one or one
    // beyond the list appends; an empty name takes the caption.
    void AjouterUneCheckBox(const QString& texte, int niveau, const QString& nom, int position, bool coche,
                            const TEvenement& surClic);
    void AjouterUnRadioButton(const QString& texte, int niveau, const QString& nom, int position, bool coche,
                              const TEvenement& surClic);
    void AjouterUnBouton(const QString& titre, const QString& nom, int position, const TEvenement& surClic);
    // The first control of that name (case aside); other names are ignored.
    void Supprimer(const QString& nom);

    // A name not in the list gives false, 0 or no handler; writing to it
    // does nothing. Checked and OnClick apply to check boxes and radio
    // buttons only.
    bool GetChecked(const QString& nom) const;
    void SetChecked(const QString& nom, bool coche);
    bool GetEnabled(const QString& nom) const;
    void SetEnabled(const QString& nom, bool actif);
    int GetGroupe(const QString& nom) const;
    void SetGroupe(const QString& nom, int groupe);
    TEvenement GetOnClick(const QString& nom) const;
    void SetOnClick(const QString& nom, const TEvenement& surClic);
    // Visible controls of the list; the n-th one's name, from 1.
    int GetNbCheckBox() const;
    QString GetNom(int n) const;
    QWidget* Controle(const QString& nom) const;

    QWidget* PanneauMessages() const { return FPanelMessages; }
    QWidget* PanneauCheckBox() const { return FPanelCheckBox; }
    QLabel* Libelle(TTexte texte) const;
    THvSkinCheckBox* CheckBoxBas() const { return FCheckBoxBas; }
    THvbsSkinScrollBar* BarreDefilement() const { return FScrollBar; }

    // Told after each change of size (the box follows the frame).
    std::function<void()> SurChangementTaille;

private:
    struct TEntree {
        QString Nom;
        QPointer<QWidget> Controle;
        TEvenement SurClic;
    };
    void Ajouter(QWidget* controle, const QString& nom, int position, const TEvenement& surClic);
    void AjouterCase(THvCustomCBRB* controle, const QString& texte, int niveau, const QString& nom, int position,
                     bool coche, const TEvenement& surClic);
    const TEntree* Chercher(const QString& nom) const;
    TEntree* Chercher(const QString& nom);
    void RegleLargeur();
    void DisposerVerticalement();
    void DisposerCheckBox();
    void AppliquerTextes();
    void Retailler(QWidget* controle, int largeur);
    void ChangerTaille();

    std::array<QString, 5> FTextes;
    int FLargeur = kLargeurDefaut;
    int FHauteurMin = kHauteurMinDefaut;
    int FHauteurMax = kHauteurMaxDefaut;
    THvbsSkinScrollBar* FScrollBar;
    QWidget* FPanelMessages;
    std::array<QLabel*, 4> FLibelles;
    QWidget* FPanelCheckBox;
    THvSkinCheckBox* FCheckBoxBas;
    std::vector<TEntree> FListe;
    int FProfondeur = 0;  // layouts redone when the scroll bar switches
};
