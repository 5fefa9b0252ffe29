/*
 * Maps a connection status to its display text, ignoring the high bit.
 */
#include "Cadre/Utilitaires/Autorisation.h"

QString TexteStatutConnexion(quint8 statut) {
    switch (statut & 0x7F) {
        // Both modification grants share one text.
        case AutoriseModif:
        case AutoriseModifRestreinte:
            return Autorisation_RS_ConnecteEnModification.Texte();
        case AutoriseConsult:
            return Autorisation_RS_ConnecteEnConsultation.Texte();
        default:
            return Autorisation_RS_ConnexionEncours.Texte();
    }
}
