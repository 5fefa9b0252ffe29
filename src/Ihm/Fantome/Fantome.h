#pragma once
// The ghost: a small borderless window that shows a text near the pointer
// (a cell's full text, what a drag carries, a title's hint). It belongs to
// the control that shows it (a Qt child, so freed with it at the latest)
// and takes no input: the pointer's events keep going to that control.
//
// Its look follows its flags:
// - MultiLigne: the ghost is placed within the monitor of the point, gets a
//   rounded region (with a pointer triangle when AvecPointe) outlined in
//   black; this is the skinned look of the lists' ghosts;
// - Bulle or AvecPointe: the window is sized to its text (word-wrapped in
//   multi-line mode); a balloon has a raised frame, a pointer ghost a plain
//   one, in single-line mode;
// - otherwise the text is one line, centred when it fits, framed unless
//   EnPlace (placed at the point without frame: the lists' "SansCadre");
// - AncreEnBas: a multi-line ghost resized to its text keeps its bottom
//   edge; PointeADroite (set by its placement) its right edge.

#include "Ihm/Dessin/CouleursSysteme.h"

#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <QWidget>

class TFantome : public QWidget {
public:
    explicit TFantome(QWidget* proprietaire);

    const QString& Texte() const { return FTexte; }
    void SetTexte(const QString& texte);
    TColor Couleur() const { return FCouleur; }
    void SetCouleur(TColor couleur);
    TColor CouleurTexte() const { return FCouleurTexte; }
    void SetCouleurTexte(TColor couleur);

    bool Bulle() const { return FBulle; }
    void SetBulle(bool valeur);
    bool AvecPointe() const { return FAvecPointe; }
    void SetAvecPointe(bool valeur);
    bool EnPlace() const { return FEnPlace; }
    void SetEnPlace(bool valeur);
    bool MultiLigne() const { return FMultiLigne; }
    void SetMultiLigne(bool valeur);
    bool AncreEnBas() const { return FAncreEnBas; }
    void SetAncreEnBas(bool valeur) { FAncreEnBas = valeur; }
    bool PointeADroite() const { return FPointeADroite; }
    void SetPointeADroite(bool valeur);

    // The window's region in multi-line mode for that size: a round
    // rectangle of radius 16 (less for a smaller window), beside a pointer
    // triangle at the lower corner on the pointer's side when there is one.
    static QRegion RegionFantome(QSize taille, bool avecPointe, bool pointeADroite);

    // Resizes a balloon or pointer ghost to its text; nothing otherwise.
    void AjusterAuTexte();

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;

private:
    void MettreAJourRegion();
    QString TexteAffiche() const;

    QString FTexte;
    TColor FCouleur = clBtnFace;
    TColor FCouleurTexte = clWindowText;
    bool FBulle = false;
    bool FAvecPointe = false;
    bool FEnPlace = false;
    bool FMultiLigne = false;
    bool FAncreEnBas = false;
    bool FPointeADroite = false;
};

// Places the ghost for a point in screen coordinates; with `ajuster` it is
// kept inside its monitor (multi-line) or the desktop (single-line).
void PlacerFantome(TFantome& fantome, QPoint point, bool ajuster);

// Places it (without keeping it inside), then colours it by where the second
// point lies: inside (0, 0, largeur, hauteur) yellow with black text,
// outside red with white text (the drag indication of the lists).
void PlacerFantomeColore(TFantome& fantome, QPoint point, QPoint second, int largeur, int hauteur);
inline void ColorerFantomeSelonPosition(TFantome& fantome, QPoint pointEcran, QPoint pointClient, int hauteur,
                                        int largeur) {
    PlacerFantomeColore(fantome, pointEcran, pointClient, largeur, hauteur);
}

// Hides the ghost, frees it once Qt is done with it and empties the
// reference; nothing when it is already empty.
void DetruireFantome(QPointer<TFantome>& fantome);
inline void LibererFantome(QPointer<TFantome>& fantome) { DetruireFantome(fantome); }
