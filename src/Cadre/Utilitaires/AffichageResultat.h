#pragma once
// The display of an operation's result with its detail lines, in the
// program-wide message box (BoitesMessage.h).

#include "Objets/Serialisation/Resultat.h"
#include "Objets/Services/BoitesMessage.h"
#include "Plateforme/Rtl/ChaineRessource.h"

#include <QString>

ORVO_CHAINE_RESSOURCE(AffichageResultat, Detail, u"Détail :")

// The result's message, then for results with sub-results CRLF CRLF
// "Détail :" CRLF and, for each sub-result in order, CRLF and its message.
QString TexteResultat(IResultat* resultat);

// A cancellation with the flag set answers 1 without showing anything;
// otherwise TexteResultat in the message box ("Fermer") and its answer.
// An error goes as type 0 (BM_Information), anything else as type 3: both
// show the information box, and a box not shown answers Oui for an error
// and Valider otherwise, which callers may rely on.
qint32 AfficherResultat(IResultat* resultat, const QString& titre, bool ignorerAnnulation);
