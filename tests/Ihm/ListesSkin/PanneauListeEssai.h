#pragma once
// The skinned list panel the panel's tests share.

#include "Ihm/ListesSkin/SkinListe.h"

#include <QStringList>
#include <QWidget>

// A panel of three columns A, B, C (60 wide) over `lignes` data rows.
struct TPanneauListeEssai {
    QWidget Fenetre;
    THvSkinListe* Panneau = new THvSkinListe(&Fenetre);
    QStringList Demandes;  // texts asked for the hover hints

    explicit TPanneauListeEssai(qint32 lignes = 3) {
        Fenetre.resize(400, 300);
        Panneau->setGeometry(0, 0, 320, 200);
        for (const char* nom : {"A", "B", "C"})
            Panneau->AjouterColonne(QString::fromLatin1(nom), 60, nullptr, nullptr, nullptr, nullptr);
        Panneau->Liste().ReconstruireColonnes();
        Panneau->SetNombreLignes(lignes, 0, 0);
        Fenetre.show();
    }
    TZeBStringList& Liste() { return Panneau->Liste(); }
};
