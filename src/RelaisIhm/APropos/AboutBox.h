#pragma once
// The about window: the program's picture, a copyright line, the version
// in a group box's title and the distributor's contact block, whose web
// site and e-mail address open in the desktop's browser and mail program
// (https and mailto only). "Fermer", Enter, Escape and the title bar's
// close button all close it with 2. A second layout with a panel
// describing an opened base exists for callers that pass one; the relay
// always shows the plain layout.

#include "RelaisIhm/APropos/InfosHalvorne.h"

#include "Ihm/Formes/SkinFormArrondie.h"

class QLabel;
class THvbsSkinButton;
class THvSkinGroupBox;
class THvSkinPanel;

class TAboutBox : public THvSkinFormArrondie {
public:
    static constexpr int kLargeurClient = 411;
    static constexpr int kResultatFermer = 2;

    explicit TAboutBox(QWidget* parent = nullptr);

    // 0 plain; 1 or 2 with the base's panel.
    quint8 Mode() const { return FMode; }
    void SetMode(quint8 mode);
    // Shows the record's lines, an address line empty once trimmed left out
    // and the lines below it moved up.
    void RemplirContact(const TypeInfosHalvorne& infos);
    // Shown modally; the result of the button that closed it.
    int Executer();

    QLabel* Image1() const { return FImage; }
    QLabel* Copyright() const { return FCopyright; }
    THvSkinPanel* PanelProposBase() const { return FPanelBase; }
    THvSkinPanel* PanelPropos() const { return FPanelPropos; }
    THvSkinGroupBox* GroupBoxVersion() const { return FGroupeVersion; }
    QLabel* Societe() const { return FSociete; }
    QLabel* LabelAdresse1() const { return FAdresse1; }
    QLabel* LabelAdresse2() const { return FAdresse2; }
    QLabel* LabelTelephone() const { return FLibelles[0]; }
    QLabel* LabelNoTelephone() const { return FValeurs[0]; }
    QLabel* LabelFax() const { return FLibelles[1]; }
    QLabel* LabelNoFax() const { return FValeurs[1]; }
    QLabel* LabelMail() const { return FLibelles[2]; }
    QLabel* LabelEMail() const { return FValeurs[2]; }
    QLabel* LabelSiteWeb() const { return FLibelles[3]; }
    QLabel* LabelWeb() const { return FValeurs[3]; }
    THvbsSkinButton* BtnOk() const { return FOk; }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;

private:
    void Disposer();
    void Terminer(int resultat);

    quint8 FMode = 0;
    int FResultat = kResultatFermer;
    QLabel* FImage;
    THvSkinPanel* FPanelCopyright;
    QLabel* FCopyright;
    THvSkinPanel* FPanelBase;
    THvSkinPanel* FPanelPropos;
    THvSkinGroupBox* FGroupeVersion;
    QWidget* FPanelInformation;
    QLabel* FCommentaires;
    QLabel* FSociete;
    QLabel* FAdresse1;
    QLabel* FAdresse2;
    QLabel* FLibelles[4];
    QLabel* FValeurs[4];
    THvbsSkinButton* FOk;
};

// The web site's address as opened: https, the text's own or added; empty
// when the text names another scheme.
QString LienSiteWeb(const QString& texte);

// Shows the about window modally (layout 0 without a base, else 2 with
// base2 and 1 without); true only when it closed with 1, which none of its
// controls gives.
bool AfficherAPropos(QObject* emetteur = nullptr, bool avecBase = false, bool base2 = false);
