/*
 * Keeps a visible and active flag for each relay window in FEtats, indexed by the window's value,
 * and records every call through Noter as the window's name followed by the action.
 */
#include "Relais/Demarrage/FenetresRazideSansEcran.h"

QString TFenetresRazideSansEcran::Nom(TypeFenetreRazide fenetre) {
    switch (fenetre) {
        case FR_Principale: return QStringLiteral("Principale");
        case FR_Client: return QStringLiteral("Client");
        case FR_DialogueConnexion: return QStringLiteral("DialogueConnexion");
    }
    // A value outside the three named windows is recorded by its number.
    return QString::number(fenetre);
}

void TFenetresRazideSansEcran::RestaurerApplication() { Noter(QStringLiteral("Application.Restaurer")); }

void TFenetresRazideSansEcran::Afficher(TypeFenetreRazide fenetre) {
    FEtats[fenetre].Visible = true;
    Noter(Nom(fenetre) + QStringLiteral(".Afficher"));
}

void TFenetresRazideSansEcran::Masquer(TypeFenetreRazide fenetre) {
    FEtats[fenetre].Visible = false;
    Noter(Nom(fenetre) + QStringLiteral(".Masquer"));
}

void TFenetresRazideSansEcran::Activer(TypeFenetreRazide fenetre, bool actif) {
    FEtats[fenetre].Active = actif;
    Noter(Nom(fenetre) + (actif ? QStringLiteral(".Activer(1)") : QStringLiteral(".Activer(0)")));
}

void TFenetresRazideSansEcran::LibererDialogueConnexion() {
    // Freeing puts the dialog back to hidden and active, the same state a fresh entry starts with.
    FEtats[FR_DialogueConnexion] = {false, true};
    Noter(QStringLiteral("DialogueConnexion.Liberer"));
}

void TFenetresRazideSansEcran::AfficherAPropos() { Noter(QStringLiteral("APropos.Afficher")); }
